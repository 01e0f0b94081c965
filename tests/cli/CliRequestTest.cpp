// What plaxon-cli makes of a request before it writes: numbers, options that do not apply,
// paths the system refuses, sizes refused or to be confirmed, and its reports and exit codes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/CliTestSupport.h"

namespace plaxon::test {
namespace {

namespace fs = std::filesystem;

struct RequestCase {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

std::string caseName(const testing::TestParamInfo<RequestCase>& request) {
    return request.param.name;
}

// A folder with the paths the cases name: LOOP a link to itself, LONG a 300-byte name,
// THROUGH a path through a regular file, FOLDER a folder, TEXT a file that is no picture, CUT a
// PNG that ends in its header, NOISE a large picture of noise (made when named); the
// NAME is "out" in the folder unless one is given: OUT_IN_MISSING in a missing folder,
// OUT_THROUGH_FILE below a regular file, OUT_BESIDE_LINKED_LOCK beside a link at the lock's name.
class RequestFolder {
public:
    RequestFolder() {
        fs::create_symlink("loop", folder_ / "loop");
        fs::create_directory(folder_ / "folder");
        std::ofstream(folder_ / "file.txt") << "text";
        std::ofstream(folder_ / "notes.png") << "no picture";
        std::ofstream(folder_ / "cut.png") << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }

    std::vector<std::string> resolve(std::vector<std::string> args) const {
        bool named = false;
        for (auto& arg : args) {
            if (arg.rfind("OUT_", 0) == 0) {
                named = true;
                arg = outName(arg);
                continue;
            }
            if (arg == "LOOP")
                arg = folder_.file("loop");
            else if (arg == "LONG")
                arg = folder_.file(std::string(300, 'a'));
            else if (arg == "THROUGH")
                arg = folder_.file("file.txt") + "/x.bmp";
            else if (arg == "FOLDER")
                arg = folder_.file("folder");
            else if (arg == "TEXT")
                arg = folder_.file("notes.png");
            else if (arg == "CUT")
                arg = folder_.file("cut.png");
            else if (arg == "NOISE")
                arg = writeNoise();
        }
        if (!named)
            args.push_back(folder_.file("out"));
        return args;
    }

    // Nothing of the file set was written.
    bool wroteNothing() const {
        return !fs::exists(folder_ / "out.htm") && !fs::exists(folder_ / "out.gif") &&
               !fs::exists(folder_ / "out-cell.gif");
    }

private:
    // A 1000 × 1000 picture of random colours, each pixel its own.
    std::string writeNoise() const {
        const std::string path = folder_.file("noise.ppm");
        std::ofstream out(path, std::ios::binary);
        out << "P6\n1000 1000\n255\n";
        std::uint32_t state = 12345;
        for (int i = 0; i < 3'000'000; ++i) {
            state = state * 1664525U + 1013904223U;
            out.put(static_cast<char>(state >> 24));
        }
        return path;
    }

    std::string outName(const std::string& token) const {
        if (token == "OUT_IN_MISSING")
            return folder_.file("missing/out");
        if (token == "OUT_THROUGH_FILE")
            return folder_.file("file.txt/out");
        fs::create_symlink("elsewhere", folder_ / ".plaxon.lock");
        return folder_.file("out");
    }

