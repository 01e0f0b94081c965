#pragma once

#include <QImage>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace plaxon {

struct AviClip;

// Plays an AVI clip read by AviReader, centred in the widget, from its first frame to its
// last and again without end at the clip's own rate. A clip that cannot be read shows
// nothing.
class ClipPlayer : public QWidget {
    Q_OBJECT

public:
    explicit ClipPlayer(QWidget* parent = nullptr);

    // Reads the clip at `path` (a file or a Qt resource) and plays it from its first frame;
    // false, showing nothing, when it cannot be read.
    bool open(const QString& path);
    // Stops playing and keeps showing the current frame.
    void stop();
    // Stops and shows nothing.
    void clear();

    bool isPlaying() const { return timer_.isActive(); }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return current_; }
    int frameInterval() const { return timer_.interval(); }
    QImage currentImage() const;

    QSize sizeHint() const override;

public slots:
    // Shows the next frame, the first after the last; the timer calls it at the clip's rate.
    void showNextFrame();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load(const AviClip& clip);

    QVector<QImage> frames_;
    int current_ = 0;
    QTimer timer_;
};

}  // namespace plaxon
