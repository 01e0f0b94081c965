#include "gui/app/TableWorkspace.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>

#include "core/cellpattern/CellPatternSteps.h"
#include "core/design/AnimationKinds.h"
#include "core/design/DesignFile.h"
#include "core/design/DesignFileSet.h"
#include "core/files/AtomicFile.h"
#include "core/files/FileListFormats.h"
#include "core/files/PendingFiles.h"
#include "core/save/AnimationSave.h"
#include "core/save/CellPatternSave.h"
#include "core/table/SaveSet.h"
#include "core/table/TableTag.h"
#include "gui/anim/AnimationDialog.h"
#include "gui/anim/AnmType.h"
#include "gui/anim/clouds/AnimBlinkingClouds.h"
#include "gui/anim/clouds/AnimFlowingColouds.h"
#include "gui/anim/picture/AnimDynamicPicture.h"
#include "gui/anim/stripes/AnimMovingStripes.h"
#include "gui/anim/stripes/AnimRotatingStripes.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/FileChooser.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/ScreenFit.h"

namespace plaxon {

namespace {

// The panel's top edge lies this far below the main window's top edge.
constexpr int kPanelTopOffset = 150;
// A new animation dialog sits this far in from the main window's left and bottom edges.
constexpr int kDialogLeftOffset = 5;
constexpr int kDialogBottomOffset = 25;
// What a cell pattern that could not be laid again before or after a render says.
const char* const kNotLaidAgain = "The cell pattern was not laid again: %1";

// The length comes from the string, so a zero byte inside it does not cut the text short.
QByteArray bytesOf(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The dialog of `kind`; constructing it makes its generator unless the table keeps one.
std::unique_ptr<AnimationDialog> dialogFor(AnimationKind kind, AnimationHost& host,
                                           QWidget* parent) {
    // None leaves the switch and gives null, which openAnimationDialog takes as nothing to open.
    switch (kind) {
        case AnimationKind::MovingStripes:
            return std::make_unique<AnimMovingStripes>(host, parent);
        case AnimationKind::RotatingStripes:
            return std::make_unique<AnimRotatingStripes>(host, parent);
        case AnimationKind::BlinkingClouds:
            return std::make_unique<AnimBlinkingClouds>(host, parent);
        case AnimationKind::FlowingClouds:
            return std::make_unique<AnimFlowingColouds>(host, parent);
        case AnimationKind::DynamicPicture:
            return std::make_unique<AnimDynamicPicture>(host, parent);
        case AnimationKind::None:
            break;
    }
    return nullptr;
}

// The chooser numbers the kinds from 1 in their listed order.
std::optional<AnimationKind> kindOfType(int chosenType) {
    // Type 1 is element 0 of the list. With a list of n kinds, 0 and n + 1 both give no kind, so
    // the 0 that typeOfKind returns for none never reaches the index.
    const std::vector<AnimationKind>& kinds = animationKinds();
    if (chosenType < 1 || chosenType > static_cast<int>(kinds.size()))
        return std::nullopt;
    return kinds[static_cast<std::size_t>(chosenType - 1)];
}

// The chooser's number of `kind`; 0 for none.
int typeOfKind(AnimationKind kind) {
    const std::vector<AnimationKind>& kinds = animationKinds();
    // The inverse of kindOfType: a kind found at index 2 gets number 3.
    const auto found = std::find(kinds.begin(), kinds.end(), kind);
    return found == kinds.end() ? 0 : static_cast<int>(found - kinds.begin()) + 1;
}

// Takes its argument by value, so the caller's settings keep their seed. Two results compare equal
// when the settings differ in nothing but the seed.
AnimationSettings withoutSeed(AnimationSettings settings) {
    settings.seed.reset();
    return settings;
}

}  // namespace

TableWorkspace::TableWorkspace(CPlaxonDoc& doc, CMainFrame& frame) : doc_(doc), frame_(frame) {}

// The dialogs hold this object as their host and work on its generators, so they are destroyed
// here while both still exist. The panel is null if initialUpdate never ran.
TableWorkspace::~TableWorkspace() {
    if (panel_)
        panel_->destroyAnimationDialogs();
}

void TableWorkspace::initialUpdate() {
    working_ = fileSetFor(doc_.workingFolder(), doc_.title().toStdString());
    // Without a default animation the page names a file that appears with the first save.
    (void)copyFileAtomically(frame_.programDirectory() + "images/default.gif", working_.animation);
    // The panel gets this object as its host and writes the first page while it is being made, so
    // working_ must be named by now.
    panel_ = std::make_unique<TablePro>(*this, &frame_);
    // Showing the panel must not take the focus from the main window. That is why showPanel
    // activates it explicitly when the user asks for it.
    panel_->setAttribute(Qt::WA_ShowWithoutActivating);
    placePanel();
    // The window system may maximize or decorate the main window only after this; the panel
    // keeps to its edge until the user moves it.
    connect(&frame_, &CMainFrame::placementChanged, this, [this] {
        if (panel_->pos() == panelPlacedAt_)
            placePanel();
    });
    // Both branches leave the controls filled, since restore sets the defaults itself when it
    // fails.
    if (const std::optional<DesignToOpen> opened = doc_.takeDesignToOpen()) {
        restore(*opened);
    } else {
        panel_->setControlsToDefaults();
    }
    // Writing the defaults or the opened design is no change of the user's.
    doc_.setModifiedFlag(false);
    // Comes last, so that the state now on screen is the oldest one Undo can reach.
    clearUndo();
}

void TableWorkspace::restore(const DesignToOpen& opened) {
    working_ = saveTargetFor(working_.page, imageFormatOf(opened.design)).files;
    PendingFiles pending;
    DesignRender render =
        writeDesignFileSet(opened.design, working_, "", {}, pending, {}, frame_.programDirectory());
    Status status = render.status;
    if (status)
        status = pending.commitAll(Durability::Unsynced);
    if (!status) {
        showMessage(&frame_, QStringLiteral("Cannot restore %1: %2")
                                 .arg(doc_.pathName(), QString::fromStdString(status.message())));
        panel_->setControlsToDefaults();
        return;
    }
    saved_ = opened.saved;
    cellPattern_ = opened.design.cellPattern;
    panel_->showTable(render.table);
    if (render.generator) {
        const AnimationKind kind = render.design.kind;
        // The dialog shows the settings as the user left them, not what the render made of
        // them (a size enlarged to whole tiles, a raised speed): it rendered from these.
        render.generator->applySettings(render.design.animation);
        rendered_ = RenderRecord{kind, render.design.animation, render.generator->settings(),
                                 cellPattern_, pageImages()};
        adoptGenerator(kind, std::move(render.generator));
        openAnimationDialog(kind);
    }
    if (!opened.note.empty())
        showMessage(&frame_, QString::fromStdString(opened.note));
}

void TableWorkspace::designChanged() {
    doc_.setModifiedFlag(true);
    if (!stepsHeld_)
        recordStep();
}

void TableWorkspace::recordStep() {
    // The panel reports the values it starts with before it is ours.
    if (panel_ && history_.record(editState()))
        emit historyChanged();
}

void TableWorkspace::asOneStep(const std::function<void()>& change) {
    {
        const QScopedValueRollback holding(stepsHeld_, true);
        change();
    }
    recordStep();
}

void TableWorkspace::setCurrentKind(AnimationKind kind) {
    currentKind_ = kind;
    // Showing a kind's dialog is no edit; the next change is undone to here.
    if (panel_)
        history_.amend(editState());
}

// Needs the panel, because editState reads its model.
void TableWorkspace::clearUndo() {
    history_.reset(editState());
    emit historyChanged();
}

TableWorkspace::EditState TableWorkspace::editState() const {
    EditState state{TableSettings::fromModel(panel_->model()), cellPattern_, currentKind_, {}};
    for (std::size_t i = 0; i < generators_.size(); ++i) {
        if (generators_[i])
            state.animations[i] = withoutSeed(generators_[i]->settings());
    }
    return state;
}

void TableWorkspace::undo() {
    if (!history_.canUndo())
        return;
    showEditState(history_.undo());
    emit historyChanged();
}

void TableWorkspace::redo() {
    if (!history_.canRedo())
        return;
    showEditState(history_.redo());
    emit historyChanged();
}

void TableWorkspace::showEditState(const EditState& state) {
    const QScopedValueRollback holding(stepsHeld_, true);
    if (state.kind != AnimationKind::None && generator(state.kind) != nullptr)
        currentKind_ = state.kind;
    TableModel table = panel_->model();
    state.table.applyTo(table);
    // Before the settings, which then give back the size a cut pattern forced.
    if (state.cellPattern != cellPattern_)
        showCellPattern(state.cellPattern, table);
    panel_->showTable(table);
    for (std::size_t i = 0; i < generators_.size(); ++i) {
        if (!generators_[i] || !state.animations[i])
            continue;
        // The seed stays the one the animation was drawn with.
        AnimationSettings settings = *state.animations[i];
        settings.seed = generators_[i]->settings().seed;
        generators_[i]->applySettings(settings);
    }
    // The open dialog is made again, so that it shows the settings; it stays where it was.
    const QDialog* open = panel_->openAnimationDialog();
    if (open != nullptr && currentKind_ != AnimationKind::None) {
        const QPoint at = open->pos();
        panel_->destroyAnimationDialogs();
        openAnimationDialog(currentKind_);
        if (QDialog* shown = activeAnimationDialog())
            shown->move(at);
    }
    doc_.setModifiedFlag(true);
}

void TableWorkspace::showCellPattern(const std::optional<CellPatternSettings>& pattern,
                                     TableModel& table) {
    GeneratorBase* active = currentKind_ == AnimationKind::None ? nullptr : generator(currentKind_);
    // Patterns are chosen in an animation dialog, so a state with another one has its generator.
    if (active == nullptr)
        return;
    cellPattern_ = pattern;
    // The working animation stays as it is; Save renders it again when it was made with
    // another pattern.
    if (cellPattern_)
        buildCellPattern(table, *active);
    else
        dropPattern(table, *active);
}

void TableWorkspace::buildCellPattern(TableModel& table, GeneratorBase& generator) {
    PendingFiles pending;
    const Status applied =
        applyCellPattern(cellPattern_->choice(), table, generator, pending).status();
    // A cut has no file: what failed is the mask the frames are cut with.
    commitLaidPattern(applied, pending,
                      cellPattern_->separateFile
                          ? QStringLiteral("The cell pattern file was not written: %1")
                          : QStringLiteral("The cell pattern to cut into the frames was not "
                                           "made: %1"));
}

void TableWorkspace::commitLaidPattern(const Status& laid, PendingFiles& pending,
                                       const QString& failure) {
    const Status status = laid ? pending.commitAll(Durability::Unsynced) : laid;
    if (!status)
        showMessage(&frame_, failure.arg(QString::fromStdString(status.message())));
}

void TableWorkspace::placePanel() {
    const QRect main = frame_.frameGeometry();
    const QSize size = panel_->frameGeometry().size();
    const QRect beside(QPoint(main.x() + main.width() - size.width(), main.y() + kPanelTopOffset),
                       size);
    // Near a screen's edge the panel stays whole on the screen, its Animate Table button too.
    panelPlacedAt_ = fittedInto(beside, availableAround(main.center())).topLeft();
    panel_->move(panelPlacedAt_);
    panel_->update();
}

QDialog* TableWorkspace::activeAnimationDialog() const {
    if (!panel_ || currentKind_ == AnimationKind::None)
        return nullptr;
    return panel_->animationDialog(currentKind_);
}

// The kind's number is the index and is not checked, so it must be below kAnimationKindCount. The
// array keeps ownership, and the pointer ends when adoptGenerator replaces that kind's generator.
GeneratorBase* TableWorkspace::generator(AnimationKind kind) const {
    return generators_[static_cast<std::size_t>(kind)].get();
}

// The generator gets the current working paths before it is stored, and useFormat renews them when
// the format changes. A generator already kept for this kind is destroyed.
void TableWorkspace::adoptGenerator(AnimationKind kind, std::unique_ptr<GeneratorBase> generator) {
    generator->setAnimationPath(working_.animation);
    generator->setCellPatternPath(working_.cellPattern);
    generators_[static_cast<std::size_t>(kind)] = std::move(generator);
    currentKind_ = kind;
}

void TableWorkspace::releaseAnimationDialog(AnimationKind kind) {
    panel_->releaseAnimationDialog(kind);
}

const std::string& TableWorkspace::programDirectory() const {
    return frame_.programDirectory();
}

// The dialogs go but their generators stay, so a kind chosen again finds its settings. Cancelling
// leaves no dialog open and the active kind unchanged.
void TableWorkspace::animateTable() {
    // Whatever the user then chooses, the open dialogs go first.
    panel_->destroyAnimationDialogs();
    AnmType chooser(frame_.programDirectory(), &frame_);
    chooser.preselect(typeOfKind(currentKind_));
    if (chooser.exec() != QDialog::Accepted)
        return;
    if (const std::optional<AnimationKind> kind = kindOfType(chooser.chosenType()))
        openAnimationDialog(*kind);
}

// Making the dialog may adopt a new generator, which also changes the active kind. The amend at
// the end puts this into the current undo step, so opening a dialog is not a step of its own.
void TableWorkspace::openAnimationDialog(AnimationKind kind) {
    std::unique_ptr<AnimationDialog> dialog = dialogFor(kind, *this, &frame_);
    if (!dialog)
        return;
    // Shown first, so that its height includes the window frame.
    dialog->show();
    const QRect main = frame_.frameGeometry();
    // QRect::bottom() is one less than top plus height, hence the 1. A main window at y 100 with
    // height 800 has bottom 899; a dialog 300 high then goes to 900 - 300 - 25 = 575 and ends 25
    // above the window's edge.
    dialog->move(main.left() + kDialogLeftOffset,
                 main.bottom() + 1 - dialog->frameGeometry().height() - kDialogBottomOffset);
    dialog->update();
    panel_->registerAnimationDialog(kind, std::move(dialog));
    history_.amend(editState());
}

void TableWorkspace::activate() {
    if (!panel_)
        return;
    panel_->show();
    if (QDialog* dialog = activeAnimationDialog())
        dialog->show();
}

// The windows are hidden, not destroyed, so activate can bring them back with their contents.
void TableWorkspace::deactivate() {
    if (!panel_)
        return;
    panel_->hide();
    if (QDialog* dialog = activeAnimationDialog())
        dialog->hide();
}

void TableWorkspace::showPanel(bool show) {
    if (!panel_)
        return;
    panel_->setVisible(show);
    if (show) {
        panel_->raise();
        panel_->activateWindow();
    }
}

bool TableWorkspace::panelShown() const {
    return panel_ && panel_->isVisible();
}

void TableWorkspace::aboutToRender(AnimationKind kind) {
    rendering_ = RenderRecord{kind, {}, {}, cellPattern_, pageImages()};
    if (GeneratorBase* made = generator(kind)) {
        layTablePatternInto(*made);
        // The render writes in its own format. A pattern it cuts into the frames is cut first
        // (again, when the table changed since); one laid over a moved picture instead waits
        // for the render to go well.
        PageImages next = pageImages();
        next.format = made->output().format;
        next.cellFile = next.cellFile && laysCellFile(*made);
        useImages(next, *made);
        rendering_.before = made->settings();
    }
}

void TableWorkspace::layTablePatternInto(GeneratorBase& rendering) {
    PendingFiles pending;
    const Status laid = layTablePattern(cellPattern_ ? cellPattern_->choice() : CellPatternChoice{},
                                        panel_->model(), rendering, pending);
    commitLaidPattern(laid, pending, QString::fromLatin1(kNotLaidAgain));
}

bool TableWorkspace::laysCellFile(const GeneratorBase& rendering) const {
    return cellPattern_ && laidCellPattern(cellPattern_->choice(), rendering.output()).separateFile;
}

TableWorkspace::PageImages TableWorkspace::pageImages() const {
    const TableModel& model = panel_->model();
    return {model.imageFormat(), model.motion(), model.hasCellPattern()};
}

void TableWorkspace::useImages(const PageImages& images, GeneratorBase& rendering) {
    TableModel& model = panel_->model();
    const bool newFormat = model.imageFormat() != images.format;
    const bool hadCellFile = model.hasCellPattern();
    // Keyframes are written anew whenever there are any.
    const bool moves = model.motion().has_value() || images.motion.has_value();
    if (newFormat) {
        working_ = saveTargetFor(working_.page, images.format).files;
        if (usesSavedFiles(saved_))
            saved_ = saveTargetFor(saved_.page, images.format).files;
        for (const std::unique_ptr<GeneratorBase>& generator : generators_) {
            if (generator) {
                generator->setAnimationPath(working_.animation);
                generator->setCellPatternPath(working_.cellPattern);
            }
        }
        model.setImageFormat(images.format);
    }
    if (cellPattern_) {
        CellPatternChoice laid = cellPattern_->choice();
        laid.separateFile = images.cellFile;
        PendingFiles pending;
        const Status applied = newFormat && laid.separateFile && model.hasCellPattern()
                                   ? applyCellPattern(laid, model, rendering, pending).status()
                                   : relayCellPattern(laid, model, rendering, pending);
        commitLaidPattern(applied, pending, QString::fromLatin1(kNotLaidAgain));
    }
    model.setMotion(images.motion);
    if (newFormat || model.hasCellPattern() != hadCellFile || moves)
        panel_->refreshPage();
}

void TableWorkspace::rendered(AnimationKind kind, const Result<SaveSummary>& saved) {
    GeneratorBase* made = generator(kind);
    if (made == nullptr || rendering_.kind != kind)
        return;
    if (!saved) {
        useImages(rendering_.imagesBefore, *made);
        return;
    }
    PageImages written = pageImages();
    written.motion = saved->motion;
    written.cellFile = laysCellFile(*made);
    useImages(written, *made);
    rendering_.after = made->settings();
    rendered_ = rendering_;
}

// The animation comes from the last successful render, not from the generator, whose settings may
// have changed since. If that render started without a seed and drew with seed 17, the design
// holds the starting settings plus 17, so opening it can draw the same animation.
Design TableWorkspace::design() const {
    Design made;
    made.table = TableSettings::fromModel(panel_->model());
    made.cellPattern = cellPattern_;
    if (rendered_) {
        made.kind = rendered_->kind;
        made.animation = rendered_->before;
        made.animation.seed = rendered_->after.seed;
    }
    return made;
}

bool TableWorkspace::needsRender() const {
    const GeneratorBase* active =
        currentKind_ == AnimationKind::None ? nullptr : generator(currentKind_);
    if (active == nullptr)
        return false;
    if (!rendered_ || rendered_->kind != currentKind_ || rendered_->cellPattern != cellPattern_)
        return true;
    // Frames cut for a table that has changed since are cut and rendered again.
    if (cellPattern_ && cutIsStale(cellPattern_->choice(), panel_->model(), *active))
        return true;
    // Compared with the settings after the render, because a render may adjust them. If a size of
    // 50 was enlarged to 60, the generator reports 60 and nothing has changed; against the
    // starting 50 it would seem changed at each save.
    return withoutSeed(active->settings()) != withoutSeed(rendered_->after);
}

void TableWorkspace::renderNow() {
    GeneratorBase& active = *generator(currentKind_);
    aboutToRender(currentKind_);
    const Result<SaveSummary> saved = saveAnimation(active);
    rendered(currentKind_, saved);
    reloadPreview();
    if (!saved) {
        showMessage(&frame_,
                    QStringLiteral("The animation was not rendered again: %1\nThe animation "
                                   "rendered last is saved with its settings.")
                        .arg(QString::fromStdString(saved.message())));
    }
}

void TableWorkspace::renderChanges() {
    if (needsRender())
        renderNow();
}

bool TableWorkspace::writeSaveSet(const FileSet& target, const std::string& baseName) {
    const Status written =
        saveFileSet(panel_->model(), working_, target, baseName,
                    designText(design(), target.design, frame_.programDirectory()));
    if (!written) {
        showMessage(&frame_, QStringLiteral("The table was not saved. %1")
                                 .arg(QString::fromStdString(written.message())));
        return false;
    }
    doc_.setModifiedFlag(false);
    return true;
}

bool TableWorkspace::save() {
    if (!usesSavedFiles(saved_))
        return saveAs();
    renderChanges();
    return writeSaveSet(saved_, "");
}

bool TableWorkspace::savedAs(const std::string& path) const {
    return usesSavedFiles(saved_) && (path == saved_.page || path == saved_.design);
}

// Choosing Save returns the result of the save, so a failed or cancelled one keeps the document
// open. Discard clears the flag, so asking again would not prompt.
bool TableWorkspace::confirmClose() {
    if (!doc_.isModified())
        return true;
    switch (frame_.fileChooser().askSaveChanges(&frame_, doc_.title())) {
        case FileChooser::SaveChoice::Save:
            return save();
        case FileChooser::SaveChoice::Discard:
            doc_.setModifiedFlag(false);
            return true;
        case FileChooser::SaveChoice::Cancel:
            break;
    }
    return false;
}

bool TableWorkspace::saveAs() {
    FileChooser& chooser = frame_.fileChooser();
    const QString chosen = chooser.saveFileName(&frame_, doc_.title());
    if (chosen.isEmpty())
        return false;
    // Rendered before the question, which then names the files the save writes: the format,
    // and whether a picture the page moves came out as a PNG, are known once it is made.
    renderChanges();
    const TableModel& model = panel_->model();
    SaveTarget target = saveTargetFor(chosen.toStdString(), model.imageFormat());
    const std::vector<std::string> existing = existingFiles(filesSaveWrites(target.files, model));
    if (!existing.empty()) {
        QStringList names;
        for (const std::string& path : existing)
            names << QString::fromStdString(path);
        if (!chooser.confirmReplace(&frame_, names))
            return false;
    }
    // A save that failed keeps the location and title the document had.
    if (!writeSaveSet(target.files, target.title))
        return false;
    saved_ = std::move(target.files);
    doc_.setTitle(QString::fromStdString(target.title));
    doc_.setPathName(QString::fromStdString(saved_.design));
    frame_.addRecentFile(QString::fromStdString(saved_.page));
    return true;
}

const FileSet& TableWorkspace::clipboardFiles() const {
    return usesSavedFiles(saved_) ? saved_ : working_;
}

void TableWorkspace::putFilesOnClipboard(const std::vector<std::string>& paths) {
    auto data = std::make_unique<QMimeData>();
    // The same paths go in twice: as the standard URI list and in the form GNOME's file managers
    // read. The clipboard takes ownership of the data, hence the release.
    data->setData(QStringLiteral("text/uri-list"), bytesOf(uriList(paths)));
    data->setData(QStringLiteral("x-special/gnome-copied-files"), bytesOf(gnomeCopiedFiles(paths)));
    QApplication::clipboard()->setMimeData(data.release());
}

const FileSet& TableWorkspace::shownFiles() const {
    return doc_.isModified() ? working_ : clipboardFiles();
}

void TableWorkspace::copyAnimationFile() {
    putFilesOnClipboard({animationFileOf(shownFiles(), panel_->model())});
}

void TableWorkspace::copyCellPattern() {
    if (!panel_->model().hasCellPattern()) {
        showMessage(&frame_, QStringLiteral("There is no cell pattern file to copy: the table has "
                                            "no cell pattern of its own. Choose one with Cell "
                                            "Pattern in an animation window and tick \"Save Cell "
                                            "Pattern to a new Gif File\"."));
        return;
    }
    putFilesOnClipboard({shownFiles().cellPattern});
}

void TableWorkspace::copyAll() {
    // The saved files are brought up to date first; working files are always current.
    if (usesSavedFiles(saved_))
        save();
    const FileSet& files = clipboardFiles();
    // The working design is written only for the clipboard; a save writes its own.
    if (&files == &working_)
        (void)writeFileAtomically(working_.design,
                                  designText(design(), working_.design, frame_.programDirectory()),
                                  Durability::Unsynced);
    putFilesOnClipboard(filesSaveWrites(files, panel_->model()));
}

void TableWorkspace::copyTableTag() {
    // Once saved, the tag names the saved images.
    const Result<std::string> tag = readTableTag(clipboardFiles().page);
    if (!tag) {
        showMessage(&frame_, QString::fromStdString(tag.message()));
        return;
    }
    QApplication::clipboard()->setText(QString::fromUtf8(bytesOf(tag.value())));
}

}  // namespace plaxon
