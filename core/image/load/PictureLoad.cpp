#include "core/image/load/PictureLoad.h"

#include <array>
#include <cstring>

#include "core/image/load/Loaders.h"

namespace plaxon {

namespace {

using Loader = Result<DecodedPicture> (*)(PictureFile&, const DecodeContext&);

bool startsWith(const std::array<std::uint8_t, 12>& head, std::size_t got, const char* magic,
                std::size_t at = 0) {
    const std::size_t length = std::strlen(magic);
    return got >= at + length && std::memcmp(head.data() + at, magic, length) == 0;
}

Loader loaderFor(const std::array<std::uint8_t, 12>& head, std::size_t got) {
    if (startsWith(head, got, "\x89PNG\r\n\x1a\n")) {
        return loadPng;
    }
    if (startsWith(head, got, "\xff\xd8\xff")) {
        return loadJpeg;
    }
    if (startsWith(head, got, "GIF87a") || startsWith(head, got, "GIF89a")) {
        return loadGif;
    }
    if (startsWith(head, got, "RIFF") && startsWith(head, got, "WEBP", 8)) {
        return loadWebp;
    }
    if (startsWith(head, got, "BM")) {
        return loadBmp;
    }
    if (got >= 2 && head[0] == 'P' &&
        (head[1] == '2' || head[1] == '3' || head[1] == '5' || head[1] == '6')) {
        return loadPnm;
    }
    return nullptr;
}

}  // namespace

Result<DecodedPicture> loadPicture(const std::string& path, const KeepGoing& keepGoing,
                                   std::int64_t maxPixels, const PictureSizeCheck& sizeCheck) {
    // A picture that does not load is the request's fault, unless memory ran out or the
    // user stopped the decode.
    Result<PictureFile> file = PictureFile::open(path);
    if (!file) {
        return requestError(file.message());
    }
    const auto failed = [&](const std::string& reason, ErrorKind kind = ErrorKind::Request) {
        return Error{"Cannot read " + path + ": " + reason,
                     kind == ErrorKind::Writing ? ErrorKind::Request : kind};
    };
    // Read, not taken from the file's stated size: a file of the system's (/proc) states 0
    // and yet has content.
    std::array<std::uint8_t, 12> head{};
    const std::size_t got = file->read(head.data(), head.size());
    if (got < head.size() && std::ferror(file->stream())) {
        return failed(file->shortReadReason());
    }
    if (got == 0) {
        return failed("the file is empty");
    }
    const Loader loader = loaderFor(head, got);
    if (loader == nullptr) {
        return failed(std::string("not a picture of a known format (") + kPictureFormats + ")");
    }
    std::rewind(file->stream());
    const DecodeContext context{keepGoing, maxPixels, sizeCheck};
    Result<DecodedPicture> picture = loader(file.value(), context);
    if (!picture) {
        return failed(picture.message(), picture.kind());
    }
    return picture;
}

}  // namespace plaxon
