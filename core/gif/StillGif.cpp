/*
 * Encodes one picture through a GifWriter into a temporary AtomicFile; saving is the same encoding
 * followed by a commit, so a failed encoding returns before anything is committed.
 */
#include "core/gif/StillGif.h"

#include "core/gif/GifWriter.h"
#include "core/image/Image.h"

namespace plaxon {

Result<AtomicFile> writeStillGifTemporary(const Image& image, const std::string& path) {
    if (image.empty()) {
        return Error{"Cannot write " + path + ": the picture is empty"};
    }
    // The recursion is one level deep, because reduceTo8 leaves the copy at 8 bits.
    if (image.bitsPerPixel() == 24) {
        Image reduced = image;
        reduced.reduceTo8(false);
        return writeStillGifTemporary(reduced, path);
    }
    Result<AtomicFile> file = AtomicFile::create(path);
    if (!file) {
        return file;
    }
    Result<int> fd = file->duplicateDescriptor();
    if (!fd) {
        return fd.error();
    }
    const std::vector<Rgb>& palette = image.palette();
    GifSettings settings;
    settings.width = image.width();
    settings.height = image.height();
    settings.path = path;
    // The colour table's length is a power of two, at least 2, filled up with black: for 5 colours
    // the size goes 2, 4, 8 and three entries are added.
    std::size_t size = 2;
    while (size < palette.size()) {
        size *= 2;
    }
    settings.colors = palette;
    settings.colors.resize(size, kBlack);
    settings.looping = false;
    Result<GifWriter> writer = GifWriter::open(fd.value(), settings);
    if (!writer) {
        return writer.error();
    }
    if (Status s = writer->writeStill(image.indexRow(0), image.width(), image.height(),
                                      image.transparentIndex());
        !s) {
        return s.error();
    }
    // Closing comes before the file is handed back, so an error here still keeps the caller from
    // committing.
    if (Status s = writer->close(); !s) {
        return s.error();
    }
    return file;
}

Status saveStillGif(const Image& image, const std::string& path) {
    Result<AtomicFile> file = writeStillGifTemporary(image, path);
    if (!file) {
        return file.status();
    }
    return file->commit();
}

}  // namespace plaxon
