// Every numeric field of every generator, the table and the cell mask at its extremes, and the
// products that overflow (width × height, clouds per second × length, rows × columns): a save
// clamps and writes a small, sound animation, or refuses with a clear error before doing the
// work and leaves no file. Nothing here may crash, trip a sanitizer or run for minutes.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/picture/DynamicPictureGen.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/anim/stripes/RotatingStripesGen.h"
#include "core/cellpattern/MaskBuilder.h"
#include "core/image/BmpWriter.h"
#include "core/save/AnimationSave.h"
#include "core/save/CellPatternSave.h"
#include "core/table/TableModel.h"
#include "tests/support/GifReader.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

// A written animation stays below this; anything larger means the clamps let work through.
constexpr std::uintmax_t kMaxOutputBytes = 8u << 20;
// The animations are made small so that the fields, not the size, decide the work.
constexpr int kSmallSide = 24;

// Each numeric field gets all four. INT_MIN matters because it has no positive counterpart in an
// int, and 0 because it can end up as a divisor or an empty size.
constexpr int kExtremes[] = {INT_MIN, -1, 0, INT_MAX};

// Spells a value for use in a test name, where gtest accepts only letters, digits and underscores.
// A minus sign would be rejected, so -1 becomes "Minus1" while 0 stays "0".
std::string valueName(int value) {
    switch (value) {
        case INT_MIN:
            return "IntMin";
        case INT_MAX:
            return "IntMax";
        default:
            // INT_MIN has been taken by its own case above, so the negation cannot overflow here.
            return value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value);
    }
}

// One generator kind as the tests drive it.
struct Kind {
    // Starts the generated test names, and ExtremeComboTest compares it with "DynamicPicture", so
    // renaming that kind means changing the test too.
    std::string name;
    // Every test makes its own generator, so an extreme value set by one case cannot reach the
    // next.
    std::function<std::unique_ptr<GeneratorBase>()> make;
    std::function<Result<SaveSummary>(GeneratorBase&)> save;
    // The kind's own numeric fields.
    std::vector<std::pair<std::string, std::function<void(GeneratorBase&, int)>>> fields;
};

// Wraps a setter of a concrete generator so that it can be called through GeneratorBase with the
// value alone. The cast down is unchecked: the setter may only be used on a generator made by the
// same Kind. Setters declared in a shared base are listed with that base as Gen, such as
// StripesGenBase for the speed.
template <class Gen>
std::function<void(GeneratorBase&, int)> field(void (Gen::*setter)(int)) {
    return [setter](GeneratorBase& gen, int value) { (static_cast<Gen&>(gen).*setter)(value); };
}

template <class Gen>
std::function<Result<SaveSummary>(GeneratorBase&)> saver() {
    return [](GeneratorBase& gen) { return saveAnimation(gen); };
}

// Needs a Gen that can be made without arguments. The pointer is converted to one to
// GeneratorBase, so the object is later deleted through its base class.
template <class Gen>
std::function<std::unique_ptr<GeneratorBase>()> maker() {
    return [] { return std::make_unique<Gen>(); };
}

// Common fields first: the size and the table copies the masks read.
template <class Gen>
Kind kind(std::string name,
          std::vector<std::pair<std::string, std::function<void(GeneratorBase&, int)>>> own) {
    Kind k{std::move(name), maker<Gen>(), saver<Gen>(), {}};
    // Width and Height take positions 0 and 1 in every kind, and the kind's own fields follow. The
    // first of MovingStripes' own, Angle, is therefore at index 2.
    k.fields = {{"Width", field<GeneratorBase>(&GeneratorBase::setWidth)},
                {"Height", field<GeneratorBase>(&GeneratorBase::setHeight)}};
    k.fields.insert(k.fields.end(), own.begin(), own.end());
    return k;
}

