/*
 * Holds the loaded parser and carries out every edit of it. Each public change clears m_lastError
 * and checks its input. Values are converted by Storable and written by WriteValues, which undoes
 * a partial write; new lines are built by MakeLine, which removes a half-made line. After success
 * a line signal is emitted and Changed raises Modified from the store's dirty state. Open and Save
 * end in Settle, which takes the flag from the store and emits the reset, name and flag signals in
 * that order.
 */
#include "tfiles/TFileDocument.h"

#include "gamefiles/mdlZorvFD.h"
#include "gamefiles/mdlZorvObjects.h"
#include "tfiles/TxtValue.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

namespace {

// Prefix of the names NewObjectName makes; NewObjectNumber reads the number after it.
const QString kNewObject = QStringLiteral("NEW_OBJECT");

using mdlZorvFD::FileHandle;

// The number after "NEW_OBJECT_" in a name; nothing when there is none.
std::optional<int64_t> NewObjectNumber(const QString& name) {
    // Example: "NEW_OBJECT_12" leaves "_12", the separator is dropped, and 12 is read.
    // "NEW_OBJECT" alone leaves "", which does not parse and gives nothing.
    if (!name.contains(kNewObject))
        return std::nullopt;
    QString rest = name.right(name.size() - kNewObject.size());
    if (rest.size() > 1)
        rest.remove(0, 1);
    bool ok = false;
    const qlonglong number = rest.toLongLong(&ok);
    // Negative numbers and text that is not a number are not counted.
    if (!ok || number < 0)
        return std::nullopt;
    return number;
}

} // namespace

TFileDocument::TFileDocument(QObject* parent)
    : QObject(parent), m_parser(std::make_shared<clsTxtParser>()) {}

TFileDocument::~TFileDocument() = default;

bool TFileDocument::Fail(const QString& reason) {
    m_lastError = reason;
    return false;
}

bool TFileDocument::StoreRefused() {
    return Fail(mdlZorvObjects::GetLastErrorText());
}

bool TFileDocument::StoreDirty() const {
    // With no file name the document is never dirty, whatever the parser holds.
    return IsOpen() && m_parser->CheckDirty();
}

