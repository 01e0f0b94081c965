#include "cli/CliRun.h"

#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/CliDesign.h"
#include "cli/CliReport.h"
#include "cli/ExitStatus.h"
#include "cli/FrameDump.h"
#include "cli/JsonOutput.h"
#include "cli/OutputPaths.h"
#include "cli/PathChecks.h"
#include "cli/SavePlanCheck.h"
#include "cli/TerminalProgress.h"
#include "core/design/DesignFileSet.h"
#include "core/files/FileSet.h"
#include "core/files/FileSetLock.h"
#include "core/files/PendingFiles.h"
#include "core/files/ProgramDirectory.h"
#include "core/files/TargetPath.h"
#include "core/table/FolderSets.h"
#include "core/table/PageWriter.h"
#include "core/table/SaveSet.h"
#include "core/table/TableModel.h"

namespace plaxon {

namespace {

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
            return folder.error();
    }
    if (Status cells = checkPageCells(design->table.toModel()); !cells)
        return cells.error();
    return design;
}

// The file set of NAME in the design's format, checked for targets no file can replace (a
// folder named like the page, a link to a FIFO, a name too long) and for two of them leading
// to one file. A cell pattern file is checked only when one is written.
Result<OutputPaths> checkedPaths(std::string_view name, const Design& design) {
    Result<OutputPaths> paths = outputPathsFor(name, imageFormatOf(design));
    if (!paths)
        return paths;
    const FileSet& files = paths->files;
    std::vector<TargetFile> targets;
    // A picture the page moves may come out as a PNG instead of a GIF.
    const std::string png = withExtension(files.animation, ".png");
    const bool mayWritePng = design.kind != AnimationKind::None &&
                             design.animation.output.motion == Motion::Css &&
                             imageFormatOf(design) == AnimationFormat::Gif;
    for (const std::string* path :
         {&files.page, &files.animation, &png, &files.cellPattern, &files.design}) {
        if (path == &files.cellPattern && !design.cellPattern)
            continue;
        if (path == &png && !mayWritePng)
            continue;
        Result<std::string> resolved = resolvedTarget(*path);
        if (!resolved)
            return resolved.error();
        targets.push_back({*path, std::move(resolved).value()});
    }
    if (Status distinct = checkDistinctTargets(targets); !distinct)
        return distinct.error();
    return paths;
}

int writeFileSet(const CliOptions& options, std::ostream& out, std::ostream& err,
                 const StopRequest& stopRequested, std::optional<TerminalProgress>& shown) {
    const auto stopSignal = [&stopRequested] { return stopRequested ? stopRequested() : 0; };
    const StopCheck stopped = [&stopSignal] { return stopSignal() != 0; };
    // Whatever is wrong with the request is told before the save begins.
    const auto refused = [&err](const std::string& message) {
        err << "plaxon-cli: " << message << "\n";
        return kExitUsageError;
    };
    // Any failure once the save has begun: a stop request ends it by its signal.
    const auto failed = [&](const Error& error) {
        const int signal = stopSignal();
        if (signal != 0)
            err << "plaxon-cli: interrupted; the previous files were left as they were\n";
        else
            err << "plaxon-cli: " << error.message << "\n";
        return exitStatusFor(error.kind, signal);
    };
    if (const auto name = outputPathsFor(options.name); !name)
        return refused(name.message());
    const Result<Design> design = checkedDesign(options);
    if (!design)
        return refused(design.message());
    const Result<OutputPaths> paths = checkedPaths(options.name, design.value());
    if (!paths)
        return refused(paths.message());

    // Every file of the set is written to its temporary first and all are put in place at the
    // end, under the set's lock: a failure or a stop before then replaces none.
    const Result<FileSetLock> lock =
        FileSetLock::acquire(paths->files.page, kFileSetLockPatience, stopped);
    if (!lock)
        return failed(lock.error());
    PendingFiles pending;

    SaveOptions saveOptions;
    FrameDumper dumper(options.dumpFramesFolder.value_or(""));
    if (options.dumpFramesFolder)
        saveOptions.frameObserver = dumper.observer();
    // A frame that cannot be dumped stops the save as well.
    saveOptions.progress = [&stopped, &dumper, &shown](int done, int total) {
        if (shown)
            shown->update(done, total);
        return !stopped() && dumper.status().isOk();
    };
    saveOptions.keepGoing = [&stopped] { return !stopped(); };
    saveOptions.checkPlan = [&options](const AnimationPlan& plan, const ExpectedBytes& expected) {
        return checkSavePlan(plan, expected, options.force, options.dumpFramesFolder);
    };
    const DesignRender render =
        writeDesignFileSet(design.value(), paths->files, paths->title, saveOptions, pending,
                           stopped, options.programFolder);
    if (shown)
        shown->finish();
    // A frame that could not be dumped stopped the save: that is the failure to tell.
    if (const Status dumped = dumper.status(); !dumped)
        return failed(dumped.error());
    if (!render.status)
        return failed(render.status.error());
    if (const Status placed = dumper.place(); !placed)
        return failed(placed.error());
    if (const Status settled = settleSetImages(paths->files, render.table, pending); !settled)
        return failed(settled.error());
    if (const Status committed = pending.commitAll(Durability::Synced, stopped); !committed)
        return failed(committed.error());

    if (options.json) {
        nlohmann::json result = {
            {"page", paths->files.page},
            {"animation", animationReport(render, animationFileOf(paths->files, render.table))},
            {"cellPattern",
             render.cellPatternFile ? nlohmann::json(*render.cellPatternFile) : nlohmann::json()},
            {"design", paths->files.design},
            {"table", tableReport(render.table)}};
        if (const std::optional<std::string> note = cellPatternNote(render))
            result["cellPatternNote"] = *note;
        if (const Status written = writeJson(out, result); !written) {
            err << "plaxon-cli: " << written.message() << "; the files were written\n";
            return exitStatusFor(written.kind());
        }
    }
    return kExitSuccess;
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
        return exitStatusFor(ErrorKind::Memory);
    }
}

}  // namespace plaxon
