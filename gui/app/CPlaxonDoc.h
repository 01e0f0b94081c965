#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "gui/app/DesignToOpen.h"

namespace plaxon {

class CMainFrame;
class TableWorkspace;

// One table document. It stores nothing of the table: that lives in its workspace (working
// files, panel and model) while it is open. Any change to the design marks it modified until
// it is saved; its windows show the mark as a '*' after the title.
class CPlaxonDoc : public QObject {
    Q_OBJECT

public:
    // `workingFolder` is the document's own folder for its working files, ending in '/'.
    // `pathName` is the file it was opened from, empty for a new document.
    CPlaxonDoc(QString title, QString pathName, std::string workingFolder);
    ~CPlaxonDoc() override;

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    const QString& pathName() const { return pathName_; }
    // The file it answers to since Save As.
    void setPathName(const QString& pathName) { pathName_ = pathName; }
    const std::string& workingFolder() const { return workingFolder_; }

    bool isModified() const { return modified_; }
    void setModifiedFlag(bool modified);

    // The shared state of the document's windows; created by its first view.
    TableWorkspace* workspace() const { return workspace_.get(); }
    TableWorkspace& createWorkspace(CMainFrame& frame);

    // What File > Open read for this document; its workspace restores it once.
    void setDesignToOpen(DesignToOpen opened) { toOpen_ = std::move(opened); }
    std::optional<DesignToOpen> takeDesignToOpen() { return std::exchange(toOpen_, std::nullopt); }

    int viewCount() const { return views_; }
    void attachView() { ++views_; }
    void detachView() { --views_; }

signals:
    void titleChanged();

private:
    QString title_;
    QString pathName_;
    std::string workingFolder_;
    bool modified_ = false;
    std::optional<DesignToOpen> toOpen_;
    int views_ = 0;
    std::unique_ptr<TableWorkspace> workspace_;
};

}  // namespace plaxon
