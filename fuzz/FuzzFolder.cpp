/*
 * Gives a fuzzing process a folder of its own for the files it reads and writes, and tells whether
 * a picture is small enough to decode. The constructor creates the folder, write fills it and the
 * destructor deletes it with its contents. Failing to create the folder or to write the bytes
 * aborts with a message, so a target does not go on without its files.
 */
#include "fuzz/FuzzFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/image/load/PictureLoad.h"

namespace plaxon::fuzz {

FuzzFolder::FuzzFolder() {
    // Saves sync their files; in memory that costs nothing, on a busy disk it sets the pace.
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", error)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "plaxon-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    path_ = name.data();
}

FuzzFolder::~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string FuzzFolder::write(const std::string& name, const std::uint8_t* data,
                              std::size_t size) const {
    const std::string path = file(name);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        std::perror(path.c_str());
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, out) != size) {
        std::perror(path.c_str());
        std::abort();
    }
    std::fclose(out);
    return path;
}

bool decodesWithinBudget(const std::string& path) {
    // 4194304 pixels, such as 2048 x 2048.
    constexpr std::int64_t kMaxDecodedPixels = 1 << 22;
    return loadPicture(path, {}, kMaxDecodedPixels).isOk();
}

}  // namespace plaxon::fuzz
