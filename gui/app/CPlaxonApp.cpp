#include "gui/app/CPlaxonApp.h"

#include <QDir>
#include <QPrinter>
#include <QStandardPaths>

#include "core/files/ProgramDirectory.h"
#include "core/files/WorkingFolder.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/DialogFileChooser.h"
#include "gui/app/Profile.h"
#include "gui/ui/FieldKeys.h"

namespace plaxon {

CPlaxonApp::CPlaxonApp(int& argc, char** argv)
    : QApplication(argc, argv), fileChooser_(std::make_unique<DialogFileChooser>()) {
    setOrganizationName(QStringLiteral("Wendmoor"));
    setApplicationName(QStringLiteral("Plaxon"));
    setApplicationVersion(QStringLiteral("1.0"));
    setDesktopFileName(QStringLiteral("com.wendmoor.Plaxon"));
    installEventFilter(new FieldKeys(this));
}

CPlaxonApp::~CPlaxonApp() {
    exitInstance();
}

bool CPlaxonApp::initInstance(const QStringList& arguments) {
    const ProfileSettings profile = readProfile();
    programDirectory_ =
        plaxon::programDirectory(profile.directory, applicationDirPath().toStdString());
    helpPath_ = programDirectory_ + "Plaxon.html";

    mainFrame_ = std::make_unique<CMainFrame>(*this);
    const PlacementRect& rect = profile.placement;
    mainFrame_->restorePlacement(
        QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    if (profile.maximized) {
        mainFrame_->showMaximized();
    } else {
        mainFrame_->show();
    }

    if (arguments.isEmpty())
        return mainFrame_->newDocument() != nullptr;
    // Every file named opens; one that cannot be opened stops the start-up.
    for (const QString& file : arguments) {
        if (mainFrame_->openDocument(file) == nullptr)
            return false;
    }
    return true;
}

void CPlaxonApp::exitInstance() {
    mainFrame_.reset();
    workingFolder_.reset();
}

void CPlaxonApp::setFileChooser(std::unique_ptr<FileChooser> chooser) {
    fileChooser_ = std::move(chooser);
}

QPrinter& CPlaxonApp::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

Result<std::string> CPlaxonApp::newDocumentFolder() {
    if (!workingFolder_) {
        QString parent = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (parent.isEmpty())
            parent = QDir::tempPath();
        Result<std::unique_ptr<WorkingFolder>> created =
            WorkingFolder::create(parent.toStdString());
        if (!created)
            return created.error();
        workingFolder_ = std::move(created.value());
    }
    return workingFolder_->newDocumentFolder();
}

}  // namespace plaxon
