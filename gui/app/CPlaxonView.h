#pragma once

#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "core/anim/AnimationKind.h"

class QPrinter;
class QWebEngineView;

namespace plaxon {

class CMainFrame;
class CPlaxonDoc;
class TablePro;
class TableWorkspace;

// One window's live preview of a document's page. The document's first view sets up the
// shared workspace (working files, panel, generators); further views of the same document
// ("New Window") only preview it.
class CPlaxonView : public QWidget {
    Q_OBJECT

public:
    CPlaxonView(CPlaxonDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CPlaxonView() override;

    CPlaxonDoc& document() const { return doc_; }
    TableWorkspace& workspace() const;

    // Sets up the workspace when this is the document's first view, then loads the page.
    void initialUpdate();
    // The document window was activated (true) or another one was (false).
    void onActivateView(bool activate);

    // What the animation and cell pattern dialogs reach through the view.
    TablePro* panel() const;
    const std::string& pagePath() const;
    AnimationKind currentKind() const;
    void setCurrentKind(AnimationKind kind);

    // Reloads this window's preview from the page file. A small table reloads as soon as the
    // program is idle, so each keystroke shows at once; a large one once the requests stop
    // coming for a moment, so a number typed digit by digit is rendered once, at its final value.
    void reloadPreview();
    // How long the preview of a large table waits for more requests before it reloads.
    static constexpr int kReloadDelayMs = 250;
    // Up to this many cells, a table's page renders in a few milliseconds.
    static constexpr std::int64_t kQuickReloadCells = 1'000;

    // A preview that no one can see (behind a maximized window, or minimized) is discarded: its
    // renderer process ends, and the page is loaded again when it shows.
    void setCovered(bool covered);

    QWebEngineView* browser() const { return browser_; }
    void print(QPrinter& printer);
    void cut();
    void copy();
    void paste();

private:
    // Shows the page, or a note in its place when the table has more cells than the preview
    // shows.
    void showPage();
    // Scrolls a page loaded again after it was discarded to where the user left it (a load
    // that stopped short leaves that to the next one).
    void resumeScroll(bool loaded);

    CPlaxonDoc& doc_;
    CMainFrame& frame_;
    QWebEngineView* browser_;
    QTimer reloadTimer_;
    // The page changed while the preview was discarded; it is shown anew when uncovered.
    bool stale_ = false;
    // Where the page was scrolled when it was discarded.
    std::optional<QPointF> scrollToResume_;
};

}  // namespace plaxon
