// The entry window of the draw games: one gamble's lines, schedule, cost and
// purchase state, and once purchased one tab per draw it still has to
// settle (the tabs wrap onto as many rows as they need), with the selected
// draw's text in a memo and the buttons Details, the game's results button
// (Update Games, Update Game), History, Test A Result and OK. The window never changes the entry. What it shows and
// what its buttons do comes from the game (TEntryDisplaySource).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QLayout>
#include <QString>
#include <QStringList>

#include "plugins/shared/PluginDialogs.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vorn::plugin {

struct TEntryDisplayLabel {
    const char* Name;  // the label's object name: "CostOfEntryLabel"
    QString Text;      // its whole text, prefix and value
};

struct TEntryLineList {
    QString Title;          // "Lotto Only Lines"
    const char* ListName;   // "LottoLinesListBox"
    const char* NumberName; // "LottoLineNumberEdit"
    QStringList Lines;
};

// The names of the entry window's controls that differ between games.
struct TEntryWindowNames {
    const char* PageControl;     // the page control: "DrawPageControl"
    const char* ResultsButton;   // the button that opens the results dialog: "UpdateGameButton"
    const char* ResultsCaption;  // its caption: "&Update Game..."
};

// What a draw's tab shows.
struct TDrawView {
    QString Text;                 // the memo's text, lines ended by CR LF
    bool DetailsEnabled = false;  // the draw has matches to detail
};

// The game's side of the entry window.
class TEntryDisplaySource {
public:
    virtual ~TEntryDisplaySource();
    virtual QString Caption() const = 0;
    virtual QString PicturePath() const = 0;
    virtual const TEntryWindowNames& Names() const = 0;
    // The labels in display order; one of them is "StatusLabel".
    virtual std::vector<TEntryDisplayLabel> Labels() const = 0;
    virtual std::vector<TEntryLineList> LineLists() const = 0;
    // The draws that get a tab, in order; none for an unpurchased entry.
    virtual std::vector<int32_t> TabDraws() const = 0;
    virtual TDrawView ViewOfDraw(int32_t draw) = 0;
    virtual void ShowDetails(int32_t draw) = 0;
    // Shows the results dialog; true when results or ignore dates changed.
    virtual bool UpdateGames() = 0;
    // The status label's text once results changed, when it is to change.
    virtual std::optional<QString> StatusAfterUpdate() = 0;
    virtual bool HasHistory() const = 0;
    virtual void ShowHistory() = 0;
    virtual bool CanCompare() const = 0;
    virtual void Compare() = 0;
};

class TEntryDisplayForm : public TPluginDialog {
    Q_OBJECT

public:
    TEntryDisplayForm(QWidget* owner, TEntryDisplaySource& source);
    ~TEntryDisplayForm() override;

    // Results were stored (or ignore dates changed) through the results
    // button.
    bool GamesUpdated() const { return gamesUpdated_; }
    // Nothing here changes the entry.
    bool EntryChanged() const { return false; }
    // The draw of the active tab; nothing without tabs.
    std::optional<int32_t> ActiveDraw() const;

private:
    void DrawPageControlChange();
    void DetailsButtonClick();
    void ResultsButtonClick();
    void AddLineList(const TEntryLineList& list, QLayout* into);

    TEntryDisplaySource& source_;
    bool gamesUpdated_ = false;
    QWidget* pageControl_;
    QButtonGroup* tabs_;
    QPlainTextEdit* memo_;
    QPushButton* detailsButton_;
    QLabel* statusLabel_ = nullptr;
};

// Shows the entry window Form (the game's name of it) on the source;
// gamesUpdated tells whether results changed in it, dataChanged is always
// false: the window never changes the entry.
template <typename Form = TEntryDisplayForm>
void ShowEntryWindow(TEntryDisplaySource& source, bool& gamesUpdated, bool& dataChanged) {
    Form form(nullptr, source);
    ShowModal(form);
    gamesUpdated = form.GamesUpdated();
    dataChanged = form.EntryChanged();
}

// The draws a purchased entry still has to settle: from its next draw to
// check (never before its first draw) to its last, in its steps; none for
// an entry not purchased.
class TEntryState;
std::vector<int32_t> DrawsToSettle(const TEntryState& entry, int32_t lastDraw, int32_t step);

// A layout that places its items left to right and wraps onto further rows
// where the width runs out.
class TFlowLayout : public QLayout {
public:
    explicit TFlowLayout(QWidget* parent, int spacing = 3);
    ~TFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    int Arrange(const QRect& rect, bool place) const;

    std::vector<QLayoutItem*> items_;
    int spacing_;
};

}  // namespace vorn::plugin
