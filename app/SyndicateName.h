// A syndicate's name is also the base name of its file, so it may hold
// nothing that would make a path: these rules are applied while the name is
// typed and again whenever a file path is built from it.
#pragma once

#include <QString>

#include "platform/AnsiString.h"

// Whether the character may stand in a syndicate name: not one of
// < > : " / \ | *, no control character, and one that Windows-1252 (the
// character set syndicate files keep their texts in) can hold.
bool IsSyndicateNameChar(QChar c);

// The name with every character that may not stand in it removed, and with
// its leading blanks and dots removed (so neither "." nor ".." nor a hidden
// file name can result). removedBeforeCaret, when given, receives how many
// of the characters before caretPosition were removed.
QString CleanSyndicateName(const QString& text, int caretPosition = 0, int* removedBeforeCaret = nullptr);

// Whether the name can be a file's base name below a folder: not empty,
// every character allowed, no leading dot or blank, and short enough for the
// longest file the program makes from it (the fifth backup).
bool IsSafeSyndicateName(const AnsiString& name);

// The path of the file folder + name + extension (".syn", ".bu1" ...).
// Answers false, leaving path empty, when the name is not a safe syndicate
// name or the result would not be a file directly inside the folder.
bool BuildSyndicateFilePath(const AnsiString& folder, const AnsiString& name, const AnsiString& extension,
                            AnsiString& path);
