/*
 * Paints the toolbar's and the application's icons in code instead of loading images. The two
 * public functions pass a drawing function to iconOf, which runs it once for each pixel size,
 * while render scales the painter so that the drawing can use coordinates from 0 to 24 throughout.
 * Shapes are layered, later ones covering earlier ones, so the order of the calls is part of each
 * picture. Pixmaps need a running QGuiApplication, so icons can be made only after it exists.
 */
#include "gui/app/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace plaxon {

namespace {

// kInk draws outlines, kPaper fills pages and table cells, kAccent colours the highlights and
// stripes, and kWarm fills the copy badge.
const QColor kInk(0x33, 0x3b, 0x47);
const QColor kPaper(0xfb, 0xfb, 0xfd);
const QColor kAccent(0x2f, 0x7d, 0xd6);
const QColor kWarm(0xe8, 0x8a, 0x1a);

// Draws in a 24 by 24 square at the given pixel size.
QPixmap render(int pixels, const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(pixels, pixels);
    // A new pixmap has undefined contents, so it must be cleared before anything is drawn with
    // gaps or smooth edges.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale along with the shapes: at 48 pixels the factor is 2 and a 1.4 pen draws 2.8
    // pixels wide.
    painter.scale(pixels / 24.0, pixels / 24.0);
    draw(painter);
    return pixmap;
}

QIcon iconOf(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    // Each size is drawn anew rather than scaled from one bitmap, which keeps the lines sharp.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(render(size, draw));
    return icon;
}

// Cuts the top right corner by 5 units, so `r` must be larger than that both ways. For a sheet
// from (4.5, 2.5) sized 14 by 19, the cut runs from (13.5, 2.5) to (18.5, 7.5).
void sheet(QPainter& p, QRectF r) {
    const qreal fold = 5;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kPaper);
    p.drawPath(path);
    // A polyline is not filled, so this adds just the two edges of the fold.
    p.drawPolyline(
        QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                   QPointF(r.right(), r.top() + fold)}));
}

// A small table of 2 by 3 cells.
void grid(QPainter& p, QRectF r, const QColor& fill) {
    // The fill is painted with the frame, so a transparent one adds the lines and leaves what is
    // beneath visible.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(fill);
    p.drawRect(r);
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.drawLine(QPointF(r.left() + r.width() / 3, r.top()),
               QPointF(r.left() + r.width() / 3, r.bottom()));
    p.drawLine(QPointF(r.left() + 2 * r.width() / 3, r.top()),
               QPointF(r.left() + 2 * r.width() / 3, r.bottom()));
}

// Diagonal stripes clipped to `r`: the program's animations in a picture.
void stripes(QPainter& p, QRectF r) {
    // Saving and restoring keeps the clip from cutting off whatever is drawn next, such as the
    // copy badge.
    p.save();
    p.setClipRect(r);
    p.setPen(QPen(kAccent, 2.2));
    // Each line rises at 45 degrees, so starting one height left of `r` covers the upper left
    // corner too. For left 6, right 15 and height 10, x takes -4, 0.5, 5, 9.5 and 14.
    for (qreal x = r.left() - r.height(); x < r.right(); x += 4.5) {
        p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
    }
    p.restore();
}

// The copy badge in the lower right corner of the clipboard commands.
void copyBadge(QPainter& p) {
    // Drawn last by its callers, because it covers part of the picture beneath.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kWarm);
    p.drawEllipse(QPointF(18.5, 18.5), 5, 5);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16.5, 18.5), QPointF(20.5, 18.5));
    p.drawLine(QPointF(18.5, 16.5), QPointF(18.5, 20.5));
}

