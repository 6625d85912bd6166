/*
 * Describes each half of the results frame as a table of callbacks into the Lotto or Extra game
 * holder and draw calendar, then builds one TResultsHalf per table. Typed numbers go through
 * LottoDrawOf or ExtraDrawOf, which check the count and range and throw; StoreInto then checks the
 * draw before SetDrawResult writes it. The earliest Extra ignore date depends on the Lotto ignore
 * date, so the frame has the Lotto half refresh the Extra picker after each change. The "Ignore
 * Extra Results" box writes its setting and enables or disables the Extra picker.
 */
#include "plugins/lotto/ResultsUpdateFrame.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/Exception.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/drawgame/HandlerGuard.h"

using namespace vorn::plugin;

namespace lotto {

namespace {

// Numbers that can be balls; the draw constructors check the rest.
bool AllBalls(const std::vector<int>& numbers) {
    return std::all_of(numbers.begin(), numbers.end(), [](int n) { return n >= 1 && n <= kHighestBall; });
}

TBalls BallsOf(const std::vector<int>& numbers) {
    TBalls balls{};
    // This reads the first kBallsPerLine numbers without checking the size, so callers check the
    // size first, as both DrawOf functions do.
    for (int i = 0; i < kBallsPerLine; ++i) balls[static_cast<size_t>(i)] = static_cast<uint8_t>(numbers[static_cast<size_t>(i)]);
    return balls;
}

std::vector<int> NumbersOf(const TBasicDraw& draw) { return {draw.Balls.begin(), draw.Balls.end()}; }

// What a half shows of a draw: its numbers when it holds a valid result.
std::optional<std::vector<int>> ResultOf(const TLottoDraw& draw) {
    if (!draw.IsValid()) return std::nullopt;
    // The balls come in stored order and the bonus is appended last, matching the order of the
    // seven edits in kLottoEdits.
    std::vector<int> numbers = NumbersOf(draw);
    numbers.push_back(draw.Bonus);
    return numbers;
}

std::optional<std::vector<int>> ResultOf(const TExtraDraw& draw) {
    if (!draw.IsValid()) return std::nullopt;
    return NumbersOf(draw);
}

TLottoDraw LottoDrawOf(int32_t n, const std::vector<int>& numbers) {
    // A wrong count and an out-of-range number both raise the same message.
    if (numbers.size() != 7 || !AllBalls(numbers)) throw Exception(kBallOutOfRangeText);
    // Index 6 is the seventh typed number, the bonus ball edit.
    return TLottoDraw(n, BallsOf(numbers), static_cast<uint8_t>(numbers[6]));
}

TExtraDraw ExtraDrawOf(int32_t n, const std::vector<int>& numbers) {
    if (numbers.size() != 6 || !AllBalls(numbers)) throw Exception(kBallOutOfRangeText);
    return TExtraDraw(n, BallsOf(numbers));
}

// The Lotto half uses all seven edits. The Extra half views the first six, so the bonus edit
// belongs to Lotto only.
constexpr TResultEditDef kLottoEdits[] = {
    {.Name = "Ball1Edit", .Label = "1-49", .MaxLength = 2},
    {.Name = "Ball2Edit", .Label = "1-49", .MaxLength = 2},
    {.Name = "Ball3Edit", .Label = "1-49", .MaxLength = 2},
    {.Name = "Ball4Edit", .Label = "1-49", .MaxLength = 2},
    {.Name = "Ball5Edit", .Label = "1-49", .MaxLength = 2},
    {.Name = "Ball6Edit", .Label = "1-49", .MaxLength = 2},
    {.Name = "BonusBallEdit", .Label = "Bonus Ball", .MaxLength = 2},
};
constexpr std::span<const TResultEditDef> kExtraEdits{kLottoEdits, 6};

template <typename Game, typename Draw>
bool StoreInto(Game* game, const Draw& draw) {
    // The draw number, held count, validity and whether the game can save go to
    // CheckResultStorable before SetDrawResult is called.
    CheckResultStorable(draw.DrawNumber, game->DrawCount(), draw.IsValid(), game->CanSave());
    return game->SetDrawResult(draw);
}

}  // namespace

// Every callback fetches the game from LottoGameHolder when it is called, so no game pointer is
// kept in this constant.
const TResultsHalfDef kLottoResultsHalf{
    .Prefix = "Lotto",
    .StoreCaption = "&Store Numbers",
    .IgnoreLabel = "When checking for missing Lotto draw results, the game is ignoring draws before",
    .Picture = kLottoPicture,
    .Edits = kLottoEdits,
    .StoreFailure = "TB DE:1",
    .IgnoreFailure = "TB DE:3",
    .DrawCount = [] { return LottoGameHolder().Get()->DrawCount(); },
    .StoredResult = [](int32_t n) { return ResultOf(LottoGameHolder().Get()->GetDraw(n)); },
    .IsValidResult = [](const std::vector<int>& numbers) { return LottoDrawOf(1, numbers).IsValid(); },
    .StoreResult = [](int32_t n, const std::vector<int>& numbers) {
        return StoreInto(LottoGameHolder().Get(), LottoDrawOf(n, numbers));
    },
    .DrawDateOf = &DrawDateOf,
    .DrawNumberOfDate = &DrawNumberOfDate,
    .IsDrawDay = &IsDrawDay,
    .IsPastDrawTime = &IsPastDrawTime,
    .GetIgnoreDate = [] { return LottoGameHolder().Get()->GetIgnoreDate(); },
    .SetIgnoreDate = [](TDateTime day) { LottoGameHolder().Get()->SetIgnoreDate(day); },
    .IgnoreEarliest = [] { return TDateTime(kFirstDrawDay); },
    .FirstDraw = 0,
};

// Same shape as the Lotto table, with the Extra calendar functions and the six-edit view.
const TResultsHalfDef kExtraResultsHalf{
    .Prefix = "Extra",
    .StoreCaption = "Store &Numbers",
    .IgnoreLabel = "When checking for missing Extra draw results, the game is ignoring draws before",
    .Picture = kExtraPicture,
    .Edits = kExtraEdits,
    .StoreFailure = "TB DE:2",
    .IgnoreFailure = "TB DE:4",
    .DrawCount = [] { return ExtraGameHolder().Get()->DrawCount(); },
    .StoredResult = [](int32_t n) { return ResultOf(ExtraGameHolder().Get()->GetDraw(n)); },
    .IsValidResult = [](const std::vector<int>& numbers) { return ExtraDrawOf(1, numbers).IsValid(); },
    .StoreResult = [](int32_t n, const std::vector<int>& numbers) {
        return StoreInto(ExtraGameHolder().Get(), ExtraDrawOf(n, numbers));
    },
    .DrawDateOf = &ExtraDrawDateOf,
    .DrawNumberOfDate = &ExtraDrawNumberOfDate,
    .IsDrawDay = &IsExtraDrawDay,
    .IsPastDrawTime = &IsPastExtraDrawTime,
    .GetIgnoreDate = [] { return ExtraGameHolder().Get()->GetIgnoreDate(); },
    .SetIgnoreDate = [](TDateTime day) { ExtraGameHolder().Get()->SetIgnoreDate(day); },
    // Extra draws before Lotto's ignore date are ignored anyway.
    .IgnoreEarliest = [] {
        // The Lotto ignore date is cut to its day, and the later of that day and kFirstExtraDay is
        // returned. For example, a Lotto value of 40000.75 becomes 40000, which is returned unless
        // kFirstExtraDay is later.
        const double lottoDay = std::trunc(kLottoResultsHalf.GetIgnoreDate().Val);
        return TDateTime(std::max<double>(lottoDay, kFirstExtraDay));
    },
    .FirstDraw = 0,
};

TUpdateResultsFrame::TUpdateResultsFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("UpdateResultsFrame"));
    // Both games are made (their histories read) before anything is shown.
    LottoGameHolder().Get();
    ExtraGameHolder().Get();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // halves_[0] is Lotto and halves_[1] is Extra. Every other method indexes by this order.
    halves_ = {new TResultsHalf(this, kLottoResultsHalf), new TResultsHalf(this, kExtraResultsHalf)};
    for (TResultsHalf* half : halves_) layout->addWidget(half, 1);
    // A new Lotto ignore date moves the earliest Extra one.
    halves_[0]->AfterIgnoreChange = [this] { halves_[1]->IgnoreDatePickerEnter(); };
    // The box belongs to the Extra half and sits below its rows.
    extraIgnoreResults_ = new QCheckBox(QStringLiteral("Ignore Extra Results"), halves_[1]);
    extraIgnoreResults_->setObjectName(QStringLiteral("ExtraIgnoreResultsCheckBox"));
    halves_[1]->AddBelow(extraIgnoreResults_);
    // Room of the check box's height below the Lotto half: the two halves
    // have rows of one design, so they stay level at any height.
    auto* room = new QWidget(halves_[0]);
    room->setFixedHeight(extraIgnoreResults_->sizeHint().height());
    halves_[0]->AddBelow(room);
    // The box is set from the settings before toggled is connected, so this initial setChecked
    // does not write the flag back.
    extraIgnoreResults_->setChecked(RegGetExtraIgnoreFlag());
    // The Extra ignore picker is disabled while Extra results are ignored.
    halves_[1]->IgnoreDatePicker()->setEnabled(!extraIgnoreResults_->isChecked());
    connect(extraIgnoreResults_, &QCheckBox::toggled, this, [this] { RunHandler([this] { ExtraIgnoreResultsCheckBoxClick(); }); });
    for (TResultsHalf* half : halves_) half->ResetDrawRange();
    // The halves are of one width, so that their wrapped texts take as many
    // lines and their rows stay level.
    int width = 0;
    // The widest natural width of the two halves becomes the minimum width of both.
    for (const TResultsHalf* half : halves_) width = std::max(width, half->sizeHint().width());
    for (TResultsHalf* half : halves_) half->setMinimumWidth(width);
}

