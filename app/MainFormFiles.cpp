// The main window's syndicate file commands: new, open, save with its backup
// rotation, save as, close, the save-changes question and the syndicate
// combo box.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/FileDialogs.h"
#include "app/MainForm.h"
#include "app/MemberAddUnit.h"
#include "app/SynCreateUnit.h"
#include "app/SyndicateFiles.h"
#include "app/SyndicateName.h"
#include "app/Vorn.h"
#include "app/Vorn_reg.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"

namespace {

const char* const kOpenFilter = "Syndicate Files (.syn)|*.syn";
const char* const kSaveFilter = "Syndicate files (.syn)|*.syn";

AnsiString ReplaceQuestion(const AnsiString& path) { return path + " already exists, do you wish to replace it?"; }

}  // namespace

// ---------------------------------------------------------------------------
// The open syndicate

AnsiString TvornForm::OpenSyndicateName() const { return Syndicate ? Syndicate->GetName() : AnsiString(); }

AnsiString TvornForm::SyndicateFilePath() const {
    AnsiString path;
    if (Syndicate) BuildSyndicateFilePath(SyndicateFolder, Syndicate->GetName(), ".syn", path);
    return path;
}

void TvornForm::SetOpenSyndicate(std::unique_ptr<vorn::TSyndicate> syndicate) {
    vorn::TSyndicate* previous = Syndicate;
    Syndicate = syndicate.release();
    delete previous;
}

int TvornForm::NewMemberRound(QDialog*& dialog) {
    // One add-member dialog serves every round of the new syndicate.
    if (!dialog) dialog = new TMemberAddForm(this);
    return Syndicate->NewMember(static_cast<TMemberAddForm*>(dialog));
}

// ---------------------------------------------------------------------------
// Opening

int TvornForm::OpenSyndicateFile(const AnsiString& name) {
    // The folder is kept as a full path: every later save goes there.
    const AnsiString path =
        name.IsEmpty() || name[1] == '/' ? name : AnsiString::FromQString(QFileInfo(name.ToQString()).absoluteFilePath());
    if (!FileExists(path)) return prNoFile;
    const int proceed = SaveChangesPrompt();
    if (proceed != prGoOn) return proceed;
    TBusyScope busy(*this);
    // A file that cannot be read raises its error here, before anything of
    // the open syndicate has changed.
    std::unique_ptr<vorn::TSyndicate> opened = vorn::TSyndicate::ReadFile(path);
    SetOpenSyndicate(std::move(opened));
    SyndicateFolder = ExtractFilePath(path);
    lastFilePath_ = path;
    RefreshSyndicateViews();
    UpdateActionStates();
    TellGamblesWithUnreadEntries(*Syndicate);
    return prGoOn;
}

void TvornForm::FileOpenSynActionExecute() {
    TBusyScope busy(*this);
    TFileDialogRequest request;
    request.kind = TFileDialogRequest::Open;
    request.folder = SyndicatesFolder().ToQString();
    request.filter = QString::fromLatin1(kOpenFilter);
    AnsiString path;
    if (!ExecuteFileDialog(this, request, path)) return;
    // The file of the open syndicate is open already (names compared
    // exactly: the file system tells the cases apart).
    if (Syndicate && (path == SyndicateFilePath() || path == lastFilePath_)) return;
    int result = prFailed;
    try {
        result = OpenSyndicateFile(path);
    } catch (const Exception& e) {
        ShowException(e.Message);
        return;
    }
    if (result == prFailed) ShowException("Unable to open selected file.");
}

// ---------------------------------------------------------------------------
// The combo box

void TvornForm::FillSyndicateCombo() {
    const QSignalBlocker block(SyndicateComboBox);
    SyndicateComboBox->clear();
    const AnsiString open = OpenSyndicateName();
    const bool haveOpen = Syndicate != nullptr;
    if (haveOpen) {
        SyndicateComboBox->addItem(open.ToQString(), QString());
        ComboIndex = 0;
    } else {
        ComboIndex = -1;
    }
    QDir dir(SyndicatesFolder().ToQString());
    // Name filters match in any case: "X.SYN" is listed too.
    const QStringList files =
        dir.entryList({"*.syn"}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        const QString name = file.left(file.size() - 4);
        if (haveOpen && AnsiString::FromQString(name) == open) continue;
        // The real file name goes with the item, so "X.SYN" opens as it is.
        SyndicateComboBox->addItem(name, file);
    }
    SyndicateComboBox->setCurrentIndex(ComboIndex);
}

