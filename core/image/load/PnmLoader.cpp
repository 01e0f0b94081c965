// PPM and PGM read here: binary (P6, P5) and plain text (P3, P2), with 8- or 16-bit samples
// scaled from their largest value to 8 bits.

#include <cstdio>
#include <new>
#include <vector>

#include "core/image/load/Loaders.h"

namespace plaxon {

namespace {

constexpr long kMaxSample = 65535;

bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the header's and the plain formats' numbers: spaces and comments before each, at most
// 65535 for a sample and the picture's limits for a side.
class NumberReader {
public:
    explicit NumberReader(std::FILE* file) : file_(file) {}

    Result<long> next(const char* what, long largest) {
        int c = std::getc(file_);
        while (c != EOF && (isSpace(c) || c == '#')) {
            if (c == '#') {
                while (c != EOF && c != '\n' && c != '\r') {
                    c = std::getc(file_);
                }
            } else {
                c = std::getc(file_);
            }
        }
        if (c == EOF) {
            return Error{endsEarlyReason()};
        }
        if (c < '0' || c > '9') {
            return Error{std::string("a damaged PNM picture: its ") + what + " is not a number"};
        }
        long value = 0;
        while (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (value > largest) {
                return Error{std::string("a damaged PNM picture: its ") + what +
                             " is larger than " + std::to_string(largest)};
            }
            c = std::getc(file_);
        }
        // The one character ending the number is consumed: after the largest sample value it
        // is the single space before binary samples.
        if (c != EOF && !isSpace(c)) {
            std::ungetc(c, file_);
        }
        return value;
    }

private:
    std::FILE* file_;
};

std::uint8_t scaled(long sample, long largest) {
    if (sample >= largest) {
        return 255;
    }
    return static_cast<std::uint8_t>((sample * 255 + largest / 2) / largest);
}

struct PnmHeader {
    std::size_t channels = 3;
    bool plain = false;
    long width = 0;
    long height = 0;
    long largest = 255;
};

Status readBinaryRows(PictureFile& file, const PnmHeader& header, DecodedPicture& picture,
                      const DecodeContext& context) {
    const std::size_t sampleBytes = header.largest > 255 ? 2 : 1;
    const auto samples = static_cast<std::size_t>(picture.width) * header.channels;
    std::vector<std::uint8_t> row(samples * sampleBytes);
    std::vector<std::uint8_t> levels(samples);
    for (int y = 0; y < picture.height; ++y) {
        if (context.stopped()) {
            return decodeStoppedError();
        }
        if (Status read = file.readExact(row.data(), row.size()); !read) {
            return read;
        }
        for (std::size_t i = 0; i < samples; ++i) {
            const long sample = sampleBytes == 2 ? (row[2 * i] << 8) | row[2 * i + 1] : row[i];
            levels[i] = scaled(sample, header.largest);
        }
        Rgb* out = picture.row(y);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* s = levels.data() + static_cast<std::size_t>(x) * header.channels;
            out[x] = header.channels == 3 ? makeRgb(s[0], s[1], s[2]) : makeRgb(s[0], s[0], s[0]);
        }
    }
    return Status::ok();
}

Status readPlainRows(NumberReader& numbers, const PnmHeader& header, DecodedPicture& picture,
                     const DecodeContext& context) {
    std::size_t at = 0;
    for (int y = 0; y < picture.height; ++y) {
        if (context.stopped()) {
            return decodeStoppedError();
        }
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t s[3] = {};
            for (std::size_t k = 0; k < header.channels; ++k) {
                Result<long> sample = numbers.next("sample", kMaxSample);
                if (!sample) {
                    return sample.error();
                }
                s[k] = scaled(sample.value(), header.largest);
            }
            picture.colors[at++] =
                header.channels == 3 ? makeRgb(s[0], s[1], s[2]) : makeRgb(s[0], s[0], s[0]);
        }
    }
    return Status::ok();
}

}  // namespace

Result<DecodedPicture> loadPnm(PictureFile& file, const DecodeContext& context) {
    char magic[2] = {};
    if (Status read = file.readExact(magic, 2); !read) {
        return read.error();
    }
    PnmHeader header;
    header.channels = magic[1] == '3' || magic[1] == '6' ? 3 : 1;
    header.plain = magic[1] == '2' || magic[1] == '3';
    NumberReader numbers(file.stream());
    // A side beyond the limit is refused as it is read, so the numbers never overflow.
    constexpr long kLargestSide = 1L << 30;
    Result<long> width = numbers.next("width", kLargestSide);
    if (!width) {
        return width.error();
    }
    Result<long> height = numbers.next("height", kLargestSide);
    if (!height) {
        return height.error();
    }
    Result<long> largest = numbers.next("largest sample value", kMaxSample);
    if (!largest) {
        return largest.error();
    }
    if (largest.value() == 0) {
        return Error{"a damaged PNM picture: its largest sample value is 0"};
    }
    header.width = width.value();
    header.height = height.value();
    header.largest = largest.value();
    Result<DecodedPicture> picture = allocatePicture(context, header.width, header.height);
    if (!picture) {
        return picture;
    }
    const Status read = header.plain ? readPlainRows(numbers, header, picture.value(), context)
                                     : readBinaryRows(file, header, picture.value(), context);
    if (!read) {
        return read.error();
    }
    return picture;
}

}  // namespace plaxon
