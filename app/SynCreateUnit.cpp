/*
 * Runs the new-syndicate dialog and keeps its fields usable as they are typed. Every text change
 * goes through AnyEditChange, which strips what may not be there and re-evaluates IsComplete to
 * enable Next. Leaving a name edit or the agreement, which eventFilter sees as focus-out, trims
 * the ends. Next repeats those trims and closes with 1 only when IsComplete still holds; Cancel,
 * Escape and the close box give 2. Key filters make Enter move on and keep blanks out of the
 * membership number.
 */
#include "app/SynCreateUnit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include "common/EnterAsTab.h"
#include "app/DialogFrame.h"
#include "app/OptionFormSupport.h"
#include "app/SyndicateName.h"
#include "platform/Messages.h"
#include "ui_SynCreateUnit.h"

namespace {

constexpr long long kHighestStartNumber = 100000001;

// Blanks and control characters, everything up to U+0020, count as trimmable.
bool IsTrimmed(QChar c) { return c.unicode() <= 0x20; }

}  // namespace

TSyndicateCreateForm::TSyndicateCreateForm(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TSyndicateCreateForm>()) {
    ui->setupUi(this);
    CentreOnScreen(this);
    // The designer's widgets are copied into the public members that the handlers and callers use.
    SyndicateNameEdit = ui->SyndicateNameEdit;
    FirstNameEdit = ui->FirstNameEdit;
    SurnameEdit = ui->SurnameEdit;
    MembershipNumberEdit = ui->MembershipNumberEdit;
    AgreementRichEdit = ui->AgreementRichEdit;
    NextButton = ui->NextButton;
    CancelButton = ui->CancelButton;
    FixDialogSize(this);
    AgreementRichEdit->setMinimumSize(420, 180);

    for (QLineEdit* edit : {SyndicateNameEdit, FirstNameEdit, SurnameEdit, MembershipNumberEdit})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { AnyEditChange(edit); });
    // Enter moves on in every edit; a blank is never typed into the number.
    auto* enterAsTab = new TKeyPressFilter([this](QObject* s, char& k) { EnterAsTabKeyPress(s, k); }, this);
    for (QLineEdit* edit : {SyndicateNameEdit, FirstNameEdit, SurnameEdit}) enterAsTab->Bind(edit);
    auto* numberKeys =
        new TKeyPressFilter([this](QObject* s, char& k) { MembershipNumberEditKeyPress(s, k); }, this);
    numberKeys->Bind(MembershipNumberEdit);
    // The membership number gets no focus-out filter, so it is not trimmed on leaving.
    for (QWidget* w : {static_cast<QWidget*>(SyndicateNameEdit), static_cast<QWidget*>(FirstNameEdit),
                       static_cast<QWidget*>(SurnameEdit), static_cast<QWidget*>(AgreementRichEdit)})
        w->installEventFilter(this);
    connect(NextButton, &QPushButton::clicked, this, &TSyndicateCreateForm::NextButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TSyndicateCreateForm::CancelButtonClick);
    // Next starts disabled unless every field already holds acceptable text.
    NextButton->setEnabled(IsComplete());
}

TSyndicateCreateForm::~TSyndicateCreateForm() = default;

int TSyndicateCreateForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

// Escape and the close box end with the same result as Cancel.
void TSyndicateCreateForm::reject() { done(2); }

bool TSyndicateCreateForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == AgreementRichEdit) {
            AgreementRichEditExit();
        } else if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            AnyEditExit(edit);
        }
    }
    // The base answer is returned, so the focus-out still reaches the widget.
    return QDialog::eventFilter(watched, event);
}

void TSyndicateCreateForm::AnyEditChange(QLineEdit* sender) {
    // setText below fires textChanged again; the flag makes that nested call return at once, and
    // the outer call enables Next afterwards.
    if (changing_) return;
    changing_ = true;
    const QString text = sender->text();
    const int caret = sender->cursorPosition();
    int removed = 0;
    QString cleaned;
    if (sender == SyndicateNameEdit) {
        // Nothing that would make the name a path survives, typed or pasted.
        cleaned = CleanSyndicateName(text, caret, &removed);
    } else {
        int lead = 0;
        while (lead < text.size() && text[lead] == u' ') ++lead;
        cleaned = text.mid(lead);
        // Only blanks before the caret move it. "  Ann" with the caret at 5 becomes "Ann" with the
        // caret at 3; with the caret at 1, lead is 2 but only 1 is taken off, leaving the caret at
        // 0.
        removed = std::min(lead, caret);
    }
    if (cleaned != text) {
        sender->setText(cleaned);
        sender->setCursorPosition(std::max(0, caret - removed));
    }
    changing_ = false;
    NextButton->setEnabled(IsComplete());
}

