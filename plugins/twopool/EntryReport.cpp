// The report on a two-pool entry for the program's gamble report.
#include "plugins/twopool/EntryReport.h"

#include <algorithm>

#include "platform/RichEdit.h"
#include "plugin-api/PluginApi.h"
#include "plugins/twopool/Collect.h"

namespace twopool {

namespace {

// Every report line goes through the report storer: plain 10-point text unless a style and size
// are given, as for the 14-point bold underlined heading.
void Add(TRichEdit* edit, const AnsiString& text, uint8_t style = 0, uint8_t size = 10) {
    TReportStorer::AppendLine(edit, text, style, size);
}

// "Draw 52 (Fri 5 Feb 2005)" after "will be " or "was " by the draw's moment.
AnsiString DrawSentence(const TGameDef& game, const char* start, int32_t draw, TDateTime now, const char* end) {
    // A moment strictly after now reads "will be"; a draw falling exactly at now reads "was".
    const TDateTime moment = DrawMomentOf(game, draw);
    return AnsiString(start) + (moment.Val > now.Val ? "will be" : "was") + " Draw " + IntToStr(draw) + " (" +
           FormatDateTime("ddd d mmm yyyy", moment) + ")" + end;
}

// "The lines are entered for Saturday draws only." and the like.
AnsiString PlayDaysSentence(const TEntry& entry) {
    // With neither flag set the sentence still says Saturday draws only, the same as Saturday
    // alone.
    const bool wednesday = entry.PlaysWednesday != 0, saturday = entry.PlaysSaturday != 0;
    const char* days = wednesday && saturday ? "both Saturday and Wednesday draws."
                       : wednesday           ? "Wednesday draws only."
                                             : "Saturday draws only.";
    return AnsiString(entry.Lines.size() == 1 ? "The line is" : "The lines are") + " entered for " + days;
}

AnsiString Description(const TEntry& entry, TDateTime now) {
    const int64_t n = static_cast<int64_t>(entry.Lines.size());
    const int64_t w = entry.Weeks;
    AnsiString text = "   The entry consists of " + IntToStr(n) + " line" + (n == 1 ? "" : "s");
    text += AnsiString(", which ") + (n == 1 ? "is" : "are");
    text += " played over " + IntToStr(w) + " week" + (w == 1 ? ". " : "s. ");
    // The play-days sentence appears only for games whose collection definition asks for it.
    if (entry.Game().Collect.ReportPlayDays) text += PlayDaysSentence(entry);
    text += DrawSentence(entry.Game(), " The first played draw ", entry.FirstDraw, now, ", ");
    text += DrawSentence(entry.Game(), "and the last draw ", entry.LastDraw(), now, ". ");
    // PlayDays is raised to at least 1, so a game answering 0 still counts one draw a week; if it
    // answers 2, then 10 weeks give 20 draws.
    const int64_t draws = w * std::max(entry.Game().Entry.PlayDays(entry), 1);
    text += "The total number of draws played by this entry is " + IntToStr(draws) + ".";
    return text;
}

void Lines(TRichEdit* edit, const TEntry& entry) {
    Add(edit, entry.Lines.size() == 1 ? "\r\n   The line for the entry is..." : "\r\n   The lines for the entry are...");
    for (size_t i = 0; i < entry.Lines.size(); ++i)
        Add(edit, "  " + entry.Lines[i].ToText() + "   (Line " + IntToStr(static_cast<int64_t>(i) + 1) + ")");
}

}  // namespace

int CreateEntryReport(TEntry& entry, TRichEdit* edit, bool& changed, uint8_t status,
                      const vorn::plugin::TReportOptionsPage& page, TDateTime now) {
    // Cleared first so that an early return leaves changed false.
    changed = false;
    // The page is told whether there is any history to offer; any result other than 1 is passed on
    // through ReportPageResult and nothing is written.
    const vorn::plugin::TReportChoice choice = page(!entry.History.IsEmpty());
    if (choice.Result != 1) return vorn::plugin::ReportPageResult(choice);

    Add(edit, AnsiString(entry.Game().Identity.DisplayName) + " Entry Information", fsBold | fsUnderline, 14);
    Add(edit, Description(entry, now));
    if (choice.Lines) Lines(edit, entry);
    // The history heading is written only when the history was chosen and is not empty.
    if (choice.History && !entry.History.IsEmpty()) {
        Add(edit, "\r\n   The Collection history is as follows...");
        entry.History.Render(edit);
    }
    const bool finished = (status & GambleStatus::Finished) != 0;
    // The no-wins line needs both the Finished bit and an empty history; an unfinished entry never
    // gets it.
    if (finished && entry.History.IsEmpty()) Add(edit, "\r\n   *** This play had no wins. ***");
    // MarkReportProduced is told whether the entry is finished, and its answer is what the caller
    // sees as changed.
    changed = vorn::plugin::MarkReportProduced(entry, finished);
    return 1;
}

}  // namespace twopool
