/*
 * A dialog in which the user picks when the wager was really bought. Both pickers start at now. OK
 * closes with mrOk, after which GetPurchaseTime reads the pickers. The handler is connected after
 * the initial values are set, so it first runs on a user change.
 */
#include "plugins/cash/PurchaseTimeSelectUnit.h"

#include "platform/Messages.h"
#include "ui_PurchaseTimeSelectUnit.h"

using namespace vorn::plugin;

TSelectRealWorldPurchaseForm::TSelectRealWorldPurchaseForm(QWidget* owner, TDateTime latestMoment)
    : TPluginDialog(owner), ui_(new Ui::TSelectRealWorldPurchaseForm), latestMoment_(latestMoment) {
    ui_->setupUi(this);
    SetUpDatePicker(ui_->DatePicker);
    SetUpTimePicker(ui_->TimePicker);
    const TDateTime now = Now();
    SetPickerDate(ui_->DatePicker, now);
    SetPickerTime(ui_->TimePicker, now);

    connect(ui_->DatePicker, &QDateEdit::dateChanged, this, [this] { DateTimePickersChange(); });
    connect(ui_->TimePicker, &QTimeEdit::timeChanged, this, [this] { DateTimePickersChange(); });
    connect(ui_->OkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ui_->CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    FixDialogFrame(*this);
}

TSelectRealWorldPurchaseForm::~TSelectRealWorldPurchaseForm() = default;

TDateTime TSelectRealWorldPurchaseForm::GetPurchaseTime() const {
    return PickedMoment(ui_->DatePicker, ui_->TimePicker);
}

void TSelectRealWorldPurchaseForm::DateTimePickersChange() {
    const TDateTime picked = GetPurchaseTime();
    // Both limits are checked on each change: the picked moment may equal latestMoment but must
    // lie strictly before the current Now(). For example, picking exactly latestMoment enables OK
    // only once that moment has already passed.
    ui_->OkButton->setEnabled(CompareMoments(picked, latestMoment_) <= 0 && CompareMoments(picked, Now()) < 0);
}
