#pragma once

#include <QWidget>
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

    // Reloads this window's preview from the page file.
    void reloadPreview();

    QWebEngineView* browser() const { return browser_; }
    void print(QPrinter& printer);
    void cut();
    void copy();
    void paste();

private:
    CPlaxonDoc& doc_;
    CMainFrame& frame_;
    QWebEngineView* browser_;
};

}  // namespace plaxon
