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

}  // namespace historyfuzz