void drawIcon(QPainter& p, ToolbarIcon which) {
    switch (which) {
        case ToolbarIcon::New:
            sheet(p, QRectF(4.5, 2.5, 14, 19));
            p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(11.5, 9), QPointF(11.5, 17));
            p.drawLine(QPointF(7.5, 13), QPointF(15.5, 13));
            break;
        case ToolbarIcon::Open:
            p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(0xf2, 0xc9, 0x4c));
            p.drawPolygon(QPolygonF({QPointF(2.5, 5.5), QPointF(9, 5.5), QPointF(11, 7.5),
                                     QPointF(20.5, 7.5), QPointF(20.5, 19.5), QPointF(2.5, 19.5)}));
            // The front of the folder shares its two lower corners with the back and covers its
            // lower part.
            p.setBrush(QColor(0xf7, 0xdc, 0x84));
            p.drawPolygon(QPolygonF(
                {QPointF(2.5, 19.5), QPointF(6, 11.5), QPointF(23, 11.5), QPointF(20.5, 19.5)}));
            break;
        case ToolbarIcon::Save:
            p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(kAccent);
            p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
            p.setBrush(kPaper);
            p.drawRect(QRectF(7, 3.5, 10, 6));
            p.drawRect(QRectF(6.5, 13, 11, 7.5));
            break;
        case ToolbarIcon::Cut:
            p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 15), QPointF(17, 3));
            p.drawLine(QPointF(16, 15), QPointF(7, 3));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kAccent, 2));
            p.drawEllipse(QPointF(7, 18), 3.2, 3.2);
            p.drawEllipse(QPointF(17, 18), 3.2, 3.2);
            break;
        case ToolbarIcon::Copy:
            sheet(p, QRectF(3.5, 2.5, 11, 14));
            sheet(p, QRectF(9.5, 7.5, 11, 14));
            break;
        case ToolbarIcon::Paste:
            p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(0xc9, 0x94, 0x5a));
            p.drawRoundedRect(QRectF(3.5, 4.5, 14, 17), 1.5, 1.5);
            p.setBrush(kInk);
            p.drawRoundedRect(QRectF(7.5, 2.5, 6, 4), 1, 1);
            sheet(p, QRectF(10.5, 9.5, 10, 12));
            break;
        case ToolbarIcon::Print:
            p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(kPaper);
            p.drawRect(QRectF(6.5, 2.5, 11, 7));
            // The body hides the lower end of the sheet going in, and the printed page is then
            // drawn over the body.
            p.setBrush(QColor(0x9a, 0xa4, 0xb2));
            p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
            p.setBrush(kPaper);
            p.drawRect(QRectF(6.5, 14.5, 11, 7));
            p.setPen(QPen(kAccent, 1.2));
            p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
            break;
        case ToolbarIcon::AnimateTable:
            // The first grid gives the paper background, and the second redraws the lines that the
            // stripes have covered.
            grid(p, QRectF(2.5, 4.5, 19, 15), kPaper);
            stripes(p, QRectF(2.5, 4.5, 19, 15));
            grid(p, QRectF(2.5, 4.5, 19, 15), Qt::transparent);
            break;
        case ToolbarIcon::CopyAnimationFile:
            sheet(p, QRectF(3.5, 1.5, 14, 18));
            stripes(p, QRectF(6, 6, 9, 10));
            copyBadge(p);
            break;
        case ToolbarIcon::CopyTableTag: {
            p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({QPointF(7, 5), QPointF(2.5, 10), QPointF(7, 15)}));
            p.drawPolyline(QPolygonF({QPointF(15, 5), QPointF(19.5, 10), QPointF(15, 15)}));
            p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12.5, 3.5), QPointF(9.5, 16.5));
            copyBadge(p);
            break;
        }
        case ToolbarIcon::CopyCellPattern:
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 2.5, 17, 15));
            p.setBrush(kAccent);
            // Two columns by two rows give four cells; the badge then overlaps the lower right
            // one.
            for (const qreal x : {3.5, 10.5}) {
                for (const qreal y : {4.5, 10.5})
                    p.drawRoundedRect(QRectF(x, y, 5.5, 4.5), 1.8, 1.8);
            }
            copyBadge(p);
            break;
        case ToolbarIcon::CopyAll:
            sheet(p, QRectF(1.5, 1.5, 11, 14));
            sheet(p, QRectF(5, 4, 11, 14));
            sheet(p, QRectF(8.5, 6.5, 11, 14));
            copyBadge(p);
            break;
    }
}

}  // namespace

QIcon toolbarIcon(ToolbarIcon which) {
    // The drawing runs before iconOf returns, so nothing keeps the lambda afterwards.
    return iconOf([which](QPainter& p) { drawIcon(p, which); });
}

QIcon applicationIcon() {
    return iconOf([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent.darker(140));
        p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
        const QRectF table(4, 5, 16, 14);
        p.setBrush(kPaper);
        // The same layers as the AnimateTable icon, but the paper is drawn without an outline;
        // grid sets its own pen for the lines.
        p.drawRect(table);
        stripes(p, table);
        grid(p, table, Qt::transparent);
    });
}

}  // namespace plaxon
