// Reading printed pages back: the tests print to PDF files and look at them
// with the poppler tools (pdftotext, pdfinfo, pdftoppm).
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

namespace vorntest {

// The text of every page, in page order.
std::vector<QString> PdfPageTexts(const std::string& pdf);
int PdfPageCount(const std::string& pdf);
// The size of a page (from 1) in points.
QSizeF PdfPageSize(const std::string& pdf, int page);

// A word on a page with its box in points from the page's top left corner.
struct PdfWord {
    QString text;
    QRectF box;
};
std::vector<PdfWord> PdfPageWords(const std::string& pdf, int page);
// The box around the words of a phrase (its first occurrence); empty when
// the page does not hold it.
QRectF PdfPhraseBox(const std::vector<PdfWord>& words, const QString& phrase);

// A page rendered in grey at the given resolution.
QImage PdfPageImage(const std::string& pdf, int page, int dpi);
// The box of the pixels darker than the threshold; empty when none.
QRect DarkPixelBox(const QImage& image, int threshold = 128);

constexpr double kPointsPerMm = 72.0 / 25.4;

}  // namespace vorntest
