/*
 * Supplies the template file dialog through a replaceable function, the save-name loop with its
 * overwrite question, helpers for the line list's rows, and the check of a generation count.
 * ShowTemplateFileDialog prefers the function set by SetTemplateFileDialog and otherwise shows a
 * non-native Qt dialog; ChooseTemplateSaveName calls it until a name is settled. The row helpers
 * work on ascending row numbers, which DeleteRows walks from the end.
 */
#include "plugins/drawgame/LineEditorParts.h"

#include <QFileDialog>
#include <QListWidget>
#include <algorithm>

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/UpDown.h"

namespace vorn::plugin {

namespace {

TTemplateFileDialog& FileDialogSeam() {
    // One function for the whole process, empty until SetTemplateFileDialog fills it; while it is
    // empty the system dialog is used.
    static TTemplateFileDialog seam;
    return seam;
}

bool ShowSystemFileDialog(TTemplateFileRequest& request, const QString& templatesFilter) {
    QFileDialog dialog(nullptr, request.Save ? QString::fromLatin1("Save Template") : QString::fromLatin1("Open Template"),
                       request.Folder.ToQString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString textList = QString::fromLatin1("Text List (*.txt *.TXT)");
    if (request.Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The editor asks its own question before it overwrites.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilters({templatesFilter});
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({templatesFilter, textList});
    }
    if (!request.FileName.IsEmpty()) dialog.selectFile(request.FileName.ToQString());
    // A cancel, or an accept with no file, leaves request unchanged and answers false.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    request.FileName = AnsiString::FromQString(dialog.selectedFiles().front());
    // TextList is set only when opening with the text-list filter selected; a save always clears
    // it.
    request.TextList = !request.Save && dialog.selectedNameFilter() == textList;
    return true;
}

}  // namespace

void SetTemplateFileDialog(TTemplateFileDialog dialog) { FileDialogSeam() = std::move(dialog); }

bool ShowTemplateFileDialog(TTemplateFileRequest& request, const QString& templatesFilter) {
    return FileDialogSeam() ? FileDialogSeam()(request) : ShowSystemFileDialog(request, templatesFilter);
}

AnsiString ChooseTemplateSaveName(const AnsiString& folder, const char* extension, const QString& templatesFilter) {
    TTemplateFileRequest request;
    request.Save = true;
    request.Folder = folder;
    for (;;) {
        // The name is cleared each round, so every dialog opens with nothing preselected, even
        // after No.
        request.FileName = AnsiString();
        if (!ShowTemplateFileDialog(request, templatesFilter)) return AnsiString();
        // The chosen name's extension is replaced, so the existence check is made on the file that
        // will be written.
        const AnsiString fileName = ChangeFileExt(request.FileName, extension);
        if (!FileExists(fileName)) return fileName;
        MessageBeep();
        const int answer =
            MessageDlg("Template \"" + fileName + "\" already exists, do you wish to over-write the template?",
                       mtWarning, mbYes | mbNo | mbCancel);
        if (answer == mrYes) return fileName;
        // Cancel, or any answer other than Yes and No, ends with an empty name; only No asks
        // again.
        if (answer != mrNo) return AnsiString();
    }
}

std::vector<int> SelectedRows(const QListWidget* list) {
    std::vector<int> rows;
    for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DeleteRows(QListWidget* list, const std::vector<int>& rows) {
    // The blocker keeps the list's signals from reaching handlers while items are removed one by
    // one.
    const QSignalBlocker block(list);
    list->setUpdatesEnabled(false);
    // Deleting from the highest row keeps the lower rows' numbers valid: with rows 2 and 5, row 5
    // goes first, so 2 still names the same item.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) delete list->takeItem(*row);
    list->setUpdatesEnabled(true);
}

void AppendItems(QListWidget* list, const QStringList& texts) {
    list->setUpdatesEnabled(false);
    list->addItems(texts);
    list->setUpdatesEnabled(true);
}

bool IsGenerationCount(const QString& text, int most) {
    int count = 0;
    // A count below 1 or above most answers false rather than raising.
    return TUpDown::ReadWholeNumber(text, count, true) && count >= 1 && count <= most;
}

int ReadGenerationCount(const QString& text, int most) {
    int count = 0;
    if (!TUpDown::ReadWholeNumber(text, count, true))
        throw EConvertError("'" + AnsiString::FromQString(text) + "' is not a valid integer value");
    if (count > most) throw Exception("Too many");
    if (count < 1) throw Exception("Zero or Neg");
    return count;
}

}  // namespace vorn::plugin
