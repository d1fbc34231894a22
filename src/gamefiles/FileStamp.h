// What a document read from its file (on disk, or "catalog::entry"), so that
// a later save to the same file can tell whether something else wrote it in
// between and ask before that change is lost.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace gamefiles {

class FileStamp {
public:
    // Stamps nothing: no save is compared with it.
    FileStamp() = default;
    // The file as it is now: its content as the file driver reads it (size
    // and a hash of the bytes). Taken before a document reads the file, so a
    // change that comes between is seen as a change, never missed.
    static FileStamp Take(const QString& path);
    // The same from a handle the caller opened on the path for reading and
    // has not read from: the stamp is of the very bytes the document read.
    static FileStamp Take(const QString& path, int32_t file);
    // The same from the bytes a document read from the path, as the file
    // driver gives them (unpacked): the file is not read again.
    static FileStamp Take(const QString& path, QByteArrayView content);

    // True when path names the stamped file (another spelling of it too)
    // and its bytes now differ from the stamp's. A new time alone (a touch,
    // a copy of the same bytes) is no change. A save to another file, a file
    // gone since (nothing of it is lost) and an empty stamp compare nothing.
    bool ChangedAt(const QString& path) const;

private:
    struct State {
        bool present = false;
        qint64 size = -1;
        std::size_t hash = 0;
        bool operator==(const State&) const = default;
    };
    static State Read(const QString& path);
    static State Read(int32_t file);
    static State Of(QByteArrayView content);

    QString m_key;
    State m_state;
};

} // namespace gamefiles
