/*
 * Asks for a total to withdraw in equal shares from the chosen groups, beside a per-member edit
 * linked to it both ways. Ticking groups sets Payers and Maximum through UpdateMaximum; typing the
 * total recomputes the per-member amount, typing the per-member amount rewrites the total, and a
 * group change recomputes from whichever edit last had focus. The namespace flag set by
 * TLinkedWrite and the tidying_ member stop the two edits' change handlers from feeding each other
 * back. OK is enabled while the total lies above 0 and within Maximum.
 */
#include "app/CreditWithdrawUnit.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "app/DialogFrame.h"
#include "app/MoneyEditRules.h"
#include "app/OptionFormSupport.h"
#include "model/Money.h"
#include "model/ProgramCurrency.h"
#include "ui_CreditWithdrawUnit.h"

namespace {
// Set while one amount edit is written from the other, so that the written
// edit does not in turn write the first one back.
bool g_linkedWrite = false;

// Sets the flag for its lifetime and then restores the previous value rather than clearing it, so
// an inner guard leaves an outer one in force.
class TLinkedWrite {
public:
    TLinkedWrite() : previous_(g_linkedWrite) { g_linkedWrite = true; }
    ~TLinkedWrite() { g_linkedWrite = previous_; }

private:
    bool previous_;
};
}  // namespace

TCreditWithdrawForm::TCreditWithdrawForm(int activeCount, int suspendedCount, Currency lowestActiveCredit,
                                         Currency lowestSuspendedCredit, Currency cashSum, QWidget* owner)
    : QDialog(owner),
      LowestActiveCredit(lowestActiveCredit),
      LowestSuspendedCredit(lowestSuspendedCredit),
      CashSum(cashSum),
      ActiveCount(activeCount),
      SuspendedCount(suspendedCount),
      ui(std::make_unique<Ui::TCreditWithdrawForm>()) {
    ui->setupUi(this);
    CreditEdit = ui->CreditEdit;
    CurrencySymbolLabel = ui->CurrencySymbolLabel;
    MemberCreditEdit = ui->MemberCreditEdit;
    CurrencySymbolLabel2 = ui->CurrencySymbolLabel2;
    ActiveCheckBox = ui->ActiveCheckBox;
    SuspendedCheckBox = ui->SuspendedCheckBox;
    MaxAmountEdit = ui->MaxAmountEdit;
    OkButton = ui->OkButton;
    CancelButton = ui->CancelButton;
    FixDialogSize(this);

    const QString symbol = AnsiString(vorn::ProgramCurrencySymbol()).ToQString();
    CurrencySymbolLabel->setText(symbol);
    CurrencySymbolLabel2->setText(symbol);
    ActiveCheckBox->setEnabled(ActiveCount > 0);
    ActiveCheckBox->setChecked(ActiveCount > 0);
    SuspendedCheckBox->setEnabled(SuspendedCount > 0);
    // Maximum is worked out before any handler is connected, so the box opens with the right
    // figure without running the link code.
    UpdateMaximum();

    connect(CreditEdit, &QLineEdit::textChanged, this, &TCreditWithdrawForm::CreditEditChange);
    connect(MemberCreditEdit, &QLineEdit::textChanged, this,
            [this] { MemberCreditEditChange(MemberCreditEdit); });
    // Both edits are filtered: focus in records the last one entered, focus out trims the text.
    for (QLineEdit* edit : {CreditEdit, MemberCreditEdit}) edit->installEventFilter(this);
    for (QCheckBox* box : {ActiveCheckBox, SuspendedCheckBox})
        connect(box, &QCheckBox::toggled, this, &TCreditWithdrawForm::AnyCheckBoxClick);
    connect(OkButton, &QPushButton::clicked, this, &TCreditWithdrawForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TCreditWithdrawForm::CancelButtonClick);
}

TCreditWithdrawForm::~TCreditWithdrawForm() = default;

int TCreditWithdrawForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

void TCreditWithdrawForm::reject() { done(2); }

