#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace plaxon::test {

// A fresh, empty folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Writes a 1-bit BMP of `width` × `height` pixels, black where `dark(x, y)` holds (y from
// the top) and white elsewhere.
void writeOneBitBmp(const std::string& path, int width, int height,
                    const std::function<bool(int x, int y)>& dark);

}  // namespace plaxon::test
