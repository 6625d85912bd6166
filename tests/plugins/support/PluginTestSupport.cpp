/*
 * Implements the plug-in test helpers: copying built libraries into a temporary games folder,
 * finding where labels draw their last character, holding gamble records converted from bytes,
 * answering modal dialogs from a polling timer, catching framework exception messages, and
 * checking a library's dynamic exports with nm. TModalDriver's timer keeps firing inside the
 * dialog's own event loop, so its script runs while the call that opened the dialog is still
 * blocked. TGambleRecord frees the memory the conversion allocated when it is destroyed.
 */
#include "tests/plugins/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "quillet/Quillet.h"

namespace vorntest {

// For example "Cash.dll" gives RuntimeDir() followed by "/Games/Cash.dll".
std::string BuiltPlugin(const std::string& fileName) { return RuntimeDir() + "/Games/" + fileName; }

AnsiString TGamesFolder::Add(const std::string& libraryPath) {
    const std::filesystem::path source(libraryPath);
    const std::filesystem::path target = std::filesystem::path(dir_.Path()) / source.filename();
    // overwrite_existing lets a second Add of the same library replace the earlier copy instead of
    // throwing a filesystem error.
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    return AnsiString::FromUtf8(target.string());
}

// Repeats QLabel's own text layout: the contents rectangle shrunk by the margin, then placement by
// alignment and indent.
std::vector<int> EndingCharacterXs(QWidget& window, QChar last) {
    std::vector<int> xs;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = label->text();
        if (!label->isVisible() || !text.endsWith(last)) continue;
        const QFontMetricsF metrics(label->font());
        const int margin = label->margin();
        const QRect box = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        // A negative indent means automatic: half the width of 'x' (floored) when the label has a
        // frame, otherwise none.
        const qreal indent = label->indent() >= 0 ? label->indent()
                             : label->frameWidth() > 0 ? std::floor(metrics.horizontalAdvance(QLatin1Char('x')) / 2)
                                                       : 0;
        // visualAlignment turns leading and trailing into left and right for the label's layout
        // direction, so the branches below only need to test right and centre.
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        const qreal width = metrics.horizontalAdvance(text);
        // Right-aligned example: box right edge 99, indent 0, text width 40 gives left = 99 + 1 -
        // 0 - 40 = 60.
        const qreal left = (align & Qt::AlignRight)     ? box.right() + 1 - indent - width
                           : (align & Qt::AlignHCenter) ? box.left() + (box.width() - width) / 2
                                                        : box.left() + indent;
        // The last character starts where the text without it ends.
        const qreal x = left + metrics.horizontalAdvance(text.chopped(1));
        // Only x is kept, so y 0 is used just for the mapping into window coordinates.
        xs.push_back(label->mapTo(&window, QPoint(qRound(x), 0)).x());
    }
    return xs;
}

TGambleRecord::TGambleRecord(const std::vector<uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // A failed conversion, including one forced by FailConversions, throws, so the destructor
    // never frees a record that was never made.
    if (!ConvertWholeStreamToGambleDataMemAlloc(&record_, &stream)) throw std::runtime_error("cannot make a record");
}

TGambleRecord::~TGambleRecord() { FreeGambleDataMem(&record_); }

std::vector<uint8_t> TGambleRecord::Bytes() const {
    // An empty or zero-size record gives an empty vector.
    if (!record_.Data || record_.Size <= 0) return {};
    const auto* p = static_cast<const uint8_t*>(record_.Data);
    return std::vector<uint8_t>(p, p + record_.Size);
}

TModalDriver::TModalDriver(std::function<void(QDialog&)> script) : script_(std::move(script)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    // Polling starts at once, so the driver must exist before the call that opens the dialog.
    timer_.start();
}

TModalDriver::~TModalDriver() { timer_.stop(); }

void TModalDriver::Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    // Stopped before the script runs, so the script runs once even if it opens more dialogs or
    // spins the event loop.
    timer_.stop();
    ran_ = true;
    caption_ = dialog->windowTitle();
    try {
        script_(*dialog);
    } catch (const std::exception& e) {
        // A throwing script, for example a Child lookup that finds no control, becomes a test
        // failure and does not escape into the Qt event loop.
        ADD_FAILURE() << "dialog script failed: " << e.what();
    }
    if (dialog == QApplication::activeModalWidget() && dialog->isVisible()) {
        forced_ = true;
        // Result 2 closes the dialog as Cancel; forced_ records that the script left it open.
        dialog->done(2);
    }
}

std::string RaisedText(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Exception& e) {
        // Only the framework's Exception is caught; other exceptions pass through to the caller.
        return e.Message.ToUtf8();
    }
    return "<nothing raised>";
}

std::set<std::string> ExportedFunctions(const std::string& library) {
    std::set<std::string> names;
    FILE* pipe = popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    // If nm cannot be started the set is empty, and the ASSERT_FALSE in
    // ExpectExportsWithinContract fails.
    if (!pipe) return names;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        char address[64], type[8], name[400];
        // Each line reads "address type name"; type T marks a function defined in the text
        // section.
        if (std::sscanf(line, "%63s %7s %399s", address, type, name) == 3 && std::string(type) == "T") names.insert(name);
    }
    pclose(pipe);
    return names;
}

void ExpectExportsWithinContract(const AnsiString& library, const std::set<std::string>& offered) {
    std::set<std::string> contract(std::begin(ExportName::All), std::end(ExportName::All));
    // The entry point is allowed alongside the contract's names.
    contract.insert("DllEntryPoint");
    const std::set<std::string> exported = ExportedFunctions(library.ToUtf8());
    ASSERT_FALSE(exported.empty());
    for (const std::string& name : exported) EXPECT_TRUE(contract.count(name)) << name << " is not in the contract";
    // Checks the other direction: every name the test expects the plug-in to offer is exported.
    for (const std::string& name : offered) EXPECT_TRUE(exported.count(name)) << name << " is missing";
}

}  // namespace vorntest
