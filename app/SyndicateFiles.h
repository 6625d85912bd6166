// The files a syndicate is kept in: its ".syn" file and the numbered backup
// copies made at every save, all in one folder and all named after the
// syndicate.
#pragma once

#include <functional>

#include "platform/AnsiString.h"

namespace vorn {
class TSyndicate;
}

// Copies a file over another one; false when the copy failed.
using TFileCopier = std::function<bool(const AnsiString& from, const AnsiString& to)>;

// Rotates the backups of the syndicate named `name` in `folder` before a
// save: for i = backups down to 1, the file ".bu(i-1)" (".syn" for i = 1),
// when it exists, is copied over ".bu(i)". A missing source is skipped; the
// first failed copy ends the rotation and the answer is false. The number is
// kept within 0..5; 0 makes no backup. A name that cannot be a file name
// fails at once. Without a copier each copy is written atomically, and why
// a copy failed goes to `failure` when given.
bool RotateSyndicateBackups(const AnsiString& folder, const AnsiString& name, int backups,
                            const TFileCopier& copy = nullptr, AnsiString* failure = nullptr);

// After a syndicate file was opened: when its games could not read the
// entries of some gambles, the exclamation beep and one warning box that
// names each of them; nothing otherwise.
void TellGamblesWithUnreadEntries(const vorn::TSyndicate& syndicate);
