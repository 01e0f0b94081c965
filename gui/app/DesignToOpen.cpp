#include "gui/app/DesignToOpen.h"

#include <filesystem>
#include <vector>

#include "core/design/DesignFile.h"
#include "core/table/PageTable.h"

namespace plaxon {

namespace {

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What the user is told of the parts a design opened without.
std::string leftOutNote(const std::vector<std::string>& leftOut) {
    std::string note;
    for (const std::string& part : leftOut) {
        note += (note.empty() ? "" : "\n") + std::string("Opened without ") + part +
                ", which is no longer there.";
    }
    if (!note.empty()) {
        note +=
            "\nChoose it again: a picture in the Dynamic Picture window, a bitmap with "
            "Cell Pattern in an animation window.";
    }
    return note;
}

}  // namespace

Result<DesignToOpen> readDesignToOpen(const std::string& path, const std::string& programFolder) {
    const FileSet files = saveTargetFor(path).files;
    // A design named NAME.plaxon describes the set beside it, its own page included.
    const std::string designPath = endsWith(path, kDesignExtension) ? path : files.design;
    std::error_code missing;
    if (std::filesystem::exists(designPath, missing)) {
        Result<OpenedDesign> opened =
            readDesignFile(designPath, DesignReading{programFolder, true});
        if (!opened)
            return opened.error();
        OpenedDesign& read = opened.value();
        // Its images are named for its format.
        FileSet saved = saveTargetFor(path, imageFormatOf(read.design)).files;
        return DesignToOpen{std::move(read.design), std::move(saved), leftOutNote(read.leftOut)};
    }
    const Result<TableModel> table = readTableFromPage(path);
    if (!table) {
        return DesignToOpen{defaultDesign(),
                            {},
                            path + ": " + table.message() + ". A default table opens instead."};
    }
    Design design;
    design.table = TableSettings::fromModel(table.value());
    return DesignToOpen{std::move(design), files, {}};
}

}  // namespace plaxon
