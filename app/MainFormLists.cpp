// The main window's lists: the members of the open syndicate, the installed
// games and the syndicate's gambles, their owner drawing, their refresh and
// their reactions to the mouse and the keyboard; the selections the actions
// work on; the action states and the periodic status poll.
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <set>

#include "app/ListPictures.h"
#include "app/MainForm.h"
#include "app/MemberColumns.h"
#include "model/PluginBinding.h"
#include "model/Syndicate.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Currency.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "ui_MainForm.h"

namespace {

// ListItemHeight chooses between these by SmallIcons. The same height sizes the background bitmaps
// and every list item. The focus rectangle in DrawListItem ends at top+23 in a 28-pixel item and
// at top+31 in a 36-pixel one.
constexpr int kSmallItemHeight = 28;
constexpr int kLargeItemHeight = 36;

// Columns of the member list whose texts are numbers.
constexpr int kNumberColumn = 1;
// Column 0 holds the name and column 3 the status text. Only these numeric columns are aligned
// right in SetUpLists.
constexpr int kPlayCountColumn = 2;
constexpr int kCreditColumn = 4;

// When the picture is null the bitmap is returned empty rather than as a null pointer. DrawMark's
// Empty check then draws nothing for that mark.
std::unique_ptr<TBitmap> MarkPicture(int number) {
    auto mark = std::make_unique<TBitmap>();
    const QImage picture = TransparentFromCorner(ProgramPicture(number));
    if (!picture.isNull()) mark->Assign(picture);
    return mark;
}

}  // namespace

// ---------------------------------------------------------------------------
// Set-up

void TvornForm::LoadPictures() {
    // The four backgrounds start empty here and get their contents on first draw through
    // FitBackgrounds. They must exist before any item is drawn, because the draw methods
    // dereference them. Each mark comes from its own program picture.
    GameBackground = std::make_unique<TBitmap>();
    GameSelectedBackground = std::make_unique<TBitmap>();
    GambleBackground = std::make_unique<TBitmap>();
    GambleSelectedBackground = std::make_unique<TBitmap>();
    ResultsMissingMark = MarkPicture(1004);
    DrawDayMark = MarkPicture(1005);
    NotPurchasedMark = MarkPicture(1006);
    FinishedMark = MarkPicture(1007);
    ClaimEndingMark = MarkPicture(1008);
    WinningsMark = MarkPicture(1009);
    BigWinMark = MarkPicture(1010);
    ResultOutstandingMark = MarkPicture(1011);
}

// Each list gets a delegate that sends painting and measuring back to the form's methods. The
// event filter goes on both the list and its viewport. Mouse presses and double clicks reach the
// viewport, and key presses reach the list.
void TvornForm::SetUpLists() {
    GameListBox->setItemDelegate(new TOwnerDrawDelegate(
        GameListBox,
        [this](QPainter& canvas, int index, const QRect& rect, TOwnerDrawState state) {
            GameListBoxDrawItem(canvas, index, rect, state);
        },
        [this](int index, int& height) { GameListBoxMeasureItem(index, height); }));
    GambleListBox->setItemDelegate(new TOwnerDrawDelegate(
        GambleListBox,
        [this](QPainter& canvas, int index, const QRect& rect, TOwnerDrawState state) {
            GambleListBoxDrawItem(canvas, index, rect, state);
        },
        [this](int index, int& height) { GambleListBoxMeasureItem(index, height); }));
    for (QListWidget* list : {GameListBox, GambleListBox}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFrameShape(QFrame::StyledPanel);
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        // A selection change in either list only recomputes the action states.
        connect(list, &QListWidget::itemSelectionChanged, this, &TvornForm::GameOrGambleListBoxClick);
    }
    MemberListView->viewport()->installEventFilter(this);
    connect(MemberListView, &QTreeWidget::itemSelectionChanged, this, &TvornForm::MemberListViewChange);
    QHeaderView* header = MemberListView->header();
    header->setSortIndicatorShown(true);
    // Column -1 shows no sort indicator until RefreshMemberList sets one from the syndicate's
    // criterion.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, &TvornForm::MemberListViewColumnClick);
    AlignColumnsRight(MemberListView, {kNumberColumn, kPlayCountColumn, kCreditColumn});
}

