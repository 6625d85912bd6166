#include "plugins/lotto/ResultsUpdateFrame.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/UpDown.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/shared/HandlerGuard.h"
#include "plugins/shared/NumberEdits.h"
#include "plugins/shared/PickerBounds.h"
#include "plugins/shared/PluginDialogs.h"

using namespace vorn::plugin;

namespace lotto {

namespace {

constexpr TNumberTidyRule kBallTidy{2, false};
constexpr TNumberTidyRule kDrawNumberTidy{0, true};

// Numbers that can be balls; the draw constructors check the rest.
bool AllBalls(const std::vector<int>& numbers) {
    return std::all_of(numbers.begin(), numbers.end(), [](int n) { return n >= 1 && n <= kHighestBall; });
}

TBalls BallsOf(const std::vector<int>& numbers) {
    TBalls balls{};
    for (int i = 0; i < kBallsPerLine; ++i) balls[static_cast<size_t>(i)] = static_cast<uint8_t>(numbers[static_cast<size_t>(i)]);
    return balls;
}

std::vector<int> NumbersOf(const TBasicDraw& draw) { return {draw.Balls.begin(), draw.Balls.end()}; }

TLottoDraw LottoDrawOf(int32_t n, const std::vector<int>& numbers) {
    if (numbers.size() != 7 || !AllBalls(numbers)) throw Exception(kBallOutOfRangeText);
    return TLottoDraw(n, BallsOf(numbers), static_cast<uint8_t>(numbers[6]));
}

TExtraDraw ExtraDrawOf(int32_t n, const std::vector<int>& numbers) {
    if (numbers.size() != 6 || !AllBalls(numbers)) throw Exception(kBallOutOfRangeText);
    return TExtraDraw(n, BallsOf(numbers));
}

// A result is stored only into a held draw of a history that can be written
// back; anything else is a failure of the store, not the user's No.
template <typename Game, typename Draw>
bool StoreInto(Game* game, const Draw& draw) {
    if (draw.DrawNumber < 1 || draw.DrawNumber > game->DrawCount() || !draw.IsValid() || !game->CanSave())
        throw Exception("The result cannot be stored.");
    return game->SetDrawResult(draw);
}

}  // namespace

const TResultsHalfDef kLottoResultsHalf{
    "Lotto",
    "&Store Numbers",
    "When checking for missing Lotto draw results, the game is ignoring draws before",
    kLottoPicture,
    7,
    "TB DE:1",
    "TB DE:3",
    [] { return LottoGameHolder().Get()->DrawCount(); },
    [](int32_t n) -> std::optional<std::vector<int>> {
        const TLottoDraw draw = LottoGameHolder().Get()->GetDraw(n);
        if (!draw.IsValid()) return std::nullopt;
        std::vector<int> numbers = NumbersOf(draw);
        numbers.push_back(draw.Bonus);
        return numbers;
    },
    [](const std::vector<int>& numbers) { return LottoDrawOf(1, numbers).IsValid(); },
    [](int32_t n, const std::vector<int>& numbers) { return StoreInto(LottoGameHolder().Get(), LottoDrawOf(n, numbers)); },
    &DrawDateOf,
    &DrawNumberOfDate,
    &IsDrawDay,
    &IsPastDrawTime,
    [] { return LottoGameHolder().Get()->GetIgnoreDate(); },
    [](TDateTime day) { LottoGameHolder().Get()->SetIgnoreDate(day); },
};

const TResultsHalfDef kExtraResultsHalf{
    "Extra",
    "Store &Numbers",
    "When checking for missing Extra draw results, the game is ignoring draws before",
    kExtraPicture,
    6,
    "TB DE:2",
    "TB DE:4",
    [] { return ExtraGameHolder().Get()->DrawCount(); },
    [](int32_t n) -> std::optional<std::vector<int>> {
        const TExtraDraw draw = ExtraGameHolder().Get()->GetDraw(n);
        if (!draw.IsValid()) return std::nullopt;
        return NumbersOf(draw);
    },
    [](const std::vector<int>& numbers) { return ExtraDrawOf(1, numbers).IsValid(); },
    [](int32_t n, const std::vector<int>& numbers) { return StoreInto(ExtraGameHolder().Get(), ExtraDrawOf(n, numbers)); },
    &ExtraDrawDateOf,
    &ExtraDrawNumberOfDate,
    &IsExtraDrawDay,
    &IsPastExtraDrawTime,
    [] { return ExtraGameHolder().Get()->GetIgnoreDate(); },
    [](TDateTime day) { ExtraGameHolder().Get()->SetIgnoreDate(day); },
};

TUpdateResultsFrame::TUpdateResultsFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("UpdateResultsFrame"));
    // Both games are made (their histories read) before anything is shown.
    LottoGameHolder().Get();
    ExtraGameHolder().Get();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildHalf(halves_[0], kLottoResultsHalf));
    layout->addWidget(BuildHalf(halves_[1], kExtraResultsHalf));
    extraIgnoreResults_->setChecked(RegGetExtraIgnoreFlag());
    halves_[1].IgnoreDatePicker->setEnabled(!extraIgnoreResults_->isChecked());
    connect(extraIgnoreResults_, &QCheckBox::toggled, this, [this] { RunHandler([this] { ExtraIgnoreResultsCheckBoxClick(); }); });
    for (THalf& half : halves_) OpenHalf(half);
}

