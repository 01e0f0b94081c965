/*
 * Builds the common controls of the shape dialogs and finishes their OK. Each dialog adds its
 * fields and buttons during construction, reads the fields through fieldNumber, and passes the
 * build result to finishShape last.
 */
#include "gui/cellpattern/ShapeFields.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/NumberText.h"
#include "core/base/Status.h"
#include "core/save/CellPatternSave.h"
#include "gui/table/TablePage.h"
#include "gui/ui/DialogUnits.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/SettingTip.h"

namespace plaxon {

// The dialog owns both the field and its label; the pointer returned is for reading and must not
// outlive the dialog.
QLineEdit* addShapeField(QDialog& dialog, const DialogUnits& du, const char* name,
                         std::string_view settingKey, const char* label, QRect field, int initial) {
    auto* edit = new QLineEdit(QString::number(initial), &dialog);
    edit->setObjectName(QLatin1String(name));
    edit->setToolTip(settingTip(SettingSection::CellPattern, settingKey));
    edit->setGeometry(du.rect(field.x(), field.y(), field.width(), field.height()));
    auto* caption = new QLabel(QString::fromLatin1(label), &dialog);
    // From the dialog's edge, so a wide font still fits; the text ends just before the field.
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A field at 67 units gets a label from 4 to 4 + 60 = 64, which leaves a gap of 3.
    caption->setGeometry(du.x(4), edit->y(), du.x(field.x() - 7), edit->height());
    caption->setBuddy(edit);
    return edit;
}

void addOkCancel(QDialog& dialog, const DialogUnits& du, int left) {
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    ok->setGeometry(du.rect(left, 7, 50, 14));
    // accept is virtual, so connecting the base class's slot still runs the shape dialog's own
    // override.
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(du.rect(left, 24, 50, 14));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

int fieldNumber(const QLineEdit& field) {
    return parseNumber(field.text().toStdString());
}

// A failed build skips the file, and its status is the one reported; otherwise the write's status
// takes its place. So at most one message appears, and the page is refreshed either way.
void finishShape(QDialog& dialog, TablePage& table, const GeneratorBase& generator, Status built) {
    if (built)
        built = writeCellPatternFile(generator);
    if (!built)
        showMessage(&dialog, QString::fromStdString(built.message()));
    table.refreshPage();
}

}  // namespace plaxon
