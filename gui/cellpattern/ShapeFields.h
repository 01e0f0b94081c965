#pragma once

#include <QRect>
#include <string_view>

class QDialog;
class QLineEdit;

namespace plaxon {

class DialogUnits;
class GeneratorBase;
class Status;
class TablePage;

// What the two shape dialogs share: their layout pieces and the end of their OK.

// A single-line field at `field` (dialog units) showing `initial`, its label right-aligned
// before it, its tooltip from the cell pattern setting `settingKey`.
QLineEdit* addShapeField(QDialog& dialog, const DialogUnits& du, const char* name,
                         std::string_view settingKey, const char* label, QRect field, int initial);

// OK (the default button) and Cancel stacked at the dialog's right side, `left` dialog units in.
void addOkCancel(QDialog& dialog, const DialogUnits& du, int left);

// The number a field holds, read as every field of the program reads it.
int fieldNumber(const QLineEdit& field);

// After a shape was built into `generator`'s mask: writes the cell pattern file it calls for,
// reports a failure, rewrites the page and reloads the preview.
void finishShape(QDialog& dialog, TablePage& table, const GeneratorBase& generator, Status built);

}  // namespace plaxon
