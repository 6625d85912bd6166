/*
 * Edits the manager's settings. The constructor wires every control, then loads each value from
 * the registry accessors; this fires the change handlers and enables OK until the first showing
 * disables it again. Radio buttons and check boxes re-enable OK, and edit text outside its
 * up-down's limits disables it. eventFilter catches focus leaving an edit so that the up-down can
 * take the text. Only done(1), from OK, writes the settings back, using each edited value that is
 * within limits and the up-down's position otherwise.
 */
#include "app/Vorn_OptionsUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/OptionFormSupport.h"
#include "common/EnterAsTab.h"
#include "platform/UpDown.h"
#include "app/DialogFrame.h"
#include "app/Vorn_reg.h"
#include "ui_Vorn_OptionsUnit.h"

TManagerOptionsForm::TManagerOptionsForm(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TManagerOptionsForm>()) {
    ui->setupUi(this);
    CentreOnScreen(this);
    IconsRadioGroup = ui->IconsRadioGroup;
    SmallIconsRadioButton = ui->SmallIconsRadioButton;
    LargeIconsRadioButton = ui->LargeIconsRadioButton;
    HistoryStringNumDaysRadioButton = ui->HistoryStringNumDaysRadioButton;
    HistStrNumDaysEdit = ui->HistStrNumDaysEdit;
    HistStrNumDaysUpDown = ui->HistStrNumDaysUpDown;
    HistoryStringNumRecordsRadioButton = ui->HistoryStringNumRecordsRadioButton;
    HistStrNumRecordsEdit = ui->HistStrNumRecordsEdit;
    HistStrNumRecordsUpDown = ui->HistStrNumRecordsUpDown;
    OpenLastOpenSyndicateCheckBox = ui->OpenLastOpenSyndicateCheckBox;
    NumOfBackupsEdit = ui->NumOfBackupsEdit;
    NumOfBackupsUpDown = ui->NumOfBackupsUpDown;
    HideWindowCheckBox = ui->HideWindowCheckBox;
    OKButton = ui->OKButton;
    CancelButton = ui->CancelButton;
    FixDialogSize(this);

    // Ids 0 and 1 match IconsIndex: 0 for small icons, 1 for large icons.
    icons_ = new QButtonGroup(this);
    icons_->addButton(SmallIconsRadioButton, 0);
    icons_->addButton(LargeIconsRadioButton, 1);

    HistStrNumDaysUpDown->SetAssociate(HistStrNumDaysEdit);
    HistStrNumDaysUpDown->SetLimits(0, 200);
    HistStrNumRecordsUpDown->SetAssociate(HistStrNumRecordsEdit);
    HistStrNumRecordsUpDown->SetLimits(0, 500);
    NumOfBackupsUpDown->SetAssociate(NumOfBackupsEdit);
    // The backup count cannot go below 1, while both history counts may be 0.
    NumOfBackupsUpDown->SetLimits(1, MaxBackups);

    // The controls' events run while they are loaded too, as they would for
    // the manager; the first showing disables OK again.
    connect(icons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // idToggled also fires for the button being turned off; reacting only to the checked one
        // handles each change once.
        if (checked) ItemChangedClick();
    });
    connect(OpenLastOpenSyndicateCheckBox, &QCheckBox::toggled, this, &TManagerOptionsForm::ItemChangedClick);
    connect(HideWindowCheckBox, &QCheckBox::toggled, this, &TManagerOptionsForm::ItemChangedClick);
    for (QRadioButton* button : {HistoryStringNumDaysRadioButton, HistoryStringNumRecordsRadioButton}) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            // Both buttons share the handler, which is called only for the button becoming
            // checked.
            if (checked) HistoryStringNumDaysRadioButtonClick();
        });
    }
    keys_ = new TKeyPressFilter([this](QObject* sender, char& key) { AnyEditKeyPress(sender, key); }, this);
    for (QLineEdit* edit : {HistStrNumDaysEdit, HistStrNumRecordsEdit, NumOfBackupsEdit}) {
        connect(edit, &QLineEdit::textChanged, this, &TManagerOptionsForm::AnyEditChange);
        keys_->Bind(edit);
        // The dialog filters each edit's events itself, so eventFilter sees their focus leaving.
        edit->installEventFilter(this);
    }
    // done(1) is the only path that writes the settings.
    connect(OKButton, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(2); });

    // The settings.
    (RegGetSmallIcons() ? SmallIconsRadioButton : LargeIconsRadioButton)->setChecked(true);
    HistStrNumDaysUpDown->SetPosition(RegGetHistDaysToKeep());
    HistStrNumRecordsUpDown->SetPosition(RegGetHistNumToKeep());
    const bool byDays = RegGetHistEventsByDays();
    (byDays ? HistoryStringNumDaysRadioButton : HistoryStringNumRecordsRadioButton)->setChecked(true);
    // Repeats the enabling done by the radio handler, for the case where setChecked finds the
    // button already checked and emits nothing.
    HistStrNumDaysEdit->setEnabled(byDays);
    HistStrNumDaysUpDown->setEnabled(byDays);
    HistStrNumRecordsEdit->setEnabled(!byDays);
    HistStrNumRecordsUpDown->setEnabled(!byDays);
    OpenLastOpenSyndicateCheckBox->setChecked(RegGetOpenLastSyndicate());
    NumOfBackupsUpDown->SetPosition(RegGetBackups());
    HideWindowCheckBox->setChecked(RegGetHideMainWindow());
}

