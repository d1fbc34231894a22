/*
 * Turns the document's sectors into records and lays them out as cells of a grid. Rebuild runs its
 * steps in a fixed order: index records by cell, resolve each sector's gates to record indices
 * through that index, measure the name words to fix the cell width, wrap the names to fix the cell
 * height, then give each record its pixel rectangle. Word sizes are cached across rebuilds in
 * m_textSizes. The widest word and tallest block only grow until ResetMeasurements, so cells never
 * shrink between resets. Pixel and cell conversions add the pan to whole cells.
 */
#include "maps/UniverseMapLayout.h"

#include "galaxy/clsGalaxyParser.h"
#include "maps/MapMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kGateType = 18;
constexpr int32_t kLeastWordWidth = 20;

int64_t CellKey(int32_t x, int32_t y) {
    // x fills the high 32 bits, and y is cast to unsigned so a negative y cannot sign-extend over
    // x: (1, -1) gives 0x00000001FFFFFFFF.
    return (static_cast<int64_t>(x) << 32) | static_cast<uint32_t>(y);
}

} // namespace

std::vector<UniverseSectorRecord> UniverseMapLayout::FillRecords(clsGalaxyParser& document) {
    std::vector<UniverseSectorRecord> records;
    records.reserve(static_cast<size_t>(document.Sectors.count()));
    for (const clsGalaxyObject::Ptr& sector : document.Sectors) {
        UniverseSectorRecord record;
        record.Key = sector->Key();
        record.x = sector->x();
        record.y = sector->y();
        record.name = document.GetObjectName(sector);
        record.race = sector->NamedProperty(QStringLiteral("r"));
        records.push_back(std::move(record));
    }
    return records;
}

void UniverseMapLayout::ResetMeasurements() {
    m_widestWord = 0;
    m_tallestBlock = 0;
    m_textSizes.clear();
}

QSize UniverseMapLayout::Measured(const QString& text, const TextMeasure& measure) {
    auto known = m_textSizes.constFind(text);
    if (known == m_textSizes.constEnd())
        known = m_textSizes.insert(text, measure(text));
    return *known;
}

void UniverseMapLayout::Rebuild(clsGalaxyParser& document,
                                std::vector<UniverseSectorRecord>& records, bool showNames,
                                const TextMeasure& measure) {
    // The index must exist before the gate links, which find their target records through
    // FindSectorIndex.
    BuildCellIndex(records);
    BuildGateLinks(document, records);
    // Both sizes are set again by the next two steps: the width by MeasureNameWords, the height by
    // WrapSectorNames.
    m_cellWidth = 0;
    m_cellHeight = 0;
    MeasureNameWords(records, showNames, measure);
    WrapSectorNames(records, showNames, measure);
    ComputeCellRects(records);
}

void UniverseMapLayout::BuildCellIndex(const std::vector<UniverseSectorRecord>& records) {
    m_cells.clear();
    // Several records may share a cell; their indices are appended in increasing order, so front()
    // is the lowest.
    for (size_t i = 0; i < records.size(); ++i)
        m_cells[CellKey(records[i].x, records[i].y)].push_back(static_cast<int32_t>(i));
}

const std::vector<int32_t>& UniverseMapLayout::RecordsAt(QPoint cell) const {
    // A static empty vector lets a cell with no records still return a reference.
    static const std::vector<int32_t> none;
    const auto found = m_cells.find(CellKey(cell.x(), cell.y()));
    return found == m_cells.end() ? none : found->second;
}

int32_t UniverseMapLayout::FindSectorIndex(int32_t x, int32_t y) const {
    const std::vector<int32_t>& records = RecordsAt(QPoint(x, y));
    return records.empty() ? -1 : records.front();
}

// Direct child gates only; a gate without a target cell leads nowhere.
void UniverseMapLayout::BuildGateLinks(clsGalaxyParser& document,
                                       std::vector<UniverseSectorRecord>& records) const {
    for (UniverseSectorRecord& record : records) {
        record.links.clear();
        const clsGalaxyObject::Ptr sector = document.Sectors.find(record.Key);
        if (!sector)
            continue;
        for (const clsGalaxyObject::Ptr& child : sector->Childs) {
            // Children that are not gates, and gates whose gtid is -1, add no link.
            if (child->otype() != kGateType || child->NamedProperty(QStringLiteral("gtid")) == -1)
                continue;
            const auto gx = child->Property(QStringLiteral("gx"));
            // gy is read only when gx exists. A missing coordinate gives link -1, and so does a
            // target cell with no record, through FindSectorIndex.
            const auto gy = gx ? child->Property(QStringLiteral("gy")) : nullptr;
            record.links.push_back(gy ? FindSectorIndex(gx->Value, gy->Value) : -1);
        }
    }
}

