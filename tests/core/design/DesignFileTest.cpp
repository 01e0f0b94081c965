#include "core/design/DesignFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <tuple>

#include "core/design/AnimationKinds.h"
#include "tests/support/DesignSamples.h"
#include "tests/support/PatternFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

using test::SamplePattern;

const std::vector<AnimationKind> kEveryKindAndNone = {
    AnimationKind::None,           AnimationKind::MovingStripes, AnimationKind::RotatingStripes,
    AnimationKind::BlinkingClouds, AnimationKind::FlowingClouds, AnimationKind::DynamicPicture};

class DesignRoundTrip : public testing::TestWithParam<std::tuple<AnimationKind, SamplePattern>> {};

// Every setting survives the file: the sample moves each one off its default.
TEST_P(DesignRoundTrip, TextGivesTheSameDesignBack) {
    const auto [kind, pattern] = GetParam();
    const test::TestDir folder;
    const Design design = test::sampleDesign(kind, pattern, folder);
    const std::string path = folder.file("shop.plaxon");
    const Result<Design> read = parseDesign(designText(design, path), path);
    ASSERT_TRUE(read.isOk()) << read.message();
    EXPECT_EQ(read.value(), design);
}

// The defaults too: nothing is written that the reader does not take back.
TEST_P(DesignRoundTrip, DefaultsComeBackAsWell) {
    const auto [kind, pattern] = GetParam();
    const test::TestDir folder;
    Design design = defaultDesign(kind);
    if (kind == AnimationKind::DynamicPicture)
        design.animation.picture = test::sampleDesign(kind, pattern, folder).animation.picture;
    design.cellPattern = test::sampleDesign(kind, pattern, folder).cellPattern;
    const std::string path = folder.file("shop.plaxon");
    const Result<Design> read = parseDesign(designText(design, path), path);
    ASSERT_TRUE(read.isOk()) << read.message();
    EXPECT_EQ(read.value(), design);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndPatterns, DesignRoundTrip,
    testing::Combine(testing::ValuesIn(kEveryKindAndNone),
                     testing::Values(SamplePattern::None, SamplePattern::CutRectangles,
                                     SamplePattern::RoundRectFile, SamplePattern::CutBitmap)),
    [](const auto& param) {
        return test::kindTestName(std::get<0>(param.param)) +
               test::patternTestName(std::get<1>(param.param));
    });

// The output format and the WebP quality survive the file, and a design written before
// there was a choice of format reads as GIF.
TEST(DesignOutputFormat, ComesBackAndDefaultsToGif) {
    const test::TestDir folder;
    const std::string path = folder.file("shop.plaxon");
    for (const std::optional<int> quality :
         {std::optional<int>(), std::optional<int>(0), std::optional<int>(75)}) {
        Design design =
            test::sampleDesign(AnimationKind::BlinkingClouds, SamplePattern::RoundRectFile, folder);
        design.animation.output.format = AnimationFormat::WebP;
        design.animation.output.quality = quality;
        const Result<Design> read = parseDesign(designText(design, path), path);
        ASSERT_TRUE(read.isOk()) << read.message();
        EXPECT_EQ(read.value(), design);
    }
    const Result<Design> old = parseDesign(
        R"({"format": "plaxon-design", "version": 1, "animation": {"kind": "moving-stripes"}})",
        path);
    ASSERT_TRUE(old.isOk()) << old.message();
    EXPECT_EQ(old->animation.output.format, AnimationFormat::Gif);
    EXPECT_FALSE(old->animation.output.quality);
}

TEST(DesignText, HasItsFormatAndVersionAndFilesRelativeToItsFolder) {
    const test::TestDir folder;
    const Design design =
        test::sampleDesign(AnimationKind::DynamicPicture, SamplePattern::CutBitmap, folder);
    const std::string text = designText(design, folder.file("shop.plaxon"));
    EXPECT_EQ(text.rfind("{\n  \"format\": \"plaxon-design\",\n  \"version\": 1,\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("\"picture\": \"tile.ppm\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"pattern\": \"Dots.bmp\""), std::string::npos) << text;
    // From another folder the files keep their whole path.
    fs::create_directory(folder / "elsewhere");
    const std::string away = designText(design, folder.file("elsewhere/shop.plaxon"));
    EXPECT_NE(away.find("\"picture\": \"" + folder.file("tile.ppm") + "\""), std::string::npos)
        << away;
}

