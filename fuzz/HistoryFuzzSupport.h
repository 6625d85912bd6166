// What the draw-history fuzz targets share: a games folder of their own
// (in memory where the system has it) named by the host record, a settings
// store in it, a fixed clock, messages that answer without asking, and the
// file helpers.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "plugin-api/PluginApi.h"

namespace historyfuzz {

// Answers every question with its first answer but Retry, and keeps nothing.
class TQuietMessages : public MessageSeam {
public:
    int MessageDlg(const AnsiString&, TMsgDlgType, TMsgDlgButtons buttons) override {
        if (buttons & mbYes) return mrYes;
        if (buttons & mbIgnore) return mrIgnore;
        return mrOk;
    }
    int MessageBox(const AnsiString&, const AnsiString&, unsigned) override { return IDOK; }
    void Beep() override {}
    bool InputQuery(const AnsiString&, const AnsiString&, AnsiString&) override { return false; }
};

struct TFolder {
    TFolder(const char* pattern, double now)
        : dir(std::filesystem::exists("/dev/shm") ? QString("/dev/shm/") + pattern : QString()) {
        path = dir.path().toStdString() + "/";
        gamesFolder = AnsiString::FromUtf8(path);
        host.GamesFolder = &gamesFolder;
        host.RegistryKey = &registryKey;
        Application()->Tag = reinterpret_cast<intptr_t>(&host);
        vregistry::SetStoreFile(AnsiString::FromUtf8(path + "registry"));
        vclock::SetFixedNow(TDateTime(now));
        SetMessageSeam(&messages);
    }
    QTemporaryDir dir;
    std::string path;
    AnsiString gamesFolder;
    AnsiString registryKey = "Software\\Halvane Soft\\Vorn";
    HOSTINFO host;
    TQuietMessages messages;
};

inline std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void Require(bool condition) {
    if (!condition) std::abort();
}

// The length a history file has when it ends with its last counted record,
// worked out apart from the readers: the identifier's text, the header
// block, the count, then each record as recordLength(first byte) gives it.
// -1 when the frame or a record does not fit in the size.
template <typename RecordLength>
int64_t CountedLength(const uint8_t* data, size_t size, RecordLength&& recordLength) {
    const auto int32At = [&](int64_t at) -> int64_t {
        if (at < 0 || at + 4 > static_cast<int64_t>(size)) return -1;
        return static_cast<int32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                    static_cast<uint32_t>(data[at + 3]) << 24);
    };
    const int64_t text = int32At(0);
    if (text < 0) return -1;
    int64_t at = 4 + (text > 1 ? text : 0);
    const int64_t header = int32At(at);
    if (header < 0) return -1;
    at += 4 + header;
    const int64_t count = int32At(at);
    if (count < 0) return -1;
    at += 4;
    for (int64_t i = 0; i < count; ++i) {
        if (at >= static_cast<int64_t>(size)) return -1;
        at += recordLength(data[at]);
        if (at > static_cast<int64_t>(size)) return -1;
    }
    return at;
}

}  // namespace historyfuzz
