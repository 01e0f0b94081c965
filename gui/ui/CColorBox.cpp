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

// One item as the field draws it: index -1 is the face of a field without a selection.
void paintColorItem(QPainter& painter, const QRect& rect, int index, Rgb color, bool selected) {
    painter.save();
    painter.fillRect(rect, Qt::white);
    painter.setPen(Qt::black);
    if (index < 0) {
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                         QString::fromUtf8(kUnassignedName.data(),
                                           static_cast<qsizetype>(kUnassignedName.size())));
    } else {
        const int middle = rect.left() + rect.width() / 2;
        const QRect swatch(rect.left(), rect.top(), middle - rect.left(), rect.height());
        const QRect label(middle, rect.top(), rect.right() - middle + 1, rect.height());
        painter.fillRect(swatch, toQColor(color));
        if (index == kCustomColorItem)
            drawFrame(painter, swatch, kBlack);
        const std::string_view name = colorItem(ColorList::Page, index).name;
        painter.setPen(Qt::black);
        painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine,
                         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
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
        paintColorItem(*painter, option.rect, index.row(), color,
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

void CColorBox::fill() {
    for (int i = kColorItemCount - 1; i >= 0; --i) {
        insertItem(0, QString(), QVariant::fromValue(colorItem(ColorList::Page, i).color));
    }
    setCurrentIndex(-1);
}

Rgb CColorBox::itemColor(int index) const {
    return itemData(index, Qt::UserRole).toUInt();
}

std::optional<Rgb> CColorBox::chooseColor(int index, ColorList list) {
    if (index < 0)
        return std::nullopt;
    if (index == kCustomColorItem) {
        const std::optional<Rgb> chosen = chooser_(kWhite);
        if (!chosen)
            return std::nullopt;
        setItemData(kCustomColorItem, QVariant::fromValue(*chosen), Qt::UserRole);
        window()->update();
        return chosen;
    }
    return colorItem(list, index).color;
}

void CColorBox::showColor(Rgb color, ColorList list) {
    for (int i = kCustomColorItem + 1; i < count(); ++i) {
        if (colorItem(list, i).color == color) {
            setCurrentIndex(i);
            return;
        }
    }
    setItemData(kCustomColorItem, QVariant::fromValue(color), Qt::UserRole);
    setCurrentIndex(kCustomColorItem);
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
    paintColorItem(painter, field, index, index < 0 ? kWhite : itemColor(index), hasFocus());
}

}  // namespace plaxon