// The order is part of the contract: FieldCase and ComboCase refer to a kind by its position, and
// the combo cases write it as a bare number (0 MovingStripes, 1 RotatingStripes, 2 BlinkingClouds,
// 3 FlowingClouds, 4 DynamicPicture). Add new kinds at the end, or the casts in the combo cases
// hit the wrong type. The list is built on the first call and lives until the program ends, so
// references into it stay valid.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        kind<MovingStripesGen>(
            "MovingStripes",
            {{"Angle", field(&MovingStripesGen::setAngle)},
             {"Speed", field<StripesGenBase>(&StripesGenBase::setSpeed)},
             {"StripeCount", field<StripesGenBase>(&StripesGenBase::setStripeCount)},
             {"StripeWidth", field<StripesGenBase>(&StripesGenBase::setStripeWidth)},
             {"StripeDistance", field<StripesGenBase>(&StripesGenBase::setStripeDistance)}}),
        kind<RotatingStripesGen>(
            "RotatingStripes",
            {{"Speed", field<StripesGenBase>(&StripesGenBase::setSpeed)},
             {"StripeCount", field<StripesGenBase>(&StripesGenBase::setStripeCount)},
             {"StripeWidth", field<StripesGenBase>(&StripesGenBase::setStripeWidth)},
             {"StripeDistance", field<StripesGenBase>(&StripesGenBase::setStripeDistance)}}),
        kind<BlinkingCloudsGen>("BlinkingClouds",
                                {{"ColorCount", field(&BlinkingCloudsGen::setColorCount)},
                                 {"CloudSize", field(&BlinkingCloudsGen::setCloudSize)},
                                 {"CloudBumps", field(&BlinkingCloudsGen::setCloudBumps)},
                                 {"CloudSqueeze", field(&BlinkingCloudsGen::setCloudSqueeze)},
                                 {"CloudsPerSecond", field(&BlinkingCloudsGen::setCloudsPerSecond)},
                                 {"ColorShift", field(&BlinkingCloudsGen::setColorShift)},
                                 {"Length", field(&BlinkingCloudsGen::setAnimationLength)}}),
        kind<FlowingCloudsGen>("FlowingClouds",
                               {{"ColorCount", field(&FlowingCloudsGen::setColorCount)},
                                {"CloudSize", field(&FlowingCloudsGen::setCloudSize)},
                                {"CloudBumps", field(&FlowingCloudsGen::setCloudBumps)},
                                {"CloudGradient", field(&FlowingCloudsGen::setCloudGradient)},
                                {"CloudSqueeze", field(&FlowingCloudsGen::setCloudSqueeze)},
                                {"CloudDistance", field(&FlowingCloudsGen::setCloudDistance)},
                                {"Speed", field(&FlowingCloudsGen::setSpeed)},
                                {"Angle", field(&FlowingCloudsGen::setAngle)}}),
        kind<DynamicPictureGen>("DynamicPicture", {{"Speed", field(&DynamicPictureGen::setSpeed)},
                                                   {"Angle", field(&DynamicPictureGen::setAngle)}}),
    };
    return all;
}

// A generator set up small, seeded, with its output in `dir`.
std::unique_ptr<GeneratorBase> smallGenerator(const Kind& kind, const test::TestDir& dir) {
    std::unique_ptr<GeneratorBase> gen = kind.make();
    // The small size goes in before the case sets its own value, so a Width case replaces the 24
    // here and leaves the height small.
    gen->setWidth(kSmallSide);
    gen->setHeight(kSmallSide);
    gen->setAnimationPath(dir.file("animation.gif"));
    gen->setCellPatternPath(dir.file("animation-cell.gif"));
    // The seed and the picture are not reachable through GeneratorBase, hence the casts. A fixed
    // seed keeps the clouds from differing between runs, so a failure can be repeated. The stripe
    // kinds match no branch and need nothing more.
    if (auto* clouds = dynamic_cast<BlinkingCloudsGen*>(gen.get())) {
        clouds->setSeed(7);
    } else if (auto* flowing = dynamic_cast<FlowingCloudsGen*>(gen.get())) {
        flowing->setSeed(7);
    } else if (auto* picture = dynamic_cast<DynamicPictureGen*>(gen.get())) {
        // The picture lies in the same folder as the output, which is why the count of files left
        // after a refusal allows one for this kind.
        const std::string path = dir.file("picture.bmp");
        // Six palette indexes fill the 3 x 2 picture. EXPECT is used because the ASSERT macros
        // return without a value, which a function returning a pointer does not allow.
        EXPECT_TRUE(writeBmp(path, BmpImage{3, 2, {0, 1, 1, 1, 0, 1}, {kBlack, kWhite}}, 1));
        picture->setPictureFileName(path);
    }
    return gen;
}

