#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/cellpattern/PatternFolder.h"

class QCheckBox;
class QLabel;
class QListWidget;

namespace plaxon {

class GeneratorBase;
struct CellPatternSettings;
class TablePage;

// "Table Cell Pattern": the user picks no pattern, one of the two shapes or a bitmap of the
// program's "CellPattern" folder (or one of the user's own, added with "Browse..."), and whether
// the pattern becomes a file of its own or is cut into the animation's frames. A bitmap is built
// here; the shapes are built by their own dialogs once this one is confirmed.
class CellPattern : public QDialog {
    Q_OBJECT

public:
    // The fixed items of the list; the bitmaps follow them.
    enum Item { NoPatternItem = 0, RoundRectItem = 1, RectangleItem = 2, FirstBitmapItem = 3 };

    // Lists the patterns of `programDirectory` with "Rounded Rectangle..." selected and the save
    // box cleared. The table no longer has a cell pattern file from here on, whatever the user
    // then does.
    CellPattern(TablePage& table, GeneratorBase& generator, std::string programDirectory,
                QWidget* parent);
    ~CellPattern() override;

    // The item selected last, read after the dialog has closed.
    int selection() const { return selection_; }
    // The bitmap applied (empty unless a bitmap item was confirmed) and whether the pattern
    // got a file of its own.
    const std::string& chosenBitmap() const { return chosenBitmap_; }
    bool separateFile() const { return separateFile_; }

    // Selects the table's pattern, listing a bitmap of the user's own, and ticks the save box
    // when the pattern has a file of its own, so that OK keeps the pattern as it is.
    void showCurrent(const CellPatternSettings& current);

    // OK and a double click: applies the selected item, then closes.
    void accept() override;

private:
    void createControls();
    void showPreview(int item);
    // Asks for a bitmap of the user's own, lists it after the others and selects it.
    void browse();
    // Lists the bitmap at `path` after the others; returns its row.
    int listBitmap(const std::string& path);
    void applyBitmap(const std::string& path);

    TablePage& table_;
    GeneratorBase& generator_;
    int selection_ = RoundRectItem;
    std::string chosenBitmap_;
    bool separateFile_ = false;
    std::string folder_;
    std::vector<PatternFile> bitmaps_;

    QCheckBox* saveBox_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* preview_ = nullptr;
};

}  // namespace plaxon
