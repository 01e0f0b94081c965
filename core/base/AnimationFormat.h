#pragma once

#include <string_view>

namespace plaxon {

// The file format an animation and its cell pattern file are written in. GIF is what pages
// have always used; animated WebP holds the same frames exactly in far fewer bytes.
enum class AnimationFormat { Gif, WebP };

// The format's name in a design and on the command line.
constexpr std::string_view formatName(AnimationFormat format) {
    return format == AnimationFormat::WebP ? "webp" : "gif";
}

// The extension of the format's files, with its dot.
constexpr std::string_view formatExtension(AnimationFormat format) {
    return format == AnimationFormat::WebP ? ".webp" : ".gif";
}

}  // namespace plaxon
