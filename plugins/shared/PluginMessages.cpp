/*
 * Decides whether message boxes are held back, and sends error text either to a box or to the log.
 * The module life reports each start, each exit and every export's entry and exit, with nested
 * queries counted by depth. ShowFailure and AskRetry log instead of showing when messages are held
 * back, while ShowErrorBox and ShowModifyGameError always show their box.
 */
#include "plugins/shared/PluginMessages.h"

#include <QtGlobal>

#include "platform/Application.h"
#include "platform/Messages.h"

namespace vorn::plugin {

namespace {

struct TMessageState {
    bool exiting = false;
    bool ordinaryCallSeen = false;  // this load served an export other than a query
    int queryDepth = 0;             // query exports on the stack
};

TMessageState g_messages;

// Answers true when the text went to the log instead of a box.
bool Logged(const AnsiString& text) {
    if (!MessagesHeldBack()) return false;
    qWarning("%s", text.ToUtf8().c_str());
    return true;
}

}  // namespace

// A load that answered only queries is held back while it exits, because ordinaryCallSeen is still
// false.
bool MessagesHeldBack() { return g_messages.queryDepth > 0 || (g_messages.exiting && !g_messages.ordinaryCallSeen); }

// Cleared at each start, so an ordinary call from an earlier load cannot let this load's exit show
// boxes.
void NoteModuleStarted() { g_messages.ordinaryCallSeen = false; }
void NoteModuleExiting(bool exiting) { g_messages.exiting = exiting; }

void NoteCallEntered(TCallKind kind) {
    if (kind == TCallKind::Query)
        ++g_messages.queryDepth;
    else
        g_messages.ordinaryCallSeen = true;
}

void NoteCallLeft(TCallKind kind) {
    // Leaving an ordinary call leaves ordinaryCallSeen set until the next start.
    if (kind == TCallKind::Query) --g_messages.queryDepth;
}

void ShowFailure(const AnsiString& text) {
    if (Logged(text)) return;
    MessageBeep();
    MessageDlg(text, mtError, mbOK);
}

bool AskRetry(const AnsiString& text) {
    if (Logged(text)) return false;
    MessageBeep();
    return MessageDlg(text, mtError, mbRetry | mbIgnore) == mrRetry;
}

void ShowErrorBox(const AnsiString& text) {
    MessageBeep();
    MessageDlg(text, mtError, mbOK);
}

void ShowModifyGameError() {
    ApplicationMessageBox("In ModifyGame(), this is an error, since the game caps show itcan not be modified.",
                          Application()->Title, MB_OK);
}

}  // namespace vorn::plugin
