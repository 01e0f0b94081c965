#include "core/anim/GeneratorBase.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/image/Canvas.h"

namespace plaxon {
namespace {

// What every generator starts with, whatever it passes to the constructor.
TEST(GeneratorBaseTest, ConstructorDefaults) {
    const GeneratorBase g(120, 130, 450, 200, 5);
    EXPECT_TRUE(g.output().dither);
    EXPECT_TRUE(g.animationPath().empty());
    EXPECT_TRUE(g.cellPatternPath().empty());
    EXPECT_TRUE(g.patternBitmap().empty());
    EXPECT_EQ(g.maskSource(), nullptr);
    EXPECT_EQ(g.cellColor(), kWhite);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.columns(), 3);
    EXPECT_FALSE(g.maskFlag());
}

struct Clamp {
    const char* name;
    std::function<void(GeneratorBase&, int)> set;
    std::function<int(const GeneratorBase&)> get;
    int lowest;
};

void PrintTo(const Clamp& c, std::ostream* os) {
    *os << c.name;
}

class ClampTest : public ::testing::TestWithParam<Clamp> {};

TEST_P(ClampTest, SettersRaiseValuesBelowTheirLimit) {
    const Clamp& c = GetParam();
    GeneratorBase g(100, 100, 100, 100, 1);
    c.set(g, c.lowest - 1);
    EXPECT_EQ(c.get(g), c.lowest);
    c.set(g, -2147483647 - 1);
    EXPECT_EQ(c.get(g), c.lowest);
    c.set(g, c.lowest);
    EXPECT_EQ(c.get(g), c.lowest);
    c.set(g, 2147483647);
    EXPECT_EQ(c.get(g), 2147483647);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ClampTest,
    ::testing::Values(
        Clamp{"width", &GeneratorBase::setWidth, &GeneratorBase::width, 5},
        Clamp{"height", &GeneratorBase::setHeight, &GeneratorBase::height, 5},
        Clamp{"tableWidth", &GeneratorBase::setTableWidth, &GeneratorBase::tableWidth, 1},
        Clamp{"tableHeight", &GeneratorBase::setTableHeight, &GeneratorBase::tableHeight, 1},
        Clamp{"rows", &GeneratorBase::setRows, &GeneratorBase::rows, 1},
        Clamp{"columns", &GeneratorBase::setColumns, &GeneratorBase::columns, 1},
        Clamp{"border", &GeneratorBase::setBorder, &GeneratorBase::border, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GeneratorBaseTest, WorkingMaskIsTheNegativeOfTheMaskSource) {
    GeneratorBase g(10, 10, 10, 10, 0);
    Canvas canvas(2, 1, kWhite);
    canvas.setPixel(0, 0, kBlack);  // a pattern pixel
    Image source = Image::fromCanvas(canvas);
    source.reduceTo1();
    source.setPaletteColor(1, makeRgb(0, 0, 128));  // a dark cell colour changes nothing
    g.setMaskSource(source);
    EXPECT_FALSE(g.workingMask());  // mask flag clear
    g.setMaskFlag(true);
    const std::optional<Image> mask = g.workingMask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->bitsPerPixel(), 1);
    EXPECT_EQ(mask->color(0, 0), kWhite);  // kept
    EXPECT_EQ(mask->color(1, 0), kBlack);  // cut away
    GeneratorBase unbuilt(10, 10, 10, 10, 0);
    unbuilt.setMaskFlag(true);
    EXPECT_FALSE(unbuilt.workingMask());
}

}  // namespace
}  // namespace plaxon
