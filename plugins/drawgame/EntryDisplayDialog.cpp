/*
 * Builds the draw-game entry window from a TEntryDisplaySource. The constructor asks the source
 * for the caption, picture, labels, line lists and tab draws, and lays them out above a wrapping
 * row of checkable draw tabs, a read-only memo and the button row. Checking a tab runs
 * DrawPageControlChange, which fills the memo and the Details button from the source's view of
 * that draw. The results button calls UpdateGames, and on a change it records gamesUpdated_,
 * refreshes the memo and may rewrite the status label. TFlowLayout places the tabs, and
 * DrawsToSettle works out which draws get them.
 */
#include "plugins/drawgame/EntryDisplayDialog.h"

#include "plugins/drawgame/EntryState.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Messages.h"
#include "plugins/drawgame/HandlerGuard.h"

namespace vorn::plugin {

namespace {
// The page control's fixed width, and also the width TFlowLayout::sizeHint falls back to while its
// owner has no width yet.
constexpr int kPageControlWidth = 560;
// Turns the source's CR LF line ends into single LF line ends for the memo, so "a\r\nb" becomes
// "a\nb".
QString MemoText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
}  // namespace

TEntryDisplaySource::~TEntryDisplaySource() = default;

TEntryDisplayForm::TEntryDisplayForm(QWidget* owner, TEntryDisplaySource& source)
    : TPluginDialog(owner),
      source_(source),
      pageControl_(new QWidget(this)),
      tabs_(new QButtonGroup(this)),
      memo_(new QPlainTextEdit(this)),
      detailsButton_(new QPushButton(QStringLiteral("&Details..."), this)) {
    setWindowTitle(source_.Caption());
    auto* top = new QHBoxLayout;
    auto* labels = new QVBoxLayout;
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramImage"));
    // A path that cannot be loaded gives a null pixmap, and the label then shows no picture.
    picture->setPixmap(QPixmap(source_.PicturePath()));
    labels->addWidget(picture);
    for (const TEntryDisplayLabel& def : source_.Labels()) {
        auto* label = new QLabel(def.Text, this);
        label->setObjectName(QString::fromLatin1(def.Name));
        // statusLabel_ stays null when no label has this name; ResultsButtonClick checks for that
        // before writing a status.
        if (QLatin1String(def.Name) == QLatin1String("StatusLabel")) statusLabel_ = label;
        labels->addWidget(label);
    }
    labels->addStretch();
    top->addLayout(labels);
    for (const TEntryLineList& list : source_.LineLists()) AddLineList(list, top);

    const TEntryWindowNames& names = source_.Names();
    pageControl_->setObjectName(QString::fromLatin1(names.PageControl));
    pageControl_->setFixedWidth(kPageControlWidth);
    auto* flow = new TFlowLayout(pageControl_);
    tabs_->setExclusive(true);
    // Each tab's button id is its draw number, so checkedId answers the active draw directly; the
    // draws from DrawsToSettle are at least 1 and never collide with QButtonGroup's -1 for "none
    // checked".
    for (const int32_t draw : source_.TabDraws()) {
        auto* tab = new QToolButton(pageControl_);
        tab->setText(QString::number(draw));
        tab->setCheckable(true);
        tab->setProperty("tag", draw);
        tabs_->addButton(tab, draw);
        flow->addWidget(tab);
    }
    // Without tabs (an unpurchased entry) the page control is hidden.
    pageControl_->setVisible(!tabs_->buttons().isEmpty());
    // The first tab is checked before idToggled is connected, so no handler runs here; the call to
    // DrawPageControlChange at the end of the constructor fills the memo instead.
    if (!tabs_->buttons().isEmpty()) tabs_->buttons().front()->setChecked(true);
    // idToggled fires for both the button that unchecks and the one that checks, so only the
    // checked one refreshes, once per tab switch.
    connect(tabs_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) RunHandler([this] { DrawPageControlChange(); });
    });

    memo_->setObjectName(QStringLiteral("ResultsMemo"));
    memo_->setReadOnly(true);
    // Seven text lines plus 12 pixels of frame; with a line spacing of 16 the memo is 124 pixels
    // high.
    memo_->setFixedHeight(memo_->fontMetrics().lineSpacing() * 7 + 12);
    detailsButton_->setObjectName(QStringLiteral("DetailsButton"));
    detailsButton_->setEnabled(false);
    auto* update = new QPushButton(QString::fromLatin1(names.ResultsCaption), this);
    update->setObjectName(QString::fromLatin1(names.ResultsButton));
    auto* history = new QPushButton(QStringLiteral("&History"), this);
    history->setObjectName(QStringLiteral("CollectionHistoryButton"));
    history->setEnabled(source_.HasHistory());
    auto* compare = new QPushButton(QStringLiteral("&Test A Result"), this);
    compare->setObjectName(QStringLiteral("CompareButton"));
    compare->setVisible(source_.CanCompare());
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // With autoDefault off, only OK, made the default next, answers Enter.
    for (QPushButton* button : {detailsButton_, update, history, compare, ok}) button->setAutoDefault(false);
    ok->setDefault(true);

    connect(detailsButton_, &QPushButton::clicked, this, [this] { RunHandler([this] { DetailsButtonClick(); }); });
    connect(update, &QPushButton::clicked, this, [this] { RunHandler([this] { ResultsButtonClick(); }); });
    connect(history, &QPushButton::clicked, this, [this] { RunHandler([this] { source_.ShowHistory(); }); });
    connect(compare, &QPushButton::clicked, this, [this] { RunHandler([this] { source_.Compare(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {detailsButton_, update, history, compare}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pageControl_);
    layout->addWidget(memo_);
    layout->addLayout(buttons);
    // Fills the memo for the first tab; with no tabs it returns at once, leaving the memo empty
    // and Details disabled.
    DrawPageControlChange();
    FixDialogFrame(*this);
}

TEntryDisplayForm::~TEntryDisplayForm() = default;

// One column per line list: its title, the lines, and a read-only edit with the 1-based number of
// the selected line. into must be a QBoxLayout.
void TEntryDisplayForm::AddLineList(const TEntryLineList& list, QLayout* into) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(list.Title, this));
    auto* box = new QListWidget(this);
    box->setObjectName(QString::fromLatin1(list.ListName));
    box->addItems(list.Lines);
    auto* number = new QLineEdit(this);
    number->setObjectName(QString::fromLatin1(list.NumberName));
    number->setReadOnly(true);
    connect(box, &QListWidget::itemSelectionChanged, this, [box, number] {
        const int row = box->currentRow();
        // The current row can remain set after its item is deselected, so selection is checked
        // too; selecting row 0 shows "1", and no selection empties the edit.
        const bool selected = row >= 0 && box->item(row)->isSelected();
        number->setText(selected ? QString::number(row + 1) : QString());
    });
    column->addWidget(box);
    column->addWidget(number);
    static_cast<QBoxLayout*>(into)->addLayout(column);
}

std::optional<int32_t> TEntryDisplayForm::ActiveDraw() const {
    const int id = tabs_->checkedId();
    // -1 is what checkedId answers when no button is checked, which happens only without tabs.
    if (id == -1) return std::nullopt;
    return id;
}

void TEntryDisplayForm::DrawPageControlChange() {
    const std::optional<int32_t> draw = ActiveDraw();
    if (!draw) return;
    memo_->clear();
    const TDrawView view = source_.ViewOfDraw(*draw);
    memo_->setPlainText(MemoText(view.Text));
    detailsButton_->setEnabled(view.DetailsEnabled);
}

void TEntryDisplayForm::DetailsButtonClick() {
    // Without an active tab, Details does nothing.
    if (const std::optional<int32_t> draw = ActiveDraw()) source_.ShowDetails(*draw);
}

void TEntryDisplayForm::ResultsButtonClick() {
    // When the source reports no change, nothing is refreshed; once gamesUpdated_ is true it stays
    // true for later updates that change nothing.
    if (!source_.UpdateGames()) return;
    gamesUpdated_ = true;
    DrawPageControlChange();
    // The status changes only when the source gives a text and a StatusLabel exists.
    if (const std::optional<QString> status = source_.StatusAfterUpdate(); status && statusLabel_)
        statusLabel_->setText(*status);
}

// ---- the flow of the draw tabs ----

TFlowLayout::TFlowLayout(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing) {
    // No margins, so the tabs start at the page control's edge and Arrange's height counts only
    // the rows.
    setContentsMargins(0, 0, 0, 0);
}

TFlowLayout::~TFlowLayout() {
    // The layout owns the items it was handed through addItem; deleting an item deletes its
    // wrapper, not the tab widget, which belongs to the page control.
    for (QLayoutItem* item : items_) delete item;
}

void TFlowLayout::addItem(QLayoutItem* item) { items_.push_back(item); }
int TFlowLayout::count() const { return static_cast<int>(items_.size()); }
QLayoutItem* TFlowLayout::itemAt(int index) const {
    // An index out of range answers null, which QLayout treats as the end of the items.
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)] : nullptr;
}
// The item taken leaves items_ and is owned by the caller from then on.
QLayoutItem* TFlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<size_t>(index)];
    items_.erase(items_.begin() + index);
    return item;
}

