/*
 * Reads and writes the manager's settings as named values under one key. Each accessor opens a
 * fresh registry object for its one value. Integers and booleans pass through one template reader
 * that checks the stored type before reading. The integer writer and the last syndicate's writer
 * check a value that is already there before overwriting it, while boolean writes drop their
 * errors. The named getters and setters pair each value's name with its default, so a missing
 * value reads as that default.
 */
#include "app/Vorn_reg.h"

#include "app/MainForm.h"
#include "app/Vorn.h"
#include "platform/Exception.h"
#include "platform/Registry.h"

const AnsiString ManagerRegistryKey("Software\\Halvane Soft\\Vorn\\1.0");

namespace {

// Prefix for every integer and boolean error box; the last syndicate's accessors use their own
// prefixes.
const AnsiString kRegistryFailure("Registry Failure: ");

// Reads a value stored as an integer, through read; the default when the
// key or the value is missing. A value of another type raises the type
// error: the value's name, then typeError. Every error is shown after the
// registry failure's prefix.
template <typename T>
T ReadIntegerValue(const AnsiString& name, T defaultValue, const char* typeError,
                   T (TRegistry::*read)(const AnsiString&)) {
    // Starts as the default, so an unopenable key, a missing value or an error caught by
    // RunShowingErrors all return the default.
    T result = defaultValue;
    RunShowingErrors(
        [&] {
            TRegistry reg;
            if (!reg.OpenKey(ManagerRegistryKey, true)) return;
            if (!reg.ValueExists(name)) return;
            // Booleans are checked against rdInteger too, so a boolean must also be stored as an
            // integer. The message is the name followed by typeError, which is why the two callers
            // pass differently punctuated texts.
            if (reg.GetDataType(name) != rdInteger) throw Exception(name + typeError);
            // Pointer-to-member call: ReadInteger for integers, ReadBool for booleans.
            result = (reg.*read)(name);
        },
        kRegistryFailure);
    return result;
}

// A value stored as another type than a string raises the type error.
void CheckLastSyndicateType(TRegistry& reg) {
    const TRegDataType type = reg.GetDataType("Last Syndicate");
    if (type != rdString && type != rdExpandString)
        throw Exception(AnsiString("Last Syndicate: reg data type is not as expected."));
}

}  // namespace

int RegReadInteger(const AnsiString& name, int defaultValue) {
    // The type-error text starts with a colon, giving "Backups: reg data type is not as expected."
    return ReadIntegerValue(name, defaultValue, ": reg data type is not as expected.", &TRegistry::ReadInteger);
}

void RegWriteInteger(const AnsiString& name, int value) {
    RunShowingErrors(
        [&] {
            TRegistry reg;
            if (!reg.OpenKey(ManagerRegistryKey, true)) return;
            // A value of another type is never overwritten; the error is shown and nothing is
            // written. A missing value is simply created.
            if (reg.ValueExists(name) && reg.GetDataType(name) != rdInteger)
                throw Exception(name + ": reg data type is not as expected.");
            reg.WriteInteger(name, value);
        },
        kRegistryFailure);
}

bool RegReadBool(const AnsiString& name, bool defaultValue) {
    // The same template, reading through ReadBool; its message has no colon after the name.
    return ReadIntegerValue(name, defaultValue, " reg data type is not as expected.", &TRegistry::ReadBool);
}

void RegWriteBool(const AnsiString& name, bool value) {
    // Unlike the other accessors, no error box appears: any failure, including an unopened key,
    // just leaves the value unwritten.
    try {
        TRegistry reg;
        if (reg.OpenKey(ManagerRegistryKey, true)) reg.WriteBool(name, value);
    } catch (...) {
        // A boolean setting that cannot be written is not worth a message.
    }
}

int RegGetBackups() {
    // Defaults to 1 when missing. The result is clamped, so a stored 9 gives MaxBackups (5) and a
    // stored -3 gives 0.
    const int n = RegReadInteger("Backups", 1);
    if (n < 0) return 0;
    return n > MaxBackups ? MaxBackups : n;
}
// Writes as given; the clamp is applied only when the value is read.
void RegSetBackups(int value) { RegWriteInteger("Backups", value); }

bool RegGetSmallIcons() { return RegReadBool("Small Icons", false); }
void RegSetSmallIcons(bool value) { RegWriteBool("Small Icons", value); }

AnsiString RegGetLastSyndicate() {
    // Empty when the key cannot be opened, the value is missing, or its type is neither string nor
    // expandable string.
    AnsiString result;
    RunShowingErrors(
        [&] {
            TRegistry reg;
            if (!reg.OpenKey(ManagerRegistryKey, true)) return;
            if (!reg.ValueExists("Last Syndicate")) return;
            CheckLastSyndicateType(reg);
            result = reg.ReadString("Last Syndicate");
        },
        "Open Last Syndicate Registry Failure: ");
    return result;
}

void RegSetLastSyndicate(const AnsiString& path) {
    RunShowingErrors(
        [&] {
            TRegistry reg;
            if (!reg.OpenKey(ManagerRegistryKey, true)) return;
            // The type check runs only when a value exists, so a first save creates the value
            // without any check.
            if (reg.ValueExists("Last Syndicate")) CheckLastSyndicateType(reg);
            reg.WriteString("Last Syndicate", path);
        },
        "Save Last Syndicate Registry Failure: ");
}

