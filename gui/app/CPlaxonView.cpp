#include "gui/app/CPlaxonView.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "gui/app/CMainFrame.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/TableWorkspace.h"
#include "gui/table/TableLimits.h"
#include "gui/table/TablePro.h"

namespace plaxon {

CPlaxonView::CPlaxonView(CPlaxonDoc& doc, CMainFrame& frame, QWidget* parent)
    : QWidget(parent), doc_(doc), frame_(frame), browser_(new QWebEngineView(this)) {
    setObjectName(QStringLiteral("plaxonView"));
    browser_->setObjectName(QStringLiteral("preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    reloadTimer_.setSingleShot(true);
    connect(&reloadTimer_, &QTimer::timeout, this, &CPlaxonView::showPage);
    connect(browser_->page(), &QWebEnginePage::loadFinished, this, &CPlaxonView::resumeScroll);
    doc_.attachView();
}

CPlaxonView::~CPlaxonView() {
    doc_.detachView();
    // The last window of a document closes the document; nothing of it is touched afterwards.
    if (doc_.viewCount() == 0)
        frame_.closeDocument(doc_);
}

TableWorkspace& CPlaxonView::workspace() const {
    return *doc_.workspace();
}

void CPlaxonView::initialUpdate() {
    if (doc_.workspace() == nullptr)
        doc_.createWorkspace(frame_).initialUpdate();
    connect(&workspace(), &TableWorkspace::previewReloadRequested, this,
            &CPlaxonView::reloadPreview);
    showPage();
}

void CPlaxonView::onActivateView(bool activate) {
    if (doc_.workspace() == nullptr)
        return;
    if (activate) {
        workspace().activate();
    } else {
        workspace().deactivate();
    }
}

TablePro* CPlaxonView::panel() const {
    return workspace().panel();
}

const std::string& CPlaxonView::pagePath() const {
    return workspace().pagePath();
}

AnimationKind CPlaxonView::currentKind() const {
    return workspace().currentKind();
}

void CPlaxonView::setCurrentKind(AnimationKind kind) {
    workspace().setCurrentKind(kind);
}

void CPlaxonView::reloadPreview() {
    if (browser_->url().isEmpty())
        return;
    const bool small = drawnCells(panel()->model()) <= kQuickReloadCells;
    reloadTimer_.start(small ? 0 : kReloadDelayMs);
}

void CPlaxonView::showPage() {
    if (browser_->page()->lifecycleState() == QWebEnginePage::LifecycleState::Discarded) {
        // Loading would bring the page back to life behind the window in front; it is shown
        // once it can be seen.
        stale_ = true;
        return;
    }
    stale_ = false;
    const TableModel& table = panel()->model();
    if (!fitsPreview(table)) {
        // A short page in place of the table lets the renderer drop the table it showed.
        browser_->setHtml(
            QStringLiteral("<p style=\"font-family: sans-serif\">This table has %1 cells, more "
                           "than the preview shows (%2).</p>")
                .arg(groupedNumber(drawnCells(table)), groupedNumber(kMaxPreviewCells)));
        return;
    }
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString(pagePath()));
    if (browser_->url() == page) {
        // The page names the same image files after every write, so cached images must not stay.
        browser_->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
    } else {
        browser_->setUrl(page);
    }
}

void CPlaxonView::setCovered(bool covered) {
    QWebEnginePage* page = browser_->page();
    using State = QWebEnginePage::LifecycleState;
    if (covered) {
        if (page->lifecycleState() == State::Discarded)
            return;
        // A frozen page keeps its renderer process, which still wakes for the engine's upkeep;
        // a discarded one gives the process up. The engine discards only a page it takes as
        // hidden.
        scrollToResume_ = page->scrollPosition();
        page->setVisible(false);
        page->setLifecycleState(State::Discarded);
        return;
    }
    // Back to active, the engine loads the page again from its file, scrolled to the top.
    page->setLifecycleState(State::Active);
    page->setVisible(true);
    if (stale_)
        showPage();
}

void CPlaxonView::resumeScroll(bool loaded) {
    if (!loaded || !scrollToResume_)
        return;
    browser_->page()->runJavaScript(
        QStringLiteral("scrollTo(%1, %2)").arg(scrollToResume_->x()).arg(scrollToResume_->y()));
    scrollToResume_.reset();
}

void CPlaxonView::print(QPrinter& printer) {
    browser_->print(&printer);
}

void CPlaxonView::cut() {
    browser_->triggerPageAction(QWebEnginePage::Cut);
}

void CPlaxonView::copy() {
    browser_->triggerPageAction(QWebEnginePage::Copy);
}

void CPlaxonView::paste() {
    browser_->triggerPageAction(QWebEnginePage::Paste);
}

}  // namespace plaxon
