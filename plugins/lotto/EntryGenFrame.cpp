/*
 * A lotto entry editor frame. The user types six balls or has random lines generated, and each
 * line goes into one of two lists: Lotto Only (index 0) or Lotto & Extra (index 1). Lines can be
 * moved between the lists, removed, filtered, pasted, loaded from or saved to templates, and given
 * a weekly schedule. Selection is the model; each list box mirrors one of its lists, and
 * RefreshList rebuilds a box while AppendLines adds only new rows. Updating marks edits written by
 * code so the change handlers skip their checks. Modified records unsaved changes, and
 * ScheduleValid together with a non-empty selection gates saving and cost.
 */
#include "plugins/lotto/EntryGenFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "common/EnterAsTab.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/UpDown.h"
#include "plugin-api/RandGen.h"
#include "plugins/lotto/LottoControls.h"
#include "plugins/lotto/LottoFilterDialogs.h"
#include "plugins/lotto/LottoGames.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/drawgame/HostInfo.h"
#include "plugins/drawgame/ListKeys.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/shared/VersionTest.h"

using vorn::plugin::ShowErrorBox;
using vorn::plugin::TWaitCursor;

namespace lotto {

namespace {

// The file dialog filter lists both cases of the extension so that upper-case file names also
// match.
QString TemplatesFilter() { return QString::fromLatin1("Lotto Templates (*.nltm *.NLTM)"); }

using vorn::plugin::kNewerHostText;

// A ball edit keeps two characters; control characters before them go
// with the leading blanks, blanks after them stay.
constexpr vorn::plugin::TNumberTidyRule kBallTidy{.MaxLength = 2, .DropLeadingControls = true, .KeepTrailingBlanks = true};

// A caption in the access-key notation: a label without a buddy shows "&&"
// as it stands, so it gets the one "&" it means.
QLabel* Label(QWidget* parent, const char* text, bool bold = false) {
    auto* label = new QLabel(QString::fromLatin1(text).replace(QLatin1String("&&"), QLatin1String("&")), parent);
    // Bold captions are also set to 10 points; only the two list headings use them.
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSize(10);
        label->setFont(font);
    }
    return label;
}

// Builds a two-radio group whose button ids 0 and 1 callers use directly as the list index (0
// Lotto Only, 1 Lotto & Extra). It hands the QButtonGroup back through `buttons` and starts with
// button 0 checked. "&&" in a radio caption shows one literal "&", since Qt reads a single "&" as
// an access key.
QGroupBox* PlayTypeGroup(QWidget* parent, const char* name, QButtonGroup*& buttons) {
    auto* group = new QGroupBox(parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(group);
    buttons = new QButtonGroup(group);
    const char* const captions[2] = {"Lotto Only", "Lotto && Extra"};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(captions[i]), group);
        radio->setObjectName(QString::fromLatin1(name) + QString::number(i));
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    buttons->button(0)->setChecked(true);
    return group;
}

// Extended selection lets several lines be moved or removed at once. Uniform item sizes let the
// view skip measuring each row, which matters for long line lists.
QListWidget* LineList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformItemSizes(true);
    QFont font = list->font();
    font.setPointSize(10);
    list->setFont(font);
    return list;
}

}  // namespace

// ---- construction ----

TEntryGenFrame::TEntryGenFrame(QWidget* parent) : TLineEditorFrame(parent) {
    setObjectName(QString::fromLatin1("EntryGenFrame"));
    // Each model list starts with room for 50 lines.
    Selection.LottoOnly.Reserve(50);
    Selection.PlayBoth.Reserve(50);
    // The filter asks the game holder for the current game each time it counts a line's wins, so
    // it keeps no game of its own.
    Filter.Wins = [](const TLine& line) { return LottoGameHolder().Get()->WinsOfLine(line); };
    // The order matters: the controls must exist before they are connected, and the lists and
    // count edits are filled before the button states are set from them.
    CreateControls();
    ConnectControls();
    RefreshList(0);
    RefreshList(1);
    UpdateButtons();
}

TEntryGenFrame::~TEntryGenFrame() = default;

// The right half is made first, so that Tab starts at the ball edits and
// reaches the lists at the end.
void TEntryGenFrame::CreateControls() {
    auto* layout = new QHBoxLayout(this);
    auto* right = new QVBoxLayout;
    right->addWidget(Label(this, "<----------------------------------   1 to 49   ---------------------------------->"));
    right->addWidget(CreateBallRow());
    right->addWidget(CreateGenerators());
    right->addWidget(CreateFilters());
    right->addWidget(CreateTemplatesAndSchedule());
    right->addStretch(1);
    // The list column takes stretch factor 1, so it absorbs spare width while the right column
    // keeps its natural size.
    layout->addWidget(CreateListColumn(), 1);
    layout->addLayout(right);
}

