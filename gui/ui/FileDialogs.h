#pragma once

#include <QString>

class QWidget;

namespace plaxon {

// The filters of the program's file dialogs; each offers "All files (*)" as well.
QString designFilter();
QString pictureFilter();

// The folder of the file last chosen in any of the program's file dialogs, kept in the profile;
// the home folder until one is chosen.
QString lastFileFolder();
void rememberFileFolder(const QString& file);

// The file to open, or empty when cancelled; the dialog starts in the folder used last.
QString askFileToOpen(QWidget* parent, const QString& caption, const QString& filter);
// The file to save to, or empty when cancelled; the dialog starts in the folder used last with
// `suggestedName` filled in. The dialog asks nothing about existing files: the caller asks
// about all the files a save writes.
QString askFileToSave(QWidget* parent, const QString& caption, const QString& suggestedName);

}  // namespace plaxon
