/*
 * Keeps the plug-in binding's shared state: the count of plug-in libraries held, raised by
 * TPluginCallGuard and TPluginLibrary alike, and the set of library paths already reported as
 * unloadable. A library that loads removes its path from that set, so its next failure is reported
 * again in either mode.
 */
#include "model/PluginBinding.h"

#include <set>
#include <string>

#include "platform/Application.h"
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"

namespace vorn {

namespace {

int g_callDepth = 0;

std::set<std::string>& ReportedLibraries() {
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

AnsiString PluginFolder() { return IncludeTrailingPathDelimiter(Application()->ProgramFolder()) + "Games/"; }

AnsiString PluginPath(const AnsiString& fileName) { return PluginFolder() + fileName; }

bool IsBarePluginFileName(const AnsiString& fileName) {
    const std::string& s = fileName.str();
    if (s.empty()) return false;
    for (unsigned char c : s) {
        // Control characters, DEL and either slash are refused byte by byte before the extension
        // is examined.
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    // Any "..", even inside a name such as "a..b.dll", is refused.
    if (s.find("..") != std::string::npos) return false;
    if (s.size() < 5) return false;  // at least one character before ".dll"
    return ExtractFileExt(fileName).LowerCase() == AnsiString(".dll");
}

int PluginCallDepth() { return g_callDepth; }

TPluginCallGuard::TPluginCallGuard() { ++g_callDepth; }
TPluginCallGuard::~TPluginCallGuard() { --g_callDepth; }

void ShowErrorMessage(const AnsiString& text) {
    MessageBeep();
    MessageDlg(text, mtError, mbOK);
}

void ReportUnloadableLibrary(const AnsiString& prefix, const AnsiString& path, TLoadFailureReport mode) {
    // insert gives false in .second when the path was already present, and the path stays marked
    // either way.
    const bool known = !ReportedLibraries().insert(path.str()).second;
    if (known && mode == TLoadFailureReport::OncePerLibrary) return;
    ShowErrorMessage(prefix + path + ".");
}

void ForgetUnloadableLibraryReports() { ReportedLibraries().clear(); }

TPluginLibrary::TPluginLibrary(const AnsiString& path) : path_(path) {
    // The library's start-up runs inside LoadLibrary: it is plug-in code too.
    ++g_callDepth;
    counted_ = true;
    handle_ = TLibraryHandle(path);
    if (handle_) {
        ReportedLibraries().erase(path.str());
    } else {
        // A failed load undoes its count at once; counted_ false keeps Free from lowering it
        // again.
        counted_ = false;
        --g_callDepth;
    }
}

TPluginLibrary::~TPluginLibrary() { Free(); }

void TPluginLibrary::Free() {
    handle_.Reset();
    // counted_ lets Free run early and again from the destructor while the depth falls only once.
    if (counted_) {
        counted_ = false;
        --g_callDepth;
    }
}

bool QueryPluginVersion(const AnsiString& path, uint32_t& version) {
    int32_t gameId = 0;
    // A null failure prefix keeps a failed load silent, and version is written only when the
    // export answered.
    const TPluginSite silent{path, path, nullptr};
    const std::optional<uint32_t> answer =
        CallPluginExport<VornVersionFn>(silent, ExportName::VornVersion, [&](auto fn) { return fn(&gameId); });
    if (answer) version = *answer;
    return answer.has_value();
}

}  // namespace vorn