// Grid columns 0–1 hold the Lotto Only list and its fields, column 2 holds the move buttons, and
// columns 3–4 hold the Lotto & Extra list. Row 1 (the lists) takes all spare height.
QWidget* TEntryGenFrame::CreateListColumn() {
    auto* column = new QWidget(this);
    auto* grid = new QGridLayout(column);
    LottoLinesListBox = LineList(column, "LottoLinesListBox");
    ExtraLinesListBox = LineList(column, "ExtraLinesListBox");
    LottoToExtraButton = NamedButton(column, "LottoToExtraButton", "&>>", true);
    ExtraToLottoButton = NamedButton(column, "ExtraToLottoButton", "&<<", true);
    LottoLineCountEdit = NamedEdit(column, "LottoLineCountEdit", true);
    ExtraLineCountEdit = NamedEdit(column, "ExtraLineCountEdit", true);
    LottoLineNumberEdit = NamedEdit(column, "LottoLineNumberEdit", true);
    ExtraLineNumberEdit = NamedEdit(column, "ExtraLineNumberEdit", true);
    RemoveLottoLinesButton = NamedButton(column, "RemoveLottoLinesButton", "&Remove Lotto Line(s)");
    RemoveExtraLinesButton = NamedButton(column, "RemoveExtraLinesButton", "Remove &Extra Line(s)");
    grid->addWidget(Label(column, "Lotto Only Lines", true), 0, 0, 1, 2);
    grid->addWidget(Label(column, "Lotto && Extra Lines", true), 0, 3, 1, 2);
    grid->addWidget(LottoLinesListBox, 1, 0, 1, 2);
    // Stretches above and below centre the two move buttons vertically between the lists.
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(LottoToExtraButton);
    moves->addWidget(ExtraToLottoButton);
    moves->addStretch(1);
    grid->addLayout(moves, 1, 2);
    grid->addWidget(ExtraLinesListBox, 1, 3, 1, 2);
    grid->addWidget(Label(column, "Line Count"), 2, 0);
    grid->addWidget(LottoLineCountEdit, 2, 1);
    grid->addWidget(Label(column, "Line Count"), 2, 3);
    grid->addWidget(ExtraLineCountEdit, 2, 4);
    grid->addWidget(Label(column, "Line Number"), 3, 0);
    grid->addWidget(LottoLineNumberEdit, 3, 1);
    grid->addWidget(Label(column, "Line Number"), 3, 3);
    grid->addWidget(ExtraLineNumberEdit, 3, 4);
    grid->addWidget(RemoveLottoLinesButton, 4, 0, 1, 2);
    grid->addWidget(RemoveExtraLinesButton, 4, 3, 1, 2);
    grid->setRowStretch(1, 1);
    return column;
}

// The ball edits are named Ball1Edit upward, one per grid column of row 0. The play-type group and
// the two buttons sit in rows 1 and 2 beneath them.
QWidget* TEntryGenFrame::CreateBallRow() {
    auto* row = new QFrame(this);
    row->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(row);
    for (int i = 0; i < kBallsPerLine; ++i) {
        const QByteArray name = "Ball" + QByteArray::number(i + 1) + "Edit";
        BallEdits[i] = NamedEdit(row, name.constData(), false, true);
        BallEdits[i]->setMaximumWidth(40);
        layout->addWidget(BallEdits[i], 0, i);
    }
    SingleRandPlayTypeRadioGroup = PlayTypeGroup(row, "SingleRandPlayTypeRadioGroup", SinglePlayType);
    GenRandLineButton = NamedButton(row, "GenRandLineButton", "Generate Random &Line");
    AddLineButton = NamedButton(row, "AddLineButton", "&Add Line");
    layout->addWidget(SingleRandPlayTypeRadioGroup, 1, 0, 1, 6);
    layout->addWidget(GenRandLineButton, 2, 0, 1, 3);
    layout->addWidget(AddLineButton, 2, 3, 1, 3);
    return row;
}

QWidget* TEntryGenFrame::CreateGenerators() {
    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(box);
    NumberOfRandLinesEdit = NamedEdit(box, "NumberOfRandLinesEdit", false, true);
    NumOfRandLinesUpDown = new TUpDown(box);
    NumOfRandLinesUpDown->setObjectName(QString::fromLatin1("NumOfRandLinesUpDown"));
    // The up-down is tied to its edit and runs from 1 to kMostLinesPerGeneration, starting at 1.
    NumOfRandLinesUpDown->SetAssociate(NumberOfRandLinesEdit);
    NumOfRandLinesUpDown->SetLimits(1, kMostLinesPerGeneration);
    NumOfRandLinesUpDown->SetPosition(1);
    MultipleRandPlayTypeRadioGroup = PlayTypeGroup(box, "MultipleRandPlayTypeRadioGroup", MultiplePlayType);
    GenMultipleAndAddButton = NamedButton(box, "GenMultipleAndAddButton", "&Generate And Add");
    layout->addWidget(Label(box, "No. of lines"), 0, 0);
    layout->addWidget(NumberOfRandLinesEdit, 0, 1);
    layout->addWidget(NumOfRandLinesUpDown, 0, 2);
    layout->addWidget(MultipleRandPlayTypeRadioGroup, 1, 0, 1, 3);
    layout->addWidget(GenMultipleAndAddButton, 2, 0, 1, 3);
    return box;
}

