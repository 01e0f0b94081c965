#include "core/webp/WebPAnimation.h"

#include <webp/encode.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/image/Canvas.h"
#include "core/image/ChangedArea.h"
#include "core/image/FormTrial.h"
#include "core/webp/AnimatedWebPFile.h"
#include "core/webp/ArgbPixel.h"
#include "core/webp/PictureEncoder.h"
#include "core/webp/PixelHash.h"
#include "core/webp/lossless/QuickLosslessEncoder.h"

namespace plaxon {

namespace {

// Measured on the benchmark's animations (bench/NOTES.md): method 0 at full effort makes the
// smallest files of frames with few colours in long runs (stripes) at a fraction of the CPU;
// drawn pictures and clouds come out smallest at method 1 at full effort, photos and fine
// stripes at method 4 with effort 75. Our own encoders are quicker than any of them, and on
// stripes smaller too. On the first frame ours meets the quickest setting; where it wins, the
// later trials (below) meet the others one at a time, so a short animation of large frames does
// not pay for all three. Whenever libwebp wins, that box goes through every setting, and the
// animation keeps the one that made it smallest.
struct LosslessEffort {
    int method;
    float quality;
};
constexpr LosslessEffort kEfforts[] = {{0, 100.0F}, {1, 100.0F}, {4, 75.0F}};
constexpr int kEffortCount = static_cast<int>(std::size(kEfforts));
constexpr int kLossyMethod = 4;
// On the first box where lossy wins (photos, drawn pictures of many colours), the more thorough
// method (trellis quantization) is tried: kept where it is at least 2 % smaller (at quality 80
// a drawn picture's box 7 %, a photo's 3 %), for about a tenth more CPU.
constexpr int kThoroughLossyMethod = 5;
constexpr std::size_t kThoroughKeptAtMost = 49;
constexpr std::size_t kThoroughKeptOf = 50;

void use(WebPConfig& config, const LosslessEffort& effort) {
    config.method = effort.method;
    config.quality = effort.quality;
}

// Where a box keeps some pixels unchanged, it is encoded both as it shows and with those pixels
// clear, as the GIF writer does (FormTrial). Even a scrolled photo, with few pixels the same, is
// smaller with them clear.
constexpr int kFramesWithoutCoderTrial = 7;
// Ours wins the first frame outright when it is at most 19/20 the size of libwebp's quickest
// setting. A nearer win is checked against the richer settings at once: on a photo ours came to
// 0.97 of the quickest and method 4 to 0.86, and the boxes ours wrote until the first trial made
// the file 0.6 % larger.
constexpr std::size_t kClearWinNumerator = 20;
constexpr std::size_t kClearWinDenominator = 19;
constexpr int kMaxFramesWithoutCoderTrial = 63;
// A lossy box under a third of the lossless one's size is a wide win.
constexpr std::size_t kWideLossyWin = 3;
constexpr int kMaxFramesWithoutLosslessTrial = 255;

struct Candidate {
    bool blend = false;
    std::vector<std::uint32_t> pixels;
    PixelHash hash;
    // For lossy coding, when some pixels are clear: the same with those keeping their colour
    // (alpha still 0), so the codec does not blur the edge of a false black into the changes.
    std::vector<std::uint32_t> soft;
};

}  // namespace

struct WebPAnimation::State {
    State(std::FILE* out, const std::string& path)
        : stream(out), streamPath(path), file(out, path) {}

