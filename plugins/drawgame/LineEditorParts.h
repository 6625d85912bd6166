// What the draw-game line editors share: the template file dialog (a seam
// for the tests), the save name with its overwrite question, template files
// held while read and written in one piece, the line list's rows, and the
// count of lines to generate.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Streams.h"

class QListWidget;


namespace vorn::plugin {

inline constexpr const char* kFileNotFoundText = "Unable to find selected file.";
inline constexpr const char* kFileNotOpenedText =
    "Failed to open the selected file. Ensure the file is not open in another application.";
inline constexpr const char* kTemplateSaveFailureText = "Template save failure.";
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

// The file opened for reading and held alone; kFileNotOpenedText when it
// cannot be opened.
std::unique_ptr<TFileStream> OpenHeldFile(const AnsiString& fileName);
// Writes the object's stream form in one piece: the old file stays whole on failure.
template <typename T>
void WriteObjectFile(const AnsiString& fileName, const T& object) {
    TMemoryStream bytes;
    object.Write(&bytes);
    WriteFileAtomically(fileName, bytes.Memory(), bytes.Size());
}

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
// "Application failed to generate all desired lines. Reached line " n ".".
AnsiString ReachedLineText(int added);

}  // namespace vorn::plugin
