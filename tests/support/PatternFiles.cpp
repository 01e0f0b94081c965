/*
 * Assembles a 1-bit BMP in memory and writes it out in one go. put16 and put32 append
 * little-endian fields, so the order of the calls is the file's layout: file header, info header,
 * palette, then the rows.
 */
#include "tests/support/PatternFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace plaxon::test {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

void writeOneBitBmp(const std::string& path, int width, int height,
                    const std::function<bool(int x, int y)>& dark) {
    // Rows are padded to four bytes: width 8 takes 4 bytes, width 33 takes 8.
    const auto stride = static_cast<std::uint32_t>((width + 31) / 32 * 4);
    const auto pixelBytes = stride * static_cast<std::uint32_t>(height);
    // File header, info header and two palette entries of four bytes put the pixels at offset 62.
    // An 8 × 8 bitmap is 62 + 32 = 94 bytes.
    const std::uint32_t headers = 14 + 40 + 8;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, headers + pixelBytes);
    put32(out, 0);
    put32(out, headers);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    // A positive height announces rows stored bottom up, which the loop below must match.
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);  // planes
    put16(out, 1);  // bits per pixel
    put32(out, 0);  // no compression
    put32(out, pixelBytes);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 2);  // palette entries
    put32(out, 0);
    put32(out, 0x000000);                    // entry 0 black
    put32(out, 0xFFFFFF);                    // entry 1 white
    for (int y = height - 1; y >= 0; --y) {  // rows from the bottom
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            if (!dark(x, y)) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Dark pixels
                // and padding stay 0.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

}  // namespace plaxon::test
