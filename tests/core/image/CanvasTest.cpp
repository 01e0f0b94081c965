#include "core/image/Canvas.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/image/Image.h"

namespace plaxon {

// Beside Point, where GoogleTest looks for it.
static void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

constexpr Rgb kRed = makeRgb(255, 0, 0);
constexpr Rgb kBlue = makeRgb(0, 0, 255);

// One character per pixel: '.' black, 'R' red, 'W' white, 'B' blue, '?' anything else.
std::string picture(const Canvas& canvas) {
    std::string text;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgb c = canvas.pixel(x, y);
            text += c == kBlack   ? '.'
                    : c == kRed   ? 'R'
                    : c == kWhite ? 'W'
                    : c == kBlue  ? 'B'
                                  : '?';
        }
        text += '\n';
    }
    return text;
}

// A red pixel at the top left and a blue one at the bottom right, on black.
Canvas sourceCanvas() {
    Canvas source(3, 2);
    source.setPixel(0, 0, kRed);
    source.setPixel(2, 1, kBlue);
    return source;
}

// Red at the top left and white at the bottom right, on black.
Canvas smallCanvas() {
    Canvas small(2, 2);
    small.setPixel(0, 0, kRed);
    small.setPixel(1, 1, kWhite);
    return small;
}

// A canvas of `width` × `height` filled with `background`, drawn on step by step; after each
// step the whole canvas shows `shows`.
struct Step {
    std::function<void(Canvas&)> draw;
    const char* shows;
};

struct Drawing {
    const char* name;
    int width;
    int height;
    Rgb background;
    std::vector<Step> steps;
};

void PrintTo(const Drawing& d, std::ostream* os) {
    *os << d.name;
}

class DrawingTest : public ::testing::TestWithParam<Drawing> {};

TEST_P(DrawingTest, ShowsWhatWasDrawn) {
    const Drawing& d = GetParam();
    Canvas canvas(d.width, d.height, d.background);
    for (std::size_t i = 0; i < d.steps.size(); ++i) {
        d.steps[i].draw(canvas);
        EXPECT_EQ(picture(canvas), d.steps[i].shows) << "after step " << i + 1;
    }
}