TEST(DesignReader, AFileIsLookedForBesideTheDesignFirstThenAsGiven) {
    const test::TestDir folder;
    fs::create_directory(folder / "site");
    test::writeOneBitBmp(folder.file("site/Dots.bmp"), 8, 8, [](int x, int) { return x == 0; });
    const std::string text =
        R"({"format": "plaxon-design", "version": 1, "cellPattern": {"pattern": "Dots.bmp",
            "separateFile": true}})";
    const Result<Design> beside = parseDesign(text, folder.file("site/shop.plaxon"));
    ASSERT_TRUE(beside.isOk()) << beside.message();
    EXPECT_EQ(beside->cellPattern->pattern, folder.file("site/Dots.bmp"));

    const std::string given = R"({"format": "plaxon-design", "version": 1,
        "cellPattern": {"pattern": ")" +
                              folder.file("site/Dots.bmp") + R"("}})";
    const Result<Design> asGiven = parseDesign(given, folder.file("other.plaxon"));
    ASSERT_TRUE(asGiven.isOk()) << asGiven.message();
    EXPECT_EQ(asGiven->cellPattern->pattern, folder.file("site/Dots.bmp"));
}

TEST(DesignReader, MissingPartsTakeTheirDefaults) {
    const Result<Design> read = parseDesign(
        R"({"format": "plaxon-design", "version": 1, "table": {"rows": 4},
            "animation": {"kind": "moving-stripes", "speed": 7}})",
        "shop.plaxon");
    ASSERT_TRUE(read.isOk()) << read.message();
    Design expected = defaultDesign(AnimationKind::MovingStripes);
    expected.table.rows = 4;
    expected.animation.speed = 7;
    EXPECT_EQ(read.value(), expected);
}

struct BadDesign {
    const char* name;
    std::string text;
    const char* says;  // the key or line the message names, and why
};

void PrintTo(const BadDesign& c, std::ostream* os) {
    *os << c.name;
}

class DesignReaderRefuses : public testing::TestWithParam<BadDesign> {};

TEST_P(DesignReaderRefuses, NamingTheKeyOrLine) {
    const BadDesign& c = GetParam();
    const Result<Design> read = parseDesign(c.text, "shop.plaxon");
    ASSERT_FALSE(read.isOk());
    EXPECT_EQ(read.message().rfind("shop.plaxon: ", 0), 0u) << read.message();
    EXPECT_NE(read.message().find(c.says), std::string::npos) << read.message();
    // A message quotes a value's start, never the whole of a long one.
    EXPECT_LT(read.message().size(), 200u);
}

