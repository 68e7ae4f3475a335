// The untangling flash on the event loop.

#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "graph/background_flash.h"

using namespace kest;

namespace {

// Pumps the event loop by hand, because the later steps of the flash arrive through it. The limit
// of 5 seconds keeps a flash that does not end from hanging the test.
void runUntilDone(const BackgroundFlash &flash)
{
    QElapsedTimer clock;
    clock.start();
    while (flash.Running() && clock.elapsed() < 5000)
        QCoreApplication::processEvents();
}

}  // namespace

TEST(BackgroundFlashTest, SixStepsEndingAtTheBackground)
{
    const ColorRef b = Rgb(64, 128, 128);
    std::vector<ColorRef> shown;
    BackgroundFlash flash([&shown](ColorRef c) { shown.push_back(c); }, 0);
    flash.Start(b);
    EXPECT_TRUE(flash.Running());
    runUntilDone(flash);
    const ColorRef t = Rgb(240, 240, 240);
    EXPECT_EQ(shown, (std::vector<ColorRef>{t, b, t, b, t, b}));
}

TEST(BackgroundFlashTest, CutShortItStillEndsAtTheBackground)
{
    const ColorRef b = Rgb(255, 255, 255);
    std::vector<ColorRef> shown;
    {
        // The long interval keeps a second step from arriving during the test. The vector lives
        // outside the block because the destructor still shows one colour through the captured
        // reference.
        BackgroundFlash flash([&shown](ColorRef c) { shown.push_back(c); }, 10000);
        flash.Start(b);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], Rgb(160, 160, 160));
    }   // the window closes
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back(), b);
}
