// The open syndicate: its members, gambles and history, its name, manager
// and agreement, the money that belongs to no member, its sort settings,
// and the syndicate file.
#pragma once

#include <cstdint>
#include <memory>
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

namespace vorn {

// The type identifier at the head of every syndicate file.
extern const AnsiString SyndicateFileId;

class TSyndicate : public Storable {
public:
    // A new syndicate, modified, with its "created" history line.
    TSyndicate(const AnsiString& name, const AnsiString& managerFirstName, const AnsiString& managerSurname,
               int32_t firstMemberNumber, const AnsiString& agreement);
    // Reads a syndicate file from the stream. Every failure, a damaged,
    // truncated or foreign file included, raises one Exception whose message
    // begins "Syndicate construct error: ". Each gamble's plug-in is asked
    // for its icons, capabilities and status; a gamble whose plug-in cannot
    // be loaded fails the whole file after the plug-in's message.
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

    // ---- properties whose changes go into the history ----
    AnsiString GetName() const { return Name; }
    void SetName(const AnsiString& name);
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

private:
    // The lines that pruning would leave of a history.
    static void Prune(TStringList& history);
    void Serialise(TStream* stream, TDateTime lastSaved, const TStringList& history) const;
    void CommitStore(TDateTime lastSaved, TStringList&& history);
    void Read(TStream* stream);

    std::vector<TMember> Members;
    std::vector<TGamble> Gambles;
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
