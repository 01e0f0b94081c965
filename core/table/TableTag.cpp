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

}  // namespace

std::string cutTableTag(std::string_view page) {
    const long long start = positionOf(page, "<table");
    const long long end = positionOf(page, "/body");
    const long long length = std::max(0LL, end - start - 2);
    const auto from = static_cast<std::size_t>(std::max(0LL, start));
    if (from >= page.size())
        return {};
    return std::string(page.substr(from, static_cast<std::size_t>(length)));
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
