/*
 * Runs the program's open and save dialogs. A request goes to the installed hook when there is
 * one, otherwise to a modal QFileDialog whose filters come from QtNameFilters. Either way, a
 * cancel or an empty choice returns false and leaves path untouched.
 */
#include "app/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace {

// Empty until SetFileDialogHook installs a function.
TFileDialogHook& Hook() {
    static TFileDialogHook hook;
    return hook;
}

}  // namespace

void SetFileDialogHook(TFileDialogHook hook) { Hook() = std::move(hook); }

QStringList QtNameFilters(const QString& filter) {
    QStringList out;
    const QStringList parts = filter.split(u'|');
    // The parts are read in pairs of description and patterns; a trailing odd part is ignored, so
    // "A|*.a|B" yields one filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString p = pattern.trimmed();
            // Each pattern is added trimmed, lower-case and upper-case, without duplicates:
            // "*.Syn" gives "*.Syn *.syn *.SYN", and "*.syn" gives "*.syn *.SYN".
            if (!patterns.contains(p)) patterns << p;
            if (!patterns.contains(p.toLower())) patterns << p.toLower();
            if (!patterns.contains(p.toUpper())) patterns << p.toUpper();
        }
        out << parts[i] + " (" + patterns.join(u' ') + ")";
    }
    return out;
}

bool ExecuteFileDialog(QWidget* parent, const TFileDialogRequest& request, AnsiString& path) {
    QString chosen;
    if (Hook()) {
        // A false answer or an empty name from the hook counts as a cancel.
        if (!Hook()(request, chosen) || chosen.isEmpty()) return false;
        path = AnsiString::FromQString(chosen);
        return true;
    }
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(request.kind == TFileDialogRequest::Save ? QFileDialog::AcceptSave
                                                                  : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.kind == TFileDialogRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog asks nothing before replacing a file; the command asks that itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(QtNameFilters(request.filter));
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    // An accepted dialog with no file, or an empty name, is also treated as a cancel.
    if (files.isEmpty() || files.first().isEmpty()) return false;
    path = AnsiString::FromQString(files.first());
    return true;
}
