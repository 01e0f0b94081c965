/*
 * Builds the texts that list files for other programs; both list forms go through fileUrl(), so a
 * line break in a name cannot split an entry.
 */
#include "core/files/FileListFormats.h"

#include <cctype>

namespace plaxon {

std::string fileUrl(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        // isalnum() is undefined for most negative values, and a negative shift result would index
        // before kHex. A space, 0x20, becomes %20.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0xF];
        }
    }
    return url;
}

std::string uriList(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& path : paths)
        list += fileUrl(path) + "\r\n";
    return list;
}

std::string gnomeCopiedFiles(const std::vector<std::string>& paths) {
    std::string list = "copy";
    for (const std::string& path : paths)
        list += "\n" + fileUrl(path);
    return list;
}

}  // namespace plaxon
