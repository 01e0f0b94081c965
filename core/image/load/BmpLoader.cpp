// BMP read here: the Windows headers (with or without bit fields) and the OS/2 core header,
// 1, 4, 8, 16, 24 and 32 bits a pixel, bottom-up or top-down rows, RLE8 and RLE4.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <new>
#include <vector>

#include "core/image/load/Loaders.h"

namespace plaxon {

namespace {

enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitFields = 6,
};

constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kLargestHeader = 124;

std::uint32_t le16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}
std::uint32_t le32(const std::uint8_t* p) {
    return le16(p) | (le16(p + 2) << 16);
}

// One channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t top = 0;

    explicit Channel(std::uint32_t m) : mask(m) {
        if (mask != 0) {
            shift = std::countr_zero(mask);
            top = mask >> shift;
        }
    }
    std::uint8_t operator()(std::uint32_t pixel) const {
        if (top == 0) {
            return 0;
        }
        return static_cast<std::uint8_t>(std::uint64_t{(pixel & mask) >> shift} * 255 / top);
    }
};

struct BmpHeader {
    std::uint32_t dataOffset = 0;
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows from the top
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t dataSize = 0;
    std::uint32_t paletteSize = 0;
    std::array<std::uint32_t, 3> masks{};
    bool hasMasks = false;
};

Result<BmpHeader> readHeader(PictureFile& file) {
    std::array<std::uint8_t, 14 + 4> start{};
    if (Status read = file.readExact(start.data(), start.size()); !read) {
        return read.error();
    }
    BmpHeader header;
    header.dataOffset = le32(start.data() + 10);
    header.headerSize = le32(start.data() + 14);
    if (header.headerSize != kCoreHeader && (header.headerSize < 16 || header.headerSize > 1024)) {
        return Error{"a damaged BMP picture: its header size (" +
                     std::to_string(header.headerSize) + ") is of no known kind"};
    }
    std::array<std::uint8_t, kLargestHeader> bytes{};
    const std::size_t kept = std::min(header.headerSize, kLargestHeader) - 4;
    if (Status read = file.readExact(bytes.data() + 4, kept); !read) {
        return read.error();
    }
    for (std::uint32_t skipped = header.headerSize - 4 - static_cast<std::uint32_t>(kept);
         skipped > 0; --skipped) {
        std::uint8_t ignored = 0;
        if (Status read = file.readExact(&ignored, 1); !read) {
            return read.error();
        }
    }
    const std::uint8_t* h = bytes.data();
    if (header.headerSize == kCoreHeader) {
        header.width = le16(h + 4);
        header.height = le16(h + 6);
        header.bits = static_cast<int>(le16(h + 10));
        return header;
    }
    header.width = static_cast<std::int32_t>(le32(h + 4));
    header.height = static_cast<std::int32_t>(le32(h + 8));
    header.bits = static_cast<int>(le16(h + 14));
    header.compression = le32(h + 16);
    header.dataSize = le32(h + 20);
    header.paletteSize = le32(h + 32);
    if (header.compression == kBitFields || header.compression == kAlphaBitFields) {
        header.hasMasks = true;
        if (header.headerSize >= 52) {
            header.masks = {le32(h + 40), le32(h + 44), le32(h + 48)};
        } else {
            // After a short header the masks follow it (a fourth, for alpha, is not needed).
            std::array<std::uint8_t, 16> masks{};
            const std::size_t count = header.compression == kAlphaBitFields ? 16 : 12;
            if (Status read = file.readExact(masks.data(), count); !read) {
                return read.error();
            }
            header.masks = {le32(masks.data()), le32(masks.data() + 4), le32(masks.data() + 8)};
        }
    }
    return header;
}

Status checkKind(const BmpHeader& header) {
    const int b = header.bits;
    if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32) {
        return Error{"a damaged BMP picture: " + std::to_string(b) + " bits a pixel"};
    }
    switch (header.compression) {
        case kRgb:
            return Status::ok();
        case kRle8:
        case kRle4:
            if (b != (header.compression == kRle8 ? 8 : 4)) {
                return Error{"a damaged BMP picture: run-length compression of " +
                             std::to_string(b) + "-bit pixels"};
            }
            return Status::ok();
        case kBitFields:
        case kAlphaBitFields:
            if (b != 16 && b != 32) {
                return Error{"a damaged BMP picture: bit fields for " + std::to_string(b) +
                             "-bit pixels"};
            }
            return Status::ok();
        case kJpeg:
        case kPng:
            return Error{"a BMP file holding a JPEG or PNG picture cannot be read"};
        default:
            return Error{"a BMP picture of unknown compression (" +
                         std::to_string(header.compression) + ")"};
    }
}

