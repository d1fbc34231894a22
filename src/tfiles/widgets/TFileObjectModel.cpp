/*
 * Presents a document's lines as a flat Qt table with one row per line. The first column's text
 * mode is picked by SetNameIdx (panel name, panel race, or ID string), and an optional "Class"
 * column comes from the panel. The model keeps its own list of records in step with the document
 * through the listener events, one row at a time, and rebuilds it whole on DocumentReset and
 * SetSorted. RowOf builds a record-to-row map lazily; every edit of the row list calls Reindex
 * with the first row it shifted, so the next lookup refreshes only the rows from there.
 */
#include "tfiles/widgets/TFileObjectModel.h"

#include "tfiles/widgets/EditingPanel.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace {

// A panel member that fails shows its bracketed error text in the list.
template <class Call> QString PanelText(Call call, const char* failure) {
    // Only std::exception is turned into the bracketed failure text; the failure text is read as
    // Latin-1.
    try {
        return call();
    } catch (const std::exception&) {
        return QString::fromLatin1(failure);
    }
}

// The width of a text as the sum of its characters' advances, Latin-1
// advances asked once. A text outside the basic plane is measured whole.
class TextWeigher {
public:
    // -1 marks an advance not yet asked for. The weigher holds a reference, so it must not outlive
    // the metrics it was given.
    explicit TextWeigher(const QFontMetrics& metrics) : m_metrics(metrics) { m_latin1.fill(-1); }

    int Width(const QString& text) {
        int width = 0;
        for (const QChar character : text) {
            // A surrogate half has no advance of its own, so the whole text is measured at once.
            if (character.isSurrogate())
                return m_metrics.horizontalAdvance(text);
            width += Advance(character);
        }
        return width;
    }

private:
    int Advance(QChar character) {
        // Only code points below 256 are cached; higher ones are asked each time.
        if (character.unicode() >= m_latin1.size())
            return m_metrics.horizontalAdvance(character);
        int& advance = m_latin1[character.unicode()];
        if (advance < 0)
            advance = m_metrics.horizontalAdvance(character);
        return advance;
    }

    const QFontMetrics& m_metrics;
    std::array<int, 256> m_latin1;
};

} // namespace

TFileObjectModel::TFileObjectModel(TFileDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document) {
    // The rows stay empty until DocumentReset or SetSorted calls Fill; the constructor fills
    // nothing itself.
    ListenTo(&document, *this);
    connect(&document, &TFileDocument::DocumentReset, this, &TFileObjectModel::Fill);
}

void TFileObjectModel::SetPanel(EditingPanel* panel) {
    // Every text comes from the panel, so all views must reload.
    beginResetModel();
    m_panel = panel;
    endResetModel();
}

void TFileObjectModel::SetNameIdx(int32_t nameIdx) {
    m_nameIdx = nameIdx;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
    // With no rows, index(0, 0) would be invalid, so only the header change is announced.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void TFileObjectModel::SetClassColumn(bool shown) {
    if (shown == m_classColumn)
        return;
    if (shown) {
        // The flag flips between begin and end, so views see the column count change inside the
        // notification, as Qt requires.
        beginInsertColumns({}, 1, 1);
        m_classColumn = true;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, 1, 1);
        m_classColumn = false;
        endRemoveColumns();
    }
}

void TFileObjectModel::SetSorted(bool sorted) {
    m_sorted = sorted;
    // Lines() now picks the other collection, so the rows are rebuilt.
    Fill();
}

const platform::KeyedCollection<clsTXTObject>& TFileObjectModel::Lines() const {
    const clsTxtParser& parser = m_document.Parser();
    return m_sorted ? parser.objects : parser.UnsortedObjects;
}

int TFileObjectModel::LineRow(const clsTXTObject& record) const {
    // The collection's position less one is the row; the callers clamp the result into the row
    // range.
    return Lines().indexOf(record.Key()) - 1;
}

void TFileObjectModel::Fill() {
    // The lines are read before the reset starts. Reindex(0) makes the next RowOf clear the map
    // and rebuild it whole.
    const platform::KeyedCollection<clsTXTObject>& lines = Lines();
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(static_cast<std::size_t>(lines.count()));
    for (const Record& record : lines)
        m_rows.push_back(record);
    Reindex(0);
    endResetModel();
}

void TFileObjectModel::Document_ObjectAdded(const Record& record, int) {
    // Clamped to 0..rowCount, so the new row may also be appended. Rows from there shift down,
    // which is why Reindex(row) follows.
    const int row = std::clamp(LineRow(*record), 0, rowCount());
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, record);
    Reindex(row);
    endInsertRows();
}

void TFileObjectModel::Document_ObjectMoved(const Record& from, const Record& to, int) {
    const int row = RowOf(from.get());
    if (row < 0)
        return;
    // Where the line stands now, counted without the row it leaves.
    const int place = std::clamp(LineRow(*to), 0, rowCount() - 1);
    // Qt counts the destination before the move, so a move down names the row after the target:
    // row 2 moving to place 5 passes 6. Equal row and place make beginMoveRows return false, and
    // endMoveRows must then not be called.
    const bool moves = beginMoveRows({}, row, row, {}, place > row ? place + 1 : place);
    // The old record's entry is dropped now; otherwise it would map a record that is no longer
    // listed to a row.
    m_rowOf.remove(from.get());
    m_rows[static_cast<std::size_t>(row)] = to;
    if (!moves) {
        // Moved to where it stood: the row shows the new line.
        Reindex(row);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return;
    }
    const auto moved = m_rows.begin() + row;
    if (place > row)
        std::rotate(moved, moved + 1, m_rows.begin() + place + 1);
    else
        std::rotate(m_rows.begin() + place, moved, moved + 1);
    // Every row from the lower end of the move onward may stand at a new position.
    Reindex(std::min(row, place));
    endMoveRows();
}

