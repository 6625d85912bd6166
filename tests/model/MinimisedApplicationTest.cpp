// The program's windows come back after a step that minimised them, however
// that step ends.
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/MinimisedApplication.h"

namespace {

TEST(MinimisedApplicationTest, TheWindowsAreRestoredEvenWhenTheStepFails) {
    {
        vorn::TMinimisedApplication minimised;
        EXPECT_TRUE(Application()->IsMinimized());
    }
    EXPECT_FALSE(Application()->IsMinimized());
    try {
        vorn::TMinimisedApplication minimised;
        ASSERT_TRUE(Application()->IsMinimized());
        throw std::runtime_error("the mail client could not be started");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Application()->IsMinimized());
}

}  // namespace
