// The open syndicate: its members, gambles and history, its name, manager
// and agreement, the money that belongs to no member, its sort settings,
// and the syndicate file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/Gamble.h"
#include "model/History.h"
#include "model/Member.h"
#include "model/ReportTypes.h"
#include "model/Sorters.h"
#include "model/Storable.h"
#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/StringList.h"

// The manager's dialogs that the operations show modally. The members that
// show dialogs of the program are defined with them in app/operations/
// (library vorn_operations); the model itself shows none.
class TMemberAddForm;
class TRemoveMemberForm;
class TMemberCreditForm;

namespace vorn {

class TGame;
class TSyndicate;

// The type identifier at the head of every syndicate file.
extern const AnsiString SyndicateFileId;

// The syndicate playing a gamble while its game's plug-in composes the
// entry (inside CreateGamble); null at all other times.
extern TSyndicate* ActiveSyndicate;

// The name check handed to a plug-in's CreateGamble: true when the playing
// syndicate has no gamble of exactly that name. A taken name is reported in
// a warning; without a play in progress the answer is false, silently. The
// name is never changed, and nothing is ever thrown back into the plug-in.
bool CheckGambleName(AnsiString* name);

class TSyndicate : public Storable {
public:
    // A new syndicate, modified, with its "created" history line.
    TSyndicate(const AnsiString& name, const AnsiString& managerFirstName, const AnsiString& managerSurname,
               int32_t firstMemberNumber, const AnsiString& agreement);
    // Reads a syndicate file from the stream. Every failure, a damaged,
    // truncated or foreign file included, raises one Exception whose message
    // begins "Syndicate construct error: ". Each gamble's plug-in is asked
    // for its icons, capabilities and status; a gamble whose plug-in cannot
    // be loaded fails the whole file after the plug-in's message, and so does
    // one whose plug-in lacks the status query. A gamble whose plug-in loads
    // but cannot read its entry is kept as the file stored it and named in
    // GetGamblesWithUnreadEntries; nothing is shown for it here.
    explicit TSyndicate(TStream* stream);
    // Opens the file for reading, held exclusively while it is read, and
    // reads it as the constructor above. A file that cannot be opened raises
    // the file error itself.
    static std::unique_ptr<TSyndicate> ReadFile(const AnsiString& fileName);
    ~TSyndicate() override;
    TSyndicate(const TSyndicate&) = delete;
    TSyndicate& operator=(const TSyndicate&) = delete;

    // Writes the syndicate file to the stream. The whole file is composed in
    // memory first (history pruned, last-saved time stamped) and only once
    // its bytes are written do the history, LastSaved and every modified flag
    // change; a failed write leaves the syndicate as it was.
    void Store(TStream* stream) override;
    // Writes the syndicate file through a temporary file renamed over the
    // target, so the previous file is never damaged; then as Store.
    void SaveToFile(const AnsiString& fileName);

    // True when the syndicate or any member or gamble has unsaved changes.
    bool IsModified() const;

    // The names of the gambles, in file order, whose entries their plug-ins
    // could not read when the file was read. Each is kept as the file stored
    // it, and saving writes it back so.
    const std::vector<AnsiString>& GetGamblesWithUnreadEntries() const { return GamblesWithUnreadEntries; }

    // ---- properties whose changes go into the history ----
    AnsiString GetName() const { return Name; }
    void SetName(const AnsiString& name);
    // A rename that may have to be taken back whole (a save under another
    // name that fails): Rename works as SetName and answers what UndoRename
    // needs to restore the old name, the history without the rename's line
    // and the modified flag as they were.
    struct TRenameUndo {
        AnsiString Name;
        int HistoryCount = 0;
        bool Modified = false;
    };
    TRenameUndo Rename(const AnsiString& name);
    void UndoRename(const TRenameUndo& undo);
    AnsiString GetManagerFirstName() const { return ManagerFirstName; }
    AnsiString GetManagerSurname() const { return ManagerSurname; }
    AnsiString GetManagerName() const { return ManagerFirstName + " " + ManagerSurname; }
    void SetManager(const AnsiString& firstName, const AnsiString& surname);
    AnsiString GetAgreement() const { return Agreement; }
    void SetAgreement(const AnsiString& agreement);

    Currency GetIndivisibleCashSum() const { return IndivisibleCashSum; }
    TDateTime GetCreated() const { return Created; }
    TDateTime GetLastSaved() const { return LastSaved; }
    // The sum of every member's credit plus the indivisible cash sum.
    Currency GetKittyAmount() const;
    // The sum of every gamble's cost.
    Currency GetStakedAmount() const;

