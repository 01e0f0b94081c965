#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/clips/AviReader.h"
#include "core/clips/PreviewClips.h"

namespace plaxon {

// In the clip's own namespace, where GoogleTest looks for it.
static void PrintTo(const PreviewClip& clip, std::ostream* os) {
    *os << clip.title;
}

namespace {

// The clips the build made for the animation type chooser, one per type.
class PreviewClipFile : public testing::TestWithParam<PreviewClip> {};

TEST_P(PreviewClipFile, DecodesToItsFramesAtTenPerSecond) {
    const PreviewClip& entry = GetParam();
    const std::string path = std::string(PLAXON_DATA_DIR "/") + std::string(kPreviewClipFolder) +
                             "/" + std::string(entry.fileName);
    const Result<AviClip> clip = readAvi(path);
    ASSERT_TRUE(clip) << path << ": " << clip.message();
    EXPECT_EQ(clip->width, kPreviewClipWidth);
    EXPECT_EQ(clip->height, kPreviewClipHeight);
    EXPECT_EQ(clip->microsecondsPerFrame, 100'000u);
    ASSERT_EQ(static_cast<int>(clip->frames.size()), entry.frames);

    // It moves: the frames are not all the same picture, and none is one flat colour.
    std::set<std::vector<std::uint8_t>> pictures;
    for (const AviFrame& frame : clip->frames) {
        pictures.insert(frame.pixels);
        const std::set<std::uint8_t> indices(frame.pixels.begin(), frame.pixels.end());
        EXPECT_GT(indices.size(), 1u);
    }
    EXPECT_GT(pictures.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Chooser, PreviewClipFile, testing::ValuesIn(kPreviewClips),
                         [](const testing::TestParamInfo<PreviewClip>& param) {
                             std::string name(param.param.fileName);
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace plaxon
