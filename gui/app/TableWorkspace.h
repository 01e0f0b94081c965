#pragma once

#include <QObject>
#include <QPoint>
#include <array>
#include <memory>
#include <string>

#include "core/anim/AnimationKind.h"
#include "core/anim/GeneratorBase.h"
#include "core/files/FileSet.h"

class QDialog;
class QWidget;

namespace plaxon {

class CMainFrame;
class CPlaxonDoc;
class TablePro;

// What every window of one document shares: the working files, the save location, the Table
// Properties panel with its model and animation dialogs, the generators and the active kind.
// The document's first view sets it up; a "New Window" view only previews it. It lives as long
// as the document, so the panel and the dialogs outlive any one window.
class TableSession : public QObject {
    Q_OBJECT

public:
    TableSession(CPlaxonDoc& doc, CMainFrame& frame);
    ~TableSession() override;

    // Names the working files after the title in the document's working folder, copies the
    // default animation into place, creates the panel (which writes the first page), places it
    // at the main window's right edge and sets its controls to the defaults.
    void initialUpdate();

    TablePro* panel() const { return panel_.get(); }
    CMainFrame& mainFrame() const { return frame_; }

    const FileSet& workingFiles() const { return working_; }
    const std::string& pagePath() const { return working_.page; }
    const std::string& animationPath() const { return working_.animation; }
    const std::string& cellPatternPath() const { return working_.cellPattern; }
    // Empty until the first Save or Save As.
    const FileSet& savedFiles() const { return saved_; }

    AnimationKind currentKind() const { return currentKind_; }
    void setCurrentKind(AnimationKind kind) { currentKind_ = kind; }

    // The generator of `kind`, or nothing before its first dialog opened.
    GeneratorBase* generator(AnimationKind kind) const;
    // A fresh generator of `kind` with its defaults and the working paths, replacing the one
    // before it; it becomes the active one. Each animation dialog makes its own when it opens.
    template <class Generator>
    Generator& createGenerator(AnimationKind kind) {
        auto fresh = std::make_unique<Generator>();
        Generator& made = *fresh;
        made.setAnimationPath(working_.animation);
        made.setCellPatternPath(working_.cellPattern);
        generators_[static_cast<std::size_t>(kind)] = std::move(fresh);
        currentKind_ = kind;
        return made;
    }
    // The open dialog of the active kind, if any.
    QDialog* activeAnimationDialog() const;

    // Every window of the document reloads its preview.
    void reloadPreview() { emit previewReloadRequested(); }

    // Destroys the open animation dialogs, then offers the animation types and opens the
    // chosen type's dialog at the main window's lower left.
    void animateTable();

    // The document's window became active: its panel and animation dialog show.
    void activate();
    // Another document's window became active: hide them, unless another program is in front
    // or a modal dialog holds the main window.
    void deactivate();

    void save();
    void saveAs();

    void copyAnimationFile();
    void copyCellPattern();
    void copyAll();
    void copyTableTag();

signals:
    void previewReloadRequested();

private:
    void placePanel();
    void writeSaveSet(const std::string& baseName);
    const FileSet& clipboardFiles() const;
    void putFilesOnClipboard(const std::vector<std::string>& paths);

    CPlaxonDoc& doc_;
    CMainFrame& frame_;
    FileSet working_;
    FileSet saved_;
    AnimationKind currentKind_ = AnimationKind::None;
    // Before the panel, so the dialogs it keeps go before the generators they work on.
    std::array<std::unique_ptr<GeneratorBase>, kAnimationKindCount> generators_;
    std::unique_ptr<TablePro> panel_;
    // Where the panel was last placed; once the user moves it, it stays where they put it.
    QPoint panelPlacedAt_;
};

}  // namespace plaxon
