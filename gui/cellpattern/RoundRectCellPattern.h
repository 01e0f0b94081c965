#pragma once

#include <QDialog>

class QLineEdit;

namespace plaxon {

class GeneratorBase;
struct CellPatternSettings;
class TablePage;

// "Rounded Rectangle Cell Pattern": the outline width, the size of the ellipse rounding the
// corners and the gap between the shapes of neighbouring cells. OK builds the mask and
// rewrites the page; Cancel builds nothing.
class RoundRectCellPattern : public QDialog {
    Q_OBJECT

public:
    RoundRectCellPattern(TablePage& table, GeneratorBase& generator, QWidget* parent);
    ~RoundRectCellPattern() override;

    void accept() override;
    // Shows the measurements of the pattern the table has.
    void showCurrent(const CellPatternSettings& current);

    // The measurements as typed.
    int border() const;
    int radius() const;
    int margin() const;

private:
    TablePage& table_;
    GeneratorBase& generator_;
    QLineEdit* borderEdit_ = nullptr;
    QLineEdit* cornerEdit_ = nullptr;
    QLineEdit* marginEdit_ = nullptr;
};

}  // namespace plaxon
