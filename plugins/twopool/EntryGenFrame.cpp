/*
 * Provides a frame where the user builds an entry's lines by typing balls, drawing them from the
 * host's random generator, or merging them from template files, text lists or pasted text, and
 * sets the weeks and play days. ChosenLines holds the lines, and counts_ keeps a count for each
 * line key, which the random draws check so they do not repeat a line. The list box shows
 * ChosenLines row for row, and each change ends by refreshing the line count and buttons and
 * calling NotifyChange. While Filling is set, the frame is writing its own controls, and the
 * change handlers accept those writes without checking them. The free functions read and write
 * template files, parse texts into entries and draw new lines.
 */
#include "plugins/twopool/EntryGenFrame.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "common/EnterAsTab.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "platform/UpDown.h"
#include "plugin-api/RandGen.h"
#include "plugins/drawgame/DialogParts.h"
#include "plugins/drawgame/HostInfo.h"
#include "plugins/drawgame/LineEditorParts.h"
#include "plugins/drawgame/ListKeys.h"
#include "plugins/drawgame/NumberEdits.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/shared/VersionTest.h"

using vorn::plugin::ShowErrorBox;
using vorn::plugin::TWaitCursor;

namespace twopool {

namespace {

// The first character of the extension is dropped, so an extension of ".tpl" gives "Templates
// (*.tpl *.TPL)" and both cases match.
QString TemplateFilter(const TGameDef& game) {
    const char* name = game.Compose.TemplateFilterName ? game.Compose.TemplateFilterName : "Templates";
    const QString extension = QString::fromLatin1(game.Entry.TemplateExtension).mid(1);
    return QString::fromLatin1(name) + QString::fromLatin1(" (*.") + extension + QString::fromLatin1(" *.") +
           extension.toUpper() + QLatin1Char(')');
}

// Read-only edits also take no focus, so tabbing passes over them.
QLineEdit* NamedEdit(QWidget* parent, const QString& name, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    if (readOnly) edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// A generator that keeps answering one ball would never give distinct
// ones: after this many draws of one ball the candidate counts as refused.
constexpr int kMostDrawsPerBall = 1000;

// Draws `count` distinct balls from 1 to highest into balls; false when the
// generator would not give them.
// The generator is the program's object, and its type information is the
// program's too, out of a plug-in's sight: the sanitizer's check of a
// virtual call against it is left out here.
__attribute__((no_sanitize("vptr"))) bool DrawBalls(vorn::TRandGen& generator, int highest, int count,
                                                     uint8_t* balls) {
    // Each position keeps drawing until it gets a ball in range that is not among the balls
    // already placed before it.
    for (int i = 0; i < count; ++i) {
        for (int draws = 0;; ++draws) {
            // After 1000 draws for one position the whole draw fails, so a generator that keeps
            // repeating a ball cannot loop forever.
            if (draws >= kMostDrawsPerBall) return false;
            generator.Range = highest;
            // Range is set before every pick; Pick() + 1 is taken to fall in 1..highest, and
            // anything outside that is drawn again.
            const int32_t ball = generator.Pick() + 1;
            if (ball < 1 || ball > highest) continue;
            balls[i] = static_cast<uint8_t>(ball);
            // Only the earlier positions, balls[0..i), are searched, so the balls end up distinct.
            if (std::find(balls, balls + i, balls[i]) == balls + i) break;
        }
    }
    return true;
}

// Gives 0 for text that cannot be read or falls outside 1..MostWeeks; callers treat 0 as invalid
// weeks.
int WeeksOf(const TGameDef& game, const QString& text) {
    const std::optional<int> weeks = vorn::plugin::ReadDecimal(text);
    return weeks && *weeks >= 1 && *weeks <= game.Entry.MostWeeks ? *weeks : 0;
}

}  // namespace

// Each ball goes into 8 bits, main balls first and then the second pool, so lines with the same
// balls in the same order share a key; for example main balls 1, 2 and second ball 3 give the
// bytes 01 02 03.
uint64_t LineKey(const TLine& line) {
    uint64_t key = 0;
    for (const uint8_t ball : line.Main) key = key << 8 | ball;
    for (const uint8_t ball : line.Second) key = key << 8 | ball;
    return key;
}

std::optional<TLine> DrawNewLine(const TGameDef& game, vorn::TRandGen& generator,
                                 const std::unordered_map<uint64_t, int>& chosen) {
    // A candidate is dropped when either pool cannot be drawn or its key is already chosen; after
    // kCandidatesPerLine attempts no line is returned.
    for (int candidate = 0; candidate < kCandidatesPerLine; ++candidate) {
        TMainBalls main{};
        TSecondBalls second{};
        if (!DrawBalls(generator, game.Pools.MainHighest, kMainBalls, main.data())) continue;
        if (!DrawBalls(generator, game.Pools.SecondHighest, game.Pools.SecondCount, second.data())) continue;
        const TLine line(game.Pools, main, second);
        if (chosen.count(LineKey(line)) == 0) return line;
    }
    return std::nullopt;
}

// The file stays open while the template is read from it; read errors propagate to the caller.
TEntryTemplate ReadTemplateFile(const TGameDef& game, const AnsiString& fileName) {
    const std::unique_ptr<TFileStream> file = vorn::plugin::OpenHeldFile(fileName);
    return TEntryTemplate(game, file.get());
}

void WriteTemplateFile(const AnsiString& fileName, const TEntryTemplate& entry) {
    vorn::plugin::WriteObjectFile(fileName, entry);
}

// SetText splits the text into one entry per line before parsing.
TBasicEntry EntryOfText(const TGameDef& game, const AnsiString& text, bool quiet) {
    TStringList texts;
    texts.SetText(text);
    return TBasicEntry(game, &texts, quiet);
}

// ---- construction ----

TEntryGenFrame::TEntryGenFrame(const TGameDef& game, QWidget* parent) : TLineEditorFrame(parent), game_(&game) {
    // Controls must exist before ConnectControls wires them up, and before the count and buttons
    // are shown.
    setObjectName(QString::fromLatin1("EntryGenFrame"));
    ChosenLines.reserve(30);
    CreateControls();
    ConnectControls();
    ShowLineCount();
    UpdateButtons();
    // Add stays disabled until a valid line is typed or drawn.
    AddLineButton->setEnabled(false);
}

TEntryGenFrame::~TEntryGenFrame() = default;

void TEntryGenFrame::CreateControls() {
    // The left column stacks the ball row, the generators and the templates with the schedule; the
    // list column takes the remaining width.
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(CreateBallRow());
    left->addWidget(CreateGenerators());
    left->addWidget(CreateTemplatesAndSchedule());
    left->addStretch(1);
    layout->addLayout(left);
    layout->addWidget(CreateListColumn(), 1);
}

QWidget* TEntryGenFrame::CreateBallRow() {
    auto* row = new QFrame(this);
    row->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(row);
    const QString mainLabel = QString::fromLatin1("<---------------------   1 to %1   -------------------->")
                                  .arg(game_->Pools.MainHighest);
    // The main-range label spans one grid column for each main ball.
    grid->addWidget(new QLabel(mainLabel, row), 0, 0, 1, kMainBalls);
    const QString secondLabel = game_->Compose.SecondRangeLabel
                                    ? QString::fromLatin1(game_->Compose.SecondRangeLabel)
                                    : QString::fromLatin1("1 to %1").arg(game_->Pools.SecondHighest);
    // The second-pool label spans the columns after the main balls, one for each second ball the
    // game uses.
    grid->addWidget(new QLabel(secondLabel, row), 0, kMainBalls, 1, game_->Pools.SecondCount);
    for (int i = 0; i < kMainBalls; ++i) {
        BallEdits[i] = NamedEdit(row, QString::fromLatin1("Ball%1Edit").arg(i + 1), false);
        BallEdits[i]->setMaximumWidth(40);
        grid->addWidget(BallEdits[i], 1, i);
    }
    // Only the game's SecondCount second-pool edits are created, and every later loop over
    // SecondEdits uses the same bound.
    for (int i = 0; i < game_->Pools.SecondCount; ++i) {
        SecondEdits[i] = NamedEdit(row, QString::fromStdString(SecondEditName(*game_, i)), false);
        SecondEdits[i]->setMaximumWidth(40);
        grid->addWidget(SecondEdits[i], 1, kMainBalls + i);
    }
    GenRandLineButton = vorn::plugin::NamedButton(row, "Generate Random &Line", "GenRandLineButton");
    AddLineButton = vorn::plugin::NamedButton(row, "&Add Line", "AddLineButton");
    grid->addWidget(GenRandLineButton, 2, 0, 1, 4);
    grid->addWidget(AddLineButton, 2, 4, 1, 3);
    return row;
}

QWidget* TEntryGenFrame::CreateGenerators() {
    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(box);
    NumberOfRandLinesEdit = NamedEdit(box, QString::fromLatin1("NumberOfRandLinesEdit"), false);
    NumOfRandLinesUpDown = new TUpDown(box);
    NumOfRandLinesUpDown->setObjectName(QString::fromLatin1("NumOfRandLinesUpDown"));
    NumOfRandLinesUpDown->SetAssociate(NumberOfRandLinesEdit);
    // The number of lines to generate is limited to 1..kMostGeneratedLines.
    NumOfRandLinesUpDown->SetLimits(1, kMostGeneratedLines);
    NumOfRandLinesUpDown->SetPosition(1);
    NumberOfRandLinesEdit->setText(QString::fromLatin1("1"));
    GenMultipleAndAddButton = vorn::plugin::NamedButton(box, "&Generate And Add", "GenMultipleAndAddButton");
    grid->addWidget(new QLabel(QString::fromLatin1("Number of lines"), box), 0, 0);
    grid->addWidget(NumberOfRandLinesEdit, 0, 1);
    grid->addWidget(NumOfRandLinesUpDown, 0, 2);
    grid->addWidget(GenMultipleAndAddButton, 1, 0, 1, 3);
    return box;
}

QWidget* TEntryGenFrame::CreateListColumn() {
    auto* column = new QWidget(this);
    auto* grid = new QGridLayout(column);
    ChosenLinesListBox = new QListWidget(column);
    ChosenLinesListBox->setObjectName(QString::fromLatin1("ChosenLinesListBox"));
    // Extended selection allows several rows to be removed at once.
    ChosenLinesListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Uniform item sizes help a list of many lines lay out quickly.
    ChosenLinesListBox->setUniformItemSizes(true);
    LineCountEdit = NamedEdit(column, QString::fromLatin1("LineCountEdit"), true);
    LineNumberEdit = NamedEdit(column, QString::fromLatin1("LineNumberEdit"), true);
    RemoveLinesButton = vorn::plugin::NamedButton(column, "&Remove Line(s)", "RemoveLinesButton");
    grid->addWidget(new QLabel(QString::fromLatin1("Lines"), column), 0, 0, 1, 2);
    grid->addWidget(ChosenLinesListBox, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QString::fromLatin1("Line count"), column), 2, 0);
    grid->addWidget(LineCountEdit, 2, 1);
    grid->addWidget(new QLabel(QString::fromLatin1("Line number"), column), 3, 0);
    grid->addWidget(LineNumberEdit, 3, 1);
    grid->addWidget(RemoveLinesButton, 4, 0, 1, 2);
    grid->setRowStretch(1, 1);
    return column;
}

QWidget* TEntryGenFrame::CreateTemplatesAndSchedule() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    PlayTemplateButton = vorn::plugin::NamedButton(box, "O&pen Template", "PlayTemplateButton");
    AddTemplateButton = vorn::plugin::NamedButton(box, "A&dd Template", "AddTemplateButton");
    SaveAsTemplateButton = vorn::plugin::NamedButton(box, "Save As &Template", "SaveAsTemplateButton");
    WeeksToPlayEdit = NamedEdit(box, QString::fromLatin1("WeeksToPlayEdit"), false);
    QFont bold = WeeksToPlayEdit->font();
    bold.setBold(true);
    WeeksToPlayEdit->setFont(bold);
    WeekCountUpDown = new TUpDown(box);
    WeekCountUpDown->setObjectName(QString::fromLatin1("WeekCountUpDown"));
    WeekCountUpDown->SetAssociate(WeeksToPlayEdit);
    // The weeks are limited to 1..MostWeeks, the same range WeeksOf accepts.
    WeekCountUpDown->SetLimits(1, game_->Entry.MostWeeks);
    WeekCountUpDown->SetPosition(1);
    WeeksToPlayEdit->setText(QString::fromLatin1("1"));
    ProgramImage = vorn::plugin::ProgramPicture(box, game_->Identity.ProgramPicture);
    grid->addWidget(PlayTemplateButton, 0, 0);
    grid->addWidget(AddTemplateButton, 1, 0);
    grid->addWidget(SaveAsTemplateButton, 2, 0);
    // The schedule: the play days above the weeks, where the game has them.
    auto* schedule = new QVBoxLayout;
    // The check boxes exist only for games that choose play days; every use of them checks
    // ChoosesPlayDays first.
    if (game_->Entry.ChoosesPlayDays) {
        PlayWednesdayCheckBox = new QCheckBox(QString::fromLatin1("Play &Wednesdays"), box);
        PlayWednesdayCheckBox->setObjectName(QString::fromLatin1("PlayWednesdayCheckBox"));
        PlaySaturdayCheckBox = new QCheckBox(QString::fromLatin1("Play &Saturdays"), box);
        PlaySaturdayCheckBox->setObjectName(QString::fromLatin1("PlaySaturdayCheckBox"));
        schedule->addWidget(PlayWednesdayCheckBox);
        schedule->addWidget(PlaySaturdayCheckBox);
    }
    schedule->addWidget(new QLabel(QString::fromLatin1("Weeks to play"), box));
    auto* weeks = new QHBoxLayout;
    weeks->addWidget(WeeksToPlayEdit);
    weeks->addWidget(WeekCountUpDown);
    schedule->addLayout(weeks);
    grid->addLayout(schedule, 0, 1, 3, 1);
    grid->addWidget(ProgramImage, 3, 0, 1, 2);
    return box;
}

