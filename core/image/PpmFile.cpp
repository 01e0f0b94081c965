/*
 * Formats a canvas as PPM bytes and hands them to a callback, so one routine can serve a file or
 * another destination. One row buffer is reused for the whole picture. writePpm passes a callback
 * over a file stream and judges the outcome by that stream's state, not by streamPpm's result.
 */
#include "core/image/PpmFile.h"

#include <fstream>
#include <vector>

#include "core/image/Canvas.h"

namespace plaxon {

bool streamPpm(const Canvas& canvas, const ByteSink& sink) {
    const std::string header =
        "P6\n" + std::to_string(canvas.width()) + " " + std::to_string(canvas.height()) + "\n255\n";
    if (!sink(header.data(), header.size())) {
        return false;
    }
    std::vector<char> line(static_cast<std::size_t>(canvas.width()) * 3);
    for (int y = 0; y < canvas.height(); ++y) {
        const Rgb* row = canvas.row(y);
        for (std::size_t x = 0; x < static_cast<std::size_t>(canvas.width()); ++x) {
            line[3 * x] = static_cast<char>(redOf(row[x]));
            line[3 * x + 1] = static_cast<char>(greenOf(row[x]));
            line[3 * x + 2] = static_cast<char>(blueOf(row[x]));
        }
        if (!sink(line.data(), line.size())) {
            return false;
        }
    }
    return true;
}

Status writePpm(const Canvas& canvas, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return Error{"Cannot write " + path};
    }
    streamPpm(canvas, [&out](const char* bytes, std::size_t size) {
        return static_cast<bool>(out.write(bytes, static_cast<std::streamsize>(size)));
    });
    // Flushing brings out errors still hidden in the buffer, such as a full disk. A write that
    // failed earlier has already left the stream in a failed state, which the same test catches.
    out.flush();
    if (!out) {
        return Error{"Cannot write " + path};
    }
    return {};
}

}  // namespace plaxon
