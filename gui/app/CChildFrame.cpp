/*
 * Wraps one view in an MDI window that is deleted on closing, and lets the document's workspace
 * veto the close.
 */
#include "gui/app/CChildFrame.h"

#include <QCloseEvent>

#include "gui/app/CPlaxonDoc.h"
#include "gui/app/CPlaxonView.h"
#include "gui/app/TableWorkspace.h"

namespace plaxon {

CChildFrame::CChildFrame(CPlaxonView* view, QWidget* parent) : QMdiSubWindow(parent), view_(view) {
    setObjectName(QStringLiteral("childFrame"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    const CPlaxonDoc& doc = view_->document();
    // With other views still open, or no workspace, the window closes without a question.
    if (doc.viewCount() == 1 && doc.workspace() != nullptr && !doc.workspace()->confirmClose()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace plaxon