void TFileDocument::SetModified(bool modified) {
    // An unchanged flag emits nothing, so ModifiedChanged fires once per real change.
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

void TFileDocument::Changed() {
    // A change never makes the file clean, so a modified one is not asked.
    if (!m_modified)
        SetModified(StoreDirty());
}

void TFileDocument::Settle(const QString& nameBefore, bool reset) {
    // Unlike Changed, this can clear the flag: after a load or a save it matches the store. The
    // reset is emitted first, so listeners rebuild before hearing of the name and the flag.
    const bool modified = StoreDirty();
    const bool flagged = modified != m_modified;
    m_modified = modified;
    if (reset)
        emit DocumentReset();
    if (FileName() != nameBefore)
        emit FileNameChanged(FileName());
    if (flagged)
        emit ModifiedChanged(modified);
}

TFileDocument::OpenResult TFileDocument::Open(const QString& path) {
    m_lastError.clear();
    const FileHandle file(mdlZorvFD::ZorvFD_OpenFile(path, 0, 0, 0));
    if (!file.get()) {
        Fail(mdlZorvFD::GetLastErrorText());
        return OpenResult::NotOpened;
    }
    // A fresh parser, so a file that fails to load leaves the open one alone.
    auto parser = std::make_shared<clsTxtParser>();
    if (!parser->Load(file.get())) {
        Fail(parser->GetLastError());
        return OpenResult::NotLoaded;
    }
    // The old name is read before the parser is replaced, so Settle can tell whether it changed.
    const QString before = FileName();
    parser->FileName = path;
    m_parser = std::move(parser);
    // The stamp of the opened file is what Save later hands to SaveRefusal.
    m_stamp = gamefiles::FileStamp::Take(path, file.get());
    Settle(before, true);
    return OpenResult::Loaded;
}

TFileDocument::SaveResult TFileDocument::Save(const QString& path, int32_t typeCode,
                                              gamefiles::Overwrite overwrite) {
    m_lastError.clear();
    // A refusal returns its own result, writes nothing and leaves LastError empty.
    if (const auto refusal = gamefiles::SaveRefusal(m_stamp, path, overwrite))
        return *refusal;
    const FileHandle file(mdlZorvFD::ZorvFD_OpenFile(path, 1, 1, typeCode));
    if (!file.get()) {
        Fail(mdlZorvFD::GetLastErrorText());
        return SaveResult::NotOpened;
    }
    // A failed write leaves the name, the stamp and the flag as they were.
    if (!m_parser->Save(file.get())) {
        Fail(m_parser->GetLastError());
        return SaveResult::NotWritten;
    }
    const QString before = FileName();
    m_parser->FileName = path;
    m_stamp = gamefiles::FileStamp::Take(path);
    Settle(before, false);
    return SaveResult::Saved;
}

bool TFileDocument::SetValue(const Record& record, int32_t index, const QVariant& value) {
    return SetValues(record, {{index, value}});
}

bool TFileDocument::SetValues(const Record& record, const Values& values) {
    m_lastError.clear();
    Values stored;
    // Every value is checked and converted before any is written. On a 10-value line, {{2, "a"},
    // {99, 1}} fails at 99 with nothing stored.
    for (const auto& [index, value] : values) {
        if (!record || index < 0 || index >= record->size())
            return Fail(QStringLiteral("The object has no value at offset %1.").arg(index));
        const std::optional<QVariant> bytes =
            Storable(record, index, value, QStringLiteral("A value"));
        if (!bytes)
            return false;
        stored.emplace_back(index, *bytes);
    }
    // LineChanged always gives true, so the result is that of WriteValues.
    return WriteValues(record, stored) && LineChanged(record);
}

bool TFileDocument::SetObjectName(const Record& record, const QString& name) {
    m_lastError.clear();
    return WriteName(record, name) && LineChanged(record);
}

bool TFileDocument::LineChanged(const Record& record) {
    emit ObjectChanged(record);
    Changed();
    return true;
}

bool TFileDocument::WriteName(const Record& record, const QString& name) {
    if (name.isEmpty())
        return Fail(QStringLiteral("The name cannot be empty."));
    if (!record || record->size() < 1)
        return Fail(QStringLiteral("The object has no ID string."));
    // The ID string is the last value: on a 15-value line it is index 14.
    const int32_t index = record->size() - 1;
    const std::optional<QVariant> bytes = Storable(record, index, name, QStringLiteral("The name"));
    return bytes && WriteValues(record, {{index, *bytes}});
}

std::optional<QVariant> TFileDocument::Storable(const Record& record, int32_t index,
                                                const QVariant& value, const QString& subject) {
    // A value that is not text is stored as given. Text is re-encoded the way the old bytes were.
    if (value.typeId() != QMetaType::QString)
        return value;
    const std::optional<QByteArray> bytes =
        tfiles::EncodeLike(record->Value(index), value.toString(), m_lastError);
    if (!bytes)
        return std::nullopt;
    // Refused now, where the save would refuse the whole file later.
    m_lastError = tfiles::UnstorableReason(*bytes, subject);
    if (!m_lastError.isEmpty())
        return std::nullopt;
    return QVariant(*bytes);
}

bool TFileDocument::WriteValues(const Record& record, const Values& values) {
    Values written;
    for (const auto& [index, value] : values) {
        // The old value is kept first, so a refusal can restore, newest first, the values already
        // written. The refused index itself needs no undo.
        const QVariant old = record->Value(index);
        if (!record->SetValue(index, value)) {
            StoreRefused();
            for (auto undo = written.rbegin(); undo != written.rend(); ++undo)
                record->SetValue(undo->first, undo->second);
            return false;
        }
        written.emplace_back(index, old);
    }
    return true;
}

int TFileDocument::PlaceOf(const clsTXTObject& record) const {
    // Places in UnsortedObjects are shifted down by one to give 0-based positions. Callers treat
    // any negative result as not in this file.
    return m_parser->UnsortedObjects.indexOf(record.Key()) - 1;
}

TFileDocument::Record TFileDocument::MakeLine(const Record& before, int32_t kind,
                                              const std::function<bool(clsTXTObject& line)>& fill,
                                              bool keepName) {
    // A null before appends. A before line of another file is refused before anything is created.
    if (before && PlaceOf(*before) < 0) {
        Fail(QStringLiteral("The object to insert before is not in this file."));
        return nullptr;
    }
    Record line;
    try {
        // The parser may give null, with its reason, or throw. Both end with no line left.
        line = m_parser->CreateObject(before.get());
        if (!line) {
            Fail(m_parser->GetLastError());
            return nullptr;
        }
        line->otype = kind;
        // fill runs first; the name is written only if it succeeds. MoveObject passes keepName so
        // the copy keeps the moved line's name. A false or an exception falls through to removing
        // the half-made line.
        if (fill(*line) && (keepName || WriteName(line, NewObjectName())))
            return line;
    } catch (const std::exception& failure) {
        Fail(QString::fromUtf8(failure.what()));
    }
    if (line)
        m_parser->RemoveObject(*line);
    return nullptr;
}

TFileDocument::Record TFileDocument::InsertObject(const Record& before, int32_t kind,
                                                  int32_t valueCount) {
    m_lastError.clear();
    // Counts of zero or less are refused before a line exists; ucTurret::CreateObject gives 0 for
    // any kind but its own.
    if (valueCount < 1) {
        Fail(QStringLiteral("No line of this kind can be made."));
        return nullptr;
    }
    return Added(MakeLine(
        before, kind,
        [&](clsTXTObject& made) { return made.Construct(valueCount) || StoreRefused(); }, false));
}

TFileDocument::Record TFileDocument::PasteObject(const Record& source, const Record& before,
                                                 int32_t kind) {
    m_lastError.clear();
    if (!source) {
        Fail(QStringLiteral("There is no object to paste."));
        return nullptr;
    }
    return Added(MakeLine(
        before, kind, [&](clsTXTObject& made) { return source->CopyTo(made) || StoreRefused(); },
        false));
}

TFileDocument::Record TFileDocument::Added(const Record& line) {
    if (line) {
        // The place is read after insertion, so it is the new line's own position.
        emit ObjectAdded(line, PlaceOf(*line));
        Changed();
    }
    return line;
}

TFileDocument::Record TFileDocument::MoveObject(const Record& record, const Record& before) {
    m_lastError.clear();
    if (!record || PlaceOf(*record) < 0) {
        Fail(QStringLiteral("The object is not in this file."));
        return nullptr;
    }
    // The move is a copy into a new line, then removal of the old one inside fill. If the removal
    // fails, MakeLine deletes the copy and the old line stays.
    const Record line = MakeLine(
        before, record->otype,
        [&](clsTXTObject& made) {
            if (!record->CopyTo(made))
                return StoreRefused();
            return m_parser->RemoveObject(*record) || Fail(m_parser->GetLastError());
        },
        true);
    if (!line)
        return nullptr;
    // The place is read after the old line has left the file.
    emit ObjectMoved(record, line, PlaceOf(*line));
    Changed();
    return line;
}

bool TFileDocument::RemoveObject(const Record& record) {
    m_lastError.clear();
    if (!record)
        return Fail(QStringLiteral("There is no object to remove."));
    // The place is read before removal, since afterwards the line has none.
    const int place = PlaceOf(*record);
    if (!m_parser->RemoveObject(*record))
        return Fail(m_parser->GetLastError());
    emit ObjectRemoved(record, place);
    Changed();
    return true;
}

bool TFileDocument::EditLine(const Record& record,
                             const std::function<bool(QString& error)>& edit) {
    m_lastError.clear();
    bool made = false;
    try {
        // The edit writes its own reason into m_lastError; an exception's text replaces it.
        made = edit(m_lastError);
    } catch (const std::exception& failure) {
        Fail(QString::fromUtf8(failure.what()));
    }
    if (made)
        return LineChanged(record);
    // What the model wrote before it gave up is not taken back here; the
    // file then holds a change, and a closing window must ask about it.
    Changed();
    return false;
}

QString TFileDocument::NewObjectName() const {
    int64_t greatest = 0;
    // With no numbered names, greatest stays 0 and the first name is "NEW_OBJECT_1".
    for (const Record& object : m_parser->objects)
        if (const std::optional<int64_t> number = NewObjectNumber(object->ObjectName()))
            greatest = std::max(greatest, *number);
    // At the largest int64 the increment would overflow, so the count starts again from 1 and the
    // loop looks for a free name.
    if (greatest == std::numeric_limits<int64_t>::max())
        greatest = 0;
    // A number in use in another spelling ("NEW_OBJECT_007") is skipped.
    QString name;
    do
        name = kNewObject + u'_' + QString::number(++greatest);
    while (NameInUse(name));
    return name;
}

bool TFileDocument::NameInUse(const QString& name) const {
    for (const Record& object : m_parser->objects)
        if (QString::compare(object->ObjectName(), name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TFileDocument::SetKind(int32_t kind) {
    // No signal is emitted and Modified is left as it is.
    for (const Record& object : m_parser->objects)
        object->otype = kind;
}