// The filter controls sit in a bevel with the upgrade notice below it; CheckHostVersion shows only
// one of the two.
QWidget* TEntryGenFrame::CreateFilters() {
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    FilterBevel = new QFrame(holder);
    FilterBevel->setObjectName(QString::fromLatin1("FilterBevel"));
    FilterBevel->setFrameShape(QFrame::StyledPanel);
    auto* filters = new QHBoxLayout(FilterBevel);
    FiltersOnCheckBox = new QCheckBox(QString::fromLatin1("Line Filters On"), FilterBevel);
    FiltersOnCheckBox->setObjectName(QString::fromLatin1("FiltersOnCheckBox"));
    ChooseFiltersButton = NamedButton(FilterBevel, "ChooseFiltersButton", "Filters...");
    FilterLinesButton = NamedButton(FilterBevel, "FilterLinesButton", "Filter Current Lines");
    filters->addWidget(FiltersOnCheckBox);
    filters->addWidget(ChooseFiltersButton);
    filters->addWidget(FilterLinesButton);
    UpgradeLabel = new QLabel(QString::fromLatin1("To take advantage of the new features in this\n"
                                             "game, you need to upgrade your version of the\n"
                                             "Manager. See the Web site for details."),
                              holder);
    UpgradeLabel->setObjectName(QString::fromLatin1("UpgradeLabel"));
    layout->addWidget(FilterBevel);
    layout->addWidget(UpgradeLabel);
    return holder;
}

QWidget* TEntryGenFrame::CreateTemplatesAndSchedule() {
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    PlayTemplateButton = NamedButton(box, "PlayTemplateButton", "O&pen Template");
    AddTemplateButton = NamedButton(box, "AddTemplateButton", "A&dd Template");
    SaveAsTemplateButton = NamedButton(box, "SaveAsTemplateButton", "Save As &Template");
    PlayWednesdayCheckBox = new QCheckBox(QString::fromLatin1("Play &Wednesdays"), box);
    PlayWednesdayCheckBox->setObjectName(QString::fromLatin1("PlayWednesdayCheckBox"));
    PlaySaturdayCheckBox = new QCheckBox(QString::fromLatin1("Play &Saturdays"), box);
    PlaySaturdayCheckBox->setObjectName(QString::fromLatin1("PlaySaturdayCheckBox"));
    WeeksToPlayEdit = NamedEdit(box, "WeeksToPlayEdit", false, true);
    WeekCountUpDown = new TUpDown(box);
    WeekCountUpDown->setObjectName(QString::fromLatin1("WeekCountUpDown"));
    WeekCountUpDown->SetAssociate(WeeksToPlayEdit);
    // Weeks to play runs from 1 to kMostWeeks through the up-down, starting at 1.
    WeekCountUpDown->SetLimits(1, kMostWeeks);
    WeekCountUpDown->SetPosition(1);
    ProgramImage = new QLabel(box);
    ProgramImage->setObjectName(QString::fromLatin1("ProgramImage"));
    // The picture label has a fixed 128 by 64 size.
    ProgramImage->setFixedSize(128, 64);
    ProgramImage->setPixmap(QPixmap(QString::fromLatin1(kLottoPicture)));
    layout->addWidget(PlayTemplateButton, 0, 0);
    layout->addWidget(AddTemplateButton, 1, 0);
    layout->addWidget(SaveAsTemplateButton, 2, 0);
    layout->addWidget(PlayWednesdayCheckBox, 0, 1, 1, 3);
    layout->addWidget(PlaySaturdayCheckBox, 1, 1, 1, 3);
    layout->addWidget(Label(box, "Weeks to play"), 2, 1);
    layout->addWidget(WeeksToPlayEdit, 2, 2);
    layout->addWidget(WeekCountUpDown, 2, 3);
    layout->addWidget(ProgramImage, 3, 0, 1, 4);
    return box;
}

