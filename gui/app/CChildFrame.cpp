#include "gui/app/CChildFrame.h"

#include "gui/app/CPlaxonView.h"

namespace plaxon {

CChildFrame::CChildFrame(CPlaxonView* view, QWidget* parent) : QMdiSubWindow(parent), view_(view) {
    setObjectName(QStringLiteral("childFrame"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
}

}  // namespace plaxon
