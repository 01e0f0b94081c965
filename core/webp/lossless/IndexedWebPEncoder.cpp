#include "core/webp/lossless/IndexedWebPEncoder.h"

#include <algorithm>
#include <new>

#include "core/base/LittleEndian.h"
#include "core/webp/lossless/BitWriter.h"
#include "core/webp/lossless/PrefixCode.h"

namespace plaxon {

namespace {

constexpr int kMaxSide = 1 << 14;
constexpr std::uint32_t kSignature = 0x2F;
constexpr std::uint32_t kIndexingTransform = 3;
constexpr std::size_t kLiteralSymbols = 256;
constexpr std::size_t kLengthSymbols = 24;
constexpr std::size_t kDistanceSymbols = 40;
constexpr std::size_t kPixelsPerStepOfLongCopies = 256;

// How many bits a packed pixel gives each index: 8 when not packed.
int packingBits(std::size_t colors) {
    if (colors <= 2) {
        return 3;
    }
    if (colors <= 4) {
        return 2;
    }
    return colors <= 16 ? 1 : 0;
}

// The five codes of one picture: green with the copy lengths, red, blue, alpha, distance.
struct CodeSet {
    std::vector<std::uint32_t> green = std::vector<std::uint32_t>(kLiteralSymbols + kLengthSymbols);
    std::vector<std::uint32_t> red = std::vector<std::uint32_t>(kLiteralSymbols);
    std::vector<std::uint32_t> blue = std::vector<std::uint32_t>(kLiteralSymbols);
    std::vector<std::uint32_t> alpha = std::vector<std::uint32_t>(kLiteralSymbols);
    std::vector<std::uint32_t> distance = std::vector<std::uint32_t>(kDistanceSymbols);

    void count(const std::vector<PixelToken>& tokens) {
        for (const PixelToken& t : tokens) {
            if (t.length == 0) {
                ++green[(t.value >> 8) & 0xFFU];
                ++red[(t.value >> 16) & 0xFFU];
                ++blue[t.value & 0xFFU];
                ++alpha[t.value >> 24];
            } else {
                ++green[kLiteralSymbols + static_cast<std::size_t>(prefixedValue(t.length).symbol)];
                ++distance[static_cast<std::size_t>(prefixedValue(t.value).symbol)];
            }
        }
    }
};

// What each literal may cost, from the pixels that differ from the one before them (those
// within runs mostly go in copies).
std::vector<std::uint8_t> literalCostsGuessed(const std::vector<std::uint32_t>& packed) {
    std::vector<std::uint32_t> counts(kLiteralSymbols, 0);
    std::uint32_t before = ~packed[0];
    for (const std::uint32_t p : packed) {
        counts[(p >> 8) & 0xFFU] += p != before ? 1U : 0U;
        before = p;
    }
    std::vector<std::uint8_t> costs = limitedCodeLengths(counts, 15);
    for (std::uint8_t& c : costs) {
        c = c == 0 ? ParseCosts::kUnseen : c;
    }
    return costs;
}

void writeExtra(BitWriter& out, const PrefixedValue& p) {
    if (p.extraBits > 0) {
        out.put(p.extra, p.extraBits);
    }
}

struct Codes {
    PrefixCode green;
    PrefixCode red;
    PrefixCode blue;
    PrefixCode alpha;
    PrefixCode distance;

    explicit Codes(const CodeSet& counts)
        : green(counts.green),
          red(counts.red),
          blue(counts.blue),
          alpha(counts.alpha),
          distance(counts.distance) {}

    static Codes of(const std::vector<PixelToken>& tokens) {
        CodeSet counts;
        counts.count(tokens);
        return Codes(counts);
    }

