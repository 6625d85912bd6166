// The template dialog of a draw game, over the game's line editor: what the
// template would cost to play, OK and Cancel. OK saves unsaved lines as a
// template first and closes only when nothing is left unsaved; an entry put
// in shows its weeks at the first showing. Each game makes its editor and
// lays the dialog out, and says how the cost is shown. Header only.
#pragma once

#include <QLineEdit>
#include <functional>
#include <QPushButton>

#include "common/EnterAsTab.h"
#include "plugins/drawgame/NewGamble.h"
#include "plugins/shared/PluginDialogs.h"

namespace vorn::plugin {

template <typename Frame, typename Entry>
class TTemplateDialog : public TPluginDialog {
public:
    // Installs the entry's lines and schedule; the first showing shows its weeks.
    void LoadTemplateEntry(const Entry& entry) { LoadTemplateInto(*EntryGenFrame, TemplateWeeks, entry); }
    void UpdateTemplateCost() {
        if (showCost_) showCost_();
        OKButton->setEnabled(EntryGenFrame->IsSelectionValid());
    }
    void OKButtonClick() { TemplateOkClick(*this, *EntryGenFrame); }

    Frame* EntryGenFrame = nullptr;
    QLineEdit* TemplateCostEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    explicit TTemplateDialog(QWidget* owner) : TPluginDialog(owner) {}

    // The game's dialog, once it made its controls: how it shows what the
    // selection costs in TemplateCostEdit, and the handlers of the buttons
    // and the editor.
    void ConnectTemplateControls(std::function<void()> showCost) {
        showCost_ = std::move(showCost);
        connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
        connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
        EntryGenFrame->SetCallbacks(&EnterAsTabKeyPress, [this] { UpdateTemplateCost(); });
    }
    void showEvent(QShowEvent* event) override {
        FirstShowWeeks(*EntryGenFrame, firstShow_, TemplateWeeks);
        TPluginDialog::showEvent(event);
    }

private:
    std::function<void()> showCost_;
    int TemplateWeeks = 0;
    bool firstShow_ = true;
};

}  // namespace vorn::plugin
