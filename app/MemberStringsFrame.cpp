/*
 * Implements the member detail frame. FillFromMember loads a member into the ten line edits and
 * the notes memo, and FillMember writes them back only when IsValid holds. Typing is tidied on
 * each change: spaces leave the e-mail, leading blanks and control characters leave the notes and
 * the other edits, and the credit loses decimals beyond the currency's digits. Trailing blanks are
 * trimmed when the focus moves to another control, or for every field at once through TrimAll. The
 * owner sees every change and every key typed in a line edit only after SetHooks has installed its
 * hooks.
 */
#include "app/MemberStringsFrame.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "common/EnterAsTab.h"
#include "app/MoneyEditRules.h"
#include "model/Member.h"
#include "model/ProgramCurrency.h"
#include "platform/Exception.h"
#include "ui_MemberStringsFrame.h"

namespace {

// The notes keep Windows line breaks in the member's detail line.
AnsiString NotesFromMemo(const QString& text) {
    // The member stores notes with "\r\n" breaks, while the memo uses "\n"; for example, "a\nb"
    // becomes "a\r\nb".
    QString notes = text;
    notes.replace(u'\n', QStringLiteral("\r\n"));
    return AnsiString::FromQString(notes);
}

// "\r\n" is replaced before a lone "\r", so "a\r\nb\rc" becomes "a\nb\nc" and a Windows break
// never turns into two breaks.
QString NotesToMemo(const AnsiString& notes) {
    QString text = notes.ToQString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace

TMemberStrFrame::TMemberStrFrame(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TMemberStrFrame>()) {
    ui->setupUi(this);
    NameEdit = ui->NameEdit;
    SurnameEdit = ui->SurnameEdit;
    PhoneEdit = ui->PhoneEdit;
    MobileEdit = ui->MobileEdit;
    EmailEdit = ui->EmailEdit;
    AddressEdit = ui->AddressEdit;
    TownEdit = ui->TownEdit;
    CountyEdit = ui->CountyEdit;
    PostcodeEdit = ui->PostcodeEdit;
    CreditEdit = ui->CreditEdit;
    NotesMemo = ui->NotesMemo;
    CreditLabel = ui->CreditLabel;
    CreditDirectionLabel = ui->CreditDirectionLabel;

    // The label reads "Credit", then ten spaces, then the program's currency symbol.
    CreditLabel->setText(QStringLiteral("Credit") + QString(10, u' ') +
                         AnsiString(vorn::ProgramCurrencySymbol()).ToQString());

    // A single key filter sends the keys of all ten line edits to EditKeyPress. The memo is not
    // bound to it, so keys typed in the notes never reach the owner's key hook.
    auto* keys = new TKeyPressFilter([this](QObject* s, char& k) { EditKeyPress(s, k); }, this);
    for (QLineEdit* edit : {NameEdit, SurnameEdit, PhoneEdit, MobileEdit, EmailEdit, AddressEdit, TownEdit,
                            CountyEdit, PostcodeEdit, CreditEdit}) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { AnyComponentChange(edit); });
        keys->Bind(edit);
        // The frame watches each edit's focus events so that eventFilter can treat losing focus as
        // leaving the field.
        edit->installEventFilter(this);
    }
    connect(NotesMemo, &QPlainTextEdit::textChanged, this, [this] { AnyComponentChange(NotesMemo); });
    NotesMemo->installEventFilter(this);
}

TMemberStrFrame::~TMemberStrFrame() = default;

void TMemberStrFrame::SetHooks(TChangeHook change, TKeyHook key) {
    changeHook_ = std::move(change);
    keyHook_ = std::move(key);
}

bool TMemberStrFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Only a move to another control counts as leaving the field.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus because another window became active or a popup opened does not trim. Every
        // event is still passed on to the base filter, so none is consumed.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) AnyComponentExit(watched);
    }
    return QWidget::eventFilter(watched, event);
}

