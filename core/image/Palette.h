#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Color.h"
#include "core/base/Status.h"
#include "core/image/NearestColor.h"

namespace plaxon {

class Canvas;

// The colour table of an animation: entry 0 is black and reserved for transparency, the
// drawn colours follow from entry 1 on (at most 255 of them).
class Palette {
public:
    static constexpr int kMaxColors = 255;

    Palette() : entries_{kBlack} {}
    // Entry 0 black, then `colors` (the first 255 of them).
    explicit Palette(const std::vector<Rgb>& colors);

    const std::vector<Rgb>& entries() const { return entries_; }
    int colorCount() const { return static_cast<int>(entries_.size()) - 1; }
    // The smallest power of two (at least 2) that holds every entry.
    int tableSize() const;

private:
    std::vector<Rgb> entries_;
};

// Collects the colours of pictures and chooses their palette: exactly their colours when
// there are at most 255, otherwise libimagequant's choice of 255.
class PaletteBuilder {
public:
    PaletteBuilder();
    ~PaletteBuilder();
    PaletteBuilder(const PaletteBuilder&) = delete;
    PaletteBuilder& operator=(const PaletteBuilder&) = delete;

    // `width` × `height` pixels, row by row.
    Status add(const Rgb* pixels, int width, int height);
    Status add(const Canvas& picture);
    // Whether every colour seen has an entry of its own (no quantisation).
    bool exact() const { return !quantizer_; }
    Result<Palette> build();

private:
    struct Quantizer;
    struct Slot {
        std::uint32_t key = 0;  // colour + 1, 0 when free
        std::uint64_t total = 0;
        std::uint64_t inPicture = 0;  // of which from the picture being added
    };
    Status startQuantizing();

    // A small open-addressing set of the colours seen while there are at most 255.
    std::vector<Slot> slots_;
    int colorCount_ = 0;
    std::unique_ptr<Quantizer> quantizer_;  // once there are more
};

// Maps pixels to a fixed palette, never to the reserved entry 0: exact colours directly,
// others to the nearest entry or with Floyd-Steinberg error diffusion.
class PaletteMapper {
public:
    explicit PaletteMapper(const Palette& palette);

    // One palette index per pixel (`width` × `height`, row by row) into `out`.
    void map(const Rgb* pixels, int width, int height, bool dither, std::uint8_t* out) {
        map(pixels, width, height, static_cast<std::size_t>(width), dither, out, nullptr);
    }
    // The same for a box of rows `stride` pixels apart, its indices in `out` laid out alike.
    // With `previous` (the pixels before, laid out alike, their indices still in `out`), a
    // dithered pixel that kept its colour keeps its index, so still areas do not shimmer
    // from frame to frame; its error is spread as usual.
    void map(const Rgb* pixels, int width, int height, std::size_t stride, bool dither,
             std::uint8_t* out, const Rgb* previous);
    std::uint8_t nearest(Rgb color);
    // Maps pixels that each have an entry of their own (`width` × `height`, row by row),
    // setting `shown[index]` for each entry used unless `shown` is null; false, with `out`
    // unfinished, at the first pixel without one.
    bool mapExact(const Rgb* pixels, int width, int height, std::uint8_t* out,
                  std::uint8_t* shown) const {
        return mapExact(pixels, width, height, static_cast<std::size_t>(width), out, shown);
    }
    // The same for a box of rows `stride` pixels apart, its indices in `out` laid out alike.
    bool mapExact(const Rgb* pixels, int width, int height, std::size_t stride, std::uint8_t* out,
                  std::uint8_t* shown) const;

private:
    // The entry of a palette colour, 0 for a colour without one.
    std::uint8_t exactIndex(Rgb color) const;
    template <bool kMark>
    bool mapExactRows(const Rgb* pixels, int width, int height, std::size_t stride,
                      std::uint8_t* out, std::uint8_t* used) const;
    void diffuse(const Rgb* pixels, int width, int height, std::size_t stride, std::uint8_t* out,
                 const Rgb* previous);

    std::vector<Rgb> entries_;
    NearestColor nearestColor_;
    // The entries' own colours (colour + 1, 0 when free) and indices, by open addressing.
    std::vector<std::uint32_t> exactKeys_;
    std::vector<std::uint8_t> exactIndices_;
    // Nearest entries of colours cut to 6 bits a channel, filled as met (0: not yet; no colour
    // maps to 0). Diffused colours rarely repeat exactly, and the diffusion absorbs the cut.
    std::vector<std::uint8_t> coarse_;
    std::vector<int> errors_;  // two rows of three channels, for the diffusion
};

}  // namespace plaxon
