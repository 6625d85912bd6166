/*
 * Sets up the draw games' shared windows for a two-pool game. The compare dialog's definition is
 * built once from ThisGame(), and LineOfNumbers turns its typed numbers into a line. The purchase
 * definition takes its next-draw rule from the entry's play days. TEntryDisplay fills the entry
 * window with labels, one line list, a view of each draw and match details. Game() reaches the
 * held game through GameHolder, while ThisGame() gives the game's definition. ShowDetails and
 * Compare both write through WriteDrawMatchDetails; Compare uses a draw built from the typed
 * result.
 */
#include "plugins/twopool/EntryWindows.h"

#include "platform/Currency.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/DrawHistory.h"
#include "plugins/drawgame/ReportWindow.h"
#include "plugins/shared/VersionTest.h"
#include "plugins/twopool/EntryCost.h"
#include "plugins/twopool/DrawTexts.h"
#include "plugins/twopool/GameHolder.h"
#include "plugins/twopool/ResultsFrame.h"

using namespace vorn::plugin;

namespace twopool {

namespace {

TGame& Game() { return *GameHolder().Get(); }
QString Text(const AnsiString& text) { return text.ToQString(); }

// The numbers as a line of the game: main balls first, then the second pool.
TLine LineOfNumbers(const std::vector<int>& n) {
    const TPoolRules& pools = ThisGame().Pools;
    // Each number is range-checked before being narrowed to uint8_t, so 300 throws instead of
    // wrapping; pool validity is left to the callers' IsValid.
    for (const int x : n)
        if (x < 0 || x > 255) throw Exception("Ball number out of range");
    TMainBalls main{};
    TSecondBalls second{};
    for (size_t i = 0; i < n.size(); ++i) {
        // Indexes below kMainBalls fill the main balls in order; the rest fill the second pool
        // from index 0.
        if (i < kMainBalls) main[i] = static_cast<uint8_t>(n[i]);
        else second[i - kMainBalls] = static_cast<uint8_t>(n[i]);
    }
    return TLine(pools, main, second);
}

}  // namespace

// ---- compare ----

const TCompareDef& CompareDef() {
    // Built once on the first call from ThisGame(); later calls return the same definition.
    static const TCompareDef def = [] {
        const TGameDef& game = ThisGame();
        TCompareGroupDef group{.Title = QString(),
                               .EditNames = {},
                               .MaxLength = 2,
                               .IsValid = [](const std::vector<int>& n) {
                                   try {
                                       // The range exception is turned into false, so out-of-range
                                       // input counts as invalid instead of escaping the dialog.
                                       return LineOfNumbers(n).IsValid();
                                   } catch (const Exception&) {
                                       return false;
                                   }
                               }};
        for (int i = 1; i <= kMainBalls; ++i) group.EditNames.push_back(QStringLiteral("Num%1Edit").arg(i));
        const QString second = QString::fromLatin1(game.View.CompareSecondEditName);
        for (int i = 1; i <= game.Pools.SecondCount; ++i)
            group.EditNames.push_back(game.Pools.SecondCount == 1 ? second : second + QStringLiteral("%1NumEdit").arg(i));
        // The main edits take 2 characters each; resize gives every remaining edit, one per second
        // ball, the game's SecondEditLength.
        group.EditMaxLengths.assign(static_cast<size_t>(kMainBalls), 2);
        group.EditMaxLengths.resize(group.EditNames.size(), game.View.SecondEditLength);
        return TCompareDef{.Caption = QString::fromLatin1("Compare with a result..."),
                           .Intro = QString::fromLatin1("Enter a draw result, and your entry will be\ncompared with it."),
                           .Groups = {group},
                           .CheckCaption = QString::fromLatin1("&Compare"),
                           .CheckName = QString::fromLatin1("CompareButton")};
    }();
    return def;
}

TLine GetResult(const TCompareResultForm& form) {
    // The catch-all guarantees the header's never-throws promise; any failure or missing group
    // falls through to the empty line.
    try {
        if (const auto n = form.GroupResult(0)) return LineOfNumbers(*n);
    } catch (...) {
    }
    return TLine(ThisGame().Pools);
}

// ---- purchase ----

TPurchaseDef PurchaseDef(const TBasicEntry& entry) {
    // The first draw on one of the entry's play days.
    const TGameDef& game = ThisGame();
    // The next-draw rule holds a copy of the entry, named first, and a reference to the game
    // definition; each moment is handed to FirstDrawAt with that copy.
    return {.GameName = QString::fromLatin1(game.View.EntryGameName),
            .NextDrawFrom = [&game, first = entry](TDateTime moment) { return game.Entry.FirstDrawAt(first, moment); },
            .DrawDateOf = [](int32_t n) { return Game().DrawDateOf(n); },
            .LatestIsNow = true,
            .NextDrawEditName = "NextDrawEdit"};
}

TPurchaseTimeSelectionForm::TPurchaseTimeSelectionForm(QWidget* owner, const TEntry& entry)
    : TPurchaseForm(owner, PurchaseDef(entry), {entry.Name, entry.Created}) {}

bool PurchaseEntry(TEntry& entry) { return PurchaseWith<TPurchaseTimeSelectionForm>(entry); }

// ---- entry window ----

TEntryDisplay::TEntryDisplay(const TEntry& entry)
    : TEntryDisplayBase(entry, ThisGame().Identity.ProgramPicture,
                        {.PageControl = "DrawPageControl",
                         .ResultsButton = ThisGame().View.EntryResultsButton,
                         .ResultsCaption = ThisGame().View.EntryResultsCaption},
                        &ShowGameUpdate) {}

// Resolved means the entry's status carries the Finished bit.
bool TEntryDisplay::IsResolved() const { return (EntryStatus(entry_) & GambleStatus::Finished) != 0; }

std::vector<TEntryDisplayLabel> TEntryDisplay::Labels() const {
    std::vector<TEntryDisplayLabel> labels{
        CostLabel(EntryCost(entry_)),
        WeeksLabel(),
        {"LinesPlayedLabel", QString::fromLatin1("Line Count : ") + QString::number(entry_.Lines.size())},
        CreatedLabel(),
        StatusLabel(),
        PurchaseLabel(),
    };
    // The Saturday and Wednesday labels appear only for games whose entries choose their play
    // days.
    if (ThisGame().Entry.ChoosesPlayDays) {
        labels.push_back(SaturdayLabel());
        labels.push_back(WednesdayLabel());
    }
    return labels;
}

// On the old host, compare is offered only when the game's view allows it there.
bool TEntryDisplay::CanCompare() const { return ThisGame().View.CompareOnOldHost || !IsOldHost(); }

std::vector<TEntryLineList> TEntryDisplay::LineLists() const {
    QStringList lines;
    for (const TLine& line : entry_.Lines) lines << Text(line.ToText());
    return {{QString::fromLatin1("Lines"), "LinesListBox", "LineNumberEdit", lines}};
}

TDrawView TEntryDisplay::ViewOfDraw(int32_t d) {
    const QString date = Text(FormatDateTime("ddd d mmm yyyy", Game().DrawDateOf(d)));
    // A draw not yet in the history is still to come.
    if (d > Game().DrawCount())
        return {QString::fromLatin1("Draw ") + QString::number(d) + QString::fromLatin1(" will be drawn on ") + date, false};
    const TDraw draw = Game().GetDraw(d);
    // A draw already in the history but with no valid result is shown as having none and counts as
    // no win.
    if (!draw.IsValid())
        return {QString::fromLatin1("Draw date : ") + date + QString::fromLatin1("\r\nThis draw has no result entered."), false};
    bool won = false;
    // MatchSummaryText sets won, which marks the draw as a win in the view.
    const QString summary = Text(MatchSummaryText(entry_, draw, won));
    return {QString::fromLatin1("Drawn on : ") + date + QString::fromLatin1("\r\n") + summary, won};
}

void TEntryDisplay::ShowDetails(int32_t d) {
    // A failure in GetDraw or in writing the details is swallowed, so no window is shown.
    try {
        const TDraw draw = Game().GetDraw(d);
        ShowReportWindow(QString::fromLatin1("Details of Matches"),
                         [&](TRichEdit* edit) { WriteDrawMatchDetails(entry_, draw, edit); });
    } catch (const Exception&) {
    }
}

void TEntryDisplay::Compare() {
    RunComparisons(CompareDef(), [this](const TCompareResultForm& compare, TRichEdit* edit) {
        // The typed result becomes a draw numbered 1, so matching runs through the same path as a
        // real draw.
        const TDraw typed(1, GetResult(compare));
        WriteDrawMatchDetails(entry_, typed, edit);
    });
}

void ShowEntryDetails(const TEntry& entry, bool& gamesUpdated, bool& dataChanged) {
    ShowEntryDisplay<TEntryDisplay>(entry, gamesUpdated, dataChanged);
}

}  // namespace twopool