bool TCreditWithdrawForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CreditEdit || watched == MemberCreditEdit) {
        auto* edit = static_cast<QLineEdit*>(watched);
        // Focus in records the edit whatever the reason for the focus change.
        if (event->type() == QEvent::FocusIn) {
            EitherEditEnter(edit);
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // As in the credit dialog, a focus loss to another window or a popup leaves the text
            // untrimmed.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (edit == CreditEdit) {
                    CreditEditExit();
                } else {
                    MemberCreditEditExit();
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCreditWithdrawForm::UpdateMaximum() {
    const bool active = ActiveCheckBox->isChecked();
    const bool suspended = SuspendedCheckBox->isChecked();
    Currency lowest;
    // Example: 3 active members with lowest credit 20.00 and 2 suspended with lowest 5.00, both
    // ticked, cash 10.00: Payers is 5, lowest is 5.00, and Maximum is 5.00 × 5 + 10.00 = 35.00.
    if (active && suspended) {
        Payers = ActiveCount + SuspendedCount;
        lowest = std::min(LowestActiveCredit, LowestSuspendedCredit);
    } else if (active) {
        Payers = ActiveCount;
        lowest = LowestActiveCredit;
    } else if (suspended) {
        Payers = SuspendedCount;
        lowest = LowestSuspendedCredit;
    } else {
        // With no group ticked, lowest stays 0 and Payers 0, so Maximum equals CashSum.
        Payers = 0;
    }
    // Credits beyond any real sum cannot overflow the figure: it stops at
    // the largest amount.
    Currency product;
    // When the product or the sum overflows, Maximum becomes the smallest amount if lowest is
    // negative and the largest otherwise.
    if (!CurrencyCheckedMul(lowest, Payers, product) || !CurrencyCheckedAdd(product, CashSum, Maximum))
        Maximum = Currency::FromRaw(lowest.Val < 0 ? std::numeric_limits<int64_t>::min()
                                                   : std::numeric_limits<int64_t>::max());
    MaxAmountEdit->setText(MoneyText(Maximum));
}

bool TCreditWithdrawForm::IsAmountValid() const {
    Currency total;
    // With Maximum 35.00, "35" is valid, while "35.01" and "0" are not.
    return ReadTypedAmount(CreditEdit->text(), true, total) && total > Currency() && total <= Maximum;
}

Currency TCreditWithdrawForm::GetAmount() const {
    Currency total;
    // IsAmountValid checks first; the text is then read again to get the value.
    return IsAmountValid() && ReadTypedAmount(CreditEdit->text(), true, total) ? total : Currency();
}

void TCreditWithdrawForm::LinkFromTotal() {
    Currency total;
    Currency rest;
    // The text is cleared first, so an unreadable total, zero payers or an overflowing subtraction
    // leaves the per-member edit empty.
    MemberAmountText = AnsiString();
    // The per-member amount is (total − CashSum) / Payers, rounded up to the currency's digits: a
    // total of 10.01 with no cash and 3 payers gives 3.34 at two digits, so the shares together
    // never fall short of the rest.
    if (ReadTypedAmount(CreditEdit->text(), true, total) && Payers != 0 &&
        CurrencyCheckedAdd(total, -CashSum, rest))
        MemberAmountText = AnsiString::FromQString(
            PlainAmountText(CurrencyRoundUp(rest / Payers, vorn::ProgramCurrencyDigits())));
    // The guard covers only this write, so MemberCreditEditChange returns at once and does not
    // write the total back.
    TLinkedWrite writing;
    MemberCreditEdit->setText(MemberAmountText.ToQString());
}

void TCreditWithdrawForm::LinkFromMember() {
    Currency perMember;
    Currency total;
    // With the guard set, writing the total runs CreditEditChange, which tidies the text, skips
    // LinkFromTotal and refreshes Maximum and the OK button.
    TLinkedWrite writing;
    if (ReadTypedAmount(MemberCreditEdit->text(), true, perMember) &&
        CurrencyCheckedMul(perMember, Payers, total)) {
        CreditEdit->setText(PlainAmountText(total));
    } else {
        // An unreadable per-member amount, or a product that overflows, clears the total; clearing
        // fires the same change path.
        CreditEdit->clear();
    }
}

void TCreditWithdrawForm::CreditEditChange() {
    // tidying_ is shared by both edits: a rewrite made by the typing rules re-enters here and
    // returns.
    if (tidying_) return;
    tidying_ = true;
    ApplyAmountTypingRules(CreditEdit, vorn::ProgramCurrencyDigits());
    tidying_ = false;
    // A total written from the per-member amount leaves that amount as the
    // manager typed it.
    if (!g_linkedWrite) LinkFromTotal();
    // Updating makes AnyCheckBoxClick only refresh Maximum and OK, without linking the edits a
    // second time.
    Updating = true;
    AnyCheckBoxClick();
    Updating = false;
}

void TCreditWithdrawForm::CreditEditExit() { TrimTrailing(CreditEdit); }

void TCreditWithdrawForm::MemberCreditEditChange(QObject* sender) {
    // Returns when one edit is being written from the other, or when the typing rules are
    // rewriting the text.
    if (g_linkedWrite || tidying_ || sender == CreditEdit) return;
    tidying_ = true;
    ApplyAmountTypingRules(MemberCreditEdit, vorn::ProgramCurrencyDigits());
    tidying_ = false;
    LinkFromMember();
}

void TCreditWithdrawForm::MemberCreditEditExit() { TrimTrailing(MemberCreditEdit); }

// Only focus in sets this; until an edit is entered it stays null and group changes link from the
// total.
void TCreditWithdrawForm::EitherEditEnter(QLineEdit* sender) { LastEntered = sender; }

void TCreditWithdrawForm::AnyCheckBoxClick() {
    UpdateMaximum();
    if (!Updating) {
        // The edit entered last keeps its text and the other one is recomputed: a per-member 5.00
        // with 3 payers, then 2 more ticked, makes the total 25.00.
        if (LastEntered == MemberCreditEdit) {
            LinkFromMember();
        } else {
            LinkFromTotal();
        }
    }
    // OK follows the new Maximum: a total above the new limit disables it.
    OkButton->setEnabled(IsAmountValid());
}

void TCreditWithdrawForm::OkButtonClick() { done(1); }
void TCreditWithdrawForm::CancelButtonClick() { done(2); }
