/*
 * Builds one group box of a results dialog, driven by the TResultsHalfDef callbacks: draw number
 * edit with up-down, draw date picker, one edit per ball, a store button and an ignore-date
 * picker. The number and date are kept in step and show that draw's stored result; updating_ makes
 * the handlers ignore the change signals their own writes cause. The store button is enabled when
 * a typed ball change forms a valid result for a valid draw; stores and ignore-date changes set
 * resultsChanged_.
 */
#include "plugins/drawgame/ResultsHalf.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "common/EnterAsTab.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/UpDown.h"
#include "plugins/drawgame/HandlerGuard.h"
#include "plugins/drawgame/NumberEdits.h"
#include "plugins/drawgame/PickerBounds.h"
#include "plugins/shared/PluginDialogs.h"

namespace vorn::plugin {

namespace {
constexpr TNumberTidyRule kDrawNumberTidy{.MaxLength = 0, .DropCommas = true};
// The grid's rows: the half's own, then one for a control of the frame's,
// then the one that takes any spare height.
constexpr int kFrameRow = 8;
constexpr int kSpareRow = 9;
// The most the draw number's up-down offers before the held draws are known.
constexpr int kMostDrawNumber = 10000;
}  // namespace

// Throws unless n lies in 1..heldDraws and both flags are true; n 0, or n 5 with 4 draws held,
// throws.
void CheckResultStorable(int32_t n, int32_t heldDraws, bool validResult, bool canSave) {
    if (n < 1 || n > heldDraws || !validResult || !canSave) throw Exception("The result cannot be stored.");
}

void LayOutResultsDialog(TPluginDialog& dialog, QWidget* frame, const std::vector<QLineEdit*>& enterAsTab) {
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(mrOk); });
    for (QLineEdit* edit : enterAsTab) BindEnterAsTab(edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    FixDialogFrame(dialog);
}

TResultsHalf::TResultsHalf(QWidget* parent, const TResultsHalfDef& def)
    : QGroupBox(parent), def_(def), grid_(new QGridLayout(this)) {
    const QString prefix = QString::fromLatin1(def.Prefix);
    // One column per ball edit, at least four, plus one: six edits give 7 columns, three give 5.
    const int columns = std::max<int>(static_cast<int>(def.Edits.size()), 4) + 1;
    auto* picture = new QLabel(this);
    picture->setObjectName(prefix + (prefix.isEmpty() ? QStringLiteral("ProgramImage") : QStringLiteral("Image")));
    picture->setPixmap(QPixmap(QString::fromLatin1(def.Picture)));
    grid_->addWidget(picture, 0, 0, 1, columns);

    drawNumberEdit_ = new QLineEdit(QString::number(def.FirstDraw), this);
    drawNumberEdit_->setObjectName(prefix + QStringLiteral("DrawNumberEdit"));
    drawNumberUpDown_ = new TUpDown(this);
    drawNumberUpDown_->setObjectName(prefix + QStringLiteral("DrawNumberUpDown"));
    drawNumberUpDown_->SetLimits(def.FirstDraw, kMostDrawNumber);
    drawNumberUpDown_->SetPosition(def.FirstDraw);
    drawNumberUpDown_->SetAssociate(drawNumberEdit_);
    drawDatePicker_ = new QDateEdit(this);
    drawDatePicker_->setObjectName(prefix + QStringLiteral("DrawDatePicker"));
    SetUpShortDatePicker(drawDatePicker_);
    grid_->addWidget(new QLabel(QStringLiteral("Draw Number"), this), 1, 0, 1, 2);
    grid_->addWidget(drawNumberEdit_, 2, 0, 1, 2);
    grid_->addWidget(drawNumberUpDown_, 2, 2);
    grid_->addWidget(drawDatePicker_, 2, 3, 1, columns - 3);

    for (size_t i = 0; i < def.Edits.size(); ++i) {
        const TResultEditDef& editDef = def.Edits[i];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(prefix + QString::fromLatin1(editDef.Name));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        grid_->addWidget(new QLabel(QString::fromLatin1(editDef.Label), this), 3, static_cast<int>(i));
        grid_->addWidget(edit, 4, static_cast<int>(i));
        balls_.push_back(edit);
        // Each handler captures its own index, which BallEditChange uses to reach the matching
        // rule in def_.Edits.
        connect(edit, &QLineEdit::textChanged, this, [this, i] { BallEditChange(i); });
    }
    addNumbersButton_ = new QPushButton(QString::fromLatin1(def.StoreCaption), this);
    addNumbersButton_->setObjectName(prefix + QStringLiteral("AddNumbersButton"));
    addNumbersButton_->setEnabled(false);
    addNumbersButton_->setAutoDefault(false);
    grid_->addWidget(addNumbersButton_, 5, 0, 1, 4);

    auto* ignoreLabel = new QLabel(QString::fromLatin1(def.IgnoreLabel), this);
    ignoreLabel->setWordWrap(true);
    grid_->addWidget(ignoreLabel, 6, 0, 1, columns);
    ignoreDatePicker_ = new QDateEdit(this);
    ignoreDatePicker_->setObjectName(prefix + QStringLiteral("IgnoreDatePicker"));
    // Focus by click only; the event filter installed below refreshes the picker's bounds on each
    // focus.
    ignoreDatePicker_->setFocusPolicy(Qt::ClickFocus);
    SetUpShortDatePicker(ignoreDatePicker_);
    ignoreDatePicker_->installEventFilter(this);
    grid_->addWidget(ignoreDatePicker_, 7, 0, 1, columns);
    grid_->setRowStretch(kSpareRow, 1);

    connect(drawNumberEdit_, &QLineEdit::textChanged, this, [this] { DrawNumberEditChange(); });
    connect(drawDatePicker_, &QDateEdit::dateChanged, this, [this] { DrawDatePickerChange(); });
    connect(addNumbersButton_, &QPushButton::clicked, this, [this] { AddNumbersButtonClick(); });
    connect(ignoreDatePicker_, &QDateEdit::dateChanged, this, [this] { RunHandler([this] { IgnoreDatePickerChange(); }); });
}

