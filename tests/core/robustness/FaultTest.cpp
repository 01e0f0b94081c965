// Files that cannot be written, made so in ways that hold for root too: a path through a
// regular file (ENOTDIR), a file-size limit (EFBIG, as on a full disk) and an immutable folder.
// For the page, the animation (GIF, and WebP written frame by frame) and the cell pattern file,
// through the core and through plaxon-cli: a clear error, the previous file intact, no temporary
// file left, and the next save works. Then plaxon-cli killed in the middle of a long save.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/anim/stripes/MovingStripesGen.h"
#include "core/cellpattern/MaskBuilder.h"
#include "core/image/BmpWriter.h"
#include "core/save/AnimationSave.h"
#include "core/save/CellPatternSave.h"
#include "core/table/TableModel.h"
#include "tests/core/robustness/FaultSupport.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

enum class Written { Page, Animation, WebPAnimation, CellPattern };

std::string suffix(Written what) {
    switch (what) {
        case Written::Page:
            return ".htm";
        case Written::Animation:
            return ".gif";
        case Written::WebPAnimation:
            return ".webp";
        default:
            return "-cell.gif";
    }
}

std::string writtenName(Written what) {
    switch (what) {
        case Written::Page:
            return "Page";
        case Written::Animation:
            return "Animation";
        case Written::WebPAnimation:
            return "WebPAnimation";
        default:
            return "CellPattern";
    }
}

void PrintTo(Written what, std::ostream* os) {
    *os << writtenName(what);
}

// Writes one file of the table "table" in `folder` the way the program does.
Status write(Written what, const fs::path& folder) {
    const std::string path = (folder / ("table" + suffix(what))).string();
    switch (what) {
        case Written::Page:
            return TableModel().writePage(path, "");
        case Written::Animation: {
            MovingStripesGen gen;
            gen.setWidth(30);
            gen.setHeight(30);
            gen.setAnimationPath(path);
            return saveAnimation(gen).status();
        }
        case Written::WebPAnimation: {
            // Large enough that frames reach the disk before the last is added.
            MovingStripesGen gen;
            gen.setWidth(200);
            gen.setHeight(120);
            gen.setAngle(30);
            gen.setOutput({AnimationFormat::WebP, true, std::nullopt});
            gen.setAnimationPath(path);
            return saveAnimation(gen).status();
        }
        default: {
            MovingStripesGen gen;
            gen.setCellPatternPath(path);
            if (Status built = MaskBuilder(gen).buildRectangles(5, 0); !built)
                return built;
            return writeCellPatternFile(gen);
        }
    }
}

constexpr const char* kPrevious = "the previous file, kept whole";

class CoreFaultTest : public testing::TestWithParam<Written> {
protected:
    fs::path target() const { return dir_.path() / ("table" + suffix(GetParam())); }
    void writePrevious() const { std::ofstream(target(), std::ios::binary) << kPrevious; }

    test::TestDir dir_;
};

TEST_P(CoreFaultTest, APathThroughAFileIsAClearError) {
    const fs::path notAFolder = dir_.path() / "plain-file";
    std::ofstream(notAFolder) << "not a folder";
    const Status written = write(GetParam(), notAFolder);
    ASSERT_FALSE(written.isOk());
    EXPECT_EQ(written.message().rfind("Cannot open " + notAFolder.string(), 0), 0u)
        << written.message();
    EXPECT_EQ(test::folderEntries(dir_.path()), std::vector<std::string>{"plain-file"});
    EXPECT_TRUE(write(GetParam(), dir_.path()).isOk());
}

TEST_P(CoreFaultTest, AFullDiskKeepsThePreviousFile) {
    writePrevious();
    const fs::path folder = dir_.path();
    const std::string report = test::runUnderFileSizeLimit([&] {
        const Status failed = write(GetParam(), folder);
        std::string text = failed ? "written" : "failed: " + failed.message();
        text += test::readFile(target()) == kPrevious ? "|intact" : "|damaged";
        text += test::folderEntries(folder).size() == 1 ? "|clean" : "|left files";
        test::liftFileSizeLimit();
        text += write(GetParam(), folder) ? "|works" : "|broken";
        return text;
    });
    EXPECT_EQ(report.rfind("failed: Cannot ", 0), 0u) << report;
    EXPECT_NE(report.find("|intact|clean|works"), std::string::npos) << report;
    EXPECT_NE(report.find("File too large"), std::string::npos) << report;
}

