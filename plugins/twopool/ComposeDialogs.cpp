/*
 * Builds the create-entry and create-template dialogs in code around the shared line-editor frame,
 * each pricing the selection at the game's cached ticket price. The entry dialog lays out a grid
 * of the maximum amount, the selection's value, the name and the buttons; the template dialog a
 * row with the template cost and the buttons. Each hands its shared dialog base callbacks that
 * price or show the frame's selection, once every widget exists.
 */
#include "plugins/twopool/ComposeDialogs.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/EnterAsTab.h"
#include "platform/DateTime.h"
#include "platform/Messages.h"
#include "plugins/drawgame/DialogParts.h"
#include "plugins/drawgame/GambleNameEdit.h"
#include "plugins/drawgame/NewGamble.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/twopool/Settings.h"

using namespace vorn::plugin;

namespace twopool {

namespace {

// Read-only and without focus, so tabbing passes over it; bold to stand out as a figure.
QLineEdit* ReadOnlyBoldEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QFont font = edit->font();
    font.setBold(true);
    edit->setFont(font);
    return edit;
}

QString Caption(const TGameDef& game, const char* kind) {
    // E.g. "Create <display name> Entry", the kind word coming last.
    return QString::fromLatin1("Create %1 %2").arg(QString::fromLatin1(game.Identity.DisplayName), QString::fromLatin1(kind));
}

}  // namespace

void ShowSelectionCost(QLineEdit* edit, const TEntryGenFrame& frame, Currency price) {
    // Formatted with the locale's currency digits read at module load; the edit is emptied while
    // the selection is not valid.
    if (frame.IsSelectionValid())
        edit->setText(CurrToStrF(frame.SelectionCost(price), ffCurrency, CurrencyDigits()).ToQString());
    else
        edit->clear();
}

// ---- create-gamble ----

TCreateGambleForm::TCreateGambleForm(const TGameDef& game, CheckGambleNameFn nameCheck, Currency maximumAmount,
                                     QWidget* owner)
    : TNewEntryDialog(owner, nameCheck, maximumAmount), price_(CachedTicketPrice(game)) {
    setWindowTitle(Caption(game, "Entry"));
    auto* layout = new QVBoxLayout(this);
    // The frame takes stretch 1, so it gets all the height the panel below does not need.
    EntryGenFrame = new TEntryGenFrame(game, this);
    layout->addWidget(EntryGenFrame, 1);
    auto* panel = new QGridLayout;
    MaxAmountEdit = ReadOnlyBoldEdit(this, "MaxAmountEdit");
    ValueOfSelectionEdit = ReadOnlyBoldEdit(this, "ValueOfSelectionEdit");
    GambleNameEdit = new QLineEdit(this);
    GambleNameEdit->setObjectName(QString::fromLatin1("GambleNameEdit"));
    QFont bold = GambleNameEdit->font();
    bold.setBold(true);
    GambleNameEdit->setFont(bold);
    OkButton = NamedButton(this, "&OK", "OkButton");
    CancelButton = NamedButton(this, "&Cancel", "CancelButton");
    // The grid puts labels in row 0 and their edits in row 1, the name across columns 1 and 2 in
    // row 2, and the buttons in column 3.
    panel->addWidget(new QLabel(QString::fromLatin1("Maximum gamble amount"), this), 0, 0);
    panel->addWidget(MaxAmountEdit, 1, 0);
    panel->addWidget(new QLabel(QString::fromLatin1("Current selection"), this), 0, 1);
    panel->addWidget(ValueOfSelectionEdit, 1, 1);
    panel->addWidget(new QLabel(QString::fromLatin1("Entry name"), this), 2, 0);
    panel->addWidget(GambleNameEdit, 2, 1, 1, 2);
    panel->addWidget(OkButton, 0, 3);
    panel->addWidget(CancelButton, 1, 3);
    layout->addLayout(panel);

    // The first callback gives the base the selection's cost for its checks; the second refreshes
    // the value shown.
    ConnectEntryControls(game.Identity.DisplayName, [this] { return EntryGenFrame->SelectionCost(price_); },
                         [this] { ShowSelectionCost(ValueOfSelectionEdit, *EntryGenFrame, price_); });
    FixDialogFrame(*this);
}

// ---- create-template ----

TCreateTemplateForm::TCreateTemplateForm(const TGameDef& game, QWidget* owner)
    : TTemplateDialog(owner), price_(CachedTicketPrice(game)) {
    setWindowTitle(Caption(game, "Template"));
    auto* layout = new QVBoxLayout(this);
    EntryGenFrame = new TEntryGenFrame(game, this);
    layout->addWidget(EntryGenFrame, 1);
    auto* panel = new QHBoxLayout;
    TemplateCostEdit = ReadOnlyBoldEdit(this, "TemplateCostEdit");
    BindEnterAsTab(TemplateCostEdit);
    OKButton = NamedButton(this, "&OK", "OKButton");
    CancelButton = NamedButton(this, "&Cancel", "CancelButton");
    auto* labels = new QVBoxLayout;
    labels->addWidget(new QLabel(QString::fromLatin1("Cost to"), this));
    labels->addWidget(new QLabel(QString::fromLatin1("play template"), this));
    panel->addLayout(labels);
    panel->addWidget(TemplateCostEdit);
    panel->addStretch(1);
    panel->addWidget(OKButton);
    panel->addWidget(CancelButton);
    layout->addLayout(panel);
    // The controls are connected before the first update, so the cost is shown from the start and
    // then after each change.
    ConnectTemplateControls([this] { ShowSelectionCost(TemplateCostEdit, *EntryGenFrame, price_); });
    UpdateTemplateCost();
    FixDialogFrame(*this);
}

}  // namespace twopool
