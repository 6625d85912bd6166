/*
 * A dialog that collects a new wager's stake, event date and time, description and gamble name.
 * Each edit handler recomputes its own validity flag and then calls UpdateOkButton, which enables
 * OK only while all three flags hold. OK still passes through the optional name callback before
 * the dialog closes. The getters read the controls directly, so the caller reads them while the
 * form is still alive.
 */
#include "plugins/cash/CreateGambleUnit.h"

#include <QImage>
#include <QPixmap>
#include <QSignalBlocker>

#include "plugins/cash/CashAmountEdit.h"
#include "plugins/cash/CashEditText.h"
#include "plugins/cash/CashResources.h"
#include "platform/Messages.h"
#include "plugins/shared/PluginModule.h"
#include "ui_CreateGambleUnit.h"

using namespace vorn::plugin;

TCreateCashGambleForm::TCreateCashGambleForm(char currencySymbol, Currency maximumAmount, CheckGambleNameFn nameCheck,
                                             QWidget* owner)
    : TPluginDialog(owner), ui_(new Ui::TCreateCashGambleForm), NameCheck(nameCheck), MaximumAmount(maximumAmount) {
    ui_->setupUi(this);
    // The label gets the currency symbol appended to its designed text.
    ui_->AmountToStakeLabel->setText(ui_->AmountToStakeLabel->text() + AnsiString(currencySymbol).ToQString());
    ui_->MaxGambleAmountEdit->setText(CurrToStrF(MaximumAmount, ffCurrency, CurrencyDigits()).ToQString());
    ui_->ProgramImage->setPixmap(QPixmap::fromImage(QImage(QString::fromLatin1(cashG::kProgramPicture))));

    SetUpDatePicker(ui_->GambleStartDateTimePicker);
    SetUpTimePicker(ui_->TimeDateTimePicker);
    const TDateTime now = Now();
    {
        const QSignalBlocker block(ui_->GambleStartDateTimePicker);
        // The minimum is the day holding now, so earlier days cannot be picked.
        ui_->GambleStartDateTimePicker->setMinimumDate(DateOfMoment(now));
    }
    SetPickerDate(ui_->GambleStartDateTimePicker, now);
    SetPickerTime(ui_->TimeDateTimePicker, now);

    // The handlers are connected only after the initial values are set. The flags therefore keep
    // their defaults (date valid, stake and name not) until the user edits a field.
    connect(ui_->AmountToStakeEdit, &QLineEdit::textChanged, this, [this] { AmountToStakeEditChange(); });
    connect(ui_->GambleStartDateTimePicker, &QDateEdit::dateChanged, this, [this] { GambleStartDateTimePickerChange(); });
    connect(ui_->GambleNameEdit, &QLineEdit::textChanged, this, [this] { GambleNameEditChange(); });
    connect(ui_->OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(ui_->CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    FixDialogFrame(*this);
}

TCreateCashGambleForm::~TCreateCashGambleForm() = default;

AnsiString TCreateCashGambleForm::GetDescription() const {
    // The memo text goes through cashG::OneLineText, as the display dialog does when it saves
    // corrections.
    return cashG::OneLineText(AnsiString::FromQString(ui_->DescriptionMemo->toPlainText()));
}

Currency TCreateCashGambleForm::GetStake() const {
    // This parses the field without the range check that AmountToStakeEditChange makes, so it is
    // meaningful after OK.
    return StrToCurrNoCommas(AnsiString::FromQString(ui_->AmountToStakeEdit->text()));
}

TDateTime TCreateCashGambleForm::GetEventTime() const {
    return PickedMoment(ui_->GambleStartDateTimePicker, ui_->TimeDateTimePicker);
}

AnsiString TCreateCashGambleForm::GetGambleName() const { return AnsiString::FromQString(ui_->GambleNameEdit->text()); }

void TCreateCashGambleForm::AmountToStakeEditChange() {
    const AnsiString text = cashG::TidyAmountEdit(ui_->AmountToStakeEdit, CurrencyDigits());
    // The stake lies between the game's minimum and the budget: nothing,
    // nothing negative and nothing the players cannot pay.
    Currency stake;
    // Both ends are inclusive: a stake equal to MinimumGambleSum() or to MaximumAmount is
    // accepted, while a text that fails to parse is not.
    stakeValid_ = cashG::ReadTypedAmount(text, stake) && stake >= MinimumGambleSum() && stake <= MaximumAmount;
    UpdateOkButton();
}

void TCreateCashGambleForm::GambleStartDateTimePickerChange() {
    // Only the day is compared, so an earlier time today still counts as valid.
    dateValid_ = ui_->GambleStartDateTimePicker->date() >= DateOfMoment(Now());
    UpdateOkButton();
}

void TCreateCashGambleForm::GambleNameEditChange() {
    const AnsiString name = GetGambleName();
    // An empty name and the exact text "0" are refused; anything else passes to the callback at
    // OK.
    nameValid_ = !name.IsEmpty() && name != "0";
    UpdateOkButton();
}

void TCreateCashGambleForm::UpdateOkButton() { ui_->OkButton->setEnabled(stakeValid_ && dateValid_ && nameValid_); }

void TCreateCashGambleForm::OkButtonClick() {
    // The callback may answer through a warning of its own; it gets a copy.
    AnsiString name = GetGambleName();
    // With no callback, any name that passed the handler is accepted. A callback answering false
    // keeps the dialog open. Changes it makes to the copy never reach the edit.
    if (!NameCheck || NameCheck(&name)) done(mrOk);
}

void TCreateCashGambleForm::CancelButtonClick() { done(mrCancel); }
