#include "cli/CliRun.h"

#include <nlohmann/json.hpp>

#include "cli/OutputPaths.h"
#include "cli/StripesOptions.h"
#include "table/TableModel.h"

namespace plaxon {

namespace {

constexpr int kWriteFailed = 1;
constexpr int kUsageError = 2;

TableModel tableFrom(const TableOptions& options) {
    TableModel model;
    model.setShowCells(!options.hideCells);
    if (options.tableWidth)
        model.setTableWidth(*options.tableWidth);
    if (options.tableHeight)
        model.setTableHeight(*options.tableHeight);
    // The border is bounded by the size, so it follows the size as in the panel.
    if (options.border)
        model.setBorder(*options.border);
    if (options.rows)
        model.setRows(*options.rows);
    if (options.columns)
        model.setColumns(*options.columns);
    if (options.cellColor)
        model.setCellColor(*options.cellColor);
    if (options.pageColor)
        model.setPageColor(*options.pageColor);
    return model;
}

nlohmann::json tableJson(const TableModel& model) {
    return {{"showCells", model.showCells()},
            {"tableWidth", model.tableWidth()},
            {"tableHeight", model.tableHeight()},
            {"border", model.border()},
            {"rows", model.rows()},
            {"columns", model.columns()},
            {"cellColor", colorText(model.cellColor())},
            {"pageColor", colorText(model.pageColor())},
            {"hasCellPattern", model.hasCellPattern()}};
}

}  // namespace

int runCommandLine(const CliOptions& options, std::ostream& out, std::ostream& err) {
    const auto paths = outputPathsFor(options.name);
    if (!paths) {
        err << "plaxon-cli: " << paths.message() << "\n";
        return kUsageError;
    }
    const std::string& kind = options.animation.kind;
    if (!kind.empty() && !isStripesAnimation(kind)) {
        err << "plaxon-cli: --animation: unknown animation '" << kind << "'\n";
        return kUsageError;
    }
    if (const auto misfit = stripesUsageError(options.animation)) {
        err << "plaxon-cli: " << *misfit << "\n";
        return kUsageError;
    }
    const TableModel model = tableFrom(options.table);

    const Status page = model.writePage(paths->page, paths->title);
    if (!page) {
        err << "plaxon-cli: " << page.message() << "\n";
        return kWriteFailed;
    }

    nlohmann::json animation = nullptr;
    if (isStripesAnimation(kind)) {
        auto saved = saveStripesAnimation(options, model, paths->animation);
        if (!saved) {
            err << "plaxon-cli: " << saved.message() << "\n";
            return kWriteFailed;
        }
        animation = std::move(saved.value());
    }

    if (options.json) {
        const nlohmann::json result = {{"page", paths->page},
                                       {"animation", animation},
                                       {"cellPattern", nullptr},
                                       {"table", tableJson(model)}};
        out << result.dump(2) << "\n";
    }
    return 0;
}

}  // namespace plaxon
