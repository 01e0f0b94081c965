#pragma once

#include <QDialog>

class QLineEdit;

namespace plaxon {

class GeneratorBase;
struct CellPatternSettings;
class TablePage;

// "Rectangle Cell Pattern": the outline width of the rectangles and the gap between the
// rectangles of neighbouring cells. OK builds the mask and rewrites the page; Cancel builds
// nothing.
class RectCellPattern : public QDialog {
    Q_OBJECT

public:
    RectCellPattern(TablePage& table, GeneratorBase& generator, QWidget* parent);
    ~RectCellPattern() override;

    void accept() override;
    // Shows the measurements of the pattern the table has.
    void showCurrent(const CellPatternSettings& current);

    // The measurements as typed.
    int border() const;
    int margin() const;

private:
    TablePage& table_;
    GeneratorBase& generator_;
    QLineEdit* borderEdit_ = nullptr;
    QLineEdit* marginEdit_ = nullptr;
};

}  // namespace plaxon
