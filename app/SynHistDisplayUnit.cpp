/*
 * Lists a syndicate's history lines and splits the selected line into day, date, time and comment.
 * It also edits the history pruning settings: keep by days or by record count, each an edit paired
 * with an up-down. `lines_` keeps the original texts in list order, so a list row indexes it
 * directly. exec stores the mapped result and then calls FormClose, which writes the settings only
 * for result 1. Print builds a hidden rich-text copy of every line and ends with 4.
 */
#include "app/SynHistDisplayUnit.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/UpDown.h"
#include "common/EnterAsTab.h"
#include "app/OptionFormSupport.h"
#include "model/ReportTypes.h"
#include "model/Syndicate.h"
#include "platform/DateTime.h"
#include "platform/RichEdit.h"
#include "platform/StringList.h"
#include "ui_SynHistDisplayUnit.h"

namespace {

// Upper limits for the two up-downs; both lower limits are 0.
constexpr int kDaysMax = 200;
constexpr int kRecordsMax = 500;

// Only whether the text lies within the limits matters; the value read is discarded.
bool WithinLimits(const TUpDown* upDown) {
    int value = 0;
    return upDown->TextInLimits(value);
}

}  // namespace

THistoryDisplayForm::THistoryDisplayForm(vorn::TSyndicate* syndicate, const TStringList& history, QWidget* owner)
    : QDialog(owner),
      ui(std::make_unique<Ui::THistoryDisplayForm>()),
      printCopy_(std::make_unique<TRichEdit>()),
      syndicate_(syndicate) {
    ui->setupUi(this);
    HistItemsListBox = ui->HistItemsListBox;
    DayLabel = ui->DayLabel;
    DateLabel = ui->DateLabel;
    TimeLabel = ui->TimeLabel;
    CommentLabel = ui->CommentLabel;
    CommentMemo = ui->CommentMemo;
    HistoryStringNumDaysRadioButton = ui->HistoryStringNumDaysRadioButton;
    HistStrNumDaysEdit = ui->HistStrNumDaysEdit;
    HistStrNumDaysUpDown = ui->HistStrNumDaysUpDown;
    HistoryStringNumRecordsRadioButton = ui->HistoryStringNumRecordsRadioButton;
    HistStrNumRecordsEdit = ui->HistStrNumRecordsEdit;
    HistStrNumRecordsUpDown = ui->HistStrNumRecordsUpDown;
    PrintButton = ui->PrintButton;
    OkButton = ui->OkButton;
    CloseButton = ui->CloseButton;
    // The print copy is owned by `printCopy_`, outside the generated UI, and lives as long as the
    // form.
    PrintRichEdit = printCopy_.get();
    setMinimumSize(600, 300);

    // Each up-down is tied to its edit; its limits are also what SettingOf and WithinLimits check
    // against.
    HistStrNumDaysUpDown->SetAssociate(HistStrNumDaysEdit);
    HistStrNumDaysUpDown->SetLimits(0, kDaysMax);
    HistStrNumRecordsUpDown->SetAssociate(HistStrNumRecordsEdit);
    HistStrNumRecordsUpDown->SetLimits(0, kRecordsMax);

    // The selected line shows, not the current one: the list takes a
    // current line of its own when it gets the focus, without selecting it.
    connect(HistItemsListBox, &QListWidget::itemSelectionChanged, this, [this] { HistItemsListBoxClick(); });
    // toggled fires both when the days button is checked and when it is unchecked; the handler
    // reads the current state, so either way the right edit ends up enabled.
    connect(HistoryStringNumDaysRadioButton, &QRadioButton::toggled, this,
            [this] { HistoryStringNumDaysRadioButtonClick(); });
    for (QLineEdit* edit : {HistStrNumDaysEdit, HistStrNumRecordsEdit}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { EditChange(); });
        // The filter passes focus loss from these edits to their exit handlers.
        edit->installEventFilter(this);
    }
    // Every key typed in the two edits goes to EditKeyPress, which hands it to EnterAsTabKeyPress.
    keys_ = std::make_unique<TKeyPressFilter>([this](QObject* sender, char& key) { EditKeyPress(sender, key); });
    keys_->Bind(HistStrNumDaysEdit);
    keys_->Bind(HistStrNumRecordsEdit);
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });

    setWindowTitle(syndicate->GetName().ToQString() + QStringLiteral(" history"));
    // The list and `lines_` are filled together, so list row i shows lines_[i].
    for (int i = 0; i < history.Count(); ++i) {
        lines_.push_back(history[i]);
        HistItemsListBox->addItem(history[i].ToQString());
    }

    // The settings as the options dialog loads them.
    const vorn::THistoryPruningSettings settings = vorn::HistoryPruningSettings();
    HistStrNumDaysUpDown->SetPosition(settings.DaysToKeep);
    HistStrNumRecordsUpDown->SetPosition(settings.NumToKeep);
    // Both radio buttons and both edits are set explicitly from the one flag, so exactly one mode
    // is shown as active.
    HistoryStringNumDaysRadioButton->setChecked(settings.EventsByDays);
    HistoryStringNumRecordsRadioButton->setChecked(!settings.EventsByDays);
    HistStrNumDaysEdit->setEnabled(settings.EventsByDays);
    HistStrNumRecordsEdit->setEnabled(!settings.EventsByDays);

    firstShow_ = true;
    // No row is selected yet, so the labels start with their empty prefixes.
    HistItemsListBoxClick();
}

