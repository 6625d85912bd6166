// A draw game's history for one load of its plug-in: draw n of the game at
// position n, read from the game's history file in the games folder when the
// game is first used (in one read, its draws built straight from the
// file's bytes), brought up to the draws the calendar holds now, and
// written back when a result was stored. One flow for every draw game; a
// game gives its draw record type and their maker, its file's format, its
// texts and its calendar.
//
// The file holds results typed in by hand over years, so:
// - every record the file holds is kept, whatever the clock says: only the
//   number of held draws follows the clock (a clock set back holds fewer,
//   the others stay and are written back; one set forward appends empty
//   draws, in memory);
// - the file is written back only when a result was stored: a load that
//   only asked (a status query, a window in which nothing was typed)
//   leaves the file and its one backup as they were;
// - a file that another program holds, or that the system cannot read
//   (permissions, an I/O error), makes the game unavailable for the load;
//   one of another game, a damaged one or a folder in its place is told
//   once and never replaced; such a history takes no results;
// - writing back takes the backup first and replaces the file in one step
//   (DrawHistoryFile.h); it never throws and reports its own failure,
//   naming the file and its backup.
// Messages follow PluginMessages.h: a query export shows none.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "plugins/drawgame/DrawHistoryFile.h"

namespace vorn::plugin {

// The system's texts about one game's history.
struct TDrawHistoryTexts {
    const char* CannotOpen;    // the file is there but cannot be opened
    const char* WrongType;     // the file carries another game's identifier
    const char* BackupFailed;  // the backup copy failed: Retry or Ignore
    const char* CreateFailed;  // the new file could not be written
    const char* GameName;      // the game as our own texts name it: "lotto"
};

struct TDrawHistoryDef {
    TDrawHistoryFormat Format;
    TDrawHistoryTexts Texts;
    // The number of draws the calendar holds at the present moment.
    int32_t (*CurrentDrawCount)();
};

extern const char* const kDrawOutOfRangeText;  // "The requested draw number is out of range."
extern const char* const kReplaceResultText;   // "The draw you have selected already has a set of valid numbers. ..."

// The history file exists but cannot be opened: the game cannot be made
// for this call. The message was shown (or logged) before it was raised.
class EHistoryUnavailable : public Exception {
public:
    using Exception::Exception;
};

// The file side of a history: reading with its messages, writing back.
class TDrawHistoryStore {
public:
    explicit TDrawHistoryStore(const TDrawHistoryDef& def);

    // Reads the file (see the top of this file). Raises EHistoryUnavailable
    // when another program holds it or the system cannot read it, telling
    // which; tells of a foreign or damaged file, or of a folder in its
    // place, once.
    void Load(const TDrawHistoryFile::TRecordsReader& readRecords);
    // Whether the history may be written back (and so take results).
    bool CanSave() const { return file_.MayWrite(); }
    THistoryState State() const { return file_.State(); }
    // Writes count records back. Never throws; a failure is reported.
    void Save(int32_t count, const TDrawHistoryFile::TRecordWriter& writeRecord) noexcept;

    const TDrawHistoryDef& Def() const { return def_; }
    AnsiString Path() const { return file_.Path(); }
    AnsiString BackupPath() const { return file_.BackupPath(); }

private:
    // Tells the text and raises EHistoryUnavailable with it.
    [[noreturn]] static void Unavailable(const AnsiString& text);
    void TellUnsound() const;

