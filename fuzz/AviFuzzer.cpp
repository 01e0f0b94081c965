// Any bytes as a preview clip: the reader must refuse them with an error or decode a clip that
// the writer writes again and the reader reads back the same.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/clips/AviReader.h"
#include "core/clips/AviWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plaxon;
    const Result<AviClip> clip = decodeAvi(std::span<const std::uint8_t>(data, size));
    if (!clip) {
        return 0;
    }
    const auto written = encodeAvi(clip.value());
    if (!written) {
        __builtin_trap();  // a clip the reader accepts is one the writer can write
    }
    const Result<AviClip> again = decodeAvi(written.value());
    if (!again || again->width != clip->width || again->height != clip->height ||
        again->microsecondsPerFrame != clip->microsecondsPerFrame ||
        again->frames.size() != clip->frames.size()) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < clip->frames.size(); ++i) {
        if (again->frames[i].pixels != clip->frames[i].pixels ||
            again->frames[i].palette != clip->frames[i].palette) {
            __builtin_trap();
        }
    }
    return 0;
}
