/*
 * A dialog over a wager reference that writes straight into that wager. OK stores a corrected
 * description and event time and returns mrOk. Confirm applies SetWon or SetLost and returns
 * kConfirmed. Both cancel buttons leave the wager untouched. The wager's status at construction
 * decides which controls are unlocked, and OK is disabled again each time the dialog is shown.
 */
#include "plugins/cash/DisplayGambleUnit.h"

#include <QSignalBlocker>

#include "platform/Messages.h"
#include "plugins/cash/CashAmountEdit.h"
#include "plugins/cash/CashEditText.h"
#include "plugins/cash/Cashgambleclasses.h"
#include "plugins/shared/PluginModule.h"
#include "ui_DisplayGambleUnit.h"

using namespace vorn::plugin;

TDisplayCashGambleForm::TDisplayCashGambleForm(cashG::TWager& wager, QWidget* owner)
    : TPluginDialog(owner), ui_(new Ui::TDisplayCashGambleForm), wager_(wager) {
    ui_->setupUi(this);
    SetUpDatePicker(ui_->DayDateTimePicker);
    SetUpTimePicker(ui_->TimeDateTimePicker);

    ui_->GambleAmountEdit->setText(CurrToStrF(wager_.Stake, ffCurrency, CurrencyDigits()).ToQString());
    SetPickerDate(ui_->DayDateTimePicker, wager_.EventTime);
    SetPickerTime(ui_->TimeDateTimePicker, wager_.EventTime);
    {
        const QSignalBlocker block(ui_->DescriptionMemo);
        ui_->DescriptionMemo->setPlainText(wager_.Description.ToQString());
    }
    ui_->AmountLabel->setText(ui_->AmountLabel->text() + AnsiString(CurrencySymbol()).ToQString());

    // Only a wager not yet purchased gets its date, time and description unlocked.
    if (!wager_.IsPurchased()) {
        ui_->DayDateTimePicker->setEnabled(true);
        ui_->TimeDateTimePicker->setEnabled(true);
        ui_->DescriptionMemo->setReadOnly(false);
    }
    // The result controls are unlocked for a purchased wager that is past its event, unfinished
    // and without winnings. In that case the result's own cancel button replaces the normal one.
    if (wager_.EventPassed() && !wager_.IsFinished() && !wager_.HasWinnings()) {
        ui_->CancelButton->setEnabled(false);
        ui_->ResultCancelButton->setEnabled(true);
        ui_->WinRadioButton->setEnabled(true);
        ui_->LoseRadioButton->setEnabled(true);
        // The amount edit starts enabled; choosing Lose disables it and choosing Win enables it
        // again.
        ui_->AmountEdit->setEnabled(true);
    }

    connect(ui_->DescriptionMemo, &QPlainTextEdit::textChanged, this, [this] { DetailsChange(); });
    connect(ui_->DayDateTimePicker, &QDateEdit::dateChanged, this, [this] { DetailsChange(); });
    connect(ui_->TimeDateTimePicker, &QTimeEdit::timeChanged, this, [this] { DetailsChange(); });
    connect(ui_->OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(ui_->CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ui_->ResultCancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ui_->AmountEdit, &QLineEdit::textChanged, this, [this] { AmountEditChange(); });
    connect(ui_->WinRadioButton, &QRadioButton::clicked, this, [this] { WinRadioButtonClick(); });
    connect(ui_->LoseRadioButton, &QRadioButton::clicked, this, [this] { LoseRadioButtonClick(); });
    connect(ui_->ConfirmButton, &QPushButton::clicked, this, [this] { ConfirmButtonClick(); });
    FixDialogFrame(*this);
}

TDisplayCashGambleForm::~TDisplayCashGambleForm() = default;

void TDisplayCashGambleForm::showEvent(QShowEvent* event) {
    TPluginDialog::showEvent(event);
    // FormShow runs after the base handling on every show, so OK always needs a fresh details
    // change to be enabled.
    FormShow();
}

void TDisplayCashGambleForm::FormShow() { ui_->OkButton->setEnabled(false); }

void TDisplayCashGambleForm::DetailsChange() {
    // A correction may move the event later, never earlier than it stands.
    const TDateTime picked = PickedMoment(ui_->DayDateTimePicker, ui_->TimeDateTimePicker);
    // A picked moment equal to the stored one also enables OK, so stepping back to the original
    // value after an edit still allows saving.
    ui_->OkButton->setEnabled(CompareMoments(picked, wager_.EventTime) >= 0);
}

void TDisplayCashGambleForm::OkButtonClick() {
    wager_.Description = cashG::OneLineText(AnsiString::FromQString(ui_->DescriptionMemo->toPlainText()));
    wager_.EventTime = PickedMoment(ui_->DayDateTimePicker, ui_->TimeDateTimePicker);
    done(mrOk);
}

void TDisplayCashGambleForm::AmountEditChange() {
    const AnsiString text = cashG::TidyAmountEdit(ui_->AmountEdit, CurrencyDigits());
    Currency amount;
    // Only a parsed amount strictly above a default-constructed Currency is valid. amount_ keeps
    // the last valid entry, while an invalid edit only clears amountValid_.
    amountValid_ = cashG::ReadTypedAmount(text, amount) && amount > Currency();
    if (amountValid_) amount_ = amount;
    UpdateConfirmButton();
}

void TDisplayCashGambleForm::WinRadioButtonClick() {
    ui_->AmountEdit->setEnabled(true);
    UpdateConfirmButton();
}

void TDisplayCashGambleForm::LoseRadioButtonClick() {
    ui_->AmountEdit->setEnabled(false);
    UpdateConfirmButton();
}

void TDisplayCashGambleForm::UpdateConfirmButton() {
    const bool win = ui_->WinRadioButton->isChecked();
    const bool lose = ui_->LoseRadioButton->isChecked();
    // With Win checked, Confirm needs a valid amount; Lose alone is enough; with neither checked
    // it stays disabled.
    ui_->ConfirmButton->setEnabled((win && amountValid_) || lose);
}

// With neither radio button checked, nothing is changed and the dialog stays open.
void TDisplayCashGambleForm::ConfirmButtonClick() {
    if (ui_->WinRadioButton->isChecked()) {
        wager_.SetWon(amount_);
    } else if (ui_->LoseRadioButton->isChecked()) {
        wager_.SetLost();
    } else {
        return;
    }
    done(kConfirmed);
}