// History pruning defaults: 200 days, 250 records, and pruning by days.
int RegGetHistDaysToKeep() { return RegReadInteger("Hist Days To Keep", 200); }
void RegSetHistDaysToKeep(int value) { RegWriteInteger("Hist Days To Keep", value); }
int RegGetHistNumToKeep() { return RegReadInteger("Hist Num To Keep", 250); }
void RegSetHistNumToKeep(int value) { RegWriteInteger("Hist Num To Keep", value); }
bool RegGetHistEventsByDays() { return RegReadBool("Hist Events By Days", true); }
void RegSetHistEventsByDays(bool value) { RegWriteBool("Hist Events By Days", value); }
bool RegGetOpenLastSyndicate() { return RegReadBool("Open Last Syndicate", true); }
void RegSetOpenLastSyndicate(bool value) { RegWriteBool("Open Last Syndicate", value); }
bool RegGetHideMainWindow() { return RegReadBool("Hide Main Window", false); }
void RegSetHideMainWindow(bool value) { RegWriteBool("Hide Main Window", value); }

// Any stored "Form Width" counts as a kept layout, since the layout values are written together.
bool RegLayoutKept() {
    try {
        TRegistry reg;
        // Opened read-only, so asking does not create the key when the settings are absent.
        return reg.OpenKeyReadOnly(ManagerRegistryKey) && reg.ValueExists("Form Width");
    } catch (...) {
        // An unreadable store keeps nothing: the readers say why.
        return false;
    }
}

bool RegGetMaxedWindow() { return RegReadBool("Maxed window", false); }
void RegSetMaxedWindow(bool value) { RegWriteBool("Maxed window", value); }
int RegGetFormLeft() { return RegReadInteger("Form Left", 0); }
void RegSetFormLeft(int value) { RegWriteInteger("Form Left", value); }
int RegGetFormTop() { return RegReadInteger("Form Top", 0); }
void RegSetFormTop(int value) { RegWriteInteger("Form Top", value); }
// Defaults 600 by 446 match the fallbacks FitToWorkArea uses for insane sizes.
int RegGetFormWidth() { return RegReadInteger("Form Width", 600); }
void RegSetFormWidth(int value) { RegWriteInteger("Form Width", value); }
int RegGetFormHeight() { return RegReadInteger("Form Height", 446); }
void RegSetFormHeight(int value) { RegWriteInteger("Form Height", value); }
int RegGetSynPanelWidth() { return RegReadInteger("Syn Panel Width", 388); }
void RegSetSynPanelWidth(int value) { RegWriteInteger("Syn Panel Width", value); }
int RegGetGamePanelHeight() { return RegReadInteger("Game Panel Height", 180); }
void RegSetGamePanelHeight(int value) { RegWriteInteger("Game Panel Height", value); }
int RegGetWidthMember() { return RegReadInteger("Width Member", 106); }
void RegSetWidthMember(int value) { RegWriteInteger("Width Member", value); }
int RegGetWidthNumber() { return RegReadInteger("Width Number", 51); }
void RegSetWidthNumber(int value) { RegWriteInteger("Width Number", value); }
int RegGetWidthPlayCount() { return RegReadInteger("Width Play Count", 65); }
void RegSetWidthPlayCount(int value) { RegWriteInteger("Width Play Count", value); }
int RegGetWidthStatus() { return RegReadInteger("Width Status", 72); }
void RegSetWidthStatus(int value) { RegWriteInteger("Width Status", value); }
int RegGetWidthCredit() { return RegReadInteger("Width Credit", 60); }
void RegSetWidthCredit(int value) { RegWriteInteger("Width Credit", value); }
int RegGetMaxedSynPanelWidth() { return RegReadInteger("Maxed Syn Panel Width", 388); }
void RegSetMaxedSynPanelWidth(int value) { RegWriteInteger("Maxed Syn Panel Width", value); }
int RegGetMaxedGamePanelHeight() { return RegReadInteger("Maxed Game Panel Height", 180); }
void RegSetMaxedGamePanelHeight(int value) { RegWriteInteger("Maxed Game Panel Height", value); }
int RegGetPrevMaxWindowWidth() { return RegReadInteger("Prev Max Window Width", 0); }
void RegSetPrevMaxWindowWidth(int value) { RegWriteInteger("Prev Max Window Width", value); }
int RegGetPrevMaxWindowHeight() { return RegReadInteger("Prev Max Window Height", 0); }
void RegSetPrevMaxWindowHeight(int value) { RegWriteInteger("Prev Max Window Height", value); }
int RegGetWindowNormalClientWidth() { return RegReadInteger("Window Normal Client Width", 592); }
void RegSetWindowNormalClientWidth(int value) { RegWriteInteger("Window Normal Client Width", value); }
// This default is taken from DesignGGPanelClientHeight at the moment of the call, so it depends on
// that value being recorded first.
int RegGetGGPanelClientHeight() { return RegReadInteger("GG Panel Client Height", DesignGGPanelClientHeight); }
void RegSetGGPanelClientHeight(int value) { RegWriteInteger("GG Panel Client Height", value); }