void TEntryGenFrame::ConnectControls() {
    connect(ChosenLinesListBox, &QListWidget::itemSelectionChanged, this, [this] { ChosenLinesListBoxClick(); });
    // The list keys map to remove, reselect and paste; whether an old host gates them is the
    // game's setting.
    vorn::plugin::TListKeyActions actions{[this] { RemoveLinesButtonClick(); }, [this] { ChosenLinesListBoxClick(); },
                                          [this](const AnsiString& text) { PasteLines(text); },
                                          game_->Compose.OldHostGatesListKeys};
    new vorn::plugin::TListKeys(ChosenLinesListBox, std::move(actions));
    auto* keys = new TKeyPressFilter([this](QObject* sender, char& key) { EditKeyPress(sender, key); }, this);
    // Every edit of a ball change revalidates the typed line, and the key filter is bound to each
    // edit.
    for (QLineEdit* edit : BallEdits) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { NumSelectChange(edit); });
        keys->Bind(edit);
    }
    for (int i = 0; i < game_->Pools.SecondCount; ++i) {
        QLineEdit* edit = SecondEdits[i];
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { NumSelectChange(edit); });
        keys->Bind(edit);
    }
    ConnectCommonControls(keys, [this] { ScheduleItemChange(); });
    connect(RemoveLinesButton, &QPushButton::clicked, this, [this] { RemoveLinesButtonClick(); });
    // Sets the generate button's state from the initial count text of "1".
    NumberOfRandLinesEditChange();
    // The weeks' first text is the frame's own, not the user's change; no
    // play day is checked yet.
    SelectionModified = false;
    // With play days to choose and none checked yet, the schedule starts invalid; games without
    // day choice count 1 day and start valid.
    ScheduleValid = CheckedDays() > 0;
}

