#include "core/webp/WebPAnimation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstddef>
#include <string>
#include <utility>

#include "core/image/Canvas.h"

namespace plaxon {

namespace {

// Measured on the benchmark's animations (bench/NOTES.md): at full effort, method 0 makes the
// smallest files of frames with few colours in long runs (stripes) at a twentieth of the CPU
// of method 1, while other frames (clouds) come out half as large at method 1. Which one an
// animation gets is tried on its first frame.
constexpr float kLosslessEffort = 100.0F;
constexpr int kQuickMethod = 0;
constexpr int kThoroughMethod = 1;
constexpr int kLossyMethod = 4;

// A looping background is only ever played from its start, so key frames, which exist to
// start elsewhere, would only make the file larger.
constexpr int kNoKeyFrames = 0;

// The bytes `picture` encodes to with `config`; 0 when it cannot be encoded.
std::size_t encodedSize(const WebPPicture& source, const WebPConfig& config) {
    WebPPicture picture = source;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const std::size_t size = WebPEncode(&config, &picture) ? writer.size : 0;
    WebPMemoryWriterClear(&writer);
    return size;
}

// The lossless method for frames like `frame`: the quick one unless the thorough one makes it
// smaller.
int losslessMethod(const WebPPicture& frame, WebPConfig config) {
    config.method = kQuickMethod;
    const std::size_t quick = encodedSize(frame, config);
    config.method = kThoroughMethod;
    const std::size_t thorough = encodedSize(frame, config);
    return quick != 0 && quick <= thorough ? kQuickMethod : kThoroughMethod;
}

}  // namespace

struct WebPAnimation::Settings {
    WebPConfig config{};
    WebPPicture picture{};
    Settings() = default;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    ~Settings() { WebPPictureFree(&picture); }
};

void WebPAnimation::EncoderDeleter::operator()(WebPAnimEncoder* encoder) const {
    WebPAnimEncoderDelete(encoder);
}

WebPAnimation::WebPAnimation(std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder,
                             std::unique_ptr<Settings> settings)
    : encoder_(std::move(encoder)), settings_(std::move(settings)) {}

WebPAnimation::WebPAnimation(WebPAnimation&&) noexcept = default;
WebPAnimation& WebPAnimation::operator=(WebPAnimation&&) noexcept = default;
WebPAnimation::~WebPAnimation() = default;

Result<WebPAnimation> WebPAnimation::open(int width, int height, const WebPOptions& options) {
    if (Status s = checkWebPOptions(options); !s) {
        return Error{s.message()};
    }
    auto settings = std::make_unique<Settings>();
    WebPConfig& config = settings->config;
    if (!WebPConfigInit(&config)) {
        return Error{"The WebP encoder does not match its library's version"};
    }
    if (options.quality) {
        config.lossless = 0;
        config.quality = static_cast<float>(*options.quality);
        config.method = kLossyMethod;
    } else {
        config.lossless = 1;
        config.quality = kLosslessEffort;
        config.method = kThoroughMethod;  // until the first frame has chosen
        // Cut-away pixels stay transparent black, and shown ones keep their exact colours.
        config.exact = 1;
    }
    WebPPicture& picture = settings->picture;
    if (!WebPPictureInit(&picture)) {
        return Error{"The WebP encoder does not match its library's version"};
    }
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    if (!WebPPictureAlloc(&picture)) {
        return Error{"Not enough memory for a WebP frame of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels"};
    }

    WebPAnimEncoderOptions encoderOptions;
    if (!WebPAnimEncoderOptionsInit(&encoderOptions)) {
        return Error{"The WebP encoder does not match its library's version"};
    }
    encoderOptions.anim_params.loop_count = 0;  // forever
    encoderOptions.kmin = kNoKeyFrames;
    encoderOptions.kmax = kNoKeyFrames;
    // Lossy frames may be stored lossless where that is smaller (flat stripes); lossless
    // frames stay lossless, or they would no longer be exact.
    encoderOptions.allow_mixed = options.quality ? 1 : 0;
    std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder(
        WebPAnimEncoderNew(width, height, &encoderOptions));
    if (!encoder) {
        return Error{"Not enough memory for a WebP animation of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels"};
    }
    return WebPAnimation(std::move(encoder), std::move(settings));
}

Error WebPAnimation::failure(const char* what) const {
    const char* reason = WebPAnimEncoderGetError(encoder_.get());
    return Error{std::string(what) + ": " +
                 (reason != nullptr && *reason != '\0' ? reason : "unknown error")};
}

Status WebPAnimation::add(const Canvas& frame, const std::vector<std::uint8_t>& keep,
                          int durationMs) {
    WebPPicture& picture = settings_->picture;
    const std::size_t width = static_cast<std::size_t>(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        const Rgb* in = frame.row(y);
        std::uint32_t* out = picture.argb + static_cast<std::size_t>(y) *
                                                static_cast<std::size_t>(picture.argb_stride);
        const std::uint8_t* shown =
            keep.empty() ? nullptr : keep.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            // Rgb holds red in its low byte; libwebp wants 0xAARRGGBB.
            const std::uint32_t c = in[x];
            out[x] = shown != nullptr && shown[x] == 0
                         ? 0U
                         : 0xFF000000U | ((c & 0xFFU) << 16) | (c & 0xFF00U) | ((c >> 16) & 0xFFU);
        }
    }
    if (timestampMs_ == 0 && settings_->config.lossless != 0) {
        settings_->config.method = losslessMethod(picture, settings_->config);
    }
    if (!WebPAnimEncoderAdd(encoder_.get(), &picture, timestampMs_, &settings_->config)) {
        return failure("Cannot encode a WebP frame");
    }
    timestampMs_ += durationMs;
    return {};
}

Result<std::vector<std::uint8_t>> WebPAnimation::finish() {
    // A last empty frame gives the time at which the animation ends, so the last frame keeps
    // its duration.
    if (!WebPAnimEncoderAdd(encoder_.get(), nullptr, timestampMs_, nullptr)) {
        return failure("Cannot finish the WebP animation");
    }
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder_.get(), &data)) {
        return failure("Cannot assemble the WebP animation");
    }
    std::vector<std::uint8_t> bytes(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return bytes;
}

}  // namespace plaxon
