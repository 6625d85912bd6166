/*
 * Fills a modal dialog from one syndicate: its money amounts formatted by the program's currency
 * digits, counts of members by state, the manager's two names and the agreement text. Edits to the
 * names and to the agreement set two separate flags and enable Apply. Apply clears the flags and
 * writes only the flagged parts back into the syndicate. `filling_` is raised while the
 * constructor loads the fields, so the change handlers ignore those loads. The name edits lose
 * leading blanks as they are typed and trailing blanks when focus leaves them, which the event
 * filter reports.
 */
#include "app/SynDetailsUnit.h"

#include <QEvent>
#include <algorithm>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "app/OptionFormSupport.h"
#include "model/ProgramCurrency.h"
#include "model/Syndicate.h"
#include "platform/Currency.h"
#include "ui_SynDetailsUnit.h"

namespace {

// Formats with the currency format and the program-wide number of decimal digits, so every amount
// field uses the same precision.
QString Amount(Currency value) {
    return CurrToStrF(value, ffCurrency, vorn::ProgramCurrencyDigits()).ToQString();
}

// The agreement keeps CR LF between its lines; the edit shows plain lines.
QString ToEditText(const AnsiString& text) {
    QString shown = text.ToQString();
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

// A 0x2029 character, the Unicode paragraph separator, is turned into '\n' first, so that every
// line break ends as CR LF; for example, "a\nb" is stored as "a\r\nb".
AnsiString FromEditText(const QString& text) {
    QString kept = text;
    kept.replace(QChar(0x2029), QLatin1Char('\n'));
    kept.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return AnsiString::FromQString(kept);
}

}  // namespace

TSyndicateDetailsForm::TSyndicateDetailsForm(vorn::TSyndicate* syndicate, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TSyndicateDetailsForm>()), syndicate_(syndicate) {
    ui->setupUi(this);
    // These public pointers mirror the generated widgets, so handlers and callers can reach them
    // by name.
    KittyAmountEdit = ui->KittyAmountEdit;
    StakedAmountEdit = ui->StakedAmountEdit;
    IndivisibleAmountEdit = ui->IndivisibleAmountEdit;
    ActiveMembersEdit = ui->ActiveMembersEdit;
    SuspendedMembersEdit = ui->SuspendedMembersEdit;
    LeavingMembersEdit = ui->LeavingMembersEdit;
    FirstNameEdit = ui->FirstNameEdit;
    SurnameEdit = ui->SurnameEdit;
    AgreementRichEdit = ui->AgreementRichEdit;
    ApplyButton = ui->ApplyButton;
    OKButton = ui->OKButton;
    CancelButton = ui->CancelButton;
    setMinimumSize(386, 400);

    connect(AgreementRichEdit, &QTextEdit::textChanged, this, [this] { AgreementRichEditChange(); });
    for (QLineEdit* edit : {FirstNameEdit, SurnameEdit}) {
        // The edit is captured by value, so each lambda passes its own edit to the shared handler;
        // the filter lets focus loss trim trailing blanks.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { NameEditsChange(edit); });
        edit->installEventFilter(this);
    }
    connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });

    // Every setText and setPlainText below fires textChanged; with `filling_` raised, the handlers
    // return without marking a change.
    filling_ = true;
    setWindowTitle("'" + syndicate->GetName().ToQString() + "' Details");
    KittyAmountEdit->setText(Amount(syndicate->GetKittyAmount()));
    StakedAmountEdit->setText(Amount(syndicate->GetStakedAmount()));
    IndivisibleAmountEdit->setText(Amount(syndicate->GetIndivisibleCashSum()));
    // The three tests are independent, so a member is counted in every state whose test it passes.
    int active = 0, suspended = 0, leaving = 0;
    for (const vorn::TMember& member : syndicate->GetMembers()) {
        if (member.IsActive()) ++active;
        if (member.IsSuspended()) ++suspended;
        if (member.IsLeaving()) ++leaving;
    }
    ActiveMembersEdit->setText(QString::number(active));
    SuspendedMembersEdit->setText(QString::number(suspended));
    LeavingMembersEdit->setText(QString::number(leaving));
    FirstNameEdit->setText(syndicate->GetManagerFirstName().ToQString());
    SurnameEdit->setText(syndicate->GetManagerSurname().ToQString());
    AgreementRichEdit->setPlainText(ToEditText(syndicate->GetAgreement()));
    filling_ = false;

    // What the fields were filled with is no change of the manager's.
    ApplyButton->setEnabled(false);
    namesChanged_ = false;
    agreementChanged_ = false;
}

