#include "gui/app/CPlaxonDoc.h"

#include "gui/app/TableWorkspace.h"

namespace plaxon {

CPlaxonDoc::CPlaxonDoc(QString title, QString pathName, std::string workingFolder)
    : title_(std::move(title)),
      pathName_(std::move(pathName)),
      workingFolder_(std::move(workingFolder)) {}

CPlaxonDoc::~CPlaxonDoc() = default;

void CPlaxonDoc::setTitle(const QString& title) {
    title_ = title;
    emit titleChanged();
}

void CPlaxonDoc::setModifiedFlag(bool modified) {
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit titleChanged();
}

TableWorkspace& CPlaxonDoc::createWorkspace(CMainFrame& frame) {
    workspace_ = std::make_unique<TableWorkspace>(*this, frame);
    return *workspace_;
}

}  // namespace plaxon
