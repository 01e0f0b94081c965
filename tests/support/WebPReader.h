#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plaxon::test {

// An animated WebP as a browser shows it, read back with libwebp's demuxing decoder.
struct DecodedWebP {
    bool ok = false;
    int loopCount = -1;
    int width = 0;
    int height = 0;
    std::vector<std::vector<std::uint8_t>> frames;  // each composed frame, RGBA row by row
    std::vector<int> endsMs;                        // when each composed frame ends
};
DecodedWebP decodeAnimatedWebP(const std::string& path);

// A still WebP picture, RGBA row by row; ok is false when it does not decode.
struct DecodedPicture {
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
DecodedPicture decodeStillWebP(const std::string& path);

}  // namespace plaxon::test