    TDrawHistoryDef def_;
    TDrawHistoryFile file_;
};

// TDraw: a draw record with Write(TStream*) const, IsValid(), operator==
// and the field DrawNumber. TMaker is the game's one maker of its draws:
//   TDraw Empty(int32_t number)
//       draw n without a result;
//   TDraw Read(TRecordBytes& bytes, int32_t number)
//       the file's next record, straight from its bytes (EReadError when
//       they end first), as draw n: a draw is the draw of its position in
//       the file, whatever its record says.
// Every draw of the history is made by one of the two.
template <typename TDraw, typename TMaker>
class TDrawHistory {
public:
    explicit TDrawHistory(const TDrawHistoryDef& def, TMaker maker = TMaker()) : store_(def), maker_(maker) {
        store_.Load([this](TRecordBytes& bytes, int32_t count) {
            draws_.reserve(static_cast<size_t>(std::max(count, CurrentCount())) + 4);
            for (int32_t n = 1; n <= count; ++n) draws_.push_back(maker_.Read(bytes, n));
        });
        draws_.reserve(static_cast<size_t>(CurrentCount()) + 4);
        SyncDraws();
    }
    // Writes the history back when a result was stored.
    ~TDrawHistory() { Save(); }
    TDrawHistory(const TDrawHistory&) = delete;
    TDrawHistory& operator=(const TDrawHistory&) = delete;

    // Appends empty draws up to the draws the calendar holds now; answers
    // the number of held draws. Empty draws alone are no reason to write
    // the file: every load appends them again.
    int32_t SyncDraws() {
        const int32_t held = CurrentCount();
        if (StoredCount() < held) {
            while (StoredCount() < held) draws_.push_back(maker_.Empty(StoredCount() + 1));
            ++revision_;
        }
        return held;
    }
    int32_t DrawCount() { return SyncDraws(); }
    // Every record the history keeps, held or not: what is written back.
    int32_t StoredCount() const { return static_cast<int32_t>(draws_.size()); }
    // A result was stored since the history was read.
    bool IsModified() const { return modified_; }
    // Moves on whenever a draw is added or its result replaced: what a game
    // keeps derived from its draws (DrawIndex.h) is made again when it moved.
    uint64_t Revision() const { return revision_; }
    bool CanSave() const { return store_.CanSave(); }
    const TDrawHistoryStore& Store() const { return store_; }

    // Draw n, from 1 to the held draws; Exception with kDrawOutOfRangeText
    // for any other n.
    TDraw GetDraw(int32_t n) {
        if (n < 1 || n > SyncDraws()) throw Exception(kDrawOutOfRangeText);
        return draws_[static_cast<size_t>(n - 1)];
    }

    // Stores the result of the draw of its number. False for a number that
    // is not held, a result that is not valid, or a history that cannot be
    // written back. A different result already held is replaced only when
    // the user confirms (the question after the exclamation beep).
    bool SetDrawResult(const TDraw& draw) {
        const int32_t n = draw.DrawNumber;
        if (n < 1 || n > SyncDraws() || !draw.IsValid() || !CanSave()) return false;
        TDraw& held = draws_[static_cast<size_t>(n - 1)];
        if (held.IsValid()) {
            if (held == draw) return true;
            MessageBeep();
            if (MessageDlg(kReplaceResultText, mtConfirmation, mbYes | mbNo) != mrYes) return false;
        }
        held = draw;
        modified_ = true;
        ++revision_;
        return true;
    }

    // Whether a held draw from first on has no valid result.
    bool HasMissingResultsFrom(int32_t first) {
        const int32_t held = SyncDraws();
        for (int32_t n = first < 1 ? 1 : first; n <= held; ++n)
            if (!draws_[static_cast<size_t>(n - 1)].IsValid()) return true;
        return false;
    }

    // Writes the history back when a result was stored and the file may be
    // written. Never throws.
    void Save() noexcept {
        if (!modified_ || !CanSave()) return;
        store_.Save(StoredCount(), [this](TStream& stream, int32_t i) { draws_[static_cast<size_t>(i)].Write(&stream); });
        modified_ = false;
    }

protected:
    // Draw n of the records, without bringing the history up to date; n
    // from 1 to the number SyncDraws answered.
    const TDraw& DrawAt(int32_t n) const { return draws_[static_cast<size_t>(n - 1)]; }

private:
    int32_t CurrentCount() const {
        const int32_t count = store_.Def().CurrentDrawCount();
        return count < 0 ? 0 : count;
    }

    TDrawHistoryStore store_;
    TMaker maker_;
    std::vector<TDraw> draws_;
    bool modified_ = false;
    uint64_t revision_ = 0;
};

}  // namespace vorn::plugin
