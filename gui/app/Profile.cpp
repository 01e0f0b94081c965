#include "gui/app/Profile.h"

#include <QSettings>

namespace plaxon {

namespace {

constexpr auto kSection = "1.0";
constexpr auto kRecentSection = "Recent File List";

}  // namespace

ProfileSettings readProfile() {
    QSettings settings;
    settings.beginGroup(QLatin1String(kSection));
    ProfileSettings profile;
    profile.directory =
        settings.value(QStringLiteral("directory"), QString()).toString().toStdString();
    PlacementRect& rect = profile.placement;
    rect.left = settings.value(QStringLiteral("left"), rect.left).toInt();
    rect.top = settings.value(QStringLiteral("top"), rect.top).toInt();
    rect.right = settings.value(QStringLiteral("right"), rect.right).toInt();
    rect.bottom = settings.value(QStringLiteral("bottom"), rect.bottom).toInt();
    profile.maximized = settings.value(QStringLiteral("maximized"), 1).toInt() != 0;
    return profile;
}

void writeWindowPlacement(bool maximized, const PlacementRect& rect) {
    QSettings settings;
    settings.beginGroup(QLatin1String(kSection));
    settings.setValue(QStringLiteral("maximized"), maximized ? 1 : 0);
    if (maximized)
        return;
    settings.setValue(QStringLiteral("left"), rect.left);
    settings.setValue(QStringLiteral("top"), rect.top);
    settings.setValue(QStringLiteral("right"), rect.right);
    settings.setValue(QStringLiteral("bottom"), rect.bottom);
}

QStringList readRecentFiles(int count) {
    QSettings settings;
    settings.beginGroup(QLatin1String(kRecentSection));
    QStringList files;
    for (int i = 1; i <= count; ++i) {
        const QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

void writeRecentFiles(const QStringList& files) {
    QSettings settings;
    settings.beginGroup(QLatin1String(kRecentSection));
    settings.remove(QString());
    for (int i = 0; i < files.size(); ++i) {
        settings.setValue(QStringLiteral("File%1").arg(i + 1), files.at(i));
    }
}

}  // namespace plaxon