    // ---- membership numbers ----
    // The number the next new member gets: the stored next number, raised
    // past every number in use (a damaged file may hold a stale one).
    int32_t GetNextMemberNumber() const;
    // After a new member took GetNextMemberNumber(): the next one is higher.
    void RaiseNextMemberNumber();

    // ---- members and gambles in their orders ----
    int GetMemberCount() const { return static_cast<int>(Members.size()); }
    int GetGambleCount() const { return static_cast<int>(Gambles.size()); }
    // The index is taken as unsigned: anything not below the count raises
    // "Indexing an out of range Member" / "... Gamble". The reference stays
    // valid until the next change of the vector.
    TMember& GetMember(unsigned index);
    TGamble& GetGamble(unsigned index);
    const std::vector<TMember>& GetMembers() const { return Members; }
    const std::vector<TGamble>& GetGambles() const { return Gambles; }

    uint8_t GetMemberSortCriterion() const { return MemberSortCriterion; }
    bool GetMemberSortAscending() const { return MemberSortAscending; }
    uint8_t GetGambleSortCriterion() const { return GambleSortCriterion; }
    bool GetGambleSortAscending() const { return GambleSortAscending; }
    // Criterion 0 keeps the current one. False, and nothing changes, when
    // criterion and direction are the current ones.
    bool SortMembers(uint8_t criterion, bool ascending);
    // Sorts again by the current settings; no flag changes.
    void ResortMembers();
    // As SortMembers, except that criterion 0 is stored as it is (an order
    // that orders nothing).
    bool SortGambles(uint8_t criterion, bool ascending);
    // Inserts a copy after every member with an equal key, writes its
    // history line, and returns its index.
    int AddMember(const TMember& member);
    // Inserts a copy after every gamble with an equal key; no history line.
    int InsertGamble(const TGamble& gamble);

    // ---- reports, printed documents and e-mail ----
    // Every writer appends to a control that the caller owns and has emptied.
    // Texts, sizes and styles follow the layouts of the syndicate's reports;
    // amounts use the program's currency digits.

    // The syndicate's part of a gamble's report; the plug-in's part follows it
    // in the same control. Raises the synchronisation failure for a player
    // without a member.
    void WriteGambleReport(TRichEdit* report, const TGamble& gamble, GambleReportContent content) const;
    void WriteMemberReport(TRichEdit* report, bool stakeDetails, bool emailAddress, bool phoneNumbers,
                           const TMember& member) const;
    void WriteSyndicateReport(TRichEdit* report, bool detailMembers, bool memberNumbers, bool creditValues) const;
    // The member at that index (an index outside the list raises, as
    // GetMember does) leaving, and the confirmation he signs.
    void WriteLeavingReport(TRichEdit* report, int index) const;
    void WriteLeavingConfirmation(TRichEdit* report, int index) const;
    // The agreement with its signature lines, for every member not leaving.
    void WriteAgreement(TRichEdit* report) const;

    // The member report and the syndicate report from their option dialogs
    // to their channels. An index outside the member list does nothing.
    void MemberReport(int index);
    void SyndicateReport();
    // Prints the control on the current printer: all pages, margins 24, 24,
    // 30 and 40 mm, "Vorn, Halvane Software" and the date and time now.
    // True when printed. Adds its " " line to the control.
    bool PrintReport(TRichEdit* report);
    // Hands a composed report to the channels its distribution names, always
    // in the order save, print, e-mail; each channel that succeeds adds its
    // history line. The program is minimised while the mail goes out and is
    // restored afterwards, whatever happens. Exceptions of the channels
    // (a file that cannot be written, a printer failure, a player without a
    // member) pass to the caller after the channels before them have run.
    TReportOutcome DistributeReport(TRichEdit* report, ReportDistribution distribution, const TReportMail& mail,
                                    const TReportHistory& history = {});
    // The channels of the two reports that other operations compose: the
    // leaving report of the member at that index (its subject and its three
    // history lines), and a gamble's report (mailed to its players and the
    // groups; saving recorded). A channel that reached somewhere is in the
    // outcome; a gamble report that reached nowhere has outcome.Any() false.
    TReportOutcome DistributeLeavingReport(TRichEdit* report, ReportDistribution distribution, int memberIndex);
    TReportOutcome DistributeGambleReport(TRichEdit* report, ReportDistribution distribution, int gambleIndex);
    // The details dialog; its modal result.
    int EditDetails();
    // The history dialog, printing its copy of the history whenever asked.
    void ViewHistory();
    // Both print only when a printer (or PDF output) is available.
    void PrintAgreement();
    void PrintSubsForm();

