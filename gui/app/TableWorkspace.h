#pragma once

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/anim/AnimationKind.h"
#include "core/anim/GeneratorBase.h"
#include "core/base/Motion.h"
#include "core/base/UndoHistory.h"
#include "core/design/Design.h"
#include "core/files/FileSet.h"
#include "gui/anim/AnimationHost.h"
#include "gui/table/TablePro.h"

class QDialog;
class QWidget;

namespace plaxon {

class PendingFiles;

class CMainFrame;
class CPlaxonDoc;
struct DesignToOpen;

// What every window of one document shares: the working files, the save location, the Table
// Properties panel with its model and animation dialogs, the generators and the active kind.
// The document's first view sets it up; a "New Window" view only previews it. It lives as long
// as the document, so the panel and the dialogs outlive any one window.
class TableWorkspace : public QObject, public TablePro::Host, public AnimationHost {
    Q_OBJECT

public:
    TableWorkspace(CPlaxonDoc& doc, CMainFrame& frame);
    ~TableWorkspace() override;

    // Names the working files after the title in the document's working folder, copies the
    // default animation into place, creates the panel (which writes the first page), places it
    // at the main window's right edge and sets its controls to the defaults.
    void initialUpdate();

    TablePro* panel() const { return panel_.get(); }
    CMainFrame& mainFrame() const { return frame_; }

    const FileSet& workingFiles() const { return working_; }
    const std::string& pagePath() const override { return working_.page; }
    const std::string& animationPath() const { return working_.animation; }
    const std::string& cellPatternPath() const { return working_.cellPattern; }
    // Empty until the first Save or Save As.
    const FileSet& savedFiles() const { return saved_; }

    AnimationKind currentKind() const { return currentKind_; }
    void setCurrentKind(AnimationKind kind) override;

    // The generator of `kind`, or nothing before its first dialog opened.
    GeneratorBase* generator(AnimationKind kind) const override;
    // Each animation dialog makes its own generator when it opens.
    void adoptGenerator(AnimationKind kind, std::unique_ptr<GeneratorBase> generator) override;
    // The open dialog of the active kind, if any.
    QDialog* activeAnimationDialog() const;
    void releaseAnimationDialog(AnimationKind kind) override;

    TablePage& table() override { return *panel_; }
    const std::string& programDirectory() const override;

    // Every window of the document reloads its preview.
    void reloadPreview() override { emit previewReloadRequested(); }
    // Marks the document modified.
    void designChanged() override;

    // Destroys the open animation dialogs, then offers the animation types and opens the
    // chosen type's dialog at the main window's lower left.
    void animateTable() override;

    void cellPatternChosen(const std::optional<CellPatternSettings>& pattern) override {
        cellPattern_ = pattern;
    }
    std::optional<CellPatternSettings> cellPattern() const override { return cellPattern_; }
    void asOneStep(const std::function<void()>& change) override;

    // Edit > Undo and Redo: the table, the cell pattern and the animation settings step back or
    // forward through the user's changes, and the panel, the page and the open dialog show them.
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    void undo();
    void redo();
    void aboutToRender(AnimationKind kind) override;
    void rendered(AnimationKind kind, const Result<SaveSummary>& saved) override;
    // What Save writes as the design: the table, the cell pattern and the animation the working
    // files hold, with the settings it was rendered from and the seed it used.
    Design design() const;

    // The document's window became active: its panel and animation dialog show.
    void activate();
    // Another document's window became active: hide them, whatever window has the focus, so
    // only the active document's tool windows are ever on screen.
    void deactivate();

    // View > Table Properties: the panel shows or hides, and stays so until the user changes it.
    void showPanel(bool show);
    bool panelShown() const;

    // Both true once the files are written; false when the user cancelled or writing failed.
    bool save();
    bool saveAs();
    // Before the document goes: asks Save / Discard / Cancel when it is modified. True when it
    // may go (saved, discarded or unmodified).
    bool confirmClose();
    // Whether `path` (absolute) is the page or the design the document was last saved as.
    bool savedAs(const std::string& path) const;

