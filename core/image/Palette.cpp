#include "core/image/Palette.h"

#include <dlfcn.h>
#include <libimagequant.h>

#include <algorithm>
#include <climits>

#include "core/image/Canvas.h"

namespace plaxon {

namespace {

constexpr std::size_t kSlotCount = 1024;  // four times the colours kept: short probes

std::size_t hashColor(std::uint32_t key, std::size_t size) {
    return (static_cast<std::size_t>(key) * 2654435761U >> 8) & (size - 1);
}

// libimagequant spreads its work over OpenMP threads, one a core. On one histogram the team
// costs more than it saves: its threads spin between the short parallel steps (a photo's palette
// on 15 cores: 4 s of CPU and 0.74 s of wall time, on one thread 0.48 s and 0.52 s), so the
// quantiser runs on the calling thread alone. The palette is the same either way. The OpenMP
// runtime is the one libimagequant brought in, if any: it is looked up, not linked.
void quantizeOnThisThreadAlone() {
    using SetThreadCount = void (*)(int);
    if (void* symbol = dlsym(RTLD_DEFAULT, "omp_set_num_threads"))
        reinterpret_cast<SetThreadCount>(symbol)(1);
}

struct LiqAttrDeleter {
    void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct LiqHistogramDeleter {
    void operator()(liq_histogram* h) const { liq_histogram_destroy(h); }
};
struct LiqImageDeleter {
    void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct LiqResultDeleter {
    void operator()(liq_result* r) const { liq_result_destroy(r); }
};

// The palette's entries, with a black entry 1 when it has no colours to map to.
std::vector<Rgb> drawnEntries(const Palette& palette) {
    std::vector<Rgb> entries = palette.entries();
    if (entries.size() < 2) {
        entries.push_back(kBlack);
    }
    return entries;
}

liq_color toLiq(Rgb c) {
    return {redOf(c), greenOf(c), blueOf(c), 255};
}

struct RowSource {
    const Rgb* pixels;
    int width;
};

void readRow(liq_color rowOut[], int row, int width, void* userInfo) {
    const auto* source = static_cast<const RowSource*>(userInfo);
    const Rgb* in =
        source->pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
        rowOut[x] = toLiq(in[x]);
    }
}

}  // namespace

Palette::Palette(const std::vector<Rgb>& colors) : entries_{kBlack} {
    const std::size_t n = std::min(colors.size(), static_cast<std::size_t>(kMaxColors));
    entries_.insert(entries_.end(), colors.begin(), colors.begin() + static_cast<long>(n));
}

int Palette::tableSize() const {
    int size = 2;
    while (size < static_cast<int>(entries_.size())) {
        size *= 2;
    }
    return size;
}

struct PaletteBuilder::Quantizer {
    std::unique_ptr<liq_attr, LiqAttrDeleter> attr{liq_attr_create()};
    std::unique_ptr<liq_histogram, LiqHistogramDeleter> histogram;
    std::uint64_t pixels = 0;
};

PaletteBuilder::PaletteBuilder() : slots_(kSlotCount) {}
PaletteBuilder::~PaletteBuilder() = default;

Status PaletteBuilder::add(const Canvas& picture) {
    if (picture.empty()) {
        return {};
    }
    return add(picture.row(0), picture.width(), picture.height());
}

Status PaletteBuilder::add(const Rgb* pixels, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (count == 0) {
        return {};
    }
    if (!quantizer_) {
        for (Slot& slot : slots_) {
            slot.inPicture = 0;
        }
        // Runs of one colour are common: count them without probing.
        std::size_t i = 0;
        bool overflow = false;
        while (i < count) {
            const Rgb color = pixels[i];
            std::size_t run = 1;
            while (i + run < count && pixels[i + run] == color) {
                ++run;
            }
            const std::uint32_t key = color + 1;
            std::size_t h = hashColor(key, kSlotCount);
            while (slots_[h].key != 0 && slots_[h].key != key) {
                h = (h + 1) & (kSlotCount - 1);
            }
            if (slots_[h].key == 0) {
                if (colorCount_ == Palette::kMaxColors) {
                    overflow = true;
                    break;
                }
                slots_[h].key = key;
                ++colorCount_;
            }
            slots_[h].total += run;
            slots_[h].inPicture += run;
            i += run;
        }
        if (!overflow) {
            return {};
        }
        // Too many colours: hand what earlier pictures showed to the quantiser, then this
        // picture whole.
        if (Status s = startQuantizing(); !s) {
            return s;
        }
    }
    RowSource source{pixels, width};
    std::unique_ptr<liq_image, LiqImageDeleter> image(
        liq_image_create_custom(quantizer_->attr.get(), readRow, &source, width, height, 0));
    if (!image || liq_histogram_add_image(quantizer_->histogram.get(), quantizer_->attr.get(),
                                          image.get()) != LIQ_OK) {
        return Error{"Cannot gather the colours of the animation"};
    }
    quantizer_->pixels += count;
    return {};
}

Status PaletteBuilder::startQuantizing() {
    auto quantizer = std::make_unique<Quantizer>();
    // Speed 6 of 10: nearly the default quality for a fraction of the refinement work.
    if (!quantizer->attr ||
        liq_set_max_colors(quantizer->attr.get(), Palette::kMaxColors) != LIQ_OK ||
        liq_set_speed(quantizer->attr.get(), 7) != LIQ_OK) {
        return Error{"Cannot start the colour quantiser"};
    }
    quantizer->histogram.reset(liq_histogram_create(quantizer->attr.get()));
    if (!quantizer->histogram) {
        return Error{"Cannot start the colour quantiser"};
    }
    std::vector<liq_histogram_entry> entries;
    for (const Slot& slot : slots_) {
        const std::uint64_t earlier = slot.total - slot.inPicture;
        if (slot.key != 0 && earlier > 0) {
            entries.push_back({toLiq(slot.key - 1),
                               static_cast<unsigned>(std::min<std::uint64_t>(earlier, UINT_MAX))});
        }
    }
    if (!entries.empty() &&
        liq_histogram_add_colors(quantizer->histogram.get(), quantizer->attr.get(), entries.data(),
                                 static_cast<int>(entries.size()), 0) != LIQ_OK) {
        return Error{"Cannot gather the colours of the animation"};
    }
    quantizer_ = std::move(quantizer);
    slots_.clear();
    return {};
}

Result<Palette> PaletteBuilder::build() {
    std::vector<Rgb> colors;
    if (!quantizer_) {
        for (const Slot& slot : slots_) {
            if (slot.key != 0) {
                colors.push_back(slot.key - 1);
            }
        }
        // A stable order, so equal animations give equal files.
        std::sort(colors.begin(), colors.end());
        return Palette(colors);
    }
    // Refinement pays on a picture or a few frames; over a long animation of many colours it
    // would take far longer than the encoding for little gain.
    constexpr std::uint64_t kRefinedPixels = 1 << 20;
    if (liq_set_speed(quantizer_->attr.get(), quantizer_->pixels <= kRefinedPixels ? 7 : 10) !=
        LIQ_OK) {
        return Error{"Cannot start the colour quantiser"};
    }
    quantizeOnThisThreadAlone();
    liq_result* raw = nullptr;
    if (liq_histogram_quantize(quantizer_->histogram.get(), quantizer_->attr.get(), &raw) !=
            LIQ_OK ||
        raw == nullptr) {
        return Error{"Cannot choose the colours of the animation"};
    }
    std::unique_ptr<liq_result, LiqResultDeleter> result(raw);
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        colors.push_back(makeRgb(c.r, c.g, c.b));
    }
    return Palette(colors);
}

PaletteMapper::PaletteMapper(const Palette& palette)
    : entries_(drawnEntries(palette)),
      nearestColor_(entries_),
      exactKeys_(kSlotCount, 0),
      exactIndices_(kSlotCount, 0) {
    // The first entry of each colour, as the nearest-colour search chooses it.
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        const std::uint32_t key = entries_[i] + 1;
        std::size_t h = hashColor(key, kSlotCount);
        while (exactKeys_[h] != 0 && exactKeys_[h] != key) {
            h = (h + 1) & (kSlotCount - 1);
        }
        if (exactKeys_[h] == 0) {
            exactKeys_[h] = key;
            exactIndices_[h] = static_cast<std::uint8_t>(i);
        }
    }
}

