// Model colours are 0x00BBGGRR; the window layer turns them into QColor and back.

#include "editor/colours.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

TEST(ColoursTest, ChannelsKeepTheirPlaces)
{
    const std::pair<Colour, QColor> cases[] = {
        {0x000000FF, QColor(255, 0, 0)},   {0x0000FF00, QColor(0, 255, 0)},
        {0x00FF0000, QColor(0, 0, 255)},   {0x00FFFFFF, QColor(255, 255, 255)},
        {0x00000001, QColor(1, 0, 0)},     {0x00123456, QColor(0x56, 0x34, 0x12)},
    };
    for (const auto &[colour, qcolor] : cases) {
        EXPECT_EQ(ToQColor(colour), qcolor) << std::hex << colour;
        EXPECT_EQ(FromQColor(qcolor), colour) << std::hex << colour;
    }
    EXPECT_EQ(FromQColor(QColor::fromHsv(0, 255, 255, 100)), Colour(0x000000FF));
}

} // namespace
} // namespace zelt