    // E-mail. Members count only with an e-mail address that is neither
    // empty nor "0". A collected number without a member raises the
    // synchronisation failure before anything is sent.
    void EmailMember(int index);
    void EmailSyndicate();
    // True when the mail system took the mail.
    bool EmailReport(const AnsiString& subject, TRichEdit* report, ReportDistribution distribution,
                     const TMember* member, bool preamble);
    bool EmailGambleReport(const AnsiString& subject, TRichEdit* report, ReportDistribution distribution,
                           int gambleIndex);
    // Which groups a gamble's report can be mailed to; all false for an index
    // outside the gamble list.
    void GetGambleEmailGroups(int gambleIndex, bool& participants, bool& active, bool& suspended,
                              bool& leaving) const;
    bool HasActiveMemberWithEmail() const;
    bool HasSuspendedMemberWithEmail() const;
    bool HasLeavingMemberWithEmail() const;
    // Appends the numbers of the chosen groups' members (and the member, put
    // first) to numbers.
    void CollectGroupNumbers(ReportDistribution distribution, std::vector<uint32_t>& numbers,
                             const TMember* member) const;
    void CollectReportRecipients(TStringList& names, TStringList& addresses, ReportDistribution distribution,
                                 const TMember* member) const;
    void CollectGambleRecipients(TStringList& names, TStringList& addresses, ReportDistribution distribution,
                                 int gambleIndex) const;

    // ---- history ----
    const TStringList& GetHistory() const { return History; }
    int GetHistoryCount() const { return History.Count(); }
    // Appends "<date and time> - <text>"; line breaks in the text become
    // blanks, so every line stays one dated line.
    void AddHistory(const AnsiString& text);
    // Removes the oldest lines by age or by count, as the settings say.
    // Never fails: an unreadable date stops the pruning at that line.
    void PruneHistory();
    // Asks the manager for a line of text and adds it.
    void AddHistItem();

    // ---- member operations ----
    // An index outside the member vector makes each of them do nothing and
    // answer false (or leave its out flags false).

    // Resets the dialog to the next membership number and shows it. OK (1)
    // or Apply (4) adds the member it describes, with its history line, and
    // raises the next number; the result is the dialog's (2 for Cancel), so
    // the caller shows it again after Apply.
    int NewMember(TMemberAddForm* dialog);
    // Shows the member dialog; true when it was confirmed and the member
    // changed, with a history line for a changed credit and one for the
    // details (always).
    bool EditMember(int index);
    // changed: whether the member became suspended (an already suspended
    // member is left alone).
    void SuspendMember(int index, bool& changed);
    // changed: whether a suspended or leaving member became active again.
    void ReinstateMember(int index, bool& changed);
    // A member still playing is flagged as leaving after the manager's OK
    // (flaggedLeaving) and stays. Otherwise the leaving dialog is shown
    // (again after every report or leave-form request) and its OK removes the
    // member, whose credit leaves with it, and shares the cash sum out among
    // the remaining active members. True when the member was removed.
    bool RemoveMember(int index, bool& flaggedLeaving);
    // Adds the amount to the credit of every active member; no history line.
    void CreditActiveMembers(Currency amount);

    // ---- counts and queries ----
    int GetActiveCount() const;
    int GetSuspendedCount() const;
    int GetLeavingCount() const;
    bool HasActiveMembers() const;
    bool HasSuspendedMembers() const;
    bool HasLeavingMembers() const;
    // The first member of the vector (the syndicate's own or a working copy)
    // with that number; null when there is none.
    static TMember* FindMemberByNumber(std::vector<TMember>& members, int32_t number);
    static const TMember* FindMemberByNumber(const std::vector<TMember>& members, int32_t number);
    // The indexes, in member order, of the leaving members who play in no
    // gamble any more.
    void GetRemovableLeavers(std::vector<int>& indexes) const;

    // ---- documents of the leaving flow ----
    // The leaving report (composed in the dialog's rich edit, then saved,
    // printed or mailed by the dialog's distribution, each with its history
    // line) and the printed leave form. True when the document was produced;
    // either way the leaving dialog is shown again.
    bool ProduceLeavingReport(TRemoveMemberForm* dialog, int index);
    bool ProduceLeavingConfirmation(TRemoveMemberForm* dialog, int index);

    // ---- credit ----
    // Credits one member of a selection through the one dialog the caller
    // made for the whole selection; after OK To All the same amount goes to
    // the remaining members without the dialog, after Cancel All nothing
    // more is credited. True when the member was credited.
    bool MemberCredit(int index, TMemberCreditForm* dialog);
    // Every active member is credited the amount of the subscriptions dialog.
    bool PaySubs();
    // Shares an amount and the cash sum equally between the chosen groups.
    bool CreditAdd();
    // Withdraws an amount in equal shares from the chosen groups, never more
    // than the smallest credit among them plus the cash sum allow.
    bool CreditWithdraw();

    // ---- playing a gamble ----