const std::string kHead = R"({"format": "plaxon-design", "version": 1, )";

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignReaderRefuses,
    testing::Values(
        BadDesign{"NotJson", "<html></html>", "line 1: not valid JSON"},
        BadDesign{"SyntaxOnLineThree", "{\n\"format\": \"plaxon-design\",\n\"version\" 1}",
                  "line 3: not valid JSON"},
        BadDesign{"Truncated", "{\n\"format\": \"plaxon-design\",\n\"version\": 1,\n\"table\": {",
                  "line 4: the file ends before the design does"},
        BadDesign{"NumberBeyondAnyRange", kHead + "\n\"table\": {\"rows\": 1E400}}",
                  "line 2: not valid JSON: number overflow parsing '1E400'"},
        BadDesign{"Empty", "", "line 1: the file ends before the design does"},
        BadDesign{"NotAnObject", "[1, 2]", "the file holds no JSON object"},
        BadDesign{"OtherFormat", R"({"format": "html", "version": 1})", "format: not a Plaxon"},
        BadDesign{"NoVersion", R"({"format": "plaxon-design"})", "version: missing"},
        BadDesign{"UnknownVersion", R"({"format": "plaxon-design", "version": 2})",
                  "version: version 2 is not one this program reads"},
        BadDesign{"UnknownTopKey", kHead + R"("colour": 1})", "colour: unknown key"},
        BadDesign{"UnknownTableKey", kHead + R"("table": {"rowz": 3}})", "table.rowz: unknown key"},
        BadDesign{"TableOutOfRange", kHead + R"("table": {"rows": 0}})",
                  "table.rows: 0 is out of range (1 to 2147483647)"},
        BadDesign{"BeyondInt", kHead + R"("table": {"tableWidth": 2147483648}})",
                  "table.tableWidth: 2147483648 is out of range"},
        BadDesign{"Fraction", kHead + R"("table": {"rows": 2.5}})",
                  "table.rows: needs a whole number, not 2.5"},
        BadDesign{"NotAFlag", kHead + R"("table": {"showCells": "yes"}})",
                  "table.showCells: needs true or false"},
        BadDesign{"NotAColour", kHead + R"("table": {"cellColor": "#12345"}})",
                  "table.cellColor: needs a colour"},
        BadDesign{"TableNotAnObject", kHead + R"("table": 3})", "table: needs an object"},
        BadDesign{"NoKind", kHead + R"("animation": {"speed": 3}})", "animation.kind: needs"},
        BadDesign{"UnknownKind", kHead + R"("animation": {"kind": "waves"}})",
                  "animation.kind: unknown animation \"waves\""},
        BadDesign{"KeyOfAnotherKind",
                  kHead + R"("animation": {"kind": "moving-stripes", "colorCount": 2}})",
                  "animation.colorCount: does not apply to Moving Stripes"},
        BadDesign{"SpeedOutOfRange",
                  kHead + R"("animation": {"kind": "flowing-clouds", "speed": 0}})",
                  "animation.speed: 0 is out of range (1 to 2147483647)"},
        BadDesign{"SeedOutOfRange",
                  kHead + R"("animation": {"kind": "flowing-clouds", "seed": 4294967296}})",
                  "animation.seed: 4294967296 is out of range (0 to 4294967295)"},
        BadDesign{"UnknownFormat",
                  kHead + R"("animation": {"kind": "moving-stripes", "format": "png"}})",
                  "animation.format: needs \"gif\" or \"webp\", not \"png\""},
        BadDesign{
            "QualityOutOfRange",
            kHead + R"("animation": {"kind": "moving-stripes", "format": "webp", "quality": 101}})",
            "animation.quality: 101 is out of range (0 to 100)"},
        BadDesign{"QualityOfAGif",
                  kHead + R"("animation": {"kind": "moving-stripes", "quality": 50}})",
                  "animation.quality: applies to the format \"webp\" only"},
        BadDesign{"MissingPicture",
                  kHead + R"("animation": {"kind": "dynamic-picture", "picture": "gone.png"}})",
                  "animation.picture: no such file: 'gone.png'"},
        BadDesign{"PictureNotNamed", kHead + R"("animation": {"kind": "dynamic-picture"}})",
                  "animation.picture: needs a file name"},
        BadDesign{"MissingPatternBitmap", kHead + R"("cellPattern": {"pattern": "gone.bmp"}})",
                  "cellPattern.pattern: no such file: 'gone.bmp'"},
        BadDesign{"RadiusOfARectangle",
                  kHead + R"("cellPattern": {"pattern": "rect", "radius": 3}})",
                  "cellPattern.radius: does not apply to the pattern rect"},
        BadDesign{"UnknownPatternKey", kHead + R"("cellPattern": {"pattern": "rect", "x": 3}})",
                  "cellPattern.x: unknown key"},
        BadDesign{"TrailingNul", kHead + R"("table": {"rows": 2}})" + std::string(1, '\0'),
                  "line 1: a NUL byte is not part of a design"},
        BadDesign{"RepeatedKey", kHead + R"("table": {"rows": 2, "rows": 3}})",
                  "table.rows: given twice"},
        BadDesign{"RepeatedSection", kHead + R"("table": {}, "animation": null, "table": {}})",
                  "table: given twice"},
        BadDesign{"NulInAPath", kHead + R"("cellPattern": {"pattern": "Dots.bmp\u0000.png"}})",
                  "cellPattern.pattern: needs a text without a NUL character"},
        BadDesign{"NulInAKey", kHead + R"("table": {"rows\u0000": 2}})",
                  "table.rows\\u0000: unknown key"},
        BadDesign{"NestedFarTooDeep",
                  kHead + "\n\"table\": {\"rows\": " + std::string(80000, '[') +
                      std::string(80000, ']') + "}}",
                  "line 2: values nested more than 16 deep"},
        BadDesign{"NestedValueQuotedShort",
                  kHead + R"("table": {"rows": [[[[[[[[[[{"a": "long text"}]]]]]]]]]]}})",
                  "table.rows: needs a whole number, not [[[[[[[[[[{\"a\":\"long "
                  "text\"}]]]]]]]]]]"},
        BadDesign{
            "LongTextQuotedShort",
            kHead + R"("table": {"rows": ")" + std::string(100000, 'x') + "\"}}",
            "table.rows: needs a whole number, not \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."}),
    [](const testing::TestParamInfo<BadDesign>& param) { return std::string(param.param.name); });

