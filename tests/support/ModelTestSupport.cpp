/*
 * Sets up and clears the program folder for the model tests, and adds small helpers for streams,
 * history and money. The TProgramFolder constructor points the application's executable name and
 * user data folder at temporary folders, and the plug-in's log and configuration variables at
 * files in the program folder. The destructor empties both names and removes the variables.
 * Configure and Unconfigure change config_ and then rewrite the whole configuration file, so the
 * file always matches the map. Log, Calls and ClearLog read or delete the log file the plug-in
 * writes.
 */
#include "tests/support/ModelTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Streams.h"

namespace vorntest {

TProgramFolder::TProgramFolder() {
    // The games folder exists from the start because Install copies into it.
    std::filesystem::create_directories(dir_.Path() + "/Games");
    Application()->SetExeName(AnsiString::FromUtf8(dir_.Path() + "/Vorn"));
    Application()->SetUserDataFolder(AnsiString::FromUtf8(DataFolder()));
    setenv("VORN_TESTPLUGIN_LOG", (dir_.Path() + "/plugin.log").c_str(), 1);
    setenv("VORN_TESTPLUGIN_CONFIG", (dir_.Path() + "/plugin.cfg").c_str(), 1);
    // The configuration file exists, empty, before any key is set.
    WriteConfig();
    vorn::ForgetUnloadableLibraryReports();
}

TProgramFolder::~TProgramFolder() {
    Application()->SetExeName(AnsiString());
    Application()->SetUserDataFolder(AnsiString());
    unsetenv("VORN_TESTPLUGIN_LOG");
    unsetenv("VORN_TESTPLUGIN_CONFIG");
    vorn::ForgetUnloadableLibraryReports();
}

AnsiString TProgramFolder::Install(const std::string& variant, const std::string& fileName) const {
    const std::string source = std::string(VORN_TEST_PLUGIN_DIR) + "/" + variant + ".dll";
    // overwrite_existing lets a test install another variant under a name already used and replace
    // the earlier copy.
    std::filesystem::copy_file(source, GamesFolder() + fileName, std::filesystem::copy_options::overwrite_existing);
    return GamePath(fileName);
}

// std::filesystem::remove returns false without throwing when the file is absent, so removing
// twice is harmless.
void TProgramFolder::Remove(const std::string& fileName) const { std::filesystem::remove(GamesFolder() + fileName); }

void TProgramFolder::Configure(const std::string& key, const std::string& value) {
    config_[key] = value;
    WriteConfig();
}

void TProgramFolder::Unconfigure(const std::string& key) {
    config_.erase(key);
    WriteConfig();
}

void TProgramFolder::WriteConfig() const {
    // Each write truncates the file and lists every key as "key=value" per line, in the map's
    // sorted key order.
    std::ofstream out(dir_.Path() + "/plugin.cfg", std::ios::trunc);
    for (const auto& [key, value] : config_) out << key << "=" << value << "\n";
}

std::vector<std::string> TProgramFolder::Log() const {
    std::vector<std::string> lines;
    // A missing log file yields an empty list, because the first getline already fails.
    std::ifstream in(dir_.Path() + "/plugin.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> TProgramFolder::Calls() const {
    std::vector<std::string> calls;
    for (const std::string& line : Log()) {
        // Load events are skipped. Every other line keeps only its first word, so "Buy 3 tickets"
        // becomes "Buy".
        if (line == "attach" || line == "detach") continue;
        calls.push_back(line.substr(0, line.find(' ')));
    }
    return calls;
}

void TProgramFolder::ClearLog() const { std::filesystem::remove(dir_.Path() + "/plugin.log"); }

TFixedClock::TFixedClock(TDateTime now) { vclock::SetFixedNow(now); }
TFixedClock::~TFixedClock() { vclock::SetFixedNow(std::nullopt); }

std::vector<uint8_t> BytesOf(const TMemoryStream& stream) { return stream.Bytes(); }

std::vector<uint8_t> StreamString(const std::string& text) {
    std::vector<uint8_t> out;
    // The length counts a terminating zero and is written as 4 little-endian bytes. "ab" gives 03
    // 00 00 00 'a' 'b' 00, while an empty text gives 01 00 00 00 with no bytes after it.
    const uint32_t count = static_cast<uint32_t>(text.size() + 1);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(count >> (8 * i)));
    if (!text.empty()) {
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    }
    return out;
}

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

THistoryMark::THistoryMark(const vorn::TSyndicate& syndicate)
    : syndicate_(syndicate), start_(syndicate.GetHistoryCount()) {}

// start_ is the history count when the mark was made, so only lines added since then are read.
std::vector<std::string> THistoryMark::Events() const {
    std::vector<std::string> events;
    const TStringList& history = syndicate_.GetHistory();
    for (int i = start_; i < history.Count(); ++i) {
        const std::string line = history[i].str();
        // Everything up to and including the first " - " is cut, so "<date time> - Member 100
        // joined" gives "Member 100 joined". A line without the separator is kept whole.
        const size_t separator = line.find(" - ");
        events.push_back(separator == std::string::npos ? line : line.substr(separator + 3));
    }
    return events;
}

Currency Kitty(const vorn::TSyndicate& syndicate) {
    Currency sum = syndicate.GetIndivisibleCashSum();
    for (const vorn::TMember& member : syndicate.GetMembers()) sum += member.GetCredit();
    return sum;
}

}  // namespace vorntest
