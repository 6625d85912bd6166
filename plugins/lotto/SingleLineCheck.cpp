/*
 * Builds the single-line check dialog: six number edits, a TLineCheckRange over the held Lotto
 * draws, the Extra box, and two display edits for the Extra draw numbers that match the range's
 * ends. Every edit change tidies the edit, re-reads the line and updates Check Line, which is
 * enabled only when both the range and the line are valid. Check Line opens a report window,
 * checks the Lotto draws and then, when the box is checked, the Extra draws that ExtraRangeOfDraws
 * gives. Each click on the Extra box stores its state in the settings.
 */
#include "plugins/lotto/SingleLineCheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Exception.h"
#include "platform/Messages.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/drawgame/HandlerGuard.h"
#include "plugins/drawgame/LineCheckRange.h"
#include "plugins/drawgame/NumberEdits.h"
#include "plugins/drawgame/ReportWindow.h"

using namespace vorn::plugin;

namespace lotto {

namespace {

constexpr TNumberTidyRule kNumberTidy{.MaxLength = 2};

}  // namespace

TSingleLineCheckForm::TSingleLineCheckForm(QWidget* owner)
    : TPluginDialog(owner),
      checkLineButton_(new QPushButton(QStringLiteral("Check &Line"), this)),
      checkExtra_(new QCheckBox(QStringLiteral("Check Against Extra Draws"), this)),
      extraFrom_(CheckDialogEdit(this, QStringLiteral("ExtraFromEdit"))),
      extraTo_(CheckDialogEdit(this, QStringLiteral("ExtraToEdit"))) {
    setWindowTitle(QStringLiteral("Check Single Line"));
    // The held Lotto count is read once; both the range and the Extra To edit are built from it.
    const int32_t held = LottoGameHolder().Get()->DrawCount();
    range_ = new TLineCheckRange(
        this, QStringLiteral("Lotto"),
        {.HeldDraws = held, .DrawDateOf = &DrawDateOf, .DrawNumberOfDate = &DrawNumberOfDate},
        [this] { UpdateCheckButton(); });
    auto* numbers = new QHBoxLayout;
    for (int i = 0; i < kBallsPerLine; ++i) {
        numEdits_[i] = CheckDialogEdit(this, QStringLiteral("Num%1Edit").arg(i + 1));
        // The width is three digits' advance plus 12.
        numEdits_[i]->setFixedWidth(numEdits_[i]->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        numbers->addWidget(numEdits_[i]);
        // Each handler captures its own edit, so AnyNumEditChange tidies the edit that changed.
        QLineEdit* edit = numEdits_[i];
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { AnyNumEditChange(edit); });
    }
    numbers->addStretch();
    checkLineButton_->setObjectName(QStringLiteral("CheckLineButton"));
    // With autoDefault off, Enter in an edit does not press Check Line.
    checkLineButton_->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setAutoDefault(false);
    checkExtra_->setObjectName(QStringLiteral("CheckExtraDrawsCheckBox"));
    for (QLineEdit* edit : {extraFrom_, extraTo_}) {
        // These edits are display only. EnableExtraEdits later toggles their enabled state, but
        // they stay read-only and never take focus.
        edit->setEnabled(false);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramImage"));
    picture->setPixmap(QPixmap(QString::fromLatin1(kLottoPicture)));

    auto* grid = new QGridLayout;
    // AddTo returns the next free row, so the Extra rows go below the range's rows.
    const int row = range_->AddTo(grid, 0);
    grid->addWidget(checkExtra_, row, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("From"), this), row + 1, 0);
    grid->addWidget(extraFrom_, row + 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), row + 2, 0);
    grid->addWidget(extraTo_, row + 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(checkLineButton_);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(numbers);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // When the range names a Lotto end draw, the matching Extra number is shown in the From or To
    // edit.
    range_->OnDrawNamed([this](bool from, std::optional<int32_t> draw) { ShowExtraDraw(from, draw); });
    // After the range's own handlers: the Extra edits follow the mode.
    for (QRadioButton* mode : {range_->CheckAll, range_->Last180, range_->Range})
        connect(mode, &QRadioButton::clicked, this, [this] { EnableExtraEdits(); });
    connect(checkExtra_, &QCheckBox::clicked, this, [this] { RunHandler([this] { CheckExtraDrawsCheckBoxClick(); }); });
    connect(checkLineButton_, &QPushButton::clicked, this, [this] { RunHandler([this] { CheckLineButtonClick(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });

    SetCheckTabOrder({std::begin(numEdits_), std::end(numEdits_)}, checkLineButton_, ok, *range_, {checkExtra_});
    range_->Fill();
    // The Extra edits start at 1 and at the held Lotto count less kExtraOffset.
    extraFrom_->setText(QStringLiteral("1"));
    extraTo_->setText(QString::number(held - kExtraOffset));
    // The box as the settings keep it; applying it stores the same value.
    checkExtra_->setChecked(RegGetExtraCheckSingleFlag());
    // Calling the handler directly sets the Extra edits' state. It also stores the flag, which is
    // the value just read.
    CheckExtraDrawsCheckBoxClick();
    // lineValid_ is still false here, so the button starts disabled.
    UpdateCheckButton();
    FixDialogFrame(*this);
}

void TSingleLineCheckForm::AnyNumEditChange(QLineEdit* edit) {
    // The edit is tidied before the line is read, so ReadLine sees the tidied text.
    TidyNumberEdit(edit, kNumberTidy);
    ReadLine();
    UpdateCheckButton();
}

void TSingleLineCheckForm::ReadLine() {
    // The flag is cleared first, so every early return leaves the line invalid.
    lineValid_ = false;
    TBalls balls{};
    for (int i = 0; i < kBallsPerLine; ++i) {
        const std::optional<int> n = ReadDecimalEdit(numEdits_[i]);
        // An empty or unreadable edit, or a number outside 1..kHighestBall, stops the read.
        if (!n || *n < 1 || *n > kHighestBall) return;
        balls[static_cast<size_t>(i)] = static_cast<uint8_t>(*n);
    }
    try {
        // The line is valid only if TLine accepts these balls; any exception leaves lineValid_
        // false.
        TLine line(balls);
        lineValid_ = true;
    } catch (...) {
    }
}

// Both conditions are needed: a valid range and a valid line.
void TSingleLineCheckForm::UpdateCheckButton() { checkLineButton_->setEnabled(range_->RangeOk() && lineValid_); }

void TSingleLineCheckForm::ShowExtraDraw(bool from, std::optional<int32_t> draw) {
    QLineEdit* extra = from ? extraFrom_ : extraTo_;
    // The Extra number is the Lotto draw less kExtraOffset, never below 1; when no draw is named
    // the edit is emptied.
    if (draw)
        extra->setText(QString::number(std::max(*draw - kExtraOffset, 1)));
    else
        extra->clear();
}

void TSingleLineCheckForm::EnableExtraEdits() {
    // Enabled only while the box is checked and the range is in its range mode.
    const bool enabled = checkExtra_->isChecked() && range_->InRangeMode();
    extraFrom_->setEnabled(enabled);
    extraTo_->setEnabled(enabled);
}

void TSingleLineCheckForm::CheckExtraDrawsCheckBoxClick() {
    RegSetExtraCheckSingleFlag(checkExtra_->isChecked());
    EnableExtraEdits();
}

TDrawRange TSingleLineCheckForm::CheckedRange() const {
    // Copies the range's span into a TDrawRange.
    const TDrawSpan range = range_->CheckedRange();
    return {range.From, range.To};
}

void TSingleLineCheckForm::CheckLineButtonClick() {
    // The range is taken at the moment of the click.
    const TDrawRange range = CheckedRange();
    TBalls balls{};
    for (int i = 0; i < kBallsPerLine; ++i)
        balls[static_cast<size_t>(i)] = static_cast<uint8_t>(ReadDecimalEdit(numEdits_[i]).value_or(0));
    // The button is offered for a valid line only; an error here is shown
    // by the handler's guard.
    const TLine line(balls);
    // The callback writes the Lotto check first and then, when chosen, the Extra check into the
    // same rich edit.
    ShowReportWindow(QStringLiteral("Line check results"), [&](TRichEdit* edit) {
        LottoGameHolder().Get()->CheckSingleLine(edit, line, range.From, range.To);
        if (!checkExtra_->isChecked()) return;
        // When ExtraRangeOfDraws gives no range for these Lotto draws, the report holds the Lotto
        // results only.
        if (const std::optional<TDrawRange> extra = ExtraRangeOfDraws(range.From, range.To))
            ExtraGameHolder().Get()->CheckSingleLine(edit, line, extra->From, extra->To);
    });
}

}  // namespace lotto
