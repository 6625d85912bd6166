// The one application object of the process, shared by the program and
// every plug-in: its Tag carries the host information record.
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"

class QWidget;

class TApplication {
public:
    intptr_t Tag = 0;
    AnsiString Title;
    AnsiString HelpFile;

    // The executable's full path and its folder with a trailing "/".
    AnsiString ExeName() const;
    AnsiString ProgramFolder() const;
    void SetExeName(const AnsiString& path);  // tests; empty restores the real one
    // The folder of the user's own files, with a trailing "/":
    // $XDG_DATA_HOME/vorn/ (by default ~/.local/share/vorn/). Syndicates,
    // reports and the games' data live below it, never in the program's
    // folder, which may be read-only. Empty when the user has no home folder.
    AnsiString UserDataFolder() const;
    void SetUserDataFolder(const AnsiString& folder);  // tests; empty restores the real one

    // Minimising and restoring the program's windows.
    void Minimize();
    void Restore();
    bool IsMinimized() const { return minimized_; }
    void SetMainForm(QWidget* form) { mainForm_ = form; }
    QWidget* MainForm() const { return mainForm_; }
    // Handles pending events (the framework's ProcessMessages).
    void ProcessMessages();

private:
    AnsiString exeOverride_;
    AnsiString dataOverride_;
    QWidget* mainForm_ = nullptr;
    bool minimized_ = false;
};

TApplication* Application();

// Joins a folder text ending in "/" with a name, the way the program builds
// every path below its folders.
AnsiString IncludeTrailingPathDelimiter(const AnsiString& folder);
AnsiString ExtractFilePath(const AnsiString& fileName);  // with the trailing "/"
AnsiString ExtractFileName(const AnsiString& fileName);
AnsiString ExtractFileExt(const AnsiString& fileName);   // with the dot, "" when none
AnsiString ChangeFileExt(const AnsiString& fileName, const AnsiString& extension);
bool FileExists(const AnsiString& fileName);
bool DirectoryExists(const AnsiString& folder);
bool CreateDir(const AnsiString& folder);        // one level
bool ForceDirectories(const AnsiString& folder);  // every missing level
bool DeleteFile(const AnsiString& fileName);
bool RenameFile(const AnsiString& from, const AnsiString& to);  // never replaces
// Copies, replacing the target unless failIfExists.
bool CopyFile(const AnsiString& from, const AnsiString& to, bool failIfExists);