struct UnusableReference {
    const char* name;
    void (*make)(const std::string& path);
    const char* says;
};

void PrintTo(const UnusableReference& c, std::ostream* os) {
    *os << c.name;
}

class DesignReferenceRefused : public testing::TestWithParam<UnusableReference> {};

// A pattern bitmap that is no regular file is refused while the design is read, with its key.
TEST_P(DesignReferenceRefused, NamingTheKey) {
    const UnusableReference& c = GetParam();
    const test::TestDir folder;
    c.make(folder.file("Dots.bmp"));
    const Result<Design> read =
        parseDesign(kHead + R"("cellPattern": {"pattern": "Dots.bmp", "separateFile": true}})",
                    folder.file("shop.plaxon"));
    ASSERT_FALSE(read.isOk());
    EXPECT_EQ(read.kind(), ErrorKind::Request);
    EXPECT_NE(
        read.message().find(std::string("cellPattern.pattern: cannot use 'Dots.bmp': ") + c.says),
        std::string::npos)
        << read.message();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DesignReferenceRefused,
    testing::Values(
        UnusableReference{"Fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
                          "it is not a regular file (a FIFO)"},
        UnusableReference{"Folder", [](const std::string& path) { fs::create_directory(path); },
                          "it is a folder"},
        UnusableReference{"LinkLoop",
                          [](const std::string& path) { fs::create_symlink(path, path); },
                          "it is a loop of symbolic links"}),
    [](const testing::TestParamInfo<UnusableReference>& param) {
        return std::string(param.param.name);
    });

// The program's own bitmaps are written by name, so a design survives a move of the program.
TEST(DesignBuiltInPattern, IsStoredByNameAndFoundInTheProgramsFolder) {
    const test::TestDir folder;
    fs::create_directories(folder / "first/CellPattern");
    fs::create_directories(folder / "moved/CellPattern");
    for (const char* program : {"first", "moved"}) {
        test::writeOneBitBmp(folder.file(std::string(program) + "/CellPattern/Circle.bmp"), 8, 8,
                             [](int x, int y) { return x == y; });
    }
    Design design = test::sampleDesign(AnimationKind::MovingStripes, SamplePattern::None, folder);
    design.cellPattern = defaultCellPattern(folder.file("first/CellPattern/Circle.bmp"));
    const std::string text =
        designText(design, folder.file("site/shop.plaxon"), folder.file("first/"));
    EXPECT_NE(text.find("\"pattern\": \"circle\""), std::string::npos) << text;

    const Result<Design> read =
        parseDesign(text, folder.file("site/shop.plaxon"), folder.file("moved/"));
    ASSERT_TRUE(read.isOk()) << read.message();
    EXPECT_EQ(read->cellPattern->pattern, folder.file("moved/CellPattern/Circle.bmp"));

    // Without the program's folder the name is a file like any other, and there is none.
    const Result<Design> nowhere = parseDesign(text, folder.file("site/shop.plaxon"));
    ASSERT_FALSE(nowhere.isOk());
    EXPECT_NE(nowhere.message().find("cellPattern.pattern: no such file: 'circle'"),
              std::string::npos)
        << nowhere.message();
    // A bitmap of the user's own keeps its path, even one named like a program's bitmap.
    test::writeOneBitBmp(folder.file("Circle.bmp"), 8, 8, [](int x, int) { return x == 0; });
    design.cellPattern = defaultCellPattern(folder.file("Circle.bmp"));
    const std::string own =
        designText(design, folder.file("site/shop.plaxon"), folder.file("first/"));
    EXPECT_NE(own.find("\"pattern\": \"" + folder.file("Circle.bmp") + "\""), std::string::npos)
        << own;
}