// ---- the host ----

int64_t TEntryGenFrame::LineCostCount() const {
    // Counts nothing unless the selection is valid, then multiplies weeks by lines by days: 3
    // weeks of 10 lines on 2 days give 60.
    if (!IsSelectionValid()) return 0;
    return int64_t{WeeksOf(*game_, WeeksToPlayEdit->text())} * static_cast<int64_t>(ChosenLines.size()) *
           CheckedDays();
}

int TEntryGenFrame::CheckedDays() const {
    // A game without day choice plays once a week.
    if (!game_->Entry.ChoosesPlayDays) return 1;
    return (PlayWednesdayCheckBox->isChecked() ? 1 : 0) + (PlaySaturdayCheckBox->isChecked() ? 1 : 0);
}

uint8_t TEntryGenFrame::FirstDayByte() const {
    // Without day choice the day bytes are fixed at 1 and 0.
    return game_->Entry.ChoosesPlayDays ? static_cast<uint8_t>(PlayWednesdayCheckBox->isChecked()) : 1;
}

uint8_t TEntryGenFrame::SecondDayByte() const {
    return game_->Entry.ChoosesPlayDays ? static_cast<uint8_t>(PlaySaturdayCheckBox->isChecked()) : 0;
}

Currency TEntryGenFrame::SelectionCost(Currency price) const {
    Currency cost;
    // On overflow the cost is held at the largest raw value instead of wrapping, so a budget check
    // then fails.
    if (!CurrencyCheckedMul(price, LineCostCount(), cost)) cost = Currency::FromRaw(INT64_MAX);
    return cost;
}

