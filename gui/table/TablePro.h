#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "core/anim/AnimationKind.h"
#include "core/table/TableModel.h"
#include "gui/table/TablePage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plaxon {

class CColorBox;

// The modeless "Table Properties" panel of one document. Every change of a control is stored
// in the table model and the page is rewritten at once; the preview reloads when the typing
// pauses. It also keeps the document's open animation dialogs, one per kind.
class TablePro : public QDialog, public TablePage {
    Q_OBJECT

public:
    // What the panel needs of the table it belongs to.
    class Host {
    public:
        virtual ~Host() = default;

        // Where the page is written.
        virtual const std::string& pagePath() const = 0;
        // Every window of the table reloads its preview.
        virtual void reloadPreview() = 0;
        // "Animate Table".
        virtual void animateTable() = 0;
        // The table or its cell pattern changed.
        virtual void designChanged() = 0;
    };

    // Creates the controls and the model and writes the first page; hidden until the
    // document's window is activated.
    TablePro(Host& host, QWidget* parent);
    ~TablePro() override;

    // Ticks "Show Table Cells", types 450 and 200 into the size fields (which store them and
    // rewrite the page) and selects border 5, 2 rows and 3 columns without running handlers.
    void setControlsToDefaults();
    // Takes `table` as the model and shows it in the controls, as an opened document has it,
    // then writes the page.
    void showTable(const TableModel& table);

    // Writes the page to the working page path and reloads the preview; a page that cannot be
    // written is reported, and the model keeps its values. A table beyond the page's cell limit
    // is not written, and one beyond a limit gets a note under the fields.
    void refreshPage() override;

    TableModel& model() override { return model_; }
    const TableModel& model() const { return model_; }
    QString widthText() const override;
    QString heightText() const override;

    int tableWidth() const { return model_.tableWidth(); }
    int tableHeight() const { return model_.tableHeight(); }
    int border() const { return model_.border(); }
    int rows() const { return model_.rows(); }
    int columns() const { return model_.columns(); }
    Rgb cellColor() const { return model_.cellColor(); }
    int getCellWidth() const { return model_.cellWidth(); }
    int getCellHeight() const { return model_.cellHeight(); }

    // The size fields, whose texts the animation dialogs copy into their own size fields.
    QLineEdit* widthEdit() const { return widthEdit_; }
    QLineEdit* heightEdit() const { return heightEdit_; }

    // The registry of open animation dialogs: at most one per kind.
    QDialog* animationDialog(AnimationKind kind) const;
    // The first open animation dialog, if any.
    QDialog* openAnimationDialog() const;
    void registerAnimationDialog(AnimationKind kind, std::unique_ptr<QDialog> dialog);
    // Closes the dialog of `kind` (its "Close" button); its generator stays.
    void releaseAnimationDialog(AnimationKind kind);
    void destroyAnimationDialogs();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void connectControls();
    void applyNumber(const QString& text, void (TableModel::*setter)(int));
    void applyColor(CColorBox& box, int index, void (TableModel::*setter)(Rgb));
    void refocus(QWidget& field);
    void showLimitNote(const QString& note);

    Host& host_;
    TableModel model_;
    std::array<std::unique_ptr<QDialog>, kAnimationKindCount> dialogs_;

    QCheckBox* showCellsBox_ = nullptr;
    QLineEdit* widthEdit_ = nullptr;
    QLineEdit* heightEdit_ = nullptr;
    QComboBox* borderList_ = nullptr;
    QComboBox* rowsList_ = nullptr;
    QComboBox* columnsList_ = nullptr;
    CColorBox* cellColorBox_ = nullptr;
    CColorBox* pageColorBox_ = nullptr;
    QPushButton* animateButton_ = nullptr;
    QLabel* limitNote_ = nullptr;
};

}  // namespace plaxon
