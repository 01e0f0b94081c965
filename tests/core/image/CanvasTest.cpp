#include "core/image/Canvas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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

TEST(CanvasTest, PixelsOutsideReadBlackAndIgnoreWrites) {
    Canvas canvas(3, 2, kWhite);
    canvas.setPixel(1, 1, kRed);
    canvas.setPixel(-1, 0, kRed);
    canvas.setPixel(3, 0, kRed);
    canvas.setPixel(0, 2, kRed);
    EXPECT_EQ(picture(canvas), "WWW\nWRW\n");
    EXPECT_EQ(canvas.pixel(5, 0), kBlack);
    EXPECT_EQ(canvas.row(1)[1], kRed);
}

TEST(CanvasTest, FillRectClipsAndAcceptsInsideOutBoxes) {
    Canvas canvas(4, 3);
    canvas.fillRect({3, 2, 1, -1000000}, kRed);
    EXPECT_EQ(picture(canvas), ".RR.\n.RR.\n....\n");
    canvas.fillRect({-2000000000, 1, 2000000000, 2}, kBlue);
    EXPECT_EQ(picture(canvas), ".RR.\nBBBB\n....\n");
}

TEST(CanvasTest, LineLeavesOutItsEndPoint) {
    Canvas canvas(5, 3);
    canvas.setPen(kRed, 1);
    canvas.drawLine({0, 1}, {4, 1});
    EXPECT_EQ(picture(canvas), ".....\nRRRR.\n.....\n");
    canvas.drawLine({4, 0}, {4, 0});  // no length: nothing
    EXPECT_EQ(canvas.pixel(4, 0), kBlack);
}

TEST(CanvasTest, MoveToAndLineToJoinWithoutGaps) {
    Canvas canvas(4, 4);
    canvas.setPen(kWhite, 0);
    canvas.moveTo({0, 0});
    canvas.lineTo({3, 3});
    canvas.lineTo({3, 0});
    EXPECT_EQ(picture(canvas), "W...\n.W.W\n..WW\n...W\n");
}

