// The syndicate's report writers: its reports, the gamble report's part, the
// leaving documents and the agreement, composed into a rich-edit control.
#include <limits>

#include "common/EditText.h"
#include "model/ProgramCurrency.h"
#include "model/ReportInternals.h"
#include "model/Syndicate.h"
#include "platform/Exception.h"
#include "platform/RichEdit.h"

namespace vorn {

namespace reports {

// The amount in currency format with the program's currency digits, so every report shows amounts
// alike.
AnsiString Money(Currency amount) { return CurrToStrF(amount, ffCurrency, ProgramCurrencyDigits()); }

// The bits are reinterpreted as unsigned 32-bit, so a stored -1 appears as 4294967295.
AnsiString NumberText(int32_t number) { return UIntToStr(static_cast<uint32_t>(number)); }

const TMember* FindMember(const std::vector<TMember>& members, uint32_t number) {
    // A linear scan that returns the first match, compared in unsigned form. The pointer points
    // into the vector and stays valid only until the vector changes.
    for (const TMember& member : members)
        if (static_cast<uint32_t>(member.GetNumber()) == number) return &member;
    return nullptr;
}

const TMember& MemberWithNumber(const std::vector<TMember>& members, uint32_t number) {
    const TMember* member = FindMember(members, number);
    // The missing number appears unsigned in the message, as NumberText would show it.
    if (!member)
        throw Exception("Member with number '" + UIntToStr(number) +
                        "' is missing from the syndicate, synchronisation failure.");
    return *member;
}

const TMember& MemberAt(const std::vector<TMember>& members, int index) {
    // Negative and past-the-end indexes both raise before any indexing. The message matches
    // TSyndicate::GetMember's message.
    if (index < 0 || static_cast<size_t>(index) >= members.size())
        throw Exception("Indexing an out of range Member");
    return members[static_cast<size_t>(index)];
}

void TReportWriter::Attributes(int points, TFontStyles styles) {
    // These act on the selection, or on the insertion point when nothing is selected, so they
    // shape the text that is added next.
    r_->SelAttributes().SetSize(points);
    r_->SelAttributes().SetStyle(styles);
}

void TReportWriter::Size(int points) { r_->SelAttributes().SetSize(points); }

void TReportWriter::Style(TFontStyles styles) { r_->SelAttributes().SetStyle(styles); }

// Reads the current style and adds bold, keeping underline and any other style already set.
void TReportWriter::BoldOn() { Style(static_cast<TFontStyles>(r_->SelAttributes().Style() | fsBold)); }

// Clears only bold, leaving the other styles as they were.
void TReportWriter::BoldOff() { Style(static_cast<TFontStyles>(r_->SelAttributes().Style() & ~fsBold)); }

void TReportWriter::AddLine(const AnsiString& text) { r_->Lines().Add(text); }

void TReportWriter::Append(const AnsiString& text) { AppendEditText(r_, text); }

void TReportWriter::Bold(const AnsiString& text) {
    BoldOn();
    Append(text);
    BoldOff();
}

void TReportWriter::Heading(const AnsiString& text, int headingPoints, int bodyPoints) {
    // Set before the text goes in, so the new line starts in the heading's style.
    Attributes(headingPoints, fsBold | fsUnderline);
    // The length before the line is added marks where the heading begins.
    const int start = r_->GetTextLen();
    AddLine(text);
    // For example, with 100 characters before and a heading of 12 characters, this selects from
    // 100 to the new end, the line's break included.
    r_->Select(start, r_->GetTextLen() - start);
    // Applied again to the selection so the whole line and its break carry the heading's size and
    // styles.
    Attributes(headingPoints, fsBold | fsUnderline);
    CaretToEnd();
    // Applied to the collapsed caret at the end, so the following text is in the body size with no
    // style.
    Attributes(bodyPoints, 0);
}

// Setting the start to the length collapses any selection at the end.
void TReportWriter::CaretToEnd() { r_->SetSelStart(r_->GetTextLen()); }

}  // namespace reports

using reports::Money;
using reports::NumberText;
using reports::TReportWriter;

namespace {

const char* const kGambleDateFormat = "ddd d/m/yyyy 'at' hh:nn:ss";
const char* const kJoinedFormat = "hh:nn:ss' on 'dddd d/m/yy";
const char* const kConfirmationDateFormat = "ddd d/m/yy";

// The size of a negative amount; the one value without a positive
// counterpart stays as it is.
Currency Magnitude(Currency amount) {
    // Val holds the raw amount. Negating the int64 minimum would overflow, so that value comes
    // back unchanged. For example, -5.00 gives 5.00.
    if (amount.Val < 0 && amount.Val != std::numeric_limits<int64_t>::min()) return -amount;
    return amount;
}

AnsiString Counted(int count, const char* one, const char* many) {
    // Only exactly 1 takes the singular, so 0 reads "0 are".
    return IntToStr(count) + (count == 1 ? one : many);
}

}  // namespace

// ---- writers ----

void TSyndicate::WriteGambleReport(TRichEdit* report, const TGamble& gamble, GambleReportContent content) const {
    TReportWriter w(report);
    // The heading is at 16 points, and the gamble's name line that follows is at the body size of
    // 14.
    w.Heading("Syndicate : " + Name, 16, 14);
    w.AddLine("Gamble : " + gamble.GetName());
    w.Attributes(10, 0);
    // From here on the text is at 10 points, and the empty paragraph is where the creation-date
    // sentences go.
    w.AddLine("");
    if (content.Has(GambleReportContent::CreationDates)) {
        w.Append("   This gamble was created on ");
        w.Bold(FormatDateTime(kGambleDateFormat, gamble.GetCreated()));
        w.Append(", and its purchase date and time was confirmed as ");
        w.Bold(FormatDateTime(kGambleDateFormat, gamble.GetPurchaseTime()));
        w.Append(". This date was confirmed by the manager on ");
        w.Bold(FormatDateTime(kGambleDateFormat, gamble.GetPurchaseConfirmed()));
        w.Append(".");
    }
    // The player-count sentence always appears, and the stake sentences continue its paragraph.
    w.AddLine("   " + IntToStr(gamble.GetPlayerCount()) + " members are participating in this gamble.");
    if (content.Has(GambleReportContent::StakeDetails)) {
        w.Append(" Each member is staking ");
        w.Bold(Money(gamble.GetStake()));
        w.Append(", with ");
        const Currency fromCash = gamble.GetFromCashSum();
        // A negative cash part is shown by its size as added. For example, -0.30 reads as 0.30
        // added. Zero and positive amounts read as subtracted.
        if (fromCash.Val < 0) {
            w.Bold(Money(Magnitude(fromCash)));
            w.Append(" added to the syndicates indivisible cash sum. ");
        } else {
            w.Bold(Money(fromCash));
            w.Append(" subtracted from the syndicate's indivisible cash sum. ");
        }
        w.Append("The total gamble stake is ");
        w.Bold(Money(gamble.GetTotalStake()));
        w.Append(".");
    }
    const bool numbers = content.Has(GambleReportContent::MemberNumbers);
    const bool names = content.Has(GambleReportContent::MemberNames);
    // The players paragraph appears only when numbers or names are asked for.
    if (numbers || names) {
        w.BoldOn();
        w.AddLine("   Playing members : ");
        w.BoldOff();
        std::string players;
        for (int32_t player : gamble.GetPlayers()) {
            // A player number with no member raises the synchronisation failure and ends the
            // report, leaving the text written so far in the control.
            const TMember& member = reports::MemberWithNumber(Members, static_cast<uint32_t>(player));
            // With both numbers and names chosen, each player adds " (7)", then a space and the
            // full name, then a comma.
            if (numbers) players += (" (" + NumberText(player) + ")").str();
            if (names) players += (" " + member.GetFullName()).str();
            players += ',';
        }
        // The last player is closed with a full stop; a gamble without
        // players (only a damaged file has one) gets the full stop alone.
        if (players.empty())
            players.push_back('.');
        else
            players.back() = '.';
        // Continues the "Playing members" paragraph, so the list follows the bold label.
        w.Append(AnsiString(std::move(players)));
    }
    // Ends the report with an empty paragraph, which separates this report from whatever is
    // written after it.
    w.AddLine("\r\n");
}

void TSyndicate::WriteMemberReport(TRichEdit* report, bool stakeDetails, bool emailAddress, bool phoneNumbers,
                                   const TMember& member) const {
    TReportWriter w(report);
    // The heading is at 16 points and the body at 12. The number shows unsigned.
    w.Heading("Member Report : " + member.GetFullName() + " (" + NumberText(member.GetNumber()) + ")", 16, 12);
    w.AddLine("");
    w.Append("   This member of syndicate '");
    w.Bold(Name);
    w.Append("' joined at ");
    w.Bold(FormatDateTime(kJoinedFormat, member.GetJoined()));
    w.Append(", and is currently ");
    // Active is tested first, then suspended. Any other member reads "Set as Leaving."
    w.Bold(member.IsActive() ? "Active." : member.IsSuspended() ? "Suspended." : "Set as Leaving.");
    w.Append(" His/Her credit is ");
    w.Bold(Money(member.GetCredit()));
    w.Append(", and he/she is currently involved in ");
    // Only a count of 1 takes the singular, so 0 reads "0 gambles."
    w.Append(member.GetPlayCount() == 1 ? AnsiString("1 gamble.") : IntToStr(member.GetPlayCount()) + " gambles.");
    if (stakeDetails) {
        for (const TGamble& gamble : Gambles) {
            // Only the gambles that the member plays in get a stake paragraph.
            if (!gamble.HasPlayer(member.GetNumber())) continue;
            w.AddLine("\r\n");
            w.Append("   In the '");
            w.Bold(gamble.GetName());
            // When bit 0 of the status is set, the plain wording is used; otherwise the
            // purchase-to-be-confirmed wording is used.
            w.Append((gamble.GetStatus() & 0x01) ? "' gamble, the stake for the member is "
                                                 : "' gamble,(purchase to be confirmed,) the stake for the member is ");
            w.Bold(Money(gamble.GetStake()) + ".");
        }
    }
    // The e-mail address and each phone number get a paragraph of their own, through the added
    // break.
    if (emailAddress) {
        w.AddLine("\r\n");
        w.Append("Email : ");
        w.Bold(member.GetEmail());
    }
    if (phoneNumbers) {
        w.AddLine("\r\n");
        w.Append("Phone   : ");
        w.Bold(member.GetPhone());
        w.AddLine("\r\n");
        w.Append("Mobile  : ");
        w.Bold(member.GetMobile());
    }
}

void TSyndicate::WriteSyndicateReport(TRichEdit* report, bool detailMembers, bool memberNumbers,
                                      bool creditValues) const {
    TReportWriter w(report);
    w.Heading("Syndicate Report for " + Name, 14, 10);
    w.AddLine("");
    // A syndicate with no members gets the history count only, and returns before the member
    // counts and the detail.
    if (Members.empty()) {
        const int items = History.Count();
        w.Append("   The syndicate has no members. The syndicate file contains " + IntToStr(items) + " history item" +
                 (items == 1 ? "." : "s."));
        return;
    }

    int active = 0, suspended = 0, leaving = 0;
    // Each flag is counted separately, so a member with more than one flag counts in each of that
    // member's groups.
    for (const TMember& member : Members) {
        if (member.IsActive()) ++active;
        if (member.IsSuspended()) ++suspended;
        if (member.IsLeaving()) ++leaving;
    }
    AnsiString text;
    // A single member gets singular wording and that member's own status instead of the three
    // counts.
    if (Members.size() == 1) {
        const TMember& only = Members.front();
        text = "   The syndicate currently has " + IntToStr(1) + " member, and the member is " +
               (only.IsActive() ? "Active." : only.IsSuspended() ? "Suspended." : "Leaving.") + " ";
    } else {
        text = "   The syndicate currently has " + IntToStr(static_cast<int64_t>(Members.size())) + " members, of which " +
               Counted(active, " is", " are") + " Active, " + Counted(suspended, " is", " are") + " Suspended, " +
               "and " + Counted(leaving, " is", " are") + " Leaving. ";
    }
    const int gambles = GetGambleCount();
    // For example, 1 gives "1 gamble," and 3 gives "3 gambles,". The line ends with a break so
    // that any group heading starts below it.
    text += "The syndicate is playing " + Counted(gambles, " gamble,", " gambles,") + " for a total of " +
            Money(GetStakedAmount()) + ". The manager (" + ManagerFirstName + " " + ManagerSurname +
            ") is holding " + Money(GetKittyAmount()) + ".\r\n";
    w.Append(text);
    // Without the member detail, the report ends after the summary.
    if (!detailMembers) return;

    // Each group pairs its heading and count with the member function that tests membership of the
    // group.
    struct Group {
        const char* heading;
        int count;
        bool (TMember::*in)() const;
    } const groups[] = {
        {"\r\nActive Members", active, &TMember::IsActive},
        {"\r\nSuspended Members", suspended, &TMember::IsSuspended},
        {"\r\nLeaving Members", leaving, &TMember::IsLeaving},
    };
    for (const Group& group : groups) {
        // An empty group gets neither a heading nor lines.
        if (group.count == 0) continue;
        // The heading is bold and underlined, and the style goes back to plain before the member
        // lines.
        w.Style(fsBold | fsUnderline);
        w.Append(group.heading);
        w.Style(0);
        std::string lines;
        for (const TMember& member : Members) {
            if (!(member.*group.in)()) continue;
            // A line reads "(12) " and the full name, then a space and the credit when credit
            // values are asked for.
            if (memberNumbers) lines += ("(" + NumberText(member.GetNumber()) + ") ").str();
            lines += member.GetFullName().str();
            if (creditValues) lines += (" " + Money(member.GetCredit())).str();
            lines += "\r\n";
        }
        // One AddLine for the whole group, which becomes one paragraph for each CRLF in it.
        w.AddLine(AnsiString(std::move(lines)));
    }
    // The cash sum line appears only with credit values.
    if (creditValues) w.AddLine("\r\nThe indivisible cash sum amount is " + Money(IndivisibleCashSum) + ".");
}

void TSyndicate::WriteLeavingReport(TRichEdit* report, int index) const {
    // A bad index raises before anything is written.
    const TMember& member = reports::MemberAt(Members, index);
    TReportWriter w(report);
    w.Heading(member.GetFullName() + " has left syndicate '" + Name + "'", 14, 12);
    w.AddLine("");
    // A paragraph of its own (the text ends with the empty line's break)
    // that the return of the credit continues.
    w.Append("   Member :(" + NumberText(member.GetNumber()) + ") " + member.GetFullName() +
             ", was confirmed as having left the syndicate at " + DateTimeToStr(Now()));
    // A non-zero credit continues the same paragraph. Zero credit starts a paragraph of its own.
    if (member.GetCredit().Val != 0) {
        w.Append("   The credit of ");
        w.Bold(Money(member.GetCredit()));
        w.Append(", will be (or has been) returned to " + member.GetName() + ".");
    } else {
        w.AddLine("   The member had no credit to collect.");
    }
}

void TSyndicate::WriteLeavingConfirmation(TRichEdit* report, int index) const {
    const TMember& member = reports::MemberAt(Members, index);
    TReportWriter w(report);
    w.Heading("Member Leaving Syndicate Confirmation", 14, 12);
    w.AddLine("");
    w.Append("   In this document, ");
    w.Bold(member.GetFullName());
    w.Append(" (membership number - " + NumberText(member.GetNumber()) + ") shall be known as the member.");
    w.AddLine("   The member confirms that he/she has left the syndicate ");
    w.Bold(Name);
    // The credit sentence is chosen on the raw value, so any non-zero amount, negative included,
    // reads as returned.
    const AnsiString credit =
        member.GetCredit().Val == 0
            ? AnsiString("The member had no credit to be returned, and confirms this fact.")
            : "The sum of " + Money(member.GetCredit()) +
                  " is returned to the member, and the member confirms the amount was received.";
    // The cut-off date is today's date, with no time part.
    w.Append(". " + credit +
             " The member also confirms that no claim will be made for a share of winnings that may be won, on "
             "gambles placed by the syndicate on or after " +
             FormatDateTime(kConfirmationDateFormat, Date()) +
             ". The member confirms that he/she is not participating in any current gambles, (this form can not be "
             "printed by the syndicate management software if the member is participating in any current "
             "gambles.)");
    w.AddLine("\r\n\r\n\r\n");
    // The signature blocks are at 8 points.
    w.Size(8);
    w.AddLine("_________________/_____________________________________/");
    w.AddLine("Date / Signed (" + member.GetFullName() + ")");
    w.AddLine("\r\n\r\n\r\n");
    w.AddLine("_________________/_____________________________________/____________________________");
    w.AddLine("Date / Signed (Non-Member Witness) / Print name");
    // Bold stays on for the closing note.
    w.BoldOn();
    w.AddLine("\r\n\r\nThis document is to be kept by the syndicate manager.");
}

void TSyndicate::WriteAgreement(TRichEdit* report) const {
    TReportWriter w(report);
    // The title is written by hand rather than through Heading, so only the attributes set before
    // the line apply to it.
    w.Attributes(14, fsBold | fsUnderline);
    w.AddLine("'" + Name + "' syndicate agreement.");
    // The caret is moved to the end so the body attributes apply after the title.
    w.CaretToEnd();
    w.Attributes(10, 0);
    w.AddLine("");
    w.AddLine(Agreement);
    w.AddLine("\r\n\r\n");
    w.Attributes(12, fsBold | fsUnderline);
    w.Append("Member Signatures, ");
    // Only the parenthesised note is at 8 points, and the body returns to 10 after it.
    w.Size(8);
    w.Append("(date each signature.)");
    w.Attributes(10, 0);
    // Every member who is not leaving gets a signature line, suspended members included.
    for (const TMember& member : Members)
        if (!member.IsLeaving())
            w.AddLine("\r\n\r\n(" + NumberText(member.GetNumber()) + ") " + member.GetFullName());
    // The witness line is bold and underlined, and the style is reset after it.
    w.Style(fsBold | fsUnderline);
    w.AddLine("\r\n\r\nIndependent Witness: Name, Date, Signature.");
    w.Style(0);
}

}  // namespace vorn
