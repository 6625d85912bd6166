// The ticket-printing dialog of the draw games.
#include "plugins/drawgame/PrintTicketsDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/EnterAsTab.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "plugins/drawgame/DialogParts.h"
#include "plugins/drawgame/SlipPrinter.h"

namespace vorn::plugin {

namespace {

// A whole number of decimal digits, "," allowed between them; -1 otherwise.
int ReadCount(const QString& text) {
    // Commas are removed first, so "1,000" reads as 1000. The nine-digit cap keeps toInt within
    // int range, and a sign, a blank or any other character gives -1.
    QString digits = text;
    digits.remove(QLatin1Char(','));
    if (digits.isEmpty() || digits.size() > 9) return -1;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    return digits.toInt();
}

}  // namespace

TPrintTicketsForm::TPrintTicketsForm(TTicketSource source, QWidget* owner)
    : TPluginDialog(owner), source_(std::move(source)), lines_(source_.Lines) {
    setWindowTitle("Print Tickets");
    QLabel* picture = ProgramPicture(this, source_.Picture);
    // Example: 12 lines with the CountText " lines in list." shows "12 lines in list.".
    LineCountLabel = new QLabel(QString::number(lines_) + QString::fromLatin1(source_.CountText), this);
    LineCountLabel->setObjectName("LineCountLabel");
    PrintAll_RB = new QRadioButton("Print &All Lines", this);
    PrintAll_RB->setObjectName("PrintAll_RB");
    PrintAll_RB->setChecked(true);
    PrintRange_RB = new QRadioButton("Print &Range Of Lines", this);
    PrintRange_RB->setObjectName("PrintRange_RB");
    FromEdit = new QLineEdit("1", this);
    FromEdit->setObjectName("FromEdit");
    // To starts at the last line, so a switch to a range first covers every line.
    ToEdit = new QLineEdit(QString::number(lines_), this);
    ToEdit->setObjectName("ToEdit");
    // Both edits stay disabled until the range button is checked.
    for (QLineEdit* edit : {FromEdit, ToEdit}) {
        edit->setEnabled(false);
        BindEnterAsTab(edit);
    }
    PrintButton = NamedButton(this, "&Print", "PrintButton");
    CancelButton = NamedButton(this, "&Cancel", "CancelButton");
    CalibrateButton = NamedButton(this, "Calibrate Printer...", "CalibrateButton");

    auto* range = new QGridLayout;
    range->addWidget(PrintAll_RB, 0, 0, 1, 4);
    range->addWidget(PrintRange_RB, 1, 0, 1, 4);
    range->addWidget(new QLabel("From", this), 2, 0);
    range->addWidget(FromEdit, 2, 1);
    range->addWidget(new QLabel("To", this), 2, 2);
    range->addWidget(ToEdit, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CalibrateButton);
    buttons->addStretch();
    buttons->addWidget(PrintButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(LineCountLabel);
    layout->addLayout(range);
    layout->addLayout(buttons);

    // Only PrintAll_RB's toggled signal is connected. The two radio buttons share this parent and
    // are auto-exclusive, so checking either one toggles PrintAll_RB, and one handler covers both.
    connect(PrintAll_RB, &QRadioButton::toggled, this, [this] { RadioButtonClick(); });
    for (QLineEdit* edit : {FromEdit, ToEdit})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EitherEditChange(edit); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(CalibrateButton, &QPushButton::clicked, this, [this] {
        // Calibrate is optional; when it is null, the button does nothing.
        if (source_.Calibrate) source_.Calibrate();
    });
    FixDialogFrame(*this);
}

bool TPrintTicketsForm::ReadPrintRange(int* from, int* to) const {
    const int first = ReadCount(FromEdit->text());
    const int last = ReadCount(ToEdit->text());
    // Example with 10 lines: "3" to "7" is valid. "0", a From after the To, or a To of "11" each
    // fail. An unreadable text gives -1, which fails first < 1 or last < first.
    if (first < 1 || last < first || last > lines_) return false;
    *from = first;
    *to = last;
    return true;
}

void TPrintTicketsForm::RadioButtonClick() {
    const bool range = PrintRange_RB->isChecked();
    FromEdit->setEnabled(range);
    ToEdit->setEnabled(range);
    // A null sender revalidates the range without tidying either edit.
    if (range)
        EitherEditChange(nullptr);
    else
        PrintButton->setEnabled(lines_ > 0);  // all lines need no range
}

void TPrintTicketsForm::EitherEditChange(QLineEdit* sender) {
    if (sender) {
        const QString text = sender->text();
        QString tidy = text;
        tidy.remove(QLatin1Char(' '));
        if (tidy != text) {
            const int caret = sender->cursorPosition();
            // setText fires textChanged again, re-entering this handler with text that has no
            // blanks left, so the nesting stops after one level. The caret moves one place left
            // for the blank removed: typing a blank into "12" after the 1 gives "1 2" with the
            // caret at 2, which becomes "12" with the caret at 1.
            sender->setText(tidy);
            sender->setCursorPosition(std::max(0, caret - 1));
        }
    }
    int from = 0, to = 0;
    // Print is enabled only for a valid range; the values read are not used here.
    PrintButton->setEnabled(ReadPrintRange(&from, &to));
}

void TPrintTicketsForm::PrintButtonClick() {
    // The defaults cover all lines; the typed range replaces them only when the range button is
    // checked.
    int from = 1, to = lines_;
    if (!PrintAll_RB->isChecked() && !ReadPrintRange(&from, &to)) return;
    // With no lines, "all lines" gives 1..0, and this returns without printing.
    if (to < from) return;
    // Marks, Delta and Printer are called again at each press. The dialog is not closed, so Print
    // can be pressed again.
    PrintSlips(source_.Marks(from, to), source_.Delta(), *Printer());
}

}  // namespace vorn::plugin