// Either a small animation that decodes whole, or a clear error and no file.
void expectSoundOrRefused(const Result<SaveSummary>& saved, const std::string& path) {
    // The result holds no summary in this branch, so it must return before the checks below read
    // one.
    if (!saved) {
        EXPECT_FALSE(saved.message().empty());
        EXPECT_FALSE(std::filesystem::exists(path)) << saved.message();
        return;
    }
    // Stops here when the file is missing, because file_size would throw. An ASSERT leaves only
    // this helper, not the test that called it.
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_LT(std::filesystem::file_size(path), kMaxOutputBytes);
    const test::DecodedGif gif = test::readGif(path);
    ASSERT_TRUE(gif.ok) << gif.error;
    // The decoded file is compared with what the save reported rather than with the size asked
    // for, since an extreme width or height may have been clamped on the way.
    EXPECT_EQ(gif.width, saved->width);
    EXPECT_EQ(gif.height, saved->height);
    EXPECT_EQ(static_cast<int>(gif.frames.size()), saved->frames);
    EXPECT_GE(saved->frames, 1);
}

// Holds positions instead of the setter itself, so that a case can be printed and its name put
// together from the kind, the field and the value.
struct FieldCase {
    std::size_t kind;
    std::size_t field;
    int value;
};

// Found by gtest through the namespace of FieldCase. Without it a failing case would be shown as
// raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << "{kind " << c.kind << ", field " << c.field << ", value " << c.value << "}";
}

// Crosses each field of each kind with each extreme. The five kinds have 7, 6, 9, 10 and 4 fields
// with Width and Height counted in, so 36 fields give 144 cases. A field added to kinds() is
// covered without a change here.
std::vector<FieldCase> fieldCases() {
    std::vector<FieldCase> cases;
    for (std::size_t k = 0; k < kinds().size(); ++k) {
        for (std::size_t f = 0; f < kinds()[k].fields.size(); ++f) {
            for (const int value : kExtremes) {
                cases.push_back({k, f, value});
            }
        }
    }
    return cases;
}

class ExtremeFieldTest : public testing::TestWithParam<FieldCase> {};

// Moves one field to an extreme while the others keep their small or default values, so a failure
// points at that field. Clamping and refusing both pass; what fails is a file that is too big,
// broken or at odds with its summary, or a refusal that leaves a file.
TEST_P(ExtremeFieldTest, SavesASoundAnimationOrRefuses) {
    const Kind& k = kinds()[GetParam().kind];
    const test::TestDir dir;
    std::unique_ptr<GeneratorBase> gen = smallGenerator(k, dir);
    k.fields[GetParam().field].second(*gen, GetParam().value);
    expectSoundOrRefused(k.save(*gen), gen->animationPath());
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ExtremeFieldTest, testing::ValuesIn(fieldCases()),
                         [](const testing::TestParamInfo<FieldCase>& param) {
                             // Gives names such as MovingStripes_Width_IntMin. They must be unique
                             // within the suite, so two fields of one kind cannot share a name.
                             const Kind& k = kinds()[param.param.kind];
                             return k.name + "_" + k.fields[param.param.field].first + "_" +
                                    valueName(param.param.value);
                         });

