/*
 * Turns a palette picture into the bytes of a bitmap in memory, then writes them out in one go.
 * The checks come first, and the encoder relies on them for its size arithmetic and its pixel
 * packing. Headers, palette and rows are appended in file order, with the offsets computed
 * beforehand from the stride and the palette size.
 */
#include "core/image/BmpWriter.h"

#include <algorithm>
#include <cstddef>
#include <fstream>

#include "core/base/LittleEndian.h"

namespace plaxon {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// Keeps the file size within the header's 32-bit fields: at 8 bits, 32767 rows of 32768 bytes plus
// 1078 bytes before them make about 1.07 billion.
constexpr int kMaxSide = 0x7FFF;

// The order matters: the depth is known to be 1 or 8 before it is used as a shift, and the sides
// are positive before they are converted to unsigned and multiplied.
Status checkImage(const BmpImage& image, int bitsPerPixel) {
    if (bitsPerPixel != 1 && bitsPerPixel != 8) {
        return Error{"A bitmap is written with 1 or 8 bits per pixel."};
    }
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        return Error{"The bitmap's size must be from 1 to 32767 pixels each way."};
    }
    const std::size_t colours = std::size_t{1} << bitsPerPixel;
    if (image.palette.empty() || image.palette.size() > colours) {
        return Error{"The bitmap's palette does not suit its depth."};
    }
    if (image.pixels.size() !=
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        return Error{"The bitmap's pixels do not match its size."};
    }
    const bool indexed = std::all_of(image.pixels.begin(), image.pixels.end(),
                                     [&](auto index) { return index < image.palette.size(); });
    if (!indexed) {
        return Error{"A pixel of the bitmap has no colour in its palette."};
    }
    return Status::ok();
}

}  // namespace

Result<std::vector<std::uint8_t>> encodeBmp(const BmpImage& image, int bitsPerPixel) {
    if (Status checked = checkImage(image, bitsPerPixel); !checked) {
        return Error{checked.message()};
    }
    const auto width = static_cast<std::size_t>(image.width);
    const auto height = static_cast<std::size_t>(image.height);
    const auto depth = static_cast<std::size_t>(bitsPerPixel);
    // Rows are padded to a multiple of 4 bytes: 10 pixels take (10 + 31) / 32 * 4 = 4 bytes at 1
    // bit and (80 + 31) / 32 * 4 = 12 at 8 bits.
    const std::size_t stride = (width * depth + 31) / 32 * 4;
    const std::size_t dataOffset = kFileHeaderSize + kInfoHeaderSize + 4 * image.palette.size();
    const std::size_t fileSize = dataOffset + stride * height;

    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    append32(out, static_cast<std::uint32_t>(fileSize));
    append32(out, 0);
    append32(out, static_cast<std::uint32_t>(dataOffset));
    append32(out, kInfoHeaderSize);
    append32(out, static_cast<std::uint32_t>(width));
    append32(out, static_cast<std::uint32_t>(height));
    append16(out, 1);
    append16(out, static_cast<std::uint16_t>(depth));
    append32(out, 0);  // no compression
    append32(out, static_cast<std::uint32_t>(stride * height));
    append32(out, 2835);  // 72 dots per inch
    append32(out, 2835);
    append32(out, static_cast<std::uint32_t>(image.palette.size()));
    append32(out, 0);
    for (const Rgb colour : image.palette) {
        out.push_back(blueOf(colour));
        out.push_back(greenOf(colour));
        out.push_back(redOf(colour));
        out.push_back(0);
    }
    // The unsigned counter is tested before it is decremented, so the lines run from height - 1
    // down to 0 without wrapping inside the loop.
    for (std::size_t line = height; line-- > 0;) {
        std::vector<std::uint8_t> row(stride, 0);
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t index = image.pixels[line * width + x];
            if (depth == 8) {
                row[x] = index;
            } else if (index != 0) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Index 0 needs
                // no write, since the row starts zeroed.
                row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80U >> (x % 8)));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Status writeBmp(const std::string& path, const BmpImage& image, int bitsPerPixel) {
    Result<std::vector<std::uint8_t>> bytes = encodeBmp(image, bitsPerPixel);
    if (!bytes) {
        return bytes.status();
    }
    // Opened only once the encoding has succeeded, so a rejected picture does not truncate an
    // existing file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    // Closing flushes the buffer, so the test after it covers a failed open, write or flush alike.
    file.close();
    if (!file) {
        return Error{"Cannot write " + path};
    }
    return Status::ok();
}

}  // namespace plaxon
