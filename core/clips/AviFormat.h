/*
 * Gives both directions of the AVI code one set of chunk identifiers, header sizes and flag bits,
 * all compile-time constants.
 */
#pragma once

#include <cstdint>

// Identifiers and flags of the AVI files that AviWriter writes and AviReader reads.
namespace plaxon::avi {

// The first letter goes into the lowest byte, so "RIFF" is 0x46464952 and reads as R, I, F, F once
// stored little-endian. The parameter type admits just four characters plus the closing zero,
// which is why "AVI " needs its blank.
constexpr std::uint32_t fourcc(const char (&code)[5]) {
    return std::uint32_t{static_cast<std::uint8_t>(code[0])} |
           (std::uint32_t{static_cast<std::uint8_t>(code[1])} << 8) |
           (std::uint32_t{static_cast<std::uint8_t>(code[2])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(code[3])} << 24);
}

constexpr std::uint32_t kRiff = fourcc("RIFF");
constexpr std::uint32_t kAvi = fourcc("AVI ");
constexpr std::uint32_t kList = fourcc("LIST");
constexpr std::uint32_t kHdrl = fourcc("hdrl");
constexpr std::uint32_t kAvih = fourcc("avih");
constexpr std::uint32_t kStrl = fourcc("strl");
constexpr std::uint32_t kStrh = fourcc("strh");
constexpr std::uint32_t kStrf = fourcc("strf");
constexpr std::uint32_t kVids = fourcc("vids");
constexpr std::uint32_t kMrle = fourcc("mrle");
constexpr std::uint32_t kMovi = fourcc("movi");
constexpr std::uint32_t kIdx1 = fourcc("idx1");
constexpr std::uint32_t kCompressedFrame = fourcc("00dc");
constexpr std::uint32_t kPaletteChange = fourcc("00pc");

constexpr std::uint32_t kMainHeaderSize = 56;
constexpr std::uint32_t kStreamHeaderSize = 56;
constexpr std::uint32_t kBitmapHeaderSize = 40;
constexpr std::uint32_t kIndexEntrySize = 16;

// kHasIndex and kKeyFrame share the value 0x10 but belong to different fields, so they cannot
// stand in for each other.
constexpr std::uint32_t kHasIndex = 0x10;                // main header flag
constexpr std::uint32_t kVideoPaletteChanges = 0x10000;  // stream header flag
constexpr std::uint32_t kKeyFrame = 0x10;                // index entry flag
constexpr std::uint32_t kNoTime = 0x100;                 // index entry flag

constexpr std::uint32_t kBiRle8 = 1;

}  // namespace plaxon::avi
