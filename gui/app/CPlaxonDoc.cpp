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

TableSession& CPlaxonDoc::createSession(CMainFrame& frame) {
    session_ = std::make_unique<TableSession>(*this, frame);
    return *session_;
}

}  // namespace plaxon
