// The two dialogs that embed the line editor: "Create ... Entry" (the lines,
// the most the entry may cost and what the selection costs, and a name the
// syndicate does not use yet) and "Create ... Template" (the lines and what
// they would cost to play; OK saves unsaved lines as a template first).
#pragma once

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "plugin-api/PluginApi.h"
#include "plugins/drawgame/NewEntryDialog.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/drawgame/TemplateDialog.h"
#include "plugins/twopool/EntryGenFrame.h"

class QLineEdit;
class QPushButton;

namespace twopool {

class TCreateGambleForm : public vorn::plugin::TNewEntryDialog<TEntryGenFrame> {
    Q_OBJECT

public:
    TCreateGambleForm(const TGameDef& game, CheckGambleNameFn nameCheck, Currency maximumAmount,
                      QWidget* owner = nullptr);

    // The selection's value while OK is enabled, else 0.
    Currency GetSelectionValue() const { return OkButton->isEnabled() ? SelectionValue : Currency(); }
    const std::vector<TLine>& GetChosenLines() const { return EntryGenFrame->GetChosenLines(); }
    // The checked play days, for a game whose entries choose them.
    bool PlaysWednesday() const { return EntryGenFrame->FirstDayByte() != 0; }
    bool PlaysSaturday() const { return EntryGenFrame->SecondDayByte() != 0; }

private:
    Currency price_;
};

class TCreateTemplateForm : public vorn::plugin::TTemplateDialog<TEntryGenFrame, TBasicEntry> {
    Q_OBJECT

public:
    explicit TCreateTemplateForm(const TGameDef& game, QWidget* owner = nullptr);

private:
    Currency price_;
};

// What the selection costs at the price, in the currency format; nothing
// while the selection is not valid.
void ShowSelectionCost(QLineEdit* edit, const TEntryGenFrame& frame, Currency price);

}  // namespace twopool
