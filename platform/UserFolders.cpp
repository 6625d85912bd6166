/*
 * Finds the user's own folders: HOME when it is absolute, otherwise the password database entry of
 * the real user, and the XDG config and data folders taken from their variables or placed below
 * that home. Every result is an absolute path or empty.
 */
#include "platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace vfolders {

namespace {

// An environment folder counts only as an absolute path, as the XDG base
// directory rules say; a relative one is ignored.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string PasswordHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system sets no limit, so 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::string();
    return found->pw_dir[0] == '/' ? std::string(found->pw_dir) : std::string();
}

std::string BelowHome(const char* variable, const char* defaultBelowHome) {
    std::string folder = AbsoluteEnv(variable);
    if (!folder.empty()) return folder;
    const std::string home = HomeFolder();
    // Without a home the answer stays empty, because appending to an empty home would give a
    // folder under the root.
    return home.empty() ? std::string() : home + defaultBelowHome;
}

}  // namespace

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    return home.empty() ? PasswordHome() : home;
}

std::string ConfigHome() { return BelowHome("XDG_CONFIG_HOME", "/.config"); }

std::string DataHome() { return BelowHome("XDG_DATA_HOME", "/.local/share"); }

}  // namespace vfolders
