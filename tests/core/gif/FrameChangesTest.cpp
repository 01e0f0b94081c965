/*
 * Checks how successive frames are reduced to the part that changed. changedArea finds the box
 * around the differing pixels, and FrameDiffer reports such a box with its pixels, remembering
 * what is on screen from one update to the next. Frames are stored row by row with one byte a
 * pixel, so pixel (x, y) is at y * kWidth + x.
 */
#include "core/gif/FrameChanges.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace plaxon {
namespace {

constexpr int kWidth = 6;
constexpr int kHeight = 4;

struct AreaCase {
    const char* name;
    std::vector<Point> changed;  // pixels that differ
    Rect bound;                  // where to look
    // Right and bottom are exclusive: a single change at (3, 2) gives {3, 2, 4, 3}.
    Rect expected;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangedAreaTest : public testing::TestWithParam<AreaCase> {};

// The box is the smallest one holding every differing pixel inside the bound.
TEST_P(ChangedAreaTest, HoldsEveryChangedPixel) {
    std::vector<std::uint8_t> before(kWidth * kHeight, 3);
    std::vector<std::uint8_t> after = before;
    for (const Point p : GetParam().changed) {
        after[static_cast<std::size_t>(p.y * kWidth + p.x)] = 9;
    }
    const Rect area = changedArea(before.data(), after.data(), kWidth, GetParam().bound);
    const Rect& expected = GetParam().expected;
    EXPECT_EQ(area.left, expected.left);
    EXPECT_EQ(area.top, expected.top);
    EXPECT_EQ(area.right, expected.right);
    EXPECT_EQ(area.bottom, expected.bottom);
}

// When nothing differs, the box is empty and sits at the bound's top left corner, so the bound {2,
// 1, 5, 3} gives {2, 1, 2, 1}. In OutsideTheBound the change at (0, 0) lies before the bound's
// start at (1, 1), which leaves only (4, 3).
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedAreaTest,
    testing::Values(
        AreaCase{"Nothing", {}, {0, 0, kWidth, kHeight}, {0, 0, 0, 0}},
        AreaCase{"OnePixel", {{3, 2}}, {0, 0, kWidth, kHeight}, {3, 2, 4, 3}},
        AreaCase{"Corners", {{0, 0}, {5, 3}}, {0, 0, kWidth, kHeight}, {0, 0, 6, 4}},
        AreaCase{"SpreadOverRows", {{4, 0}, {1, 2}}, {0, 0, kWidth, kHeight}, {1, 0, 5, 3}},
        AreaCase{"OutsideTheBound", {{0, 0}, {4, 3}}, {1, 1, kWidth, kHeight}, {4, 3, 5, 4}},
        AreaCase{"NothingInTheBound", {{0, 0}}, {2, 1, 5, 3}, {2, 1, 2, 1}}),
    [](const testing::TestParamInfo<AreaCase>& c) { return std::string(c.param.name); });

TEST(FrameDifferTest, FirstFrameIsWholeThenOnlyChanges) {
    FrameDiffer differ(kWidth, kHeight);
    std::vector<std::uint8_t> frame(kWidth * kHeight, 2);
    FrameUpdate update;
    // A first frame has nothing to be compared with, so it is reported whole and changes stays
    // empty.
    differ.update(frame.data(), {0, 0, kWidth, kHeight}, true, update);
    EXPECT_TRUE(update.first);
    EXPECT_EQ(update.width(), kWidth);
    EXPECT_EQ(update.height(), kHeight);
    EXPECT_EQ(update.shown, frame);
    EXPECT_TRUE(update.changes.empty());

    // Two pixels change: the box between them, the pixel between them transparent.
    frame[1 * kWidth + 1] = 5;
    frame[1 * kWidth + 3] = 6;
    differ.update(frame.data(), {0, 0, kWidth, kHeight}, false, update);
    EXPECT_FALSE(update.first);
    EXPECT_EQ(update.area.left, 1);
    EXPECT_EQ(update.area.top, 1);
    EXPECT_EQ(update.width(), 3);
    EXPECT_EQ(update.height(), 1);
    // shown holds the box's real pixels, while changes holds the same box with the unchanged ones
    // made transparent. Columns 1 to 3 of row 1 are 5, 2, 6, and only the 2 was there before.
    EXPECT_EQ(update.shown, (std::vector<std::uint8_t>{5, 2, 6}));
    EXPECT_EQ(update.changes, (std::vector<std::uint8_t>{5, kTransparentIndex, 6}));
    EXPECT_EQ(update.unchanged, 1u);

    // Compared with what is on screen now, not with the first frame.
    differ.update(frame.data(), {0, 0, kWidth, kHeight}, false, update);
    // An identical frame still yields a box of one transparent pixel, not an empty one.
    EXPECT_EQ(update.width(), 1);
    EXPECT_EQ(update.height(), 1);
    EXPECT_EQ(update.changes, (std::vector<std::uint8_t>{kTransparentIndex}));

    // Every pixel of the box changed: nothing to make transparent.
    frame[0] = 7;
    differ.update(frame.data(), {0, 0, kWidth, kHeight}, false, update);
    EXPECT_EQ(update.shown, (std::vector<std::uint8_t>{7}));
    // An empty changes means that no transparent variant exists and shown is the only version of
    // the box.
    EXPECT_TRUE(update.changes.empty());
}

}  // namespace
}  // namespace plaxon
