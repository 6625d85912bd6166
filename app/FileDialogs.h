// The open and save dialogs of the program's file commands. Tests install a
// hook that answers in place of the dialog and sees what it was asked.
#pragma once

#include <QString>
#include <functional>

#include "platform/AnsiString.h"

class QWidget;

struct TFileDialogRequest {
    enum Kind { Open, Save } kind = Open;
    QString title;          // empty: the desktop's own title
    QString folder;         // where the dialog starts
    QString fileName;       // preset name (save)
    // Filters as "Description|pattern" pairs joined by "|", as the program's
    // designs give them ("Syndicate Files (.syn)|*.syn").
    QString filter;
    QString defaultSuffix;  // added to a typed name without an extension (save)
};

using TFileDialogHook = std::function<bool(const TFileDialogRequest& request, QString& chosen)>;

// Installs a hook answering every dialog; null restores the real dialogs.
void SetFileDialogHook(TFileDialogHook hook);

// Shows the dialog modally. False when it was cancelled; otherwise path
// receives the chosen file's full path. The dialog never asks whether to
// replace a file: the commands ask that themselves.
bool ExecuteFileDialog(QWidget* parent, const TFileDialogRequest& request, AnsiString& path);

// "Syndicate Files (.syn)|*.syn" as Qt name filters, each pattern in both
// cases ("Syndicate Files (.syn) (*.syn *.SYN)"), since the file system
// tells the cases apart.
QStringList QtNameFilters(const QString& filter);
