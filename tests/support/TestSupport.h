// Helpers shared by the tests.
#pragma once

#include <string>
#include <vector>

#include "platform/AnsiString.h"

namespace vorntest {

// A fresh folder removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // The folder with a trailing "/", as the program's folder texts end.
    AnsiString Folder() const { return AnsiString::FromUtf8(path_ + "/"); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// "01 0A ff" -> bytes; blanks and "|" are ignored.
std::vector<uint8_t> Hex(const std::string& text);

// The process-wide folder made for this test run (HOME and XDG folders live below it).
const std::string& RunFolder();
// The build's run-time folder (the program's folder).
std::string RuntimeDir();

}  // namespace vorntest
