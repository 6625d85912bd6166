// Helpers shared by the tests.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

class QString;
class QWidget;

#include "platform/AnsiString.h"
#include "platform/StringList.h"

namespace vorntest {

// A fresh folder removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // The folder with a trailing "/", as the program's folder texts end.
    AnsiString Folder() const { return AnsiString::FromUtf8(path_ + "/"); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// "01 0A ff" -> bytes; blanks and "|" are ignored.
std::vector<uint8_t> Hex(const std::string& text);

// The lines of a text file, without their breaks.
std::vector<std::string> ReadLines(const std::string& path);
// The lines that start with prefix, in order.
std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix);
// A string list holding the items in order.
TStringList List(std::initializer_list<const char*> items);

// Sets or unsets environment variables for its lifetime; each one is put
// back as it was when the object goes.
class TEnvironment {
public:
    TEnvironment() = default;
    ~TEnvironment();
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;
    // A null value unsets the variable.
    void Set(const char* name, const char* value);

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The process-wide folder made for this test run (HOME and XDG folders live below it).
const std::string& RunFolder();
// The build's run-time folder (the program's folder).
std::string RuntimeDir();

// Handles events until the condition holds; false when ms milliseconds
// pass first.
bool WaitFor(const std::function<bool()>& condition, int ms = 5000);
// Handles the events already waiting, and those they post in turn.
void Settle();

// Runs act on the first modal widget that matches; when none shows within
// ten seconds the test fails with "no dialog " + what, and a modal dialog
// that does not match is cancelled, so a failing test cannot hang.
void WhenModalShows(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act, std::string what);
// As WhenModalShows, for a dialog known by its object name.
void WhenShownNamed(const QString& objectName, std::function<void(QWidget*)> act);

// The object names of the named controls inside root that Tab stops at
// (enabled or not), in the order Tab visits them from root.
QStringList TabOrder(const QWidget& root);

}  // namespace vorntest