TResultsHalf::~TResultsHalf() = default;

void TResultsHalf::ResetDrawRange() {
    SetPickerBounds(drawDatePicker_, std::nullopt, Now());
    IgnoreDatePickerEnter();
    SetPickerDate(ignoreDatePicker_, def_.GetIgnoreDate());
    const int32_t held = def_.DrawCount();
    // The upper limit is the held count but never below FirstDraw: FirstDraw 1 with none held
    // gives limits 1..1.
    drawNumberUpDown_->SetLimits(def_.FirstDraw, std::max(held, def_.FirstDraw));
    drawNumberUpDown_->SetPosition(held);
    // Fewer draws held than the up-down's least (none): the edit names
    // that count all the same, which selects no draw.
    if (drawNumberUpDown_->Position() != held) drawNumberEdit_->setText(QString::number(held));
    // Run explicitly, as the edit's text may already equal the new count and then sends no change
    // signal.
    DrawNumberEditChange();
}

void TResultsHalf::AddBelow(QWidget* control) { grid_->addWidget(control, kFrameRow, 0, 1, grid_->columnCount()); }

std::vector<QLineEdit*> TResultsHalf::Edits() const {
    std::vector<QLineEdit*> edits{drawNumberEdit_};
    edits.insert(edits.end(), balls_.begin(), balls_.end());
    return edits;
}

void TResultsHalf::DrawNumberEditChange() {
    // Ignores the change signals caused by its own tidy and by the date and result writes below.
    if (updating_) return;
    updating_ = true;
    TidyNumberEdit(drawNumberEdit_, kDrawNumberTidy);
    try {
        const std::optional<int> n = ReadDecimalEdit(drawNumberEdit_);
        // An unreadable number, one below 1 or one above the held count all take the catch path.
        if (!n || *n < 1 || *n > def_.DrawCount()) throw Exception("Out of Range");
        // The date change this causes reaches DrawDatePickerChange while updating_ is set, so it
        // returns at once; ShowDrawResult below clears the flag.
        SetPickerDate(drawDatePicker_, def_.DrawDateOf(*n));
        ShowDrawResult(def_.StoredResult(*n));
        drawValid_ = true;
    } catch (...) {
        // No ShowDrawResult ran, so the flag is cleared here; the balls keep their last text.
        updating_ = false;
        addNumbersButton_->setEnabled(false);
        drawValid_ = false;
    }
}

