/*
 * Turns a picture's pixel tokens into the bits of a lossless WebP stream and wraps a finished
 * stream in a RIFF file. Symbols are counted first, the five prefix codes are built from the
 * counts, and writeCoded then emits the codes followed by the tokens. Literals, cache hits and
 * copies all start with a green symbol, whose range tells them apart. CodeSet::count and
 * writeCoded must therefore map a token to the same symbols, and the codes must come from counts
 * that cover the tokens written.
 */
#include "core/webp/lossless/TokenCoding.h"

#include <algorithm>

#include "core/base/LittleEndian.h"

namespace plaxon {

namespace {

constexpr std::uint32_t kSignature = 0x2F;
constexpr std::size_t kFileHeader = 20;  // RIFF, size, WEBP, VP8L, size

void writeExtra(BitWriter& out, const PrefixedValue& p) {
    if (p.extraBits > 0) {
        out.put(p.extra, p.extraBits);
    }
}

}  // namespace

// The cache entries extend the green alphabet: 256 + 24 = 280 symbols with cacheBits 0, and 280 +
// 16 = 296 with cacheBits 4.
CodeSet::CodeSet(int cacheBits)
    : green(kLiteralSymbols + kLengthSymbols + (cacheBits > 0 ? std::size_t{1} << cacheBits : 0)) {}

void CodeSet::count(const std::vector<PixelToken>& tokens) {
    for (const PixelToken& t : tokens) {
        if (t.length == 0) {
            ++green[(t.value >> 8) & 0xFFU];
            ++red[(t.value >> 16) & 0xFFU];
            ++blue[t.value & 0xFFU];
            ++alpha[t.value >> 24];
        } else if (t.length == kCacheHit) {
            // The cache index must be below 1 << cacheBits, as green has no room past that.
            ++green[kLiteralSymbols + kLengthSymbols + t.value];
        } else {
            // Only the prefix symbols are counted; extra bits are written raw and need no code.
            ++green[kLiteralSymbols + static_cast<std::size_t>(prefixedValue(t.length).symbol)];
            ++distance[static_cast<std::size_t>(prefixedValue(t.value).symbol)];
        }
    }
}

Codes::Codes(const CodeSet& counts)
    : green(counts.green),
      red(counts.red),
      blue(counts.blue),
      alpha(counts.alpha),
      distance(counts.distance) {}

Codes Codes::of(const std::vector<PixelToken>& tokens, int cacheBits) {
    CodeSet counts(cacheBits);
    counts.count(tokens);
    return Codes(counts);
}

void writeCoded(BitWriter& out, const std::vector<PixelToken>& tokens, const Codes& codes) {
    // The format fixes this order, and a decoder reads the codes back by position.
    for (const PrefixCode* code :
         {&codes.green, &codes.red, &codes.blue, &codes.alpha, &codes.distance}) {
        code->writeHeader(out);
    }
    for (const PixelToken& t : tokens) {
        if (t.length == 0) {
            codes.green.writeSymbol(out, static_cast<int>((t.value >> 8) & 0xFFU));
            codes.red.writeSymbol(out, static_cast<int>((t.value >> 16) & 0xFFU));
            codes.blue.writeSymbol(out, static_cast<int>(t.value & 0xFFU));
            codes.alpha.writeSymbol(out, static_cast<int>(t.value >> 24));
        } else if (t.length == kCacheHit) {
            codes.green.writeSymbol(out,
                                    static_cast<int>(kLiteralSymbols + kLengthSymbols + t.value));
        } else {
            const PrefixedValue length = prefixedValue(t.length);
            codes.green.writeSymbol(out, static_cast<int>(kLiteralSymbols) + length.symbol);
            writeExtra(out, length);
            const PrefixedValue far = prefixedValue(t.value);
            codes.distance.writeSymbol(out, far.symbol);
            writeExtra(out, far);
        }
    }
}

void writeImageHeader(BitWriter& out, int width, int height, bool alphaUsed) {
    out.put(kSignature, 8);
    // Stored less one, so 14 bits cover sizes from 1 to 16384.
    out.put(static_cast<std::uint32_t>(width - 1), 14);
    out.put(static_cast<std::uint32_t>(height - 1), 14);
    out.put(alphaUsed ? 1 : 0, 1);
    out.put(0, 3);  // version
}

std::vector<std::uint8_t> wrapInFile(std::vector<std::uint8_t> stream) {
    const std::size_t size = stream.size();
    // RIFF chunks take an even number of bytes, but the chunk's own size leaves out the padding. A
    // 7-byte stream gives a 28-byte file with RIFF size 20 and chunk size 7.
    const std::size_t padded = size + (size & 1U);
    std::vector<std::uint8_t> file(kFileHeader + padded, 0);
    std::copy(stream.begin(), stream.end(), file.begin() + kFileHeader);
    putTag(file.data(), "RIFF");
    put32(file.data() + 4, static_cast<std::uint32_t>(file.size() - 8));
    putTag(file.data() + 8, "WEBP");
    putTag(file.data() + 12, "VP8L");
    put32(file.data() + 16, static_cast<std::uint32_t>(size));
    return file;
}

}  // namespace plaxon
