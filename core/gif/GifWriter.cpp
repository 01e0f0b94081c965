#include "core/gif/GifWriter.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace plaxon {

namespace {

// Frames compressed to a byte or less per this many indices repeat themselves.
constexpr std::size_t kRepetitiveIndicesPerByte = 5;
// A deferred clear saving less than 2 % is not tried again for the next frames.
constexpr std::pair<std::size_t, std::size_t> kWorthwhileShare = {49, 50};
constexpr int kSkippedFrames = 15;
// Transparency is tried once at least one pixel of this many did not change.
constexpr std::size_t kFewUnchanged = 8;

struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

// A failed write or close says why in the system's words (a full disk, a file size limit);
// other failures in giflib's.
Error GifWriter::error(int code) const {
    const int system = errno;
    const char* text = GifErrorString(code);
    const bool written = code == E_GIF_ERR_WRITE_FAILED || code == E_GIF_ERR_CLOSE_FAILED;
    return Error{"Cannot write " + path_ + ": " +
                 (written && system != 0 ? std::strerror(system)
                  : text != nullptr      ? text
                                         : "unknown error")};
}

void GifWriter::Closer::operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
}

GifWriter::GifWriter(GifFileType* gif, std::string path) : gif_(gif), path_(std::move(path)) {}

Result<GifWriter> GifWriter::open(int fd, const GifSettings& settings) {
    int code = 0;
    GifFileType* raw = EGifOpenFileHandle(fd, &code);
    if (raw == nullptr) {
        ::close(fd);
        return GifWriter(nullptr, settings.path).error(code);
    }
    GifWriter writer(raw, settings.path);
    GifFileType* gif = writer.gif_.get();
    // Without this giflib 5.2 writes a GIF87a header, which has no extensions.
    EGifSetGifVersion(gif, true);

    const int size = static_cast<int>(settings.colors.size());
    std::unique_ptr<ColorMapObject, ColorMapDeleter> map(GifMakeMapObject(size, nullptr));
    if (!map) {
        return Error{"Cannot write " + settings.path + ": bad colour table"};
    }
    writer.codeSize_ = std::max(map->BitsPerPixel, 2);  // as giflib chooses it
    for (int i = 0; i < size; ++i) {
        const Rgb c = settings.colors[static_cast<std::size_t>(i)];
        map->Colors[i] = {redOf(c), greenOf(c), blueOf(c)};
    }
    if (EGifPutScreenDesc(gif, settings.width, settings.height, map->BitsPerPixel, 0, map.get()) !=
        GIF_OK) {
        return writer.error(gif->Error);
    }
    if (settings.looping) {
        static constexpr std::array<GifByteType, 11> kNetscape = {'N', 'E', 'T', 'S', 'C', 'A',
                                                                  'P', 'E', '2', '.', '0'};
        static constexpr std::array<GifByteType, 3> kLoopForever = {1, 0, 0};
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif, kNetscape.size(), kNetscape.data()) != GIF_OK ||
            EGifPutExtensionBlock(gif, kLoopForever.size(), kLoopForever.data()) != GIF_OK ||
            EGifPutExtensionTrailer(gif) != GIF_OK) {
            return writer.error(gif->Error);
        }
    }
    if (!settings.comment.empty() && EGifPutComment(gif, settings.comment.c_str()) != GIF_OK) {
        return writer.error(gif->Error);
    }
    return writer;
}

const std::vector<std::uint8_t>& GifWriter::Compressor::compress(const std::uint8_t* indices,
                                                                 std::size_t count, int codeSize) {
    const std::vector<std::uint8_t>* chosen = &lzw_.encode(indices, count, codeSize);
    // A frame that filled the string table yet compressed well repeats itself: keeping the
    // full table for longer often makes it smaller, so that is tried too and the smaller kept.
    // The second encoding costs time: after a frame it barely shrank, the next ones skip it.
    if (lzw_.tableFills() > 0 && count >= kRepetitiveIndicesPerByte * chosen->size()) {
        if (deferredSkips_ > 0) {
            --deferredSkips_;
        } else {
            const std::vector<std::uint8_t>& deferred =
                deferredLzw_.encode(indices, count, codeSize, LzwClear::Deferred);
            if (deferred.size() * kWorthwhileShare.second >
                chosen->size() * kWorthwhileShare.first) {
                deferredSkips_ = kSkippedFrames;
            }
            if (deferred.size() < chosen->size()) {
                chosen = &deferred;
            }
        }
    }
    return *chosen;
}

