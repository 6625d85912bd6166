// The collection window of a Lotto entry.
#include "plugins/lotto/CollectLottoWinnings.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "plugins/lotto/DrawCalendar.h"
#include "plugins/lotto/DrawCheckTexts.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/shared/DialogParts.h"
#include "plugins/shared/ReportWindow.h"

using namespace vorn::plugin;

namespace {

// The number after the prefix up to the first space; 0 when there is none.
int32_t DrawNumberOf(const AnsiString& item, const char* prefix) {
    AnsiString rest = item.SubString(AnsiString(prefix).Length() + 1, item.Length());
    const int space = rest.Pos(" ");
    if (space > 0) rest = rest.SubString(1, space - 1);
    int32_t n = 0;
    for (int i = 1; i <= rest.Length(); ++i) {
        const char c = rest[i];
        if (c < '0' || c > '9' || n > 100000000) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

TCollectLottoWinForm::TCollectLottoWinForm(const lotto::TEntry& entry, lotto::TDrawSource& draws,
                                           std::function<bool()> updateGame, QWidget* owner)
    : TPluginDialog(owner), entry_(entry), draws_(draws), updateGame_(std::move(updateGame)) {
    setWindowTitle("Collect Winnings");
    QLabel* picture = ProgramPicture(this, lotto::kLottoPicture);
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
    layout->addWidget(picture);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(WinningDrawsListBox, &QListWidget::itemSelectionChanged, this,
            [this] { DetailsButton->setEnabled(!WinningDrawsListBox->selectedItems().isEmpty()); });
    connect(DetailsButton, &QPushButton::clicked, this, [this] { DetailsButtonClick(); });
    connect(UpdateGameButton, &QPushButton::clicked, this, [this] { UpdateGameButtonClick(); });
    connect(DatePicker, &QDateEdit::dateChanged, this, [this] { DateOrTimePickerChange(); });
    connect(TimePicker, &QTimeEdit::timeChanged, this, [this] { DateOrTimePickerChange(); });
    connect(CollectButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    FillDrawLists();
    FixDialogFrame(*this);
}

int TCollectLottoWinForm::Show() { return ShowModal(*this); }

TDateTime TCollectLottoWinForm::CollectionTime() const { return PickedMoment(DatePicker, TimePicker); }

void TCollectLottoWinForm::FillDrawLists() {
    const TDateTime now = Now();
    listing_ = lotto::ListCollectableDraws(entry_, draws_, now);
    WinningDrawsListBox->clear();
    for (const auto& won : listing_.WonDraws) WinningDrawsListBox->addItem(won.Text.ToQString());
    EmptyDrawsMemo->clear();
    for (const AnsiString& line : listing_.MissingDraws) EmptyDrawsMemo->appendPlainText(line.ToQString());

    DetailsButton->setEnabled(false);
    UpdateGameButton->setEnabled(listing_.HasMissing());
    CollectButton->setEnabled(false);
    int32_t firstDay = 0, lastDay = 0;
    // A result missing before the first win leaves no day to collect on:
    // the pickers wait for Update Game.
    const bool days = listing_.CollectionDays(firstDay, lastDay);
    DatePicker->setEnabled(days);
    TimePicker->setEnabled(days);
    {
        const QSignalBlocker block(DatePicker);
        if (days) DatePicker->setDateRange(DateOfMoment(firstDay), DateOfMoment(lastDay));
    }
    SetPickerDate(DatePicker, listing_.PresetDay(now));
    SetPickerTime(TimePicker, now - 0.000023148);
    if (days) DateOrTimePickerChange();
}

void TCollectLottoWinForm::DateOrTimePickerChange() {
    CollectButton->setEnabled(DatePicker->isEnabled() && listing_.AllowsCollectionAt(CollectionTime()));
}

void TCollectLottoWinForm::DetailsButtonClick() {
    QListWidgetItem* item = WinningDrawsListBox->currentItem();
    if (!item) return;
    const AnsiString text = AnsiString::FromQString(item->text());
    const bool lottoItem = text.Pos("Lotto draw ") > 0;
    const int32_t n = DrawNumberOf(text, lottoItem ? "Lotto draw " : "Extra draw ");
    if (n == 0) return;
    TReportStorerForm window(nullptr);
    try {
        if (lottoItem)
            lotto::ShowDrawCheck(entry_, draws_.LottoDraw(n), lotto::TExtraDraw(0), window.TextRichEdit());
        else
            lotto::ShowDrawCheck(entry_, lotto::TLottoDraw(0), draws_.ExtraDraw(n), window.TextRichEdit());
    } catch (const Exception&) {
        return;
    }
    window.setWindowTitle(("(Draw " + IntToStr(n) + ") " + "Details of Matches").ToQString());
    window.ShowFromStart();
}

void TCollectLottoWinForm::UpdateGameButtonClick() {
    if (!updateGame_ || !updateGame_()) return;
    gamesUpdated_ = true;
    FillDrawLists();
}