void TResultsHalf::DrawDatePickerChange() {
    if (updating_) return;
    updating_ = true;
    const TDateTime day = PickerDay(drawDatePicker_);
    const TDateTime now = Now();
    try {
        const int32_t n = def_.DrawNumberOfDate(day);
        const bool today = std::trunc(day.Val) == std::trunc(now.Val);
        // A date counts when it is a draw day mapping into 1..DrawCount and, if today, the draw
        // time has passed; today's draw before draw time is rejected.
        if (def_.IsDrawDay(day) && n >= 1 && n <= def_.DrawCount() && (!today || def_.IsPastDrawTime(now))) {
            drawNumberUpDown_->SetPosition(n);
            drawNumberEdit_->setText(QString::number(n));
            ShowDrawResult(def_.StoredResult(n));
            drawValid_ = true;
            return;
        }
    } catch (...) {
    }
    // A rejected date, or a throw from any def call, clears the number and balls; ShowDrawResult
    // then clears updating_.
    addNumbersButton_->setEnabled(false);
    drawNumberEdit_->clear();
    ShowDrawResult(std::nullopt);
    drawValid_ = false;
}

void TResultsHalf::ShowDrawResult(const std::optional<std::vector<int>>& result) {
    updating_ = true;
    // Needs one number per ball edit; each setText reaches BallEditChange with updating_ set,
    // enabling the button, and the next line disables it, so a shown result is not offered for
    // storing.
    for (size_t i = 0; i < balls_.size(); ++i) balls_[i]->setText(result ? QString::number((*result)[i]) : QString());
    addNumbersButton_->setEnabled(false);
    updating_ = false;
}

std::vector<int> TResultsHalf::ReadBalls() const {
    std::vector<int> numbers;
    for (const QLineEdit* edit : balls_) {
        const std::optional<int> n = ReadDecimalEdit(edit);
        if (!n) throw Exception("Invalid values");
        numbers.push_back(*n);
    }
    return numbers;
}

void TResultsHalf::BallEditChange(size_t index) {
    if (updating_) {
        addNumbersButton_->setEnabled(true);
        return;
    }
    // Ball edits keep commas and use their own MaxLength from def_.Edits.
    TidyNumberEdit(balls_[index], {def_.Edits[index].MaxLength, false});
    bool valid = false;
    try {
        valid = def_.IsValidResult(ReadBalls());
    } catch (...) {
    }
    // A valid result on an invalid draw leaves the button as it is; every path that clears
    // drawValid_ has already disabled it.
    if (!valid) addNumbersButton_->setEnabled(false);
    else if (drawValid_) addNumbersButton_->setEnabled(true);
}

void TResultsHalf::AddNumbersButtonClick() {
    try {
        const std::optional<int> n = ReadDecimalEdit(drawNumberEdit_);
        if (!n) throw Exception("Out of Range");
        // A false answer from StoreResult leaves the button enabled and resultsChanged_ untouched,
        // with no message.
        if (!def_.StoreResult(*n, ReadBalls())) return;
        addNumbersButton_->setEnabled(false);
        resultsChanged_ = true;
    } catch (...) {
        // Any throw, including an unreadable draw number or ball, shows the game's failure text.
        ApplicationMessageBox(def_.StoreFailure, "", MB_OK);
    }
}

// Bounds run from the def's earliest ignore date to the present moment, recomputed on each call.
void TResultsHalf::IgnoreDatePickerEnter() { SetPickerBounds(ignoreDatePicker_, def_.IgnoreEarliest(), Now()); }

void TResultsHalf::IgnoreDatePickerChange() {
    const TDateTime day = PickerDay(ignoreDatePicker_);
    // A day after now is refused with the game's message and nothing is stored.
    if (day.Val > Now().Val) {
        ApplicationMessageBox(def_.IgnoreFailure, "", MB_OK);
        return;
    }
    def_.SetIgnoreDate(TDateTime(std::trunc(day.Val)));
    resultsChanged_ = true;
    if (AfterIgnoreChange) AfterIgnoreChange();
}

bool TResultsHalf::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == ignoreDatePicker_) RunHandler([this] { IgnoreDatePickerEnter(); });
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace vorn::plugin