void TEntryGenFrame::SetWeeksToPlay(int weeks) {
    // Weeks outside 1..MostWeeks are shown as 1.
    WeeksToPlayEdit->setText(QString::number(weeks >= 1 && weeks <= game_->Entry.MostWeeks ? weeks : 1));
}

int TEntryGenFrame::WeeksToPlay() const {
    // 0 means the selection is not valid.
    return IsSelectionValid() ? WeeksOf(*game_, WeeksToPlayEdit->text()) : 0;
}

// ---- the list ----

void TEntryGenFrame::UpdateButtons() {
    SaveAsTemplateButton->setEnabled(IsSelectionValid());
    // Remove is enabled only while some row is selected.
    RemoveLinesButton->setEnabled(!ChosenLinesListBox->selectedItems().isEmpty());
}

void TEntryGenFrame::ShowLineCount() { LineCountEdit->setText(QString::number(ChosenLinesListBox->count())); }

void TEntryGenFrame::RefreshChosenLinesList() {
    {
        // Signals are blocked only during the clear, so emptying the list does not run the
        // selection handler; the new items are appended after the block ends.
        const QSignalBlocker block(ChosenLinesListBox);
        ChosenLinesListBox->clear();
    }
    AppendListItems(0);
    ShowLineCount();
    LineNumberEdit->clear();
    NotifyChange();
}