Status GifWriter::writeFrame(const FrameUpdate& frame, int delay, bool cutAway) {
    const std::size_t count =
        static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height());
    // A box where nearly every pixel changed gains nothing from transparency.
    const bool transparencyMayPay =
        !frame.changes.empty() && frame.unchanged * kFewUnchanged >= count;
    bool tryShown = true;
    bool tryChanges = transparencyMayPay;
    if (transparencyMayPay && !forms_.bothDue()) {
        tryShown = !forms_.changesWon();
        tryChanges = forms_.changesWon();
    }
    const std::vector<std::uint8_t>* shown =
        tryShown ? &shownForm_.compress(frame.shown.data(), count, codeSize_) : nullptr;
    const std::vector<std::uint8_t>* changes =
        tryChanges ? &compressChanges(frame, count, cutAway) : nullptr;
    if (shown != nullptr && changes != nullptr) {
        forms_.record(cutAway ? changes->size() <= shown->size() : changes->size() < shown->size());
    }
    const bool useChanges = changes != nullptr && (shown == nullptr || forms_.changesWon());
    return writeImage(frame.area, delay, DISPOSE_DO_NOT,
                      useChanges || cutAway ? std::optional<int>(kTransparentIndex) : std::nullopt,
                      useChanges ? *changes : *shown);
}

const std::vector<std::uint8_t>& GifWriter::compressChanges(const FrameUpdate& frame,
                                                            std::size_t count, bool cutAway) {
    const std::uint8_t* allClear = frame.changes.data();
    // Whole frames keep all unchanged pixels clear, which costs less time.
    if (!cutAway)
        return changesForm_.compress(allClear, count, codeSize_);
    // Cut frames have boxes that span the cut-away cells, where the LZW strings of clear and of
    // colour meet: there choosing each unchanged pixel can pay (stripes), or gain nothing for
    // several times the encoding's time (clouds), so the two are tried against each other.
    const bool both = choices_.bothDue();
    if (!both && !choices_.changesWon())
        return changesForm_.compress(allClear, count, codeSize_);
    const std::vector<std::uint8_t>& chosen = changesForm_.compress(
        choice_.choose(frame.shown.data(), allClear, count, codeSize_, kTransparentIndex).data(),
        count, codeSize_);
    if (!both)
        return chosen;
    const std::vector<std::uint8_t>& clear = clearForm_.compress(allClear, count, codeSize_);
    choices_.record(chosen.size() < clear.size());
    return choices_.changesWon() ? chosen : clear;
}

Status GifWriter::writeStill(const std::uint8_t* indices, int width, int height,
                             std::optional<int> transparent) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return writeImage({0, 0, width, height}, 0, DISPOSAL_UNSPECIFIED, transparent,
                      shownForm_.compress(indices, count, codeSize_));
}

Status GifWriter::writeImage(const Rect& area, int delay, int disposal,
                             std::optional<int> transparent,
                             const std::vector<std::uint8_t>& blocks) {
    GifFileType* gif = gif_.get();
    GraphicsControlBlock control{};
    control.DisposalMode = disposal;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent.value_or(NO_TRANSPARENT_COLOR);
    std::array<GifByteType, 4> block{};
    EGifGCBToExtension(&control, block.data());
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, block.size(), block.data()) != GIF_OK ||
        EGifPutImageDesc(gif, area.left, area.top, area.right - area.left, area.bottom - area.top,
                         false, nullptr) != GIF_OK) {
        return error(gif->Error);
    }
    // The image descriptor wrote the code size; our compressed sub-blocks follow, then the
    // empty block that ends them.
    for (std::size_t at = 0; at < blocks.size(); at += std::size_t{blocks[at]} + 1) {
        if (EGifPutCodeNext(gif, blocks.data() + at) != GIF_OK) {
            return error(gif->Error);
        }
    }
    if (EGifPutCodeNext(gif, nullptr) != GIF_OK) {
        return error(gif->Error);
    }
    return {};
}

Status GifWriter::close() {
    int code = 0;
    if (EGifCloseFile(gif_.release(), &code) != GIF_OK) {
        return error(code);
    }
    return {};
}

}  // namespace plaxon