TEST(CanvasTest, FarOutLineDrawsOnlyWhatLiesInside) {
    Canvas canvas(4, 4);
    canvas.setPen(kRed, 1);
    canvas.drawLine({-1000000, -1000000}, {1000000, 1000000});
    EXPECT_EQ(picture(canvas), "R...\n.R..\n..R.\n...R\n");
    canvas.fill(kBlack);
    canvas.drawLine({2000000000, -2000000000 + 3}, {-2000000000, 2000000000 + 3});
    EXPECT_EQ(picture(canvas), "...R\n..R.\n.R..\nR...\n");
    canvas.fill(kBlack);
    canvas.drawLine({-5, 1000000}, {10, 1000000});
    canvas.drawLine({1000000, -5}, {1000000, 10});
    EXPECT_EQ(picture(canvas), "....\n....\n....\n....\n");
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

TEST(CanvasTest, WidePensSpreadAcrossTheLine) {
    Canvas canvas(6, 5);
    canvas.setPen(kRed, 3);
    canvas.drawLine({1, 2}, {5, 2});
    // The end point's footprint is left out, the start point's drawn.
    EXPECT_EQ(picture(canvas), "......\nRRRRRR\nRRRRRR\nRRRRRR\n......\n");
    canvas.fill(kBlack);
    canvas.setPen(kRed, 2);
    canvas.drawLine({-100, 2}, {100, 2});
    EXPECT_EQ(picture(canvas), "......\nRRRRRR\nRRRRRR\n......\n......\n");
}

TEST(CanvasTest, RectangleOutlineAndInterior) {
    Canvas canvas(6, 6);
    canvas.setPen(kRed, 1);
    canvas.setBrush(kWhite);
    canvas.drawRectangle({1, 1, 5, 5});
    EXPECT_EQ(picture(canvas), "......\n.RRRR.\n.RWWR.\n.RWWR.\n.RRRR.\n......\n");
    canvas.fill(kBlack);
    canvas.drawRectangle({5, 5, 1, 1});
    EXPECT_EQ(picture(canvas), "......\n.RRRR.\n.RWWR.\n.RWWR.\n.RRRR.\n......\n");
}

TEST(CanvasTest, WideOutlineIsCentredOnTheBoundary) {
    Canvas canvas(7, 7);
    canvas.setPen(kRed, 3);
    canvas.setBrush(kWhite);
    canvas.drawRectangle({1, 1, 6, 6});
    // Path through pixels 1 and 5; width 3 covers 0-2 and 4-6, leaving pixel 3 inside.
    EXPECT_EQ(picture(canvas), "RRRRRRR\nRRRRRRR\nRRRRRRR\nRRRWRRR\nRRRRRRR\nRRRRRRR\nRRRRRRR\n");
}

TEST(CanvasTest, FarOutRectangleFillsWithTheBrush) {
    Canvas canvas(3, 2);
    canvas.setPen(kRed, 5);
    canvas.setBrush(kBlue);
    canvas.drawRectangle({-1000000, -1000000, 1000000, 1000000});
    EXPECT_EQ(picture(canvas), "BBB\nBBB\n");
    canvas.drawRectangle({-1000000, 1, 1000000, 1000000});  // top edge at row 1, 5 wide
    EXPECT_EQ(picture(canvas), "RRR\nRRR\n");
}

TEST(CanvasTest, RoundRectCutsItsCorners) {
    Canvas canvas(9, 9);
    canvas.setPen(kRed, 1);
    canvas.setBrush(kWhite);
    canvas.drawRoundRect({0, 0, 9, 9}, 5, 5);
    EXPECT_EQ(picture(canvas),
              "..RRRRR..\n"
              ".RWWWWWR.\n"
              "RWWWWWWWR\n"
              "RWWWWWWWR\n"
              "RWWWWWWWR\n"
              "RWWWWWWWR\n"
              "RWWWWWWWR\n"
              ".RWWWWWR.\n"
              "..RRRRR..\n");
}

TEST(CanvasTest, CopyFromClipsBothCanvases) {
    Canvas source(3, 2);
    source.setPixel(0, 0, kRed);
    source.setPixel(2, 1, kBlue);
    Canvas target(4, 3, kWhite);
    target.copyFrom(source, {0, 0, 3, 2}, {2, 2});
    EXPECT_EQ(picture(target), "WWWW\nWWWW\nWWR.\n");
    target.copyFrom(source, {-5, -5, 3, 2}, {-4, -4});  // source moved by (1, 1)
    EXPECT_EQ(picture(target), "WWWW\nWR..\nW..B\n");   // no source left of or above (0, 0)
}

TEST(CanvasTest, CopyWithinOneCanvasOverlapping) {
    Canvas canvas(3, 3);
    canvas.setPixel(0, 0, kRed);
    canvas.setPixel(1, 1, kBlue);
    canvas.copyFrom(canvas, {0, 0, 2, 2}, {1, 1});
    EXPECT_EQ(picture(canvas), "R..\n.R.\n..B\n");
}

TEST(CanvasTest, ImageIsStretchedByNearestPixel) {
    Canvas small(2, 2);
    small.setPixel(0, 0, kRed);
    small.setPixel(1, 1, kWhite);
    Image image = Image::fromCanvas(small);
    image.reduceTo1();  // red is dark: index 0 black
    Canvas canvas(5, 5, kBlue);
    canvas.drawImage(image, Rect{1, 1, 5, 5});
    EXPECT_EQ(picture(canvas), "BBBBB\nB....\nB....\nB..WW\nB..WW\n");
    canvas.drawImage(Image::fromCanvas(small), Point{-1, 3});
    EXPECT_EQ(picture(canvas), "BBBBB\nB....\nB....\n...WW\nW..WW\n");
}

}  // namespace
}  // namespace plaxon
