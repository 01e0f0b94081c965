#include "core/image/PpmFile.h"

#include <fstream>
#include <vector>

#include "core/image/Canvas.h"

namespace plaxon {

Status writePpm(const Canvas& canvas, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return Error{"Cannot write " + path};
    }
    out << "P6\n" << canvas.width() << ' ' << canvas.height() << "\n255\n";
    std::vector<char> line(static_cast<std::size_t>(canvas.width()) * 3);
    for (int y = 0; y < canvas.height(); ++y) {
        const Rgb* row = canvas.row(y);
        for (std::size_t x = 0; x < static_cast<std::size_t>(canvas.width()); ++x) {
            line[3 * x] = static_cast<char>(redOf(row[x]));
            line[3 * x + 1] = static_cast<char>(greenOf(row[x]));
            line[3 * x + 2] = static_cast<char>(blueOf(row[x]));
        }
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
    out.flush();
    if (!out) {
        return Error{"Cannot write " + path};
    }
    return {};
}

}  // namespace plaxon