void TvornForm::SyndicateComboBoxClick() {
    const int index = SyndicateComboBox->currentIndex();
    if (index >= 0 && index != ComboIndex) {
        QString file = SyndicateComboBox->itemData(index).toString();
        if (file.isEmpty()) file = SyndicateComboBox->itemText(index) + ".syn";
        int result = prFailed;
        try {
            TBusyScope busy(*this);
            result = OpenSyndicateFile(SyndicatesFolder() + AnsiString::FromQString(file));
        } catch (const Exception& e) {
            ShowException(e.Message);
        }
        if (result != prGoOn) {
            const QSignalBlocker block(SyndicateComboBox);
            SyndicateComboBox->setCurrentIndex(ComboIndex);
        }
    }
    MemberListView->setFocus();
}

// ---------------------------------------------------------------------------
// Saving

TvornForm::TSaveOutcome TvornForm::SaveOpenSyndicate() {
    lastSaveError_ = AnsiString();
    AnsiString path;
    if (!BuildSyndicateFilePath(SyndicateFolder, Syndicate->GetName(), ".syn", path)) {
        lastSaveError_ = "The syndicate's name cannot be the name of a file.";
        return TSaveOutcome::Failed;
    }
    if (!DirectoryExists(SyndicateFolder)) ForceDirectories(SyndicateFolder);
    // The file is named after the syndicate, not after the file it came
    // from: never overwrite another syndicate's file without asking.
    if (path != lastFilePath_ && path != confirmedSavePath_ && FileExists(path)) {
        MessageBeep();
        if (MessageDlg(ReplaceQuestion(path), mtConfirmation, mbYes | mbNo) != mrYes) return TSaveOutcome::Declined;
    }
    AnsiString copyError;
    if (!RotateSyndicateBackups(SyndicateFolder, Syndicate->GetName(), Backups, nullptr, &copyError)) {
        lastSaveError_ = "A backup copy of the syndicate file could not be made. " + copyError;
        return TSaveOutcome::Failed;
    }
    // Written through a temporary file: the previous file stays whole, and
    // the syndicate stays modified, when the write fails.
    try {
        Syndicate->SaveToFile(path);
    } catch (const Exception& e) {
        lastSaveError_ = e.Message;
        return TSaveOutcome::Failed;
    } catch (const std::exception& e) {
        lastSaveError_ = AnsiString::FromUtf8(e.what());
        return TSaveOutcome::Failed;
    }
    lastFilePath_ = path;
    return TSaveOutcome::Saved;
}

bool TvornForm::SaveSyndicateFile() {
    if (!Syndicate) return true;
    TBusyScope busy(*this);
    return SaveOpenSyndicate() == TSaveOutcome::Saved;
}

void TvornForm::ReportFailedSave() {
    MessageBeep();
    // The cause, when it is known, under the message itself.
    MessageDlg(lastSaveError_.IsEmpty() ? AnsiString("Save has failed.") : "Save has failed.\n" + lastSaveError_,
               mtWarning, mbOK);
}

int TvornForm::SaveChangesPrompt() {
    if (!Syndicate || !Syndicate->IsModified()) return prGoOn;
    MessageBeep();
    const int answer = MessageDlg("Save changes to " + Syndicate->GetName() + "?", mtConfirmation, mbYes | mbNo | mbCancel);
    if (answer == mrNo) return prGoOn;
    if (answer != mrYes) return prCancelled;
    TBusyScope busy(*this);
    switch (SaveOpenSyndicate()) {
        case TSaveOutcome::Saved:
            UpdateActionStates();
            return prGoOn;
        case TSaveOutcome::Declined:
            return prCancelled;
        case TSaveOutcome::Failed:
            break;
    }
    ReportFailedSave();
    return prFailed;
}

void TvornForm::FileSaveSynActionExecute() {
    if (!Syndicate) return;
    TBusyScope busy(*this);
    switch (SaveOpenSyndicate()) {
        case TSaveOutcome::Saved:
            UpdateActionStates();
            break;
        case TSaveOutcome::Declined:
            break;
        case TSaveOutcome::Failed:
            ReportFailedSave();
            break;
    }
}

