/*
 * Rotates a syndicate's numbered backups before a save and warns about gambles whose entries could
 * not be read. Every source and target path is built by BuildSyndicateFilePath, so the name rules
 * are checked again at each step. A caller may supply its own copier; otherwise CopyOver copies
 * through a memory stream.
 */
#include "app/SyndicateFiles.h"

#include <algorithm>

#include "app/SyndicateName.h"
#include "app/Vorn_reg.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"

namespace {

// Copies a file over another through a temporary file; the error's text,
// when it fails, goes to failure.
bool CopyOver(const AnsiString& from, const AnsiString& to, AnsiString* failure) {
    // The whole source is loaded into memory, then saved over the target. Any Exception on the way
    // becomes false, with its message put in `failure`.
    try {
        TMemoryStream bytes;
        bytes.LoadFromFile(from);
        bytes.SaveToFile(to);
        return true;
    } catch (const Exception& e) {
        if (failure) *failure = e.Message;
        return false;
    }
}

}  // namespace

bool RotateSyndicateBackups(const AnsiString& folder, const AnsiString& name, int backups,
                            const TFileCopier& copy, AnsiString* failure) {
    // The loop counts down so that each file is copied forward before it is itself overwritten.
    // For example, with 3 backups: .bu2 over .bu3, then .bu1 over .bu2, then .syn over .bu1.
    backups = std::clamp(backups, 0, MaxBackups);
    for (int i = backups; i >= 1; --i) {
        const AnsiString sourceExt = i == 1 ? AnsiString(".syn") : ".bu" + IntToStr(i - 1);
        const AnsiString targetExt = ".bu" + IntToStr(i);
        AnsiString source;
        AnsiString target;
        if (!BuildSyndicateFilePath(folder, name, sourceExt, source) ||
            !BuildSyndicateFilePath(folder, name, targetExt, target)) {
            if (failure) *failure = "The syndicate's name cannot be the name of a file.";
            return false;
        }
        if (!FileExists(source)) continue;
        // With a caller's copier, a failed copy leaves `failure` untouched.
        const bool copied = copy ? copy(source, target) : CopyOver(source, target, failure);
        if (!copied) return false;
    }
    return true;
}

void TellGamblesWithUnreadEntries(const vorn::TSyndicate& syndicate) {
    AnsiString text;
    // Each unread gamble gives one line, joined by newlines. An empty list leaves the text empty,
    // so nothing is shown.
    for (const AnsiString& name : syndicate.GetGamblesWithUnreadEntries()) {
        if (!text.IsEmpty()) text += "\n";
        text += "The entry of the gamble '" + name + "' could not be read and is kept as it is.";
    }
    if (text.IsEmpty()) return;
    MessageBeep();
    MessageDlg(text, mtWarning, mbOK);
}
