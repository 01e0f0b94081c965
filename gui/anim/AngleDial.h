#pragma once

#include <QWidget>

namespace plaxon {

// A round dial on which the user sets a direction: 0 degrees points right and angles grow
// counter-clockwise, from 0 to 359. It reports every angle the user turns it to, by mouse
// (press or drag towards a direction) or keyboard (arrows by 1 degree, Page Up and Page Down
// by 15). The program moves the hand with showAngle(), which reports nothing, so a typed angle
// and the hand agree without the field being rewritten.
class AngleDial : public QWidget {
    Q_OBJECT

public:
    explicit AngleDial(QWidget* parent = nullptr);

    qint16 angle() const { return angle_; }
    // Points the hand at `degrees` (any whole number, taken as the same direction) silently.
    void showAngle(int degrees);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void angleChosen(qint16 degrees);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void turnTowards(QPointF position);
    void turnBy(int degrees);
    void turnTo(int degrees);

    qint16 angle_ = 0;
};

}  // namespace plaxon