TManagerOptionsForm::~TManagerOptionsForm() = default;

int TManagerOptionsForm::exec() { return vornforms::OkOrCancel(QDialog::exec()); }

// Escape and the close box finish with 2, like Cancel, so they write nothing.
void TManagerOptionsForm::reject() { done(2); }

int TManagerOptionsForm::IconsIndex() const { return SmallIconsRadioButton->isChecked() ? 0 : 1; }

void TManagerOptionsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TManagerOptionsForm::FormShow() { vornforms::DisableOkOnFirstShow(firstShow_, OKButton); }

bool TManagerOptionsForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup is ignored, so switching windows does not
        // make the up-down take the edit's text.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == HistStrNumDaysEdit) HistStrNumDaysEditExit();
            if (watched == HistStrNumRecordsEdit) HistStrNumRecordsEditExit();
            if (watched == NumOfBackupsEdit) NumOfBackupsEditExit();
        }
    }
    // The event is never consumed here, so the edit still gets its focus-out.
    return QDialog::eventFilter(watched, event);
}

void TManagerOptionsForm::ItemChangedClick() { OKButton->setEnabled(true); }

void TManagerOptionsForm::HistoryStringNumDaysRadioButtonClick() {
    const bool byDays = HistoryStringNumDaysRadioButton->isChecked();
    HistStrNumDaysEdit->setEnabled(byDays);
    HistStrNumDaysUpDown->setEnabled(byDays);
    HistStrNumRecordsEdit->setEnabled(!byDays);
    HistStrNumRecordsUpDown->setEnabled(!byDays);
    OKButton->setEnabled(true);
}

void TManagerOptionsForm::AnyEditChange() {
    // Every edit counts, the one pruning does not use included: its text is
    // written too.
    int value = 0;
    // value is only scratch space for each check; one edit out of range, such as 0 in the backups
    // edit whose lower limit is 1, disables OK.
    const bool valid = HistStrNumRecordsUpDown->TextInLimits(value) && HistStrNumDaysUpDown->TextInLimits(value) &&
                       NumOfBackupsUpDown->TextInLimits(value);
    OKButton->setEnabled(valid);
}

void TManagerOptionsForm::AnyEditKeyPress(QObject* sender, char& key) { EnterAsTabKeyPress(sender, key); }

void TManagerOptionsForm::EditExit(TUpDown* upDown) {
    // OK is enabled only when the up-down reports that it took the edited text.
    if (upDown->TakeEditedText()) OKButton->setEnabled(true);
}

void TManagerOptionsForm::HistStrNumDaysEditExit() { EditExit(HistStrNumDaysUpDown); }
void TManagerOptionsForm::HistStrNumRecordsEditExit() { EditExit(HistStrNumRecordsUpDown); }
void TManagerOptionsForm::NumOfBackupsEditExit() { EditExit(NumOfBackupsUpDown); }

int TManagerOptionsForm::ValueToWrite(const TUpDown* upDown) {
    int value = 0;
    // Example: with 250 typed in the days edit, beyond its limit of 200, the up-down's current
    // position is written instead.
    return upDown->TextInLimits(value) ? value : upDown->Position();
}

void TManagerOptionsForm::WriteSettings() {
    RegSetSmallIcons(IconsIndex() == 0);
    RegSetHistEventsByDays(HistoryStringNumDaysRadioButton->isChecked());
    RegSetHistDaysToKeep(ValueToWrite(HistStrNumDaysUpDown));
    RegSetHistNumToKeep(ValueToWrite(HistStrNumRecordsUpDown));
    RegSetOpenLastSyndicate(OpenLastOpenSyndicateCheckBox->isChecked());
    RegSetBackups(ValueToWrite(NumOfBackupsUpDown));
    RegSetHideMainWindow(HideWindowCheckBox->isChecked());
}

void TManagerOptionsForm::done(int result) {
    // Settings are written before the dialog closes, and only for result 1; result 2, from Cancel,
    // Escape or the close box, writes nothing.
    if (result == 1) WriteSettings();
    QDialog::done(result);
}