// clang-format off
const Drawing kDrawings[] = {
    {"PixelsOutsideIgnoreWrites", 3, 2, kWhite, {
        {[](Canvas& c) { c.setPixel(1, 1, kRed); c.setPixel(-1, 0, kRed);
                         c.setPixel(3, 0, kRed); c.setPixel(0, 2, kRed); },
         "WWW\nWRW\n"}}},
    {"FillRectClipsAndAcceptsInsideOutBoxes", 4, 3, kBlack, {
        {[](Canvas& c) { c.fillRect({3, 2, 1, -1000000}, kRed); },
         ".RR.\n.RR.\n....\n"},
        {[](Canvas& c) { c.fillRect({-2000000000, 1, 2000000000, 2}, kBlue); },
         ".RR.\nBBBB\n....\n"}}},
    {"LineLeavesOutItsEndPoint", 5, 3, kBlack, {
        {[](Canvas& c) { c.setPen(kRed, 1); c.drawLine({0, 1}, {4, 1}); },
         ".....\nRRRR.\n.....\n"},
        // No length: nothing.
        {[](Canvas& c) { c.drawLine({4, 0}, {4, 0}); },
         ".....\nRRRR.\n.....\n"}}},
    {"MoveToAndLineToJoinWithoutGaps", 4, 4, kBlack, {
        {[](Canvas& c) { c.setPen(kWhite, 0); c.moveTo({0, 0});
                         c.lineTo({3, 3}); c.lineTo({3, 0}); },
         "W...\n.W.W\n..WW\n...W\n"}}},
    {"FarOutLineDrawsOnlyWhatLiesInside", 4, 4, kBlack, {
        {[](Canvas& c) { c.setPen(kRed, 1); c.drawLine({-1000000, -1000000}, {1000000, 1000000}); },
         "R...\n.R..\n..R.\n...R\n"},
        {[](Canvas& c) {
             c.fill(kBlack);
             c.drawLine({2000000000, -2000000000 + 3}, {-2000000000, 2000000000 + 3}); },
         "...R\n..R.\n.R..\nR...\n"},
        {[](Canvas& c) { c.fill(kBlack); c.drawLine({-5, 1000000}, {10, 1000000});
                         c.drawLine({1000000, -5}, {1000000, 10}); },
         "....\n....\n....\n....\n"}}},
    // The end point's footprint is left out, the start point's drawn.
    {"WidePensSpreadAcrossTheLine", 6, 5, kBlack, {
        {[](Canvas& c) { c.setPen(kRed, 3); c.drawLine({1, 2}, {5, 2}); },
         "......\nRRRRRR\nRRRRRR\nRRRRRR\n......\n"},
        {[](Canvas& c) { c.fill(kBlack); c.setPen(kRed, 2); c.drawLine({-100, 2}, {100, 2}); },
         "......\nRRRRRR\nRRRRRR\n......\n......\n"}}},
    {"RectangleOutlineAndInterior", 6, 6, kBlack, {
        {[](Canvas& c) { c.setPen(kRed, 1); c.setBrush(kWhite); c.drawRectangle({1, 1, 5, 5}); },
         "......\n.RRRR.\n.RWWR.\n.RWWR.\n.RRRR.\n......\n"},
        {[](Canvas& c) { c.fill(kBlack); c.drawRectangle({5, 5, 1, 1}); },
         "......\n.RRRR.\n.RWWR.\n.RWWR.\n.RRRR.\n......\n"}}},
    // Path through pixels 1 and 5; width 3 covers 0-2 and 4-6, leaving pixel 3 inside.
    {"WideOutlineIsCentredOnTheBoundary", 7, 7, kBlack, {
        {[](Canvas& c) { c.setPen(kRed, 3); c.setBrush(kWhite); c.drawRectangle({1, 1, 6, 6}); },
         "RRRRRRR\nRRRRRRR\nRRRRRRR\nRRRWRRR\nRRRRRRR\nRRRRRRR\nRRRRRRR\n"}}},
    {"FarOutRectangleFillsWithTheBrush", 3, 2, kBlack, {
        {[](Canvas& c) { c.setPen(kRed, 5); c.setBrush(kBlue);
                         c.drawRectangle({-1000000, -1000000, 1000000, 1000000}); },
         "BBB\nBBB\n"},
        // The top edge at row 1, 5 wide.
        {[](Canvas& c) { c.drawRectangle({-1000000, 1, 1000000, 1000000}); },
         "RRR\nRRR\n"}}},
    {"RoundRectCutsItsCorners", 9, 9, kBlack, {
        {[](Canvas& c) { c.setPen(kRed, 1); c.setBrush(kWhite);
                         c.drawRoundRect({0, 0, 9, 9}, 5, 5); },
         "..RRRRR..\n"
         ".RWWWWWR.\n"
         "RWWWWWWWR\n"
         "RWWWWWWWR\n"
         "RWWWWWWWR\n"
         "RWWWWWWWR\n"
         "RWWWWWWWR\n"
         ".RWWWWWR.\n"
         "..RRRRR..\n"}}},
    {"CopyFromClipsBothCanvases", 4, 3, kWhite, {
        {[](Canvas& c) { c.copyFrom(sourceCanvas(), {0, 0, 3, 2}, {2, 2}); },
         "WWWW\nWWWW\nWWR.\n"},
        // The source moved by (1, 1): no source left of or above (0, 0).
        {[](Canvas& c) { c.copyFrom(sourceCanvas(), {-5, -5, 3, 2}, {-4, -4}); },
         "WWWW\nWR..\nW..B\n"}}},
    {"CopyWithinOneCanvasOverlapping", 3, 3, kBlack, {
        {[](Canvas& c) { c.setPixel(0, 0, kRed); c.setPixel(1, 1, kBlue);
                         c.copyFrom(c, {0, 0, 2, 2}, {1, 1}); },
         "R..\n.R.\n..B\n"}}},
    // Red is dark: at one bit it becomes index 0, black.
    {"ImageIsStretchedByNearestPixel", 5, 5, kBlue, {
        {[](Canvas& c) { Image image = Image::fromCanvas(smallCanvas()); image.reduceTo1();
                         c.drawImage(image, Rect{1, 1, 5, 5}); },
         "BBBBB\nB....\nB....\nB..WW\nB..WW\n"},
        {[](Canvas& c) { c.drawImage(Image::fromCanvas(smallCanvas()), Point{-1, 3}); },
         "BBBBB\nB....\nB....\n...WW\nW..WW\n"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Canvas, DrawingTest, ::testing::ValuesIn(kDrawings),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CanvasTest, PixelsOutsideReadBlack) {
    Canvas canvas(3, 2, kWhite);
    canvas.setPixel(1, 1, kRed);
    EXPECT_EQ(canvas.pixel(5, 0), kBlack);
    EXPECT_EQ(canvas.row(1)[1], kRed);
}

// Lines of one direction moved one pixel at a time sideways cover every pixel, as the stripes
// draw them.
class ParallelLinesTest : public ::testing::TestWithParam<Point> {};

TEST_P(ParallelLinesTest, NeighboursLeaveNoGap) {
    const Point d = GetParam();
    Canvas canvas(23, 17);
    canvas.setPen(kWhite, 1);
    const bool steep = std::abs(d.y) > std::abs(d.x);
    for (int k = -200; k <= 200; ++k) {
        // Steep lines move sideways along x, flat ones along y.
        // Start beyond the edge the line heads away from, so it crosses the whole canvas.
        const Point from = steep ? Point{k, d.y > 0 ? -1 : canvas.height()}
                                 : Point{d.x > 0 ? -1 : canvas.width(), k};
        canvas.drawLine(from, {from.x + d.x, from.y + d.y});
    }
    EXPECT_EQ(picture(canvas).find('.'), std::string::npos) << picture(canvas);
}

INSTANTIATE_TEST_SUITE_P(Directions, ParallelLinesTest,
                         ::testing::Values(Point{40, 0}, Point{0, 30}, Point{40, 40},
                                           Point{40, -40}, Point{50, 17}, Point{-50, 23},
                                           Point{13, 45}, Point{-7, 41}, Point{60, -59}));

// A line cut by the canvas's edges keeps exactly the pixels it has on a canvas large enough
// to hold it whole, for every pen width and direction.
class ClippedLinesTest : public ::testing::TestWithParam<int> {};

TEST_P(ClippedLinesTest, KeepTheirPixelsInside) {
    const int width = GetParam();
    constexpr int kMargin = 60;
    std::mt19937 random(static_cast<unsigned>(width));
    std::uniform_int_distribution<int> coordinate(-45, 65);
    for (int i = 0; i < 300; ++i) {
        const Point from{coordinate(random), coordinate(random)};
        const Point to{coordinate(random), coordinate(random)};
        Canvas small(23, 17);
        small.setPen(kWhite, width);
        small.drawLine(from, to);
        Canvas large(200, 200);
        large.setPen(kWhite, width);
        large.drawLine({from.x + kMargin, from.y + kMargin}, {to.x + kMargin, to.y + kMargin});
        Canvas cut(23, 17);
        cut.copyFrom(large, Rect{kMargin, kMargin, kMargin + 23, kMargin + 17}, {0, 0});
        ASSERT_EQ(picture(small), picture(cut))
            << "from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(PenWidths, ClippedLinesTest, ::testing::Values(1, 2, 3, 4, 7));

}  // namespace
}  // namespace plaxon