// Values that are each allowed but whose product is not: refused before the work.
struct ComboCase {
    std::string name;
    // Position in kinds(). It must fit the type that `set` casts to, because those casts are
    // unchecked.
    std::size_t kind;
    // Runs after smallGenerator, so it overrides the small size where it calls size() and
    // otherwise leaves it at 24 x 24.
    std::function<void(GeneratorBase&)> set;
    std::string message;  // a part of the error
};

// The functions inside a case cannot be printed, so the name stands for the whole.
void PrintTo(const ComboCase& c, std::ostream* os) {
    *os << c.name;
}

void size(GeneratorBase& gen, int width, int height) {
    gen.setWidth(width);
    gen.setHeight(height);
}

// The expected message tells which check has to refuse. "too large" is about one frame, "too long"
// about the number of frames or the drawing, "Too many clouds" about the count, so a case also
// fails when a different check stops it.
std::vector<ComboCase> comboCases() {
    // 16384 x 16384 is 268,435,456 pixels, which still fits an int: that case tests the frame
    // limit, not an overflow. 16385 x 5 is only 81,925 pixels, so there the refusal has to come
    // from the side and not from the area.
    return {
        {"MovingStripesSquareBeyondTheFrameLimit", 0, [](auto& g) { size(g, 16384, 16384); },
         "too large"},
        {"MovingStripesOneSideTooLong", 0, [](auto& g) { size(g, 16385, 5); }, "too large"},
        {"MovingStripesIntMaxSquared", 0, [](auto& g) { size(g, INT_MAX, INT_MAX); }, "too large"},
        {"MovingStripesTooManyFramePixels", 0,
         [](auto& g) {
             // One frame has 64 million pixels and must get past the size check. It is the frames
             // taken together that are refused, hence "too long" and not "too large".
             size(g, 8000, 8000);
             static_cast<MovingStripesGen&>(g).setStripeWidth(100);
             static_cast<MovingStripesGen&>(g).setSpeed(3);
         },
         "too long"},
        {"RotatingStripesIntMaxSquared", 1, [](auto& g) { size(g, INT_MAX, INT_MAX); },
         "too large"},
        {"RotatingStripesBeyondAGifSide", 1, [](auto& g) { size(g, 65536, 5); }, "too large"},
        {"BlinkingCloudsPerSecondTimesLength", 2,
         [](auto& g) {
             // The product is about 4.6e18, which needs 64 bits. Wrapped to 32 bits it would be 1,
             // and the save would take the request for a single cloud.
             auto& c = static_cast<BlinkingCloudsGen&>(g);
             c.setCloudsPerSecond(INT_MAX);
             c.setAnimationLength(INT_MAX);
         },
         "Too many clouds"},
        {"BlinkingCloudsOnAHugeCanvas", 2, [](auto& g) { size(g, INT_MAX, INT_MAX); },
         "Too many clouds"},
        {"BlinkingCloudsBlinkingForHours", 2,
         [](auto& g) {
             // 100000 x 100 makes ten million clouds. They have to be refused for the time they
             // take to draw, not for their number, so the message differs from that of the two
             // cases before.
             auto& c = static_cast<BlinkingCloudsGen&>(g);
             c.setCloudsPerSecond(100000);
             c.setAnimationLength(100);
             c.setColorShift(INT_MAX);
         },
         "too long to draw"},
        {"BlinkingCloudsMoreFramesThanAnAnimationMayHave", 2,
         [](auto& g) {
             // With one cloud per second the drawing is light and the frame count alone has to
             // stop the save. The message is matched with its number, 40 above the length of
             // 200000, so a change in how frames are counted shows up here.
             auto& c = static_cast<BlinkingCloudsGen&>(g);
             c.setCloudsPerSecond(1);
             c.setAnimationLength(200000);
             c.setColorShift(0);
         },
         "too long: 200040 frames"},
        {"BlinkingCloudsBigCloudsBigCanvas", 2,
         [](auto& g) {
             // A million clouds (10000 x 100), each at size 1000 with 1000 bumps: the count is a
             // tenth of that in the ten million case, and the work per cloud is what has to be
             // noticed.
             size(g, 8000, 8000);
             auto& c = static_cast<BlinkingCloudsGen&>(g);
             c.setCloudSize(1000);
             c.setCloudBumps(1000);
             c.setCloudsPerSecond(10000);
             c.setAnimationLength(100);
         },
         "too long to draw"},
        {"FlowingCloudsIntMaxSquared", 3, [](auto& g) { size(g, INT_MAX, INT_MAX); }, "too large"},
        {"FlowingCloudsCrowdedWithLargeClouds", 3,
         [](auto& g) {
             // Large clouds set close together: the cost lies in how often they cover the same
             // pixels.
             size(g, 8000, 8000);
             auto& c = static_cast<FlowingCloudsGen&>(g);
             c.setCloudDistance(1);
             c.setCloudSqueeze(0);
             c.setCloudSize(1000);
         },
         "too long to draw"},
        {"FlowingCloudsCrowdedWithTinyClouds", 3,
         [](auto& g) {
             // The opposite of the case above, with every cloud field at 0. Each cloud costs
             // little, so the refusal has to come from how many of them fit on 64 million pixels.
             size(g, 8000, 8000);
             auto& c = static_cast<FlowingCloudsGen&>(g);
             c.setCloudDistance(0);
             c.setCloudSqueeze(0);
             c.setCloudSize(0);
             c.setCloudBumps(0);
             c.setCloudGradient(0);
         },
         "too long to draw"},
        {"DynamicPictureTilesBeyondTheIntRange", 4, [](auto& g) { size(g, INT_MAX, INT_MAX); },
         "too large"},
        {"DynamicPictureTilesBeyondTheFrameLimit", 4, [](auto& g) { size(g, 16384, 16384); },
         "too large"},
    };
}

