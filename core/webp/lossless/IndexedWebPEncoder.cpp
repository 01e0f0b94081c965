#include "core/webp/lossless/IndexedWebPEncoder.h"

#include <algorithm>
#include <new>

#include "core/webp/lossless/BitWriter.h"
#include "core/webp/lossless/PrefixCode.h"
#include "core/webp/lossless/TokenCoding.h"

namespace plaxon {

namespace {

constexpr int kMaxSide = 1 << 14;
constexpr std::uint32_t kIndexingTransform = 3;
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

// The codes as parse costs. Packed pixels only vary in green, so green alone prices a literal.
ParseCosts parseCostsOf(const Codes& codes) {
    ParseCosts c;
    c.literal.resize(kLiteralSymbols);
    for (std::size_t s = 0; s < kLiteralSymbols; ++s) {
        c.literal[s] =
            static_cast<std::uint8_t>(codes.green.costOf(static_cast<int>(s), ParseCosts::kUnseen));
    }
    c.length.resize(kLengthSymbols);
    for (std::size_t s = 0; s < kLengthSymbols; ++s) {
        c.length[s] = static_cast<std::uint8_t>(
            codes.green.costOf(static_cast<int>(kLiteralSymbols + s), ParseCosts::kUnseen));
    }
    c.distance.resize(kDistanceSymbols);
    for (std::size_t s = 0; s < kDistanceSymbols; ++s) {
        c.distance[s] = static_cast<std::uint8_t>(
            codes.distance.costOf(static_cast<int>(s), ParseCosts::kUnseen));
    }
    return c;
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
    writeCoded(out, tokens, Codes::of(tokens, 0));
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
    writeImageHeader(out, width, height, alphaUsed);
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
        lastCosts_ = parseCostsOf(Codes::of(longest, 0));
        if (!longCopies_) {
            lastCosts_ = parseCostsOf(
                Codes::of(references_.cheapestParse(packed_, packedWidth, height, *lastCosts_), 0));
        }
    }
    const std::vector<PixelToken>& tokens =
        longCopies_ ? references_.parse(packed_, packedWidth, height, &*lastCosts_)
                    : references_.cheapestParse(packed_, packedWidth, height, *lastCosts_);
    const Codes codes = Codes::of(tokens, 0);
    writeCoded(out, tokens, codes);
    lastCosts_ = parseCostsOf(codes);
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
