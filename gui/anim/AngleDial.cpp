/*
 * Draws a round direction picker and turns mouse and key input into whole degrees. Pointer
 * positions pass through turnTowards() and keys through turnBy(); both end in turnTo(), which
 * wraps, stores, repaints and then emits angleChosen. showAngle() is the silent way in, with the
 * same wrapping but no signal. Both setters return early when the wrapped angle is the current
 * one, so a handler of angleChosen can call showAngle() with the new angle without starting a
 * loop.
 */
#include "gui/anim/AngleDial.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace plaxon {

namespace {

constexpr int kArrowStep = 1;
constexpr int kPageStep = 15;

// Any whole number of degrees as the same direction within 0..359.
int wrapDegrees(int degrees) {
    // The remainder keeps the sign of its left operand, so -15 stays -15 here and becomes 345
    // below, while 725 gives 5.
    const int wrapped = degrees % 360;
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

AngleDial::AngleDial(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize AngleDial::sizeHint() const {
    return {90, 90};
}

QSize AngleDial::minimumSizeHint() const {
    return {40, 40};
}

void AngleDial::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves two pixels on either side, so the rim's pen is not cut off at the widget's edge.
    const qreal side = qMin(width(), height()) - 4.0;
    const QPointF centre = QRectF(rect()).center();
    const qreal radius = side / 2.0;

    painter.setPen(QPen(palette().color(QPalette::Dark), 1.5));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawEllipse(centre, radius, radius);

    // A tick every 45 degrees, longer at the four main directions.
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1.0));
    for (int tick = 0; tick < 360; tick += 45) {
        const qreal rad = qDegreesToRadians(static_cast<qreal>(tick));
        // Minus the sine, as y grows downwards: tick 90 gives (0, -1), straight up.
        const QPointF direction(qCos(rad), -qSin(rad));
        const qreal inner = radius * (tick % 90 == 0 ? 0.72 : 0.82);
        painter.drawLine(centre + direction * inner, centre + direction * (radius * 0.95));
    }

    const qreal rad = qDegreesToRadians(static_cast<qreal>(angle_));
    const QPointF tip = centre + QPointF(qCos(rad), -qSin(rad)) * (radius * 0.8);
    const QColor pointer =
        hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::ButtonText);
    painter.setPen(QPen(pointer, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pointer);
    painter.drawEllipse(tip, 3.5, 3.5);
    painter.drawEllipse(centre, 2.5, 2.5);
}

void AngleDial::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    turnTowards(event->position());
}

void AngleDial::mouseMoveEvent(QMouseEvent* event) {
    // During a move button() names no button; the held ones are in buttons().
    if (!(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    turnTowards(event->position());
}

void AngleDial::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            turnBy(kArrowStep);
            break;
        case Qt::Key_Down:
        case Qt::Key_Left:
            turnBy(-kArrowStep);
            break;
        case Qt::Key_PageUp:
            turnBy(kPageStep);
            break;
        case Qt::Key_PageDown:
            turnBy(-kPageStep);
            break;
        default:
            // The base class ignores the key, which lets the parent have it, such as Escape for a
            // dialog.
            QWidget::keyPressEvent(event);
    }
}

void AngleDial::showAngle(int degrees) {
    const auto wrapped = static_cast<qint16>(wrapDegrees(degrees));
    if (wrapped == angle_) {
        return;
    }
    angle_ = wrapped;
    update();
}

void AngleDial::turnTowards(QPointF position) {
    // Measured from the middle of the pixel under the pointer.
    const QPointF offset = position + QPointF(0.5, 0.5) - QRectF(rect()).center();
    if (offset.isNull()) {
        return;  // the centre points nowhere
    }
    // Screen rows grow downwards, angles counter-clockwise.
    const qreal degrees = qRadiansToDegrees(qAtan2(-offset.y(), offset.x()));
    // The arc tangent lies between -180 and 180 degrees; straight down gives -90, which turnTo()
    // stores as 270.
    turnTo(qRound(degrees));
}

void AngleDial::turnBy(int degrees) {
    turnTo(angle_ + degrees);
}

void AngleDial::turnTo(int degrees) {
    const auto wrapped = static_cast<qint16>(wrapDegrees(degrees));
    if (wrapped == angle_) {
        return;
    }
    // Stored before the signal goes out, so that a handler already reads the new angle.
    angle_ = wrapped;
    update();
    emit angleChosen(angle_);
}

}  // namespace plaxon
