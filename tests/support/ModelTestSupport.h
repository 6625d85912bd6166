// Helpers of the model tests: a program folder of their own with a games
// folder that holds copies of the test plug-in, a fixed clock, and the events
// and money of a syndicate.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "tests/support/TestSupport.h"

class TMemoryStream;

namespace vorn {
class TSyndicate;
}

namespace vorntest {

// Points the program's folder at a fresh temporary folder with an empty
// "Games/" below it, the user's data folder at another fresh folder, and the
// test plug-in's log and configuration files at files of the program's
// folder. Everything is restored when the object goes.
class TProgramFolder {
public:
    TProgramFolder();
    ~TProgramFolder();
    TProgramFolder(const TProgramFolder&) = delete;
    TProgramFolder& operator=(const TProgramFolder&) = delete;

    std::string Folder() const { return dir_.Path() + "/"; }
    // The user's data folder of this program (syndicates, reports).
    std::string DataFolder() const { return data_.Path() + "/"; }
    std::string GamesFolder() const { return dir_.Path() + "/Games/"; }
    AnsiString GamePath(const std::string& fileName) const { return AnsiString::FromUtf8(GamesFolder() + fileName); }
    // Copies a built variant of the test plug-in ("Test", "NoVersion",
    // "VersionOnly") into the games folder under the given file name.
    AnsiString Install(const std::string& variant, const std::string& fileName) const;
    void Remove(const std::string& fileName) const;

    // Sets one key of the test plug-in's configuration.
    void Configure(const std::string& key, const std::string& value);
    void Unconfigure(const std::string& key);

    // The plug-in's log, one entry per line.
    std::vector<std::string> Log() const;
    // Only the names of the exports called, in order (no load events).
    std::vector<std::string> Calls() const;
    void ClearLog() const;

private:
    void WriteConfig() const;

    TempDir dir_;
    TempDir data_;
    std::map<std::string, std::string> config_;
};

// Fixes "now" for its lifetime.
class TFixedClock {
public:
    explicit TFixedClock(TDateTime now);
    ~TFixedClock();
    TFixedClock(const TFixedClock&) = delete;
    TFixedClock& operator=(const TFixedClock&) = delete;
};

// The event texts of the history lines added since the mark, without their
// date and time.
class THistoryMark {
public:
    explicit THistoryMark(const vorn::TSyndicate& syndicate);
    std::vector<std::string> Events() const;

private:
    const vorn::TSyndicate& syndicate_;
    int start_;
};

// The sum of every member's credit plus the cash sum.
Currency Kitty(const vorn::TSyndicate& syndicate);

// An amount as the history lines show it with the tests' pound sign:
// Pound("2.50") is "£2.50" in Windows-1252.
inline std::string Pound(const char* amount) { return std::string("\xA3") + amount; }

std::vector<uint8_t> BytesOf(const TMemoryStream& stream);
// The stream form of a text, as the tests spell files out.
std::vector<uint8_t> StreamString(const std::string& text);
void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes);

}  // namespace vorntest
