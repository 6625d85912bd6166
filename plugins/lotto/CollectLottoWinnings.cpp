// The collection window of a Lotto entry.
#include "plugins/lotto/CollectLottoWinnings.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "plugins/lotto/DrawCheckTexts.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/shared/DialogParts.h"

using namespace vorn::plugin;

namespace {

// A read-only report window with one OK button.
void ShowReport(const AnsiString& caption, TRichEdit& report) {
    TPluginDialog window;
    window.setWindowTitle(caption.ToQString());
    auto* text = new QTextEdit(&window);
    text->setObjectName("TextRichEdit");
    report.AttachTo(text);
    text->setReadOnly(true);
    auto* ok = NamedButton(&window, "OK", "OkButton");
    QObject::connect(ok, &QPushButton::clicked, &window, [&window] { window.done(mrOk); });
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignRight);
    window.resize(520, 420);
    report.SetSelStart(0);
    ShowModal(window);
}

}  // namespace

TCollectLottoWinForm::TCollectLottoWinForm(const lotto::TEntry& entry, lotto::TDrawSource& draws,
                                           std::function<bool()> updateGame, QWidget* owner)
    : TCollectWinningsDialog(lotto::kLottoPicture, std::move(updateGame), owner), entry_(entry), draws_(draws) {
    FillDrawLists();
}

void TCollectLottoWinForm::ListDraws(TDateTime now, std::vector<AnsiString>& won, std::vector<AnsiString>& missing) {
    listing_ = lotto::ListCollectableDraws(entry_, draws_, now);
    for (const auto& draw : listing_.WonDraws) won.push_back(draw.Text);
    missing = listing_.MissingDraws;
}

void TCollectLottoWinForm::ShowDetails(int index) {
    if (index < 0 || static_cast<size_t>(index) >= listing_.WonDraws.size()) return;
    const auto& draw = listing_.WonDraws[static_cast<size_t>(index)];
    TRichEdit report;
    try {
        if (!draw.Extra)
            lotto::ShowDrawCheck(entry_, draws_.LottoDraw(draw.Number), lotto::TExtraDraw(0), &report);
        else
            lotto::ShowDrawCheck(entry_, lotto::TLottoDraw(0), draws_.ExtraDraw(draw.Number), &report);
    } catch (const Exception&) {
        return;
    }
    ShowReport("(Draw " + IntToStr(draw.Number) + ") " + "Details of Matches", report);
}
