/*
 * Wraps a TUpdateResultsFrame in a dialog whose layout LayOutResultsDialog builds from the frame's
 * edits. ShowGamesUpdate runs the dialog modally and asks the frame afterwards, so the form lives
 * on its stack until it answers.
 */
#include "plugins/lotto/UpdateLotto.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/EnterAsTab.h"
#include "platform/Messages.h"
#include "plugins/lotto/ResultsUpdateFrame.h"

namespace lotto {

TGamesUpdateForm::TGamesUpdateForm(QWidget* owner)
    : TPluginDialog(owner), frame_(new TUpdateResultsFrame(this)) {
    setWindowTitle(QStringLiteral("Update Lotto and Extra Games"));
    vorn::plugin::LayOutResultsDialog(*this, frame_, frame_->Edits());
}

bool TGamesUpdateForm::ResultsChanged() const { return frame_->ResultsChanged(); }

bool ShowGamesUpdate() {
    TGamesUpdateForm form(nullptr);
    vorn::plugin::ShowModal(form);
    return form.ResultsChanged();
}

}  // namespace lotto