THistoryDisplayForm::~THistoryDisplayForm() = default;

// The base class shows the dialog first. FormShow then runs on every show, including when the
// dialog is shown again after Print.
void THistoryDisplayForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void THistoryDisplayForm::FormShow() { vornforms::DisableOkOnFirstShow(firstShow_, OkButton); }

void THistoryDisplayForm::HistItemsListBoxClick() {
    const QList<QListWidgetItem*> selected = HistItemsListBox->selectedItems();
    // The row is -1 when nothing is selected. The bound check against `lines_` also covers any
    // list row with no stored line.
    const int row = selected.isEmpty() ? -1 : HistItemsListBox->row(selected.first());
    if (row < 0 || static_cast<size_t>(row) >= lines_.size()) {
        // On this path the comment memo keeps whatever it showed before.
        DayLabel->setText(QStringLiteral("Day  : "));
        DateLabel->setText(QStringLiteral("Date : "));
        TimeLabel->setText(QStringLiteral("Time : "));
        return;
    }
    const AnsiString& line = lines_[static_cast<size_t>(row)];
    TDateTime when;
    AnsiString comment;
    // A line whose date cannot be read (another date format, a damaged
    // file) is shown whole as its comment, with no date or time.
    if (vorn::ParseHistoryLine(line, when, comment)) {
        DayLabel->setText(("Day  : " + vorn::HistoryDayName(DayOfWeek(when))).ToQString());
        DateLabel->setText(("Date : " + DateToStr(when)).ToQString());
        TimeLabel->setText(("Time : " + TimeToStr(when)).ToQString());
    } else {
        // An unreadable line gets day 0, the same day that Print uses for such a line.
        DayLabel->setText(("Day  : " + vorn::HistoryDayName(0)).ToQString());
        DateLabel->setText(QStringLiteral("Date : "));
        TimeLabel->setText(QStringLiteral("Time : "));
    }
    CommentMemo->setPlainText(comment.ToQString());
}

void THistoryDisplayForm::HistoryStringNumDaysRadioButtonClick() {
    // Switching mode swaps which edit is enabled and counts as a change, so OK is enabled.
    const bool byDays = HistoryStringNumDaysRadioButton->isChecked();
    HistStrNumDaysEdit->setEnabled(byDays);
    HistStrNumRecordsEdit->setEnabled(!byDays);
    OkButton->setEnabled(true);
}

