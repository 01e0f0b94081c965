/*
 * Keeps JSON from a design file within bounds, both before it is parsed and when it is quoted in a
 * message. The depth check scans raw text without building anything; the quoting functions stop
 * soon after the length they are given, so their cost does not grow with the value.
 */
#include "core/design/BoundedJson.h"

#include <cstdio>

namespace plaxon {

namespace {

using nlohmann::json;

// Compact, on one line; invalid UTF-8 becomes a replacement character, where the default handler
// would throw.
std::string scalarText(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Appends `value` to `out` until `out` is longer than `length`; each level adds a bracket, so
// the recursion ends within `length` levels.
void appendQuoted(const json& value, std::size_t length, std::string& out) {
    if (out.size() > length)
        return;
    // One byte more than `length` is kept, so a cut string still ends up too long and gets its
    // "...": with length 3, "abcdef" is quoted as "abcd" and shown as "ab followed by the dots.
    if (value.is_string()) {
        out += scalarText(value.get_ref<const std::string&>().substr(0, length + 1));
        return;
    }
    if (!value.is_structured()) {
        out += scalarText(value);
        return;
    }
    out += value.is_array() ? '[' : '{';
    bool first = true;
    for (const auto& item : value.items()) {
        if (out.size() > length)
            return;
        if (!first)
            out += ',';
        first = false;
        if (value.is_object())
            out += scalarText(item.key().substr(0, length + 1)) + ':';
        appendQuoted(item.value(), length, out);
    }
    out += value.is_array() ? ']' : '}';
}

}  // namespace

// Brackets inside strings do not count, and an escaped quote does not end a string. With maxDepth
// 2, the text [[[ gives 2, the index of the third bracket.
std::optional<std::size_t> nestedTooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::string quotedJson(const json& value, std::size_t length) {
    std::string text;
    appendQuoted(value, length, text);
    if (text.size() > length) {
        text.resize(length);
        text += "...";
    }
    return text;
}

std::string shownKey(std::string_view key, std::size_t length) {
    std::string shown;
    for (const char c : key.substr(0, length)) {
        // Through unsigned char, since a plain char may be signed and UTF-8 bytes from 0x80 up
        // would then pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return key.size() > length ? shown + "..." : shown;
}

}  // namespace plaxon
