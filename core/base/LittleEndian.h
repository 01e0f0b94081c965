#pragma once

#include <cstdint>
#include <cstring>

namespace plaxon {

// Little-endian numbers and four-letter tags, as RIFF files (WebP) store them.

inline void put24(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
    at[2] = static_cast<std::uint8_t>(value >> 16);
}

inline void put32(std::uint8_t* at, std::uint32_t value) {
    put24(at, value);
    at[3] = static_cast<std::uint8_t>(value >> 24);
}

inline std::uint32_t get24(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16;
}

inline std::uint32_t get32(const std::uint8_t* at) {
    return get24(at) | static_cast<std::uint32_t>(at[3]) << 24;
}

inline void putTag(std::uint8_t* at, const char* tag) {
    std::memcpy(at, tag, 4);
}

}  // namespace plaxon
