/*
 * Pixels pass through the member buffers in a fixed order: pixels_ holds them less their green,
 * predict() turns those into modes_ and residuals_, and the residuals are parsed into tokens_.
 * useBestCache() then rewrites literals as cache hits before the codes are built, since the codes
 * must count the tokens as finally written. The bit stream follows the same order, with the
 * transforms and the tile modes ahead of the picture's own tokens. Each run refills the buffers,
 * so a picture leaves nothing behind but their memory. Running out of memory surfaces in encode()
 * as an empty result.
 */
#include "core/webp/lossless/PredictedWebPEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "core/webp/lossless/BitWriter.h"
#include "core/webp/lossless/TokenCoding.h"

namespace plaxon {

namespace {

// The file header keeps each side less one in 14 bits, so 16384 itself still fits.
constexpr int kMaxSide = 1 << 14;
constexpr std::uint32_t kPredictorTransform = 0;
constexpr std::uint32_t kSubtractGreenTransform = 2;
// Tiles of 32 x 32 pixels. The header stores this number less 2 in three bits, so it must stay
// within 2 to 9.
constexpr int kTileBits = 5;
constexpr int kWidestTileBits = 9;  // one mode for all: as few tiles as the format allows
constexpr int kCostedRowStep = 4;   // rows apart in a tile that its modes are priced on
constexpr std::uint32_t kOpaqueBlack = 0xFF000000U;
constexpr std::uint32_t kCacheMultiplier = 0x1E35A7BDU;
// Zero must come first: useBestCache() takes that trial unconditionally as the one to beat.
constexpr int kCacheBitsTried[] = {0, 4, 6, 8, 10};
// Roughly what a code's header spends on each symbol it codes.
constexpr double kHeaderBitsPerSymbol = 5.0;

// Per channel, with no carry from one to the next.
std::uint32_t subtractPixels(std::uint32_t a, std::uint32_t b) {
    // The added bit above each channel absorbs its borrow and is masked away after, so channels
    // wrap modulo 256 on their own: 0x05 - 0x07 becomes 0x105 - 0x07 = 0xFE.
    const std::uint32_t redBlue =
        ((a & 0x00FF00FFU) + 0x01000100U - (b & 0x00FF00FFU)) & 0x00FF00FFU;
    const std::uint32_t alphaGreen =
        (((a >> 8) & 0x00FF00FFU) + 0x01000100U - ((b >> 8) & 0x00FF00FFU)) & 0x00FF00FFU;
    return (alphaGreen << 8) | redBlue;
}

std::uint32_t average2(std::uint32_t a, std::uint32_t b) {
    // The shared bits plus half of the differing ones, which needs no ninth bit. The mask drops
    // each channel's lowest bit so that the shift can't push it into the channel below. Rounds
    // down: 5 and 8 give (12 >> 1) + 0 = 6.
    return (((a ^ b) & 0xFEFEFEFEU) >> 1) + (a & b);
}

int channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFFU);
}

std::uint32_t clampedChannel(int value, int shift) {
    return static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << shift;
}

// The predictors the decoder knows by these numbers; the ones reading the pixel above and to the
// right are left out.
enum Mode : std::uint32_t {
    kLeft = 1,
    kTop = 2,
    kAverageLeftTop = 7,
    kSelect = 11,
    kClampFull = 12,
    kClampHalf = 13,
};

template <Mode M>
std::uint32_t predicted(std::uint32_t left, std::uint32_t top, std::uint32_t topLeft) {
    if constexpr (M == kLeft) {
        return left;
    } else if constexpr (M == kTop) {
        return top;
    } else if constexpr (M == kAverageLeftTop) {
        return average2(left, top);
    } else if constexpr (M == kSelect) {
        // Left or top, whichever lies nearer to left + top - top left.
        int towardLeft = 0;
        int towardTop = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            towardLeft += std::abs(channel(top, shift) - channel(topLeft, shift));
            towardTop += std::abs(channel(left, shift) - channel(topLeft, shift));
        }
        // A tie goes to the top pixel. The decoder decides the same way, and a different choice
        // here would change the colours it restores.
        return towardLeft < towardTop ? left : top;
    } else if constexpr (M == kClampFull) {
        std::uint32_t p = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            p |= clampedChannel(
                channel(left, shift) + channel(top, shift) - channel(topLeft, shift), shift);
        }
        return p;
    } else {
        const std::uint32_t average = average2(left, top);
        std::uint32_t p = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = channel(average, shift);
            // The division must round toward zero, as the decoder's does: an average of 10 with a
            // top left of 15 gives 10 + (-5 / 2) = 8, where a right shift would give 7.
            p |= clampedChannel(a + (a - channel(topLeft, shift)) / 2, shift);
        }
        return p;
    }
}