// Each list box has its own selection handler and a TListKeys whose three callbacks (remove,
// select, paste) are bound to that list's index. Each ball edit reports its text changes and
// shares one key filter.
void TEntryGenFrame::ConnectControls() {
    connect(LottoLinesListBox, &QListWidget::itemSelectionChanged, this, [this] { ListClick(0); });
    connect(ExtraLinesListBox, &QListWidget::itemSelectionChanged, this, [this] { ListClick(1); });
    for (int which : {0, 1}) {
        QListWidget* list = which == 0 ? LottoLinesListBox : ExtraLinesListBox;
        new vorn::plugin::TListKeys(list, {[this, which] { RemoveLines(which); }, [this, which] { ListClick(which); },
                                           [this, which](const AnsiString& text) { PasteLines(which, text); }});
    }
    connect(LottoToExtraButton, &QPushButton::clicked, this, [this] { MoveLines(0); });
    connect(ExtraToLottoButton, &QPushButton::clicked, this, [this] { MoveLines(1); });
    connect(RemoveLottoLinesButton, &QPushButton::clicked, this, [this] { RemoveLines(0); });
    connect(RemoveExtraLinesButton, &QPushButton::clicked, this, [this] { RemoveLines(1); });
    auto* keys = new TKeyPressFilter([this](QObject* sender, char& key) { EditKeyPress(sender, key); }, this);
    for (QLineEdit* edit : BallEdits) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { BallEditChange(edit); });
        keys->Bind(edit);
    }
    ConnectCommonControls(keys, [this] { SheduleItemChange(); });
    connect(FiltersOnCheckBox, &QCheckBox::clicked, this, [this] { FiltersOnCheckBoxClick(); });
    connect(ChooseFiltersButton, &QPushButton::clicked, this, [this] { ChooseFiltersButtonClick(); });
    connect(FilterLinesButton, &QPushButton::clicked, this, [this] { FilterLinesButtonClick(); });
    // Called once here so the generate button's starting state matches the edit's starting text.
    NumberOfRandLinesEditChange();
}

// ---- the host ----

void TEntryGenFrame::CheckHostVersion() {
    // On an old host the filters are switched off and cleared, and their controls are hidden.
    // filterOptionsRead_ stays false, so SaveFilterOptions never writes.
    if (vorn::plugin::IsOldHost()) {
        Filter.FiltersOn = false;
        Filter.Options = 0;
        for (QWidget* control : std::initializer_list<QWidget*>{FilterBevel, FiltersOnCheckBox, ChooseFiltersButton,
                                                               FilterLinesButton})
            control->hide();
        UpgradeLabel->show();
        return;
    }
    UpgradeLabel->hide();
    // The stored options are kept as read, so a later save can tell whether they changed.
    // FiltersOn comes from the On bit.
    Filter.Options = static_cast<uint16_t>(RegGetLottoFilterOptions());
    filterOptionsRead_ = true;
    filterOptionsAsRead_ = Filter.Options;
    Filter.FiltersOn = (Filter.Options & FilterBits::On) != 0;
    FiltersOnCheckBox->setChecked(Filter.FiltersOn);
    // setChecked does not emit clicked, so the click handler is called directly to set the button
    // states from the options just read.
    FiltersOnCheckBoxClick();
}

void TEntryGenFrame::SaveFilterOptions() {
    // Writes only after the options were read, and only if they differ. For example, options read
    // as 5 and still 5 cause no write.
    if (!filterOptionsRead_ || Filter.Options == filterOptionsAsRead_) return;
    RegSetLottoFilterOptions(Filter.Options);
    filterOptionsAsRead_ = Filter.Options;
}

bool TEntryGenFrame::IsSelectionValid() const {
    // Valid needs a valid schedule and at least one line in either list.
    return ScheduleValid && (!Selection.LottoOnly.Empty() || !Selection.PlayBoth.Empty());
}

int64_t TEntryGenFrame::LineCostCount() const {
    int weeks = 0;
    // Gives 0 when the selection is invalid or the weeks text cannot be read. Otherwise the weeks,
    // both days and both list sizes go to lotto::LineCostCount.
    if (!IsSelectionValid() || !ReadWeeks(AnsiString::FromQString(WeeksToPlayEdit->text()), weeks)) return 0;
    return lotto::LineCostCount(weeks, PlaysWednesday(), PlaysSaturday(), Selection.LottoOnly.Size(),
                                Selection.PlayBoth.Size());
}

Currency TEntryGenFrame::SelectionCost() const {
    Currency cost;
    // If price times count overflows, the cost saturates at the largest raw value instead of
    // wrapping.
    if (!CurrencyCheckedMul(kLinePrice, LineCostCount(), cost)) cost = Currency::FromRaw(INT64_MAX);
    return cost;
}

void TEntryGenFrame::SetWeeksToPlay(int weeks) {
    // A weeks value outside 1..kMostWeeks, such as 0, is shown as 1.
    WeeksToPlayEdit->setText(QString::number(weeks >= 1 && weeks <= kMostWeeks ? weeks : 1));
}

