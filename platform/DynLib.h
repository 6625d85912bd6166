// Dynamic libraries, loaded as the plug-ins expect: after the first load of
// a library its exported DllEntryPoint (when present) is called with
// DLL_PROCESS_ATTACH, and before the last free with DLL_PROCESS_DETACH.
// Nested loads of one library are counted. Libraries are opened with
// RTLD_NOW | RTLD_LOCAL, so the last free really unmaps a plug-in built
// without unique symbols and its module state starts fresh at the next load
// (a sanitizer build configured with VORN_KEEP_LIBRARIES_MAPPED keeps them
// mapped, for its leak reports).
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"

using HMODULE = void*;

constexpr uint32_t DLL_PROCESS_DETACH = 0;
constexpr uint32_t DLL_PROCESS_ATTACH = 1;

// The optional entry point of a library.
using DllEntryPointFn = int (*)(void* instance, uint32_t reason, void* reserved);

// Returns null when the library cannot be loaded (or its attach answered 0);
// LastLoadError() then tells why.
HMODULE LoadLibrary(const AnsiString& fileName);
void* GetProcAddress(HMODULE module, const char* name);
bool FreeLibrary(HMODULE module);
AnsiString LastLoadError();
// Whether the library is mapped in the process now (without loading it).
bool IsLibraryLoaded(const AnsiString& fileName);

// Calls the exported function by name through a typed pointer, or answers
// null when the export is missing.
template <typename Fn>
Fn GetProc(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(GetProcAddress(module, name));
}

// Loads on construction and frees on destruction.
class TLibraryHandle {
public:
    TLibraryHandle() = default;
    explicit TLibraryHandle(const AnsiString& fileName) : module_(LoadLibrary(fileName)) {}
    ~TLibraryHandle() { Reset(); }
    TLibraryHandle(const TLibraryHandle&) = delete;
    TLibraryHandle& operator=(const TLibraryHandle&) = delete;
    TLibraryHandle(TLibraryHandle&& other) noexcept : module_(other.module_) { other.module_ = nullptr; }
    TLibraryHandle& operator=(TLibraryHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            module_ = other.module_;
            other.module_ = nullptr;
        }
        return *this;
    }

    explicit operator bool() const { return module_ != nullptr; }
    HMODULE Get() const { return module_; }
    template <typename Fn>
    Fn Proc(const char* name) const {
        return module_ ? GetProc<Fn>(module_, name) : nullptr;
    }
    void Reset() {
        if (module_) FreeLibrary(module_);
        module_ = nullptr;
    }

private:
    HMODULE module_ = nullptr;
};