// How far a difference lies from nothing, over its four channels.
std::uint32_t magnitude(std::uint32_t residual) {
    std::uint32_t sum = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = (residual >> shift) & 0xFFU;
        // Differences wrap, so a large byte is a small step down: 0xFE counts as 2, not 254.
        sum += std::min(c, 256U - c);
    }
    return sum;
}

// A rectangle in picture coordinates, with right and bottom exclusive. The pixels are the whole
// picture's and merely borrowed, and width is the length of a picture row, not of the tile.
struct Tile {
    const std::uint32_t* pixels;
    std::size_t width;
    int left;
    int right;
    int top;
    int bottom;
};

// Over every few rows of the tile, leaving out the picture's first row and column: those are
// predicted alike by every mode.
template <Mode M>
std::uint64_t costOf(const Tile& t) {
    std::uint64_t cost = 0;
    // Starting no higher than row 1 keeps `above` inside the picture. A full 32-row tile is priced
    // on 8 of its rows.
    for (int y = std::max(t.top, 1); y < t.bottom; y += kCostedRowStep) {
        const std::uint32_t* row = t.pixels + static_cast<std::size_t>(y) * t.width;
        const std::uint32_t* above = row - t.width;
        for (int x = std::max(t.left, 1); x < t.right; ++x) {
            cost +=
                magnitude(subtractPixels(row[x], predicted<M>(row[x - 1], above[x], above[x - 1])));
        }
    }
    return cost;
}

// Fills one row of the tile, with `out` at the start of the picture's row. Needs y >= 1, and
// leaves column 0 for predict() to fill.
template <Mode M>
void residualsOf(const Tile& t, int y, std::uint32_t* out) {
    const std::uint32_t* row = t.pixels + static_cast<std::size_t>(y) * t.width;
    const std::uint32_t* above = row - t.width;
    // At a tile's left or top edge the neighbours belong to other tiles. That works because
    // predictions read true pixels, which the decoder has already restored by then.
    for (int x = std::max(t.left, 1); x < t.right; ++x) {
        out[x] = subtractPixels(row[x], predicted<M>(row[x - 1], above[x], above[x - 1]));
    }
}

// Ties a mode's number to its two loops, so the mode is chosen once per tile or row and not again
// for each pixel.
struct Predictor {
    Mode mode;
    std::uint64_t (*cost)(const Tile&);
    void (*residuals)(const Tile&, int, std::uint32_t*);
};

template <Mode M>
constexpr Predictor predictorFor() {
    return {M, &costOf<M>, &residualsOf<M>};
}

// The cheapest to compute first: it wins ties.
constexpr std::array<Predictor, 6> kPredictors = {
    predictorFor<kLeft>(),      predictorFor<kTop>(),       predictorFor<kAverageLeftTop>(),
    predictorFor<kClampFull>(), predictorFor<kClampHalf>(), predictorFor<kSelect>(),
};

std::uint32_t cacheIndex(std::uint32_t argb, int cacheBits) {
    // The top bits of the wrapped product pick the slot, 0 to 1023 for 10 bits. cacheBits must be
    // at least 1, as a shift by 32 is undefined.
    return (argb * kCacheMultiplier) >> (32 - cacheBits);
}

// Shannon bits of a histogram, plus its code's rough header.
double entropyBits(const std::vector<std::uint32_t>& counts) {
    double total = 0;
    double sum = 0;
    double used = 0;
    for (const std::uint32_t c : counts) {
        if (c != 0) {
            total += c;
            sum += c * std::log2(static_cast<double>(c));
            ++used;
        }
    }
    // The sum of -c * log2(c / total), rearranged so that one pass over the counts is enough. Two
    // symbols seen 4 times each give 8 * 3 - 16 = 8 bits, plus 10 for the header. The guard for an
    // empty histogram avoids taking the logarithm of zero.
    return total == 0 ? 0 : total * std::log2(total) - sum + used * kHeaderBitsPerSymbol;
}

