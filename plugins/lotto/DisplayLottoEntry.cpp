/*
 * Configures the shared draw-game dialogs for Lotto. The compare dialog reads a Lotto group of six
 * balls plus a bonus and an Extra group of six balls, turns each into a draw, and ShowDrawCheck
 * writes the entry's matches against both. The purchase dialog gets a next-draw rule chosen by the
 * entry's day flags. TLottoEntryDisplay feeds the entry window its labels, line lists and per-draw
 * views, looking up Lotto draw d in the Lotto game and the Extra draw held with it at d minus
 * kExtraOffset in the Extra game.
 */
#include "plugins/lotto/DisplayLottoEntry.h"

#include "platform/Currency.h"
#include "plugin-api/PluginApi.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/DrawCheckTexts.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/UpdateLotto.h"
#include "plugins/drawgame/ReportWindow.h"
#include "plugins/shared/VersionTest.h"

using namespace vorn::plugin;

namespace lotto {

namespace {

// True only when every number lies in 1..kHighestBall; an empty list passes.
bool AllBalls(const std::vector<int>& numbers) {
    for (const int n : numbers)
        if (n < 1 || n > kHighestBall) return false;
    return true;
}

// Copies the first balls.size() numbers, so numbers must hold at least that many; later ones, such
// as the bonus, are left out.
TBalls BallsOf(const std::vector<int>& numbers) {
    TBalls balls{};
    for (size_t i = 0; i < balls.size(); ++i) balls[i] = static_cast<uint8_t>(numbers[i]);
    return balls;
}

QString Text(const AnsiString& text) { return text.ToQString(); }

}  // namespace

// ---- compare ----

const TCompareDef& LottoCompareDef() {
    static const TCompareDef def{
        .Caption = QStringLiteral("Compare with a result..."),
        .Intro = QStringLiteral("Enter draw results, and your entry will be compared\nwith them. Both Lotto only and "
                                "Play Both lines may\nbe compared."),
        .Groups =
            {
                {.Title = QStringLiteral("Lotto Result"),
                 .EditNames = {"Num1Edit", "Num2Edit", "Num3Edit", "Num4Edit", "Num5Edit", "Num6Edit", "BonusEdit"},
                 .MaxLength = 2,
                 // A complete result, the bonus ball's range included.
                 .IsValid =
                     [](const std::vector<int>& n) {
                         // n[6] is the seventh edit, BonusEdit; AllBalls runs first, so only
                         // numbers within the ball range reach the casts.
                         return AllBalls(n) && TLottoDraw(1, BallsOf(n), static_cast<uint8_t>(n[6])).IsValid();
                     }},
                {.Title = QStringLiteral("Extra Result"),
                 .EditNames = {"Extra1Edit", "Extra2Edit", "Extra3Edit", "Extra4Edit", "Extra5Edit", "Extra6Edit"},
                 .MaxLength = 2,
                 .IsValid = [](const std::vector<int>& n) { return AllBalls(n) && TExtraDraw(1, BallsOf(n)).IsValid(); }},
            },
    };
    return def;
}

// Anything thrown while the group is read or converted is swallowed, so a bad or incomplete Lotto
// group ends in TLottoDraw(1), as does an empty GroupResult.
TLottoDraw GetLottoResult(const TCompareResultForm& form) {
    try {
        if (const auto n = form.GroupResult(0)) return TLottoDraw(1, BallsOf(*n), static_cast<uint8_t>((*n)[6]));
    } catch (...) {
    }
    return TLottoDraw(1);
}

TExtraDraw GetExtraResult(const TCompareResultForm& form) {
    try {
        if (const auto n = form.GroupResult(1)) return TExtraDraw(1, BallsOf(*n));
    } catch (...) {
    }
    return TExtraDraw(1);
}

// ---- purchase ----

int32_t NextDrawOfEntry(const TBasicEntry& entry, TDateTime moment) {
    // An entry playing both days, or neither, takes the any-day rule. A Saturday-only entry on a
    // Wednesday gets the coming Saturday's draw, not Wednesday's.
    if (entry.PlaysSaturday && !entry.PlaysWednesday) return SaturdayDrawNumberOfDate(moment);
    if (entry.PlaysWednesday && !entry.PlaysSaturday) return WednesdayDrawNumberOfDate(moment);
    return DrawNumberOfDate(moment);
}

TPurchaseDef LottoPurchaseDef(const TBasicEntry& entry) {
    // Only the two day flags are captured, by value, so the rule keeps no reference to the entry
    // after this call.
    const bool wednesday = entry.PlaysWednesday, saturday = entry.PlaysSaturday;
    return {
        .GameName = QStringLiteral("Lotto"),
        .NextDrawFrom =
            [wednesday, saturday](TDateTime moment) {
                TBasicEntry days({}, {}, 1, wednesday, saturday);
                return NextDrawOfEntry(days, moment);
            },
        .DrawDateOf =
            [](int32_t n) {
                // The game is made (its history read) on first use, as the
                // draw is shown.
                LottoGameHolder().Get();
                return DrawDateOf(n);
            },
    };
}

TPurchaseLottoForm::TPurchaseLottoForm(QWidget* owner, const TEntry& entry)
    : TPurchaseForm(owner, LottoPurchaseDef(entry), {entry.Name, entry.Created}) {}

bool PurchaseEntry(TEntry& entry) { return PurchaseWith<TPurchaseLottoForm>(entry); }

// ---- entry window ----

// Its results button opens the dialog of both games.
constexpr TEntryWindowNames kLottoEntryWindow{
    .PageControl = "LottoDrawPageControl", .ResultsButton = "UpdateGamesButton", .ResultsCaption = "&Update Games..."};

TLottoEntryDisplay::TLottoEntryDisplay(const TEntry& entry)
    : TEntryDisplayBase(entry, kLottoPicture, kLottoEntryWindow, &ShowGamesUpdate) {}

bool TLottoEntryDisplay::IsResolved() const {
    // The status is worked out against a fresh THeldGames; the entry counts as resolved once the
    // Finished bit is set.
    THeldGames games;
    return (entry_.GetStatus(games) & GambleStatus::Finished) != 0;
}

std::vector<TEntryDisplayLabel> TLottoEntryDisplay::Labels() const {
    return {
        CostLabel(entry_.Cost()),
        WeeksLabel(),
        SaturdayLabel(),
        WednesdayLabel(),
        CreatedLabel(),
        {"LottoOnlyLinesPlayedLabel",
         QStringLiteral("Lotto Lines Only Count : ") + QString::number(entry_.LottoOnlyLines.size())},
        {"ExtraLinesPlayedLabel", QStringLiteral("Play Both Line Count : ") + QString::number(entry_.PlayBothLines.size())},
        StatusLabel(),
        PurchaseLabel(),
    };
}

std::vector<TEntryLineList> TLottoEntryDisplay::LineLists() const {
    // Each list shows one text per line in the entry's own order, so a row's position is the
    // line's index.
    auto texts = [](const std::vector<TLine>& lines) {
        QStringList list;
        for (const TLine& line : lines) list << Text(line.ToText());
        return list;
    };
    return {
        {QStringLiteral("Lotto Only Lines"), "LottoLinesListBox", "LottoLineNumberEdit", texts(entry_.LottoOnlyLines)},
        {QStringLiteral("Lotto & Extra Lines"), "ExtraLinesListBox", "ExtraLineNumberEdit", texts(entry_.PlayBothLines)},
    };
}

TDrawView TLottoEntryDisplay::ViewOfDraw(int32_t d) {
    // The date is worked out before the try so that the catch can still name it.
    const QString date = Text(FormatDateTime("ddd d mmm yyyy", DrawDateOf(d)));
    try {
        // An Exception from a GetDraw call sends control to the catch, whose text says that the
        // draw is still to come.
        const TLottoDraw draw = LottoGameHolder().Get()->GetDraw(d);
        // Draws before the first Extra draw have no Extra side to show.
        const bool playsExtra = !entry_.PlayBothLines.empty() && d > kExtraOffset;
        // The Extra draw held with it; none before the first Extra draw.
        const TExtraDraw extra = d > kExtraOffset ? ExtraGameHolder().Get()->GetDraw(d - kExtraOffset) : TExtraDraw(0);
        // With no Lotto result, the Extra note is added only when the entry plays Extra here and
        // that result is missing too; the view is never marked as won.
        if (!draw.IsValid()) {
            QString text = QStringLiteral("Draw date : ") + date + QStringLiteral("\r\nThis draw has no Lotto result entered.");
            if (playsExtra && !extra.IsValid()) text += QStringLiteral("\r\nThis draw has no Lotto Extra result entered.");
            return {text, false};
        }
        // The Lotto result is present but the Extra one is missing, so only the Extra note is
        // shown, and the view is not marked won.
        if (playsExtra && !extra.IsValid())
            return {QStringLiteral("Draw date : ") + date + QStringLiteral("\r\nThis draw has no Lotto Extra result entered."),
                    false};
        bool won = false, extraWon = false;
        QString text = QStringLiteral("Drawn on : ") + date + QStringLiteral("\r\n\r\n");
        text += Text(MatchSummaryText(entry_, draw, won));
        if (playsExtra) text += QStringLiteral("\r\n") + Text(ExtraMatchSummaryText(entry_, extra, &extraWon));
        // Won when any Lotto tier matched or any play-both line took the Extra jackpot. For
        // example, d = 511 reads Extra draw 1, and d = 510 has no Extra side.
        return {text, won || extraWon};
    } catch (const Exception&) {
        return {QStringLiteral("Draw ") + QString::number(d) + QStringLiteral(" will be drawn on ") + date, false};
    }
}

void TLottoEntryDisplay::ShowDetails(int32_t d) {
    // An Exception from either lookup leaves the report window unshown.
    try {
        const TLottoDraw draw = LottoGameHolder().Get()->GetDraw(d);
        const TExtraDraw extra = d > kExtraOffset ? ExtraGameHolder().Get()->GetDraw(d - kExtraOffset) : TExtraDraw(0);
        ShowReportWindow(QStringLiteral("Details of Matches"),
                         [&](TRichEdit* edit) { ShowDrawCheck(entry_, draw, extra, edit); });
    } catch (const Exception&) {
    }
}

bool TLottoEntryDisplay::CanCompare() const { return !IsOldHost(); }

void TLottoEntryDisplay::Compare() {
    // Each comparison rewrites the control from scratch, since ShowDrawCheck clears it first.
    RunComparisons(LottoCompareDef(), [this](const TCompareResultForm& compare, TRichEdit* edit) {
        ShowDrawCheck(entry_, GetLottoResult(compare), GetExtraResult(compare), edit);
    });
}

void ShowEntryDetails(const TEntry& entry, bool& gamesUpdated, bool& dataChanged) {
    ShowEntryDisplay<TLottoEntryDisplay, TLottoEntryDisplayForm>(entry, gamesUpdated, dataChanged);
}

void ShowCollectionHistory(const TEntry& entry) {
    entry.History.ShowInWindow();
}

}  // namespace lotto
