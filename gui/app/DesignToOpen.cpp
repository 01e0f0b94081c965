#include "gui/app/DesignToOpen.h"

#include <filesystem>

#include "core/design/DesignFile.h"
#include "core/table/PageTable.h"

namespace plaxon {

namespace {

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

Result<DesignToOpen> readDesignToOpen(const std::string& path) {
    const FileSet files = saveTargetFor(path).files;
    // A design named NAME.plaxon describes the set beside it, its own page included.
    const std::string designPath = endsWith(path, kDesignExtension) ? path : files.design;
    std::error_code missing;
    if (std::filesystem::exists(designPath, missing)) {
        Result<Design> design = readDesignFile(designPath);
        if (!design)
            return design.error();
        // Its images are named for its format.
        FileSet saved = saveTargetFor(path, imageFormatOf(design.value())).files;
        return DesignToOpen{std::move(design).value(), std::move(saved), {}};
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
