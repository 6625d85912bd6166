/*
 * Shows a modal dialog for picking a printer, a paper size and an orientation, and puts the choice
 * on the given QPrinter only after OK. The printer list comes from InstalledPrinterNames. When
 * printing goes to a PDF file, the list is instead one disabled entry naming that file, with no
 * printer name behind it. Whenever the printer choice changes, the paper list is rebuilt from that
 * printer's sizes and keeps the previous paper. RunPrinterSetup builds the form, runs it and calls
 * Apply only when it is accepted, so Cancel leaves the printer as it was.
 */
#include "platform/PrinterSetup.h"

#include <QComboBox>
#include <algorithm>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Printer.h"

namespace vprinter {

namespace {

// The paper sizes a printer offers; common sizes where it says none (a PDF
// file, a printer that cannot be asked).
QList<QPageSize> PaperSizesOf(const QString& printerName) {
    QList<QPageSize> sizes;
    // An empty name (the PDF case) skips asking. A printer that reports no sizes also falls
    // through to the common list below.
    if (!printerName.isEmpty()) sizes = QPrinterInfo::printerInfo(printerName).supportedPageSizes();
    if (sizes.isEmpty()) {
        for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5,
                                         QPageSize::Letter, QPageSize::Legal, QPageSize::Executive})
            sizes << QPageSize(id);
    }
    return sizes;
}

class TPrinterSetupForm : public QDialog {
public:
    TPrinterSetupForm(QPrinter& printer, const QString& pdfOutput, QWidget* parent)
        : QDialog(parent), printer_(printer), pdf_(!pdfOutput.isEmpty()) {
        setObjectName(QStringLiteral("PrinterSetupForm"));
        setWindowTitle(QStringLiteral("Print Setup"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(PrinterGroup(pdfOutput));
        layout->addWidget(PaperGroup());
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->setObjectName(QStringLiteral("ButtonBox"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        // The first fill selects the printer's current page size, and prepends it when the
        // printer's list lacks it. The signal is connected only afterwards, so only later printer
        // changes refill the list. ChosenPaper returns a copy, so the value stays valid while
        // FillPaper replaces papers_.
        FillPaper(printer_.pageLayout().pageSize());
        connect(printerBox_, &QComboBox::currentIndexChanged, this, [this] { FillPaper(ChosenPaper()); });
    }

    // The choice, put on the printer.
    void Apply() {
        const QPageSize paper = ChosenPaper();
        const QString name = printerBox_->currentData().toString();
        // In the PDF case the entry carries no data, so the name is empty. A name is set only when
        // a different real printer was picked. Size and orientation are set after the name, so
        // they land on whichever printer is now chosen.
        if (!pdf_ && !name.isEmpty() && name != printer_.printerName()) printer_.setPrinterName(name);
        printer_.setPageSize(paper);
        printer_.setPageOrientation(landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

private:
    QGroupBox* PrinterGroup(const QString& pdfOutput) {
        auto* group = new QGroupBox(QStringLiteral("Printer"), this);
        auto* form = new QFormLayout(group);
        printerBox_ = new QComboBox(group);
        printerBox_->setObjectName(QStringLiteral("PrinterComboBox"));
        if (pdf_) {
            printerBox_->addItem(QStringLiteral("PDF file: ") + pdfOutput);
            printerBox_->setEnabled(false);
        } else {
            // A QPrinter with no name yet is matched against the system default. findData gives -1
            // when that name is not listed, and std::max turns -1 into the first entry.
            const QString current =
                printer_.printerName().isEmpty() ? QPrinterInfo::defaultPrinterName() : printer_.printerName();
            for (const QString& name : InstalledPrinterNames()) printerBox_->addItem(name, name);
            printerBox_->setCurrentIndex(std::max(0, printerBox_->findData(current)));
        }
        form->addRow(QStringLiteral("&Name:"), printerBox_);
        return group;
    }

    QGroupBox* PaperGroup() {
        auto* group = new QGroupBox(QStringLiteral("Paper"), this);
        auto* form = new QFormLayout(group);
        paperBox_ = new QComboBox(group);
        paperBox_->setObjectName(QStringLiteral("PaperComboBox"));
        form->addRow(QStringLiteral("Si&ze:"), paperBox_);
        auto* ways = new QHBoxLayout;
        auto* portrait = new QRadioButton(QStringLiteral("&Portrait"), group);
        portrait->setObjectName(QStringLiteral("PortraitButton"));
        landscape_ = new QRadioButton(QStringLiteral("&Landscape"), group);
        landscape_->setObjectName(QStringLiteral("LandscapeButton"));
        (printer_.pageLayout().orientation() == QPageLayout::Landscape ? landscape_ : portrait)->setChecked(true);
        ways->addWidget(portrait);
        ways->addWidget(landscape_);
        form->addRow(QStringLiteral("Orientation:"), ways);
        return group;
    }

    // The chosen printer's sizes, the given one chosen (added when missing).
    void FillPaper(const QPageSize& chosen) {
        paperBox_->clear();
        // The PDF entry has no printer behind it, so the common sizes are offered.
        papers_ = PaperSizesOf(pdf_ ? QString() : printerBox_->currentData().toString());
        int index = -1;
        // Example: a printer offering A4 and Letter, with A3 chosen, gives A3, A4, Letter at index
        // 0. When several entries match, the last one wins.
        for (qsizetype i = 0; i < papers_.size(); ++i)
            if (papers_[i].isEquivalentTo(chosen)) index = static_cast<int>(i);
        if (index < 0 && chosen.isValid()) {
            papers_.prepend(chosen);
            index = 0;
        }
        for (const QPageSize& size : papers_) paperBox_->addItem(size.name());
        // index stays -1 only when the given size is invalid and matched nothing; the first entry
        // is then chosen.
        paperBox_->setCurrentIndex(std::max(0, index));
    }

    QPageSize ChosenPaper() const {
        const int index = paperBox_->currentIndex();
        // An empty paper box falls back to the printer's current page size.
        return index >= 0 && index < papers_.size() ? papers_[index] : printer_.pageLayout().pageSize();
    }

    QPrinter& printer_;
    const bool pdf_;
    QComboBox* printerBox_ = nullptr;
    QComboBox* paperBox_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QList<QPageSize> papers_;
};

}  // namespace

bool RunPrinterSetup(QPrinter& printer, const QString& pdfOutput, QWidget* parent) {
    TPrinterSetupForm form(printer, pdfOutput, parent);
    if (form.exec() != QDialog::Accepted) return false;
    form.Apply();
    return true;
}

}  // namespace vprinter
