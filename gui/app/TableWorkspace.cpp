#include "gui/app/TableWorkspace.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "core/files/AtomicFile.h"
#include "core/files/FileListFormats.h"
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

namespace plaxon {

namespace {

// The panel's top edge lies this far below the main window's top edge.
constexpr int kPanelTopOffset = 150;
// A new animation dialog sits this far in from the main window's left and bottom edges.
constexpr int kDialogLeftOffset = 5;
constexpr int kDialogBottomOffset = 25;

QByteArray bytesOf(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The dialog of the chooser's type (its own numbering: 1 Moving Stripes, 2 Rotating Stripes,
// 3 Blinking Clouds, 4 Flowing Clouds, 5 Dynamic Picture); constructing it makes its generator.
std::unique_ptr<AnimationDialog> dialogForType(int chosenType, AnimationHost& host,
                                               QWidget* parent) {
    switch (chosenType) {
        case 1:
            return std::make_unique<AnimMovingStripes>(host, parent);
        case 2:
            return std::make_unique<AnimRotatingStripes>(host, parent);
        case 3:
            return std::make_unique<AnimBlinkingClouds>(host, parent);
        case 4:
            return std::make_unique<AnimFlowingColouds>(host, parent);
        case 5:
            return std::make_unique<AnimDynamicPicture>(host, parent);
        default:
            return nullptr;
    }
}

}  // namespace

TableWorkspace::TableWorkspace(CPlaxonDoc& doc, CMainFrame& frame) : doc_(doc), frame_(frame) {}

TableWorkspace::~TableWorkspace() {
    if (panel_)
        panel_->destroyAnimationDialogs();
}

void TableWorkspace::initialUpdate() {
    working_ = fileSetFor(doc_.workingFolder(), doc_.title().toStdString());
    // Without a default animation the page names a file that appears with the first save.
    (void)copyFileAtomically(frame_.programDirectory() + "images/default.gif", working_.animation);
    panel_ = std::make_unique<TablePro>(*this, &frame_);
    panel_->setAttribute(Qt::WA_ShowWithoutActivating);
    placePanel();
    // The window system may maximize or decorate the main window only after this; the panel
    // keeps to its edge until the user moves it.
    connect(&frame_, &CMainFrame::placementChanged, this, [this] {
        if (panel_->pos() == panelPlacedAt_)
            placePanel();
    });
    panel_->setControlsToDefaults();
}

void TableWorkspace::placePanel() {
    const QRect main = frame_.frameGeometry();
    const int width = panel_->frameGeometry().width();
    panelPlacedAt_ = QPoint(main.x() + main.width() - width, main.y() + kPanelTopOffset);
    panel_->move(panelPlacedAt_);
    panel_->update();
}

QDialog* TableWorkspace::activeAnimationDialog() const {
    if (!panel_ || currentKind_ == AnimationKind::None)
        return nullptr;
    return panel_->animationDialog(currentKind_);
}

GeneratorBase* TableWorkspace::generator(AnimationKind kind) const {
    return generators_[static_cast<std::size_t>(kind)].get();
}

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

void TableWorkspace::animateTable() {
    // Whatever the user then chooses, the open dialogs go first.
    panel_->destroyAnimationDialogs();
    AnmType chooser(frame_.programDirectory(), &frame_);
    if (chooser.exec() != QDialog::Accepted)
        return;
    std::unique_ptr<AnimationDialog> dialog = dialogForType(chooser.chosenType(), *this, &frame_);
    if (!dialog)
        return;
    const AnimationKind kind = dialog->kind();
    // Shown first, so that its height includes the window frame.
    dialog->show();
    const QRect main = frame_.frameGeometry();
    dialog->move(main.left() + kDialogLeftOffset,
                 main.bottom() + 1 - dialog->frameGeometry().height() - kDialogBottomOffset);
    dialog->update();
    panel_->registerAnimationDialog(kind, std::move(dialog));
}

void TableWorkspace::activate() {
    if (!panel_)
        return;
    panel_->show();
    if (QDialog* dialog = activeAnimationDialog())
        dialog->show();
}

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

void TableWorkspace::writeSaveSet(const std::string& baseName) {
    const Status written = saveFileSet(panel_->model(), working_, saved_, baseName);
    if (!written)
        showMessage(&frame_, QString::fromStdString(written.message()));
}

void TableWorkspace::save() {
    if (!usesSavedFiles(doc_.title().toStdString(), saved_)) {
        saveAs();
        return;
    }
    writeSaveSet("");
}

void TableWorkspace::saveAs() {
    FileChooser& chooser = frame_.fileChooser();
    const QString chosen = chooser.saveFileName(&frame_);
    if (chosen.isEmpty())
        return;
    SaveTarget target = saveTargetFor(chosen.toStdString());
    const std::vector<std::string> existing =
        existingFiles(filesSaveWrites(target.files, panel_->model().hasCellPattern()));
    if (!existing.empty()) {
        QStringList names;
        for (const std::string& path : existing)
            names << QString::fromStdString(path);
        if (!chooser.confirmReplace(&frame_, names))
            return;
    }
    saved_ = std::move(target.files);
    writeSaveSet(target.title);
    doc_.setTitle(QString::fromStdString(target.title));
}

const FileSet& TableWorkspace::clipboardFiles() const {
    return usesSavedFiles(doc_.title().toStdString(), saved_) ? saved_ : working_;
}

void TableWorkspace::putFilesOnClipboard(const std::vector<std::string>& paths) {
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/uri-list"), bytesOf(uriList(paths)));
    data->setData(QStringLiteral("x-special/gnome-copied-files"), bytesOf(gnomeCopiedFiles(paths)));
    QApplication::clipboard()->setMimeData(data.release());
}

void TableWorkspace::copyAnimationFile() {
    putFilesOnClipboard({clipboardFiles().animation});
}

void TableWorkspace::copyCellPattern() {
    if (!panel_->model().hasCellPattern())
        return;
    putFilesOnClipboard({clipboardFiles().cellPattern});
}

void TableWorkspace::copyAll() {
    // The saved files are brought up to date first; working files are always current.
    if (usesSavedFiles(doc_.title().toStdString(), saved_))
        save();
    const FileSet& files = clipboardFiles();
    putFilesOnClipboard(filesSaveWrites(files, panel_->model().hasCellPattern()));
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
