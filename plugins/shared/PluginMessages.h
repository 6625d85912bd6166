// The plug-in's message boxes. The messages of the shared draw-game code
// (histories, settings) are shown after the exclamation beep, unless the
// module holds its messages back (a query export, MessagesHeldBack): then
// the text goes to the log and a question takes the answer that asks
// nothing of the user.
#pragma once

#include "platform/AnsiString.h"

namespace vorn::plugin {

// What an export call is. A query only answers (the program asks from its
// timer and while it builds its lists) and never shows a box; any other
// export may ask and tell.
enum class TCallKind { Ordinary, Query };

// True while a query export runs, and while the exit of a load that served
// queries only runs: messages are then written to the log, not shown.
bool MessagesHeldBack();

// The module life (PluginModule.cpp) keeps these up to date.
void NoteModuleStarted();
void NoteModuleExiting(bool exiting);
void NoteCallEntered(TCallKind kind);
void NoteCallLeft(TCallKind kind);

// An error box with one OK button.
void ShowFailure(const AnsiString& text);
// An error box with Retry and Ignore: true for Retry. Held back: Ignore.
bool AskRetry(const AnsiString& text);

// The exclamation beep, then an error box with one OK button, whatever the
// call: the answer to what the user asked for.
void ShowErrorBox(const AnsiString& text);

// The plain box (no beep) of ModifyGame in a plug-in whose game caps never
// offer that action.
void ShowModifyGameError();

}  // namespace vorn::plugin
