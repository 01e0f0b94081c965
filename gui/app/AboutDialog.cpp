/*
 * Lays out a small fixed-size box with the icon, the version text, a notice and an OK button that
 * closes it.
 */
#include "gui/app/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "core/base/ProgramVersion.h"
#include "gui/app/ToolbarIcons.h"
#include "gui/ui/DialogUnits.h"

namespace plaxon {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About Plaxon"));
    const DialogUnits du(*this);
    setFixedSize(du.x(235), du.y(55));

    auto* icon = new QLabel(this);
    icon->setPixmap(applicationIcon().pixmap(32, 32));
    // The place is in dialog units, but the size is in pixels to match the 32 × 32 pixmap.
    icon->setGeometry(du.x(11), du.y(17), 32, 32);

    // The version is passed with its length, so its text need not end in a null character.
    auto* name =
        new QLabel(QStringLiteral("Plaxon Version %1")
                       .arg(QString::fromUtf8(programVersion().data(),
                                              static_cast<qsizetype>(programVersion().size()))),
                   this);
    name->setObjectName(QStringLiteral("versionLabel"));
    name->setGeometry(du.rect(40, 10, 119, 8));

    auto* notice = new QLabel(QStringLiteral("Patent Pending"), this);
    notice->setObjectName(QStringLiteral("noticeLabel"));
    notice->setGeometry(du.rect(40, 25, 119, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // As the default button, OK also answers the Enter key.
    ok->setDefault(true);
    ok->setGeometry(du.rect(178, 7, 50, 16));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace plaxon