class ExtremeComboTest : public testing::TestWithParam<ComboCase> {};

// Unlike the field test, this one accepts no clamping: each combination must be refused, and with
// the expected message.
TEST_P(ExtremeComboTest, IsRefusedWithAClearErrorAndNoFile) {
    const Kind& k = kinds()[GetParam().kind];
    const test::TestDir dir;
    std::unique_ptr<GeneratorBase> gen = smallGenerator(k, dir);
    GetParam().set(*gen);
    const Result<SaveSummary> saved = k.save(*gen);
    // The message is read only from a failed result, so a save that succeeds ends the test here.
    ASSERT_FALSE(saved.isOk());
    EXPECT_NE(saved.message().find(GetParam().message), std::string::npos) << saved.message();
    // Counting the whole folder is stricter than looking for the animation: a leftover temporary
    // file or cell pattern would fail it too.
    EXPECT_EQ(dir.fileCount(), k.name == "DynamicPicture" ? 1 : 0);  // the picture alone
}

INSTANTIATE_TEST_SUITE_P(Products, ExtremeComboTest, testing::ValuesIn(comboCases()),
                         [](const testing::TestParamInfo<ComboCase>& param) {
                             return param.param.name;
                         });

// The dynamic picture keeps the size asked for when it refuses, instead of a wrapped one.
TEST(ExtremeValuesTest, ARefusedPictureKeepsTheSizeAskedFor) {
    const test::TestDir dir;
    std::unique_ptr<GeneratorBase> gen = smallGenerator(kinds()[4], dir);
    // Neither side is a multiple of the 3 x 2 picture. Rounded up to whole tiles, 7 would become
    // 8, and INT_MAX, one above a multiple of 3, would leave the int range. Either change would
    // show in the checks below.
    size(*gen, INT_MAX, 7);
    EXPECT_FALSE(saveAnimation(*gen).isOk());
    EXPECT_EQ(gen->width(), INT_MAX);
    EXPECT_EQ(gen->height(), 7);
}

