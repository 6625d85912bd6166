// The window census behind every test's check for windows left alive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QWidget>
#include <memory>

#include "tests/support/WindowCensus.h"

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

TEST(WindowCensus, AnswersTheWindowsMadeSinceWhetherShownOrNotAndNotTheirChildren) {
    auto earlier = std::make_unique<QWidget>();
    vorntest::TWindowCensus census;
    EXPECT_THAT(census.Newcomers(), IsEmpty());

    auto hidden = std::make_unique<QWidget>();
    // The label is a child of hidden and not a window, so only hidden itself is expected.
    new QLabel("child", hidden.get());
    auto shown = std::make_unique<QDialog>(earlier.get());  // a window with a parent is still a window
    shown->show();
    // The unique_ptrs free every window at test end, shown before its parent earlier, so the run's
    // leak check finds none.
    EXPECT_THAT(census.Newcomers(), UnorderedElementsAre(hidden.get(), shown.get()));
}

TEST(WindowCensus, WindowsFreedLaterOrCountedBeforeAreNotAnswered) {
    auto* counted = new QWidget;
    vorntest::TWindowCensus census;
    auto* closed = new QWidget;
    closed->setAttribute(Qt::WA_DeleteOnClose);
    closed->show();
    // Closing with WA_DeleteOnClose only schedules the deletion, and Newcomers runs it before
    // looking.
    closed->close();
    (new QWidget)->deleteLater();
    EXPECT_THAT(census.Newcomers(), IsEmpty());

    // Its guarded pointer turns null, and no new window takes its place.
    delete counted;
    EXPECT_THAT(census.Newcomers(), IsEmpty());
}