TEST_P(CoreFaultTest, AFolderThatRefusesNewFilesKeepsThePreviousFile) {
    writePrevious();
    {
        const test::ImmutableFolder locked(dir_.path());
        if (!locked.active()) {
            GTEST_SKIP() << "chattr +i is not available here";
        }
        const Status written = write(GetParam(), dir_.path());
        ASSERT_FALSE(written.isOk());
        EXPECT_EQ(written.message(),
                  "Cannot open " + target().string() + ": Operation not permitted");
        EXPECT_EQ(test::readFile(target()), kPrevious);
        EXPECT_EQ(test::folderEntries(dir_.path()).size(), 1u);
    }
    EXPECT_TRUE(write(GetParam(), dir_.path()).isOk());
    EXPECT_NE(test::readFile(target()), kPrevious);
}

INSTANTIATE_TEST_SUITE_P(Files, CoreFaultTest,
                         testing::Values(Written::Page, Written::Animation, Written::WebPAnimation,
                                         Written::CellPattern),
                         [](const testing::TestParamInfo<Written>& param) {
                             return writtenName(param.param);
                         });

// The command line's options that write each file, besides the page.
std::vector<std::string> cliArgs(Written what, const fs::path& stem) {
    switch (what) {
        case Written::Page:
            return {stem.string()};
        case Written::Animation:
            return {stem.string(), "--animation", "moving-stripes", "--width", "30",
                    "--height",    "30"};
        case Written::WebPAnimation:
            return {stem.string(), "--animation", "moving-stripes", "--width", "200",
                    "--height",    "120",         "--angle",        "30",      "--format",
                    "webp"};
        default:
            return {stem.string(), "--cell-pattern", "rect", "--cell-file"};
    }
}

class CliFaultTest : public testing::TestWithParam<Written> {
protected:
    // A first run writes the files the faulty run must leave alone.
    void writePrevious() {
        const test::ProcessResult first = test::runCli(cliArgs(GetParam(), dir_.path() / "table"));
        ASSERT_TRUE(first.exited && first.status == 0) << first.err;
        previous_ = test::folderEntries(dir_.path());
        for (const std::string& name : previous_) {
            bytes_.push_back(test::readFile(dir_.path() / name));
        }
    }
    void expectPreviousIntact() const {
        EXPECT_EQ(test::folderEntries(dir_.path()), previous_);
        for (std::size_t i = 0; i < previous_.size(); ++i) {
            EXPECT_EQ(test::readFile(dir_.path() / previous_[i]), bytes_[i]) << previous_[i];
        }
    }
    static void expectWriteError(const test::ProcessResult& run) {
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind("plaxon-cli: Cannot ", 0), 0u) << run.err;
    }

    test::TestDir dir_;
    std::vector<std::string> previous_;
    std::vector<std::string> bytes_;
};

