/*
 * Paints one frame of the Universe Map from a scene: the grid when asked for, every gate link in
 * one batch, then a circle and a centred name for each record whose cell meets the map area, the
 * selection frame, and last the sector being dragged under the mouse. Pens are built once in the
 * constructor and only selected per frame. Names are copied from per-record images that TextBlock
 * draws on first use. Sizes, pan and rectangles come from the layout, so records must have gone
 * through a Rebuild before a frame is drawn.
 */
#include "maps/UniverseMapRenderer.h"

#include "maps/GdiShapes.h"
#include "maps/MapMath.h"
#include "maps/MapSurface.h"
#include "maps/TextBlock.h"
#include "maps/UniverseMapLayout.h"

#include <QPainter>

#include <cmath>

const QColor UniverseMapRenderer::kBackground(0, 0, 0);
// Indexed by a record's race value; a race outside these 11 entries gets the fallback pen.
const std::array<QColor, 11> UniverseMapRenderer::kRaceColors = {
    QColor(255, 255, 255), QColor(255, 211, 90), QColor(0, 0, 255),    QColor(140, 146, 206),
    QColor(255, 121, 57),  QColor(115, 235, 41), QColor(255, 0, 0),    QColor(152, 0, 52),
    QColor(178, 54, 0),    QColor(0, 159, 60),   QColor(255, 255, 255)};

namespace {

// The lines at the pan origin plus whole cells that fall on [0, extent),
// and the origin line itself, which is always drawn.
template <class Line> void GridLines(double origin, int step, int extent, Line line) {
    line(origin);
    // A step of zero or less draws only the origin line; otherwise the loop below would never end.
    if (step <= 0)
        return;
    // The first line is the first origin-plus-whole-steps at or right of 0. With origin -30 and
    // step 24: ceil(30/24) = 2 gives 18, then 42, 66 and 90 for an extent of 100. With origin 10:
    // ceil(-0.42) = 0 gives 10, which is skipped as already drawn.
    for (double at = origin + std::ceil(-origin / step) * step; at < extent; at += step)
        if (at != origin)
            line(at);
}

} // namespace

UniverseMapRenderer::UniverseMapRenderer(const MapSurface& surface)
    : m_surface(surface), m_backgroundBrush(kBackground), m_gridPen(QColor(61, 59, 59), 1),
      m_fallbackPen(QColor(255, 255, 255), 1), m_linkPen(QColor(255, 255, 255), 1),
      m_selectionPen(QColor(255, 255, 0), 1, Qt::DotLine), m_textPen(surface.TextColor()) {
    for (size_t race = 0; race < kRaceColors.size(); ++race)
        m_racePens[race] = QPen(kRaceColors[race], 1);
}

// The circles, the names and the frame of a cell never overlap one another,
// so every circle is drawn first and every name then. A cell outside the
// map area is not drawn, nor its name written into its image.
void UniverseMapRenderer::Draw(QPainter& painter, const UniverseMapScene& scene) const {
    DrawGrid(painter, scene);
    const std::vector<UniverseSectorRecord>& records = *scene.records;
    DrawGateLinks(painter, scene);
    const QSize cell(scene.layout->CellWidth(), scene.layout->CellHeight());
    // Corners are computed for every record, not just the shown ones, so the selected record's
    // corner exists even when its cell is off-area.
    std::vector<QPoint> corners(records.size());
    std::vector<size_t> shown;
    for (size_t i = 0; i < records.size(); ++i) {
        corners[i] = scene.layout->CellToScreen(records[i].x, records[i].y);
        // A null rectangle marks a sector too far off the grid.
        if (!records[i].cell.isNull() && QRect(corners[i], cell).intersects(QRect({}, scene.area)))
            shown.push_back(i);
    }
    // Circles are filled with the background, so they hide the ends of the links drawn beneath
    // them.
    painter.setBrush(m_backgroundBrush);
    for (const size_t i : shown)
        DrawCircle(painter, scene, records[i], corners[i]);
    for (const size_t i : shown)
        DrawName(painter, scene, records[i], corners[i]);
    const auto selected = static_cast<size_t>(scene.selected);
    if (scene.selected >= 0 && selected < records.size() && !records[selected].cell.isNull())
        DrawFrame(painter, scene, corners[selected]);
    if (scene.moving >= 0 && scene.moving < static_cast<int32_t>(records.size())) {
        // The dragged cell is centred on the mouse: a mouse at (100, 80) with 24×40 cells puts its
        // top-left at (88, 60).
        const QPoint topLeft(
            mapmath::Round(scene.mouse.x() - scene.layout->CellWidth() / 2.0).value_or(0),
            mapmath::Round(scene.mouse.y() - scene.layout->CellHeight() / 2.0).value_or(0));
        const UniverseSectorRecord& moving = records[static_cast<size_t>(scene.moving)];
        // The brush is set again because DrawFrame left it empty.
        painter.setBrush(m_backgroundBrush);
        DrawCircle(painter, scene, moving, topLeft);
        DrawName(painter, scene, moving, topLeft);
        DrawFrame(painter, scene, topLeft);
    }
}

