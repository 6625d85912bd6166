// The geometry rules of the main window's layout, kept free of widgets so
// that they can be checked on their own: the limits of the two splitters,
// the panel fitting on resize, the panel sizes kept for the maximised state,
// and the fitting of a saved placement to the screen's work area.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace vlayout {

// Least sizes of the panes, in pixels.
constexpr int MinSyndicatePanelWidth = 281;
constexpr int MinGameAndGamblePanelWidth = 268;
constexpr int MinGamePanelHeight = 144;
constexpr int MinGamblePanelHeight = 144;
// Least outer size of the main window.
constexpr int MinWindowWidth = 560;
constexpr int MinWindowHeight = 374;
// Sizes beyond this are treated as damaged settings.
constexpr int MaxSaneSize = 32000;

// A splitter drag: proposed is the new size of the pane before the splitter
// (in-out). The first move beyond a limit snaps the pane to the limit;
// further moves beyond it are refused until a position within the limits is
// proposed again. maxedSize is the size kept for the maximised state: 0 in
// the normal state, the (snapped) proposal when maximised. Answers whether
// the move is accepted.
bool SplitterCanResize(int& proposed, int lower, int upper, bool maximised, bool& atLimit, int& maxedSize);

// The upper limit of a splitter: what the pane before it may have so that the
// pane after it keeps its least size.
inline int SplitterUpperLimit(int clientSize, int minAfter, int splitterSize) {
    return clientSize - minAfter - splitterSize;
}

// After a resize: the size of the pane before a splitter so that the pane
// after it keeps at least minAfter (the size is unchanged when it does).
int FitPaneBefore(int paneBefore, int clientSize, int splitterSize, int minAfter);

// What the main window keeps for its maximised and normal states.
struct MaxLayoutMemory {
    int MaxedSynPanelWidth = 0;
    int MaxedGamePanelHeight = 0;
    int PrevMaxWindowWidth = 0;
    int PrevMaxWindowHeight = 0;
    int WindowNormalClientWidth = 0;
    int GGPanelClientHeight = 0;
};

// At every change of the window state: maximised sizes are forgotten when
// the screen's size changed since the last change.
void NoteScreenSize(MaxLayoutMemory& memory, QSize screen);

// Panel sizes to apply; -1 leaves a panel as it is.
struct PanelSizes {
    int SynPanelWidth = -1;
    int GamePanelHeight = -1;
};

// Being maximised: remembers the normal client sizes and answers the
// maximised panel sizes kept from an earlier maximised state.
PanelSizes OnMaximise(MaxLayoutMemory& memory, int normalClientWidth, int normalGGClientHeight);

// Being restored: narrows the panels chosen while maximised when the normal
// window could not hold them with the least sizes left for the other panes.
PanelSizes OnRestore(const MaxLayoutMemory& memory, int lrSplitterWidth, int ggSplitterHeight);

// Fits a saved outer window rectangle into the work area: no larger than the
// work area, no smaller than the window's least size (unless the work area
// is smaller), and placed inside it.
QRect FitToWorkArea(int left, int top, int width, int height, const QRect& workArea);

// A saved pane or column size made usable: negative or absurd values give
// the fallback, others are kept within [least, MaxSaneSize].
int SaneSize(int value, int least, int fallback);

// ---- the window manager's frame ----
// The layout keeps the window's outer rectangle (with the frame), as the
// window placement gives it; the window itself is sized by its inner
// rectangle. The frame is known only once the window manager has framed the
// shown window: until then (and on platforms without frames) it is empty,
// and the inner rectangle stands for the outer one.

// How far the outer rectangle reaches beyond the inner one on each side.
QMargins FrameMargins(const QRect& outer, const QRect& inner);

// The outer rectangle around an inner one: what the layout keeps.
QRect OuterRect(const QRect& inner, const QMargins& frame);

// The inner size of a window placed by a kept outer size, so that with the
// frame around it the window has that outer size again. contentsNeed is what
// the window's contents need at a first start (empty with a kept layout); it
// widens the window, though never beyond the work area.
QSize PlacedInnerSize(const QSize& outer, const QMargins& frame, const QSize& contentsNeed, const QSize& workArea);

// The least inner size: the window's least outer size less the frame.
QSize LeastInnerSize(const QMargins& frame);

}  // namespace vlayout