// The table's numbers at their extremes: the setters clamp, and the page is written or, for a
// grid no browser could show, refused before a byte is written.
struct TableCase {
    std::string name;
    std::function<void(TableModel&)> set;
    // Whether writePage has to succeed. When false, the test also asks for the "too many cells"
    // message and for no file.
    bool written;
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtremeTableTest : public testing::TestWithParam<TableCase> {};

// The setters report nothing here, so an extreme value is judged by the outcome of writePage
// alone.
TEST_P(ExtremeTableTest, PageIsWrittenSmallOrRefused) {
    const test::TestDir dir;
    TableModel model;
    GetParam().set(model);
    const std::string page = dir.file("table.htm");
    const Status written = model.writePage(page, "");
    EXPECT_EQ(written.isOk(), GetParam().written) << written.message();
    if (written) {
        EXPECT_LT(std::filesystem::file_size(page), kMaxOutputBytes);
    } else {
        EXPECT_FALSE(std::filesystem::exists(page));
        EXPECT_NE(written.message().find("too many cells"), std::string::npos);
    }
}

// Five fields with four values each make 20 cases, and three grids chosen by hand follow. INT_MIN,
// -1 and 0 must always lead to a written page.
std::vector<TableCase> tableCases() {
    std::vector<TableCase> cases;
    for (const int v : kExtremes) {
        const std::string n = valueName(v);
        cases.push_back({"Width" + n, [v](TableModel& m) { m.setTableWidth(v); }, true});
        cases.push_back({"Height" + n, [v](TableModel& m) { m.setTableHeight(v); }, true});
        cases.push_back({"Border" + n, [v](TableModel& m) { m.setBorder(v); }, true});
        // INT_MAX rows are too many even with the columns left at their default, and the same
        // holds the other way round for the columns below.
        cases.push_back({"Rows" + n, [v](TableModel& m) { m.setRows(v); }, v != INT_MAX});
        cases.push_back({"Columns" + n, [v](TableModel& m) { m.setColumns(v); }, v != INT_MAX});
    }
    cases.push_back({"RowsTimesColumnsOverflow",
                     [](TableModel& m) {
                         // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits and would pass for a
                         // table without cells.
                         m.setRows(65536);
                         m.setColumns(65536);
                     },
                     false});
    cases.push_back({"JustBeyondAMillionCells",
                     [](TableModel& m) {
                         // 1,001,000 cells, just 1000 above a million, to pin the limit from
                         // above.
                         m.setRows(1000);
                         m.setColumns(1001);
                     },
                     false});
    cases.push_back({"HiddenCellsAreNeverWritten",
                     [](TableModel& m) {
                         // The largest grid of all must still be written, because with the cells
                         // hidden their number no longer counts.
                         m.setRows(INT_MAX);
                         m.setColumns(INT_MAX);
                         m.setShowCells(false);
                     },
                     true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fields, ExtremeTableTest, testing::ValuesIn(tableCases()),
                         [](const testing::TestParamInfo<TableCase>& param) {
                             return param.param.name;
                         });

// The cell mask's table copies and shape arguments at their extremes.
struct MaskCase {
    std::string name;
    // Prepares the generator's copies of the table values before the builder is made. The shape
    // arguments go in through `build` instead.
    std::function<void(GeneratorBase&)> table;
    std::function<Status(MaskBuilder&)> build;
    // True needs both steps to succeed: building the mask and writing its file.
    bool built;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtremeMaskTest : public testing::TestWithParam<MaskCase> {};

// Runs the two steps a cell pattern needs, build and write, and checks the file against the
// generator's own table size.
TEST_P(ExtremeMaskTest, CellPatternFileIsWrittenOrRefused) {
    const test::TestDir dir;
    // One kind serves all cases, as they set only what GeneratorBase offers.
    MovingStripesGen gen;
    gen.setCellPatternPath(dir.file("table-cell.gif"));
    GetParam().table(gen);
    MaskBuilder builder(gen);
    Status built = GetParam().build(builder);
    // The file is written only after a successful build. Both steps report through the same
    // variable, so the check below covers whichever failed.
    if (built)
        built = writeCellPatternFile(gen);
    EXPECT_EQ(built.isOk(), GetParam().built) << built.message();
    if (built) {
        const test::DecodedGif gif = test::readGif(gen.cellPatternPath());
        ASSERT_TRUE(gif.ok) << gif.error;
        // Reads the size back from the generator, so a table width of -1 is compared with what the
        // setter made of it.
        EXPECT_EQ(gif.width, gen.tableWidth());
        EXPECT_EQ(gif.height, gen.tableHeight());
    } else {
        EXPECT_FALSE(std::filesystem::exists(gen.cellPatternPath()));
        // A refusal must leave no mask source behind on the generator either.
        EXPECT_EQ(gen.maskSource(), nullptr);
    }
}

std::vector<MaskCase> maskCases() {
    // 60 x 40 keeps the picture small while other values go to their extremes. The TableWidth and
    // TableHeight cases skip it, so there the other side stays at its default.
    const auto small = [](GeneratorBase& g) {
        g.setTableWidth(60);
        g.setTableHeight(40);
    };
    // Eight cases for each of the four values and two at the end make 34. Borders, margins and
    // corners must be accepted even at INT_MAX, far beyond the table; only the table's rows and
    // sides are refused there.
    std::vector<MaskCase> cases;
    for (const int v : kExtremes) {
        const std::string n = valueName(v);
        cases.push_back({"RectangleBorder" + n, small,
                         [v](MaskBuilder& b) { return b.buildRectangles(v, 0); }, true});
        cases.push_back({"RectangleMargin" + n, small,
                         [v](MaskBuilder& b) { return b.buildRectangles(5, v); }, true});
        cases.push_back({"RoundRectCorner" + n, small,
                         [v](MaskBuilder& b) { return b.buildRoundRects(5, v, 2); }, true});
        // The same value serves as border and margin, so at INT_MAX a plain int sum of the two
        // would overflow.
        cases.push_back({"RoundRectBorderAndMargin" + n, small,
                         [v](MaskBuilder& b) { return b.buildRoundRects(v, 8, v); }, true});
        cases.push_back({"TableBorder" + n,
                         [small, v](GeneratorBase& g) {
                             small(g);
                             g.setBorder(v);
                         },
                         [](MaskBuilder& b) { return b.buildRectangles(5, 0); }, true});
        // With INT_MAX rows the table has far more rows than its 40 pixels of height, and the
        // build has to refuse instead of going through them.
        cases.push_back({"Rows" + n,
                         [small, v](GeneratorBase& g) {
                             small(g);
                             g.setRows(v);
                         },
                         [](MaskBuilder& b) { return b.buildFromBitmap(); }, v != INT_MAX});
        cases.push_back({"TableWidth" + n, [v](GeneratorBase& g) { g.setTableWidth(v); },
                         [](MaskBuilder& b) { return b.buildRectangles(5, 0); }, v != INT_MAX});
        cases.push_back({"TableHeight" + n, [v](GeneratorBase& g) { g.setTableHeight(v); },
                         [](MaskBuilder& b) { return b.buildRoundRects(5, 10, 0); }, v != INT_MAX});
    }
    cases.push_back({"TableBeyondTheFrameLimit",
                     [](GeneratorBase& g) {
                         // 2^28 pixels fit an int, so a limit on the frame has to refuse this and
                         // not an overflow check.
                         g.setTableWidth(16384);
                         g.setTableHeight(16384);
                     },
                     [](MaskBuilder& b) { return b.buildFromBitmap(); }, false});
    cases.push_back({"BillionsOfCells",
                     [small](GeneratorBase& g) {
                         // The picture has only 2400 pixels, so the refusal must come from the
                         // number of cells, about 4.6e18, which does not fit 32 bits.
                         small(g);
                         g.setRows(INT_MAX);
                         g.setColumns(INT_MAX);
                     },
                     [](MaskBuilder& b) { return b.buildRectangles(1, 0); }, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fields, ExtremeMaskTest, testing::ValuesIn(maskCases()),
                         [](const testing::TestParamInfo<MaskCase>& param) {
                             return param.param.name;
                         });

}  // namespace
}  // namespace plaxon