    int width = 0;
    int height = 0;
    WebPConfig config{};  // the lossless encoding
    // With a quality, boxes are encoded lossy too and the smaller kept. Neighbouring frames
    // favour the same codec: after a frame that tried both, the loser sits out a few frames,
    // ever more while the same codec keeps winning.
    std::optional<WebPConfig> lossy;
    bool lossyChosen = false;
    bool lossyMethodChosen = false;
    bool bothCodecs = true;  // this frame tries both
    int framesWithoutCodecTrial = 0;
    int codecTrialGap = kFramesWithoutCoderTrial;
    std::vector<std::uint32_t> shown;  // what the animation shows so far
    std::vector<std::uint32_t> next;   // the frame being added
    std::FILE* stream = nullptr;
    std::string streamPath;  // named in errors
    AnimatedWebPFile file;
    // The first frame's file, written alone when no other frame follows.
    std::vector<std::uint8_t> still;
    std::unordered_map<PixelHash, AnimatedWebPFile::Stored, PixelHashKey> encoded;
    bool transparent = false;
    FormTrial forms;
    QuickLosslessEncoder ours;
    bool oursChosen = false;  // until libwebp wins a box: then libwebp takes the rest
    int framesWithoutCoderTrial = kFramesWithoutCoderTrial;  // the first frame was a trial
    int trialEffort = 0;  // the libwebp setting that meets ours next
    int coderTrialGap = kFramesWithoutCoderTrial;

    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
    Result<std::vector<std::uint8_t>> encodeFirst();
    Status addFirst(int durationMs);
    Status addChange(Rect box, int durationMs);
    Status addPause(int durationMs);
    Status store(const Rect& box, Candidate& candidate, int durationMs);
    // Notes where a box's encoding was stored, for boxes that show the same pixels again.
    Status remember(const PixelHash& hash, Result<AnimatedWebPFile::Stored> stored);
    // While ours is chosen, every few frames libwebp gets the box too; where libwebp's is
    // smaller, libwebp takes this box and all after it.
    void retryCoder(Candidate& candidate, int boxWidth, int boxHeight,
                    std::vector<std::uint8_t>& bytes);
    // libwebp's smallest encoding of a box over all settings, `known` (if any) being the one at
    // `knownEffort`; the animation goes on with the setting that made it.
    Result<std::vector<std::uint8_t>> encodeSmallest(Candidate& candidate, int boxWidth,
                                                     int boxHeight,
                                                     std::optional<std::vector<std::uint8_t>> known,
                                                     int knownEffort);
    Result<std::vector<std::uint8_t>> encode(Candidate& candidate, int boxWidth, int boxHeight);
    // Whether this frame's boxes are encoded lossy alone.
    bool lossyAlone() const { return lossy && !bothCodecs && lossyChosen; }
    Result<std::vector<std::uint8_t>> encodeLossy(std::vector<std::uint32_t> pixels, int boxWidth,
                                                  int boxHeight) const;
    // In a frame that tries both codecs: `pixels` encoded lossy replace `bytes` where that is
    // smaller, and the winner is remembered.
    Status preferLossy(std::vector<std::uint32_t> pixels, int boxWidth, int boxHeight,
                       std::vector<std::uint8_t>& bytes);
    // Once, on the first box lossy won: the thorough lossy method for the rest where it pays,
    // `bytes` (the quick method's) replaced by its encoding then.
    void chooseLossyMethod(std::vector<std::uint32_t> pixels, int boxWidth, int boxHeight,
                           std::vector<std::uint8_t>& bytes);
    // A copy of the pixels for preferLossy, which the lossless encoders may have changed;
    // empty without a quality.
    std::vector<std::uint32_t> lossyCopy(const Candidate& candidate) const {
        if (!lossy || !bothCodecs) {
            return {};
        }
        return candidate.soft.empty() ? candidate.pixels : candidate.soft;
    }
    std::vector<std::uint32_t> lossyPixels(const Candidate& candidate) const {
        return candidate.soft.empty() ? candidate.pixels : candidate.soft;
    }
};

WebPAnimation::WebPAnimation(std::unique_ptr<State> state) : state_(std::move(state)) {}
WebPAnimation::WebPAnimation(WebPAnimation&&) noexcept = default;
WebPAnimation& WebPAnimation::operator=(WebPAnimation&&) noexcept = default;
WebPAnimation::~WebPAnimation() = default;

Result<WebPAnimation> WebPAnimation::open(int width, int height, const WebPOptions& options,
                                          std::FILE* out, const std::string& path) {
    if (Status s = checkWebPOptions(options); !s) {
        return s.error();
    }
    auto state = std::make_unique<State>(out, path);
    state->width = width;
    state->height = height;
    WebPConfig& config = state->config;
    if (!WebPConfigInit(&config)) {
        return Error{"The WebP encoder does not match its library's version"};
    }
    config.lossless = 1;
    use(config, kEfforts[0]);  // until the first frame has chosen
    // Clear pixels stay transparent black, and shown ones keep their exact colours.
    config.exact = 1;
    if (options.quality) {
        // Boxes are cut from the true frames, and a pixel that did not change there keeps
        // what the viewer shows: each shown pixel is one lossy encoding of its true colour,
        // so the error never builds up from frame to frame.
        WebPConfig& lossy = state->lossy.emplace();
        if (!WebPConfigInit(&lossy)) {
            return Error{"The WebP encoder does not match its library's version"};
        }
        lossy.quality = static_cast<float>(*options.quality);
        lossy.method = kLossyMethod;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    state->shown.assign(pixels, kClearArgb);
    state->next.assign(pixels, kClearArgb);
    return WebPAnimation(std::move(state));
}

Result<std::vector<std::uint8_t>> WebPAnimation::State::encode(Candidate& candidate, int boxWidth,
                                                               int boxHeight) {
    if (!oursChosen) {
        return encodePicture(candidate.pixels.data(), boxWidth, boxHeight,
                             static_cast<std::size_t>(boxWidth), config);
    }
    if (std::optional<std::vector<std::uint8_t>> bytes = ours.encode(
            candidate.pixels.data(), boxWidth, boxHeight, static_cast<std::size_t>(boxWidth))) {
        return std::move(*bytes);
    }
    // A box too large for ours: libwebp takes it, and all after it.
    oursChosen = false;
    return encodeSmallest(candidate, boxWidth, boxHeight, std::nullopt, -1);
}

void WebPAnimation::State::retryCoder(Candidate& candidate, int boxWidth, int boxHeight,
                                      std::vector<std::uint8_t>& bytes) {
    if (!oursChosen) {
        return;
    }
    if (framesWithoutCoderTrial > 0) {
        --framesWithoutCoderTrial;
        return;
    }
    oursChosen = false;
    use(config, kEfforts[trialEffort]);
    const std::vector<std::uint32_t> pixels = candidate.pixels;
    Result<std::vector<std::uint8_t>> theirs = encode(candidate, boxWidth, boxHeight);
    oursChosen = !theirs || theirs->size() >= bytes.size();
    if (oursChosen) {
        // Ours keeps winning: it is put to the test ever more seldom, by each setting in turn.
        trialEffort = (trialEffort + 1) % kEffortCount;
        coderTrialGap = std::min(2 * coderTrialGap + 1, kMaxFramesWithoutCoderTrial);
        framesWithoutCoderTrial = coderTrialGap;
        return;
    }
    candidate.pixels = pixels;
    // With a known encoding to fall back on, the search always has one.
    bytes = std::move(
        encodeSmallest(candidate, boxWidth, boxHeight, std::move(theirs.value()), trialEffort)
            .value());
}

Result<std::vector<std::uint8_t>> WebPAnimation::State::encodeSmallest(
    Candidate& candidate, int boxWidth, int boxHeight,
    std::optional<std::vector<std::uint8_t>> known, int knownEffort) {
    const std::vector<std::uint32_t> pixels = candidate.pixels;
    int best = knownEffort;
    Status failure;
    for (int effort = 0; effort < kEffortCount; ++effort) {
        if (effort == knownEffort) {
            continue;
        }
        use(config, kEfforts[effort]);
        candidate.pixels = pixels;
        Result<std::vector<std::uint8_t>> tried = encode(candidate, boxWidth, boxHeight);
        if (!tried) {
            failure = tried.error();
        } else if (!known || tried->size() < known->size()) {
            known = std::move(tried.value());
            best = effort;
        }
    }
    if (!known) {
        return failure.error();
    }
    use(config, kEfforts[best]);
    return std::move(*known);
}

Result<std::vector<std::uint8_t>> WebPAnimation::State::encodeLossy(
    std::vector<std::uint32_t> pixels, int boxWidth, int boxHeight) const {
    return encodePicture(pixels.data(), boxWidth, boxHeight, static_cast<std::size_t>(boxWidth),
                         *lossy);
}

void WebPAnimation::State::chooseLossyMethod(std::vector<std::uint32_t> pixels, int boxWidth,
                                             int boxHeight, std::vector<std::uint8_t>& bytes) {
    lossyMethodChosen = true;
    WebPConfig thorough = *lossy;
    thorough.method = kThoroughLossyMethod;
    Result<std::vector<std::uint8_t>> tried = encodePicture(
        pixels.data(), boxWidth, boxHeight, static_cast<std::size_t>(boxWidth), thorough);
    if (tried && tried->size() * kThoroughKeptOf <= bytes.size() * kThoroughKeptAtMost) {
        lossy->method = kThoroughLossyMethod;
        bytes = std::move(tried.value());
    }
}

Status WebPAnimation::State::preferLossy(std::vector<std::uint32_t> pixels, int boxWidth,
                                         int boxHeight, std::vector<std::uint8_t>& bytes) {
    if (!lossy || !bothCodecs) {
        return {};
    }
    std::vector<std::uint32_t> trial;
    if (!lossyMethodChosen) {
        trial = pixels;  // the encoder may change the pixels it takes
    }
    Result<std::vector<std::uint8_t>> smaller = encodeLossy(std::move(pixels), boxWidth, boxHeight);
    if (!smaller) {
        return smaller.error();
    }
    const bool lossyWon = smaller->size() < bytes.size();
    if (lossyWon && !lossyMethodChosen) {
        chooseLossyMethod(std::move(trial), boxWidth, boxHeight, smaller.value());
    }
    if (lossyWon && kWideLossyWin * smaller->size() < bytes.size()) {
        // Photos: lossless is far behind and costly, so it is seldom tried again.
        codecTrialGap = kMaxFramesWithoutLosslessTrial;
    } else {
        codecTrialGap = lossyWon == lossyChosen
                            ? std::min(2 * codecTrialGap + 1, kMaxFramesWithoutCoderTrial)
                            : kFramesWithoutCoderTrial;
    }
    lossyChosen = lossyWon;
    framesWithoutCodecTrial = codecTrialGap;
    if (lossyWon) {
        bytes = std::move(smaller.value());
    }
    return {};
}

Status WebPAnimation::State::store(const Rect& box, Candidate& candidate, int durationMs) {
    if (const auto found = encoded.find(candidate.hash); found != encoded.end()) {
        return file.addCopy(box, candidate.blend, durationMs, found->second);
    }
    const int boxWidth = box.right - box.left;
    const int boxHeight = box.bottom - box.top;
    if (lossyAlone()) {
        Result<std::vector<std::uint8_t>> bytes =
            encodeLossy(lossyPixels(candidate), boxWidth, boxHeight);
        if (!bytes) {
            return bytes.error();
        }
        return remember(candidate.hash,
                        file.add(box, candidate.blend, durationMs, bytes->data(), bytes->size()));
    }
    std::vector<std::uint32_t> pixels = lossyCopy(candidate);
    Result<std::vector<std::uint8_t>> bytes = encode(candidate, boxWidth, boxHeight);
    if (!bytes) {
        return bytes.error();
    }
    retryCoder(candidate, boxWidth, boxHeight, bytes.value());
    if (Status s = preferLossy(std::move(pixels), boxWidth, boxHeight, bytes.value()); !s) {
        return s;
    }
    return remember(candidate.hash,
                    file.add(box, candidate.blend, durationMs, bytes->data(), bytes->size()));
}

Status WebPAnimation::State::remember(const PixelHash& hash,
                                      Result<AnimatedWebPFile::Stored> stored) {
    if (!stored) {
        return stored.error();
    }
    encoded.emplace(hash, stored.value());
    return {};
}

Result<std::vector<std::uint8_t>> WebPAnimation::State::encodeFirst() {
    Candidate whole{false, next, {}, {}};
    std::optional<std::vector<std::uint8_t>> first =
        ours.encodeFirst(next.data(), width, height, static_cast<std::size_t>(width));
    use(config, kEfforts[0]);
    Result<std::vector<std::uint8_t>> quickest = encode(whole, width, height);
    if (!quickest) {
        return quickest;
    }
    if (first && kClearWinNumerator * first->size() <= kClearWinDenominator * quickest->size()) {
        oursChosen = true;
        trialEffort = 1;
        return std::move(*first);
    }
    // Nearer than that, libwebp's other settings may well do better: they are tried at once.
    whole.pixels = next;
    Result<std::vector<std::uint8_t>> theirs =
        encodeSmallest(whole, width, height, std::move(quickest.value()), 0);
    oursChosen = first && first->size() <= theirs->size();
    if (oursChosen) {
        return std::move(*first);
    }
    // libwebp takes every frame, at the setting that made this one smallest.
    return theirs;
}

Status WebPAnimation::State::addFirst(int durationMs) {
    transparent = std::find(next.begin(), next.end(), kClearArgb) != next.end();
    Result<std::vector<std::uint8_t>> bytes = encodeFirst();
    if (!bytes) {
        return bytes.error();
    }
    if (Status s =
            preferLossy(lossyCopy(Candidate{false, next, {}, {}}), width, height, bytes.value());
        !s) {
        return s;
    }
    const PixelHash hash =
        hashPixels(next.data(), width, height, static_cast<std::size_t>(width), 0);
    if (Status s = remember(
            hash, file.add({0, 0, width, height}, false, durationMs, bytes->data(), bytes->size()));
        !s) {
        return s;
    }
    still = std::move(bytes.value());
    return {};
}

Status WebPAnimation::State::addPause(int durationMs) {
    if (file.lengthen(durationMs)) {
        return {};
    }
    // The last frame shows as long as the format allows: a clear pixel starts the next one.
    Candidate nothing{true, {kClearArgb}, {}, {}};
    nothing.hash = hashPixels(nothing.pixels.data(), 1, 1, 1, 1);
    return store({0, 0, 1, 1}, nothing, durationMs);
}

Status WebPAnimation::State::addChange(Rect box, int durationMs) {
    // Frames start at even offsets.
    box.left &= ~1;
    box.top &= ~1;
    const int boxWidth = box.right - box.left;
    const int boxHeight = box.bottom - box.top;
    const std::size_t count =
        static_cast<std::size_t>(boxWidth) * static_cast<std::size_t>(boxHeight);
    Candidate opaque{false, std::vector<std::uint32_t>(count), {}, {}};
    Candidate changes{true, std::vector<std::uint32_t>(count), {}, {}};
    std::size_t unchanged = 0;
    bool canBlend = true;  // a pixel that turns clear cannot be drawn over the one below
    for (int y = box.top; y < box.bottom; ++y) {
        const std::uint32_t* before = shown.data() + index(box.left, y);
        const std::uint32_t* after = next.data() + index(box.left, y);
        std::uint32_t* out = opaque.pixels.data() + static_cast<std::size_t>(y - box.top) *
                                                        static_cast<std::size_t>(boxWidth);
        std::uint32_t* clear = changes.pixels.data() + (out - opaque.pixels.data());
        for (int x = 0; x < boxWidth; ++x) {
            out[x] = after[x];
            const bool same = before[x] == after[x];
            unchanged += same ? 1 : 0;
            canBlend = canBlend && (same || (after[x] & kOpaqueArgb) == kOpaqueArgb);
            clear[x] = same ? kClearArgb : after[x];
        }
    }
    if (lossy) {
        changes.soft = opaque.pixels;
        for (std::size_t i = 0; i < count; ++i) {
            if (changes.pixels[i] == kClearArgb) {
                changes.soft[i] &= ~kOpaqueArgb;
            }
        }
    }
    opaque.hash = hashPixels(opaque.pixels.data(), boxWidth, boxHeight,
                             static_cast<std::size_t>(boxWidth), 0);
    changes.hash = hashPixels(changes.pixels.data(), boxWidth, boxHeight,
                              static_cast<std::size_t>(boxWidth), 1);
    if (encoded.count(opaque.hash) != 0) {
        return store(box, opaque, durationMs);
    }
    if (canBlend && unchanged > 0 && encoded.count(changes.hash) != 0) {
        transparent = true;
        return store(box, changes, durationMs);
    }
    if (!canBlend || unchanged == 0) {
        return store(box, opaque, durationMs);
    }
    if (!forms.bothDue()) {
        Candidate& chosen = forms.changesWon() ? changes : opaque;
        transparent = transparent || chosen.blend;
        return store(box, chosen, durationMs);
    }
    std::vector<std::uint32_t> opaquePixels = lossyCopy(opaque);
    std::vector<std::uint32_t> changesPixels = lossyCopy(changes);
    Result<std::vector<std::uint8_t>> asShown =
        lossyAlone() ? encodeLossy(opaque.pixels, boxWidth, boxHeight)
                     : encode(opaque, boxWidth, boxHeight);
    Result<std::vector<std::uint8_t>> asChanges =
        lossyAlone() ? encodeLossy(changes.soft, boxWidth, boxHeight)
                     : encode(changes, boxWidth, boxHeight);
    if (!asShown || !asChanges) {
        return Error{asShown ? asChanges.message() : asShown.message()};
    }
    forms.record(asChanges->size() <= asShown->size());
    Candidate& winner = forms.changesWon() ? changes : opaque;
    std::vector<std::uint8_t>& bytes = forms.changesWon() ? asChanges.value() : asShown.value();
    if (!lossyAlone()) {
        retryCoder(winner, boxWidth, boxHeight, bytes);
    }
    if (Status s =
            preferLossy(forms.changesWon() ? std::move(changesPixels) : std::move(opaquePixels),
                        boxWidth, boxHeight, bytes);
        !s) {
        return s;
    }
    transparent = transparent || winner.blend;
    return remember(winner.hash,
                    file.add(box, winner.blend, durationMs, bytes.data(), bytes.size()));
}

Status WebPAnimation::add(const Canvas& frame, const std::vector<std::uint8_t>& keep,
                          int durationMs) {
    State& s = *state_;
    for (int y = 0; y < s.height; ++y) {
        const Rgb* in = frame.row(y);
        std::uint32_t* out = s.next.data() + s.index(0, y);
        const std::uint8_t* shown = keep.empty() ? nullptr : keep.data() + s.index(0, y);
        for (int x = 0; x < s.width; ++x) {
            out[x] = shown != nullptr && shown[x] == 0 ? kClearArgb : opaqueArgb(in[x]);
        }
    }
    Status added;
    if (s.file.frameCount() == 0) {
        added = s.addFirst(durationMs);
    } else {
        s.bothCodecs = s.lossy && s.framesWithoutCodecTrial == 0;
        if (s.lossy && !s.bothCodecs) {
            --s.framesWithoutCodecTrial;
        }
        const Rect box = changedArea(s.shown.data(), s.next.data(),
                                     static_cast<std::size_t>(s.width), {0, 0, s.width, s.height});
        added = box.right > box.left ? s.addChange(box, durationMs) : s.addPause(durationMs);
        s.still.clear();
    }
    if (!added) {
        return added;
    }
    std::swap(s.shown, s.next);
    return {};
}

Status WebPAnimation::finish() {
    State& s = *state_;
    if (s.file.frameCount() != 1) {
        return s.file.finish(s.width, s.height, s.transparent);
    }
    errno = 0;
    if (std::fwrite(s.still.data(), 1, s.still.size(), s.stream) != s.still.size()) {
        return Error{"Cannot write " + s.streamPath + ": " +
                     std::strerror(errno != 0 ? errno : EIO)};
    }
    return {};
}

}  // namespace plaxon