// Appends the list items of the chosen lines from position `from` on.
void TEntryGenFrame::AppendListItems(size_t from) {
    QStringList texts;
    // The min keeps the subtraction from wrapping when from lies past the end, which reserves
    // nothing.
    texts.reserve(static_cast<qsizetype>(ChosenLines.size() - std::min(from, ChosenLines.size())));
    for (size_t i = from; i < ChosenLines.size(); ++i) texts.append(ChosenLines[i].ToText().ToQString());
    vorn::plugin::AppendItems(ChosenLinesListBox, texts);
}

void TEntryGenFrame::AppendLine(const TLine& line) {
    // Keeps ChosenLines and counts_ in step; the caller adds the list item.
    ChosenLines.push_back(line);
    ++counts_[LineKey(line)];
    SelectionModified = true;
}

void TEntryGenFrame::SetChosenLines(std::vector<TLine> lines) {
    ChosenLines = std::move(lines);
    // The key counts are rebuilt from scratch, so they always describe the new lines.
    counts_.clear();
    for (const TLine& line : ChosenLines) ++counts_[LineKey(line)];
}

void TEntryGenFrame::ChosenLinesListBoxClick() {
    const QList<QListWidgetItem*> selected = ChosenLinesListBox->selectedItems();
    // The line number is shown, 1-based, only when exactly one row is selected.
    if (selected.size() == 1)
        LineNumberEdit->setText(QString::number(ChosenLinesListBox->row(selected.front()) + 1));
    else
        LineNumberEdit->clear();
    RemoveLinesButton->setEnabled(!selected.isEmpty());
}

