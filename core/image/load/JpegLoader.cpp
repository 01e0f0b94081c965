// JPEG through libjpeg-turbo. libjpeg reports errors through its error manager, which jumps
// back here; the functions that call it hold no object with a destructor.

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <array>
#include <csetjmp>
#include <new>
#include <vector>

#include "core/image/load/Loaders.h"

namespace plaxon {

namespace {

// A progressive picture needs a handful of scans per component; one that repeats its scans to
// make the decoder work over and over is refused past this many.
constexpr int kMaxScans = 100;
// libjpeg's own buffers (a progressive picture keeps every coefficient) stay within this.
constexpr long kMaxDecoderMemory = 768L << 20;

struct JpegState {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    std::array<char, JMSG_LENGTH_MAX + 64> message{};
    const DecodeContext* context = nullptr;
    bool stopped = false;
    bool outOfMemory = false;

    // The decoder's failure, its memory running out told apart from a damaged picture.
    Error failure(const char* what) const {
        return {std::string(what) + message.data(),
                outOfMemory ? ErrorKind::Memory : ErrorKind::Request};
    }
};

JpegState& stateOf(j_common_ptr info) {
    return *static_cast<JpegState*>(info->client_data);
}

void onError(j_common_ptr info) {
    JpegState& state = stateOf(info);
    if (info->err->msg_code == JERR_NO_BACKING_STORE) {
        std::snprintf(state.message.data(), state.message.size(),
                      "decoding it needs more than %ld MiB", kMaxDecoderMemory >> 20);
    } else if (info->err->msg_code == JERR_OUT_OF_MEMORY) {
        state.outOfMemory = true;
        std::snprintf(state.message.data(), state.message.size(),
                      "there is not enough memory to decode it");
    } else {
        (*info->err->format_message)(info, state.message.data());
    }
    std::longjmp(state.jump, 1);
}

// Warnings are mostly damage the decoder works around; a file that ends early is refused.
void onMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        JpegState& state = stateOf(info);
        std::snprintf(state.message.data(), state.message.size(), "%s", endsEarlyReason().c_str());
        std::longjmp(state.jump, 1);
    }
}

void onProgress(j_common_ptr info) {
    JpegState& state = stateOf(info);
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) {
        std::snprintf(state.message.data(), state.message.size(),
                      "the picture has more than %d scans, more than any real picture needs",
                      kMaxScans);
        std::longjmp(state.jump, 1);
    }
    if (state.context->stopped()) {
        state.stopped = true;
        std::longjmp(state.jump, 1);
    }
}

bool readHeader(JpegState& state) {
    if (setjmp(state.jump)) {
        return false;
    }
    jpeg_read_header(&state.info, TRUE);
    const J_COLOR_SPACE space = state.info.jpeg_color_space;
    state.info.out_color_space = space == JCS_CMYK || space == JCS_YCCK ? JCS_CMYK : JCS_RGB;
    jpeg_calc_output_dimensions(&state.info);
    return true;
}

// Four inks as Adobe's programs store them (inverted) to RGB.
Rgb fromInks(const JSAMPLE* inks) {
    const auto mix = [&](int ink) { return static_cast<std::uint8_t>(ink * inks[3] / 255); };
    return makeRgb(mix(inks[0]), mix(inks[1]), mix(inks[2]));
}

bool readRows(JpegState& state, Rgb* out, JSAMPLE* row) {
    if (setjmp(state.jump)) {
        return false;
    }
    jpeg_start_decompress(&state.info);
    const JDIMENSION width = state.info.output_width;
    const bool inks = state.info.out_color_space == JCS_CMYK;
    // A file whose Adobe marker is missing stores its inks plainly.
    const bool inverted = state.info.saw_Adobe_marker;
    while (state.info.output_scanline < state.info.output_height) {
        Rgb* colors = out + static_cast<std::size_t>(state.info.output_scanline) * width;
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&state.info, rows, 1);
        for (JDIMENSION x = 0; x < width; ++x) {
            if (!inks) {
                colors[x] = makeRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
                continue;
            }
            JSAMPLE* ink = row + 4 * x;
            if (!inverted) {
                for (int k = 0; k < 4; ++k) {
                    ink[k] = static_cast<JSAMPLE>(255 - ink[k]);
                }
            }
            colors[x] = fromInks(ink);
        }
    }
    // Whatever follows the last row (a missing end marker, trailing bytes) is not read.
    return true;
}

struct JpegReader {
    JpegState state;
    JpegReader() {
        state.info.err = jpeg_std_error(&state.errors);
        state.errors.error_exit = onError;
        state.errors.emit_message = onMessage;
        state.info.client_data = &state;
    }
    ~JpegReader() { jpeg_destroy_decompress(&state.info); }
};

// Creating the decompressor can fail too (out of memory); that also jumps.
bool create(JpegState& state) {
    if (setjmp(state.jump)) {
        return false;
    }
    jpeg_create_decompress(&state.info);
    return true;
}

}  // namespace

Result<DecodedPicture> loadJpeg(PictureFile& file, const DecodeContext& context) {
    JpegReader reader;
    JpegState& state = reader.state;
    state.context = &context;
    if (!create(state)) {
        return state.failure("cannot start the JPEG decoder: ");
    }
    state.info.client_data = &state;
    state.info.mem->max_memory_to_use = kMaxDecoderMemory;
    state.progress.progress_monitor = onProgress;
    state.info.progress = &state.progress;
    jpeg_stdio_src(&state.info, file.stream());
    if (!readHeader(state)) {
        return state.failure("not a readable JPEG picture: ");
    }
    Result<DecodedPicture> picture =
        allocatePicture(context, state.info.output_width, state.info.output_height);
    if (!picture) {
        return picture;
    }
    std::vector<JSAMPLE> row;
    try {
        row.resize(static_cast<std::size_t>(state.info.output_width) * 4);
    } catch (const std::bad_alloc&) {
        return memoryError("there is not enough memory to read this JPEG picture");
    }
    if (!readRows(state, picture->colors.data(), row.data())) {
        if (state.stopped) {
            return decodeStoppedError();
        }
        return state.failure("cannot decode the JPEG picture: ");
    }
    return picture;
}

}  // namespace plaxon