void TvornForm::FileSaveSynAsActionExecute() {
    if (!Syndicate) return;
    TBusyScope busy(*this);
    TFileDialogRequest request;
    request.kind = TFileDialogRequest::Save;
    request.title = QStringLiteral("Save Syndicate As...");
    request.defaultSuffix = QStringLiteral("syn");
    request.filter = QString::fromLatin1(kSaveFilter);
    request.fileName = Syndicate->GetName().ToQString();
    request.folder = (SyndicateFolder.IsEmpty() ? SyndicatesFolder() : SyndicateFolder).ToQString();
    AnsiString path;
    for (;;) {
        if (!ExecuteFileDialog(this, request, path)) return;
        // The same file of an unchanged syndicate: nothing to write.
        if (path == SyndicateFilePath() && !Syndicate->IsModified()) return;
        if (!FileExists(path)) break;
        MessageBeep();
        if (MessageDlg(ReplaceQuestion(path), mtConfirmation, mbYes | mbNo) == mrYes) break;
        request.folder = ExtractFilePath(path).ToQString();
        request.fileName = ExtractFileName(path).ToQString();
    }

    const AnsiString oldFolder = SyndicateFolder;
    const AnsiString newName = ChangeFileExt(ExtractFileName(path), "");
    if (!IsSafeSyndicateName(newName)) {
        lastSaveError_ = "\"" + newName + "\" cannot be the name of a syndicate file.";
        ReportFailedSave();
        return;
    }
    SyndicateFolder = ExtractFilePath(path);
    // The rename's history line is saved with it; a failed save takes the
    // rename back whole, as if it had never been made.
    const vorn::TSyndicate::TRenameUndo undo = Syndicate->Rename(newName);
    confirmedSavePath_ = path;
    const TSaveOutcome outcome = SaveOpenSyndicate();
    confirmedSavePath_ = AnsiString();
    if (outcome == TSaveOutcome::Saved) {
        FillSyndicateCombo();
        UpdateActionStates();
        return;
    }
    SyndicateFolder = oldFolder;
    Syndicate->UndoRename(undo);
    UpdateActionStates();
    if (outcome == TSaveOutcome::Failed) ReportFailedSave();
}

// ---------------------------------------------------------------------------
// Closing and creating

bool TvornForm::CloseSyndicate() {
    if (!Syndicate) {
        ShowMessage("There's no current syndicate to save.");
        return false;
    }
    if (SaveChangesPrompt() != prGoOn) return false;
    // A syndicate never saved has no file to open next time.
    const AnsiString path = SyndicateFilePath();
    RegSetLastSyndicate(!path.IsEmpty() && FileExists(path) ? path : AnsiString());
    SetOpenSyndicate(nullptr);
    lastFilePath_ = AnsiString();
    RefreshSyndicateViews();
    UpdateActionStates();
    return true;
}

void TvornForm::FileCloseSynActionExecute() {
    TBusyScope busy(*this);
    CloseSyndicate();
}

bool TvornForm::CreateNewSyndicate() {
    if (SaveChangesPrompt() != prGoOn) return false;
    TBusyScope busy(*this);
    // Created for this call only; parented to the window so that it stays
    // above it and the window is active again once it closes.
    TSyndicateCreateForm form(this);
    AnsiString name;
    for (;;) {
        if (form.exec() != 1) return false;
        // The name as it will be kept: without line breaks or anything else
        // a file name cannot hold; the clash is looked for with that name.
        name = form.SyndicateName();
        AnsiString path;
        if (!BuildSyndicateFilePath(SyndicatesFolder(), name, ".syn", path)) {
            MessageBeep();
            MessageDlg("Your syndicate name is too long for a file name, please choose a shorter name.",
                       mtInformation, mbOK);
            continue;
        }
        if (!FileExists(path)) break;
        MessageBeep();
        MessageDlg("Your syndicate name clashes with an existing syndicate, please choose another name.",
                   mtInformation, mbOK);
    }
    // The keyboard goes back to the window even where no window manager
    // hands it back.
    activateWindow();
    QString agreement = form.AgreementRichEdit->toPlainText();
    agreement.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    auto created = std::make_unique<vorn::TSyndicate>(name, form.FirstName(), form.Surname(),
                                                      form.GetMembershipNumber(), AnsiString::FromQString(agreement));

    // The open syndicate is set aside until the new one has its members.
    std::unique_ptr<vorn::TSyndicate> aside(Syndicate);
    Syndicate = created.release();
    auto restore = [&] {
        SetOpenSyndicate(std::move(aside));
        RefreshSyndicateViews();
        UpdateActionStates();
    };
    QDialog* memberDialog = nullptr;
    const auto freeDialog = qScopeGuard([&] { delete memberDialog; });
    try {
        RefreshSyndicateViews();
        for (;;) {
            const int result = NewMemberRound(memberDialog);
            if (result == 1) {
                RefreshSyndicateViews();
                break;
            }
            if (result == 2) {
                if (Syndicate->GetMemberCount() >= 1) break;
                MessageBeep();
                if (MessageDlg("You need to add members to your syndicate, do you wish to continue?", mtConfirmation,
                               mbYes | mbNo) == mrYes)
                    continue;
                restore();
                return false;
            }
            RefreshSyndicateViews();
        }
    } catch (...) {
        restore();
        throw;
    }
    aside.reset();
    SyndicateFolder = SyndicatesFolder();
    lastFilePath_ = AnsiString();
    RefreshSyndicateViews();
    UpdateActionStates();
    return true;
}

void TvornForm::FileNewSynActionExecute() { CreateNewSyndicate(); }