void TFileObjectModel::Document_ObjectChanged(const Record& record) {
    const int row = RowOf(record.get());
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TFileObjectModel::Document_ObjectRemoved(const Record& record, int) {
    const int row = RowOf(record.get());
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    // The record is removed from the map as well, since Reindex only rewrites the entries of rows
    // still listed.
    m_rowOf.remove(record.get());
    Reindex(row);
    endRemoveRows();
}

void TFileObjectModel::Reindex(int fromRow) {
    // Reindex only ever lowers the mark, so after two edits before a lookup the earlier starting
    // row still counts.
    m_indexedRows = std::min(m_indexedRows, fromRow);
}

TFileObjectModel::Record TFileObjectModel::RecordAt(int row) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    return m_rows[static_cast<std::size_t>(row)];
}

int TFileObjectModel::RowOf(const clsTXTObject* record) const {
    // A large list is filled often and searched seldom: index it on demand.
    if (m_indexedRows < rowCount()) {
        if (m_indexedRows == 0)
            m_rowOf.clear();
        m_rowOf.reserve(static_cast<qsizetype>(m_rows.size()));
        for (int row = m_indexedRows; row < rowCount(); ++row)
            m_rowOf.insert(m_rows[static_cast<std::size_t>(row)].get(), row);
        m_indexedRows = rowCount();
    }
    const int row = m_rowOf.value(record, -1);
    // Entries at or past the row count are treated as missing.
    return row < rowCount() ? row : -1;
}

QString TFileObjectModel::DisplayName(const clsTXTObject& record) const {
    const QString name = m_panel ? PanelText([&] { return m_panel->GetResourceName(record); },
                                             "[error getting description]")
                                 : QString();
    // Empty panel text, or no panel at all, falls back to the ID string.
    return name.isEmpty() ? record.ObjectName() : name;
}

QString TFileObjectModel::ItemText(const clsTXTObject& record) const {
    switch (m_nameIdx) {
    case kDisplayName:
        return DisplayName(record);
    case kRace: {
        const QString race =
            m_panel ? PanelText([&] { return m_panel->GetRace(record); }, "[error getting race]")
                    : QString();
        return race.isEmpty() ? record.ObjectName() : race;
    }
    default:
        return record.ObjectName();
    }
}

QString TFileObjectModel::ClassText(const clsTXTObject& record) const {
    return m_panel ? PanelText([&] { return m_panel->GetClass(record); }, "[error getting class]")
                   : QString();
}

std::vector<int> TFileObjectModel::WidestRows(int column, const QFontMetrics& metrics,
                                              int count) const {
    TextWeigher weigher(metrics);
    std::vector<std::pair<int, int>> widths; // width, row
    widths.reserve(m_rows.size());
    for (int row = 0; row < rowCount(); ++row) {
        const clsTXTObject& record = *m_rows[static_cast<std::size_t>(row)];
        // Every row is measured with the same weigher, so each Latin-1 advance is asked for only
        // once for the whole list.
        widths.emplace_back(weigher.Width(column == 0 ? ItemText(record) : ClassText(record)), row);
    }
    // A count beyond the row count takes every row. partial_sort then orders only the widest ones,
    // largest width first.
    const auto widest = widths.begin() + std::min<std::ptrdiff_t>(count, std::ssize(widths));
    std::partial_sort(widths.begin(), widest, widths.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> rows;
    for (auto entry = widths.begin(); entry != widest; ++entry)
        rows.push_back(entry->second);
    return rows;
}

QModelIndex TFileObjectModel::index(int row, int column, const QModelIndex& parent) const {
    // Column 1 exists only while the class column is shown.
    const bool inside = row >= 0 && static_cast<std::size_t>(row) < m_rows.size() && column >= 0 &&
                        column < (m_classColumn ? 2 : 1);
    if (!inside || parent.isValid())
        return {};
    return createIndex(row, column);
}

Qt::ItemFlags TFileObjectModel::flags(const QModelIndex& index) const {
    // Indexes that belong to another model get the base class's flags.
    if (!index.isValid() || index.model() != this)
        return QAbstractTableModel::flags(index);
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

int TFileObjectModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TFileObjectModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (m_classColumn ? 2 : 1);
}

QVariant TFileObjectModel::data(const QModelIndex& index, int role) const {
    // Only display text is given; every other role is empty.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const clsTXTObject& record = *m_rows[static_cast<std::size_t>(index.row())];
    return index.column() == 0 ? ItemText(record) : ClassText(record);
}

QVariant TFileObjectModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 1)
        return QStringLiteral("Class");
    switch (m_nameIdx) {
    case kDisplayName:
        return QStringLiteral("Name");
    case kRace:
        return QStringLiteral("Race");
    default:
        return QStringLiteral("ID");
    }
}