TSyndicateDetailsForm::~TSyndicateDetailsForm() = default;

void TSyndicateDetailsForm::AgreementRichEditChange() {
    // Only edits made after the constructor has filled the fields count as a change to the
    // agreement.
    if (filling_) return;
    agreementChanged_ = true;
    ApplyButton->setEnabled(true);
}

void TSyndicateDetailsForm::NameEditsChange(QLineEdit* sender) {
    if (filling_) return;
    // Leading blanks are removed on every keystroke, and the caret moves back by the number
    // removed. For example, with "  Jo" and the caret at 4, the text becomes "Jo" and the caret 2;
    // with the caret at 1, std::max keeps it at 0.
    const AnsiString text = AnsiString::FromQString(sender->text());
    const AnsiString trimmed = text.TrimLeft();
    if (trimmed.Length() != text.Length()) {
        // Writing back runs this handler again with the tidy text.
        const int caret = std::max(0, sender->cursorPosition() - (text.Length() - trimmed.Length()));
        sender->setText(trimmed.ToQString());
        sender->setCursorPosition(caret);
        // The nested call, which sees the tidied text, is the one that records the change and
        // enables Apply.
        return;
    }
    namesChanged_ = true;
    ApplyButton->setEnabled(true);
}

// Runs on focus loss from the event filter. Setting the trimmed text fires NameEditsChange, which
// finds no leading blanks, so the trim itself counts as a name change and enables Apply.
void TSyndicateDetailsForm::NameEditsExit(QLineEdit* sender) {
    const AnsiString text = AnsiString::FromQString(sender->text());
    const AnsiString trimmed = text.TrimRight();
    // Nothing trailing was trimmed, so the text is not set again and no change is recorded.
    if (trimmed.Length() == text.Length()) return;
    sender->setText(trimmed.ToQString());
    sender->setCursorPosition(sender->text().size());
}

// Each flag is cleared before its write, and only the parts flagged are written. The agreement is
// stored with CR LF line ends and trimmed at both ends.
void TSyndicateDetailsForm::ApplyButtonClick() {
    if (agreementChanged_) {
        agreementChanged_ = false;
        syndicate_->SetAgreement(FromEditText(AgreementRichEdit->toPlainText()).Trim());
    }
    if (namesChanged_) {
        namesChanged_ = false;
        // A name confirmed through a shortcut has not been left: its
        // trailing blanks go here as they would on leaving the edit.
        syndicate_->SetManager(AnsiString::FromQString(FirstNameEdit->text()).Trim(),
                               AnsiString::FromQString(SurnameEdit->text()).Trim());
    }
    // Ends with 1 whichever parts, if any, were written.
    done(1);
}

// An enabled Apply means a change was recorded after filling, so OK writes it and ends with 1;
// with no change, OK ends with 2, like Cancel.
void TSyndicateDetailsForm::OKButtonClick() {
    if (ApplyButton->isEnabled())
        ApplyButtonClick();
    else
        done(2);
}

void TSyndicateDetailsForm::CancelButtonClick() { done(2); }

int TSyndicateDetailsForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

// Escape and the close box arrive here, so they end with 2, the same as Cancel.
void TSyndicateDetailsForm::reject() { done(2); }

bool TSyndicateDetailsForm::eventFilter(QObject* watched, QEvent* event) {
    // A focus loss caused by switching windows or opening a popup is not leaving the edit, so the
    // trailing blanks stay while the user may still be typing.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == FirstNameEdit) NameEditsExit(FirstNameEdit);
            if (watched == SurnameEdit) NameEditsExit(SurnameEdit);
        }
    }
    // The event is always passed on, never consumed, so the edits still receive their own
    // focus-out handling.
    return QDialog::eventFilter(watched, event);
}
