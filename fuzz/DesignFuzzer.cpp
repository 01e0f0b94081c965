// A design file of any bytes, read as --design and File > Open read it. A design that is
// accepted is written and read back, and its text is then the same again; anything refused has
// a message. The folder holds the picture and the bitmap the seeds name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/design/DesignFile.h"
#include "fuzz/FuzzFolder.h"

namespace {

// The files the seed designs name, beside the design.
bool writeNamedFiles(const plaxon::fuzz::FuzzFolder& folder) {
    static constexpr std::uint8_t kPicture[] = {'P', '6', ' ', '1',  ' ', '1', ' ',
                                                '2', '5', '5', '\n', 10,  20,  30};
    folder.write("tile.ppm", kPicture, sizeof kPicture);
    folder.write("Dots.bmp", kPicture, sizeof kPicture);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plaxon;
    static const fuzz::FuzzFolder folder;
    static const bool written = writeNamedFiles(folder);
    (void)written;
    const std::string path = folder.file("design.plaxon");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Result<Design> design = parseDesign(text, path);
    if (!design) {
        if (design.message().empty())
            __builtin_trap();
        return 0;
    }
    const std::string written1 = designText(design.value(), path);
    const Result<Design> again = parseDesign(written1, path);
    if (!again || designText(again.value(), path) != written1)
        __builtin_trap();
    return 0;
}