TUpdateResultsFrame::~TUpdateResultsFrame() = default;

QWidget* TUpdateResultsFrame::BuildHalf(THalf& half, const TResultsHalfDef& def) {
    half.Def = &def;
    const QString prefix = QString::fromLatin1(def.Prefix);
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    auto* picture = new QLabel(box);
    picture->setObjectName(prefix + QStringLiteral("Image"));
    picture->setPixmap(QPixmap(QString::fromLatin1(def.Picture)));
    grid->addWidget(picture, 0, 0, 1, 8);

    half.DrawNumberEdit = new QLineEdit(QStringLiteral("0"), box);
    half.DrawNumberEdit->setObjectName(prefix + QStringLiteral("DrawNumberEdit"));
    half.DrawNumberUpDown = new TUpDown(box);
    half.DrawNumberUpDown->setObjectName(prefix + QStringLiteral("DrawNumberUpDown"));
    half.DrawNumberUpDown->SetLimits(0, 10000);
    half.DrawNumberUpDown->SetAssociate(half.DrawNumberEdit);
    half.DrawDatePicker = new QDateEdit(box);
    half.DrawDatePicker->setObjectName(prefix + QStringLiteral("DrawDatePicker"));
    SetUpDatePicker(half.DrawDatePicker);
    grid->addWidget(new QLabel(QStringLiteral("Draw Number"), box), 1, 0, 1, 2);
    grid->addWidget(half.DrawNumberEdit, 2, 0, 1, 2);
    grid->addWidget(half.DrawNumberUpDown, 2, 2);
    grid->addWidget(half.DrawDatePicker, 2, 3, 1, 5);

    for (int i = 0; i < def.BallEdits; ++i) {
        const bool bonus = i == kBallsPerLine;
        auto* edit = new QLineEdit(box);
        edit->setObjectName(prefix + (bonus ? QStringLiteral("BonusBallEdit") : QStringLiteral("Ball%1Edit").arg(i + 1)));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        grid->addWidget(new QLabel(bonus ? QStringLiteral("Bonus Ball") : QStringLiteral("1-49"), box), 3, i);
        grid->addWidget(edit, 4, i);
        half.Balls.push_back(edit);
        connect(edit, &QLineEdit::textChanged, this, [this, &half, edit] { BallEditChange(half, edit); });
    }
    half.AddNumbersButton = new QPushButton(QString::fromLatin1(def.StoreCaption), box);
    half.AddNumbersButton->setObjectName(prefix + QStringLiteral("AddNumbersButton"));
    half.AddNumbersButton->setEnabled(false);
    half.AddNumbersButton->setAutoDefault(false);
    grid->addWidget(half.AddNumbersButton, 5, 0, 1, 4);

    auto* ignoreLabel = new QLabel(QString::fromLatin1(def.IgnoreLabel), box);
    ignoreLabel->setWordWrap(true);
    grid->addWidget(ignoreLabel, 6, 0, 1, 8);
    half.IgnoreDatePicker = new QDateEdit(box);
    half.IgnoreDatePicker->setObjectName(prefix + QStringLiteral("IgnoreDatePicker"));
    half.IgnoreDatePicker->setFocusPolicy(Qt::ClickFocus);
    SetUpDatePicker(half.IgnoreDatePicker);
    half.IgnoreDatePicker->installEventFilter(this);
    grid->addWidget(half.IgnoreDatePicker, 7, 0, 1, 8);
    if (&def == &kExtraResultsHalf) {
        extraIgnoreResults_ = new QCheckBox(QStringLiteral("Ignore Extra Results"), box);
        extraIgnoreResults_->setObjectName(QStringLiteral("ExtraIgnoreResultsCheckBox"));
        grid->addWidget(extraIgnoreResults_, 8, 0, 1, 8);
    }

    connect(half.DrawNumberEdit, &QLineEdit::textChanged, this, [this, &half] { DrawNumberEditChange(half); });
    connect(half.DrawDatePicker, &QDateEdit::dateChanged, this, [this, &half] { DrawDatePickerChange(half); });
    connect(half.AddNumbersButton, &QPushButton::clicked, this, [this, &half] { AddNumbersButtonClick(half); });
    connect(half.IgnoreDatePicker, &QDateEdit::dateChanged, this,
            [this, &half] { RunHandler([this, &half] { IgnoreDatePickerChange(half); }); });
    return box;
}

