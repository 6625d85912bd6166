/*
 * Pure geometry for the main window, with no widgets involved. The splitter check, the panel fit
 * and the maximise/restore pair work on plain integers and on one MaxLayoutMemory that the caller
 * keeps between window-state changes. NoteScreenSize should run before OnMaximise so that
 * maximised panel sizes from another screen size are dropped. The frame helpers convert between
 * the outer rectangle the layout stores and the inner size the window is given.
 */
#include "app/WindowLayout.h"

#include <algorithm>

namespace vlayout {

bool SplitterCanResize(int& proposed, int lower, int upper, bool maximised, bool& atLimit, int& maxedSize) {
    // Set before any clamping, so a proposal within the limits is also remembered as the maximised
    // size.
    maxedSize = maximised ? proposed : 0;
    // Example: lower 281, upper 500, proposed 520, atLimit false. The proposal snaps to 500 and is
    // accepted, and atLimit becomes true. A next proposal of 530 snaps to 500 again but is
    // refused.
    if (proposed < lower || proposed > upper) {
        proposed = proposed < lower ? lower : upper;
        const bool accept = !atLimit;
        atLimit = true;
        if (maximised) maxedSize = proposed;
        return accept;
    }
    // Any in-range proposal clears atLimit, which re-arms the snap for the next overshoot.
    atLimit = false;
    return true;
}

// Example: client 800, splitter 4, minAfter 268, pane 600. That leaves 196 < 268, so the pane
// becomes 800-4-268 = 528. The result is never negative.
int FitPaneBefore(int paneBefore, int clientSize, int splitterSize, int minAfter) {
    if (clientSize - paneBefore - splitterSize >= minAfter) return paneBefore;
    return std::max(0, clientSize - splitterSize - minAfter);
}

void NoteScreenSize(MaxLayoutMemory& memory, QSize screen) {
    // Zero means "nothing kept", because OnMaximise and OnRestore skip zero sizes.
    if (screen.width() != memory.PrevMaxWindowWidth) memory.MaxedSynPanelWidth = 0;
    if (screen.height() != memory.PrevMaxWindowHeight) memory.MaxedGamePanelHeight = 0;
    memory.PrevMaxWindowWidth = screen.width();
    memory.PrevMaxWindowHeight = screen.height();
}

PanelSizes OnMaximise(MaxLayoutMemory& memory, int normalClientWidth, int normalGGClientHeight) {
    memory.WindowNormalClientWidth = normalClientWidth;
    memory.GGPanelClientHeight = normalGGClientHeight;
    PanelSizes sizes;
    // -1 stays for any panel without a kept maximised size, so its current size stands.
    if (memory.MaxedSynPanelWidth != 0) sizes.SynPanelWidth = memory.MaxedSynPanelWidth;
    if (memory.MaxedGamePanelHeight != 0) sizes.GamePanelHeight = memory.MaxedGamePanelHeight;
    return sizes;
}

PanelSizes OnRestore(const MaxLayoutMemory& memory, int lrSplitterWidth, int ggSplitterHeight) {
    PanelSizes sizes;
    // Example: normal width 592, maxed panel 450, splitter 4. That leaves 138 < 268, so the panel
    // becomes 592-4-268 = 320.
    if (memory.MaxedSynPanelWidth != 0 &&
        memory.WindowNormalClientWidth - memory.MaxedSynPanelWidth - lrSplitterWidth < MinGameAndGamblePanelWidth)
        sizes.SynPanelWidth = memory.WindowNormalClientWidth - lrSplitterWidth - MinGameAndGamblePanelWidth;
    if (memory.MaxedGamePanelHeight != 0 &&
        memory.GGPanelClientHeight - memory.MaxedGamePanelHeight - ggSplitterHeight < MinGamblePanelHeight)
        sizes.GamePanelHeight = memory.GGPanelClientHeight - ggSplitterHeight - MinGamblePanelHeight;
    return sizes;
}

QRect FitToWorkArea(int left, int top, int width, int height, const QRect& workArea) {
    int w = SaneSize(width, MinWindowWidth, 600);
    int h = SaneSize(height, MinWindowHeight, 446);
    // Width and height are capped at the work area first, so the later placement steps always fit
    // the window inside it.
    w = std::min(w, workArea.width());
    h = std::min(h, workArea.height());
    int l = std::clamp(left, -MaxSaneSize, MaxSaneSize);
    int t = std::clamp(top, -MaxSaneSize, MaxSaneSize);
    // An overhang on the right or bottom shifts the window back; the left or top edge check then
    // wins where the two conflict.
    if (l + w > workArea.left() + workArea.width()) l = workArea.left() + workArea.width() - w;
    if (l < workArea.left()) l = workArea.left();
    if (t + h > workArea.top() + workArea.height()) t = workArea.top() + workArea.height() - h;
    if (t < workArea.top()) t = workArea.top();
    return QRect(l, t, w, h);
}

int SaneSize(int value, int least, int fallback) {
    // Example: -5 or 40000 give the fallback; 100 with least 281 gives 281.
    if (value < 0 || value > MaxSaneSize) return fallback;
    return std::max(value, least);
}

QMargins FrameMargins(const QRect& outer, const QRect& inner) {
    // QRect right() and bottom() are both inclusive on both rectangles, so the differences are
    // exact frame widths.
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

QRect OuterRect(const QRect& inner, const QMargins& frame) { return inner.marginsAdded(frame); }

QSize PlacedInnerSize(const QSize& outer, const QMargins& frame, const QSize& contentsNeed, const QSize& workArea) {
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QSize inner = (outer - frameSize).expandedTo(contentsNeed);
    // A kept layout passes empty contentsNeed and so is not bounded here; only a first start is
    // limited to the work area.
    if (contentsNeed.width() > 0 || contentsNeed.height() > 0) inner = inner.boundedTo(workArea - frameSize);
    // Never smaller than 1 by 1, even with a frame larger than the kept outer size.
    return inner.expandedTo(QSize(1, 1));
}

QSize LeastInnerSize(const QMargins& frame) {
    // Each side is floored at 0 when the frame is wider than the least window size.
    return QSize(std::max(0, MinWindowWidth - frame.left() - frame.right()),
                 std::max(0, MinWindowHeight - frame.top() - frame.bottom()));
}

}  // namespace vlayout
