#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace plaxon {

// Little-endian numbers and four-letter tags, as RIFF files (WebP, AVI) and bitmaps store them.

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

// Appending to a file that grows as it is written.

inline void append16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const std::size_t at = out.size();
    out.resize(at + 4);
    put32(out.data() + at, value);
}

}  // namespace plaxon