// The bounds and dates of a half, then its latest held draw through the
// draw-number handler.
void TUpdateResultsFrame::OpenHalf(THalf& half) {
    const TDateTime now = Now();
    SetPickerBounds(half.DrawDatePicker, std::nullopt, now);
    IgnoreDatePickerEnter(half);
    SetPickerDate(half.IgnoreDatePicker, half.Def->GetIgnoreDate());
    const int32_t held = half.Def->DrawCount();
    half.DrawNumberUpDown->SetLimits(0, std::max(held, 0));
    half.DrawNumberUpDown->SetPosition(held);
    DrawNumberEditChange(half);
}

std::vector<QLineEdit*> TUpdateResultsFrame::Edits() const {
    std::vector<QLineEdit*> edits;
    for (const THalf& half : halves_) {
        edits.push_back(half.DrawNumberEdit);
        edits.insert(edits.end(), half.Balls.begin(), half.Balls.end());
    }
    return edits;
}

void TUpdateResultsFrame::DrawNumberEditChange(THalf& half) {
    if (updating_) return;
    updating_ = true;
    TidyNumberEdit(half.DrawNumberEdit, kDrawNumberTidy);
    try {
        const std::optional<int> n = ReadDecimalEdit(half.DrawNumberEdit);
        if (!n || *n < 1 || *n > half.Def->DrawCount()) throw Exception("Out of Range");
        SetPickerDate(half.DrawDatePicker, half.Def->DrawDateOf(*n));
        ShowDrawResult(half, half.Def->StoredResult(*n));
        half.DrawValid = true;
    } catch (...) {
        updating_ = false;
        half.AddNumbersButton->setEnabled(false);
        half.DrawValid = false;
    }
}