    // Packed pixels only vary in green, so green alone prices a literal.
    ParseCosts costs() const {
        ParseCosts c;
        c.literal.resize(kLiteralSymbols);
        for (std::size_t s = 0; s < kLiteralSymbols; ++s) {
            c.literal[s] =
                static_cast<std::uint8_t>(green.costOf(static_cast<int>(s), ParseCosts::kUnseen));
        }
        c.length.resize(kLengthSymbols);
        for (std::size_t s = 0; s < kLengthSymbols; ++s) {
            c.length[s] = static_cast<std::uint8_t>(
                green.costOf(static_cast<int>(kLiteralSymbols + s), ParseCosts::kUnseen));
        }
        c.distance.resize(kDistanceSymbols);
        for (std::size_t s = 0; s < kDistanceSymbols; ++s) {
            c.distance[s] = static_cast<std::uint8_t>(
                distance.costOf(static_cast<int>(s), ParseCosts::kUnseen));
        }
        return c;
    }
};

// The codes, then every token with them.
void writeCoded(BitWriter& out, const std::vector<PixelToken>& tokens, const Codes& codes) {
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

// The palette as the decoder wants it: each entry as its difference from the one before.
void writePalette(BitWriter& out, const std::vector<std::uint32_t>& colors) {
    std::vector<PixelToken> tokens;
    tokens.reserve(colors.size());
    std::uint32_t before = 0;
    for (const std::uint32_t c : colors) {
        std::uint32_t delta = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t channel = ((c >> shift) - (before >> shift)) & 0xFFU;
            delta |= channel << shift;
        }
        tokens.push_back({delta, 0});
        before = c;
    }
    out.put(0, 1);  // no colour cache
    writeCoded(out, tokens, Codes::of(tokens));
}

constexpr std::size_t kFileHeader = 20;  // RIFF, size, WEBP, VP8L, size

std::vector<std::uint8_t> wrapInFile(std::vector<std::uint8_t> stream) {
    const std::size_t size = stream.size();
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

}  // namespace

std::optional<std::vector<std::uint8_t>> IndexedWebPEncoder::encodeIndexed(
    const std::uint32_t* argb, int width, int height, std::size_t stride) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        !palette_.build(argb, width, height, stride)) {
        return std::nullopt;
    }
    const std::vector<std::uint32_t>& colors = palette_.colors();
    const int bits = packingBits(colors.size());
    const int perPixel = 1 << bits;
    const int indexBits = 8 >> bits;
    const int packedWidth = (width + perPixel - 1) >> bits;
    packed_.assign(static_cast<std::size_t>(packedWidth) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = argb + static_cast<std::size_t>(y) * stride;
        std::uint32_t* out =
            packed_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(packedWidth);
        std::uint32_t last = row[0];
        std::uint32_t lastIndex = palette_.indexOf(last);
        for (int x = 0; x < width; ++x) {
            if (row[x] != last) {
                last = row[x];
                lastIndex = palette_.indexOf(last);
            }
            // The index sits in the green channel; the first pixel of a byte in its low bits.
            out[x >> bits] |= lastIndex << (8 + (x & (perPixel - 1)) * indexBits);
        }
    }
    const bool alphaUsed = std::any_of(colors.begin(), colors.end(),
                                       [](std::uint32_t c) { return (c >> 24) != 0xFFU; });
    BitWriter out;
    out.reserve(packed_.size() / 2 + 1024);
    out.put(kSignature, 8);
    out.put(static_cast<std::uint32_t>(width - 1), 14);
    out.put(static_cast<std::uint32_t>(height - 1), 14);
    out.put(alphaUsed ? 1 : 0, 1);
    out.put(0, 3);  // version
    out.put(1, 1);  // a transform follows
    out.put(kIndexingTransform, 2);
    out.put(static_cast<std::uint32_t>(colors.size() - 1), 8);
    writePalette(out, colors);
    out.put(0, 1);  // no more transforms
    out.put(0, 1);  // no colour cache
    out.put(0, 1);  // one set of codes for the whole picture
    // Boxes of one animation code alike: the last picture's codes price this one's parse (its
    // literals guessed anew when the colours differ). A first picture gets a first parse that
    // takes the longest copies, and each parse's codes price the next. A picture made almost all of
    // long copies (stripes) gains next to nothing from the slower parse of fewest bits.
    if (lastCosts_ && colors != pricedColors_) {
        lastCosts_->literal = literalCostsGuessed(packed_);
    } else if (!lastCosts_) {
        const std::vector<PixelToken>& longest =
            references_.parse(packed_, packedWidth, height, nullptr);
        longCopies_ = longest.size() * kPixelsPerStepOfLongCopies < packed_.size();
        lastCosts_ = Codes::of(longest).costs();
        if (!longCopies_) {
            lastCosts_ =
                Codes::of(references_.cheapestParse(packed_, packedWidth, height, *lastCosts_))
                    .costs();
        }
    }
    const std::vector<PixelToken>& tokens =
        longCopies_ ? references_.parse(packed_, packedWidth, height, &*lastCosts_)
                    : references_.cheapestParse(packed_, packedWidth, height, *lastCosts_);
    const Codes codes = Codes::of(tokens);
    writeCoded(out, tokens, codes);
    lastCosts_ = codes.costs();
    pricedColors_ = colors;
    longCopies_ = tokens.size() * kPixelsPerStepOfLongCopies < packed_.size();
    return wrapInFile(out.take());
}

std::optional<std::vector<std::uint8_t>> IndexedWebPEncoder::encode(const std::uint32_t* argb,
                                                                    int width, int height,
                                                                    std::size_t stride) {
    try {
        return encodeIndexed(argb, width, height, stride);
    } catch (const std::bad_alloc&) {
        // The caller's general encoder then takes the picture, or names the shortage itself.
        lastCosts_.reset();
        return std::nullopt;
    }
}

}  // namespace plaxon