// A NAME below a regular file is a wrong request, refused before anything is written.
TEST_P(CliFaultTest, APathThroughAFileIsRefusedWithExitStatus2) {
    const fs::path notAFolder = dir_.path() / "plain-file";
    std::ofstream(notAFolder) << "not a folder";
    const test::ProcessResult run = test::runCli(cliArgs(GetParam(), notAFolder / "table"));
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("plaxon-cli: Cannot ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(": Not a directory"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(notAFolder.string()), std::string::npos) << run.err;
    EXPECT_EQ(test::folderEntries(dir_.path()), std::vector<std::string>{"plain-file"});
}

TEST_P(CliFaultTest, AFullDiskFailsAndKeepsThePreviousFiles) {
    writePrevious();
    const test::ProcessResult run =
        test::runCli(cliArgs(GetParam(), dir_.path() / "table"), [] { test::limitFileSize(); });
    expectWriteError(run);
    expectPreviousIntact();
}

TEST_P(CliFaultTest, AFolderThatRefusesNewFilesFailsAndKeepsThePreviousFiles) {
    writePrevious();
    const test::ImmutableFolder locked(dir_.path());
    if (!locked.active()) {
        GTEST_SKIP() << "chattr +i is not available here";
    }
    expectWriteError(test::runCli(cliArgs(GetParam(), dir_.path() / "table")));
    expectPreviousIntact();
}

INSTANTIATE_TEST_SUITE_P(Files, CliFaultTest,
                         testing::Values(Written::Page, Written::Animation, Written::WebPAnimation,
                                         Written::CellPattern),
                         [](const testing::TestParamInfo<Written>& param) {
                             return writtenName(param.param);
                         });

// Stopped while it writes a long animation, plaxon-cli leaves the previous page, animation and
// cell pattern file whole: the new ones were still temporary files beside them. A signal it can
// catch (Ctrl+C, a termination request) also takes those temporary files away; SIGKILL cannot.
class StoppedSaveTest : public testing::TestWithParam<int> {};

TEST_P(StoppedSaveTest, StoppingTheCommandLineMidSaveKeepsThePreviousFiles) {
    const int signal = GetParam();
    const test::TestDir dir;
    const fs::path stem = dir.path() / "table";
    const std::string picture = dir.file("tile.bmp");
    BmpImage tile{100, 100, std::vector<std::uint8_t>(100 * 100), {kBlack, kWhite}};
    for (std::size_t i = 0; i < tile.pixels.size(); ++i) {
        tile.pixels[i] = static_cast<std::uint8_t>((i / 7 + i / 300) % 2);
    }
    ASSERT_TRUE(writeBmp(picture, tile, 1));
    const std::vector<std::string> common = {
        stem.string(), "--animation", "dynamic-picture", "--picture", picture,
        "--angle",     "0",           "--cell-pattern",  "rect",      "--cell-file"};
    std::vector<std::string> quick = common;
    quick.insert(quick.end(), {"--width", "100", "--height", "100", "--speed", "200"});
    ASSERT_EQ(test::runCli(quick).status, 0);
    const std::vector<std::string> names = {"table-cell.gif", "table.gif", "table.htm"};
    std::vector<std::string> previous;
    for (const std::string& name : names) {
        previous.push_back(test::readFile(dir.path() / name));
    }
    const auto expectPrevious = [&] {
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(test::readFile(dir.path() / names[i]), previous[i]) << names[i];
        }
    };

    // 1400 x 1400 pixels sliding one pixel a frame, on a table with more cells: 1400 frames,
    // many seconds of writing, and a new cell pattern file waiting beside the old one. Their
    // estimate passes 1 GiB, hence --force.
    std::vector<std::string> slow = common;
    slow.insert(slow.end(),
                {"--width", "1400", "--height", "1400", "--speed", "1", "--rows", "5", "--force"});
    const pid_t child = test::startCli(slow);
    const auto temporaryFiles = [&dir] {
        int count = 0;
        for (const std::string& name : test::folderEntries(dir.path())) {
            count += name.rfind(".table", 0) == 0 && name != ".plaxon.lock" ? 1 : 0;
        }
        return count;
    };
    // Stopped as soon as its temporary animation file appears, that is while it writes frames.
    bool writing = false;
    int status = 0;
    while (!writing && ::waitpid(child, &status, WNOHANG) == 0) {
        writing = fs::exists(dir.path() / ".plaxon.lock") && temporaryFiles() > 1;
        if (!writing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_TRUE(writing) << "plaxon-cli ended before it wrote";
    ::kill(child, signal);
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "plaxon-cli did not end by the signal";
    EXPECT_EQ(WTERMSIG(status), signal);
    expectPrevious();
    if (signal != SIGKILL) {
        EXPECT_EQ(temporaryFiles(), 0);
        EXPECT_FALSE(fs::exists(dir.path() / ".plaxon.lock"));
    }

    // The next run writes as usual, a lock file left by a killed run does not stop it, and the
    // temporaries that run left are gone with it.
    ASSERT_EQ(test::runCli(quick).status, 0);
    expectPrevious();
    EXPECT_EQ(temporaryFiles(), 0);
    EXPECT_FALSE(fs::exists(dir.path() / ".plaxon.lock"));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedSaveTest, testing::Values(SIGINT, SIGTERM, SIGKILL),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(sigabbrev_np(param.param));
                         });

}  // namespace
}  // namespace plaxon