Result<std::vector<Rgb>> readPalette(PictureFile& file, const BmpHeader& header) {
    if (header.bits > 8) {
        return std::vector<Rgb>{};
    }
    const std::uint32_t most = 1U << header.bits;
    std::uint32_t count = header.paletteSize == 0 ? most : std::min(header.paletteSize, most);
    const std::size_t entry = header.headerSize == kCoreHeader ? 3 : 4;
    // Without a count (always so after a core header) the palette is what fits before the
    // pixels, up to the full count.
    const long at = std::ftell(file.stream());
    if (header.paletteSize == 0 && at >= 0 && header.dataOffset > static_cast<std::uint64_t>(at)) {
        const std::uint64_t room = (header.dataOffset - static_cast<std::uint64_t>(at)) / entry;
        count = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, room));
    }
    std::vector<std::uint8_t> bytes(count * entry);
    if (Status read = file.readExact(bytes.data(), bytes.size()); !read) {
        return read.error();
    }
    std::vector<Rgb> palette;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = bytes.data() + i * entry;
        palette.push_back(makeRgb(e[2], e[1], e[0]));
    }
    return palette;
}

// Moves to the pixel data; the bytes between the palette and it are skipped.
Status seekToPixels(PictureFile& file, const BmpHeader& header) {
    const long at = std::ftell(file.stream());
    if (header.dataOffset != 0 && header.dataOffset < static_cast<std::uint64_t>(at)) {
        return Error{"a damaged BMP picture: its pixels start inside its header"};
    }
    // A stated size of 0 is no size (a file of the system's); the read then finds the end.
    if (file.size() != 0 && header.dataOffset >= file.size()) {
        return Error{endsEarlyReason()};
    }
    if (header.dataOffset != 0 && std::fseek(file.stream(), header.dataOffset, SEEK_SET) != 0) {
        return Error{file.shortReadReason()};
    }
    return Status::ok();
}

class PixelRows {
public:
    PixelRows(const BmpHeader& header, const std::vector<Rgb>& palette)
        : header_(header),
          palette_(palette),
          red_(header.hasMasks     ? header.masks[0]
               : header.bits == 16 ? 0x7c00U
                                   : 0xff0000U),
          green_(header.hasMasks     ? header.masks[1]
                 : header.bits == 16 ? 0x03e0U
                                     : 0x00ff00U),
          blue_(header.hasMasks     ? header.masks[2]
                : header.bits == 16 ? 0x001fU
                                    : 0x0000ffU) {}

    Rgb indexed(std::uint32_t index) const {
        return index < palette_.size() ? palette_[index] : kBlack;
    }

    void convert(const std::uint8_t* in, Rgb* out, int width) const {
        for (int x = 0; x < width; ++x) {
            out[x] = pixel(in, x);
        }
    }

private:
    Rgb pixel(const std::uint8_t* in, int x) const {
        const auto ux = static_cast<std::size_t>(x);
        switch (header_.bits) {
            case 1:
                return indexed((in[ux / 8] >> (7 - ux % 8)) & 1U);
            case 4:
                return indexed((in[ux / 2] >> (ux % 2 == 0 ? 4 : 0)) & 0xfU);
            case 8:
                return indexed(in[ux]);
            case 24:
                return makeRgb(in[3 * ux + 2], in[3 * ux + 1], in[3 * ux]);
            case 16:
                return masked(le16(in + 2 * ux));
            default:
                return masked(le32(in + 4 * ux));
        }
    }
    Rgb masked(std::uint32_t value) const {
        return makeRgb(red_(value), green_(value), blue_(value));
    }

    const BmpHeader& header_;
    const std::vector<Rgb>& palette_;
    Channel red_;
    Channel green_;
    Channel blue_;
};

Rgb* rowAt(DecodedPicture& picture, const BmpHeader& header, std::int64_t fileRow) {
    const std::int64_t y = header.height < 0 ? fileRow : picture.height - 1 - fileRow;
    return picture.row(y);
}