// OK stays disabled while either text is out of limits, even the text in the disabled edit.
void THistoryDisplayForm::EditChange() {
    OkButton->setEnabled(WithinLimits(HistStrNumRecordsUpDown) &&
                         WithinLimits(HistStrNumDaysUpDown));
}

void THistoryDisplayForm::EditExit(TUpDown* upDown) {
    // When TakeEditedText answers true, OK is enabled; otherwise its state is left as it was.
    if (upDown->TakeEditedText()) OkButton->setEnabled(true);
}

void THistoryDisplayForm::HistStrNumDaysEditExit() { EditExit(HistStrNumDaysUpDown); }

void THistoryDisplayForm::HistStrNumRecordsEditExit() { EditExit(HistStrNumRecordsUpDown); }

void THistoryDisplayForm::EditKeyPress(QObject* sender, char& key) { EnterAsTabKeyPress(sender, key); }

void THistoryDisplayForm::OkButtonClick() { done(1); }

void THistoryDisplayForm::CloseButtonClick() { done(2); }

int THistoryDisplayForm::SettingOf(const QLineEdit* edit, const TUpDown* upDown) {
    int value = 0;
    // The text is read with the up-down's thousands setting. For example, with limits 0..200, "30"
    // gives 30, while "250" or an unreadable text gives the up-down's position.
    if (TUpDown::ReadWholeNumber(edit->text(), value, upDown->Thousands()) && value >= upDown->Min() && value <= upDown->Max())
        return value;
    return upDown->Position();
}

void THistoryDisplayForm::FormClose() {
    // Only OK (1) writes the settings; Close (2) and Print (4) leave them unchanged.
    if (result() != 1) return;
    // A text that is not an acceptable number (left in a disabled edit)
    // never reaches the settings: its up-down's position goes instead.
    vorn::THistoryPruningSettings settings;
    // Both counts are stored whichever mode is chosen, so the inactive value is kept for later.
    settings.EventsByDays = HistoryStringNumDaysRadioButton->isChecked();
    settings.DaysToKeep = SettingOf(HistStrNumDaysEdit, HistStrNumDaysUpDown);
    settings.NumToKeep = SettingOf(HistStrNumRecordsEdit, HistStrNumRecordsUpDown);
    vorn::WriteHistoryPruningSettings(settings);
}

// The text attributes are set before the Add they apply to: a 14-point bold, underlined title,
// then 10-point plain text for the blank line and the history lines.
void THistoryDisplayForm::PrintButtonClick() {
    TRichEdit* copy = PrintRichEdit;
    copy->Clear();
    copy->SelAttributes().SetSize(14);
    copy->SelAttributes().SetStyle(fsBold | fsUnderline);
    copy->Lines().Add("Syndicate '" + syndicate_->GetName() + "' history items.");
    copy->SelAttributes().SetSize(10);
    copy->SelAttributes().SetStyle(0);
    copy->Lines().Add("");
    for (const AnsiString& line : lines_) {
        TDateTime when;
        AnsiString comment;
        const int day = vorn::ParseHistoryLine(line, when, comment) ? DayOfWeek(when) : 0;
        // Each printed line is "--", the day name, a space, then the stored line unchanged.
        copy->Lines().Add("--" + vorn::HistoryDayName(day) + " " + line);
    }
    done(4);
}

int THistoryDisplayForm::exec() {
    // The mapped value is stored with setResult, so FormClose's result() test sees the same code
    // that exec returns.
    const int result = vornforms::ModalResult(QDialog::exec());
    setResult(result);
    FormClose();
    return result;
}

// Escape and the close box arrive here and end with 2, like Close.
void THistoryDisplayForm::reject() { done(2); }

bool THistoryDisplayForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // As in the details dialog, focus lost to another window or a popup does not count as
        // leaving the edit.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == HistStrNumDaysEdit) HistStrNumDaysEditExit();
            if (watched == HistStrNumRecordsEdit) HistStrNumRecordsEditExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}