struct MovedFile {
    const char* name;
    const char* section;  // what the design holds besides its table
    const char* leftOut;
    AnimationKind kindAfter;
    bool patternAfter;
};

void PrintTo(const MovedFile& c, std::ostream* os) {
    *os << c.name;
}

class DesignWithAMovedFile : public testing::TestWithParam<MovedFile> {};

// A design whose picture or bitmap moved is refused when read for a run, and opens without that
// part, named, when read to be opened.
TEST_P(DesignWithAMovedFile, IsRefusedOrOpensWithoutThatPart) {
    const MovedFile& c = GetParam();
    const test::TestDir folder;
    const std::string text = kHead + c.section + "}";
    const std::string path = folder.file("shop.plaxon");
    { std::ofstream(path) << text; }
    const Result<Design> refused = readDesignFile(path);
    ASSERT_FALSE(refused.isOk());
    EXPECT_EQ(refused.kind(), ErrorKind::Request);
    EXPECT_NE(refused.message().find("no such file"), std::string::npos) << refused.message();

    const Result<OpenedDesign> opened = readDesignFile(path, DesignReading{{}, true});
    ASSERT_TRUE(opened.isOk()) << opened.message();
    EXPECT_EQ(opened->leftOut, std::vector<std::string>{c.leftOut});
    EXPECT_EQ(opened->design.kind, c.kindAfter);
    EXPECT_EQ(opened->design.cellPattern.has_value(), c.patternAfter);
    EXPECT_EQ(opened->design.table.rows, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, DesignWithAMovedFile,
    testing::Values(MovedFile{"Picture",
                              R"("table": {"rows": 3}, "animation": {"kind": "dynamic-picture",
                     "picture": "gone.png"}, "cellPattern": {"pattern": "rect",
                     "separateFile": true})",
                              "the picture of its Dynamic Picture animation 'gone.png'",
                              AnimationKind::None, true},
                    MovedFile{"Bitmap",
                              R"("table": {"rows": 3}, "animation": {"kind": "moving-stripes"},
                     "cellPattern": {"pattern": "gone.bmp"})",
                              "the cell pattern bitmap 'gone.bmp'", AnimationKind::MovingStripes,
                              false}),
    [](const testing::TestParamInfo<MovedFile>& param) { return std::string(param.param.name); });

TEST(DesignFileRead, AMissingOrUnreadableFileSaysWhy) {
    const test::TestDir folder;
    const Result<Design> missing = readDesignFile(folder.file("none.plaxon"));
    ASSERT_FALSE(missing.isOk());
    EXPECT_EQ(missing.message(),
              "Cannot open " + folder.file("none.plaxon") + ": No such file or directory");
    const Result<Design> isFolder = readDesignFile(folder.path().string());
    ASSERT_FALSE(isFolder.isOk());
    EXPECT_EQ(isFolder.message(), "Cannot read " + folder.path().string() + ": it is a folder");
    EXPECT_EQ(isFolder.kind(), ErrorKind::Request);
}

// A FIFO is refused from its type: reading never waits for a writer.
TEST(DesignFileRead, AFifoIsRefusedAtOnce) {
    const test::TestDir folder;
    const std::string fifo = folder.file("pipe.plaxon");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return readDesignFile(fifo); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the blocked open go, so the test fails instead of hanging.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        FAIL() << "reading a FIFO waited for a writer";
    }
    const Result<Design> read = reading.get();
    ASSERT_FALSE(read.isOk());
    EXPECT_EQ(read.message(), "Cannot read " + fifo + ": it is not a regular file (a FIFO)");
    EXPECT_EQ(read.kind(), ErrorKind::Request);
}

TEST(DesignFileRead, ReadsWhatWasWritten) {
    const test::TestDir folder;
    const Design design =
        test::sampleDesign(AnimationKind::FlowingClouds, SamplePattern::CutRectangles, folder);
    const std::string path = folder.file("shop.plaxon");
    std::ofstream(path, std::ios::binary) << designText(design, path);
    const Result<Design> read = readDesignFile(path);
    ASSERT_TRUE(read.isOk()) << read.message();
    EXPECT_EQ(read.value(), design);
}

}  // namespace
}  // namespace plaxon
