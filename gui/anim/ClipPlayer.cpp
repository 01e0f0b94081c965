/*
 * Turns an AVI clip into a list of ready images and steps through them with a timer. open()
 * empties the player, decodes the file and passes the clip to load(), which starts the timer; each
 * timeout advances current_ and requests a repaint. An empty frame list means there is nothing to
 * show, so code that indexes the list checks for that first.
 */
#include "gui/anim/ClipPlayer.h"

#include <QFile>
#include <QPainter>
#include <span>

#include "core/clips/AviReader.h"

namespace plaxon {

ClipPlayer::ClipPlayer(QWidget* parent) : QWidget(parent) {
    connect(&timer_, &QTimer::timeout, this, &ClipPlayer::showNextFrame);
}

bool ClipPlayer::open(const QString& path) {
    // Clearing first means that a file that fails to open or decode leaves an empty widget, not
    // the previous clip.
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    const Result<AviClip> clip = decodeAvi(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())));
    if (!clip) {
        return false;
    }
    load(clip.value());
    return true;
}

// Appends to frames_, so it relies on the clear() in open() to drop an earlier clip's frames.
void ClipPlayer::load(const AviClip& clip) {
    for (const AviFrame& frame : clip.frames) {
        QImage image(clip.width, clip.height, QImage::Format_Indexed8);
        QList<QRgb> colours;
        colours.reserve(static_cast<qsizetype>(frame.palette.size()));
        for (const Rgb colour : frame.palette) {
            colours.append(qRgb(redOf(colour), greenOf(colour), blueOf(colour)));
        }
        image.setColorTable(colours);
        const auto width = static_cast<std::size_t>(clip.width);
        // Copied row by row because QImage pads each line to a multiple of four bytes: a row 10
        // pixels wide takes 12 bytes there but 10 in frame.pixels.
        for (int y = 0; y < clip.height; ++y) {
            std::copy_n(frame.pixels.begin() +
                            static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width),
                        width, image.scanLine(y));
        }
        frames_.append(image);
    }
    // Whole milliseconds; a clip faster than 1000 frames per second plays at that rate.
    timer_.setInterval(static_cast<int>(qMax<std::uint32_t>(1, clip.microsecondsPerFrame / 1000)));
    current_ = 0;
    timer_.start();
    // The size hint now comes from the first frame, so layouts have to ask for it again.
    updateGeometry();
    update();
}

void ClipPlayer::stop() {
    timer_.stop();
}

void ClipPlayer::clear() {
    timer_.stop();
    frames_.clear();
    current_ = 0;
    update();
}

QImage ClipPlayer::currentImage() const {
    return frames_.isEmpty() ? QImage() : frames_.at(current_);
}

QSize ClipPlayer::sizeHint() const {
    return frames_.isEmpty() ? QSize(200, 160) : frames_.constFirst().size();
}

void ClipPlayer::showNextFrame() {
    if (frames_.isEmpty()) {
        return;
    }
    // With three frames, index 2 goes to (2 + 1) % 3 = 0.
    current_ = (current_ + 1) % static_cast<int>(frames_.size());
    update();
}

void ClipPlayer::paintEvent(QPaintEvent* /*event*/) {
    if (frames_.isEmpty()) {
        return;
    }
    const QImage& frame = frames_.at(current_);
    QPainter painter(this);
    const QRect target(QPoint(0, 0), frame.size());
    // The shift is the distance between the two centres; a frame larger than the widget is cut at
    // its edges, not scaled.
    painter.drawImage(target.translated(rect().center() - target.center()), frame);
}

}  // namespace plaxon
