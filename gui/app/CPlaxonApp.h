#pragma once

#include <QApplication>
#include <memory>
#include <string>

#include "core/base/Status.h"

class QPrinter;

namespace plaxon {

class CMainFrame;
class FileChooser;
class WorkingFolder;

// The program: reads the profile, finds the program directory, creates the main window and
// opens the first document; owns the working folder of this run, removed at exit.
class CPlaxonApp : public QApplication {
    Q_OBJECT

public:
    CPlaxonApp(int& argc, char** argv);
    ~CPlaxonApp() override;

    // The start-up; `arguments` are the command line without the program name: the files to
    // open, or none for a new document. False when the program cannot start (no working
    // folder, a file argument that cannot be opened).
    bool initInstance(const QStringList& arguments);
    // Destroys the main window (which writes its placement) and the working files.
    void exitInstance();

    CMainFrame* mainFrame() const { return mainFrame_.get(); }

    // The folder of the program's data, ending in '/'.
    const std::string& programDirectory() const { return programDirectory_; }
    // The help document shipped with the program.
    const std::string& helpPath() const { return helpPath_; }

    FileChooser& fileChooser() const { return *fileChooser_; }
    // Lets tests answer the file questions without dialogs.
    void setFileChooser(std::unique_ptr<FileChooser> chooser);

    // The printer that Print Setup configures and Print uses.
    QPrinter& printer();

    // A new folder for one document's working files, ending in '/'.
    Result<std::string> newDocumentFolder();

private:
    std::string programDirectory_;
    std::string helpPath_;
    std::unique_ptr<FileChooser> fileChooser_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<WorkingFolder> workingFolder_;
    // Declared last: its documents use the working folder and the chooser.
    std::unique_ptr<CMainFrame> mainFrame_;
};

}  // namespace plaxon
