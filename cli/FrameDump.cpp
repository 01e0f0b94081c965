#include "cli/FrameDump.h"

#include <cstdio>
#include <vector>

#include "app/AtomicFile.h"

namespace plaxon {

FrameObserver frameDumper(const std::string& folder) {
    return [folder](const Canvas& frame, int index) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05d.ppm", index);
        std::string bytes = "P6\n" + std::to_string(frame.width()) + " " +
                            std::to_string(frame.height()) + "\n255\n";
        bytes.reserve(bytes.size() + static_cast<std::size_t>(frame.width()) *
                                         static_cast<std::size_t>(frame.height()) * 3);
        for (int y = 0; y < frame.height(); ++y) {
            const Rgb* row = frame.row(y);
            for (int x = 0; x < frame.width(); ++x) {
                bytes += static_cast<char>(redOf(row[x]));
                bytes += static_cast<char>(greenOf(row[x]));
                bytes += static_cast<char>(blueOf(row[x]));
            }
        }
        (void)writeFileAtomically(folder + name, bytes);
    };
}

}  // namespace plaxon
