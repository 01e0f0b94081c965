#include "gui/ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QStringList>

namespace plaxon {

namespace {

// The profile's group and the key the folder is kept under.
constexpr auto kSection = "1.0";
constexpr auto kFolderKey = "Last Folder";

// "Name (*.a *.A *.b *.B);;All files (*)": the file system tells case apart, and cameras and
// older systems write upper-case extensions.
QString filterOf(const char* name, const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
    return QStringLiteral("%1 (%2);;All files (*)")
        .arg(QLatin1String(name), patterns.join(QLatin1Char(' ')));
}

}  // namespace

QString designFilter() {
    return filterOf("Plaxon designs and pages",
                    {QStringLiteral("plaxon"), QStringLiteral("htm"), QStringLiteral("html")});
}

QString pictureFilter() {
    // The formats the picture loaders read, for pictures and cell pattern bitmaps alike.
    return filterOf("Pictures",
                    {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                     QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp"),
                     QStringLiteral("ppm"), QStringLiteral("pgm"), QStringLiteral("pnm")});
}

QString lastFileFolder() {
    QSettings settings;
    settings.beginGroup(QLatin1String(kSection));
    const QString folder = settings.value(QLatin1String(kFolderKey)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void rememberFileFolder(const QString& file) {
    QSettings settings;
    settings.beginGroup(QLatin1String(kSection));
    settings.setValue(QLatin1String(kFolderKey), QFileInfo(file).absolutePath());
}

QString askFileToOpen(QWidget* parent, const QString& caption, const QString& filter) {
    const QString chosen = QFileDialog::getOpenFileName(parent, caption, lastFileFolder(), filter);
    if (!chosen.isEmpty())
        rememberFileFolder(chosen);
    return chosen;
}

QString askFileToSave(QWidget* parent, const QString& caption, const QString& suggestedName) {
    QFileDialog dialog(parent, caption, QDir(lastFileFolder()).filePath(suggestedName),
                       designFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString chosen = dialog.selectedFiles().front();
    // Qt's own dialog reads a double quote in the typed name as the start of a list of quoted
    // names and keeps only the part after it; a save takes one name, exactly as typed.
    if (const auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        typed != nullptr && typed->text().contains(QLatin1Char('"'))) {
        chosen = dialog.directory().absoluteFilePath(typed->text());
    }
    rememberFileFolder(chosen);
    return chosen;
}

}  // namespace plaxon
