#include "platform/DynLib.h"

#include <dlfcn.h>

#include <map>
#include <string>

#include "platform/Streams.h"

namespace {

// A sanitizer build may keep each library mapped after its last free, so
// that the leak report at exit still names the frames of a plug-in; the
// attach and detach calls run as always.
#ifdef VORN_KEEP_LIBRARIES_MAPPED
constexpr int kKeepMapped = RTLD_NODELETE;
#else
constexpr int kKeepMapped = 0;
#endif

// Loads per handle: dlopen hands out one handle per mapped library, so the
// count tells the first load and the last free apart.
std::map<void*, int>& LoadCounts() {
    static std::map<void*, int> counts;
    return counts;
}

AnsiString& LastError() {
    static AnsiString error;
    return error;
}

std::string LoadPath(const AnsiString& fileName) {
    std::string path = NativePath(fileName);
    // A bare name would make dlopen search the system's library folders; the
    // program only ever loads the file it names.
    if (path.find('/') == std::string::npos) path = "./" + path;
    return path;
}

}  // namespace

HMODULE LoadLibrary(const AnsiString& fileName) {
    LastError() = AnsiString();
    if (fileName.IsEmpty()) {
        LastError() = "No library name given";
        return nullptr;
    }
    void* handle = ::dlopen(LoadPath(fileName).c_str(), RTLD_NOW | RTLD_LOCAL | kKeepMapped);
    if (!handle) {
        const char* why = ::dlerror();
        LastError() = AnsiString::FromUtf8(why ? why : "unknown error");
        return nullptr;
    }
    int& count = LoadCounts()[handle];
    ++count;
    if (count == 1) {
        auto entry = reinterpret_cast<DllEntryPointFn>(::dlsym(handle, "DllEntryPoint"));
        if (entry && entry(handle, DLL_PROCESS_ATTACH, nullptr) == 0) {
            LoadCounts().erase(handle);
            ::dlclose(handle);
            LastError() = "The library's initialisation failed: " + fileName;
            return nullptr;
        }
    }
    return handle;
}

void* GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name) return nullptr;
    return ::dlsym(module, name);
}

bool FreeLibrary(HMODULE module) {
    auto& counts = LoadCounts();
    auto it = counts.find(module);
    if (it == counts.end()) return false;
    if (it->second == 1) {
        counts.erase(it);
        auto entry = reinterpret_cast<DllEntryPointFn>(::dlsym(module, "DllEntryPoint"));
        if (entry) entry(module, DLL_PROCESS_DETACH, nullptr);
    } else {
        --it->second;
    }
    return ::dlclose(module) == 0;
}

AnsiString LastLoadError() { return LastError(); }

bool IsLibraryLoaded(const AnsiString& fileName) {
    void* handle = ::dlopen(LoadPath(fileName).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    ::dlclose(handle);
    return true;
}