void TMemberStrFrame::AnyComponentChange(QObject* sender) {
    // The setText and cursor edits below emit textChanged again, which re-enters this method. The
    // changing_ flag skips the tidying on that nested call, but the change hook still runs for it.
    if (!changing_) {
        changing_ = true;
        if (sender == EmailEdit) {
            const QString text = EmailEdit->text();
            const int caret = EmailEdit->cursorPosition();
            if (text.contains(u' ')) {
                // The caret moves back by the spaces that stood before it. For example, in "ab cd"
                // with the caret at 4 (before 'd'), one space precedes it, so in "abcd" the caret
                // goes to 3, still before 'd'.
                const int before = static_cast<int>(text.left(caret).count(u' '));
                QString tidy = text;
                tidy.remove(u' ');
                EmailEdit->setText(tidy);
                EmailEdit->setCursorPosition(caret - before);
            }
        } else if (sender == NotesMemo) {
            const QString text = NotesMemo->toPlainText();
            int lead = 0;
            while (lead < text.size() && IsTrimmedChar(text[lead])) ++lead;
            if (lead > 0) {
                QTextCursor cursor = NotesMemo->textCursor();
                const int caret = cursor.position();
                cursor.setPosition(0);
                cursor.setPosition(lead, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                // The caret shifts left by the removed count, and a caret that stood inside the
                // removed prefix lands at 0.
                cursor.setPosition(std::max(0, caret - lead));
                NotesMemo->setTextCursor(cursor);
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(sender)) {
            // The credit's decimals are cut to the currency digits; other
            // edits only lose their leading blanks and control characters.
            const int digits = edit == CreditEdit ? vorn::ProgramCurrencyDigits() : -1;
            ApplyAmountTypingRules(edit, digits, TLeadingTrim::BlanksAndControls);
        }
        changing_ = false;
    }
    // The hook runs after the tidying, so the owner sees the text as it now stands, and it also
    // runs for changes made while changing_ is set.
    if (changeHook_) changeHook_(sender);
}

// Leaving a field trims only its trailing characters. Each edit here emits textChanged, so
// AnyComponentChange and the change hook run again.
void TMemberStrFrame::AnyComponentExit(QObject* sender) {
    if (sender == NotesMemo) {
        const QString text = NotesMemo->toPlainText();
        const QString trimmed = TrimmedTrailing(text);
        if (trimmed != text) {
            // A cursor on the document removes only the tail, leaving the text before it and the
            // memo's own caret in place.
            QTextCursor cursor(NotesMemo->document());
            cursor.setPosition(static_cast<int>(trimmed.size()));
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(sender)) {
        TrimTrailing(edit);
    }
}

void TMemberStrFrame::EditKeyPress(QObject* sender, char& key) {
    if (keyHook_) keyHook_(sender, key);
}

// The memo is trimmed after the ten line edits, and each field that changes fires the change hook
// in that order.
void TMemberStrFrame::TrimAll() {
    for (QLineEdit* edit : {NameEdit, SurnameEdit, PhoneEdit, MobileEdit, EmailEdit, AddressEdit, TownEdit,
                            CountyEdit, PostcodeEdit, CreditEdit})
        AnyComponentExit(edit);
    AnyComponentExit(NotesMemo);
}

// Each field that held text emits textChanged as it empties, so the change hook runs once for each
// of those fields.
void TMemberStrFrame::Clear() {
    for (QLineEdit* edit :
         {NameEdit, SurnameEdit, PhoneEdit, MobileEdit, EmailEdit, AddressEdit, TownEdit, CountyEdit, PostcodeEdit})
        edit->clear();
    NotesMemo->clear();
}

void TMemberStrFrame::FillFromMember(const vorn::TMember* member) {
    NameEdit->setText(member->GetName().ToQString());
    SurnameEdit->setText(member->GetSurname().ToQString());
    PhoneEdit->setText(member->GetPhone().ToQString());
    MobileEdit->setText(member->GetMobile().ToQString());
    EmailEdit->setText(member->GetEmail().ToQString());
    AddressEdit->setText(member->GetAddress().ToQString());
    TownEdit->setText(member->GetTown().ToQString());
    CountyEdit->setText(member->GetCounty().ToQString());
    PostcodeEdit->setText(member->GetPostcode().ToQString());
    // The credit is shown as plain text without the currency format that MoneyText uses. That
    // plain form is the one TypedCredit reads back.
    CreditEdit->setText(PlainAmountText(member->GetCredit()));
    NotesMemo->setPlainText(NotesToMemo(member->GetNotes()));
}

bool TMemberStrFrame::TypedCredit(Currency& credit) const {
    // Commas are removed before parsing, so "1,250.50" is read as 1250.50.
    return ReadTypedAmount(CreditEdit->text(), true, credit);
}

bool TMemberStrFrame::IsValid() const {
    Currency credit;
    // A credit of zero is valid, and only a negative credit or a text that does not parse fails.
    return !NameEdit->text().isEmpty() && !SurnameEdit->text().isEmpty() && TypedCredit(credit) &&
           credit >= Currency();
}

void TMemberStrFrame::FillMember(vorn::TMember* member) const {
    Currency credit;
    // The check comes before any setter, so a frame that is not valid leaves the member unchanged.
    // TypedCredit is called again because IsValid discards the value it parsed.
    if (!IsValid() || !TypedCredit(credit)) throw Exception("EHal_MemStrFrame:Attempt at FillMember, invalid values");
    member->SetName(AnsiString::FromQString(NameEdit->text()));
    member->SetSurname(AnsiString::FromQString(SurnameEdit->text()));
    member->SetPhone(AnsiString::FromQString(PhoneEdit->text()));
    member->SetMobile(AnsiString::FromQString(MobileEdit->text()));
    member->SetEmail(AnsiString::FromQString(EmailEdit->text()));
    member->SetAddress(AnsiString::FromQString(AddressEdit->text()));
    member->SetTown(AnsiString::FromQString(TownEdit->text()));
    member->SetCounty(AnsiString::FromQString(CountyEdit->text()));
    member->SetPostcode(AnsiString::FromQString(PostcodeEdit->text()));
    member->SetNotes(NotesFromMemo(NotesMemo->toPlainText()));
    member->SetCredit(credit);
}