// The literals that the colour cache holds as cache hits, the cache followed as the decoder
// fills it: with every pixel, in order.
void useCache(std::vector<PixelToken>& tokens, const std::vector<std::uint32_t>& pixels,
              int cacheBits) {
    if (cacheBits == 0) {
        return;
    }
    std::vector<std::uint32_t> cache(std::size_t{1} << cacheBits);
    // Zero is a valid difference, so an unwritten slot can't be told by its content; without the
    // flags the first zero would pass for a hit.
    std::vector<bool> filled(cache.size(), false);
    std::size_t at = 0;
    for (PixelToken& t : tokens) {
        if (t.length == 0) {
            const std::uint32_t i = cacheIndex(t.value, cacheBits);
            // Looked up before the slot is overwritten, or every literal would match itself.
            const bool hit = filled[i] && cache[i] == t.value;
            cache[i] = t.value;
            filled[i] = true;
            if (hit) {
                // The token's value now means a slot number instead of a pixel, so the same tokens
                // can't go through here twice.
                t = {i, kCacheHit};
            }
            ++at;
            continue;
        }
        // A copy carries no pixels, so they are read from `pixels` at the running position. This
        // relies on the tokens covering the picture in order from its first pixel.
        for (const std::size_t end = at + t.length; at < end; ++at) {
            const std::uint32_t i = cacheIndex(pixels[at], cacheBits);
            cache[i] = pixels[at];
            filled[i] = true;
        }
    }
}

}  // namespace

// Fills modes_ and residuals_ from pixels_, tile by tile. The tiles don't overlap and pixels_
// isn't changed, so the order of the tiles doesn't matter.
void PredictedWebPEncoder::predict(int width, int height, int tileBits, Prediction prediction) {
    const std::size_t w = static_cast<std::size_t>(width);
    // Rounded up so that a partial tile at the edge gets a mode too: a width of 33 makes (33 + 31)
    // >> 5 = 2 tiles.
    const int tilesAcross = (width + (1 << tileBits) - 1) >> tileBits;
    const int tilesDown = (height + (1 << tileBits) - 1) >> tileBits;
    modes_.assign(static_cast<std::size_t>(tilesAcross) * static_cast<std::size_t>(tilesDown), 0);
    residuals_.resize(pixels_.size());
    for (int ty = 0; ty < tilesDown; ++ty) {
        for (int tx = 0; tx < tilesAcross; ++tx) {
            const Tile tile{pixels_.data(), w,
                            tx << tileBits, std::min((tx + 1) << tileBits, width),
                            ty << tileBits, std::min((ty + 1) << tileBits, height)};
            const Predictor* best = &kPredictors[0];  // from the left
            if (prediction == Prediction::PerTile) {
                std::uint64_t bestCost = best->cost(tile);
                // A cost of zero can't be beaten, so flat tiles stop at once.
                for (auto p = kPredictors.begin() + 1; p != kPredictors.end() && bestCost > 0;
                     ++p) {
                    if (const std::uint64_t cost = p->cost(tile); cost < bestCost) {
                        bestCost = cost;
                        best = &*p;
                    }
                }
            }
            // The decoder reads the mode from the green channel: mode 11 is stored as 0x0B00.
            modes_[static_cast<std::size_t>(ty * tilesAcross + tx)] = best->mode << 8;
            for (int y = tile.top; y < tile.bottom; ++y) {
                std::uint32_t* out = residuals_.data() + static_cast<std::size_t>(y) * w;
                const std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * w;
                if (y == 0) {
                    // The first row from the pixel left of each, its first pixel from black.
                    for (int x = tile.left; x < tile.right; ++x) {
                        out[x] = subtractPixels(row[x], x == 0 ? kOpaqueBlack : row[x - 1]);
                    }
                    continue;
                }
                if (tile.left == 0) {
                    // The first column is predicted from the pixel above whatever the tile's mode,
                    // since it has no left neighbour. Row 0 has left the loop body by now, so
                    // there is a row above.
                    out[0] = subtractPixels(row[0], row[static_cast<std::ptrdiff_t>(-width)]);
                }
                best->residuals(tile, y, out);
            }
        }
    }
}

