#include "core/design/DesignFileSet.h"

#include "core/design/AnimationKinds.h"
#include "core/design/DesignFile.h"
#include "core/files/AtomicFile.h"
#include "core/files/PendingFiles.h"
#include "core/save/AnimationSave.h"
#include "core/save/CellPatternSave.h"
#include "core/table/PageWriter.h"

namespace plaxon {

namespace {

Status writeCellPattern(const Design& design, DesignRender& render, const FileSet& target,
                        PendingFiles& pending, const StopCheck& stopped) {
    if (!design.cellPattern)
        return Status::ok();
    const CellPatternChoice choice =
        render.generator ? laidCellPattern(design.cellPattern->choice(), render.generator->output())
                         : design.cellPattern->choice();
    auto applied =
        render.generator
            ? applyCellPattern(choice, render.table, *render.generator, pending, stopped)
            : writeCellPatternAlone(choice, render.table, target.cellPattern, pending, stopped);
    if (!applied)
        return applied.status();
    render.cellPatternFile = std::move(applied).value();
    if (render.generator && !choice.separateFile) {
        // The cut gave the animation the table's size; the design's size holds.
        render.generator->setWidth(design.animation.width);
        render.generator->setHeight(design.animation.height);
    }
    return Status::ok();
}

Status writeAnimation(DesignRender& render, const SaveOptions& options, PendingFiles& pending) {
    if (!render.generator)
        return Status::ok();
    SaveOptions saveOptions = options;
    saveOptions.pending = &pending;
    Result<SaveSummary> saved = saveAnimation(*render.generator, saveOptions);
    if (!saved)
        return saved.status();
    render.animation = saved.value();
    render.table.setMotion(saved->motion);
    if (const auto seed = render.generator->seedUsed())
        render.design.animation.seed = seed;
    return Status::ok();
}

Status writeSet(const Design& design, DesignRender& render, const FileSet& target,
                const std::string& baseName, const SaveOptions& options, PendingFiles& pending,
                const StopCheck& stopped, const std::string& programFolder) {
    render.generator = makeGenerator(design.kind);
    if (render.generator) {
        render.generator->setAnimationPath(target.animation);
        render.generator->setCellPatternPath(target.cellPattern);
        render.generator->applySettings(design.animation);
    }
    render.table.setImageFormat(imageFormatOf(design));
    if (Status pattern = writeCellPattern(design, render, target, pending, stopped); !pattern)
        return pattern;
    if (stopped && stopped())
        return stoppedError();
    if (Status animation = writeAnimation(render, options, pending); !animation)
        return animation;
    if (!render.generator && !programFolder.empty()) {
        // A program without its default animation still writes the rest of the set.
        if (Result<AtomicFile> copy =
                copyToTemporary(programFolder + "images/default.gif", target.animation))
            pending.add(std::move(copy).value());
    }
    Result<AtomicFile> page = writePageTemporary(render.table, target.page, baseName, stopped);
    if (!page)
        return page.status();
    pending.add(std::move(page).value());
    Result<AtomicFile> designFile =
        writeTemporary(target.design, designText(render.design, target.design, programFolder));
    if (!designFile)
        return designFile.status();
    pending.add(std::move(designFile).value());
    return Status::ok();
}

}  // namespace

DesignRender writeDesignFileSet(const Design& design, const FileSet& target,
                                const std::string& baseName, const SaveOptions& options,
                                PendingFiles& pending, const StopCheck& stopped,
                                const std::string& programFolder) {
    DesignRender render;
    render.design = design;
    render.table = design.table.toModel();
    render.status =
        writeSet(design, render, target, baseName, options, pending, stopped, programFolder);
    return render;
}

}  // namespace plaxon
