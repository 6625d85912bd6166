// Helpers for the tests of the game plug-ins: a games folder with copies of
// the built libraries, calls that load, call and free as the program does,
// gamble records made through Quillet, and a driver that answers the modal
// dialog a plug-in shows.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/DynLib.h"
#include "plugin-api/GambleData.h"
#include "tests/support/TestSupport.h"

namespace vorntest {

// The built plug-in library of that name ("Cash.dll") in the program's games folder.
std::string BuiltPlugin(const std::string& fileName);

// A temporary games folder holding copies of built libraries.
class TGamesFolder {
public:
    // Copies the library (a full path) into the folder under its own name.
    AnsiString Add(const std::string& libraryPath);
    AnsiString Folder() const { return dir_.Folder(); }

private:
    TempDir dir_;
};

// Loads a library for one call, as the program does, and frees it again.
// Throws std::runtime_error when the library or the export is missing.
template <typename Fn, typename... Args>
auto CallExport(const AnsiString& library, const char* exportName, Args&&... args) {
    TLibraryHandle handle(library);
    if (!handle) throw std::runtime_error("cannot load " + library.ToUtf8() + ": " + LastLoadError().ToUtf8());
    Fn fn = handle.Proc<Fn>(exportName);
    if (!fn) throw std::runtime_error(std::string("missing export ") + exportName);
    if constexpr (std::is_void_v<decltype(fn(std::forward<Args>(args)...))>) {
        fn(std::forward<Args>(args)...);
    } else {
        return fn(std::forward<Args>(args)...);
    }
}

// Where each visible label of the window whose text ends in `last` draws
// that character: the left edge of its glyph, in the window's coordinates,
// as the label lays its text out (its alignment, margin and indent).
std::vector<int> EndingCharacterXs(QWidget& window, QChar last);

// A gamble record as the program keeps one: the bytes made and freed
// through Quillet.
class TGambleRecord {
public:
    TGambleRecord() = default;
    explicit TGambleRecord(const std::vector<uint8_t>& bytes);
    ~TGambleRecord();
    TGambleRecord(const TGambleRecord&) = delete;
    TGambleRecord& operator=(const TGambleRecord&) = delete;

    vorn::GAMBLEDATA* Get() { return &record_; }
    std::vector<uint8_t> Bytes() const;

private:
    vorn::GAMBLEDATA record_;
};

// Makes the next `count` conversions of ConvertWholeStreamToGambleDataMemAlloc
// fail (in the test program and in every plug-in it loads); 0 ends that.
void FailConversions(int count);
// How many conversions were asked for since the last call.
int TakeConversionCount();

// Answers the next modal dialog: a timer, started now, waits inside the
// dialog's event loop until a modal dialog is active and runs the script on
// it once. A dialog still open after the script is closed with Cancel, and
// ForcedClose() tells so.
class TModalDriver {
public:
    explicit TModalDriver(std::function<void(QDialog&)> script);
    ~TModalDriver();
    TModalDriver(const TModalDriver&) = delete;
    TModalDriver& operator=(const TModalDriver&) = delete;

    bool Ran() const { return ran_; }
    bool ForcedClose() const { return forced_; }
    // The dialog's window caption, as the script saw it.
    const QString& Caption() const { return caption_; }

private:
    void Poll();

    std::function<void(QDialog&)> script_;
    QTimer timer_;
    bool ran_ = false;
    bool forced_ = false;
    QString caption_;
};

// A child of the dialog by its object name; throws when there is none.
template <typename T>
T* Child(QDialog& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!child) throw std::runtime_error(std::string("no control ") + name);
    return child;
}

// The framework's exception message fn raises, or "<nothing raised>".
std::string RaisedText(const std::function<void()>& fn);

// The functions the library offers to other code (nm's defined dynamic
// text symbols).
std::set<std::string> ExportedFunctions(const std::string& library);
// The library exports nothing beyond the contract's names and the entry
// point, and at least every name offered.
void ExpectExportsWithinContract(const AnsiString& library, const std::set<std::string>& offered);

}  // namespace vorntest
