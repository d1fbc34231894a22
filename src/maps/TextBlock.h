// Lines of text drawn once into an image that every later frame copies: a
// drag or a pan redraws a whole map at each mouse move, and writing texts
// costs far more than copying them. The image is drawn in the pixels of the
// device it is copied to, and drawn again for a device of another pixel
// ratio. Each line is copied alone, so whatever lies beside a shorter line
// shows as it did beside texts written one by one.
#pragma once

#include "maps/MapSurface.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace TextBlock {

// Copies the lines of a block of the size with its top-left at the point,
// drawing the image (kept in `image`, empty until then) first when needed.
// lines(visit) calls visit(text, box) for every line, its box within the
// block.
template <class Lines>
void Draw(QPainter& painter, QImage& image, QSize size, QPoint topLeft, const MapSurface& surface,
          const QPen& pen, Lines lines) {
    if (size.isEmpty())
        return;
    const qreal pixelRatio = painter.device()->devicePixelRatio();
    if (image.isNull() || image.devicePixelRatio() != pixelRatio) {
        image = QImage(size * pixelRatio, QImage::Format_RGB32);
        image.setDevicePixelRatio(pixelRatio);
        // The opaque text background, as texts written one by one get it.
        image.fill(surface.TextBackground());
        QPainter block(&image);
        surface.PreparePainter(block);
        block.setPen(pen);
        lines([&](const QString& text, const QRect& box) { surface.DrawText(block, box, text); });
    }
    lines([&](const QString&, const QRect& box) {
        painter.drawImage(
            QPointF(topLeft + box.topLeft()), image,
            QRectF(QPointF(box.topLeft()) * pixelRatio, QSizeF(box.size()) * pixelRatio));
    });
}

} // namespace TextBlock
