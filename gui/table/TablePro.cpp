#include "gui/table/TablePro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/base/NumberText.h"
#include "gui/table/TableLimits.h"
#include "gui/ui/CColorBox.h"
#include "gui/ui/DialogUnits.h"
#include "gui/ui/MessageBox.h"

namespace plaxon {

namespace {

// The size fields read at most this many characters of their text.
constexpr int kSizeFieldChars = 9;

int numberOf(const QString& text) {
    return parseNumber(text.toStdString());
}

QComboBox* numberList(QWidget* parent, const char* name, int last) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMaxVisibleItems(8);
    for (int i = 1; i <= last; ++i)
        list->addItem(QString::number(i));
    list->setCurrentIndex(-1);
    return list;
}

// A field's label; its access key moves the focus to the field, and the field's tooltip says
// what the value does and which values it takes.
void describe(QWidget* parent, QWidget& field, const char* label, QRect rect, const char* tip) {
    auto* text = new QLabel(QString::fromLatin1(label), parent);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setGeometry(rect);
    text->setBuddy(&field);
    field.setToolTip(QString::fromLatin1(tip));
}

}  // namespace

TablePro::TablePro(Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      host_(host) {
    setObjectName(QStringLiteral("tablePro"));
    setWindowTitle(QStringLiteral("Table Properties"));
    setModal(false);
    createControls();
    connectControls();
    refreshPage();
}

TablePro::~TablePro() = default;

void TablePro::createControls() {
    const DialogUnits du(*this);
    setFixedSize(du.x(155), du.y(223));

    // A label sits on the line of its field, centred on the field's height.
    const auto labelRect = [&du](int left, int width, const QWidget& field) {
        return QRect(du.x(left), field.geometry().top(), du.x(width), field.geometry().height());
    };
    const auto place = [&du](QWidget* w, int left, int top, int width) {
        w->setGeometry(du.x(left), du.y(top), du.x(width), w->sizeHint().height());
    };

    showCellsBox_ = new QCheckBox(QStringLiteral("&Show Table Cells"), this);
    showCellsBox_->setToolTip(QStringLiteral(
        "Shows the grid of cells on top of the animation; clear it to show the animation alone"));
    showCellsBox_->setObjectName(QStringLiteral("showCellsBox"));
    showCellsBox_->setGeometry(du.x(31), du.y(14), du.x(90), du.y(10));

    widthEdit_ = new QLineEdit(this);
    widthEdit_->setObjectName(QStringLiteral("widthEdit"));
    place(widthEdit_, 61, 34, 40);
    describe(this, *widthEdit_, "Table &Width:", labelRect(4, 52, *widthEdit_),
             "The table's width in pixels, 2 or more");

    heightEdit_ = new QLineEdit(this);
    heightEdit_->setObjectName(QStringLiteral("heightEdit"));
    place(heightEdit_, 61, 55, 40);
    describe(this, *heightEdit_, "Table &Height:", labelRect(4, 52, *heightEdit_),
             "The table's height in pixels, 2 or more");

    borderList_ = numberList(this, "borderList", 30);
    place(borderList_, 61, 77, 60);
    describe(this, *borderList_, "&Border:", labelRect(4, 52, *borderList_),
             "The space between the cells in pixels, from 1 to half the table's width or height");

    rowsList_ = numberList(this, "rowsList", 20);
    place(rowsList_, 61, 98, 60);
    describe(this, *rowsList_, "&Rows:", labelRect(4, 52, *rowsList_),
             "The number of cells down, 1 or more; a page holds up to 1,000,000 cells and the "
             "preview shows up to 10,000");

    columnsList_ = numberList(this, "columnsList", 20);
    place(columnsList_, 61, 119, 60);
    describe(this, *columnsList_, "&Columns:", labelRect(4, 52, *columnsList_),
             "The number of cells across, 1 or more; a page holds up to 1,000,000 cells and the "
             "preview shows up to 10,000");

    cellColorBox_ = new CColorBox(this);
    cellColorBox_->setObjectName(QStringLiteral("cellColorBox"));
    cellColorBox_->fill();
    place(cellColorBox_, 61, 140, 87);
    describe(this, *cellColorBox_, "C&ell Color:", labelRect(4, 52, *cellColorBox_),
             "The colour of the cells");

    pageColorBox_ = new CColorBox(this);
    pageColorBox_->setObjectName(QStringLiteral("pageColorBox"));
    pageColorBox_->fill();
    place(pageColorBox_, 61, 162, 87);
    describe(this, *pageColorBox_, "&Page Color:", labelRect(4, 52, *pageColorBox_),
             "The colour of the page around the table");

    animateButton_ = new QPushButton(QStringLiteral("&Animate Table"), this);
    animateButton_->setToolTip(QStringLiteral("Chooses an animation for the table's cells"));
    animateButton_->setObjectName(QStringLiteral("animateButton"));
    // A modeless panel has no default button: Enter in a field never starts an animation.
    animateButton_->setAutoDefault(false);
    animateButton_->setDefault(false);
    animateButton_->setGeometry(du.x(32), du.y(196), du.x(91), du.y(16));

    // Shown, and the panel grown to hold it, only while the table is beyond a limit.
    limitNote_ = new QLabel(this);
    limitNote_->setObjectName(QStringLiteral("limitNote"));
    limitNote_->setWordWrap(true);
    limitNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    limitNote_->setGeometry(du.x(8), du.y(218), du.x(139), du.y(30));
    limitNote_->hide();
}

void TablePro::connectControls() {
    connect(showCellsBox_, &QCheckBox::clicked, this, [this](bool checked) {
        model_.setShowCells(checked);
        refreshPage();
    });
    // textChanged, not textEdited: the defaults the program types in are applied as well.
    connect(widthEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        applyNumber(text.left(kSizeFieldChars), &TableModel::setTableWidth);
        refocus(*widthEdit_);
    });
    connect(heightEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        applyNumber(text.left(kSizeFieldChars), &TableModel::setTableHeight);
        refocus(*heightEdit_);
    });
    // The lists react to the user only: a selection made by the program applies nothing.
    const std::array<std::pair<QComboBox*, void (TableModel::*)(int)>, 3> lists{{
        {borderList_, &TableModel::setBorder},
        {rowsList_, &TableModel::setRows},
        {columnsList_, &TableModel::setColumns},
    }};
    for (const auto& [list, setter] : lists) {
        connect(list, &QComboBox::activated, this, [this, list = list, setter = setter](int index) {
            applyNumber(list->itemText(index), setter);
        });
        connect(list->lineEdit(), &QLineEdit::textEdited, this,
                [this, setter = setter](const QString& text) { applyNumber(text, setter); });
    }
    connect(cellColorBox_, &QComboBox::activated, this,
            [this](int index) { applyColor(*cellColorBox_, index, &TableModel::setCellColor); });
    connect(pageColorBox_, &QComboBox::activated, this,
            [this](int index) { applyColor(*pageColorBox_, index, &TableModel::setPageColor); });
    connect(animateButton_, &QPushButton::clicked, this, [this] { host_.animateTable(); });
}