int TEntryGenFrame::WeeksToPlay() const {
    int weeks = 0;
    // 0 stands for an invalid selection or unreadable weeks.
    return IsSelectionValid() && ReadWeeks(AnsiString::FromQString(WeeksToPlayEdit->text()), weeks) ? weeks : 0;
}

bool TEntryGenFrame::PlaysWednesday() const { return PlayWednesdayCheckBox->isChecked(); }
bool TEntryGenFrame::PlaysSaturday() const { return PlaySaturdayCheckBox->isChecked(); }

// ---- the lists ----

void TEntryGenFrame::RefreshList(int which) {
    // Rebuilds the whole box from the model. Texts are built first, then the box is cleared and
    // refilled in one call.
    QListWidget* list = which == 0 ? LottoLinesListBox : ExtraLinesListBox;
    const TLineList& lines = ListOf(which);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.Size()));
    for (const TLine& line : lines.Lines()) texts.append(line.ToText().ToQString());
    {
        // The blocker stops itemSelectionChanged from running ListClick while the box is cleared.
        // Disabling updates avoids a repaint per item.
        const QSignalBlocker block(list);
        list->setUpdatesEnabled(false);
        list->clear();
        list->addItems(texts);
        list->setUpdatesEnabled(true);
    }
    (which == 0 ? LottoLineCountEdit : ExtraLineCountEdit)->setText(QString::number(list->count()));
    (which == 0 ? LottoLineNumberEdit : ExtraLineNumberEdit)->clear();
    // The count comes from the rebuilt box, and the line number is cleared because clearing the
    // box dropped its selection.
    NotifyChange();
}

void TEntryGenFrame::UpdateButtons() {
    // This is the same test as IsSelectionValid: a valid schedule and at least one line.
    SaveAsTemplateButton->setEnabled(ScheduleValid && (!Selection.LottoOnly.Empty() || !Selection.PlayBoth.Empty()));
    // Each list's move and remove buttons are enabled only while that list has selected items.
    const bool extraSelected = !ExtraLinesListBox->selectedItems().isEmpty();
    const bool lottoSelected = !LottoLinesListBox->selectedItems().isEmpty();
    RemoveExtraLinesButton->setEnabled(extraSelected);
    ExtraToLottoButton->setEnabled(extraSelected);
    RemoveLottoLinesButton->setEnabled(lottoSelected);
    LottoToExtraButton->setEnabled(lottoSelected);
}

void TEntryGenFrame::ListClick(int which) {
    QListWidget* list = which == 0 ? LottoLinesListBox : ExtraLinesListBox;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    (which == 0 ? LottoToExtraButton : ExtraToLottoButton)->setEnabled(list->currentRow() != -1);
    QLineEdit* number = which == 0 ? LottoLineNumberEdit : ExtraLineNumberEdit;
    // The 1-based row number is shown only for a single selection; for example, the third row
    // shows "3".
    if (selected.size() == 1)
        number->setText(QString::number(list->row(selected.front()) + 1));
    else
        number->clear();
    (which == 0 ? RemoveLottoLinesButton : RemoveExtraLinesButton)->setEnabled(!selected.isEmpty());
}

using vorn::plugin::SelectedRows;

// The selected rows are extracted from the source model and appended in order to the other list,
// with 10 lines of spare room reserved.
void TEntryGenFrame::MoveLines(int from) {
    const TWaitCursor wait;
    QListWidget* source = from == 0 ? LottoLinesListBox : ExtraLinesListBox;
    const std::vector<int> rows = SelectedRows(source);
    if (rows.empty()) return;
    TLineList& target = ListOf(1 - from);
    target.Reserve(target.Size() + rows.size() + 10);
    for (const TLine& line : ListOf(from).Extract(rows)) target.Append(line);
    // Both boxes are rebuilt, which clears the source selection, so this direction's move button
    // is then disabled.
    RefreshList(from);
    RefreshList(1 - from);
    UpdateButtons();
    Modified = true;
    (from == 0 ? LottoToExtraButton : ExtraToLottoButton)->setEnabled(false);
}

// The model is updated first. Up to 50 rows are deleted from the box one by one; with more, for
// example 51, the whole box is rebuilt instead.
void TEntryGenFrame::RemoveLines(int which) {
    QListWidget* list = which == 0 ? LottoLinesListBox : ExtraLinesListBox;
    const std::vector<int> rows = SelectedRows(list);
    if (rows.empty()) return;
    constexpr size_t kMostDeletedOneByOne = 50;
    ListOf(which).Extract(rows);
    if (rows.size() <= kMostDeletedOneByOne) {
        vorn::plugin::DeleteRows(list, rows);
        (which == 0 ? LottoLineCountEdit : ExtraLineCountEdit)->setText(QString::number(list->count()));
        (which == 0 ? LottoLineNumberEdit : ExtraLineNumberEdit)->clear();
        // This branch updates the count, clears the line number and notifies itself, because
        // RefreshList would have done all three.
        NotifyChange();
    } else {
        RefreshList(which);
    }
    UpdateButtons();
    Modified = true;
}