    // The game's plug-in composes a new gamble for the players chosen in the
    // player selection; its cost is charged to them in equal shares, with the
    // cash sum taking what equal shares cannot, and the gamble is inserted in
    // gamble order with its history line. True when the gamble was added;
    // false when the play ended without any change (failures say why first).
    // An exception of the plug-in passes on, with nothing changed, the
    // library freed and no play in progress any more.
    bool PlayGame(TGame* game);
    // Some gamble's name equals the name exactly (case-sensitive).
    bool GambleNameExists(const AnsiString& name) const;
    // Charges the stake to each player in order, found by number in the given
    // members (not the syndicate's own). The first failure ends the walk with
    // its exception, members already charged staying charged.
    static void StakePlayers(const std::vector<int32_t>& players, Currency stake, std::vector<TMember>& members);

    // ---- gamble lifecycle ----
    // An index outside the gamble vector makes each of them answer its
    // failure value and do nothing.

    // The plug-in's purchase dialog; true when the purchase was recorded.
    bool PurchaseGamble(int index);
    void PrintGambleTickets(int index);
    // The plug-in's display dialog. changed: the gamble's data, or the status
    // of a gamble of its game, changed; gameStatus: the plug-in's game status.
    // False when the plug-in could not be called.
    bool DisplayGamble(int index, uint8_t& changed, uint8_t& gameStatus);
    // The plug-in's collection; the winnings and the cash sum are shared
    // equally between the players. True when winnings were collected.
    bool CollectGambleWinnings(int index, uint8_t& gamesUpdated, uint8_t& dataChanged, uint8_t& gameStatus);
    // Shares winnings collected for the gamble equally between its players
    // (their play counts unchanged): the cash sum joins the winnings and keeps
    // what equal shares cannot carry, all of it when the gamble has no
    // players; the history says so. Winnings that cannot be shared (a player
    // without a member, a figure out of range) change no member and join the
    // cash sum where it can hold them; the answer is then the reason.
    std::optional<AnsiString> ShareWinnings(const TGamble& gamble, Currency amount);
    // An unpurchased gamble is removed and its cost and the cash sum shared
    // back to its players, whose play counts drop.
    bool CancelGamble(int index);
    // A finished gamble is removed and its players' play counts drop.
    bool ConfirmGamble(int index);
    // Asks the plug-in for the status of every gamble of that library (but
    // the one at exceptIndex unless all); true when a status changed.
    bool RefreshGamblesOfLibrary(const AnsiString& pluginPath, bool all, unsigned exceptIndex);
    // The gamble's report, composed through its options dialog and the
    // game's plug-in, then saved, printed or sent: 1 when it reached one of
    // them, 2 otherwise (cancelled, or a final report that reached nobody,
    // whose mark is taken back).
    int CreateGambleReport(int index);
    // The index of the first gamble of exactly that name, or -1.
    int FindGambleByName(const AnsiString& name) const;

private:
    // Tests set up figures that only long sequences of operations reach.
    friend struct TSyndicateTestAccess;

    bool ValidMemberIndex(int index) const { return index >= 0 && index < GetMemberCount(); }
    bool ValidGambleIndex(int index) const { return index >= 0 && index < GetGambleCount(); }
    // Throws the synchronisation failure when a player has no member.
    void CheckPlayersPresent(const TGamble& gamble) const;
    // Pays the amount and the cash sum out equally to the gamble's players,
    // finishing the gamble for each when finished; the cash sum keeps the
    // remainder (the whole pool without players). Answers the share; raises
    // Exception with nothing changed when a player has no member or a figure
    // is out of range.
    Currency PayPlayers(const TGamble& gamble, Currency amount, bool finished);
    // The cash sum shared out among the active members after a removal.
    void ShareCashSumAmongActive();

    // The lines that pruning would leave of a history.
    static void Prune(TStringList& history);
    void Serialise(TStream* stream, TDateTime lastSaved, const TStringList& history) const;
    void CommitStore(TDateTime lastSaved, TStringList&& history);
    void Read(TStream* stream);

    std::vector<TMember> Members;
    std::vector<TGamble> Gambles;
    std::vector<AnsiString> GamblesWithUnreadEntries;
    TStringList History;
    AnsiString Name;
    AnsiString ManagerFirstName;
    AnsiString ManagerSurname;
    AnsiString Agreement;
    Currency IndivisibleCashSum;
    int32_t NextMemberNumber = 0;
    TDateTime Created;
    TDateTime LastSaved;
    uint8_t MemberSortCriterion = 2;
    uint8_t GambleSortCriterion = 1;
    bool MemberSortAscending = true;
    bool GambleSortAscending = true;
    bool Modified = false;
};

}  // namespace vorn
