/*
 * Reads printed PDF files back through the poppler command-line tools. Run starts a tool, waits up
 * to 60 seconds and returns its standard output. It throws runtime_error with the tool's error
 * text on a timeout, a crash or a non-zero exit. Page texts come from pdftotext, page count and
 * size from pdfinfo, and words with boxes from the HTML of pdftotext -bbox, which PdfPhraseBox
 * then searches. Page images are rendered by pdftoppm into a temporary folder that is deleted when
 * PdfPageImage returns.
 */
#include "tests/support/PdfSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

namespace vorntest {

namespace {

QByteArray Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + QStringLiteral(" failed: ") +
                                  QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    return process.readAllStandardOutput();
}

QString Unescape(QString text) {
    // "&amp;" is replaced last, so "&amp;lt;" becomes the text "&lt;" and not "<"; each entity is
    // decoded once.
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

}  // namespace

std::vector<QString> PdfPageTexts(const std::string& pdf) {
    const QString text =
        QString::fromUtf8(Run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")}));
    QStringList pages = text.split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, the last one included.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return std::vector<QString>(pages.begin(), pages.end());
}

int PdfPageCount(const std::string& pdf) {
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)}));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // -1 when the output holds no "Pages:" line.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF PdfPageSize(const std::string& pdf, int page) {
    const QString p = QString::number(page);
    const QString info = QString::fromUtf8(Run(
        QStringLiteral("pdfinfo"), {QStringLiteral("-f"), p, QStringLiteral("-l"), p, QString::fromStdString(pdf)}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

std::vector<PdfWord> PdfPageWords(const std::string& pdf, int page) {
    const QString p = QString::number(page);
    const QString html = QString::fromUtf8(Run(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-bbox"), QStringLiteral("-f"), p, QStringLiteral("-l"),
                                                p, QString::fromStdString(pdf), QStringLiteral("-")}));
    // The expression is static so it is compiled once. A "<" inside a word appears escaped in the
    // HTML, so [^<]* takes the whole word, and Unescape restores it.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        words.push_back({Unescape(m.captured(5)), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return words;
}

QRectF PdfPhraseBox(const std::vector<PdfWord>& words, const QString& phrase) {
    const QStringList parts = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return QRectF();
    // The phrase's parts are compared with consecutive words exactly. "Total due" matches words i
    // and i+1, and the box is the union of their boxes. The bound i + parts.size() <= words.size()
    // keeps i + j inside the vector.
    for (size_t i = 0; i + parts.size() <= words.size(); ++i) {
        bool match = true;
        for (qsizetype j = 0; j < parts.size() && match; ++j) match = words[i + j].text == parts[j];
        if (!match) continue;
        QRectF box = words[i].box;
        for (qsizetype j = 1; j < parts.size(); ++j) box = box.united(words[i + j].box);
        return box;
    }
    return QRectF();
}

QImage PdfPageImage(const std::string& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString p = QString::number(page);
    const QString base = dir.filePath(QStringLiteral("page"));
    // -singlefile makes pdftoppm write base + ".png" with no page number in the name, which is the
    // file opened next.
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"), p,
                                     QStringLiteral("-l"), p, QString::fromStdString(pdf), base});
    QImage image(base + QStringLiteral(".png"));
    // Grayscale8 gives one byte per pixel, which is what DarkPixelBox reads through constScanLine.
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// Expects one byte per pixel. The box starts null and grows by union with each dark pixel: dark
// pixels at (3,4) and (10,2) give QRect(3,2,8,3).
QRect DarkPixelBox(const QImage& image, int threshold) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[x] < threshold) box = box.united(QRect(x, y, 1, 1));
    }
    return box;
}

}  // namespace vorntest
