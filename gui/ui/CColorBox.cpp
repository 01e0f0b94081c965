#include "gui/ui/CColorBox.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace plaxon {

namespace {

constexpr int kItemHeight = 20;

QColor toQColor(Rgb c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

Rgb inverse(Rgb c) {
    return makeRgb(static_cast<std::uint8_t>(255 - redOf(c)),
                   static_cast<std::uint8_t>(255 - greenOf(c)),
                   static_cast<std::uint8_t>(255 - blueOf(c)));
}

void drawFrame(QPainter& painter, const QRect& rect, Rgb color) {
    painter.setPen(QPen(toQColor(color), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

QString listName(int index) {
    const std::string_view name = colorItem(ColorList::Page, index).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// One item: its swatch in the left half (framed for the custom colour), `name` in the right.
void paintColorItem(QPainter& painter, const QRect& rect, int index, Rgb color, const QString& name,
                    bool selected) {
    painter.save();
    painter.fillRect(rect, Qt::white);
    if (index >= 0) {
        const int middle = rect.left() + rect.width() / 2;
        const QRect swatch(rect.left(), rect.top(), middle - rect.left(), rect.height());
        const QRect label(middle, rect.top(), rect.right() - middle + 1, rect.height());
        painter.fillRect(swatch, toQColor(color));
        if (index == kCustomColorItem)
            drawFrame(painter, swatch, kBlack);
        painter.setPen(Qt::black);
        painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, name);
    }
    if (selected)
        drawFrame(painter, rect, inverse(color));
    painter.restore();
}

class ColorItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const Rgb color = index.data(Qt::UserRole).toUInt();
        paintColorItem(*painter, option.rect, index.row(), color, listName(index.row()),
                       (option.state & QStyle::State_Selected) != 0);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }
};

}  // namespace

CColorBox::CColorBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new ColorItemDelegate(this));
    chooser_ = [](Rgb initial) -> std::optional<Rgb> {
        // No owner window: the dialog stays usable while the field's dialog hides.
        const QColor chosen = QColorDialog::getColor(toQColor(initial), nullptr);
        if (!chosen.isValid())
            return std::nullopt;
        return makeRgb(static_cast<std::uint8_t>(chosen.red()),
                       static_cast<std::uint8_t>(chosen.green()),
                       static_cast<std::uint8_t>(chosen.blue()));
    };
}

void CColorBox::fill(Rgb current, ColorList list) {
    for (int i = kColorItemCount - 1; i >= 0; --i) {
        insertItem(0, QString(), QVariant::fromValue(colorItem(ColorList::Page, i).color));
    }
    showColor(current, list);
}

Rgb CColorBox::itemColor(int index) const {
    return itemData(index, Qt::UserRole).toUInt();
}

std::optional<Rgb> CColorBox::chooseColor(int index, ColorList list) {
    if (index < 0)
        return std::nullopt;
    if (index == kCustomColorItem) {
        const std::optional<Rgb> chosen = chooser_(kWhite);
        if (!chosen) {
            setCurrentIndex(shownIndex_);
            return std::nullopt;
        }
        setItemData(kCustomColorItem, QVariant::fromValue(*chosen), Qt::UserRole);
        shownIndex_ = kCustomColorItem;
        setCurrentIndex(kCustomColorItem);
        window()->update();
        return chosen;
    }
    shownIndex_ = index;
    setCurrentIndex(index);
    return colorItem(list, index).color;
}

void CColorBox::showColor(Rgb color, ColorList list) {
    for (int i = kCustomColorItem + 1; i < count(); ++i) {
        if (colorItem(list, i).color == color) {
            shownIndex_ = i;
            setCurrentIndex(i);
            return;
        }
    }
    setItemData(kCustomColorItem, QVariant::fromValue(color), Qt::UserRole);
    shownIndex_ = kCustomColorItem;
    setCurrentIndex(kCustomColorItem);
}

QString CColorBox::shownName() const {
    const int index = currentIndex();
    if (index < 0)
        return {};
    if (index == kCustomColorItem)
        return QString::fromStdString(colorText(itemColor(index)));
    return listName(index);
}

QSize CColorBox::sizeHint() const {
    QSize size = QComboBox::sizeHint();
    size.setHeight(std::max(size.height(), kItemHeight + 4));
    return size;
}

QSize CColorBox::minimumSizeHint() const {
    return sizeHint();
}

void CColorBox::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int index = currentIndex();
    paintColorItem(painter, field, index, index < 0 ? kWhite : itemColor(index), shownName(),
                   hasFocus());
}

}  // namespace plaxon
