// Appending text at the very end of an edit or rich-edit control, whatever
// its selection, with the attributes set for the selection just before.
#pragma once

#include "platform/AnsiString.h"

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class TRichEdit;

void AppendEditText(QLineEdit* control, const AnsiString& text);
void AppendEditText(QPlainTextEdit* control, const AnsiString& text);
void AppendEditText(QTextEdit* control, const AnsiString& text);
void AppendEditText(TRichEdit* control, const AnsiString& text);
