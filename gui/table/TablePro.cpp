#include "gui/table/TablePro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <array>
#include <string_view>
#include <utility>

#include "core/base/NumberText.h"
#include "core/table/PageWriter.h"
#include "gui/table/TableLimits.h"
#include "gui/ui/CColorBox.h"
#include "gui/ui/DialogUnits.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/SettingTip.h"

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

// The setting each field edits, by the field's name: its tooltip comes from there.
constexpr std::array<std::pair<const char*, std::string_view>, 7> kFieldSettings{{
    {"widthEdit", "tableWidth"},
    {"heightEdit", "tableHeight"},
    {"borderList", "border"},
    {"rowsList", "rows"},
    {"columnsList", "columns"},
    {"cellColorBox", "cellColor"},
    {"pageColorBox", "pageColor"},
}};

// A field's label; its access key moves the focus to the field.
void addLabel(QWidget* parent, QWidget& field, const char* text, QRect rect) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(rect);
    label->setBuddy(&field);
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
    addLabel(this, *widthEdit_, "Table &Width:", labelRect(4, 52, *widthEdit_));

    heightEdit_ = new QLineEdit(this);
    heightEdit_->setObjectName(QStringLiteral("heightEdit"));
    place(heightEdit_, 61, 55, 40);
    addLabel(this, *heightEdit_, "Table &Height:", labelRect(4, 52, *heightEdit_));

    borderList_ = numberList(this, "borderList", 30);
    place(borderList_, 61, 77, 60);
    addLabel(this, *borderList_, "&Border:", labelRect(4, 52, *borderList_));

    rowsList_ = numberList(this, "rowsList", 20);
    place(rowsList_, 61, 98, 60);
    addLabel(this, *rowsList_, "&Rows:", labelRect(4, 52, *rowsList_));

    columnsList_ = numberList(this, "columnsList", 20);
    place(columnsList_, 61, 119, 60);
    addLabel(this, *columnsList_, "&Columns:", labelRect(4, 52, *columnsList_));

    cellColorBox_ = new CColorBox(this);
    cellColorBox_->setObjectName(QStringLiteral("cellColorBox"));
    cellColorBox_->fill(model_.cellColor(), ColorList::Page);
    place(cellColorBox_, 61, 140, 87);
    addLabel(this, *cellColorBox_, "C&ell Color:", labelRect(4, 52, *cellColorBox_));

    pageColorBox_ = new CColorBox(this);
    pageColorBox_->setObjectName(QStringLiteral("pageColorBox"));
    pageColorBox_->fill(model_.pageColor(), ColorList::Page);
    place(pageColorBox_, 61, 162, 87);
    addLabel(this, *pageColorBox_, "&Page Color:", labelRect(4, 52, *pageColorBox_));

    animateButton_ = new QPushButton(QStringLiteral("&Animate Table"), this);
    animateButton_->setToolTip(QStringLiteral("Chooses an animation for the table's cells"));
    animateButton_->setObjectName(QStringLiteral("animateButton"));
    // A modeless panel has no default button: Enter in a field never starts an animation.
    animateButton_->setAutoDefault(false);
    animateButton_->setDefault(false);
    animateButton_->setGeometry(du.x(32), du.y(196), du.x(91), du.y(16));

    for (const auto& [name, key] : kFieldSettings) {
        if (auto* field = findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            field->setToolTip(settingTip(SettingSection::Table, key));
    }
    const QString cellLimits =
        QStringLiteral("\nA page holds up to %1 cells; the preview shows up to %2.")
            .arg(groupedNumber(kMaxPageCells), groupedNumber(kMaxPreviewCells));
    for (QWidget* count : {static_cast<QWidget*>(rowsList_), static_cast<QWidget*>(columnsList_)})
        count->setToolTip(count->toolTip() + cellLimits);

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

QDialog* TablePro::openAnimationDialog() const {
    for (const auto& dialog : dialogs_)
        if (dialog)
            return dialog.get();
    return nullptr;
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