    TestDir folder_;
};

class RefusedRequest : public testing::TestWithParam<RequestCase> {};

// Each is refused with exit status 2, a message naming the cause, and nothing written.
TEST_P(RefusedRequest, ExitsWithTwoAndWritesNothing) {
    const RequestFolder folder;
    const CliRun run = runCli(folder.resolve(GetParam().args));
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
    EXPECT_TRUE(folder.wroteNothing());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedRequest,
    testing::Values(
        RequestCase{"PatternLinkLoop",
                    {"--cell-pattern", "LOOP", "--cell-file"},
                    "it is a loop of symbolic links, which leads to no file"},
        RequestCase{
            "PatternLongName", {"--cell-pattern", "LONG", "--cell-file"}, "File name too long"},
        RequestCase{
            "PatternThroughAFile", {"--cell-pattern", "THROUGH", "--cell-file"}, "Not a directory"},
        RequestCase{"PatternFolder", {"--cell-pattern", "FOLDER", "--cell-file"}, "is a folder"},
        RequestCase{"PatternNoPicture",
                    {"--cell-pattern", "TEXT", "--cell-file"},
                    "not a picture of a known format"},
        RequestCase{"PatternCutShort",
                    {"--cell-pattern", "CUT", "--cell-file"},
                    "the file ends before the picture does"},
        RequestCase{"DumpLinkLoop",
                    {"--animation", "moving-stripes", "--dump-frames", "LOOP"},
                    "--dump-frames: cannot use"},
        RequestCase{"DumpLongName",
                    {"--animation", "moving-stripes", "--dump-frames", "LONG"},
                    "File name too long"},
        RequestCase{"DumpThroughAFile",
                    {"--animation", "moving-stripes", "--dump-frames", "THROUGH"},
                    "Not a directory"},
        RequestCase{"MissingPicture",
                    {"--animation", "dynamic-picture", "--picture", "missing.png"},
                    "--picture: no such file: 'missing.png'"},
        RequestCase{"PictureLinkLoop",
                    {"--animation", "dynamic-picture", "--picture", "LOOP"},
                    "loop': it is a loop of symbolic links, which leads to no file"},
        RequestCase{"PictureFolder",
                    {"--animation", "dynamic-picture", "--picture", "FOLDER"},
                    "is a folder, not a file"},
        RequestCase{"PictureNoPicture",
                    {"--animation", "dynamic-picture", "--picture", "TEXT"},
                    "Cannot load the picture"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Names, RefusedRequest,
    testing::Values(
        RequestCase{"InAMissingFolder", {"OUT_IN_MISSING"}, "No such file or directory"},
        RequestCase{"BelowAFile", {"OUT_THROUGH_FILE"}, "Not a directory"},
        RequestCase{"BesideALinkAtTheLock",
                    {"OUT_BESIDE_LINKED_LOCK"},
                    ".plaxon.lock is a symbolic link, which a save never follows"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Numbers, RefusedRequest,
    testing::Values(RequestCase{"Hexadecimal", {"--border", "0x10"}, "--border: '0x10' is not"},
                    RequestCase{"Empty", {"--border", ""}, "--border: needs a number"},
                    RequestCase{"OnlySpaces", {"--rows", "  "}, "--rows: needs a number"},
                    RequestCase{"Exponent", {"--rows", "1e3"}, "'1e3' is not"},
                    RequestCase{"TwoNumbers", {"--rows", "5 5"}, "'5 5' is not"},
                    RequestCase{"LoneSign", {"--rows", "-"}, "'-' is not"},
                    RequestCase{"BeyondInt", {"--rows", "2147483648"}, "out of range"},
                    RequestCase{"BelowInt", {"--pattern-margin", "-2147483649"}, "out of range"},
                    RequestCase{"GivenTwice",
                                {"--rows", "2", "--rows", "3"},
                                "--rows: given twice; give it once"},
                    RequestCase{"SeedBeyond32Bits",
                                {"--animation", "flowing-clouds", "--seed", "4294967296"},
                                "--seed: '4294967296' is out of range"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    NotApplying, RefusedRequest,
    testing::Values(
        RequestCase{"PictureToMovingStripes",
                    {"--animation", "moving-stripes", "--picture", "a.png"},
                    "--picture does not apply to Moving Stripes; it applies only to Dynamic "
                    "Picture"},
        RequestCase{"ColorsToMovingStripes",
                    {"--animation", "moving-stripes", "--colors", "3"},
                    "--colors does not apply to Moving Stripes; it applies to Blinking Clouds "
                    "and Flowing Clouds"},
        RequestCase{"CloudColorToRotatingStripes",
                    {"--animation", "rotating-stripes", "--cloud-color1", "White"},
                    "--cloud-color1 to --cloud-color5 does not apply to Rotating Stripes"},
        RequestCase{"AngleToRotatingStripes",
                    {"--animation", "rotating-stripes", "--angle", "0"},
                    "--angle does not apply to Rotating Stripes; it applies to Moving Stripes, "
                    "Flowing Clouds and Dynamic Picture"},
        RequestCase{"StripesToBlinkingClouds",
                    {"--animation", "blinking-clouds", "--stripes", "3"},
                    "--stripes does not apply to Blinking Clouds; it applies to Moving Stripes "
                    "and Rotating Stripes"},
        RequestCase{"LengthToFlowingClouds",
                    {"--animation", "flowing-clouds", "--length", "3"},
                    "--length does not apply to Flowing Clouds; it applies only to Blinking "
                    "Clouds"},
        RequestCase{"SeedToDynamicPicture",
                    {"--animation", "dynamic-picture", "--picture", "a.png", "--seed", "1"},
                    "--seed does not apply to Dynamic Picture"},
        RequestCase{"TileWithoutAnimation",
                    {"--tile"},
                    "--tile needs --animation; it applies only to Moving Stripes"},
        RequestCase{"WidthWithoutAnimation", {"--width", "30"}, "--width needs --animation"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Sizes, RefusedRequest,
    testing::Values(
        // 1000 frames of 1000 × 1000 noise, its first frames sampled; refused before the
        // animation is written.
        RequestCase{"LargeAnimationWithoutForce",
                    {"--animation", "dynamic-picture", "--picture", "NOISE", "--width", "1000",
                     "--height", "1000", "--speed", "1"},
                    "The animation would take about 1.4 GB; give --force to write it anyway"},
        RequestCase{"TooManyCellsForAPattern",
                    {"--rows", "2000", "--columns", "2000", "--hide-cells", "--cell-pattern",
                     "rect", "--cell-file"},
                    "The table has too many cells for a cell pattern"},
        RequestCase{"TableTooLargeForAPattern",
                    {"--table-width", "16000", "--table-height", "16000", "--cell-pattern", "rect",
                     "--cell-file"},
                    "The table is too large"},
        // Lossless WebP of noise takes about twice a GIF's bytes.
        RequestCase{"LargeWebPWithoutForce",
                    {"--animation", "dynamic-picture", "--picture", "NOISE", "--width", "1000",
                     "--height", "1000", "--speed", "1", "--format", "webp"},
                    "The animation would take about 3.0 GB; give --force to write it anyway"},
        RequestCase{"TooManyFramePixels",
                    {"--animation", "moving-stripes", "--width", "8000", "--height", "8000",
                     "--speed", "1", "--stripe-width", "40", "--force"},
                    "The animation is too long"},
        RequestCase{"DumpBeyondItsLimit",
                    {"--animation", "moving-stripes", "--width", "8000", "--height", "8000",
                     "--speed", "1", "--stripe-width", "20", "--force", "--dump-frames", "FOLDER"},
                    "--dump-frames would write 9.6 GB, more than the 4.3 GB allowed"}),
    caseName);

struct NumberCase {
    const char* text;
    int border;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << "'" << c.text << "'";
}

class NumberReading : public testing::TestWithParam<NumberCase> {};

// Decimal as the program's fields read it, spaces around the number allowed on both sides. A
// border of 0 becomes the table's least, 1.
TEST_P(NumberReading, IsDecimal) {
    const TestDir folder;
    const CliRun run = runCli({"--json", "--border", GetParam().text, folder.file("t")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["table"]["border"], GetParam().border);
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberReading,
                         testing::Values(NumberCase{"010", 10}, NumberCase{" 5 ", 5},
                                         NumberCase{"\t7", 7}, NumberCase{"8  ", 8},
                                         NumberCase{"-0", 1}, NumberCase{"+5", 5},
                                         NumberCase{"000", 1}));

// A NAME whose cell pattern file's name would be too long is written when no cell pattern file
// is asked for; when one is, the message names that file.
TEST(CliRequest, ANameTooLongOnlyForTheCellFileMattersOnlyWithOne) {
    const TestDir folder;
    const std::string name = folder.file(std::string(248, 'a'));
    const CliRun plain = runCli({name});
    EXPECT_EQ(plain.exitStatus, 0) << plain.err;
    EXPECT_TRUE(fs::exists(name + ".htm"));
    const CliRun withCells = runCli({"--cell-pattern", "rect", "--cell-file", name});
    EXPECT_EQ(withCells.exitStatus, 2);
    EXPECT_NE(withCells.err.find(name + "-cell.gif: File name too long"), std::string::npos)
        << withCells.err;
}

TEST(CliRequest, AnOptionWithoutItsValueSaysSo) {
    const CliRun run = runCli({"--rows"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "plaxon-cli: --rows: needs a value\n");
}

TEST(CliRequest, JsonOfANameThatIsNoUtf8ShowsTheReplacementCharacter) {
    const TestDir folder;
    const std::string name = folder.file(
        "bad\xff"
        "name");
    const CliRun run = runCli({"--json", name});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["page"], folder.file("bad\xEF\xBF\xBD"
                                        "name.htm"));
    EXPECT_TRUE(fs::exists(name + ".htm"));  // the file itself has the name's bytes
}

TEST(CliRequest, JsonThatCannotBeWrittenExitsWithOne) {
    const TestDir folder;
    const CliRun run = runCliWritingTo({"--json", folder.file("t")}, "/dev/full");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Cannot write the JSON report: No space left on device"),
              std::string::npos)
        << run.err;
}

struct PlantedCase {
    const char* name;
    bool link;  // a link to a file elsewhere, or a file of the frame's name
};

void PrintTo(const PlantedCase& c, std::ostream* os) {
    *os << c.name;
}

class PlantedFrame : public testing::TestWithParam<PlantedCase> {};

// A frame's name already taken is never written through: the dump and the save fail, the
// message names the frame and the reason, the planted file's target is untouched, and no frame
// of the run is left.
TEST_P(PlantedFrame, IsLeftAlone) {
    const TestDir folder;
    const fs::path dump = folder / "dump";
    fs::create_directory(dump);
    const fs::path target = folder / "precious.txt";
    std::ofstream(target) << "precious";
    const fs::path planted = dump / "frame-00002.ppm";
    if (GetParam().link)
        fs::create_symlink(target, planted);
    else
        fs::copy_file(target, planted);

    const CliRun run = runCli({"--animation", "moving-stripes", "--width", "20", "--height", "20",
                               "--dump-frames", dump.string(), folder.file("out")});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Cannot write the frame " + planted.string() + ": File exists"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(target), "precious");
    EXPECT_EQ(readFile(planted), "precious");
    // The frames this run wrote are gone again: the folder holds what it held before.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dump))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"frame-00002.ppm"});
    EXPECT_FALSE(fs::exists(folder / "out.gif"));
}

INSTANTIATE_TEST_SUITE_P(Names, PlantedFrame,
                         testing::Values(PlantedCase{"Link", true}, PlantedCase{"File", false}),
                         [](const testing::TestParamInfo<PlantedCase>& planted) {
                             return planted.param.name;
                         });

}  // namespace
}  // namespace plaxon::test