void TUpdateResultsFrame::DrawDatePickerChange(THalf& half) {
    if (updating_) return;
    updating_ = true;
    const TDateTime day = PickerDay(half.DrawDatePicker);
    const TDateTime now = Now();
    try {
        const int32_t n = half.Def->DrawNumberOfDate(day);
        const bool today = std::trunc(day.Val) == std::trunc(now.Val);
        if (half.Def->IsDrawDay(day) && n >= 1 && n <= half.Def->DrawCount() && (!today || half.Def->IsPastDrawTime(now))) {
            half.DrawNumberUpDown->SetPosition(n);
            half.DrawNumberEdit->setText(QString::number(n));
            ShowDrawResult(half, half.Def->StoredResult(n));
            half.DrawValid = true;
            return;
        }
    } catch (...) {
    }
    half.AddNumbersButton->setEnabled(false);
    half.DrawNumberEdit->clear();
    ShowDrawResult(half, std::nullopt);
    half.DrawValid = false;
}

void TUpdateResultsFrame::ShowDrawResult(THalf& half, const std::optional<std::vector<int>>& result) {
    updating_ = true;
    for (size_t i = 0; i < half.Balls.size(); ++i)
        half.Balls[i]->setText(result ? QString::number((*result)[i]) : QString());
    half.AddNumbersButton->setEnabled(false);
    updating_ = false;
}

std::vector<int> TUpdateResultsFrame::ReadBalls(const THalf& half) const {
    std::vector<int> numbers;
    for (const QLineEdit* edit : half.Balls) {
        const std::optional<int> n = ReadDecimalEdit(edit);
        if (!n) throw Exception("Invalid values");
        numbers.push_back(*n);
    }
    return numbers;
}

void TUpdateResultsFrame::BallEditChange(THalf& half, QLineEdit* edit) {
    if (updating_) {
        half.AddNumbersButton->setEnabled(true);
        return;
    }
    TidyNumberEdit(edit, kBallTidy);
    bool valid = false;
    try {
        valid = half.Def->IsValidResult(ReadBalls(half));
    } catch (...) {
    }
    if (!valid) half.AddNumbersButton->setEnabled(false);
    else if (half.DrawValid) half.AddNumbersButton->setEnabled(true);
}

void TUpdateResultsFrame::AddNumbersButtonClick(THalf& half) {
    try {
        const std::optional<int> n = ReadDecimalEdit(half.DrawNumberEdit);
        if (!n) throw Exception("Out of Range");
        if (!half.Def->StoreResult(*n, ReadBalls(half))) return;
        half.AddNumbersButton->setEnabled(false);
        resultsChanged_ = true;
    } catch (...) {
        ApplicationMessageBox(half.Def->StoreFailure, "", MB_OK);
    }
}

void TUpdateResultsFrame::IgnoreDatePickerEnter(THalf& half) {
    const TDateTime now = Now();
    if (half.Def == &kLottoResultsHalf) {
        SetPickerBounds(half.IgnoreDatePicker, TDateTime(kFirstDrawDay), now);
    } else {
        const double lottoDay = std::trunc(kLottoResultsHalf.GetIgnoreDate().Val);
        SetPickerBounds(half.IgnoreDatePicker, TDateTime(std::max<double>(lottoDay, kFirstExtraDay)), now);
    }
}

void TUpdateResultsFrame::IgnoreDatePickerChange(THalf& half) {
    const TDateTime day = PickerDay(half.IgnoreDatePicker);
    if (day.Val > Now().Val) {
        ApplicationMessageBox(half.Def->IgnoreFailure, "", MB_OK);
        return;
    }
    half.Def->SetIgnoreDate(TDateTime(std::trunc(day.Val)));
    resultsChanged_ = true;
    if (half.Def == &kLottoResultsHalf) IgnoreDatePickerEnter(halves_[1]);
}

void TUpdateResultsFrame::ExtraIgnoreResultsCheckBoxClick() {
    const bool ignore = extraIgnoreResults_->isChecked();
    RegSetExtraIgnoreFlag(ignore);
    halves_[1].IgnoreDatePicker->setEnabled(!ignore);
}

bool TUpdateResultsFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (THalf& half : halves_)
            if (watched == half.IgnoreDatePicker) RunHandler([this, &half] { IgnoreDatePickerEnter(half); });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lotto