void TEntryGenFrame::ScrollToEnd(int which) { (which == 0 ? LottoLinesListBox : ExtraLinesListBox)->scrollToBottom(); }

// Appends the list box items of the lines from position `from` on.
void TEntryGenFrame::AppendLines(int which, size_t from) {
    QListWidget* list = which == 0 ? LottoLinesListBox : ExtraLinesListBox;
    const TLineList& lines = ListOf(which);
    QStringList texts;
    // std::min keeps the reserve at 0 when `from` lies past the end; the loop then adds nothing.
    texts.reserve(static_cast<qsizetype>(lines.Size() - std::min(from, lines.Size())));
    for (size_t i = from; i < lines.Size(); ++i) texts.append(lines[i].ToText().ToQString());
    vorn::plugin::AppendItems(list, texts);
}

// ---- the schedule ----

void TEntryGenFrame::SheduleItemChange() {
    // Any schedule edit marks the frame modified. Writes made by code are marked valid without a
    // check and send no notification.
    Modified = true;
    if (Updating) {
        ScheduleValid = true;
        UpdateButtons();
        return;
    }
    // Typed changes are checked from both day boxes and the weeks text.
    ScheduleValid = IsScheduleValid(PlaysWednesday(), PlaysSaturday(), AnsiString::FromQString(WeeksToPlayEdit->text()));
    UpdateButtons();
    NotifyChange();
}

// ---- typed and random lines ----

