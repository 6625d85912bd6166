// The collection window of the draw games.
#include "plugins/drawgame/CollectDialog.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "plugins/drawgame/DialogParts.h"

namespace vorn::plugin {

TCollectWinningsDialog::TCollectWinningsDialog(const char* picture, std::function<bool()> updateGame, QWidget* owner)
    : TPluginDialog(owner), updateGame_(std::move(updateGame)) {
    setWindowTitle(QString::fromLatin1("Collect Winnings"));
    QLabel* image = ProgramPicture(this, picture);
    WinningDrawsListBox = new QListWidget(this);
    WinningDrawsListBox->setObjectName("WinningDrawsListBox");
    DetailsButton = NamedButton(this, "Details...", "DetailsButton");
    EmptyDrawsMemo = new QPlainTextEdit(this);
    EmptyDrawsMemo->setObjectName("EmptyDrawsMemo");
    EmptyDrawsMemo->setReadOnly(true);
    UpdateGameButton = NamedButton(this, "&Update Game...", "UpdateGameButton");
    DatePicker = new QDateEdit(this);
    DatePicker->setObjectName("DatePicker");
    SetUpShortDatePicker(DatePicker);
    TimePicker = new QTimeEdit(this);
    TimePicker->setObjectName("TimePicker");
    SetUpTimePicker(TimePicker);
    // Bold date and time, so the picked collection moment stands out in the dialog.
    for (QWidget* picker : {static_cast<QWidget*>(DatePicker), static_cast<QWidget*>(TimePicker)}) {
        QFont bold = picker->font();
        bold.setBold(true);
        picker->setFont(bold);
    }
    CollectButton = NamedButton(this, "Collect &Winnings", "CollectButton");
    CancelButton = NamedButton(this, "&Cancel", "CancelButton");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Winning draws", this), 0, 0);
    grid->addWidget(WinningDrawsListBox, 1, 0);
    grid->addWidget(DetailsButton, 2, 0, Qt::AlignLeft);
    grid->addWidget(new QLabel("Draws without results", this), 0, 1);
    grid->addWidget(EmptyDrawsMemo, 1, 1);
    grid->addWidget(UpdateGameButton, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel("Collection Date", this), 3, 0);
    grid->addWidget(new QLabel("Collection Time", this), 3, 1);
    grid->addWidget(DatePicker, 4, 0);
    grid->addWidget(TimePicker, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CollectButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(image);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Details is usable only while a row is selected; FillDrawLists disables it again after
    // clearing the list.
    connect(WinningDrawsListBox, &QListWidget::itemSelectionChanged, this,
            [this] { DetailsButton->setEnabled(!WinningDrawsListBox->selectedItems().isEmpty()); });
    connect(DetailsButton, &QPushButton::clicked, this, [this] {
        const int row = WinningDrawsListBox->currentRow();
        // currentRow is -1 when no row is current, so the derived ShowDetails only ever receives a
        // valid index.
        if (row >= 0) ShowDetails(row);
    });
    connect(UpdateGameButton, &QPushButton::clicked, this, [this] { UpdateGameButtonClick(); });
    connect(DatePicker, &QDateEdit::dateChanged, this, [this] { DateOrTimePickerChange(); });
    connect(TimePicker, &QTimeEdit::timeChanged, this, [this] { DateOrTimePickerChange(); });
    // mrOk and mrCancel become ShowWindow's result through ShowModal, which RunCollection compares
    // with mrOk.
    connect(CollectButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    FixDialogFrame(*this);
}

int TCollectWinningsDialog::ShowWindow() { return ShowModal(*this); }

TDateTime TCollectWinningsDialog::GetCollectionTime() const { return PickedMoment(DatePicker, TimePicker); }

// Refills both lists from a fresh ListDraws at the current moment and resets every control from
// the span it leaves behind. The final DateOrTimePickerChange then decides Collect and the prize
// buttons. It runs from the derived constructor and again after a successful Update Game.
void TCollectWinningsDialog::FillDrawLists() {
    const TDateTime now = Now();
    std::vector<AnsiString> won, missing;
    ListDraws(now, won, missing);
    const TCollectionSpan& span = Span();
    WinningDrawsListBox->clear();
    for (const AnsiString& text : won) WinningDrawsListBox->addItem(text.ToQString());
    EmptyDrawsMemo->clear();
    for (const AnsiString& line : missing) EmptyDrawsMemo->appendPlainText(line.ToQString());

    DetailsButton->setEnabled(false);
    // Update Game is offered only when some draw is still without a result.
    UpdateGameButton->setEnabled(span.HasMissing());
    // Kept off here; the closing DateOrTimePickerChange switches it on when the preset moment lies
    // inside the span.
    CollectButton->setEnabled(false);
    int32_t firstDay = 0, lastDay = 0;
    // A result missing before the first win leaves no day to collect on:
    // the pickers wait for Update Game.
    const bool days = span.CollectionDays(firstDay, lastDay);
    DatePicker->setEnabled(days);
    TimePicker->setEnabled(days);
    {
        const QSignalBlocker block(DatePicker);
        if (days) DatePicker->setDateRange(DateOfMoment(firstDay), DateOfMoment(lastDay));
    }
    SetPickerDate(DatePicker, span.PresetDay(now));
    // Presets a time slightly before now, because the span may end at the listing moment and
    // AllowsCollectionAt compares strictly, so now itself would be refused.
    SetPickerTime(TimePicker, now - 0.000023148);
    // An exclusive QButtonGroup will not let its checked button be unchecked, so exclusivity is
    // lifted while both buttons are cleared. This forces a fresh prize choice after each refill.
    if (prizeButtons_) {
        prizeButtons_->setExclusive(false);
        for (QAbstractButton* button : prizeButtons_->buttons()) button->setChecked(false);
        prizeButtons_->setExclusive(true);
    }
    DateOrTimePickerChange();
}

void TCollectWinningsDialog::DateOrTimePickerChange() {
    // A disabled date picker means the span has no collection days, so no moment counts as inside
    // it.
    const bool inSpan = DatePicker->isEnabled() && Span().AllowsCollectionAt(GetCollectionTime());
    bool chosen = true;
    if (prizeButtons_) {
        for (QAbstractButton* button : prizeButtons_->buttons()) button->setEnabled(inSpan);
        // Without the prize choice, Collect depends only on the moment.
        chosen = prizeButtons_->checkedButton() != nullptr;
    }
    CollectButton->setEnabled(inSpan && chosen);
}

void TCollectWinningsDialog::OfferPrizeChoice() {
    // Repeated calls add nothing; the buttons exist at most once.
    if (prizeButtons_) return;
    StandardRadioBtn = new QRadioButton(QString::fromLatin1("Standard Prize Values"), this);
    StandardRadioBtn->setObjectName("StandardRadioBtn");
    NonStandardRadioBtn = new QRadioButton(QString::fromLatin1("Non-Standard Prize Values"), this);
    NonStandardRadioBtn->setObjectName("NonStandardRadioBtn");
    prizeButtons_ = new QButtonGroup(this);
    auto* row = new QHBoxLayout;
    for (QRadioButton* button : {StandardRadioBtn, NonStandardRadioBtn}) {
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        prizeButtons_->addButton(button);
        row->addWidget(button);
        // A click can supply the missing prize choice, so Collect is evaluated again.
        connect(button, &QRadioButton::clicked, this, [this] { DateOrTimePickerChange(); });
    }
    row->addStretch();
    // Above the Collect and Cancel buttons.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertLayout(layout->count() - 1, row);
}

bool TCollectWinningsDialog::StandardPrizesChosen() const {
    // False while neither button is checked, as after every refill.
    return StandardRadioBtn && StandardRadioBtn->isChecked();
}

void TCollectWinningsDialog::UpdateGameButtonClick() {
    // With no callback, or when it reports no change, the lists stay as they are. Once set,
    // gamesUpdated_ stays true for the rest of the dialog's life.
    if (!updateGame_ || !updateGame_()) return;
    gamesUpdated_ = true;
    FillDrawLists();
}

}  // namespace vorn::plugin
