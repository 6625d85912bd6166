/*
 * Builds the results-entry definition for the current game, and the frame and dialog that show it.
 * ResultsHalfDef is a table, made once, of captions, edits and callbacks that TResultsHalf calls.
 * Its callbacks reach the game object through GameHolder and convert between number vectors and
 * lines with LineOf and NumbersOf. EditTable supplies the edit names and range labels from
 * ThisGame()'s pools. The frame makes the game before it builds the half.
 */
#include "plugins/twopool/ResultsFrame.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/EnterAsTab.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "plugins/drawgame/DrawTime.h"
#include "plugins/twopool/GameHolder.h"

using namespace vorn::plugin;

namespace twopool {

namespace {

// Fetched through GameHolder on each call, not kept.
TGame& Game() { return *GameHolder().Get(); }

// The line of the numbers: main balls, then the second pool.
TLine LineOf(const std::vector<int>& numbers) {
    // Exactly kMainBalls + SecondCount numbers are needed; with two second-pool balls that is
    // seven, and any other count raises "Invalid values".
    const TPoolRules& pools = ThisGame().Pools;
    if (numbers.size() != static_cast<size_t>(kMainBalls + pools.SecondCount)) throw Exception("Invalid values");
    TMainBalls main{};
    TSecondBalls second{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Anything beyond a byte is out of range whatever the pool.
        const uint8_t n = numbers[i] < 0 || numbers[i] > 255 ? 0 : static_cast<uint8_t>(numbers[i]);
        if (i < kMainBalls) main[i] = n;
        else second[i - kMainBalls] = n;
    }
    // The validating constructor raises on a range or duplicate fault, so an invalid set never
    // becomes a line here.
    return TLine(pools, main, second);
}

// Each pool ascending, whatever order the history holds them in.
std::vector<int> NumbersOf(const TLine& line) {
    // The copies are sorted, and the line itself is left as held. second marks where the
    // second-pool numbers begin, at kMainBalls.
    std::vector<int> numbers(line.Main.begin(), line.Main.end());
    std::sort(numbers.begin(), numbers.end());
    const auto second = numbers.end() - numbers.begin();
    for (int i = 0; i < line.Rules().SecondCount; ++i) numbers.push_back(line.Second[static_cast<size_t>(i)]);
    std::sort(numbers.begin() + second, numbers.end());
    return numbers;
}

// The edits' names and range labels, made once from the pools.
struct TEditTable {
    std::array<std::string, kMainBalls + kMostSecondBalls> Names;
    std::string MainLabel, SecondLabel;
    std::array<TResultEditDef, kMainBalls + kMostSecondBalls> Edits{};
    int Count = 0;
};

// Built on the first call from ThisGame() and kept for later calls.
const TEditTable& EditTable() {
    static const TEditTable table = [] {
        const TGameDef& game = ThisGame();
        TEditTable t;
        // A highest main ball of 50 gives the label "1-50".
        t.MainLabel = "1-" + std::to_string(game.Pools.MainHighest);
        t.SecondLabel = "1-" + std::to_string(game.Pools.SecondHighest);
        t.Count = kMainBalls + game.Pools.SecondCount;
        for (int i = 0; i < t.Count; ++i) {
            const bool main = i < kMainBalls;
            t.Names[static_cast<size_t>(i)] =
                main ? "Ball" + std::to_string(i + 1) + "Edit" : SecondEditName(game, i - kMainBalls);
            t.Edits[static_cast<size_t>(i)] = {.Name = t.Names[static_cast<size_t>(i)].c_str(),
                                               .Label = main ? t.MainLabel.c_str() : t.SecondLabel.c_str(),
                                               .MaxLength = main ? 2 : game.View.SecondEditLength};
        }
        return t;
    }();
    return table;
}

}  // namespace

const TResultsHalfDef& ResultsHalfDef() {
    // Made on the first call; the Edits span covers only the game's Count entries of the table.
    static const TResultsHalfDef def{
        .Prefix = "",
        .StoreCaption = "Store &Numbers",
        .IgnoreLabel = ThisGame().View.IgnoreLabel,
        .Picture = ThisGame().Identity.ProgramPicture,
        .Edits = std::span<const TResultEditDef>(EditTable().Edits.data(), static_cast<size_t>(EditTable().Count)),
        .StoreFailure = ThisGame().View.StoreFailure,
        .IgnoreFailure = ThisGame().View.IgnoreFailure,
        .DrawCount = [] { return Game().DrawCount(); },
        .StoredResult = [](int32_t n) -> std::optional<std::vector<int>> {
            // A draw without a valid result, such as the empty line, gives no numbers.
            const TDraw draw = Game().GetDraw(n);
            if (!draw.IsValid()) return std::nullopt;
            return NumbersOf(draw);
        },
        .IsValidResult = [](const std::vector<int>& numbers) { return LineOf(numbers).IsValid(); },
        .StoreResult = [](int32_t n, const std::vector<int>& numbers) {
            const TLine line = LineOf(numbers);
            // CheckResultStorable runs before anything is stored, and SetDrawResult's result is
            // returned to the half.
            CheckResultStorable(n, Game().DrawCount(), line.IsValid(), Game().CanSave());
            return Game().SetDrawResult(n, line);
        },
        .DrawDateOf = [](int32_t n) { return Game().DrawDateOf(n); },
        .DrawNumberOfDate = [](TDateTime moment) { return Game().DrawNumberOfDate(moment); },
        .IsDrawDay = [](TDateTime moment) { return ThisGame().Calendar.IsDrawDay(moment); },
        .IsPastDrawTime = [](TDateTime moment) { return IsAtOrAfterTimeOfDay(moment, ThisGame().Calendar.DrawTime()); },
        .GetIgnoreDate = [] { return Game().GetIgnoreDate(); },
        .SetIgnoreDate = [](TDateTime day) { Game().SetIgnoreDate(day); },
        // The day of the game's first draw.
        .IgnoreEarliest = [] { return TDateTime(std::floor(Game().DrawDateOf(1).Val)); },
        .FirstDraw = ThisGame().View.ResultsFirstDraw,
    };
    return def;
}

TUpdateResultFrame::TUpdateResultFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("UpdateResultFrame"));
    // The game is made (its history read) before anything is shown.
    GameHolder().Get();
    half_ = new TResultsHalf(this, ResultsHalfDef());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(half_);
    // Bounds the draw number and the pickers to the draws the game holds once the half is laid
    // out.
    half_->ResetDrawRange();
}

TGameUpdateForm::TGameUpdateForm(QWidget* owner) : TPluginDialog(owner), frame_(new TUpdateResultFrame(this)) {
    setWindowTitle(QString::fromLatin1(ThisGame().View.UpdateCaption));
    // Enter moves on from the ball edits, not from the draw number.
    const std::vector<QLineEdit*> edits = frame_->Edits();
    LayOutResultsDialog(*this, frame_, {edits.begin() + 1, edits.end()});
}

// Nothing is owned outside the call, and the ShowModal result is ignored; only whether results
// changed is reported.
bool ShowGameUpdate() {
    TGameUpdateForm form(nullptr);
    ShowModal(form);
    return form.ResultsChanged();
}

}  // namespace twopool
