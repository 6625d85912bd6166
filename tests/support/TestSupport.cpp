/*
 * Provides temporary folders under the run folder, scoped environment changes, file and hex byte
 * conversions, and event-loop waits for the tests. WaitFor and Settle pump the Qt event loop from
 * the test itself. WhenModalShows instead arms a timer whose ticks run inside whatever loop a
 * modal dialog starts, so a test can answer a dialog it is about to open.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <stdexcept>

namespace vorntest {

TempDir::TempDir() {
    // Made below the run folder, so anything this object fails to remove is removed again when
    // main clears that folder.
    std::string pattern = RunFolder() + "/tmp-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // Read-only folders made by a test must not keep their files alive.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    // Errors are collected in ec and ignored, so the destructor never throws.
    std::filesystem::remove_all(path_, ec);
}

TEnvironment::~TEnvironment() {
    // Restored newest first, so a variable set twice ends at its value from before the first Set:
    // HOME set to A and then B saves the original and then A, and restoring puts back A and then
    // the original.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second)
            setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
}

void TEnvironment::Set(const char* name, const char* value) {
    const char* before = std::getenv(name);
    saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> out;
    int nibbles = 0;
    int value = 0;
    // Any character that is not a hex digit is skipped and digits pair across it, so "1 2" gives
    // the single byte 0x12; a trailing lone digit is dropped.
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;
        value = value * 16 + v;
        if (++nibbles == 2) {
            out.push_back(static_cast<uint8_t>(value));
            nibbles = 0;
            value = 0;
        }
    }
    return out;
}

std::string RuntimeDir() {
    const char* env = std::getenv("VORN_RUNTIME_DIR");
    // An empty VORN_RUNTIME_DIR counts as unset, and the build's folder is taken.
    return env && *env ? env : VORN_TEST_RUNTIME_DIR;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    // Lines split on LF only, so a CR LF file keeps each CR; a file that cannot be opened gives no
    // lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

TStringList List(std::initializer_list<const char*> items) {
    TStringList list;
    for (const char* item : items) list.Add(item);
    return list;
}

bool WaitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer t;
    t.start();
    // The condition is tried before any events run, so one already true returns at once; each
    // round handles events for at most 20 ms.
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void Settle() {
    // Five fixed rounds, so a chain of events that keeps posting more can be left pending.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

void WhenModalShows(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act, std::string what) {
    // The timer has no parent and deletes itself once done; it fires only while an event loop
    // runs, such as the one a dialog's exec starts.
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, matches, act, what]() {
        QWidget* w = QApplication::activeModalWidget();
        bool done = false;
        if (w && matches(w)) {
            act(w);
            done = true;
        } else if (++*ticks > 1000) {
            ADD_FAILURE() << "no dialog " << what;
            // On timeout, a modal dialog that did not match is rejected, which ends its loop so
            // the test can go on.
            if (auto* other = qobject_cast<QDialog*>(w)) other->reject();
            done = true;
        }
        if (done) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void WhenShownNamed(const QString& objectName, std::function<void(QWidget*)> act) {
    WhenModalShows([objectName](QWidget* w) { return w->objectName() == objectName; }, std::move(act),
                   objectName.toStdString());
}

QStringList TabOrder(const QWidget& root) {
    QStringList names;
    // Walks the focus chain from the widget after root until it wraps back to root, leaving out
    // widgets outside root, those Tab skips and unnamed ones.
    for (const QWidget* w = root.nextInFocusChain(); w && w != &root; w = w->nextInFocusChain())
        if (root.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            names << w->objectName();
    return names;
}

}  // namespace vorntest
