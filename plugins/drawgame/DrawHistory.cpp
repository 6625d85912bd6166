/*
 * Carries out the file side of a draw history: Load reads through TDrawHistoryFile and turns each
 * state that is not sound into a message, and Save writes the records back and reports a failed
 * write. Missing and Read pass silently. CannotOpen and ReadFailed end the load with
 * EHistoryUnavailable, while NotAFile, WrongType and Damaged are told by TellUnsound and the load
 * goes on.
 */
#include "plugins/drawgame/DrawHistory.h"

#include "plugins/drawgame/HostInfo.h"
#include "plugins/shared/PluginMessages.h"

namespace vorn::plugin {

const char* const kDrawOutOfRangeText = "The requested draw number is out of range.";
const char* const kReplaceResultText =
    "The draw you have selected already has a set of valid numbers. \r\n Do you want to set these new numbers?";

TDrawHistoryStore::TDrawHistoryStore(const TDrawHistoryDef& def)
    : def_(def), file_(HostGamesFolder(), def.Format) {}

void TDrawHistoryStore::Load(const TDrawHistoryFile::TRecordsReader& readRecords) {
    switch (file_.Read(readRecords)) {
        case THistoryState::CannotOpen:
            // Unavailable shows the text and throws, so neither of these cases runs on into the
            // next.
            Unavailable(def_.Texts.CannotOpen);
        case THistoryState::ReadFailed:
            Unavailable("The " + AnsiString(def_.Texts.GameName) + " history file cannot be read: " +
                        file_.SystemReason() + ".\r\n\r\n" + Path() + " is left as it is. Its backup is " +
                        BackupPath() + ".");
        case THistoryState::NotAFile:
        case THistoryState::WrongType:
        case THistoryState::Damaged:
            // The history keeps whatever records were read, but MayWrite is false for these
            // states, so CanSave refuses it any results.
            TellUnsound();
            break;
        default:
            break;
    }
}

void TDrawHistoryStore::Unavailable(const AnsiString& text) {
    ShowFailure(text);
    throw EHistoryUnavailable(text);
}

void TDrawHistoryStore::TellUnsound() const {
    const AnsiString game = def_.Texts.GameName;
    const AnsiString cannotSave = "the " + game + " results entered now cannot be saved.";
    if (file_.State() == THistoryState::NotAFile) {
        ShowFailure("The " + game + " history file cannot be read: " + Path() + " " + file_.SystemReason() +
                    ".\r\n\r\nIt is left as it is, and " + cannotSave);
        return;
    }
    const AnsiString what = file_.State() == THistoryState::WrongType
                                ? AnsiString(def_.Texts.WrongType)
                                : "The " + game + " history file is damaged: only the draws before the damage are shown.";
    ShowFailure(what + "\r\n\r\n" + Path() + " is left as it is and " + cannotSave + " Its backup is " +
                BackupPath() + ".");
}

void TDrawHistoryStore::Save(int32_t count, const TDrawHistoryFile::TRecordWriter& writeRecord) noexcept {
    try {
        // AskRetry on the BackupFailed text decides whether the backup copy is tried again; false
        // writes without a fresh backup.
        const THistoryWrite written =
            file_.Write(count, writeRecord, [this] { return AskRetry(def_.Texts.BackupFailed); });
        // Only a failed write is told; Write has already left the old file unchanged in that case.
        if (written == THistoryWrite::WriteFailed)
            ShowFailure(AnsiString(def_.Texts.CreateFailed) + "\r\n\r\nThe " + def_.Texts.GameName +
                        " results of this session are not saved; " + Path() + " is as it was before, and its backup is " +
                        BackupPath() + ".");
    } catch (...) {
        // A message that cannot be shown leaves nothing more to do: the file
        // on disk is whole either way.
    }
}

}  // namespace vorn::plugin
