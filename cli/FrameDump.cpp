#include "cli/FrameDump.h"

#include <cstdio>

#include "core/image/PpmFile.h"

namespace plaxon {

FrameDumper::FrameDumper(std::string folder) : folder_(std::move(folder)) {}

FrameObserver FrameDumper::observer() const {
    return [folder = folder_, status = status_](const Canvas& frame, int index) {
        if (!status->isOk()) return;
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05d.ppm", index);
        *status = writePpm(frame, folder + name);
    };
}

}  // namespace plaxon