std::uint8_t PaletteMapper::exactIndex(Rgb color) const {
    const std::uint32_t key = color + 1;
    for (std::size_t e = hashColor(key, kSlotCount); exactKeys_[e] != 0;
         e = (e + 1) & (kSlotCount - 1)) {
        if (exactKeys_[e] == key) {
            return exactIndices_[e];
        }
    }
    return 0;
}

bool PaletteMapper::mapExact(const Rgb* pixels, int width, int height, std::size_t stride,
                             std::uint8_t* out, std::uint8_t* shown) const {
    return shown != nullptr ? mapExactRows<true>(pixels, width, height, stride, out, shown)
                            : mapExactRows<false>(pixels, width, height, stride, out, nullptr);
}

template <bool kMark>
bool PaletteMapper::mapExactRows(const Rgb* pixels, int width, int height, std::size_t stride,
                                 std::uint8_t* out, std::uint8_t* used) const {
    const std::uint32_t* keys = exactKeys_.data();
    const std::uint8_t* indices = exactIndices_.data();
    const auto w = static_cast<std::size_t>(width);
    // Rows of long runs look a colour up when it changes; rows that change colour often look
    // up every pixel, whose first slot nearly always holds it: a branch that predicts far
    // better than whether the colour changed. Each row goes the way that suited the last.
    std::size_t changes = 0;
    for (int y = 0; y < height; ++y) {
        const Rgb* in = pixels + static_cast<std::size_t>(y) * stride;
        std::uint8_t* o = out + static_cast<std::size_t>(y) * stride;
        if (changes * 8 > w) {
            for (std::size_t x = 0; x < w; ++x) {
                const std::uint32_t key = in[x] + 1;
                const std::size_t h = hashColor(key, kSlotCount);
                std::uint8_t index = indices[h];
                if (keys[h] != key) {
                    index = exactIndex(in[x]);
                    if (index == 0) {
                        return false;
                    }
                }
                o[x] = index;
                if (kMark) {
                    used[index] = 1;
                }
            }
            // Counted only now and then, so a row that changes less goes back to runs.
            changes = w;
            if (y % 16 == 15) {
                changes = 0;
                for (std::size_t x = 1; x < w; ++x) {
                    changes += in[x] != in[x - 1] ? 1 : 0;
                }
            }
            continue;
        }
        changes = 0;
        Rgb last = in[0];
        std::uint8_t lastIndex = exactIndex(last);
        if (lastIndex == 0) {
            return false;
        }
        if (kMark) {
            used[lastIndex] = 1;
        }
        for (std::size_t x = 0; x < w; ++x) {
            if (in[x] != last) {
                last = in[x];
                lastIndex = exactIndex(last);
                if (lastIndex == 0) {
                    return false;
                }
                if (kMark) {
                    used[lastIndex] = 1;
                }
                ++changes;
            }
            o[x] = lastIndex;
        }
    }
    return true;
}

