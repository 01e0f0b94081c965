#include "core/cellpattern/PatternFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace plaxon {

namespace {

std::string foldedCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Case is ignored first, so "dots" and "Dots" stand together; ties keep a fixed order.
bool byName(const PatternFile& a, const PatternFile& b) {
    const std::string foldedA = foldedCase(a.name);
    const std::string foldedB = foldedCase(b.name);
    return foldedA != foldedB ? foldedA < foldedB : a.name < b.name;
}

}  // namespace

std::vector<PatternFile> listPatternFiles(const std::string& folder) {
    std::vector<PatternFile> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& file = entry->path();
        std::error_code typeError;
        if (foldedCase(file.extension().string()) == ".bmp" && entry->is_regular_file(typeError)) {
            files.push_back({file.stem().string(), file.string()});
        }
    }
    std::sort(files.begin(), files.end(), byName);
    return files;
}

}  // namespace plaxon