void TablePro::applyNumber(const QString& text, void (TableModel::*setter)(int)) {
    (model_.*setter)(numberOf(text));
    refreshPage();
}

void TablePro::applyColor(CColorBox& box, int index, void (TableModel::*setter)(Rgb)) {
    if (const std::optional<Rgb> color = box.chooseColor(index, ColorList::Page)) {
        (model_.*setter)(*color);
    }
    refreshPage();
    refocus(box);
}

void TablePro::refocus(QWidget& field) {
    setFocus();
    field.setFocus();
}

void TablePro::refreshPage() {
    showLimitNote(limitNote(model_));
    // Beyond the limit the page would take seconds and gigabytes at every keystroke; the note
    // says so instead, and the last page written stays.
    if (fitsPage(model_)) {
        const Status written = model_.writePage(host_.pagePath(), "", Durability::Unsynced);
        if (!written)
            showMessage(this, QString::fromStdString(written.message()));
        host_.reloadPreview();
    }
    host_.designChanged();
}

void TablePro::showLimitNote(const QString& note) {
    if (note == limitNote_->text())
        return;
    limitNote_->setText(note);
    limitNote_->setVisible(!note.isEmpty());
    const DialogUnits du(*this);
    setFixedSize(du.x(155), du.y(note.isEmpty() ? 223 : 252));
}

QString TablePro::widthText() const {
    return widthEdit_->text();
}

QString TablePro::heightText() const {
    return heightEdit_->text();
}

void TablePro::setControlsToDefaults() {
    showCellsBox_->setChecked(true);
    widthEdit_->setText(QStringLiteral("450"));
    heightEdit_->setText(QStringLiteral("200"));
    borderList_->setCurrentIndex(4);
    rowsList_->setCurrentIndex(1);
    columnsList_->setCurrentIndex(2);
}

void TablePro::showTable(const TableModel& table) {
    model_ = table;
    showCellsBox_->setChecked(table.showCells());
    for (const auto& [field, value] :
         {std::pair{widthEdit_, table.tableWidth()}, std::pair{heightEdit_, table.tableHeight()}}) {
        const QSignalBlocker quiet(field);
        field->setText(QString::number(value));
    }
    for (const auto& [list, value] :
         {std::pair{borderList_, table.border()}, std::pair{rowsList_, table.rows()},
          std::pair{columnsList_, table.columns()}}) {
        const int index = list->findText(QString::number(value));
        list->setCurrentIndex(index);
        // A number the list does not offer still shows.
        if (index < 0)
            list->setEditText(QString::number(value));
    }
    cellColorBox_->showColor(table.cellColor(), ColorList::Page);
    pageColorBox_->showColor(table.pageColor(), ColorList::Page);
    refreshPage();
}

QDialog* TablePro::animationDialog(AnimationKind kind) const {
    return dialogs_[static_cast<std::size_t>(kind)].get();
}

void TablePro::registerAnimationDialog(AnimationKind kind, std::unique_ptr<QDialog> dialog) {
    dialogs_[static_cast<std::size_t>(kind)] = std::move(dialog);
}

void TablePro::releaseAnimationDialog(AnimationKind kind) {
    // The dialog may be the one asking, so it goes once its handler has returned.
    if (QDialog* dialog = dialogs_[static_cast<std::size_t>(kind)].release()) {
        dialog->hide();
        dialog->deleteLater();
    }
}

void TablePro::destroyAnimationDialogs() {
    for (auto& dialog : dialogs_)
        dialog.reset();
}

void TablePro::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape end the panel as a dialog ends: it hides until the document's window is
    // activated again. There is no default button to press.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace plaxon