int PredictedWebPEncoder::useBestCache(std::vector<PixelToken>& tokens) const {
    int best = 0;
    double bestBits = 0;
    std::vector<PixelToken> bestTokens;
    for (const int bits : kCacheBitsTried) {
        // Each size starts from the untouched tokens, because useCache() overwrites the literals
        // it finds.
        std::vector<PixelToken> tried = tokens;
        useCache(tried, residuals_, bits);
        CodeSet counts(bits);
        counts.count(tried);
        // Copies stay the same at each size, so the cost of their distances can't change the
        // choice and is left out.
        const double total = entropyBits(counts.green) + entropyBits(counts.red) +
                             entropyBits(counts.blue) + entropyBits(counts.alpha);
        if (bits == 0 || total < bestBits) {
            best = bits;
            bestBits = total;
            bestTokens = std::move(tried);
        }
    }
    tokens = std::move(bestTokens);
    return best;
}

// Writes the stream strictly in the order the decoder reads it. Allocation failures pass through
// to encode(), which has also checked the size.
std::vector<std::uint8_t> PredictedWebPEncoder::encodePredicted(const std::uint32_t* argb,
                                                                int width, int height,
                                                                std::size_t stride,
                                                                Prediction prediction) {
    const std::size_t w = static_cast<std::size_t>(width);
    pixels_.resize(w * static_cast<std::size_t>(height));
    bool alphaUsed = false;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = argb + static_cast<std::size_t>(y) * stride;
        std::uint32_t* out = pixels_.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = in[x];
            const std::uint32_t green = (p >> 8) & 0xFFU;
            alphaUsed = alphaUsed || (p >> 24) != 0xFFU;
            // Green is placed under red and blue alone, so alpha and green stay as they were:
            // 0xFF102030 becomes 0xFFF02010, with red wrapping from 0x10 - 0x20 to 0xF0.
            out[x] = subtractPixels(p, (green << 16) | green);
        }
    }
    const int tileBits = prediction == Prediction::FromLeft ? kWidestTileBits : kTileBits;
    predict(width, height, tileBits, prediction);

    BitWriter out;
    out.reserve(pixels_.size() / 4 + 1024);
    writeImageHeader(out, width, height, alphaUsed);
    // A set bit announces a transform. The decoder undoes them last to first, so green goes in
    // before the predictor: the pixels are rebuilt from their differences first and get their
    // green back after.
    out.put(1, 1);
    out.put(kSubtractGreenTransform, 2);
    out.put(1, 1);
    out.put(kPredictorTransform, 2);
    out.put(static_cast<std::uint32_t>(tileBits - 2), 3);
    std::vector<PixelToken> modeTokens;
    modeTokens.reserve(modes_.size());
    // The modes form a small picture of their own, one pixel per tile, coded as plain literals
    // without copies.
    for (const std::uint32_t mode : modes_) {
        modeTokens.push_back({mode, 0});
    }
    out.put(0, 1);  // no colour cache
    writeCoded(out, modeTokens, Codes::of(modeTokens, 0));
    out.put(0, 1);  // no more transforms

    // Copies are sought among the differences, as those are what the decoder reads back before it
    // undoes the transforms.
    tokens_ = references_.parse(residuals_, width, height, nullptr);
    const int cacheBits = useBestCache(tokens_);
    out.put(cacheBits > 0 ? 1 : 0, 1);
    if (cacheBits > 0) {
        out.put(static_cast<std::uint32_t>(cacheBits), 4);
    }
    out.put(0, 1);  // one set of codes for the whole picture
    writeCoded(out, tokens_, Codes::of(tokens_, cacheBits));
    return wrapInFile(out.take());
}

std::optional<std::vector<std::uint8_t>> PredictedWebPEncoder::encode(const std::uint32_t* argb,
                                                                      int width, int height,
                                                                      std::size_t stride,
                                                                      Prediction prediction) {
    // Empty and oversized pictures are turned away before the sizes are used in any shift or
    // allocation.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return std::nullopt;
    }
    try {
        return encodePredicted(argb, width, height, stride, prediction);
    } catch (const std::bad_alloc&) {
        // The caller's general encoder then takes the picture, or names the shortage itself.
        return std::nullopt;
    }
}

}  // namespace plaxon