TUpdateResultsFrame::~TUpdateResultsFrame() = default;

void TUpdateResultsFrame::ShowLottoDrawResult(const TLottoDraw& draw) { halves_[0]->ShowDrawResult(ResultOf(draw)); }
void TUpdateResultsFrame::ShowExtraDrawResult(const TExtraDraw& draw) { halves_[1]->ShowDrawResult(ResultOf(draw)); }

// True when either half changed anything.
bool TUpdateResultsFrame::ResultsChanged() const { return halves_[0]->ResultsChanged() || halves_[1]->ResultsChanged(); }

// The Lotto half's edits come first, then the Extra half's, in halves_ order.
std::vector<QLineEdit*> TUpdateResultsFrame::Edits() const {
    std::vector<QLineEdit*> edits;
    for (const TResultsHalf* half : halves_) {
        const std::vector<QLineEdit*> own = half->Edits();
        edits.insert(edits.end(), own.begin(), own.end());
    }
    return edits;
}

void TUpdateResultsFrame::ExtraIgnoreResultsCheckBoxClick() {
    const bool ignore = extraIgnoreResults_->isChecked();
    // The setting is stored first, then the picker follows the box.
    RegSetExtraIgnoreFlag(ignore);
    halves_[1]->IgnoreDatePicker()->setEnabled(!ignore);
}

}  // namespace lotto