void UniverseMapRenderer::DrawGrid(QPainter& painter, const UniverseMapScene& scene) const {
    if (!scene.showGrid)
        return;
    painter.setPen(m_gridPen);
    const QPointF pan = scene.layout->Pan();
    const int width = scene.area.width();
    const int height = scene.area.height();
    GridLines(pan.x(), scene.layout->CellWidth(), width, [&](double x) {
        const int at = mapmath::Round(x).value_or(-1);
        painter.drawLine(at, 0, at, height);
    });
    GridLines(pan.y(), scene.layout->CellHeight(), height, [&](double y) {
        const int at = mapmath::Round(y).value_or(-1);
        painter.drawLine(0, at, width, at);
    });
}

// Every link in the records' order, under every cell, in one call.
void UniverseMapRenderer::DrawGateLinks(QPainter& painter, const UniverseMapScene& scene) const {
    const std::vector<UniverseSectorRecord>& records = *scene.records;
    const QPointF pan = scene.layout->Pan();
    const double halfCell = scene.layout->CellWidth() / 2.0;
    auto linkPoint = [&](const UniverseSectorRecord& record) {
        // The link ends at the circle's centre: the cell's horizontal middle, and 12 below its
        // top, halfway through the circle's span of 2 to 22.
        const double x = std::nearbyint(halfCell + record.cell.left()) + pan.x();
        const double y = record.cell.top() + 12 + pan.y();
        return QPoint(mapmath::Round(x).value_or(0), mapmath::Round(y).value_or(0));
    };
    std::vector<QLine> lines;
    for (const UniverseSectorRecord& from : records) {
        if (from.cell.isNull())
            continue;
        // Links to no record (-1) or to a far sector with a null rectangle are skipped.
        for (const int32_t target : from.links)
            if (target >= 0 && !records[static_cast<size_t>(target)].cell.isNull())
                lines.emplace_back(linkPoint(from),
                                   linkPoint(records[static_cast<size_t>(target)]));
    }
    painter.setPen(m_linkPen);
    // All links go to the painter in one call instead of one call per line.
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

int UniverseMapRenderer::HalfCell(const UniverseMapScene& scene) {
    return mapmath::Round(scene.layout->CellWidth() / 2.0).value_or(0);
}

// The circle at the top middle of the cell, outlined in the race's colour.
void UniverseMapRenderer::DrawCircle(QPainter& painter, const UniverseMapScene& scene,
                                     const UniverseSectorRecord& record, QPoint topLeft) const {
    const int middle = topLeft.x() + HalfCell(scene);
    // Race values outside the colour table, negatives included, fall back to the white pen.
    const bool known = record.race >= 0 && record.race < static_cast<int32_t>(m_racePens.size());
    painter.setPen(known ? m_racePens[static_cast<size_t>(record.race)] : m_fallbackPen);
    // The circle is 20 pixels across: from 10 left to 10 right of the middle, and from 2 to 22
    // below the top.
    painter.drawEllipse(gdi::Box(middle - 10, topLeft.y() + 2, middle + 10, topLeft.y() + 22));
}

// The name lines beneath the circle, each centred.
void UniverseMapRenderer::DrawName(QPainter& painter, const UniverseMapScene& scene,
                                   const UniverseSectorRecord& record, QPoint topLeft) const {
    // The block is the widest line wide and the sum of the line heights tall: lines of 40×14 and
    // 30×14 give 40×28.
    QSize size(0, 0);
    for (int32_t line = 0; line < record.lineCount; ++line) {
        const QSize lineSize = record.lineSizes[static_cast<size_t>(line)];
        size = QSize(std::max(size.width(), lineSize.width()), size.height() + lineSize.height());
    }
    const int middle = topLeft.x() + HalfCell(scene);
    // The block is centred on the cell's middle and starts 24 below the top, just under the
    // circle.
    TextBlock::Draw(
        painter, record.nameImage, size, QPoint(middle - size.width() / 2, topLeft.y() + 24),
        m_surface, m_textPen, [&](const auto& visit) {
            int y = 0;
            for (int32_t line = 0; line < record.lineCount; ++line) {
                const QSize lineSize = record.lineSizes[static_cast<size_t>(line)];
                // Each line is centred within the block: a 30-wide line in a 40-wide block starts
                // at x = 5.
                visit(record.nameLines[line],
                      QRect(QPoint(size.width() / 2 - lineSize.width() / 2, y), lineSize));
                y += lineSize.height();
            }
        });
}

void UniverseMapRenderer::DrawFrame(QPainter& painter, const UniverseMapScene& scene,
                                    QPoint topLeft) const {
    painter.setPen(m_selectionPen);
    // The frame is left unfilled so it does not cover the circle and name inside it.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(gdi::Box(topLeft.x(), topLeft.y(), topLeft.x() + scene.layout->CellWidth(),
                              topLeft.y() + scene.layout->CellHeight()));
}
