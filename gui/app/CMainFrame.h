#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;

namespace plaxon {

class CChildFrame;
class CPlaxonApp;
class CPlaxonDoc;
class CPlaxonView;
class FileChooser;
class HelpWindow;
class LockIndicators;

// The main window: documents in a multiple-document area, the menus, the toolbar and the
// status bar. It owns the open documents and writes its placement to the profile when it is
// destroyed.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(CPlaxonApp& app);
    ~CMainFrame() override;

    // Places the frame (its outer rectangle, title bar included) before it is first shown.
    void restorePlacement(const QRect& placement);

    // A new untitled document, or nothing when its working folder cannot be made.
    CPlaxonDoc* newDocument();
    // Opens `path` (a design, or a page with or without its design beside it) as a document,
    // rendering its animation into the working files; when it is open already it is activated,
    // or, with unsaved changes, opened anew if the user discards them. Nothing when the file
    // cannot be read or its design cannot be used.
    CPlaxonDoc* openDocument(const QString& path);
    // Another window on the active document, sharing its panel and working files.
    void newWindow();
    // Called by a document's last view as it goes.
    void closeDocument(CPlaxonDoc& doc);

    CPlaxonView* activeView() const;
    std::vector<CPlaxonDoc*> documents() const;
    QMdiArea* mdiArea() const { return mdi_; }

    const std::string& programDirectory() const;
    FileChooser& fileChooser() const;

    // The recent-file list, newest first, at most four.
    const QStringList& recentFiles() const { return recent_; }
    void addRecentFile(const QString& path);

    void showHelp();
    void showAbout();

signals:
    // The main window moved, was resized, maximized or restored.
    void placementChanged();

protected:
    bool event(QEvent* event) override;
    // Each modified document asks whether to save it; a Cancel keeps the program open.
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    QAction* addCommand(const char* name, const QString& text, const QString& prompt);
    // "Open...": asks for a file and opens it.
    void openChosenFile();
    // "Close": closes every window of the active document.
    void closeActiveDocument();
    CChildFrame* createChild(CPlaxonDoc& doc);
    CPlaxonDoc* activateDocument(CPlaxonDoc& doc);
    // Closes the document's windows at once, asking nothing; the document goes with them.
    void closeDocumentWindows(const CPlaxonDoc& doc);
    void onSubWindowActivated(QMdiSubWindow* window);
    void updateCommands();
    // Undo and Redo as the active document's history allows.
    void updateUndoCommands();
    // Freezes the previews no one can see and wakes the others.
    void updateCoveredPreviews();
    void updateCaptions(CPlaxonDoc& doc);
    // "Plaxon - " and the active window's caption, whether that window is maximized, tiled or
    // cascaded; the MDI area's own title for a maximized window is overruled.
    void updateFrameTitle();
    void removeRecentFile(const QString& path);
    void writeRecentFiles() const;
    void updateRecentMenu();
    // The Window menu lists the open windows, the active one checked.
    void updateWindowList();
    void arrangeIcons();
    void print();
    void printSetup();
    void writePlacement() const;

    CPlaxonApp& app_;
    QMdiArea* mdi_;
    std::vector<std::unique_ptr<CPlaxonDoc>> docs_;
    int untitledCount_ = 0;
    QPointer<QMdiSubWindow> activeChild_;
    QStringList recent_;
    std::optional<QRect> pendingFrame_;

    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* animateMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QList<QAction*> recentActions_;
    QAction* recentSeparator_ = nullptr;
    QList<QAction*> documentActions_;
    QAction* windowListSeparator_ = nullptr;
    QList<QAction*> windowListActions_;
    HelpWindow* help_ = nullptr;
    LockIndicators* locks_ = nullptr;
};

}  // namespace plaxon