bool TvornForm::eventFilter(QObject* watched, QEvent* event) {
    // A mouse move over any control in entropyControls_ also goes to AnyItemMouseMove. The event
    // is not consumed, so the checks below still see it.
    if (event->type() == QEvent::MouseMove && entropyControls_.count(watched) != 0) AnyItemMouseMove();
    for (QListWidget* list : {GameListBox, GambleListBox}) {
        if (watched == list->viewport()) {
            if (event->type() == QEvent::MouseButtonPress) {
                // A press selects the item under the pointer, then falls through so the list also
                // handles it.
                EitherListBoxMouseDown(list, static_cast<QMouseEvent*>(event)->position().toPoint());
            } else if (event->type() == QEvent::MouseButtonDblClick) {
                if (list == GameListBox) {
                    GameListBoxDblClick();
                } else {
                    GambleListBoxDblClick();
                }
                // The double click is consumed, so the list's own double-click handling never
                // runs.
                return true;
            }
        } else if (watched == list && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Return and Enter are passed on as character 13. The handler sets it to 0 when it
                // acts, and only then is the key consumed.
                char c = 13;
                if (list == GameListBox) {
                    GameListBoxKeyPress(c);
                } else {
                    GambleListBoxKeyPress(c);
                }
                return c == 0;
            }
        }
    }
    // Member rows get no press handling here, unlike the two list boxes.
    if (watched == MemberListView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The row under the pointer is selected by the first click already.
        MemberListViewDblClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Drawing

int TvornForm::ListItemHeight() const { return SmallIcons ? kSmallItemHeight : kLargeItemHeight; }

// The index is ignored, so every item in both lists has the same height.
void TvornForm::GameListBoxMeasureItem(int, int& height) { height = ListItemHeight(); }
void TvornForm::GambleListBoxMeasureItem(int, int& height) { height = ListItemHeight(); }

// Both bitmaps are one viewport width wide and one item high. The selected tile is always the
// picture after tilePicture: the game list uses 1000 and 1001, the gamble list 1002 and 1003.
void TvornForm::BuildListBackgrounds(const QListWidget* list, TBitmap& background, TBitmap& selected,
                                     int tilePicture) {
    const int width = list->viewport()->width();
    const int height = ListItemHeight();
    background.SetSize(width, height);
    selected.SetSize(width, height);
    TBitmap tile;
    TBitmap selectedTile;
    tile.Assign(ProgramPicture(tilePicture));
    selectedTile.Assign(ProgramPicture(tilePicture + 1));
    TileBitmap(background, tile, selected, selectedTile);
}

void TvornForm::BuildGameBackgrounds() {
    BuildListBackgrounds(GameListBox, *GameBackground, *GameSelectedBackground, 1000);
}

void TvornForm::BuildGambleBackgrounds() {
    BuildListBackgrounds(GambleListBox, *GambleBackground, *GambleSelectedBackground, 1002);
}

// Rebuilds only when the bitmaps were never built, the viewport width changed, or the icon size
// changed. For example, a viewport widened from 300 to 320 rebuilds once, then repaints the whole
// viewport so every item uses the new bitmaps. The returned width becomes each item's width.
int TvornForm::FitBackgrounds(QListWidget* list, TBuiltBackgrounds& built, void (TvornForm::*build)()) {
    const int width = list->viewport()->width();
    if (!built.Built || width != built.Width || SmallIcons != built.Small) {
        (this->*build)();
        built = {.Width = width, .Small = SmallIcons, .Built = true};
        list->viewport()->update();
    }
    return width;
}

void TvornForm::GameListBoxDrawItem(QPainter& canvas, int index, const QRect& rect, TOwnerDrawState state) {
    const int width = FitBackgrounds(GameListBox, gameBackgrounds_, &TvornForm::BuildGameBackgrounds);
    // An item without its game (the list and the games out of step for a
    // moment) shows its background only.
    const vorn::TGame* game =
        index >= 0 && static_cast<size_t>(index) < Games.size() ? &Games[static_cast<size_t>(index)] : nullptr;
    // Items span the whole viewport from x = 0, whatever horizontal extent the delegate passed in.
    const QRect item(0, rect.top(), width, rect.height());
    const TItemMarks marks = game ? GameMarks(game->GetStatus()) : TItemMarks{};
    DrawListItem(canvas, GameListBox, item, state, GameBackground.get(), GameSelectedBackground.get(),
                 game ? (SmallIcons ? game->GetSmallIcon() : game->GetLargeIcon()) : nullptr,
                 game ? game->GetName() : AnsiString(), marks);
}

void TvornForm::GambleListBoxDrawItem(QPainter& canvas, int index, const QRect& rect, TOwnerDrawState state) {
    const int width = FitBackgrounds(GambleListBox, gambleBackgrounds_, &TvornForm::BuildGambleBackgrounds);
    // The index is checked against the open syndicate's gambles, because the list and the
    // syndicate can be out of step. A missing syndicate or a stale index draws the background
    // only.
    const vorn::TGamble* gamble = Syndicate && index >= 0 && index < Syndicate->GetGambleCount()
                                      ? &Syndicate->GetGambles()[static_cast<size_t>(index)]
                                      : nullptr;
    const QRect item(0, rect.top(), width, rect.height());
    const TItemMarks marks = gamble ? GambleMarks(gamble->GetStatus()) : TItemMarks{};
    DrawListItem(canvas, GambleListBox, item, state, GambleBackground.get(), GambleSelectedBackground.get(),
                 gamble ? (SmallIcons ? gamble->GetSmallIcon() : gamble->GetLargeIcon()) : nullptr,
                 gamble ? gamble->GetName() : AnsiString(), marks);
}

void TvornForm::DrawListItem(QPainter& canvas, const QListWidget* list, const QRect& rect, TOwnerDrawState state, const TBitmap* background,
                             const TBitmap* selectedBackground, TBitmap* icon, const AnsiString& name,
                             const TItemMarks& marks) {
    // The selected background replaces the normal one. An empty or null background leaves the item
    // unpainted beneath the icon and text.
    const TBitmap* picture = state.Selected ? selectedBackground : background;
    if (picture && !picture->Empty()) canvas.drawImage(rect.topLeft(), picture->Image());
    const int left = rect.left();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    const int right = rect.left() + rect.width();

    canvas.setFont(list->font());
    // Selected text is always black, whatever the palette, because it is drawn over the selected
    // background picture.
    canvas.setPen(state.Selected ? QColor(Qt::black) : list->palette().color(QPalette::Text));
    canvas.setBackgroundMode(Qt::TransparentMode);
    const int textHeight = canvas.fontMetrics().height();
    // Centres the text vertically. For an item from 0 to 28 with a font 16 high, y = (0 + 28 - 16)
    // / 2 = 6.
    const int y = (top + bottom - textHeight) / 2;
    if (icon && !icon->Empty()) canvas.drawImage(QPoint(left + 7, top + 6), icon->Image());
    // The text starts right of the icon: 37 pixels in with small icons, 45 with large ones.
    const int textLeft = left + (SmallIcons ? 37 : 45);
    if (!name.IsEmpty())
        canvas.drawText(QRect(textLeft, y, std::max(0, right - textLeft), textHeight), Qt::AlignLeft | Qt::AlignTop,
                        name.ToQString());
    if (state.Focused) {
        // The dotted focus rectangle surrounds the icon, not the whole item.
        const QRect around = SmallIcons ? QRect(QPoint(left + 5, top + 4), QPoint(left + 32, top + 23))
                                        : QRect(QPoint(left + 5, top + 4), QPoint(left + 40, top + 31));
        canvas.setPen(QPen(QColor(Qt::black), 1, Qt::DotLine));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(around);
    }
    const int markY = (top + bottom - kMarkSize) / 2;
    // The first mark sits 21 pixels from the right edge and the second 39, both centred vertically
    // on kMarkSize.
    DrawMark(canvas, static_cast<int>(marks.First), right - 21, markY);
    DrawMark(canvas, static_cast<int>(marks.Second), right - 39, markY);
}

void TvornForm::DrawMark(QPainter& canvas, int number, int x, int y) {
    const TBitmap* mark = nullptr;
    // The number is turned back into a TMark. None, or a mark whose picture loaded empty, draws
    // nothing.
    switch (static_cast<TMark>(number)) {
        case TMark::ResultsMissing: mark = ResultsMissingMark.get(); break;
        case TMark::DrawDay: mark = DrawDayMark.get(); break;
        case TMark::NotPurchased: mark = NotPurchasedMark.get(); break;
        case TMark::Finished: mark = FinishedMark.get(); break;
        case TMark::ClaimEnding: mark = ClaimEndingMark.get(); break;
        case TMark::Winnings: mark = WinningsMark.get(); break;
        case TMark::BigWin: mark = BigWinMark.get(); break;
        case TMark::ResultOutstanding: mark = ResultOutstandingMark.get(); break;
        case TMark::None: break;
    }
    if (mark && !mark->Empty()) canvas.drawImage(QPoint(x, y), mark->Image());
}

// ---------------------------------------------------------------------------
// Filling

void TvornForm::SetMemberListItem(QTreeWidgetItem* item, const vorn::TMember& member) {
    item->setText(0, member.GetFullName().ToQString());
    item->setText(kNumberColumn, UIntToStr(static_cast<uint32_t>(member.GetNumber())).ToQString());
    item->setText(kPlayCountColumn, IntToStr(member.GetPlayCount()).ToQString());
    // Leaving takes precedence over Suspended, so a member who is both shows as Leaving.
    const char* status = member.IsLeaving() ? "Leaving" : member.IsSuspended() ? "Suspended" : "Active";
    item->setText(3, QString::fromLatin1(status));
    // The credit is formatted as currency with CurrencyDigits decimals.
    item->setText(kCreditColumn, CurrToStrF(member.GetCredit(), ffCurrency, CurrencyDigits).ToQString());
}

void TvornForm::RefreshMemberList() {
    {
        // With signals blocked, clearing the selection does not reach MemberListViewChange. The
        // action states are recomputed once at the end, outside the block.
        const QSignalBlocker block(MemberListView);
        MemberListView->setUpdatesEnabled(false);
        // The rows are written again in place rather than removed and made
        // anew: ten thousand rows cost a rewrite of their texts only. As
        // after a rebuild, no row is selected afterwards.
        MemberListView->clearSelection();
        MemberListView->setCurrentItem(nullptr);
        const int count = Syndicate ? Syndicate->GetMemberCount() : 0;
        FitMemberRowCount(count);
        // A row that cannot be written ends the filling; the rows so far stay.
        int written = 0;
        {
            // The number of rows stays: the view needs no notice of each
            // changed text, only to be painted again (it keeps no texts).
            const QSignalBlocker quiet(MemberListView->model());
            try {
                for (; written < count; ++written)
                    SetMemberListItem(MemberListView->topLevelItem(written),
                                      Syndicate->GetMember(static_cast<unsigned>(written)));
            } catch (...) {
            }
        }
        // If writing row 7 of 10 throws, written is 7, so the view is cut to 7 rows. Rows left
        // blank are never kept.
        if (written < count) FitMemberRowCount(written);
        MemberListView->viewport()->update();
        QHeaderView* header = MemberListView->header();
        const int criterion = Syndicate ? Syndicate->GetMemberSortCriterion() : 0;
        // Criteria 1 to 5 map to columns 0 to 4; for example, criterion 3 marks column 2, the play
        // count. Any other value, including 0 with no syndicate, shows no indicator.
        if (criterion >= 1 && criterion <= 5) {
            header->setSortIndicator(criterion - 1, Syndicate->GetMemberSortAscending() ? Qt::AscendingOrder
                                                                                      : Qt::DescendingOrder);
        } else {
            header->setSortIndicator(-1, Qt::AscendingOrder);
        }
        MemberListView->setUpdatesEnabled(true);
    }
    UpdateActionStates();
}

// Brings the row count to exactly count. New rows are created empty and get their texts from the
// caller. An unchanged count leaves the rows untouched.
void TvornForm::FitMemberRowCount(int count) {
    const int rows = MemberListView->topLevelItemCount();
    if (count == 0) {
        MemberListView->clear();
    } else if (rows > count) {
        // Surplus rows go in one step, not in one notice of the view each.
        QList<QTreeWidgetItem*> kept = MemberListView->invisibleRootItem()->takeChildren();
        // Children from index count onward are deleted. For example, going from 12 rows to 10
        // deletes the items at 10 and 11, and the first 10 are put back in order.
        qDeleteAll(kept.begin() + count, kept.end());
        kept.resize(count);
        MemberListView->addTopLevelItems(kept);
    } else if (rows < count) {
        QList<QTreeWidgetItem*> added;
        added.reserve(count - rows);
        for (int i = rows; i < count; ++i) added.append(new QTreeWidgetItem);
        MemberListView->addTopLevelItems(added);
    }
}

// The list is rebuilt in the syndicate's gamble order, and the drawing code relies on that order
// because it looks gambles up by row. The previous selection is not kept.
void TvornForm::RefreshGambleList() {
    const QSignalBlocker block(GambleListBox);
    GambleListBox->clear();
    if (!Syndicate) return;
    for (const vorn::TGamble& gamble : Syndicate->GetGambles()) GambleListBox->addItem(gamble.GetName().ToQString());
}

// The combo comes first, then the gamble and member lists, all built from the current Syndicate.
void TvornForm::RefreshSyndicateViews() {
    FillSyndicateCombo();
    RefreshGambleList();
    RefreshMemberList();
    UpdateActionStates();
}

// The selected row number is kept, not the game. If the list now has fewer rows than that number,
// nothing is selected.
void TvornForm::RefillGameList() {
    const int selected = GameListBox->currentRow();
    {
        const QSignalBlocker block(GameListBox);
        GameListBox->clear();
        for (const vorn::TGame& game : Games)
            GameListBox->addItem(ExtractFileName(game.GetFileName()).ToQString());
        if (selected >= 0 && selected < GameListBox->count()) GameListBox->setCurrentRow(selected);
    }
    UpdateActionStates();
}

// A failed scan leaves no games and shows the error. The list is refilled either way, so it never
// shows games that are gone.
void TvornForm::ScanGamePlugins() {
    try {
        Games = vorn::ScanGamePlugins();
    } catch (const Exception& e) {
        Games.clear();
        vorn::ShowErrorMessage(e.Message);
    }
    RefillGameList();
}

// ---------------------------------------------------------------------------
// Mouse and keyboard

void TvornForm::GameOrGambleListBoxClick() { UpdateActionStates(); }

// A press on empty space changes nothing. Selection signals are blocked so the action states are
// updated once, not once per signal.
void TvornForm::EitherListBoxMouseDown(QListWidget* list, const QPoint& position) {
    QListWidgetItem* item = list->itemAt(position);
    if (!item) return;
    {
        const QSignalBlocker block(list);
        list->setCurrentItem(item);
        item->setSelected(true);
    }
    UpdateActionStates();
}

// Only character 13 is handled. Clearing it tells eventFilter that the key was used.
void TvornForm::GameListBoxKeyPress(char& key) {
    if (key != 13) return;
    key = 0;
    GameListBoxDblClick();
}

void TvornForm::GambleListBoxKeyPress(char& key) {
    if (key != 13) return;
    key = 0;
    GambleListBoxDblClick();
}

// Double clicks and Enter follow the same enabled rules as the menus, because they run the action
// only when it is enabled.
void TvornForm::TriggerIfEnabled(QAction* action) {
    if (action && action->isEnabled()) action->trigger();
}

void TvornForm::GameListBoxDblClick() { TriggerIfEnabled(ui->GamePlayAction); }
void TvornForm::GambleListBoxDblClick() { TriggerIfEnabled(ui->GambleDisplayAction); }
void TvornForm::MemberListViewDblClick() { TriggerIfEnabled(ui->SyndicateMemberEditAction); }

void TvornForm::MemberListViewChange() {
    // While RemovingMembers is set, selection changes do not recompute the states.
    if (!RemovingMembers) UpdateActionStates();
}

void TvornForm::MemberListViewColumnClick(int column) {
    // Sorting needs at least two members and a column from 0 to 4. In any other case the list is
    // only redrawn.
    if (!Syndicate || Syndicate->GetMemberCount() < 2 || column < 0 || column >= 5) {
        // The header turned its indicator by itself: show the order again.
        RefreshMemberList();
        return;
    }
    const auto criterion = static_cast<uint8_t>(column + 1);
    const bool ascending = ui->SyndicateSortByAscendingAction->isChecked();
    // If SortMembers returns false for the checked direction, it is called again with the opposite
    // direction.
    if (!Syndicate->SortMembers(criterion, ascending)) Syndicate->SortMembers(criterion, !ascending);
    RefreshMemberList();
    UpdateActionStates();
}

// ---------------------------------------------------------------------------
// Selections

int TvornForm::SelectedGameIndex() const {
    // Only the first selected item counts. A row beyond Games, from a list out of step, gives -1.
    const QList<QListWidgetItem*> selected = GameListBox->selectedItems();
    if (selected.isEmpty()) return -1;
    const int row = GameListBox->row(selected.first());
    return row >= 0 && static_cast<size_t>(row) < Games.size() ? row : -1;
}

int TvornForm::SelectedGambleIndex() const {
    if (!Syndicate) return -1;
    const QList<QListWidgetItem*> selected = GambleListBox->selectedItems();
    if (selected.isEmpty()) return -1;
    const int row = GambleListBox->row(selected.first());
    return row >= 0 && row < Syndicate->GetGambleCount() ? row : -1;
}

vorn::TGame* TvornForm::SelectedGame() {
    const int index = SelectedGameIndex();
    return index < 0 ? nullptr : &Games[static_cast<size_t>(index)];
}

vorn::TGamble* TvornForm::SelectedGamble() {
    const int index = SelectedGambleIndex();
    return index < 0 ? nullptr : &Syndicate->GetGamble(static_cast<unsigned>(index));
}

// Only top-level rows below both the row count and the member count are taken. The result is
// sorted, so a selection made as rows 5 then 2 gives {2, 5}.
std::vector<int> TvornForm::SelectedMemberIndexes() const {
    std::vector<int> indexes;
    if (!Syndicate) return indexes;
    // From the selection, not from every row: a large syndicate has a few
    // selected rows among thousands.
    const int rows = std::min(MemberListView->topLevelItemCount(), Syndicate->GetMemberCount());
    for (const QModelIndex& index : MemberListView->selectionModel()->selectedRows())
        if (!index.parent().isValid() && index.row() < rows) indexes.push_back(index.row());
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// Builds the full index list just to count it.
int TvornForm::SelectedMemberCount() const { return static_cast<int>(SelectedMemberIndexes().size()); }

// Indexes past the last row are skipped. The current item moves to the first index with NoUpdate,
// so the selection just made is left as it is.
void TvornForm::SelectMembers(const std::vector<int>& indexes) {
    {
        const QSignalBlocker block(MemberListView);
        MemberListView->clearSelection();
        for (int index : indexes) {
            if (QTreeWidgetItem* row = MemberListView->topLevelItem(index)) row->setSelected(true);
        }
        if (!indexes.empty()) {
            if (QTreeWidgetItem* row = MemberListView->topLevelItem(indexes.front()))
                MemberListView->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
        }
    }
    if (!RemovingMembers) UpdateActionStates();
}

void TvornForm::SelectGamble(int index) {
    {
        const QSignalBlocker block(GambleListBox);
        // An index outside the list clears both the selection and the current row.
        if (index >= 0 && index < GambleListBox->count()) {
            GambleListBox->setCurrentRow(index);
        } else {
            GambleListBox->clearSelection();
            GambleListBox->setCurrentRow(-1);
        }
    }
    UpdateActionStates();
}

// With no syndicate, SelectedMemberIndexes is empty, so GetMembers is never reached.
bool TvornForm::AnySelectedMemberActive() const {
    for (int index : SelectedMemberIndexes())
        if (Syndicate->GetMembers()[static_cast<size_t>(index)].IsActive()) return true;
    return false;
}

bool TvornForm::AnySelectedMemberInactive() const {
    for (int index : SelectedMemberIndexes())
        if (!Syndicate->GetMembers()[static_cast<size_t>(index)].IsActive()) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Action states and the status poll

void TvornForm::UpdateActionStates() {
    // Called from every event of the lists: it must never fail.
    try {
        ApplyActionStates(ActionConditions());
    } catch (...) {
    }
}

// Game and list-count fields are filled even without a syndicate. Every syndicate field keeps its
// default when none is open.
TActionConditions TvornForm::ActionConditions() const {
    TActionConditions c;
    c.S = Syndicate != nullptr;
    const int game = SelectedGameIndex();
    c.GameSelected = game >= 0;
    if (c.GameSelected) c.GameCaps = Games[static_cast<size_t>(game)].GetCaps();
    c.MemberRows = MemberListView->topLevelItemCount();
    c.GambleItems = GambleListBox->count();
    if (!c.S) return c;
    c.Modified = Syndicate->IsModified();
    const int gamble = SelectedGambleIndex();
    c.GambleSelected = gamble >= 0;
    if (c.GambleSelected) {
        const vorn::TGamble& g = Syndicate->GetGambles()[static_cast<size_t>(gamble)];
        c.St = g.GetStatus();
        c.Caps = g.GetCaps();
    }
    const std::vector<int> selected = SelectedMemberIndexes();
    c.Sel = static_cast<int>(selected.size());
    const auto& members = Syndicate->GetMembers();
    // Each selected member sets exactly one of the two flags, so a mixed selection sets both.
    for (int index : selected) {
        if (members[static_cast<size_t>(index)].IsActive()) {
            c.AnySelectedActive = true;
        } else {
            c.AnySelectedInactive = true;
        }
    }
    // Set only when exactly one member is selected.
    c.SelectedHasEmail = c.Sel == 1 && members[static_cast<size_t>(selected.front())].HasEmail();
    c.Active = Syndicate->HasActiveMembers();
    c.Suspended = Syndicate->HasSuspendedMembers();
    c.HasHistory = Syndicate->GetHistoryCount() > 0;
    c.MemberSortCriterion = Syndicate->GetMemberSortCriterion();
    c.MemberAscending = Syndicate->GetMemberSortAscending();
    c.GambleSortCriterion = Syndicate->GetGambleSortCriterion();
    c.GambleAscending = Syndicate->GetGambleSortAscending();
    return c;
}

// Both flags start false and are set only by a status that really changed. Each game's
// UpdateStatus is called, and failures are reported once per library path.
void TvornForm::PollGameStatus(bool& gameChanged, bool& gambleChanged) {
    gameChanged = false;
    gambleChanged = false;
    // A plug-in whose status query raises an error is reported once a run,
    // not at every tick.
    auto report = [this](const AnsiString& path, const AnsiString& message) {
        // The set keeps the paths already reported for the life of the form. insert returns true
        // in second only the first time a path is added.
        if (reportedPollErrors_.insert(path.str()).second) vorn::ShowErrorMessage(message);
    };
    for (size_t i = 0; i < Games.size(); ++i) {
        vorn::TGame& game = Games[i];
        const AnsiString path = game.GetFileName();
        const uint8_t before = game.GetStatus();
        bool answered = false;
        try {
            answered = game.UpdateStatus(vorn::TLoadFailureReport::OncePerLibrary);
        } catch (const Exception& e) {
            report(path, e.Message);
        }
        // A game that did not answer, or whose status is unchanged, is skipped. Games.size() is
        // checked again after the call, before Games[i] is read.
        if (!answered || i >= Games.size() || Games[i].GetStatus() == before) continue;
        gameChanged = true;
        if (!Syndicate) continue;
        try {
            // Only the open syndicate's gambles that use this library are refreshed. gambleChanged
            // is set when that refresh returns true.
            if (Syndicate->RefreshGamblesOfLibrary(path, true, 0)) gambleChanged = true;
        } catch (const Exception& e) {
            report(path, e.Message);
        }
    }
}