void TSyndicateCreateForm::AnyEditExit(QLineEdit* sender) {
    const QString text = sender->text();
    int end = static_cast<int>(text.size());
    while (end > 0 && IsTrimmed(text[end - 1])) --end;
    // Setting the text fires AnyEditChange, so Next is re-evaluated after the trim.
    if (end != text.size()) sender->setText(text.left(end));
}

void TSyndicateCreateForm::EnterAsTabKeyPress(QObject* sender, char& key) { ::EnterAsTabKeyPress(sender, key); }

void TSyndicateCreateForm::MembershipNumberEditKeyPress(QObject* sender, char& key) {
    // Zeroing the key is what keeps the blank out; every other key gets the Enter-as-tab handling.
    if (key == ' ') {
        key = 0;
        return;
    }
    ::EnterAsTabKeyPress(sender, key);
}

void TSyndicateCreateForm::AgreementRichEditExit() {
    try {
        const QString text = AgreementRichEdit->toPlainText();
        int lead = 0;
        while (lead < text.size() && IsTrimmed(text[lead])) ++lead;
        int end = static_cast<int>(text.size());
        while (end > lead && IsTrimmed(text[end - 1])) --end;
        // "  Terms \n" gives lead 2 and end 7; text that is already trimmed returns without an
        // edit.
        if (lead == 0 && end == text.size()) return;
        // Cut the ends without touching the formatting in between.
        QTextCursor cursor(AgreementRichEdit->document());
        cursor.beginEditBlock();
        // The tail is cut first so that lead still points at the same characters; the edit block
        // makes both cuts one undo step.
        cursor.setPosition(end);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setPosition(0);
        cursor.setPosition(lead, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
    } catch (...) {
        // A text that cannot be trimmed is kept as it is.
    }
}

bool TSyndicateCreateForm::IsComplete() const {
    const QString number = MembershipNumberEdit->text();
    if (SyndicateNameEdit->text().isEmpty() || number.isEmpty() || FirstNameEdit->text().isEmpty() ||
        SurnameEdit->text().isEmpty())
        return false;
    bool ok = false;
    const long long n = number.toLongLong(&ok);
    // The number must lie in 1..100000001, and the round trip through QString::number rejects
    // forms such as "0012" or "+12", which parse but differ from their canonical text. The bound
    // fits in an int, so GetMembershipNumber gives the same value whenever IsComplete holds.
    if (!ok || n < 1 || n > kHighestStartNumber) return false;
    return QString::number(n) == number;
}

int TSyndicateCreateForm::GetMembershipNumber() const {
    bool ok = false;
    const int n = MembershipNumberEdit->text().toInt(&ok);
    return ok ? n : -1;
}

AnsiString TSyndicateCreateForm::SyndicateName() const {
    // The name goes through CleanSyndicateName again on reading, this time with no caret.
    return AnsiString::FromQString(CleanSyndicateName(SyndicateNameEdit->text()));
}
AnsiString TSyndicateCreateForm::FirstName() const { return AnsiString::FromQString(FirstNameEdit->text()); }
AnsiString TSyndicateCreateForm::Surname() const { return AnsiString::FromQString(SurnameEdit->text()); }

void TSyndicateCreateForm::NextButtonClick() {
    // A shortcut click leaves the focus where it was: trim as leaving would.
    for (QLineEdit* edit : {SyndicateNameEdit, FirstNameEdit, SurnameEdit}) AnyEditExit(edit);
    AgreementRichEditExit();
    // Trimming may have emptied a field; Next is then disabled instead of closing.
    if (!IsComplete()) {
        NextButton->setEnabled(false);
        return;
    }
    done(1);
}

void TSyndicateCreateForm::CancelButtonClick() { done(2); }
