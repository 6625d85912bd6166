// Saving a composed report as rich text or plain text in a file of the
// manager's choice; the save dialog starts in the Reports/ folder of the
// user's data folder, made when it is missing.
#pragma once

#include <QStringList>
#include <functional>

#include "platform/AnsiString.h"

class TRichEdit;

// Shows the save dialog and writes the report; true when the file was
// written. Cancelling the dialog or the overwrite question answers false and
// writes nothing. A file that cannot be written raises EWriteError.
bool SaveReportAs(const AnsiString& defaultName, TRichEdit* report);

namespace vornsave {

// The save dialog's title and filter, in the framework's "text|pattern" form.
extern const char* const kSaveReportTitle;
extern const char* const kSaveReportFilter;

// The Reports/ folder of the user's data folder (with the trailing "/").
AnsiString ReportsFolder();

// The name that is written: the chosen name with the chosen filter entry's
// extension in place of its own, or added when it has none (".rtf" for
// entry 0, ".txt" for entry 1).
AnsiString ReportFileName(const AnsiString& chosen, int filterIndex);

// A filter in the framework's form as the file dialog's name filters: each
// entry "text (patterns)", its pattern in upper and lower case (file names
// are case-sensitive here). The dialog shows only the text.
QStringList NameFiltersOf(const AnsiString& filter);

// What a save dialog is asked to show, and what the manager chose.
struct TSaveDialogRequest {
    AnsiString Title;
    AnsiString InitialDir;
    AnsiString FileName;
    QStringList NameFilters;
    int FilterIndex = 0;
};
struct TSaveDialogChoice {
    AnsiString FileName;
    int FilterIndex = 0;
};
// Stands in for the file dialog (tests of callers that must not open one).
// Answers false for a cancelled dialog. An empty function restores the
// real dialog.
using SaveDialogSeam = std::function<bool(const TSaveDialogRequest&, TSaveDialogChoice&)>;
void SetSaveDialogSeam(SaveDialogSeam seam);

}  // namespace vornsave
