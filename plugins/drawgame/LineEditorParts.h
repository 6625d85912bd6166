// What the draw-game line editors share: the template file dialog (a seam
// for the tests), the save name with its overwrite question, the line
// list's rows, and the count of lines to generate; the template files
// themselves are TemplateFiles.h.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Streams.h"
#include "plugins/drawgame/TemplateFiles.h"

class QListWidget;


namespace vorn::plugin {

// A feature withheld from the old host (product version 1.0).
inline constexpr const char* kNewerHostText =
    "This feature requires you to be using a more up to date version of the Vorn manager. To upgrade go to the "
    "Halvane Software web site.";

// What a template file dialog is asked, and what it answers.
struct TTemplateFileRequest {
    bool Save = false;
    AnsiString Folder;      // the initial folder
    AnsiString FileName;    // in: the name to show; out: the chosen file
    bool TextList = false;  // out, when opening: the text-list file type was chosen
};
// Shows the open or save dialog; false when it was cancelled. Tests put
// their own in place of the system's; null restores it.
using TTemplateFileDialog = std::function<bool(TTemplateFileRequest& request)>;
void SetTemplateFileDialog(TTemplateFileDialog dialog);
// The seam's dialog, or the system's offering the templates' file type
// ("Lotto Templates (*.nltm *.NLTM)") and, when opening, text lists.
bool ShowTemplateFileDialog(TTemplateFileRequest& request, const QString& templatesFilter);

// Asks for the name to save a template under, in the folder: the chosen
// name with the extension; an existing file is asked about (Yes takes it,
// No asks for another name, Cancel ends). Empty when cancelled.
AnsiString ChooseTemplateSaveName(const AnsiString& folder, const char* extension, const QString& templatesFilter);

// The rows of the list's selected items, ascending.
std::vector<int> SelectedRows(const QListWidget* list);
// Deletes the items at the rows (ascending) from the last, without the
// list's signals, inside one update bracket.
void DeleteRows(QListWidget* list, const std::vector<int>& rows);
// Appends the texts inside one update bracket.
void AppendItems(QListWidget* list, const QStringList& texts);

// The count of lines to generate as the edit shows it ("5,000" is 5000):
// true for a count from 1 to most.
bool IsGenerationCount(const QString& text, int most);
// The same count, or the failure: "Too many", "Zero or Neg", or the
// framework's conversion text.
int ReadGenerationCount(const QString& text, int most);

}  // namespace vorn::plugin
