#include "core/cellpattern/PatternFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/cellpattern/CellPatternChoice.h"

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

// The listed bitmaps that go by a name of their own.
std::vector<PatternFile> namedPatternFiles(const std::string& folder) {
    std::vector<PatternFile> files = listPatternFiles(folder);
    files.erase(
        std::remove_if(files.begin(), files.end(),
                       [](const PatternFile& f) { return isShapePattern(foldedCase(f.name)); }),
        files.end());
    return files;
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

std::string patternFolderIn(const std::string& programFolder) {
    return programFolder + "CellPattern";
}

std::vector<std::string> builtInPatternNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const PatternFile& file : namedPatternFiles(folder)) {
        const std::string name = foldedCase(file.name);
        // "Dots.bmp" and "dots.bmp" share a name; the first listed takes it.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

std::optional<std::string> builtInPatternFile(const std::string& pattern,
                                              const std::string& folder) {
    if (folder.empty() || pattern.empty() || pattern.find('/') != std::string::npos)
        return std::nullopt;
    const std::string wanted = foldedCase(pattern);
    for (const PatternFile& file : namedPatternFiles(folder)) {
        if (foldedCase(file.name) == wanted)
            return file.path;
    }
    return std::nullopt;
}

std::optional<std::string> builtInPatternName(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.empty())
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
    if (error)
        return std::nullopt;
    const std::string name = foldedCase(file.stem().string());
    const std::optional<std::string> named = builtInPatternFile(name, folder);
    if (!named || std::filesystem::weakly_canonical(*named, error) != file || error)
        return std::nullopt;
    return name;
}

}  // namespace plaxon