    void copyAnimationFile();
    void copyCellPattern();
    void copyAll();
    void copyTableTag();

signals:
    void previewReloadRequested();
    // What Undo and Redo can do changed.
    void historyChanged();

private:
    // What Undo and Redo go back and forth between: the table, the cell pattern chosen and
    // each kind's settings (their seeds aside) as the windows show them, and the kind shown.
    // The mask and the cell pattern file are made from the pattern, so they are not kept.
    struct EditState {
        TableSettings table;
        std::optional<CellPatternSettings> cellPattern;
        AnimationKind kind = AnimationKind::None;
        std::array<std::optional<AnimationSettings>, kAnimationKindCount> animations;

        bool operator==(const EditState&) const = default;
    };
    EditState editState() const;
    // The next change is undone to the state as it is now.
    void clearUndo();
    void recordStep();
    void showEditState(const EditState& state);
    // Makes `pattern` the table's, as choosing it in the active animation would: the page's
    // cell layer in `table`, and the mask and cell pattern file of the active generator.
    void showCellPattern(const std::optional<CellPatternSettings>& pattern, TableModel& table);
    // Builds the table's cell pattern into `generator`; a file of its own is written at once.
    // A failure is told.
    void buildCellPattern(TableModel& table, GeneratorBase& generator);
    // Commits the files laying a cell pattern left in `pending`, or tells why it failed:
    // `failure` with the reason for its %1.
    void commitLaidPattern(const Status& laid, PendingFiles& pending, const QString& failure);

    void placePanel();
    // Renders `opened` into the working files and shows it: panel, generator and dialog.
    void restore(const DesignToOpen& opened);
    void openAnimationDialog(AnimationKind kind);
    // Whether a setting or the cell pattern changed since the working animation was rendered.
    bool needsRender() const;
    // Renders the active kind's animation; a failure is told and leaves the last render.
    void renderNow();
    // The saved design describes the saved animation: a save renders changed settings first.
    void renderChanges();
    bool writeSaveSet(const FileSet& target, const std::string& baseName);
    // The working images the page names: their format, how the page moves the picture, and
    // whether the cell pattern lies over the table as a file of its own.
    struct PageImages {
        AnimationFormat format = AnimationFormat::Gif;
        std::optional<CssMotion> motion;
        bool cellFile = false;
    };
    PageImages pageImages() const;
    // `rendering` is given the table's cell pattern, whichever kind's window it was chosen in:
    // each generator keeps the mask it was last given. A failure is told.
    void layTablePatternInto(GeneratorBase& rendering);
    // Whether a render by `rendering` lays the cell pattern over the table as a file of its own.
    bool laysCellFile(const GeneratorBase& rendering) const;
    // Names the working and saved images for `images.format`, lays the cell pattern `rendering`
    // holds as `images.cellFile` says (a file of its own is written again in a new format), and
    // has the page name them and move the picture as `images.motion` says.
    void useImages(const PageImages& images, GeneratorBase& rendering);
    const FileSet& clipboardFiles() const;
    // The files the preview shows: the saved ones while they are current, else the working
    // ones, which every change writes.
    const FileSet& shownFiles() const;
    void putFilesOnClipboard(const std::vector<std::string>& paths);

    CPlaxonDoc& doc_;
    CMainFrame& frame_;
    FileSet working_;
    FileSet saved_;
    AnimationKind currentKind_ = AnimationKind::None;
    // The working animation's last render: by which kind, from which settings, to which.
    struct RenderRecord {
        AnimationKind kind = AnimationKind::None;
        AnimationSettings before;
        AnimationSettings after;
        std::optional<CellPatternSettings> cellPattern;
        // The images before the render; a render that fails goes back to them, so the page
        // never names a file that was not written.
        PageImages imagesBefore;
    };
    std::optional<RenderRecord> rendered_;
    RenderRecord rendering_;
    std::optional<CellPatternSettings> cellPattern_;
    // Before the panel, so the dialogs it keeps go before the generators they work on.
    std::array<std::unique_ptr<GeneratorBase>, kAnimationKindCount> generators_;
    std::unique_ptr<TablePro> panel_;
    UndoHistory<EditState> history_;
    // Set while an undone state is shown, so that showing it is no change of its own, and
    // while one command makes several changes, which are recorded as one step when it ends.
    bool stepsHeld_ = false;
    // Where the panel was last placed; once the user moves it, it stays where they put it.
    QPoint panelPlacedAt_;
};

}  // namespace plaxon
