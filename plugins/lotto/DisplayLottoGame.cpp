/*
 * Opens the shared game window with the Lotto settings and a results frame, and answers through
 * that frame whether results changed.
 */
#include "plugins/lotto/DisplayLottoGame.h"

#include <QLineEdit>

#include "plugins/lotto/AboutBoxLotto.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/ResultsUpdateFrame.h"

namespace lotto {

namespace {

// The description is resource 1006, a rich-text document (LottoDescription.qrc).

const vorn::plugin::TGameDisplayDef& LottoGameDisplay() {
    // Built once, on the first call, and shared by every window.
    static const vorn::plugin::TGameDisplayDef def{
        .Caption = QStringLiteral("Lotto & Extra Games"),
        .Description = QStringLiteral(":/lotto/1006"),
        .OperatorPage = QUrl(QStringLiteral("https://www.national-lottery.co.uk/games/lotto")),
        .OperatorAsButton = true,
        .ShowAbout =
            [] {
                // The about box has no owner and runs modally.
                TLottoAboutBox box(nullptr);
                vorn::plugin::ShowModal(box);
            },
    };
    return def;
}

}  // namespace

// Creates the frame first so that the private constructor hands one frame, with its edits, to the
// base and keeps it in frame_.
TDisplayLottoGameForm::TDisplayLottoGameForm(QWidget* owner) : TDisplayLottoGameForm(owner, new TUpdateResultsFrame(nullptr)) {}

TDisplayLottoGameForm::TDisplayLottoGameForm(QWidget* owner, TUpdateResultsFrame* frame)
    : TGameDisplayForm(owner, LottoGameDisplay(), frame, frame->Edits()), frame_(frame) {}

bool TDisplayLottoGameForm::ResultsChanged() const { return frame_->ResultsChanged(); }

}  // namespace lotto