bool TEntryGenFrame::ReadBallEdits(TLine& line) const {
    // Each edit must hold at most two characters that parse to 1..kHighestBall. Any Exception from
    // TLine's constructor also counts as invalid.
    TBalls balls{};
    for (int i = 0; i < kBallsPerLine; ++i) {
        const QString text = BallEdits[i]->text();
        const std::optional<int> value = text.size() <= 2 ? vorn::plugin::ReadDecimal(text) : std::nullopt;
        if (!value || *value < 1 || *value > kHighestBall) return false;
        balls[static_cast<size_t>(i)] = static_cast<uint8_t>(*value);
    }
    try {
        line = TLine(balls);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void TEntryGenFrame::BallEditChange(QLineEdit* edit) {
    // The validator reads the balls into a line that is then discarded; only the result matters.
    BallEditChanged(edit, kBallTidy, Updating, BallsValid, [this] {
        TLine line;
        return ReadBallEdits(line);
    });
}

void TEntryGenFrame::AddLineButtonClick() {
    TLine line;
    // The balls are read again here, so a stale BallsValid cannot add a line that no longer
    // parses.
    if (!BallsValid || !ReadBallEdits(line)) return;
    // A line already in either list, or one failing active filters, is added only after the user
    // agrees.
    if (Selection.ContainsLine(line)) {
        MessageBeep();
        if (MessageDlg("The selected numbers already exist in the list of lines. Do you wish to duplicate the line?",
                       mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    }
    if (Filter.FiltersOn && !Filter.Passes(line)) {
        MessageBeep();
        if (MessageDlg("The selected numbers have failed the currently selected line filters. Do you wish to add the "
                       "line anyway?",
                       mtConfirmation, mbYes | mbNo) != mrYes)
            return;
    }
    // The play-type radio id picks the target list. Only the new item is appended to the box, not
    // the whole list.
    const int which = SinglePlayType->checkedId() == 0 ? 0 : 1;
    ListOf(which).Append(line);
    AppendLines(which, ListOf(which).Size() - 1);
    Modified = true;
    ScrollToEnd(which);
    (which == 0 ? LottoLineCountEdit : ExtraLineCountEdit)
        ->setText(QString::number((which == 0 ? LottoLinesListBox : ExtraLinesListBox)->count()));
    UpdateButtons();
    NotifyChange();
}

void TEntryGenFrame::GenRandLineButtonClick() {
    vorn::TRandGen* generator = vorn::plugin::HostInfo().RandGen;
    // Without a generator, or when the selection yields no line, the edits are left as they are.
    if (!generator) return;
    const std::optional<TLine> line = Selection.RandomLine(*generator, Filter);
    if (!line) return;
    // Updating marks the writes as the frame's own. The add button and BallsValid are then set
    // directly, without the typed-text check.
    Updating = true;
    for (int i = 0; i < kBallsPerLine; ++i) BallEdits[i]->setText(QString::number(line->Balls[static_cast<size_t>(i)]));
    Updating = false;
    AddLineButton->setEnabled(true);
    BallsValid = true;
}

void TEntryGenFrame::NumberOfRandLinesEditChange() {
    // Generation is enabled only while the edit holds a count that IsGenerationCount accepts with
    // this limit.
    GenMultipleAndAddButton->setEnabled(
        vorn::plugin::IsGenerationCount(NumberOfRandLinesEdit->text(), kMostLinesPerGeneration));
}

void TEntryGenFrame::GenMultipleAndAddButtonClick() {
    const TWaitCursor wait;
    const int which = MultiplePlayType->checkedId() == 0 ? 0 : 1;
    // `before` marks where new lines start, so only those are appended to the box.
    const size_t before = ListOf(which).Size();
    bool listed = false;
    try {
        vorn::TRandGen* generator = vorn::plugin::HostInfo().RandGen;
        if (!generator) throw Exception("No random generator");
        const int count = vorn::plugin::ReadGenerationCount(NumberOfRandLinesEdit->text(), kMostLinesPerGeneration);
        const int added = Selection.GenerateInto(ListOf(which), count, *generator, Filter);
        if (added > 0) Modified = true;
        AppendLines(which, before);
        // `listed` keeps a failure after appending from appending the same lines twice. A failure
        // before it still shows any lines added up to the throw.
        listed = true;
        ScrollToEnd(which);
        // When fewer lines than asked were added, the user is told how many.
        if (added < count) {
            MessageBeep();
            MessageDlg(ReachedLineText(added), mtError, mbOK);
        }
    } catch (const Exception& failure) {
        if (!listed) AppendLines(which, before);
        MessageBeep();
        MessageDlg("Failure in auto addition of lines : " + failure.Message, mtError, mbOK);
    }
    // Both counts are reset whatever happened, since the generated lines could have gone into
    // either list.
    LottoLineCountEdit->setText(QString::number(LottoLinesListBox->count()));
    ExtraLineCountEdit->setText(QString::number(ExtraLinesListBox->count()));
    UpdateButtons();
    NotifyChange();
}

// ---- filters ----

void TEntryGenFrame::FiltersOnCheckBoxClick() {
    // Keeps FiltersOn and the On bit of Options in step with the box, and enables the filter
    // buttons only while filters are on.
    Filter.FiltersOn = FiltersOnCheckBox->isChecked();
    ChooseFiltersButton->setEnabled(Filter.FiltersOn);
    FilterLinesButton->setEnabled(Filter.FiltersOn && Filter.Options >= 2);
    if (Filter.FiltersOn)
        Filter.Options |= FilterBits::On;
    else
        Filter.Options &= static_cast<uint16_t>(~FilterBits::On);
}

void TEntryGenFrame::ChooseFiltersButtonClick() {
    {
        // The form edits Filter.Options through the pointer. The scope destroys the form before
        // the states are synced from the new options.
        TSelectFiltersForm form(nullptr, &Filter.Options);
        vorn::plugin::ShowModal(form);
    }
    FiltersOnCheckBoxClick();
}

void TEntryGenFrame::FilterLinesButtonClick() {
    const TWaitCursor wait;
    // With both lists empty there is nothing to walk.
    if (Selection.LottoOnly.Empty() && Selection.PlayBoth.Empty()) return;
    bool changed[2] = {false, false};
    // Each line is shown to the user through a form for a decision. `changed` records which lists
    // lost lines, so only those are rebuilt.
    const TFilterWalkEnd end = FilterLines(Selection, Filter, [](const AnsiString& caption, const TLine& line) {
        TFilterOutSelectionForm form(nullptr, caption, line.ToText());
        return vorn::plugin::ShowModal(form);
    }, changed);
    // An end of Stopped returns here without rebuilding or marking modified.
    if (end == TFilterWalkEnd::Stopped) return;
    for (int which : {0, 1})
        if (changed[which]) RefreshList(which);
    UpdateButtons();
    Modified = true;
}

// ---- templates, text lists and the clipboard ----

AnsiString TEntryGenFrame::TemplateFolder() const {
    const AnsiString folder = vorn::plugin::HostGamesFolder() + kTemplateFolderName + "/";
    // The templates folder under the host's games folder is created on first use; the path ends
    // with "/".
    if (!DirectoryExists(folder)) CreateDir(folder);
    return folder;
}

int TEntryGenFrame::MergeGroupInto(int which, const std::vector<TLine>& group) {
    // Merges a group into one list, asking questions through AskMergeQuestion, then rebuilds and
    // scrolls that list. Returns the number of lines added.
    const int added = MergeGroup(group, which == 0, Selection, ListOf(which), Filter, &AskMergeQuestion);
    if (added > 0) Modified = true;
    RefreshList(which);
    ScrollToEnd(which);
    return added;
}

void TEntryGenFrame::MergeEntryLines(const TBasicEntry& entry) {
    const TWaitCursor wait;
    // Lotto Only lines go to list 0 and play-both lines go to list 1.
    MergeGroupInto(0, entry.LottoOnlyLines);
    MergeGroupInto(1, entry.PlayBothLines);
    UpdateButtons();
}

void TEntryGenFrame::InstallEntryLines(const TBasicEntry& entry) {
    try {
        // Updating is set while the schedule fields are written, so their change handlers skip
        // validation.
        Updating = true;
        PlayWednesdayCheckBox->setChecked(entry.PlaysWednesday);
        PlaySaturdayCheckBox->setChecked(entry.PlaysSaturday);
        WeeksToPlayEdit->setText(QString::number(entry.Weeks));
        Updating = false;
        // What the writes marked valid unchecked is checked as if typed.
        SheduleItemChange();
        // Both lists are emptied and given room for the incoming lines plus 10 before the merge.
        Selection.LottoOnly.Assign({});
        Selection.PlayBoth.Assign({});
        Selection.LottoOnly.Reserve(entry.LottoOnlyLines.size() + 10);
        Selection.PlayBoth.Reserve(entry.PlayBothLines.size() + 10);
        MergeEntryLines(entry);
        RefreshList(0);
        RefreshList(1);
        UpdateButtons();
        Modified = true;
    } catch (const Exception& failure) {
        // Updating is cleared on failure too, or later typing would be treated as code writes.
        Updating = false;
        ShowErrorBox(failure.Message);
    }
}

// Asks for a template or text list and reads it: into the frame in place of
// its lines (replace), or merged with them. False when nothing was read.
bool TEntryGenFrame::OpenLineFile(bool replace) {
    TTemplateFileRequest request;
    request.Folder = TemplateFolder();
    // Replace offers the last opened file name; add starts with no name.
    request.FileName = replace ? openFileName_ : AnsiString();
    if (!vorn::plugin::ShowTemplateFileDialog(request, TemplatesFilter())) return false;
    openFileName_ = request.FileName;
    try {
        if (!FileExists(request.FileName)) throw Exception(kFileNotFoundText);
        // The entry starts with no lines and 1 week and is overwritten by whichever reader runs.
        TBasicEntry entry({}, {}, 1, false, false);
        if (IsTextListFile(request.FileName)) {
            // An old host does not read text lists; it shows a notice and returns false.
            if (vorn::plugin::IsOldHost()) {
                MessageBeep();
                MessageDlg(kNewerHostText, mtInformation, mbOK);
                return false;
            }
            entry = ReadTextListFile(request.FileName);
        } else {
            entry = ReadTemplateFile(request.FileName);
        }
        if (replace)
            InstallEntryLines(entry);
        else
            MergeEntryLines(entry);
        return true;
    } catch (const Exception& failure) {
        ShowErrorBox(failure.Message);
        return false;
    }
}

void TEntryGenFrame::PlayTemplateButtonClick() {
    // Replacing discards the current lines, so the user must agree first.
    if (!Selection.LottoOnly.Empty() || !Selection.PlayBoth.Empty()) {
        MessageBeep();
        if (MessageDlg("You currently have a selection of lines, they will be lost if you continue. To keep them, add "
                       "the template instead. Continue?",
                       mtWarning, mbYes | mbNo) != mrYes)
            return;
    }
    // After a successful replace the frame matches the file, so it is marked unmodified even
    // though installing set Modified.
    if (OpenLineFile(true)) Modified = false;
}

void TEntryGenFrame::AddTemplateButtonClick() { OpenLineFile(false); }

void TEntryGenFrame::SaveAsTemplateButtonClick() {
    if (!IsSelectionValid()) return;
    try {
        const AnsiString fileName =
            vorn::plugin::ChooseTemplateSaveName(TemplateFolder(), kTemplateExtension, TemplatesFilter());
        // An empty name means the user cancelled the save.
        if (fileName.IsEmpty()) return;
        int weeks = 0;
        // The weeks value is read again for the file; a failed read leaves it at 0.
        ReadWeeks(AnsiString::FromQString(WeeksToPlayEdit->text()), weeks);
        const TBasicEntry entry(LottoOnlyLines(), PlayBothLines(), static_cast<uint8_t>(weeks), PlaysWednesday(),
                                PlaysSaturday());
        WriteTemplateFile(fileName, entry);
        Modified = false;
    } catch (...) {
        // Any exception gives the same fixed save-failure message.
        ShowErrorBox(kTemplateSaveFailureText);
    }
}

void TEntryGenFrame::PasteLines(int which, const AnsiString& text) {
    try {
        // The pasted text is parsed into an entry, with the target list passed as a flag. Both of
        // the entry's groups are then merged into their lists.
        const TBasicEntry entry = EntryOfText(text, false, which == 0, true);
        MergeEntryLines(entry);
    } catch (const Exception& failure) {
        ShowErrorBox(failure.Message);
    }
}

}  // namespace lotto
