#include "fuzz/FuzzFolder.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace plaxon::fuzz {

FuzzFolder::FuzzFolder() {
    // Saves sync their files; in memory that costs nothing, on a busy disk it sets the pace.
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", error)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "plaxon-fuzz-XXXXXX").string();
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

bool tooLargeToDecode(const std::uint8_t* data, std::size_t size) {
    constexpr long long kMaxDecodedPixels = 1 << 22;
    int width = 0;
    int height = 0;
    int channels = 0;
    // PNM headers are left to the image layer, which guards stb_image's reading of their
    // numbers; a PNM picture is copied, not decoded, so it is quick at any size.
    if (size >= 1 && data[0] == 'P') {
        return false;
    }
    return size <= static_cast<std::size_t>(INT_MAX) &&
           stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) != 0 &&
           static_cast<long long>(width) * height > kMaxDecodedPixels;
}

}  // namespace plaxon::fuzz
