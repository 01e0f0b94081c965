#include "core/table/TableTag.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace plaxon {

namespace {

long long positionOf(std::string_view text, std::string_view what) {
    const std::size_t at = text.find(what);
    return at == std::string_view::npos ? -1 : static_cast<long long>(at);
}

// The head's style that moves the table's picture, with the line break after it; empty when
// the page has none. It is the last thing in the head.
std::string_view motionStyle(std::string_view page) {
    const std::size_t keyframes = page.find("@keyframes");
    const std::size_t headEnd = page.find("</head>");
    if (keyframes == std::string_view::npos || headEnd == std::string_view::npos ||
        keyframes > headEnd)
        return {};
    const std::size_t style = page.rfind("<style", keyframes);
    if (style == std::string_view::npos)
        return {};
    return page.substr(style, headEnd - style);
}

}  // namespace

std::string cutTableTag(std::string_view page) {
    const long long start = positionOf(page, "<table");
    const long long end = positionOf(page, "/body");
    const long long length = std::max(0LL, end - start - 2);
    const auto from = static_cast<std::size_t>(std::max(0LL, start));
    if (from >= page.size())
        return {};
    const std::string_view table = page.substr(from, static_cast<std::size_t>(length));
    if (table.empty())
        return {};
    return std::string(motionStyle(page)) + std::string(table);
}

Result<std::string> readTableTag(const std::string& pagePath) {
    std::ifstream page(pagePath, std::ios::binary);
    if (!page)
        return Error{"Cannot open " + pagePath};
    const std::string bytes{std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>()};
    if (page.bad())
        return Error{"Cannot read " + pagePath};
    return cutTableTag(bytes);
}

}  // namespace plaxon
