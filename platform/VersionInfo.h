// The version record of an executable: its product version and file version,
// four 16-bit parts each (major, minor, release, build). The build places the
// record in an ELF note of the program (see app/VersionRecord.cpp); the
// draw-game plug-ins read it from the file the application object names as
// its executable, to tell an older host from a newer one.
//
// The note: name "Vorn" (with its zero, padded to 4 bytes), type
// VersionNoteType, and a description of VersionNoteSize bytes in the file's
// byte order: uint32 layout (1), uint16 product[4], uint16 file[4].
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"

constexpr uint32_t VersionNoteType = 0x56524E31;  // "VRN1"
constexpr uint32_t VersionNoteLayout = 1;
constexpr uint32_t VersionNoteSize = 20;
#define VORN_VERSION_NOTE_SECTION ".note.vorn.version"

struct TVersionRecord {
    uint16_t ProductVersion[4] = {0, 0, 0, 0};
    uint16_t FileVersion[4] = {0, 0, 0, 0};

    // Major and minor in the high word pair, release and build in the low one.
    uint32_t ProductVersionMS() const { return (uint32_t{ProductVersion[0]} << 16) | ProductVersion[1]; }
    uint32_t ProductVersionLS() const { return (uint32_t{ProductVersion[2]} << 16) | ProductVersion[3]; }
    uint32_t FileVersionMS() const { return (uint32_t{FileVersion[0]} << 16) | FileVersion[1]; }
    uint32_t FileVersionLS() const { return (uint32_t{FileVersion[2]} << 16) | FileVersion[3]; }
};

// Reads the version record of the ELF file named. False, the record left
// untouched, when the file cannot be read, is no ELF file, is damaged or
// carries no record. Every offset and size in the file is checked against
// its length before it is used, and at most a bounded amount is read.
bool ReadVersionRecord(const AnsiString& fileName, TVersionRecord& record);

// "1.2.0.0"
AnsiString VersionText(const uint16_t (&parts)[4]);
