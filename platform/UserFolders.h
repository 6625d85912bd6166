// Where the user's own files live: the home folder (HOME, or the password
// database when HOME is unset) and the XDG base folders below it. Nothing
// here ever falls back to a folder that other users share.
#pragma once

#include <string>

namespace vfolders {

// The user's home folder: HOME when it is an absolute path, otherwise the
// home folder the password database gives for the real user; empty when
// neither is known.
std::string HomeFolder();
// $XDG_CONFIG_HOME, or the home folder + "/.config"; empty without a home.
std::string ConfigHome();
// $XDG_DATA_HOME, or the home folder + "/.local/share"; empty without a home.
std::string DataHome();

}  // namespace vfolders
