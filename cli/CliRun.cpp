#include "cli/CliRun.h"

#include <new>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/CliDesign.h"
#include "cli/CliReport.h"
#include "cli/FrameDump.h"
#include "cli/JsonOutput.h"
#include "cli/OutputPaths.h"
#include "cli/PathChecks.h"
#include "cli/SavePlanCheck.h"
#include "cli/TerminalProgress.h"
#include "core/design/DesignFileSet.h"
#include "core/files/FileSetLock.h"
#include "core/files/PendingFiles.h"
#include "core/table/PageWriter.h"
#include "core/table/TableModel.h"

namespace plaxon {

namespace {

constexpr int kWriteFailed = 1;
constexpr int kUsageError = 2;
constexpr int kStoppedBySignal = 128;

// The request as a design, checked as far as it can be before writing: the options, the
// files they name and the page's cells.
Result<Design> checkedDesign(const CliOptions& options) {
    Result<Design> design = designFromOptions(options);
    if (!design)
        return design;
    if (options.dumpFramesFolder) {
        if (design->kind == AnimationKind::None)
            return Error{"--dump-frames needs --animation"};
        if (Status folder = checkFolder("--dump-frames", *options.dumpFramesFolder); !folder)
            return Error{folder.message()};
    }
    if (Status cells = checkPageCells(design->table.toModel()); !cells)
        return Error{cells.message()};
    return design;
}

// The file set of NAME in the design's format, checked for targets no file can replace (a
// folder named like the page).
Result<OutputPaths> checkedPaths(std::string_view name, const Design& design) {
    Result<OutputPaths> paths = outputPathsFor(name, imageFormatOf(design));
    if (!paths)
        return paths;
    const FileSet& files = paths->files;
    for (const std::string* path :
         {&files.page, &files.animation, &files.cellPattern, &files.design}) {
        if (Status replaceable = checkReplaceable(*path); !replaceable)
            return Error{replaceable.message()};
    }
    return paths;
}

int writeFileSet(const CliOptions& options, std::ostream& out, std::ostream& err,
                 const StopRequest& stopRequested, std::optional<TerminalProgress>& shown) {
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
    if (const auto name = outputPathsFor(options.name); !name) {
        err << "plaxon-cli: " << name.message() << "\n";
        return kUsageError;
    }
    const Result<Design> design = checkedDesign(options);
    if (!design) {
        err << "plaxon-cli: " << design.message() << "\n";
        return kUsageError;
    }
    const Result<OutputPaths> paths = checkedPaths(options.name, design.value());
    if (!paths) {
        err << "plaxon-cli: " << paths.message() << "\n";
        return kUsageError;
    }

    // Every file of the set is written to its temporary first and all are put in place at the
    // end, under the set's lock: a failure or a stop before then replaces none.
    const Result<FileSetLock> lock =
        FileSetLock::acquire(paths->files.page, kFileSetLockPatience, stopped);
    if (!lock)
        return failed(lock.message());
    PendingFiles pending;

    SaveOptions saveOptions;
    const FrameDumper dumper(options.dumpFramesFolder.value_or(""));
    if (options.dumpFramesFolder)
        saveOptions.frameObserver = dumper.observer();
    // A frame that cannot be dumped stops the save as well.
    saveOptions.progress = [&stopped, &dumper, &shown](int done, int total) {
        if (shown)
            shown->update(done, total);
        return !stopped() && dumper.status().isOk();
    };
    saveOptions.keepGoing = [&stopped] { return !stopped(); };
    // Whatever fails before the plan is approved is the request's fault (a picture that does
    // not load, a size refused), whatever fails after it a failure to write.
    bool planApproved = false;
    saveOptions.checkPlan = [&](const AnimationPlan& plan) {
        Status approved = checkSavePlan(plan, options.force, options.dumpFramesFolder);
        planApproved = approved.isOk();
        return approved;
    };
    const DesignRender render = writeDesignFileSet(design.value(), paths->files, paths->title,
                                                   saveOptions, pending, stopped);
    if (shown)
        shown->finish();
    if (const Status dumped = dumper.status(); !dumped)
        return failed(dumped.message());
    if (!render.status && render.animationFailed && !planApproved && stopSignal() == 0) {
        err << "plaxon-cli: " << render.status.message() << "\n";
        return kUsageError;
    }
    if (!render.status)
        return failed(render.status.message());
    if (const Status committed = pending.commitAll(Durability::Synced, stopped); !committed)
        return failed(committed.message());

    if (options.json) {
        const nlohmann::json result = {
            {"page", paths->files.page},
            {"animation", animationReport(render, paths->files.animation)},
            {"cellPattern",
             render.cellPatternFile ? nlohmann::json(*render.cellPatternFile) : nlohmann::json()},
            {"design", paths->files.design},
            {"table", tableReport(render.table)}};
        if (const Status written = writeJson(out, result); !written) {
            err << "plaxon-cli: " << written.message() << "\n";
            return kWriteFailed;
        }
    }
    return 0;
}

}  // namespace

int runCommandLine(const CliOptions& options, std::ostream& out, std::ostream& err,
                   const StopRequest& stopRequested, std::ostream* terminal) {
    std::optional<TerminalProgress> progress;
    if (terminal && !options.quiet)
        progress.emplace(*terminal);
    try {
        return writeFileSet(options, out, err, stopRequested, progress);
    } catch (const std::bad_alloc&) {
        progress.reset();
        // Unwinding has removed every temporary file by now.
        err << "plaxon-cli: Not enough memory for this save; the previous files were left as "
               "they were\n";
        return kWriteFailed;
    }
}

}  // namespace plaxon
