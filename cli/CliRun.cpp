#include "cli/CliRun.h"

#include <memory>
#include <new>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/AnimationOptionUse.h"
#include "cli/CellPatternOptions.h"
#include "cli/CliAnimation.h"
#include "cli/FrameDump.h"
#include "cli/JsonOutput.h"
#include "cli/OutputPaths.h"
#include "cli/PathChecks.h"
#include "cli/SavePlanCheck.h"
#include "core/cellpattern/CellPatternChoice.h"
#include "core/files/AtomicFile.h"
#include "core/files/FileSetLock.h"
#include "core/files/PendingFiles.h"
#include "core/table/PageWriter.h"
#include "core/table/TableModel.h"

namespace plaxon {

namespace {

constexpr int kWriteFailed = 1;
constexpr int kUsageError = 2;
constexpr int kStoppedBySignal = 128;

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

nlohmann::json animationJson(const std::string& path, const SaveSummary& summary) {
    return {{"path", path},
            {"width", summary.width},
            {"height", summary.height},
            {"frames", summary.frames},
            {"delay", summary.delay},
            {"colors", summary.colors}};
}

// Checks the options that only make sense together and the files they name; the message says
// what is wrong.
Status checkCombination(const CliOptions& options) {
    if (const Status applies = checkAnimationOptionsApply(options.animation); !applies)
        return applies;
    if (const auto pattern =
            cellPatternUsageError(options.cellPattern, !options.animation.kind.empty())) {
        return Error{*pattern};
    }
    if (const auto& picture = options.animation.picture; picture && !picture->empty()) {
        if (const Status readable = checkInputFile("--picture", *picture); !readable)
            return readable;
    }
    if (options.dumpFramesFolder) {
        if (options.animation.kind.empty())
            return Error{"--dump-frames needs --animation"};
        return checkFolder("--dump-frames", *options.dumpFramesFolder);
    }
    return Status::ok();
}

// Everything that can be told before writing: the page's cells and targets that no file can
// replace (a folder named like the page).
Status checkBeforeWriting(const TableModel& model, const OutputPaths& paths) {
    if (Status cells = checkPageCells(model); !cells)
        return cells;
    for (const std::string* path : {&paths.page, &paths.animation, &paths.cellPattern}) {
        if (Status replaceable = checkReplaceable(*path); !replaceable)
            return replaceable;
    }
    return Status::ok();
}

int writeFileSet(const CliOptions& options, std::ostream& out, std::ostream& err,
                 const StopRequest& stopRequested) {
    const auto stopSignal = [&stopRequested] { return stopRequested ? stopRequested() : 0; };
    const StopCheck stopped = [&stopSignal] { return stopSignal() != 0; };
    // Any failure once the save has begun: a stop request ends it by its signal.
    const auto failed = [&](const std::string& message) {
        if (const int signal = stopSignal(); signal != 0) {
            err << "plaxon-cli: interrupted; the previous files were left as they were\n";
            return kStoppedBySignal + signal;
        }
        err << "plaxon-cli: " << message << "\n";
        return kWriteFailed;
    };
    const auto paths = outputPathsFor(options.name);
    if (!paths) {
        err << "plaxon-cli: " << paths.message() << "\n";
        return kUsageError;
    }
    if (const Status combination = checkCombination(options); !combination) {
        err << "plaxon-cli: " << combination.message() << "\n";
        return kUsageError;
    }
    TableModel model = tableFrom(options.table);
    if (const Status checked = checkBeforeWriting(model, paths.value()); !checked) {
        err << "plaxon-cli: " << checked.message() << "\n";
        return kUsageError;
    }

    std::unique_ptr<CliAnimation> animation;
    if (!options.animation.kind.empty()) {
        animation = makeCliAnimation(options.animation.kind);
        if (!animation) {
            err << "plaxon-cli: --animation: " << options.animation.kind
                << " is not available in this build\n";
            return kUsageError;
        }
        animation->generator().setAnimationPath(paths->animation);
        animation->generator().setCellPatternPath(paths->cellPattern);
        if (const Status configured = animation->configure(options.animation, model); !configured) {
            err << "plaxon-cli: " << configured.message() << "\n";
            return kUsageError;
        }
    }

    // Every file of the set is written to its temporary first and all are put in place at the
    // end, under the set's lock: a failure or a stop before then replaces none.
    const Result<FileSetLock> lock =
        FileSetLock::acquire(paths->page, kFileSetLockPatience, stopped);
    if (!lock)
        return failed(lock.message());
    PendingFiles pending;

    std::optional<std::string> cellPatternFile;
    if (options.cellPattern.pattern) {
        auto applied = animation ? applyCellPattern(options.cellPattern, model,
                                                    animation->generator(), pending, stopped)
                                 : writeCellPatternAlone(options.cellPattern, model,
                                                         paths->cellPattern, pending, stopped);
        if (!applied)
            return failed(applied.message());
        cellPatternFile = std::move(applied).value();
        // Cutting the pattern gave the animation the table's size; a size given still holds.
        if (animation && !options.cellPattern.separateFile) {
            GeneratorBase& generator = animation->generator();
            if (options.animation.width)
                generator.setWidth(*options.animation.width);
            if (options.animation.height)
                generator.setHeight(*options.animation.height);
        }
    }

    nlohmann::json animationResult = nullptr;
    if (animation) {
        if (stopped())
            return failed("The save was stopped");
        SaveOptions saveOptions;
        const FrameDumper dumper(options.dumpFramesFolder.value_or(""));
        if (options.dumpFramesFolder)
            saveOptions.frameObserver = dumper.observer();
        // A frame that cannot be dumped stops the save as well.
        saveOptions.progress = [&stopped, &dumper](int, int) {
            return !stopped() && dumper.status().isOk();
        };
        saveOptions.keepGoing = [&stopped] { return !stopped(); };
        saveOptions.pending = &pending;
        // Whatever fails before the plan is approved is the request's fault (a picture that
        // does not load, a size refused), whatever fails after it a failure to write.
        bool planApproved = false;
        saveOptions.checkPlan = [&](const AnimationPlan& plan) {
            Status approved = checkSavePlan(plan, options.force, options.dumpFramesFolder);
            planApproved = approved.isOk();
            return approved;
        };
        const auto saved = animation->save(saveOptions);
        if (const Status dumped = dumper.status(); !dumped)
            return failed(dumped.message());
        if (!saved && !planApproved && stopSignal() == 0) {
            err << "plaxon-cli: " << saved.message() << "\n";
            return kUsageError;
        }
        if (!saved)
            return failed(saved.message());
        animationResult = animationJson(paths->animation, saved.value());
        animation->describe(animationResult);
    }

    Result<AtomicFile> page = writePageTemporary(model, paths->page, paths->title, stopped);
    if (!page)
        return failed(page.message());
    pending.add(std::move(page).value());
    if (const Status committed = pending.commitAll(Durability::Synced, stopped); !committed)
        return failed(committed.message());

    if (options.json) {
        const nlohmann::json result = {
            {"page", paths->page},
            {"animation", animationResult},
            {"cellPattern", cellPatternFile ? nlohmann::json(*cellPatternFile) : nlohmann::json()},
            {"table", tableJson(model)}};
        if (const Status written = writeJson(out, result); !written) {
            err << "plaxon-cli: " << written.message() << "\n";
            return kWriteFailed;
        }
    }
    return 0;
}

}  // namespace

int runCommandLine(const CliOptions& options, std::ostream& out, std::ostream& err,
                   const StopRequest& stopRequested) {
    try {
        return writeFileSet(options, out, err, stopRequested);
    } catch (const std::bad_alloc&) {
        // Unwinding has removed every temporary file by now.
        err << "plaxon-cli: Not enough memory for this save; the previous files were left as "
               "they were\n";
        return kWriteFailed;
    }
}

}  // namespace plaxon
