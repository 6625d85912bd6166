/*
 * Lets the manager pick a file for a composed report and writes the report there. SaveReportAs
 * builds a request (title, the Reports/ folder, the default name, and name filters that
 * NameFiltersOf makes from the "text|pattern" filter) and hands it to a SaveDialog. The SaveDialog
 * shows either the real file dialog or the function installed by SetSaveDialogSeam. ReportFileName
 * turns each choice into the name that is written. An existing file is written only after the
 * overwrite question answers Yes; No shows the same dialog again.
 */
#include "app/SaveReport.h"

#include <QFileDialog>
#include <memory>
#include <utility>

#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "platform/Streams.h"

namespace vornsave {

const char* const kSaveReportTitle = "Save Report As";
const char* const kSaveReportFilter = "Rich text files (*.rtf)|*.RTF|Text File (*txt)|*.TXT";

namespace {

const char* const kExtensions[] = {".rtf", ".txt"};

// Empty until SetSaveDialogSeam installs a function; converting it to bool tells whether one is
// set.
SaveDialogSeam& Seam() {
    static SaveDialogSeam seam;
    return seam;
}

QString QtPath(const AnsiString& path) { return QString::fromStdString(NativePath(path)); }
AnsiString FromQtPath(const QString& path) { return AnsiString::FromUtf8(path.toStdString()); }

// The save dialog of one SaveReportAs call, shown as often as the overwrite
// question sends the manager back to it.
class SaveDialog {
public:
    // The seam is looked up once, here: when one is set, no file dialog is built and Execute calls
    // the seam instead. SaveReportAs asks the overwrite question itself, so the dialog's own
    // question is switched off. Hiding the filter details makes the dialog report only the entry's
    // text (see FilterIndexOf).
    explicit SaveDialog(const TSaveDialogRequest& request) : request_(request) {
        if (Seam()) return;
        dialog_ = std::make_unique<QFileDialog>(nullptr, request.Title.ToQString(), QtPath(request.InitialDir));
        dialog_->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog_->setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog_->setOption(QFileDialog::HideNameFilterDetails, true);
        dialog_->setAcceptMode(QFileDialog::AcceptSave);
        dialog_->setFileMode(QFileDialog::AnyFile);
        dialog_->setNameFilters(request.NameFilters);
        dialog_->selectNameFilter(request.NameFilters.value(request.FilterIndex));
        if (!request.FileName.IsEmpty()) dialog_->selectFile(QtPath(request.FileName));
    }

    bool Execute(TSaveDialogChoice& choice) {
        if (!dialog_) {
            const bool chosen = Seam()(request_, choice);
            if (chosen) {
                // Shown again, the dialog offers what was chosen last.
                request_.FileName = choice.FileName;
                request_.FilterIndex = choice.FilterIndex;
            }
            return chosen;
        }
        if (dialog_->exec() != QDialog::Accepted) return false;
        const QStringList files = dialog_->selectedFiles();
        // A dialog accepted with no file selected counts as cancelled.
        if (files.isEmpty()) return false;
        choice.FileName = FromQtPath(files.first());
        choice.FilterIndex = FilterIndexOf(dialog_->selectedNameFilter());
        return true;
    }

private:
    // The dialog names the chosen entry by the text it shows, which lacks
    // the patterns when they are hidden.
    int FilterIndexOf(const QString& selected) const {
        const QStringList& filters = request_.NameFilters;
        // An exact match is tried first, then the first entry that begins with the shown text:
        // "Rich text files" matches "Rich text files (*.RTF *.rtf)". Anything unmatched falls back
        // to entry 0.
        for (qsizetype i = 0; i < filters.size(); ++i)
            if (filters[i] == selected) return static_cast<int>(i);
        for (qsizetype i = 0; i < filters.size(); ++i)
            if (!selected.isEmpty() && filters[i].startsWith(selected)) return static_cast<int>(i);
        return 0;
    }

    TSaveDialogRequest request_;
    std::unique_ptr<QFileDialog> dialog_;
};

}  // namespace

AnsiString ReportsFolder() { return Application()->UserDataFolder() + "Reports/"; }

AnsiString ReportFileName(const AnsiString& chosen, int filterIndex) {
    // Any index other than 1 counts as entry 0: "June" with index 1 gives "June.txt", and with
    // index 0 or 5 gives "June.rtf".
    const int index = filterIndex == 1 ? 1 : 0;
    return ChangeFileExt(chosen, kExtensions[index]);
}

QStringList NameFiltersOf(const AnsiString& filter) {
    const QStringList parts = filter.ToQString().split(QLatin1Char('|'));
    QStringList filters;
    // Parts come in pairs of text and pattern, and a last part without a pattern is dropped. For
    // "Rich text files|*.RTF" the lower case differs, so the entry becomes "Rich text files (*.RTF
    // *.rtf)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = parts[i + 1];
        QStringList patterns{pattern};
        if (pattern.toLower() != pattern) patterns << pattern.toLower();
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

void SetSaveDialogSeam(SaveDialogSeam seam) { Seam() = std::move(seam); }

}  // namespace vornsave

bool SaveReportAs(const AnsiString& defaultName, TRichEdit* report) {
    using namespace vornsave;
    if (!report) return false;
    const AnsiString folder = ReportsFolder();
    if (!DirectoryExists(folder)) ForceDirectories(folder);

    TSaveDialogRequest request;
    request.Title = kSaveReportTitle;
    request.InitialDir = folder;
    request.FileName = defaultName;
    request.NameFilters = NameFiltersOf(kSaveReportFilter);
    request.FilterIndex = 0;
    SaveDialog dialog(request);

    // No on the overwrite question goes back to the dialog; Cancel, or any answer other than Yes,
    // ends without writing. The existence check is made on the name after its extension is
    // replaced, which is the name actually written.
    for (;;) {
        TSaveDialogChoice choice;
        if (!dialog.Execute(choice)) return false;
        const AnsiString fileName = ReportFileName(choice.FileName, choice.FilterIndex);
        if (FileExists(fileName)) {
            MessageBeep();
            const int answer = MessageDlg("A file named '" + fileName +
                                              "' already exists. Do you want to overwrite the file?",
                                          mtWarning, mbYes | mbNo | mbCancel);
            if (answer == mrNo) continue;
            if (answer != mrYes) return false;
        }
        // The flag is true only for entry 1, the text entry, matching the ".txt" that
        // ReportFileName gave.
        report->SaveToFile(fileName, choice.FilterIndex == 1);
        return true;
    }
}