void TEntryGenFrame::RemoveLinesButtonClick() {
    // The walk below requires the rows in ascending order with no repeats, since next only moves
    // forward when it meets its index.
    const std::vector<int> rows = vorn::plugin::SelectedRows(ChosenLinesListBox);
    if (rows.empty()) return;
    std::vector<TLine> kept;
    kept.reserve(ChosenLines.size() - rows.size());
    auto next = rows.begin();
    for (size_t i = 0; i < ChosenLines.size(); ++i) {
        if (next != rows.end() && static_cast<size_t>(*next) == i)
            ++next;
        else
            kept.push_back(ChosenLines[i]);
    }
    SetChosenLines(std::move(kept));
    // Up to 50 rows are deleted item by item; with 51 or more the list is rebuilt from ChosenLines
    // in one go.
    constexpr size_t kMostDeletedOneByOne = 50;
    if (rows.size() <= kMostDeletedOneByOne) {
        vorn::plugin::DeleteRows(ChosenLinesListBox, rows);
        ShowLineCount();
        LineNumberEdit->clear();
        NotifyChange();
    } else {
        // The rebuild also refreshes the count and line number and sends the change notice.
        RefreshChosenLinesList();
    }
    SelectionModified = true;
    UpdateButtons();
}

// ---- the weeks ----

void TEntryGenFrame::ScheduleItemChange() {
    SelectionModified = true;
    // While Filling, the schedule is accepted unchecked and no change notice goes out;
    // InstallEntryLines checks it afterwards.
    if (Filling) {
        ScheduleValid = true;
        UpdateButtons();
        return;
    }
    // A valid schedule needs at least one checked day and weeks that WeeksOf accepts.
    ScheduleValid = CheckedDays() > 0 && WeeksOf(*game_, WeeksToPlayEdit->text()) != 0;
    UpdateButtons();
    NotifyChange();
}

// ---- typed and random lines ----

