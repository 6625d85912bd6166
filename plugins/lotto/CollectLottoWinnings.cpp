// The collection window of a Lotto entry.
#include "plugins/lotto/CollectLottoWinnings.h"

#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "plugins/lotto/DrawCheckTexts.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/drawgame/DialogParts.h"
#include "plugins/drawgame/ReportWindow.h"

using namespace vorn::plugin;

TCollectLottoWinForm::TCollectLottoWinForm(const lotto::TEntry& entry, lotto::TDrawSource& draws,
                                           std::function<bool()> updateGame, QWidget* owner)
    : TCollectWindowForm(lotto::kLottoPicture, std::move(updateGame), owner), entry_(entry), draws_(draws) {
    // Runs only after entry_ and draws_ are bound in the initializer list, and the listing needs
    // both.
    FillDrawLists();
}

void TCollectLottoWinForm::ListDraws(TDateTime now, std::vector<AnsiString>& won, std::vector<AnsiString>& missing) {
    // listing_ is kept so that ShowDetails and GetWinningDraws read the same listing as the rows
    // shown. Row i of won is WonDraws[i].
    listing_ = lotto::ListCollectableDraws(entry_, draws_, now);
    for (const auto& draw : listing_.WonDraws) won.push_back(draw.Text);
    missing = listing_.MissingDraws;
}

void TCollectLottoWinForm::ShowDetails(int index) {
    // An index outside the last listing, including a negative one, shows nothing.
    if (index < 0 || static_cast<size_t>(index) >= listing_.WonDraws.size()) return;
    const auto& draw = listing_.WonDraws[static_cast<size_t>(index)];
    TReportStorerForm window(nullptr);
    try {
        // draw.Extra picks which check to run. The other draw is passed as number 0.
        if (!draw.Extra)
            lotto::ShowDrawCheck(entry_, draws_.LottoDraw(draw.Number), lotto::TExtraDraw(0), window.TextRichEdit());
        else
            lotto::ShowDrawCheck(entry_, lotto::TLottoDraw(0), draws_.ExtraDraw(draw.Number), window.TextRichEdit());
    } catch (const Exception&) {
        // If the lookup or the check throws, no window is shown.
        return;
    }
    // For example, draw 1234 gives the title "(Draw 1234) Details of Matches".
    window.setWindowTitle(("(Draw " + IntToStr(draw.Number) + ") " + "Details of Matches").ToQString());
    window.ShowFromStart();
}
