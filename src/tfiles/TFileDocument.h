// The open T-file of the DIV Avuruz and every edit made to it. Windows and
// panels change lines only through here: each edit is one call returning
// success, with the reason of a failure in LastError, and a signal follows
// every change, so the object list, the raw value page and the panels, which
// listen to it (TFileDocumentListener), cannot drift apart.
#pragma once

#include "gamefiles/FileStamp.h"
#include "gamefiles/SaveCheck.h"
#include "tfiles/clsTxtParser.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TFileDocument : public QObject {
    Q_OBJECT

public:
    using Record = std::shared_ptr<clsTXTObject>;

    enum class OpenResult { Loaded, NotOpened, NotLoaded };
    using SaveResult = gamefiles::SaveResult;

    explicit TFileDocument(QObject* parent = nullptr);
    ~TFileDocument() override;

    // The loaded file; an empty parser before the first successful open.
    clsTxtParser& Parser() const { return *m_parser; }
    std::shared_ptr<clsTxtParser> SharedParser() const { return m_parser; }
    // "" while no file is open.
    QString FileName() const { return m_parser->FileName; }
    bool IsOpen() const { return !FileName().isEmpty(); }
    // The file holds changes not saved yet.
    bool Modified() const { return m_modified; }
    // Why the last call that failed did; every such call clears it first.
    QString LastError() const { return m_lastError; }

    // Opens the path (on disk or "catalog::entry") with the file driver and
    // loads it. On failure nothing changes: the file open before stays open
    // with its edits; LastError holds the driver's or the parser's reason.
    OpenResult Open(const QString& path);
    // Writes the file through the file driver; typeCode 1 plain, 2 packed,
    // 0 as the file is. Writes nothing over what overwrite does not allow
    // (FileExists, FileChanged). The file name becomes the path once written.
    SaveResult Save(const QString& path, int32_t typeCode, gamefiles::Overwrite overwrite);

    // Each change below is one call that makes all of its change or none,
    // then tells of each line it added, moved, changed or removed, and of a
    // change of Modified. Refused, it leaves the reason in LastError.

    // Stores a number, or a text given as QString; refused for a value the
    // line does not have, a text that would not read back as this value
    // (";", a line break, a control character, more than 4096 bytes), or
    // one that the value's 8-bit text cannot hold (a value shown as Latin-1
    // keeps its untouched bytes).
    bool SetValue(const Record& record, int32_t index, const QVariant& value);
    // Several values of one line, each as SetValue stores it: all, or none.
    using Values = std::vector<std::pair<int32_t, QVariant>>;
    bool SetValues(const Record& record, const Values& values);
    // Refuses an empty name, and one SetValue would refuse as a text.
    bool SetObjectName(const Record& record, const QString& name);
    // A new line of the kind with valueCount values, the last its ID string
    // named by NewObjectName, before `before` or at the end.
    Record InsertObject(const Record& before, int32_t kind, int32_t valueCount);
    // A new line of the kind with the values of source (which may belong to
    // another file, also one closed since), named by NewObjectName.
    Record PasteObject(const Record& source, const Record& before, int32_t kind);
    // The line to its new place before `before`, or to the end: a new line
    // there takes its values, name included, and it leaves the file. Gives
    // the new line.
    Record MoveObject(const Record& record, const Record& before);
    bool RemoveObject(const Record& record);
    // A change that a model laid over the line (a ship's turrets and guns)
    // makes in several steps of its own; true when it was made. The reason
    // the edit gives for refusing, or an error it raises, becomes LastError.
    bool EditLine(const Record& record, const std::function<bool(QString& error)>& edit);

    // "NEW_OBJECT_" and one more than the greatest number in use.
    QString NewObjectName() const;
    // Stamps the kind number on every line.
    void SetKind(int32_t kind);

signals:
    // Each call emits its signals once its changes are all made.

    // A new file was loaded: its lines replaced the old ones.
    void DocumentReset();
    // Open or Save put the file under another name.
    void FileNameChanged(const QString& fileName);
    // Places are 0-based positions in the file.
    void ObjectAdded(const TFileDocument::Record& record, int index);
    // The values of `from` went to `to`, placed at index; `from` left the file.
    void ObjectMoved(const TFileDocument::Record& from, const TFileDocument::Record& to, int index);
    void ObjectChanged(const TFileDocument::Record& record);
    // The line that stood at index left the file.
    void ObjectRemoved(const TFileDocument::Record& record, int index);
    // Once per change of Modified.
    void ModifiedChanged(bool modified);

private:
    // False, keeping the reason.
    bool Fail(const QString& reason);
    // False, with the store's reason for the change it just refused.
    bool StoreRefused();
    bool NameInUse(const QString& name) const;
    // The value as the line stores it: a text in the encoding its old bytes
    // were read in; nothing, with the reason, when it cannot be stored.
    std::optional<QVariant> Storable(const Record& record, int32_t index, const QVariant& value,
                                     const QString& subject);
    // Writes the values, all checked; a write the store refuses puts back
    // those written before it.
    bool WriteValues(const Record& record, const Values& values);
    // The ID string as SetObjectName checks and stores it, untold.
    bool WriteName(const Record& record, const QString& name);
    // A new line of the kind before `before`, filled by fill and named
    // NewObjectName unless keepName; nothing, and no line left behind, when
    // a step fails.
    Record MakeLine(const Record& before, int32_t kind,
                    const std::function<bool(clsTXTObject& line)>& fill, bool keepName);
    // Tells of the line made, if any, and gives it.
    Record Added(const Record& line);
    // Tells of the change of the line; true.
    bool LineChanged(const Record& record);
    // The position of a line of this file, -1 for none.
    int PlaceOf(const clsTXTObject& record) const;
    // The parser or a line holds a change the file does not.
    bool StoreDirty() const;
    // Marks the file modified when the store holds a change.
    void Changed();
    // Takes the flag as the store has it, then tells of the file loaded
    // anew when reset, and of its name and the flag where they changed.
    void Settle(const QString& nameBefore, bool reset);
    // Emits ModifiedChanged when the flag changes.
    void SetModified(bool modified);

    std::shared_ptr<clsTxtParser> m_parser;
    gamefiles::FileStamp m_stamp;
    bool m_modified = false;
    QString m_lastError;
};
