#include "tests/support/GifReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace plaxon::test {
namespace {

using Pixels = std::vector<std::optional<Rgb>>;

constexpr Rgb kRed = makeRgb(255, 0, 0);
constexpr Rgb kGreen = makeRgb(0, 255, 0);
constexpr Rgb kBlue = makeRgb(0, 0, 255);

// A frame one pixel high from `left` on.
DecodedFrame rowFrame(int left, std::vector<std::uint8_t> indices, int disposal,
                      std::optional<int> transparent = std::nullopt) {
    DecodedFrame frame;
    frame.left = left;
    frame.width = static_cast<int>(indices.size());
    frame.height = 1;
    frame.disposal = disposal;
    frame.transparent = transparent;
    frame.indices = std::move(indices);
    return frame;
}

struct DisposalCase {
    const char* name;
    int disposal;      // of the middle frame
    Pixels lastShown;  // the last frame as a browser shows it
};

void PrintTo(const DisposalCase& c, std::ostream* os) {
    *os << c.name;
}

class ComposeFramesTest : public testing::TestWithParam<DisposalCase> {};

// On a screen of 3 × 1: red all over, then green in the middle beside a transparent pixel, then
// blue at the left, drawn over whatever the middle frame's disposal left.
TEST_P(ComposeFramesTest, DisposalDecidesWhatTheNextFrameIsDrawnOver) {
    DecodedGif gif;
    gif.width = 3;
    gif.height = 1;
    gif.palette = {kRed, kGreen, kBlue, kBlack};
    gif.frames = {rowFrame(0, {0, 0, 0}, 1), rowFrame(1, {1, 3}, GetParam().disposal, 3),
                  rowFrame(0, {2}, 0)};
    const std::vector<ComposedFrame> shown = composeFrames(gif);
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[0].pixels, (Pixels{kRed, kRed, kRed}));
    EXPECT_EQ(shown[1].pixels, (Pixels{kRed, kGreen, kRed}));
    EXPECT_EQ(shown[2].pixels, GetParam().lastShown);
}

INSTANTIATE_TEST_SUITE_P(
    Disposals, ComposeFramesTest,
    testing::Values(DisposalCase{"Unspecified", 0, {kBlue, kGreen, kRed}},
                    DisposalCase{"Keep", 1, {kBlue, kGreen, kRed}},
                    DisposalCase{"RestoreToBackground", 2, {kBlue, std::nullopt, std::nullopt}},
                    DisposalCase{"RestoreToPrevious", 3, {kBlue, kRed, kRed}}),
    [](const testing::TestParamInfo<DisposalCase>& param) { return param.param.name; });

}  // namespace
}  // namespace plaxon::test
