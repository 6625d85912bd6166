// The program's version record, placed in an ELF note of the executable so
// that plug-ins can read the host's version from its file (see
// platform/VersionInfo.h). The build passes the parts; a test host is built
// from this same file with other parts.
#include <cstdint>

#include "platform/VersionInfo.h"

#ifndef VORN_PRODUCT_VERSION
#error "VORN_PRODUCT_VERSION (major,minor,release,build) must be given by the build"
#endif
#ifndef VORN_FILE_VERSION
#define VORN_FILE_VERSION VORN_PRODUCT_VERSION
#endif

namespace {

struct VersionNote {
    uint32_t nameSize;
    uint32_t descSize;
    uint32_t type;
    char name[8];
    uint32_t layout;
    uint16_t product[4];
    uint16_t file[4];
};
static_assert(sizeof(VersionNote) == 12 + 8 + VersionNoteSize, "the note must have no padding of its own");

}  // namespace

// Kept by the compiler and the linker although nothing in the program reads it.
extern "C" __attribute__((used, section(VORN_VERSION_NOTE_SECTION), aligned(4)))
const VersionNote VornVersionRecord = {
    5, VersionNoteSize, VersionNoteType, {'V', 'o', 'r', 'n', 0, 0, 0, 0},
    VersionNoteLayout, {VORN_PRODUCT_VERSION}, {VORN_FILE_VERSION},
};
