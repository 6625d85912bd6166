/*
 * Builds a dialog whose date and time pickers open at the entry's creation moment and can go no
 * earlier than its creation day, nor past now when the game asks for that. Each change of either
 * picker asks the game's NextDrawFrom for the draw at or after the picked moment and shows that
 * number and its date. OK compares that draw with the one following creation and asks Yes, No or
 * Cancel when they differ. RecordPurchase runs the dialog and copies the moment and draw into the
 * entry.
 */
#include "plugins/drawgame/PurchaseDialog.h"

#include "plugins/drawgame/EntryState.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

#include "platform/Messages.h"
#include "plugins/drawgame/HandlerGuard.h"
#include "plugins/drawgame/PickerBounds.h"

namespace vorn::plugin {

namespace {
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
}  // namespace

QString TPurchaseForm::BeforeCreationText(const QString& game) {
    return QStringLiteral("The draw you have selected occurred before you created the ") + game +
           QStringLiteral(
               " entry. This game will allow you to do this if the draw was on the same day as the entry's creation "
               "(but not before.) DO YOU CONFIRM YOUR SELECTED DATE, TIME AND DRAW NUMBER? ");
}

QString TPurchaseForm::AfterFirstDrawText() {
    return QStringLiteral(
        "The date, time, and draw you have selected occurs after the first suitable draw that followed the creation "
        "of the entry. DO YOU CONFIRM YOUR SELECTED DATE, TIME AND DRAW NUMBER?");
}

TPurchaseForm::TPurchaseForm(QWidget* owner, TPurchaseDef def, TPurchaseSubject entry)
    : TPluginDialog(owner),
      def_(std::move(def)),
      entry_(std::move(entry)),
      datePicker_(new QDateEdit(this)),
      timePicker_(new QTimeEdit(this)),
      nextDrawEdit_(new QLineEdit(this)),
      drawDateLabel_(NamedLabel(this, "DrawDateLabel", QString())),
      okButton_(new QPushButton(QStringLiteral("&OK"), this)) {
    setWindowTitle(QStringLiteral("Purchase Entry \"") + entry_.Name.ToQString() + u'"');
    datePicker_->setObjectName(QStringLiteral("DatePicker"));
    timePicker_->setObjectName(QStringLiteral("TimePicker"));
    nextDrawEdit_->setObjectName(QString::fromLatin1(def_.NextDrawEditName));
    // The next-draw edit only displays the computed number, so it takes no typing and no focus.
    nextDrawEdit_->setReadOnly(true);
    nextDrawEdit_->setFocusPolicy(Qt::NoFocus);
    okButton_->setObjectName(QStringLiteral("OkButton"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));

    SetUpDatePicker(datePicker_);
    SetUpTimePicker(timePicker_);
    SetPickerDate(datePicker_, entry_.Created);
    // std::trunc drops the fraction of Created.Val, so a creation at 45000.75 bounds the picker at
    // 45000, leaving the whole creation day open.
    SetPickerBounds(datePicker_, TDateTime(std::trunc(entry_.Created.Val)),
                    def_.LatestIsNow ? std::optional<TDateTime>(Now()) : std::nullopt);
    SetPickerTime(timePicker_, entry_.Created);

    auto* grid = new QGridLayout;
    grid->addWidget(NamedLabel(this, "EntryCreatedLabel",
                               QStringLiteral("Entry Created : ") +
                                   FormatDateTime("ddd d mmm yyyy, 'at' hh:nn", entry_.Created).ToQString()),
                    0, 0, 1, 2);
    grid->addWidget(NamedLabel(this, "Label3", QStringLiteral("Date of Purchase")), 1, 0);
    grid->addWidget(datePicker_, 1, 1);
    grid->addWidget(NamedLabel(this, "Label4", QStringLiteral("Time of Purchase")), 2, 0);
    grid->addWidget(timePicker_, 2, 1);
    grid->addWidget(NamedLabel(this, "Label5", QStringLiteral("Next draw from selected time")), 3, 0);
    grid->addWidget(nextDrawEdit_, 3, 1);
    grid->addWidget(drawDateLabel_, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(datePicker_, &QDateEdit::dateChanged, this, [this] { RunHandler([this] { DateOrTimePickerChange(); }); });
    connect(timePicker_, &QTimeEdit::timeChanged, this, [this] { RunHandler([this] { DateOrTimePickerChange(); }); });
    connect(okButton_, &QPushButton::clicked, this, [this] { RunHandler([this] { OkButtonClick(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The pickers were filled before the connections above, so no change signal ran; this call
    // shows the first draw and sets OK for the opening values.
    DateOrTimePickerChange();
    FixDialogFrame(*this);
}

TDateTime TPurchaseForm::GetPurchaseTime() const { return PickedMoment(datePicker_, timePicker_); }

void TPurchaseForm::DateOrTimePickerChange() {
    const TDateTime t = GetPurchaseTime();
    // Only a moment strictly before now yields a draw; at or after now the edit and label are
    // cleared and OK is disabled.
    if (t.Val < Now().Val) {
        const int32_t n = GetNextDrawFromTime(t);
        nextDrawEdit_->setText(QString::number(n));
        drawDateLabel_->setText(FormatDateTime("ddd d mmm yyyy", def_.DrawDateOf(n)).ToQString());
        okButton_->setEnabled(true);
    } else {
        nextDrawEdit_->clear();
        drawDateLabel_->clear();
        okButton_->setEnabled(false);
    }
}

void TPurchaseForm::OkButtonClick() {
    const int32_t chosen = GetNextDrawFromTime(GetPurchaseTime());
    // The draw that followed the creation moment is the one that needs no confirmation.
    const int32_t first = GetNextDrawFromTime(entry_.Created);
    if (chosen == first) {
        done(mrOk);
        return;
    }
    // A chosen draw below that one gets the before-creation text, one above it the
    // after-first-draw text.
    const QString text = chosen < first ? BeforeCreationText(def_.GameName) : AfterFirstDrawText();
    MessageBeep();
    const int answer = MessageDlg(AnsiString::FromQString(text), mtConfirmation, mbYes | mbNo | mbCancel);
    // No matches neither branch, so the dialog stays open for another choice.
    if (answer == mrYes) done(mrOk);
    else if (answer == mrCancel) done(mrCancel);
}

bool RecordPurchase(TPurchaseForm& form, TEntryState& entry) {
    // Any modal result other than mrCancel counts as confirmed.
    if (ShowModal(form) == mrCancel) return false;
    entry.Purchased = form.GetPurchaseTime();
    // The draw is worked out again from the stored moment; the entry's first draw and next draw to
    // check start equal.
    entry.FirstDraw = entry.NextDrawToCheck = form.GetNextDrawFromTime(entry.Purchased);
    entry.IsPurchased = true;
    return true;
}

}  // namespace vorn::plugin
