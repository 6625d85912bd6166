// The collection window of a two-pool entry and its tickets.
#include "plugins/twopool/CollectWindow.h"

#include "platform/Exception.h"
#include "plugins/drawgame/ReportWindow.h"
#include "plugins/twopool/DrawTexts.h"
#include "plugins/twopool/Settings.h"

namespace twopool {

TCollectWinningsForm::TCollectWinningsForm(const TEntry& entry, TDrawSource& draws, std::function<bool()> updateGame,
                                           QWidget* owner)
    : TCollectWindowForm(entry.Game().Identity.ProgramPicture, std::move(updateGame), owner),
      entry_(entry),
      draws_(draws) {
    // The choice of prizes is offered only when some tier has a standard prize; the lists are
    // filled after that.
    if (HasStandardPrizes(entry.Game())) OfferPrizeChoice();
    FillDrawLists();
}

void TCollectWinningsForm::ListDraws(TDateTime now, std::vector<AnsiString>& won, std::vector<AnsiString>& missing) {
    // The listing is kept so that ShowDetails can turn a row of the won list into its draw number.
    listing_ = ListCollectableDraws(entry_, draws_, now);
    won = listing_.WonTexts;
    missing = listing_.MissingTexts;
}

void TCollectWinningsForm::ShowDetails(int index) {
    // A row index outside the won draws is ignored.
    if (index < 0 || static_cast<size_t>(index) >= listing_.WinningDraws.size()) return;
    const int32_t n = listing_.WinningDraws[static_cast<size_t>(index)];
    // A draw the source cannot give raises Exception, which is swallowed: no details window opens.
    try {
        const TDraw draw = draws_.Draw(n);
        vorn::plugin::ShowReportWindow(("(Draw " + IntToStr(n) + ") Details of Matches").ToQString(),
                                       [&](TRichEdit* edit) { WriteDrawMatchDetails(entry_, draw, edit); });
    } catch (const Exception&) {
    }
}

// first and last are 1-based line numbers; line n is entry.Lines[n - 1].
std::vector<std::vector<vorn::plugin::TSlipPoint>> EntrySlipMarks(const TBasicEntry& entry, int first, int last) {
    const vorn::plugin::TSlipGeometry& geometry = entry.Game().Collect.Slip();
    const int second = entry.Game().Pools.SecondCount;
    const auto boards = vorn::plugin::SlipsOfLines(geometry, first, last, [&](int n) {
        const TLine& line = entry.Lines[static_cast<size_t>(n - 1)];
        vorn::plugin::TSlipBoard board;
        board.Main.assign(line.Main.begin(), line.Main.end());
        // Only the first SecondCount numbers of the second pool are marked.
        board.Second.assign(line.Second.begin(), line.Second.begin() + second);
        return board;
    });
    // Both days give Both, Wednesday alone gives WednesdayOnly, and Saturday alone or neither
    // gives Other.
    const vorn::plugin::TSlipDays days = entry.PlaysWednesday && entry.PlaysSaturday ? vorn::plugin::TSlipDays::Both
                                          : entry.PlaysWednesday ? vorn::plugin::TSlipDays::WednesdayOnly
                                                                 : vorn::plugin::TSlipDays::Other;
    std::vector<std::vector<vorn::plugin::TSlipPoint>> slips;
    for (const auto& slip : boards)
        slips.push_back(vorn::plugin::SlipMarks(geometry, slip, days, entry.Weeks));
    return slips;
}

vorn::plugin::TTicketSource EntryTickets(const TBasicEntry& entry) {
    const TGameDef& game = entry.Game();
    vorn::plugin::TTicketSource source;
    source.Lines = static_cast<int>(entry.Lines.size());
    source.CountText = " lines in list.";
    source.Picture = game.Identity.ProgramPicture;
    // The callbacks hold the entry and game by reference, so the ticket source must not outlive
    // the entry.
    source.Marks = [&entry](int first, int last) { return EntrySlipMarks(entry, first, last); };
    source.Delta = [&game] { return RegGetPrintDelta(game); };
    // Calibration saves the delta the manager settles on through RegSetPrintDelta, which the Delta
    // callback reads again.
    source.Calibrate = [&game] {
        vorn::plugin::CalibrateSlips(game.Collect.SlipPicture, game.Collect.Slip().CalibrationCross,
                                     [&game](vorn::plugin::TPrintDelta delta) { return RegSetPrintDelta(game, delta); });
    };
    return source;
}

}  // namespace twopool
