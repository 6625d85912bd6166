/*
 * Provides the process-wide TApplication, built on the first call to Application(), and the path
 * and file helpers the program uses. The executable and user-data folders come from the system
 * unless a non-empty override was set. Minimize and Restore keep a flag in step with the main
 * form, which may be absent. The file helpers take '/'-separated AnsiString paths, pass each
 * through NativePath before the POSIX or std::filesystem call, and report the outcome through
 * their bool result.
 */
#include "platform/Application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Streams.h"
#include "platform/UserFolders.h"

// A function-local static, so the object is built on first use and every caller gets the same
// pointer.
TApplication* Application() {
    static TApplication app;
    return &app;
}

AnsiString TApplication::ExeName() const {
    if (!exeOverride_.IsEmpty()) return exeOverride_;
    char buf[4096];
    // readlink adds no terminator, so one byte is held back for it. A failed or empty read gives
    // an empty name.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return AnsiString();
    buf[n] = '\0';
    // Path bytes are read as UTF-8 and stored as Windows-1252, so characters with no 1252 byte
    // come back as '?'.
    return AnsiString::FromUtf8(buf);
}

AnsiString TApplication::ProgramFolder() const { return ExtractFilePath(ExeName()); }

void TApplication::SetExeName(const AnsiString& path) { exeOverride_ = path; }

AnsiString TApplication::UserDataFolder() const {
    if (!dataOverride_.IsEmpty()) return IncludeTrailingPathDelimiter(dataOverride_);
    // An empty data home gives an empty folder rather than a relative "vorn/".
    const std::string data = vfolders::DataHome();
    return data.empty() ? AnsiString() : AnsiString::FromUtf8(data + "/vorn/");
}

void TApplication::SetUserDataFolder(const AnsiString& folder) { dataOverride_ = folder; }

void TApplication::Minimize() {
    // The flag is set even when no main form is registered.
    minimized_ = true;
    if (mainForm_) mainForm_->showMinimized();
}

void TApplication::Restore() {
    minimized_ = false;
    // Only a form that is actually minimised is shown normal, so a maximised form stays maximised.
    if (mainForm_ && mainForm_->isMinimized()) mainForm_->showNormal();
}

void TApplication::ProcessMessages() {
    // Does nothing when no QCoreApplication exists.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

AnsiString IncludeTrailingPathDelimiter(const AnsiString& folder) {
    // folder[Length()] is the last byte under 1-based indexing. The empty check must come first
    // because index 0 would throw.
    if (folder.IsEmpty() || folder[folder.Length()] == '/') return folder;
    return folder + "/";
}

AnsiString ExtractFilePath(const AnsiString& fileName) {
    const std::string& s = fileName.str();
    size_t slash = s.rfind('/');
    if (slash == std::string::npos) return AnsiString();
    return AnsiString(s.substr(0, slash + 1));
}

AnsiString ExtractFileName(const AnsiString& fileName) {
    const std::string& s = fileName.str();
    size_t slash = s.rfind('/');
    return slash == std::string::npos ? fileName : AnsiString(s.substr(slash + 1));
}

// Searches only the name part, so a dot in a folder name is ignored: "/a.b/c" gives "".
AnsiString ExtractFileExt(const AnsiString& fileName) {
    const std::string name = ExtractFileName(fileName).str();
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? AnsiString() : AnsiString(name.substr(dot));
}

AnsiString ChangeFileExt(const AnsiString& fileName, const AnsiString& extension) {
    const AnsiString ext = ExtractFileExt(fileName);
    // Keeps everything before the old extension and appends the new one: "x.txt" with ".bak" gives
    // "x.bak". Without an old extension, the new one is simply added.
    AnsiString base = fileName.SubString(1, fileName.Length() - ext.Length());
    return base + extension;
}

bool FileExists(const AnsiString& fileName) {
    struct stat st {};
    return ::stat(NativePath(fileName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const AnsiString& folder) {
    struct stat st {};
    return ::stat(NativePath(folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(const AnsiString& folder) { return ::mkdir(NativePath(folder).c_str(), 0755) == 0; }

bool ForceDirectories(const AnsiString& folder) {
    std::error_code ec;
    // Errors are ignored and success is judged by whether the folder exists afterwards, so an
    // existing folder gives true.
    std::filesystem::create_directories(NativePath(folder), ec);
    return DirectoryExists(folder);
}

bool DeleteFile(const AnsiString& fileName) { return ::unlink(NativePath(fileName).c_str()) == 0; }

bool RenameFile(const AnsiString& from, const AnsiString& to) {
    const std::string target = NativePath(to);
    struct stat st {};
    // lstat also sees a dangling symbolic link, so such a link blocks the rename too.
    if (::lstat(target.c_str(), &st) == 0) return false;  // never replaces
    return ::rename(NativePath(from).c_str(), target.c_str()) == 0;
}

bool CopyFile(const AnsiString& from, const AnsiString& to, bool failIfExists) {
    // With failIfExists false the target is replaced. The whole source is held in memory during
    // the copy.
    if (failIfExists && FileExists(to)) return false;
    try {
        TMemoryStream bytes;
        bytes.LoadFromFile(from);
        bytes.SaveToFile(to);  // atomic: the old target stays whole until the copy is complete
        return true;
    } catch (...) {
        return false;
    }
}
