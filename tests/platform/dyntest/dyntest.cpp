// A library for the loader tests: it logs its attach and detach calls to the
// file named by DYNTEST_LOG and counts calls in module state, so a test can
// tell a fresh load from a library that stayed mapped.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Static data of an inline function: the kind of symbol that keeps a library
// mapped after dlclose unless it is built without unique symbols.
inline int& Counter() {
    static int counter = 0;
    return counter;
}

void Log(const char* what) {
    const char* path = std::getenv("DYNTEST_LOG");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", what);
        std::fclose(f);
    }
}

}  // namespace

EXPORT int DllEntryPoint(void*, uint32_t reason, void*) {
    Log(reason == 1 ? "attach" : "detach");
#ifdef DYNTEST_REFUSE_ATTACH
    return reason == 1 ? 0 : 1;
#else
    return 1;
#endif
}

EXPORT int Bump() { return ++Counter(); }
