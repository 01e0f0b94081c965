#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace plaxon {

// The questions Open and Save put to the user about files. The program asks through the file
// dialogs; tests answer without any dialog.
class FileChooser {
public:
    enum class SaveChoice { Save, Discard, Cancel };

    virtual ~FileChooser() = default;

    // The file to open, or empty when cancelled.
    virtual QString openFileName(QWidget* parent) = 0;
    // The file to save to, or empty when cancelled, offering `suggestedName` (the document's
    // title). It asks nothing about existing files.
    virtual QString saveFileName(QWidget* parent, const QString& suggestedName) = 0;
    // Whether the files a save writes may replace `existing`; asked once per save.
    virtual bool confirmReplace(QWidget* parent, const QStringList& existing) = 0;
    // Whether the changes to the document `title` are saved or dropped before it goes, or
    // whether it stays.
    virtual SaveChoice askSaveChanges(QWidget* parent, const QString& title) = 0;
};

}  // namespace plaxon
