// The printer setup dialog: which printer, what paper, which way up. It
// changes the printer's settings for later jobs and never prints.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace vprinter {

// Shows the dialog on the printer; OK applies the choice. When printing goes
// to a PDF file (pdfOutput not empty) the printer cannot be changed and only
// the paper applies. True when accepted.
bool RunPrinterSetup(QPrinter& printer, const QString& pdfOutput, QWidget* parent);

}  // namespace vprinter
