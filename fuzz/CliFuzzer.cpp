// The command line's options fed into the generators and their saves: bytes choose an
// animation kind and a set of options, each with a small value, an extreme one, any number or
// text that is no number. Sizes are small or far too large, so an accepted run stays short and
// a refused one must be refused before any work. Everything is written into a temporary folder.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliParser.h"
#include "cli/CliRun.h"
#include "core/image/BmpWriter.h"
#include "fuzz/FuzzFolder.h"

namespace {

constexpr std::array<const char*, 6> kKinds = {"",
                                               "moving-stripes",
                                               "rotating-stripes",
                                               "blinking-clouds",
                                               "flowing-clouds",
                                               "dynamic-picture"};

// Options whose value is a size: small, or beyond anything a frame may have.
constexpr std::array<const char*, 4> kSizeOptions = {"--width", "--height", "--table-width",
                                                     "--table-height"};

constexpr std::array<const char*, 21> kNumberOptions = {"--border",
                                                        "--rows",
                                                        "--columns",
                                                        "--angle",
                                                        "--speed",
                                                        "--stripes",
                                                        "--stripe-width",
                                                        "--stripe-distance",
                                                        "--colors",
                                                        "--cloud-size",
                                                        "--cloud-bumps",
                                                        "--cloud-squeeze",
                                                        "--cloud-gradient",
                                                        "--cloud-distance",
                                                        "--clouds-per-second",
                                                        "--color-shift",
                                                        "--length",
                                                        "--pattern-border",
                                                        "--pattern-margin",
                                                        "--pattern-radius",
                                                        "--seed"};

constexpr std::array<const char*, 13> kColorOptions = {
    "--cell-color",    "--page-color",    "--background-color", "--stripe-color1",
    "--stripe-color2", "--stripe-color3", "--stripe-color4",    "--stripe-color5",
    "--cloud-color1",  "--cloud-color2",  "--cloud-color3",     "--cloud-color4",
    "--cloud-color5"};

// --tile makes a frame of whole pattern tiles; its stripes are kept narrow (tileStripes) so
// the tiles stay a few hundred pixels a side.
constexpr std::array<const char*, 10> kFlags = {"--hide-cells",         "--show-cells",
                                                "--no-dither",          "--dither",
                                                "--background-stripes", "--no-background-stripes",
                                                "--fit-to-cell",        "--cell-file",
                                                "--no-cell-file",       "--tile"};

// Small sizes unless the input gives its own, so that a run stays short; the animation's only
// with an animation, where they apply.
constexpr std::array<std::array<const char*, 2>, 2> kSmallAnimation = {
    {{"--width", "24"}, {"--height", "24"}}};
constexpr std::array<std::array<const char*, 2>, 2> kSmallTable = {
    {{"--table-width", "48"}, {"--table-height", "32"}}};

constexpr std::array<int, 13> kExtremes = {
    INT_MIN, INT_MIN + 1, -1, 0, 1, 2, INT_MAX, INT_MAX - 1, 65536, 1 << 24, 1000000, 16385, 1000};

// Texts that are no number, and decimal ones written unusually ("010" is ten).
constexpr std::array<const char*, 16> kNotNumbers = {
    "",    "abc", "1e9", "99999999999999999999", "-",           "0x10", " 5",        "+7", "5.5",
    "010", " 5 ", "-0",  "4294967296",           "-2147483649", "  ",   "2147483648"};

constexpr std::array<const char*, 6> kColors = {"#000000", "#ffffff", "#12ab9f",
                                                "White",   "Teal",    "#zzzzzz"};

std::string number(FuzzedDataProvider& input, bool size) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return std::to_string(input.ConsumeIntegralInRange(-5, size ? 40 : 60));
        case 1:
            return std::to_string(input.PickValueInArray(kExtremes));
        case 2:
            // Any number; a size only beyond the largest frame, so the run is refused at once.
            return size ? std::to_string(input.ConsumeIntegralInRange(65536, INT_MAX))
                        : std::to_string(input.ConsumeIntegral<int>());
        default:
            return input.PickValueInArray(kNotNumbers);
    }
}

