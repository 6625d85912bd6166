// The collection window of the draw games.
#include "plugins/shared/CollectDialog.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "plugins/shared/DialogParts.h"

namespace vorn::plugin {

// updateGame_ runs behind Update Game and may be empty. The constructor only builds the widgets;
// FillDrawLists fills them.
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
    SetUpDatePicker(DatePicker);
    TimePicker = new QTimeEdit(this);
    TimePicker->setObjectName("TimePicker");
    SetUpTimePicker(TimePicker);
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

    connect(WinningDrawsListBox, &QListWidget::itemSelectionChanged, this,
            [this] { DetailsButton->setEnabled(!WinningDrawsListBox->selectedItems().isEmpty()); });
    connect(DetailsButton, &QPushButton::clicked, this, [this] {
        const int row = WinningDrawsListBox->currentRow();
        // currentRow is -1 when there is no current row, so nothing is shown then.
        if (row >= 0) ShowDetails(row);
    });
    connect(UpdateGameButton, &QPushButton::clicked, this, [this] { UpdateGameButtonClick(); });
    // SetPickerDate and SetPickerTime block these signals, so FillDrawLists calls
    // DateOrTimePickerChange itself.
    connect(DatePicker, &QDateEdit::dateChanged, this, [this] { DateOrTimePickerChange(); });
    connect(TimePicker, &QTimeEdit::timeChanged, this, [this] { DateOrTimePickerChange(); });
    connect(CollectButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    FixDialogFrame(*this);
}

int TCollectWinningsDialog::ShowWindow() { return ShowModal(*this); }

TDateTime TCollectWinningsDialog::PickedCollectionTime() const { return PickedMoment(DatePicker, TimePicker); }

void TCollectWinningsDialog::FillDrawLists() {
    // A single Now() value is used both to list the draws and to preset the pickers, so both agree
    // on the moment.
    const TDateTime now = Now();
    std::vector<AnsiString> won, missing;
    ListDraws(now, won, missing);
    const TCollectionSpan& span = Span();
    // Both lists are rebuilt from scratch on each call.
    WinningDrawsListBox->clear();
    for (const AnsiString& text : won) WinningDrawsListBox->addItem(text.ToQString());
    EmptyDrawsMemo->clear();
    for (const AnsiString& line : missing) EmptyDrawsMemo->appendPlainText(line.ToQString());

    // Details and Collect start disabled; Update Game is enabled only when results are missing.
    DetailsButton->setEnabled(false);
    UpdateGameButton->setEnabled(span.HasMissing());
    CollectButton->setEnabled(false);
    int32_t firstDay = 0, lastDay = 0;
    // A result missing before the first win leaves no day to collect on:
    // the pickers wait for Update Game.
    const bool days = span.CollectionDays(firstDay, lastDay);
    DatePicker->setEnabled(days);
    TimePicker->setEnabled(days);
    {
        // Narrowing the range can move the current date, so its dateChanged is blocked here as
        // well.
        const QSignalBlocker block(DatePicker);
        if (days) DatePicker->setDateRange(DateOfMoment(firstDay), DateOfMoment(lastDay));
    }
    // The preset day comes from the span for the present moment.
    SetPickerDate(DatePicker, span.PresetDay(now));
    SetPickerTime(TimePicker, now - 0.000023148);
    // Without collection days the pickers stay disabled and Collect stays disabled from above.
    if (days) DateOrTimePickerChange();
}

void TCollectWinningsDialog::DateOrTimePickerChange() {
    // Collect needs enabled pickers and a picked moment that the span allows.
    CollectButton->setEnabled(DatePicker->isEnabled() && Span().AllowsCollectionAt(PickedCollectionTime()));
}

void TCollectWinningsDialog::UpdateGameButtonClick() {
    // An empty callback or a false result leaves the lists as they are. Only a successful update
    // sets gamesUpdated_ and rebuilds the lists.
    if (!updateGame_ || !updateGame_()) return;
    gamesUpdated_ = true;
    FillDrawLists();
}

}  // namespace vorn::plugin
