// A game plug-in as the program knows it, in memory only: its library's
// path, the game's display name and icons, its status and capabilities and
// its version word.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/PluginBinding.h"
#include "platform/AnsiString.h"
#include "platform/Bitmap.h"

namespace vorn {

class TGame {
public:
    // Asks the library (silently, when it cannot be loaded) for the game's
    // name, icons, capabilities and status.
    TGame(const AnsiString& libraryPath, uint32_t version);
    TGame(const TGame& other);
    TGame& operator=(const TGame& other);
    TGame(TGame&& other) noexcept;
    TGame& operator=(TGame&& other) noexcept;
    ~TGame();

    AnsiString GetFileName() const { return FileName; }
    AnsiString GetName() const { return Name; }
    TBitmap* GetSmallIcon() const { return SmallIcon.get(); }
    TBitmap* GetLargeIcon() const { return LargeIcon.get(); }
    uint8_t GetStatus() const { return Status; }
    uint8_t GetCaps() const { return Caps; }
    uint32_t GetVersion() const { return Version; }
    void SetStatus(uint8_t status) { Status = status; }

    // ---- calls into the game's plug-in ----
    // Each loads the library, calls one export and frees it. The ones with a
    // capability refuse, with a message and without loading anything, when
    // the game lacks it. A library that cannot be loaded is reported; a
    // missing export answers the failure value without a message.

    // GetGameStatus. The periodic query passes OncePerLibrary, so a library
    // that disappeared is reported once, not at every tick.
    bool UpdateStatus(TLoadFailureReport report = TLoadFailureReport::Always);
    // UpdateGame, DisplayGame: whether results changed; the plug-in writes Status.
    bool Update();
    bool Display();
    void Modify();
    void CreateTemplate();
    void CheckSingleTickets();
    // ClearRegistry: false keeps the game from being removed.
    bool ClearRegistry();
    void About();

private:
    void LoadIcons();
    bool HasCap(uint8_t cap, const char* feature) const;

    AnsiString FileName;
    AnsiString Name;
    std::unique_ptr<TBitmap> SmallIcon;
    std::unique_ptr<TBitmap> LargeIcon;
    uint8_t Status = 0;
    uint8_t Caps = 0;
    uint32_t Version = 0;
};

// Finds the game plug-ins: every "*.dll" (any case) in the games folder that
// can be loaded and exports VornVersion, in the order of their file names.
// Libraries that cannot be loaded or are no game are left out silently.
// Game i of the result is item i of the game list, whose text is the
// library's file name without folder.
std::vector<TGame> ScanGamePlugins();

}  // namespace vorn
