/*
 * Picks the map font, keeps off-screen buffers sized to the frame, and paints each frame into the
 * image or pixmap and copies it onto the target, or straight onto the target. The constructor
 * makes a screen-sized buffer for the chosen mode. Paint grows the buffer when needed and runs the
 * same painter setup, background fill and content in every mode.
 */
#include "maps/MapSurface.h"

#include <QPainter>

namespace {

// The font is taken by value, so the caller's pixel size is untouched.
int LineHeight(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).height();
}

// The largest pixel size whose line fits MapSurface::kLineHeight. Without
// antialiasing, as the rest of the picture: a painter's hint does not reach
// the glyphs.
QFont MapFont() {
    constexpr int kLine = MapSurface::kLineHeight;
    QFont font(QStringLiteral("Arial"));
    font.setStyleStrategy(QFont::NoAntialias);
    int size = kLine;
    // The size first shrinks from kLineHeight until its line fits, then grows while the next size
    // still fits, up to 2·kLineHeight. E.g. if size 13 gives a 15-pixel line, 12 gives 14 and 11
    // gives 13, the shrinking stops at 11 and 12 is too tall to grow to.
    while (size > 1 && LineHeight(font, size) > kLine)
        --size;
    while (size < 2 * kLine && LineHeight(font, size + 1) <= kLine)
        ++size;
    font.setPixelSize(size);
    return font;
}

// The overloads are chosen by the buffer's type so FitBuffer serves both; the first argument only
// selects the overload.
QImage NewBuffer(const QImage&, QSize pixels) {
    return QImage(pixels, QImage::Format_RGB32);
}

QPixmap NewBuffer(const QPixmap&, QSize pixels) {
    return QPixmap(pixels);
}

// The buffer holds a frame of the size at the pixel ratio: a larger frame, or
// one on a screen of another ratio, gets a buffer of its own; resizing within
// the buffer never allocates.
template <class Buffer> void FitBuffer(Buffer& buffer, QSize size, qreal pixelRatio) {
    // QSize times a ratio rounds each side to whole device pixels.
    const QSize pixels = size * pixelRatio;
    const bool sameRatio = buffer.devicePixelRatio() == pixelRatio;
    if (!buffer.isNull() && sameRatio && buffer.width() >= pixels.width() &&
        buffer.height() >= pixels.height())
        return;
    // With the same ratio the old size is a floor, so a buffer never shrinks; e.g. an 800×600
    // buffer asked for 1000×500 becomes 1000×600. On a new ratio only the new pixel size counts.
    buffer = NewBuffer(buffer, pixels.expandedTo(sameRatio ? buffer.size() : QSize()));
    buffer.setDevicePixelRatio(pixelRatio);
}

} // namespace

MapDrawMode ChooseDrawMode(bool useDirectDraw, bool useDoubleBuffer) {
    if (useDirectDraw)
        return MapDrawMode::DrawDirectDraw;
    return useDoubleBuffer ? MapDrawMode::DrawDoubleBuffer : MapDrawMode::DrawDirect;
}

MapSurface::MapSurface(MapDrawMode mode, QSize screen, qreal pixelRatio, QColor textBackground,
                       QColor textColor)
    : m_mode(mode), m_font(MapFont()), m_metrics(m_font),
      m_baseline((kLineHeight - m_metrics.height()) / 2 + m_metrics.ascent()),
      m_textBackground(textBackground), m_textColor(textColor) {
    switch (mode) {
    case MapDrawMode::DrawDirectDraw:
        FitBuffer(m_image, screen, pixelRatio);
        // A null image marks the surface not ready, which stops Paint and makes TextSize answer 0
        // by 0.
        if (m_image.isNull()) {
            m_ready = false;
            m_initError = QStringLiteral("An off-screen image of %1 x %2 pixels could not be made.")
                              .arg(screen.width())
                              .arg(screen.height());
        }
        break;
    case MapDrawMode::DrawDoubleBuffer:
        FitBuffer(m_pixmap, screen, pixelRatio);
        break;
    case MapDrawMode::DrawDirect:
        break;
    }
}

QSize MapSurface::TextSize(const QString& text) const {
    if (!m_ready || text.isEmpty())
        return {0, 0};
    return {m_metrics.horizontalAdvance(text), kLineHeight};
}

void MapSurface::DrawText(QPainter& painter, const QRect& line, const QString& text) const {
    if (text.isEmpty())
        return;
    painter.drawText(QPoint(line.left(), line.top() + m_baseline), text);
    // above is the top padding left by centring and below the rest; e.g. a 10-pixel line gives
    // above 1 and below 2, an 11-pixel one 1 and 1.
    const int above = m_baseline - m_metrics.ascent();
    const int below = kLineHeight - above - m_metrics.height();
    if (above > 0)
        painter.fillRect(QRect(line.left(), line.top(), line.width(), above), m_textBackground);
    if (below > 0)
        painter.fillRect(QRect(line.left(), line.top() + kLineHeight - below, line.width(), below),
                         m_textBackground);
}

void MapSurface::PrepareBuffer(QSize size, qreal pixelRatio) {
    if (m_mode == MapDrawMode::DrawDirectDraw)
        FitBuffer(m_image, size, pixelRatio);
    else if (m_mode == MapDrawMode::DrawDoubleBuffer)
        FitBuffer(m_pixmap, size, pixelRatio);
}

void MapSurface::PreparePainter(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(m_font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(m_textBackground);
}

void MapSurface::Paint(QPaintDevice& target, QSize size, const QColor& background,
                       const Content& content) {
    if (!m_ready)
        return;
    const qreal pixelRatio = target.devicePixelRatio();
    // The buffer is fitted to the frame at the target's ratio before painting, so an area larger
    // than the screen size, or one on another screen, still gets a buffer that holds it.
    PrepareBuffer(size, pixelRatio);
    // The buffers' part that the frame covers, in their own pixels.
    const QRectF drawn(QPointF(), QSizeF(size) * pixelRatio);
    QPainter screen(&target);
    auto frame = [&](QPainter& painter) {
        PreparePainter(painter);
        painter.fillRect(QRect({}, size), background);
        content(painter);
    };
    switch (m_mode) {
    case MapDrawMode::DrawDirectDraw: {
        {
            // The buffer's painter ends at the closing brace, before the buffer is copied to the
            // screen.
            QPainter painter(&m_image);
            frame(painter);
        }
        // Only the frame's part is copied, since the buffer may be larger than the frame.
        screen.drawImage(QPointF(), m_image, drawn);
        break;
    }
    case MapDrawMode::DrawDoubleBuffer: {
        {
            QPainter painter(&m_pixmap);
            frame(painter);
        }
        screen.drawPixmap(QPointF(), m_pixmap, drawn);
        break;
    }
    case MapDrawMode::DrawDirect:
        frame(screen);
        break;
    }
}