std::uint8_t PaletteMapper::nearest(Rgb color) {
    return nearestColor_.find(color);
}

void PaletteMapper::map(const Rgb* pixels, int width, int height, std::size_t stride, bool dither,
                        std::uint8_t* out, const Rgb* previous) {
    if (dither) {
        diffuse(pixels, width, height, stride, out, previous);
        return;
    }
    const auto w = static_cast<std::size_t>(width);
    Rgb last = 0;
    std::uint8_t lastIndex = nearest(0);
    for (int y = 0; y < height; ++y) {
        const Rgb* in = pixels + static_cast<std::size_t>(y) * stride;
        std::uint8_t* o = out + static_cast<std::size_t>(y) * stride;
        for (std::size_t x = 0; x < w; ++x) {
            if (in[x] != last) {
                last = in[x];
                lastIndex = nearest(last);
            }
            o[x] = lastIndex;
        }
    }
}

void PaletteMapper::diffuse(const Rgb* pixels, int width, int height, std::size_t stride,
                            std::uint8_t* out, const Rgb* previous) {
    const auto w = static_cast<std::size_t>(width);
    // Floyd-Steinberg, one row ahead, with a border cell on each side. Each neighbour's share
    // of the error is truncated toward zero, so the smallest errors are not spread: smooth
    // areas stay closer to their colours and compress better.
    if (coarse_.empty()) {
        coarse_.assign(std::size_t{1} << 18, 0);
    }
    errors_.assign(2 * (w + 2) * 3, 0);
    int* current = errors_.data();
    int* next = errors_.data() + (w + 2) * 3;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * stride;
        const Rgb* in = pixels + row;
        const Rgb* before = previous != nullptr ? previous + row : nullptr;
        std::uint8_t* o = out + row;
        std::fill(next, next + (w + 2) * 3, 0);
        for (std::size_t x = 0; x < w; ++x) {
            int* e = current + (x + 1) * 3;
            const Rgb c = in[x];
            const int v[3] = {std::clamp(redOf(c) + e[0], 0, 255),
                              std::clamp(greenOf(c) + e[1], 0, 255),
                              std::clamp(blueOf(c) + e[2], 0, 255)};
            std::uint8_t index = o[x];
            if (before == nullptr || before[x] != c) {
                const auto key = static_cast<std::size_t>(((v[0] >> 2) << 12) | ((v[1] >> 2) << 6) |
                                                          (v[2] >> 2));
                index = coarse_[key];
                if (index == 0) {
                    index = nearestColor_.find(makeRgb(static_cast<std::uint8_t>(v[0] | 2),
                                                       static_cast<std::uint8_t>(v[1] | 2),
                                                       static_cast<std::uint8_t>(v[2] | 2)));
                    coarse_[key] = index;
                }
                o[x] = index;
            }
            const Rgb p = entries_[index];
            const int err[3] = {v[0] - redOf(p), v[1] - greenOf(p), v[2] - blueOf(p)};
            int* n = next + x * 3;  // below-left
            for (int k = 0; k < 3; ++k) {
                e[3 + k] += err[k] * 7 / 16;
                n[k] += err[k] * 3 / 16;
                n[3 + k] += err[k] * 5 / 16;
                n[6 + k] += err[k] / 16;
            }
        }
        std::swap(current, next);
    }
}

}  // namespace plaxon
