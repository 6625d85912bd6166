// The main window's geometry rules on their own.
#include <gtest/gtest.h>

#include "app/WindowLayout.h"

namespace {

using namespace vlayout;

TEST(WindowLayoutTest, SplitterSnapsToALimitOnceThenRefusesUntilBackInRange) {
    bool atLimit = false;
    int maxed = 77;
    struct Step {
        int proposed;
        bool accept;
        int result;
        bool atLimitAfter;
    };
    // Limits 144..300, normal state.
    const Step steps[] = {
        {200, true, 200, false},  // within
        {100, true, 144, true},   // first move beyond: snapped
        {90, false, 144, true},   // further beyond: refused
        {150, true, 150, false},  // back within
        {400, true, 300, true},   // beyond the upper limit: snapped
        {500, false, 300, true},
        {300, true, 300, false},  // the limit itself is within
    };
    for (const Step& s : steps) {
        int p = s.proposed;
        EXPECT_EQ(SplitterCanResize(p, 144, 300, false, atLimit, maxed), s.accept) << s.proposed;
        EXPECT_EQ(p, s.result) << s.proposed;
        EXPECT_EQ(atLimit, s.atLimitAfter) << s.proposed;
        EXPECT_EQ(maxed, 0) << "the normal state keeps no maximised size";
    }
}

TEST(WindowLayoutTest, SplitterRemembersTheMaximisedSize) {
    bool atLimit = false;
    int maxed = 0;
    int p = 250;
    EXPECT_TRUE(SplitterCanResize(p, 144, 300, true, atLimit, maxed));
    EXPECT_EQ(maxed, 250);
    p = 20;
    EXPECT_TRUE(SplitterCanResize(p, 144, 300, true, atLimit, maxed));
    EXPECT_EQ(maxed, 144);
}

TEST(WindowLayoutTest, UpperLimitLeavesTheLeastSizeAfterTheSplitter) {
    // The game panel may grow until the gamble panel has 144 pixels left.
    EXPECT_EQ(SplitterUpperLimit(400, MinGamePanelHeight, 3), 253);
    EXPECT_EQ(SplitterUpperLimit(600, MinGameAndGamblePanelWidth, 3), 329);
}

TEST(WindowLayoutTest, ResizeNarrowsThePaneBeforeOnlyWhenThePaneAfterIsTooSmall) {
    // First start: 600 wide, a syndicate panel of 388 leaves too little.
    EXPECT_EQ(FitPaneBefore(388, 600, 3, 268), 329);
    EXPECT_EQ(FitPaneBefore(300, 600, 3, 268), 300);
    EXPECT_EQ(FitPaneBefore(329, 600, 3, 268), 329);
    EXPECT_EQ(FitPaneBefore(500, 100, 3, 268), 0);
}

TEST(WindowLayoutTest, PlacementIsFittedToTheWorkArea) {
    const QRect work(0, 0, 1024, 740);
    struct Case {
        int l, t, w, h;
        QRect expected;
    };
    const Case cases[] = {
        {0, 0, 600, 446, QRect(0, 0, 600, 446)},          // first start
        {100, 50, 2000, 500, QRect(0, 50, 1024, 500)},    // wider: cut and put at the left edge
        {900, 600, 600, 446, QRect(424, 294, 600, 446)},  // off the right and bottom: moved in
        {-50, -20, 600, 446, QRect(0, 0, 600, 446)},      // off the left and top
        {10, 10, 100, 50, QRect(10, 10, MinWindowWidth, MinWindowHeight)},  // below the least size
        {10, 10, -5, 2000000000, QRect(10, 10, 600, 446)},                 // damaged sizes
        {2000000000, -2000000000, 600, 446, QRect(424, 0, 600, 446)},      // damaged position
    };
    for (const Case& c : cases) EXPECT_EQ(FitToWorkArea(c.l, c.t, c.w, c.h, work), c.expected) << c.l << "," << c.t;
}

TEST(WindowLayoutTest, PlacementRespectsAWorkAreaThatDoesNotStartAtTheOrigin) {
    // A panel at the top and a second screen to the left.
    EXPECT_EQ(FitToWorkArea(0, 0, 600, 446, QRect(0, 30, 1024, 738)), QRect(0, 30, 600, 446));
    EXPECT_EQ(FitToWorkArea(-100, 0, 600, 446, QRect(-1280, 0, 1280, 1024)), QRect(-600, 0, 600, 446));
}

// One run of the program under a window manager: the kept outer rectangle
// is fitted to the work area, the window is given the inner size that the
// layout works out once the frame is known, the window manager puts its
// frame around it, and the window's closing keeps the outer rectangle again.
QRect RunOnce(const QRect& kept, const QMargins& frame, const QSize& contentsNeed, const QRect& work) {
    const QRect placed = FitToWorkArea(kept.left(), kept.top(), kept.width(), kept.height(), work);
    const QSize inner = PlacedInnerSize(placed.size(), frame, contentsNeed, work.size());
    // The frame's top left corner stays where the window was placed.
    const QRect innerRect(placed.topLeft() + QPoint(frame.left(), frame.top()), inner);
    const QRect outer(placed.topLeft(), inner.grownBy(frame));
    EXPECT_EQ(FrameMargins(outer, innerRect), frame);
    return OuterRect(innerRect, frame);
}

TEST(WindowLayoutTest, TheKeptOuterRectangleComesBackAfterEveryRestart) {
    const QRect work(0, 0, 1280, 1024);
    struct Case {
        QRect kept;
        QMargins frame;
    } cases[] = {
        {QRect(0, 0, 600, 446), QMargins(1, 20, 1, 5)},     // the defaults, a thin frame
        {QRect(0, 0, 1000, 700), QMargins(1, 20, 1, 5)},    // a larger window
        {QRect(40, 30, 902, 625), QMargins(4, 30, 4, 4)},   // a thicker frame
        {QRect(10, 10, 700, 500), QMargins()},              // no frame at all
        {QRect(0, 0, 560, 374), QMargins(1, 20, 1, 5)},     // the least size
    };
    for (const Case& c : cases) {
        QRect kept = c.kept;
        for (int restart = 1; restart <= 3; ++restart) {
            kept = RunOnce(kept, c.frame, QSize(), work);
            EXPECT_EQ(kept, c.kept) << "after restart " << restart << " of " << c.kept.width() << "x"
                                    << c.kept.height();
        }
    }
}

TEST(WindowLayoutTest, AFirstStartIsWidenedForItsContentsWithinTheWorkArea) {
    const QMargins frame(1, 20, 1, 5);
    const QRect work(0, 0, 1280, 1024);
    // Contents that need 738 pixels inside a window of 600: the window is
    // widened, and kept so at the next start.
    const QRect first = RunOnce(QRect(0, 0, 738, 446), frame, QSize(738, 0), work);
    EXPECT_EQ(first, QRect(0, 0, 740, 446));
    EXPECT_EQ(RunOnce(first, frame, QSize(), work), first);
    // Contents that need less change nothing.
    EXPECT_EQ(RunOnce(QRect(0, 0, 600, 446), frame, QSize(500, 0), work), QRect(0, 0, 600, 446));
    // A desktop narrower than the contents: the window fills its width.
    const QRect small(0, 0, 700, 500);
    EXPECT_EQ(RunOnce(QRect(0, 0, 900, 446), frame, QSize(900, 0), small), QRect(0, 0, 700, 446));
}

TEST(WindowLayoutTest, TheLeastSizeIsAnOuterSize) {
    EXPECT_EQ(LeastInnerSize(QMargins()), QSize(MinWindowWidth, MinWindowHeight));
    EXPECT_EQ(LeastInnerSize(QMargins(1, 20, 1, 5)), QSize(MinWindowWidth - 2, MinWindowHeight - 25));
}

TEST(WindowLayoutTest, MaximisedPanelSizesAreForgottenWhenTheScreenChanges) {
    MaxLayoutMemory m;
    m.MaxedSynPanelWidth = 500;
    m.MaxedGamePanelHeight = 300;
    m.PrevMaxWindowWidth = 1024;
    m.PrevMaxWindowHeight = 740;
    NoteScreenSize(m, QSize(1024, 740));
    EXPECT_EQ(m.MaxedSynPanelWidth, 500);
    EXPECT_EQ(m.MaxedGamePanelHeight, 300);
    NoteScreenSize(m, QSize(1280, 740));
    EXPECT_EQ(m.MaxedSynPanelWidth, 0);
    EXPECT_EQ(m.MaxedGamePanelHeight, 300);
    NoteScreenSize(m, QSize(1280, 1000));
    EXPECT_EQ(m.MaxedGamePanelHeight, 0);
    EXPECT_EQ(m.PrevMaxWindowWidth, 1280);
    EXPECT_EQ(m.PrevMaxWindowHeight, 1000);
    // Maximising now keeps the current sizes.
    const PanelSizes s = OnMaximise(m, 600, 300);
    EXPECT_EQ(s.SynPanelWidth, -1);
    EXPECT_EQ(s.GamePanelHeight, -1);
    EXPECT_EQ(m.WindowNormalClientWidth, 600);
    EXPECT_EQ(m.GGPanelClientHeight, 300);
}

TEST(WindowLayoutTest, MaximiseAppliesTheKeptSizesAndRestoreNarrowsThemToFit) {
    MaxLayoutMemory m;
    m.MaxedSynPanelWidth = 700;
    m.MaxedGamePanelHeight = 200;
    const PanelSizes max = OnMaximise(m, 600, 380);
    EXPECT_EQ(max.SynPanelWidth, 700);
    EXPECT_EQ(max.GamePanelHeight, 200);
    // Back in a 600-pixel window the right panel keeps exactly 268.
    const PanelSizes restored = OnRestore(m, 3, 3);
    EXPECT_EQ(restored.SynPanelWidth, 600 - 3 - 268);
    EXPECT_EQ(restored.GamePanelHeight, -1);  // 380 - 200 - 3 leaves more than 144
    m.MaxedGamePanelHeight = 300;
    EXPECT_EQ(OnRestore(m, 3, 3).GamePanelHeight, 380 - 3 - 144);
    m.MaxedSynPanelWidth = 0;
    EXPECT_EQ(OnRestore(m, 3, 3).SynPanelWidth, -1);
}

TEST(WindowLayoutTest, SaneSizeRejectsDamagedValues) {
    EXPECT_EQ(SaneSize(-1, 10, 60), 60);
    EXPECT_EQ(SaneSize(MaxSaneSize + 1, 10, 60), 60);
    EXPECT_EQ(SaneSize(5, 10, 60), 10);
    EXPECT_EQ(SaneSize(75, 10, 60), 75);
}

}  // namespace