QSize TFlowLayout::minimumSize() const {
    QSize size;
    // The minimum is the largest single item, because the other items can wrap onto further rows.
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    return size;
}

QSize TFlowLayout::sizeHint() const {
    const QWidget* owner = parentWidget();
    // Before the owner is laid out its width is 0, so the hint assumes kPageControlWidth.
    const int width = owner && owner->width() > 0 ? owner->width() : kPageControlWidth;
    return {width, heightForWidth(width)};
}

// A dry run that places nothing; Arrange uses only the rectangle's x, y and right edge, so a
// height of 0 does no harm.
int TFlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

void TFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

// An item moves to a new row when its right edge would pass rect.right() + 1 (QRect's right is x +
// width - 1). The first item of a row never wraps, so one wider than the rectangle sits alone on
// its row. Example: width 100, spacing 3, tabs 30 by 20 go at x 0, 33 and 66; the fourth would end
// at 129, so it starts a row at y 23, and the height is 43.
int TFlowLayout::Arrange(const QRect& rect, bool place) const {
    int x = rect.x(), y = rect.y(), rowHeight = 0;
    for (QLayoutItem* item : items_) {
        const QSize hint = item->sizeHint();
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            y += rowHeight + spacing_;
            rowHeight = 0;
        }
        if (place) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing_;
        rowHeight = std::max(rowHeight, hint.height());
    }
    // The height measured from the rectangle's top; 0 with no items.
    return y + rowHeight - rect.y();
}

// Starts at the later of the next draw and the first draw, then steps while the draw stays within
// 1..lastDraw. With next 5, first 3, last 12 and step 3 this gives 5, 8, 11. An unpurchased entry
// or a step below 1 gives none, and a step below 1 would otherwise never advance.
std::vector<int32_t> DrawsToSettle(const TEntryState& entry, int32_t lastDraw, int32_t step) {
    std::vector<int32_t> draws;
    if (!entry.IsPurchased || step < 1) return draws;
    // A next draw before the first (damage, or a file of an older version)
    // must not make a tab of every draw between them.
    for (int32_t d = std::max(entry.NextDrawToCheck, entry.FirstDraw); d >= 1 && d <= lastDraw; d += step)
        draws.push_back(d);
    return draws;
}

}  // namespace vorn::plugin