// Names share many words, and measuring one costs far more than finding it
// again, so each different word is measured once.
void UniverseMapLayout::MeasureNameWords(std::vector<UniverseSectorRecord>& records, bool showNames,
                                         const TextMeasure& measure) {
    if (showNames) {
        for (UniverseSectorRecord& record : records) {
            record.nameLines = record.name.split(QLatin1Char(' '));
            record.lineSizes.clear();
            for (const QString& word : record.nameLines) {
                const QSize size = Measured(word, measure);
                record.lineSizes.push_back(size);
                // The widest word is kept across calls, so a sector renamed to shorter words does
                // not narrow the cells.
                m_widestWord = std::max(m_widestWord, size.width());
            }
        }
    } else {
        m_widestWord = 0;
    }
    // A widest word of 15 pixels gives max(15, 20) + 4 = 24; a widest word of 50 gives 54.
    m_cellWidth = std::max(m_widestWord, kLeastWordWidth) + 4;
}

// Words join with one blank while the line stays within the widest word;
// the widths add up from the measured words, so nothing is measured twice.
void UniverseMapLayout::WrapSectorNames(std::vector<UniverseSectorRecord>& records, bool showNames,
                                        const TextMeasure& measure) {
    if (!showNames) {
        m_tallestBlock = 0;
        // With names hidden, the height is just the 26 pixels that the circle needs.
        m_cellHeight = m_tallestBlock + 26;
        return;
    }
    const QSize blank = Measured(QStringLiteral(" "), measure);
    const int lineHeight = Measured(QStringLiteral("X"), measure).height();
    for (UniverseSectorRecord& record : records) {
        // Every name starts with one empty line and its zero size, so back() is always valid.
        QStringList lines{QString()};
        std::vector<QSize> sizes{QSize(0, 0)};
        for (int i = 0; i < record.nameLines.size(); ++i) {
            const QString& word = record.nameLines[i];
            // Two blanks in a row split into an empty word, which is skipped.
            if (word.isEmpty())
                continue;
            const int wordWidth = record.lineSizes[static_cast<size_t>(i)].width();
            QString& line = lines.back();
            QSize& size = sizes.back();
            const int joined =
                line.isEmpty() ? wordWidth : size.width() + blank.width() + wordWidth;
            if (joined > m_widestWord && !line.isEmpty()) {
                lines.append(word);
                sizes.push_back(QSize(wordWidth, lineHeight));
            } else {
                line += line.isEmpty() ? word : QLatin1Char(' ') + word;
                size = QSize(joined, lineHeight);
            }
        }
        int block = 0;
        for (const QSize& size : sizes)
            block += size.height();
        // All lines share one height, so the block is line count times the height of "X".
        m_tallestBlock = std::max(m_tallestBlock, block);
        record.lineCount = static_cast<int32_t>(lines.size());
        record.nameLines = std::move(lines);
        record.lineSizes = std::move(sizes);
    }
    // The renderer draws the circle 2 to 22 pixels below the cell top and the names from 24, so 26
    // covers the circle and its gap.
    m_cellHeight = m_tallestBlock + 26;
}

// A sector too far off the grid for any pixel gets no rectangle and is not
// drawn.
void UniverseMapLayout::ComputeCellRects(std::vector<UniverseSectorRecord>& records) const {
    // The 64-bit abs keeps even the most negative int32 coordinate from overflowing.
    constexpr int32_t kFarCell = 100'000;
    for (UniverseSectorRecord& record : records) {
        const bool far =
            std::abs(int64_t{record.x}) > kFarCell || std::abs(int64_t{record.y}) > kFarCell;
        record.cell =
            far ? QRect()
                : QRect(record.x * m_cellWidth, record.y * m_cellHeight, m_cellWidth, m_cellHeight);
    }
}

QPoint UniverseMapLayout::CellToScreen(int32_t x, int32_t y) const {
    // A coordinate for which Round gives no value becomes 0.
    return {mapmath::Round(m_pan.x() + static_cast<double>(m_cellWidth) * x).value_or(0),
            mapmath::Round(m_pan.y() + static_cast<double>(m_cellHeight) * y).value_or(0)};
}

QPoint UniverseMapLayout::CellAt(QPointF pixel) const {
    // Floor keeps pixels left of or above the pan negative: a pan x of 10, a cell width of 24 and
    // pixel 5 give floor(-5/24) = -1.
    return {mapmath::Floor((pixel.x() - m_pan.x()) / m_cellWidth).value_or(-1),
            mapmath::Floor((pixel.y() - m_pan.y()) / m_cellHeight).value_or(-1)};
}
