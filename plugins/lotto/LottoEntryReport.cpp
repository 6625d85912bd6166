// The report on a Lotto entry for the program's gamble report.
#include "plugins/lotto/LottoEntryReport.h"

#include "platform/RichEdit.h"
#include "plugin-api/PluginApi.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/ReportStorer.h"

namespace lotto {

namespace {

void Add(TRichEdit* edit, const AnsiString& text, uint8_t style = 0, uint8_t size = 10) {
    TReportStorer::AppendLine(edit, text, style, size);
}

// Example: 1 gives "1 line", while 0 or 3 give "0 lines" and "3 lines".
AnsiString Plural(int64_t n, const char* word) { return IntToStr(n) + " " + word + (n == 1 ? "" : "s"); }

// "... Draw 2967 (Sat 1 Jun 2024), " with "will be" or "was" by the draw's moment.
AnsiString DrawSentence(const char* start, int32_t draw, TDateTime now, const char* end) {
    const TDateTime moment = DrawDateOf(draw);
    // A draw moment equal to now counts as past and reads "was".
    return AnsiString(start) + (moment.Val > now.Val ? "will be" : "was") + " Draw " + IntToStr(draw) + " (" +
           FormatDateTime("ddd d mmm yyyy", moment) + ")" + end;
}

AnsiString Description(const TEntry& entry, TDateTime now) {
    const int64_t n = entry.LineCount();
    const char* theLines = n == 1 ? "The line is" : "The lines are";
    AnsiString text = "   The entry consists of " + Plural(n, "line");
    text += ", of which " + IntToStr(static_cast<int64_t>(entry.PlayBothLines.size())) + " play Lotto Extra. ";
    text += AnsiString(theLines) + " played over " + IntToStr(entry.Weeks) + " week" + (entry.Weeks == 1 ? ". " : "s. ");
    text += AnsiString(theLines) + " entered for ";
    // Any entry that plays neither both days nor Wednesday falls to this branch.
    if (entry.PlaysBothDays())
        text += "both Saturday and Wednesday draws.";
    else if (entry.PlaysWednesday)
        text += "Wednesday draws only.";
    else
        text += "Saturday draws only.";
    text += DrawSentence(" The first played lotto draw ", entry.FirstDraw, now, ", ");
    text += DrawSentence("and the last lotto draw ", entry.LastDraw(), now, ". ");
    // Example: 4 weeks on both days gives 8 draws; on one day it gives 4.
    const int64_t draws = entry.PlaysBothDays() ? int64_t{entry.Weeks} * 2 : entry.Weeks;
    text += "The total number of draws played by this entry is " + IntToStr(draws) + ".";
    return text;
}

void LineList(TRichEdit* edit, const char* heading, const std::vector<TLine>& lines) {
    Add(edit, heading, fsBold, 14);
    if (lines.empty()) Add(edit, "(None)");
    for (size_t i = 0; i < lines.size(); ++i)
        Add(edit, lines[i].ToText() + "   (Line " + IntToStr(static_cast<int64_t>(i) + 1) + ")");
}

void Lines(TRichEdit* edit, const TEntry& entry) {
    Add(edit, entry.LineCount() == 1 ? "\r\n   The line for the entry is..." : "\r\n   The lines for the entry are...");
    LineList(edit, "Lines for Lotto only", entry.LottoOnlyLines);
    Add(edit, " ");
    LineList(edit, "Lines for Lotto and Lotto Extra", entry.PlayBothLines);
}

}  // namespace

int CreateEntryReport(TEntry& entry, TRichEdit* edit, bool& changed, TEntryStatusSource& games,
                      const TReportOptionsPage& page, TDateTime now) {
    // Cleared first, so any early return reports the entry as unchanged.
    changed = false;
    // The options page is told whether a history exists; any result other than 1 returns before
    // anything is written.
    const TReportChoice choice = page(!entry.History.IsEmpty());
    if (choice.Result != 1) return vorn::plugin::ReportPageResult(choice);

    Add(edit, "Lotto Entry Information", fsBold | fsUnderline, 14);
    Add(edit, Description(entry, now));
    if (choice.Lines) Lines(edit, entry);
    if (choice.History && !entry.History.IsEmpty()) {
        Add(edit, "\r\n   The Collection history is as follows...");
        entry.History.Render(edit);
    }
    // Finished comes from the same status the program sees, so the no-wins notice appears only for
    // a finished entry with an empty collection history.
    const bool finished = (entry.GetStatus(games) & GambleStatus::Finished) != 0;
    if (finished && entry.History.IsEmpty()) Add(edit, "\r\n   *** This play had no wins. ***");

    // Whether the entry changed is left to MarkReportProduced, which is given the finished state.
    changed = vorn::plugin::MarkReportProduced(entry, finished);
    return 1;
}

}  // namespace lotto