void addUnlessGiven(std::vector<std::string>& args,
                    const std::array<std::array<const char*, 2>, 2>& defaults) {
    for (const auto& [option, value] : defaults) {
        if (std::find(args.begin(), args.end(), option) == args.end()) {
            args.insert(args.end(), {option, value});
        }
    }
}

// Narrow stripes in place of any the input chose, so that whole tiles stay small.
void tileStripes(std::vector<std::string>& args, FuzzedDataProvider& input) {
    for (const char* option : {"--stripe-width", "--stripe-distance"}) {
        for (auto at = std::find(args.begin(), args.end(), option); at != args.end();
             at = std::find(args.begin(), args.end(), option)) {
            args.erase(at, std::min(at + 2, args.end()));
        }
    }
    args.insert(args.end(),
                {"--stripe-width", std::to_string(input.ConsumeIntegralInRange(1, 3)),
                 "--stripe-distance", std::to_string(input.ConsumeIntegralInRange(0, 3))});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plaxon;
    static const fuzz::FuzzFolder folder;
    static const std::string picture = [] {
        // A 2 x 2 PPM picture of four colours.
        static constexpr std::uint8_t kPpm[] = {'P', '6', ' ',  '2', ' ', '2', ' ', '2',
                                                '5', '5', '\n', 255, 0,   0,   0,   255,
                                                0,   0,   0,    255, 255, 255, 255};
        return folder.write("picture.ppm", kPpm, sizeof kPpm);
    }();
    static const std::string bitmap = [] {
        // A 2 x 2 black-and-white pattern bitmap.
        const std::string path = folder.file("pattern.bmp");
        if (!writeBmp(path, BmpImage{2, 2, {0, 1, 1, 0}, {kBlack, kWhite}}, 1)) {
            __builtin_trap();
        }
        return path;
    }();

    FuzzedDataProvider input(data, size);
    std::vector<std::string> args = {"plaxon-cli", folder.file("table")};
    const std::string kind = input.PickValueInArray(kKinds);
    if (!kind.empty()) {
        args.insert(args.end(), {"--animation", kind});
    }
    const int count = input.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        switch (input.ConsumeIntegralInRange(0, 6)) {
            case 0:
                args.insert(args.end(),
                            {input.PickValueInArray(kSizeOptions), number(input, true)});
                break;
            case 1:
            case 2:
                args.insert(args.end(),
                            {input.PickValueInArray(kNumberOptions), number(input, false)});
                break;
            case 3:
                args.insert(args.end(), {input.PickValueInArray(kColorOptions),
                                         input.PickValueInArray(kColors)});
                break;
            case 4:
                args.emplace_back(input.PickValueInArray(kFlags));
                break;
            case 5: {
                const int which = input.ConsumeIntegralInRange(0, 3);
                const char* choices[] = {"rect", "roundrect", bitmap.c_str(), "missing.bmp"};
                args.insert(args.end(), {"--cell-pattern", choices[which]});
                break;
            }
            default:
                args.insert(
                    args.end(),
                    {"--picture", input.ConsumeBool() ? picture : folder.file("no-picture.png")});
                break;
        }
    }
    if (input.ConsumeBool()) {
        args.emplace_back("--json");
    }
    addUnlessGiven(args, kSmallTable);
    if (!kind.empty()) {
        addUnlessGiven(args, kSmallAnimation);
    }
    if (std::find(args.begin(), args.end(), "--tile") != args.end()) {
        tileStripes(args, input);
    }

    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    const ParsedCommandLine parsed =
        parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    if (parsed.options) {
        const int status = runCommandLine(*parsed.options, out, err);
        // Every failure is reported, and only failures are.
        if ((status == 0) != err.str().empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