bool TEntryGenFrame::ReadBallEdits(TLine& line) const {
    TMainBalls main{};
    TSecondBalls second{};
    // Each edit must hold a decimal no larger than 255 to fit a byte; the game's ranges are
    // checked by the TLine constructor.
    const auto read = [](const QLineEdit* edit, uint8_t& ball) {
        const std::optional<int> value = vorn::plugin::ReadDecimalEdit(edit);
        if (!value || *value > 255) return false;
        ball = static_cast<uint8_t>(*value);
        return true;
    };
    for (int i = 0; i < kMainBalls; ++i)
        if (!read(BallEdits[i], main[static_cast<size_t>(i)])) return false;
    for (int i = 0; i < game_->Pools.SecondCount; ++i)
        if (!read(SecondEdits[i], second[static_cast<size_t>(i)])) return false;
    try {
        line = TLine(game_->Pools, main, second);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void TEntryGenFrame::NumSelectChange(QLineEdit* edit) {
    // The check reads the edits into a throwaway line, so the chosen lines are never touched.
    BallEditChanged(edit, {2, false}, Filling, BallSelectionValid, [this] {
        TLine line(game_->Pools);
        return ReadBallEdits(line);
    });
}

void TEntryGenFrame::AddLineButtonClick() {
    TLine line(game_->Pools);
    // Both the stored valid flag and a fresh read of the edits are required.
    if (!BallSelectionValid || !ReadBallEdits(line)) return;
    // A duplicate is added only when the user confirms it.
    if (ContainsLine(line)) {
        MessageBeep();
        if (MessageDlg("The selected numbers already exist in the list of lines. Do you wish to duplicate the line?",
                       mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    }
    AppendLine(line);
    // Only the new line's item is appended, rather than rebuilding the list.
    AppendListItems(ChosenLines.size() - 1);
    ChosenLinesListBox->scrollToBottom();
    ShowLineCount();
    UpdateButtons();
    NotifyChange();
}

void TEntryGenFrame::GenRandLineButtonClick() {
    vorn::TRandGen* generator = vorn::plugin::HostInfo().RandGen;
    // Without a host generator nothing is drawn.
    if (!generator) return;
    const std::optional<TLine> line = DrawNewLine(*game_, *generator, counts_);
    if (!line) return;
    // Filling marks the edits' text changes as the frame's own; the line is then marked valid
    // directly, and the user still adds it with Add.
    Filling = true;
    for (int i = 0; i < kMainBalls; ++i) BallEdits[i]->setText(QString::number(line->Main[static_cast<size_t>(i)]));
    for (int i = 0; i < game_->Pools.SecondCount; ++i)
        SecondEdits[i]->setText(QString::number(line->Second[static_cast<size_t>(i)]));
    Filling = false;
    AddLineButton->setEnabled(true);
    BallSelectionValid = true;
}

void TEntryGenFrame::NumberOfRandLinesEditChange() {
    GenMultipleAndAddButton->setEnabled(vorn::plugin::IsGenerationCount(NumberOfRandLinesEdit->text(), kMostGeneratedLines));
}

void TEntryGenFrame::GenMultipleAndAddButtonClick() {
    const TWaitCursor wait;
    // before marks where the new lines start, both for appending their items and for recovering
    // after a failure.
    const size_t before = ChosenLines.size();
    try {
        const int count = vorn::plugin::ReadGenerationCount(NumberOfRandLinesEdit->text(), kMostGeneratedLines);
        vorn::TRandGen* generator = vorn::plugin::HostInfo().RandGen;
        if (!generator) throw Exception("No random generator");
        ChosenLines.reserve(before + static_cast<size_t>(count) + 10);
        int added = 0;
        for (; added < count; ++added) {
            const std::optional<TLine> line = DrawNewLine(*game_, *generator, counts_);
            // Stops when no new line can be found; for example, if 10 are asked for and 7 are
            // found, the 7 stay and an error reports them.
            if (!line) break;
            AppendLine(*line);
        }
        AppendListItems(before);
        ChosenLinesListBox->scrollToBottom();
        if (added < count)
            ShowErrorBox(vorn::plugin::ReachedLineText(added));
    } catch (const Exception& failure) {
        // If the failure came after lines were appended but before their items were shown, the
        // missing items are added so the list matches ChosenLines again.
        if (ChosenLinesListBox->count() != static_cast<int>(ChosenLines.size())) AppendListItems(before);
        ShowErrorBox("Failure in auto addition of lines : " + failure.Message);
    }
    ShowLineCount();
    UpdateButtons();
    NotifyChange();
}

// ---- merging, templates, text lists and the clipboard ----

void TEntryGenFrame::MergeEntryLines(const std::vector<TLine>& group) {
    const TWaitCursor wait;
    ChosenLines.reserve(group.size() + ChosenLines.size() + 10);
    // answer starts as Yes. After Yes to all, later duplicates are added without asking; No skips
    // only this line; No to all stops merging the rest.
    int answer = mrYes;
    for (size_t i = 0; i < group.size(); ++i) {
        if (answer != mrYesToAll && ContainsLine(group[i])) {
            MessageBeep();
            answer = MessageDlg("Line " + IntToStr(static_cast<int64_t>(i + 1)) +
                                    " in the group, matches one of your existing lines. Duplicate the line?",
                                mtConfirmation, mbYes | mbNo | mbYesToAll | mbNoToAll);
            if (answer == mrNoToAll) break;
            if (answer != mrYes && answer != mrYesToAll) continue;
        }
        AppendLine(group[i]);
    }
    // The whole list is rebuilt once, after all merged lines are in ChosenLines.
    RefreshChosenLinesList();
    ChosenLinesListBox->scrollToBottom();
}

void TEntryGenFrame::InstallEntryLines(const TBasicEntry& entry) {
    try {
        // Filling covers the frame's own writes to the day boxes and weeks, and is cleared before
        // the check that follows.
        Filling = true;
        if (game_->Entry.ChoosesPlayDays) {
            PlayWednesdayCheckBox->setChecked(entry.PlaysWednesday != 0);
            PlaySaturdayCheckBox->setChecked(entry.PlaysSaturday != 0);
        }
        WeeksToPlayEdit->setText(QString::number(entry.Weeks));
        Filling = false;
        // What the write marked valid unchecked is checked as if typed.
        ScheduleItemChange();
        // The old lines are dropped first, so duplicates are only sought among the template's own
        // lines as they merge.
        SetChosenLines({});
        MergeEntryLines(entry.Lines);
        SelectionModified = true;
        UpdateButtons();
    } catch (const Exception& failure) {
        // Filling is reset on failure, so later user edits are checked again.
        Filling = false;
        ShowErrorBox(failure.Message);
    }
}

AnsiString TEntryGenFrame::TemplateFolder() const {
    AnsiString name = game_->Entry.TemplateFolder;
    // Trailing slashes of either kind are stripped, then exactly one "/" is added after the host's
    // games folder.
    while (!name.IsEmpty() && (name[name.Length()] == '\\' || name[name.Length()] == '/'))
        name = name.SubString(1, name.Length() - 1);
    const AnsiString folder = vorn::plugin::HostGamesFolder() + name + "/";
    if (!DirectoryExists(folder)) CreateDir(folder);
    return folder;
}

bool TEntryGenFrame::RefusesTextList() const {
    // Refuses only when the game gates text lists and the host is old, and tells the user why.
    if (!game_->Compose.OldHostGatesListKeys || !vorn::plugin::IsOldHost()) return false;
    MessageBeep();
    MessageDlg(vorn::plugin::kNewerHostText, mtInformation, mbOK);
    return true;
}

bool TEntryGenFrame::ReadLineFile(bool keepName, TBasicEntry& entry) {
    TTemplateFileRequest request;
    request.Folder = TemplateFolder();
    // Open Template reuses the last file name, while Add Template starts with an empty one.
    request.FileName = keepName ? openFileName_ : AnsiString();
    if (!vorn::plugin::ShowTemplateFileDialog(request, TemplateFilter(*game_))) return false;
    // The chosen name is remembered even when reading the file then fails.
    openFileName_ = request.FileName;
    if (request.TextList && RefusesTextList()) return false;
    try {
        // A missing file raises the not-found text, which the handler below shows.
        if (!FileExists(request.FileName)) throw Exception(vorn::plugin::kFileNotFoundText);
        if (request.TextList) {
            TStringList texts;
            texts.LoadFromFile(request.FileName);
            // A text list is read with its errors reported, not quiet, as one line per text with
            // weeks 1 and both day bytes 0.
            entry = TBasicEntry(*game_, &texts, false);
        } else {
            entry = ReadTemplateFile(*game_, request.FileName);
        }
        return true;
    } catch (const Exception& failure) {
        ShowErrorBox(failure.Message);
        return false;
    }
}

void TEntryGenFrame::PlayTemplateButtonClick() {
    if (!ChosenLines.empty()) {
        MessageBeep();
        if (MessageDlg("You currently have a selection of lines, they will lost if you continue. To keep them, add the "
                       "template instead. Continue?",
                       mtWarning, mbYes | mbNo) != mrYes)
            return;
    }
    // An empty entry that ReadLineFile overwrites on success.
    TBasicEntry entry(*game_, {}, 1, 0, 0);
    if (!ReadLineFile(true, entry)) return;
    InstallEntryLines(entry);
    // A template that has just been opened counts as unmodified.
    SelectionModified = false;
    UpdateButtons();
}

void TEntryGenFrame::AddTemplateButtonClick() {
    TBasicEntry entry(*game_, {}, 1, 0, 0);
    // Adding a template merges only its lines; the current weeks and play days are kept.
    if (ReadLineFile(false, entry)) MergeEntryLines(entry.Lines);
    UpdateButtons();
}

void TEntryGenFrame::SaveAsTemplateButtonClick() {
    if (!IsSelectionValid()) return;
    const AnsiString fileName =
        vorn::plugin::ChooseTemplateSaveName(TemplateFolder(), game_->Entry.TemplateExtension, TemplateFilter(*game_));
    if (fileName.IsEmpty()) return;
    try {
        // The template copies the chosen lines and the current schedule.
        const TEntryTemplate entry(*game_, ChosenLines,
                                   static_cast<uint8_t>(WeeksOf(*game_, WeeksToPlayEdit->text())), FirstDayByte(),
                                   SecondDayByte());
        WriteTemplateFile(fileName, entry);
        SelectionModified = false;
    } catch (...) {
        ShowErrorBox(vorn::plugin::kTemplateSaveFailureText);
    }
}

void TEntryGenFrame::PasteLines(const AnsiString& text) {
    try {
        // Pasted text is parsed quietly before its lines are merged like a template's.
        const TBasicEntry entry = EntryOfText(*game_, text, true);
        MergeEntryLines(entry.Lines);
    } catch (const Exception& failure) {
        ShowErrorBox(failure.Message);
    }
}

}  // namespace twopool
