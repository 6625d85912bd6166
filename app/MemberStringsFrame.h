// The frame with a member's ten detail fields and credit, embedded in the
// edit and the new-member dialogs: it shows a member, checks and tidies what
// is typed, and writes valid details back into a member.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Currency.h"

namespace Ui {
class TMemberStrFrame;
}
namespace vorn {
class TMember;
}
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TMemberStrFrame : public QWidget {
    Q_OBJECT
public:
    // The owner's hooks: every change of a field, and every key typed in an
    // edit (a handler that sets the key to 0 swallows it).
    using TChangeHook = std::function<void(QObject* sender)>;
    using TKeyHook = std::function<void(QObject* sender, char& key)>;

    explicit TMemberStrFrame(QWidget* parent = nullptr);
    ~TMemberStrFrame() override;

    void SetHooks(TChangeHook change, TKeyHook key);
    // Empties every field but the credit, which keeps its text.
    void Clear();
    // Shows the member's detail lines and its credit as plain decimal text.
    void FillFromMember(const vorn::TMember* member);
    // A first name and a surname, and a credit that reads as an amount (every
    // "," removed) that is not negative.
    bool IsValid() const;
    // The credit as IsValid reads it; false when the text is no amount.
    bool TypedCredit(Currency& credit) const;
    // Stores the fields and the credit into the member; raises Exception when
    // the frame is not valid, before anything is written.
    void FillMember(vorn::TMember* member) const;
    // Trims the ends of every field as leaving it would: a button clicked
    // by its shortcut leaves the focus where it was.
    void TrimAll();

    QLineEdit* NameEdit;
    QLineEdit* SurnameEdit;
    QLineEdit* PhoneEdit;
    QLineEdit* MobileEdit;
    QLineEdit* EmailEdit;
    QLineEdit* AddressEdit;
    QLineEdit* TownEdit;
    QLineEdit* CountyEdit;
    QLineEdit* PostcodeEdit;
    QLineEdit* CreditEdit;
    QPlainTextEdit* NotesMemo;
    QLabel* CreditLabel;
    QLabel* CreditDirectionLabel;

    // Handlers.
    void AnyComponentChange(QObject* sender);
    void AnyComponentExit(QObject* sender);
    void EditKeyPress(QObject* sender, char& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TMemberStrFrame> ui;
    TChangeHook changeHook_;
    TKeyHook keyHook_;
    bool changing_ = false;
};