Status readPlain(PictureFile& file, const BmpHeader& header, const PixelRows& rows,
                 DecodedPicture& picture, const DecodeContext& context) {
    const std::size_t stride =
        ((static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(header.bits) + 31) /
         32) *
        4;
    std::vector<std::uint8_t> row(stride);
    for (int r = 0; r < picture.height; ++r) {
        if (context.stopped()) {
            return decodeStoppedError();
        }
        if (Status read = file.readExact(row.data(), stride); !read) {
            return read;
        }
        rows.convert(row.data(), rowAt(picture, header, r), picture.width);
    }
    return Status::ok();
}

// Run-length data: counted runs of one index (two in turn at 4 bits), and escapes for the end
// of a row, the end of the picture, a jump, or literal indices padded to whole words. Pixels no
// run reaches keep palette index 0. Work stays within the file's bytes and the picture's rows.
Status readRunLength(PictureFile& file, const BmpHeader& header, const PixelRows& rows,
                     DecodedPicture& picture, const DecodeContext& context) {
    const bool four = header.compression == kRle4;
    const std::int64_t width = picture.width;
    const std::int64_t height = picture.height;
    std::fill(picture.colors.begin(), picture.colors.end(), rows.indexed(0));
    std::int64_t x = 0;
    std::int64_t y = 0;  // rows as stored: from the bottom unless the height is negative
    const auto put = [&](std::uint32_t index) {
        if (x < width && y < height) {
            rowAt(picture, header, y)[x] = rows.indexed(index);
        }
        ++x;
    };
    std::array<std::uint8_t, 256> literal{};
    std::int64_t lastPolledRow = -1;
    while (y < height) {
        if (y != lastPolledRow) {
            lastPolledRow = y;
            if (context.stopped()) {
                return decodeStoppedError();
            }
        }
        std::array<std::uint8_t, 2> pair{};
        if (Status read = file.readExact(pair.data(), 2); !read) {
            return read;
        }
        const int count = pair[0];
        if (count > 0) {
            // A run never goes past its row's end: the rest of it would be thrown away.
            const std::int64_t run = std::min<std::int64_t>(count, width - x);
            for (std::int64_t i = 0; i < run; ++i) {
                put(four ? (i % 2 == 0 ? pair[1] >> 4 : pair[1] & 0xfU) : pair[1]);
            }
            x += count - std::max<std::int64_t>(run, 0);
            continue;
        }
        switch (pair[1]) {
            case 0:  // end of the row
                x = 0;
                ++y;
                break;
            case 1:  // end of the picture
                return Status::ok();
            case 2: {  // a jump right and up
                std::array<std::uint8_t, 2> jump{};
                if (Status read = file.readExact(jump.data(), 2); !read) {
                    return read;
                }
                x += jump[0];
                y += jump[1];
                break;
            }
            default: {  // literal indices, padded to an even number of bytes
                const int indices = pair[1];
                const std::size_t bytes = four ? (static_cast<std::size_t>(indices) + 1) / 2
                                               : static_cast<std::size_t>(indices);
                const std::size_t padded = (bytes + 1) / 2 * 2;
                if (Status read = file.readExact(literal.data(), padded); !read) {
                    return read;
                }
                const std::int64_t shown = std::min<std::int64_t>(indices, width - x);
                for (std::int64_t i = 0; i < shown; ++i) {
                    const auto at = static_cast<std::size_t>(i);
                    put(four ? (at % 2 == 0 ? literal[at / 2] >> 4 : literal[at / 2] & 0xfU)
                             : literal[at]);
                }
                x += indices - std::max<std::int64_t>(shown, 0);
                break;
            }
        }
    }
    return Status::ok();
}

}  // namespace

Result<DecodedPicture> loadBmp(PictureFile& file, const DecodeContext& context) {
    Result<BmpHeader> header = readHeader(file);
    if (!header) {
        return header.error();
    }
    if (Status kind = checkKind(header.value()); !kind) {
        return kind.error();
    }
    const std::int64_t height = header->height < 0 ? -header->height : header->height;
    Result<DecodedPicture> picture = allocatePicture(context, header->width, height);
    if (!picture) {
        return picture;
    }
    Result<std::vector<Rgb>> palette = readPalette(file, header.value());
    if (!palette) {
        return palette.error();
    }
    if (Status at = seekToPixels(file, header.value()); !at) {
        return at.error();
    }
    const PixelRows rows(header.value(), palette.value());
    const bool runLength = header->compression == kRle8 || header->compression == kRle4;
    const Status read = runLength
                            ? readRunLength(file, header.value(), rows, picture.value(), context)
                            : readPlain(file, header.value(), rows, picture.value(), context);
    if (!read) {
        return read.error();
    }
    return picture;
}

}  // namespace plaxon
