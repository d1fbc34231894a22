#include "gamefiles/FileStamp.h"

#include "gamefiles/mdlZorvFD.h"

#include <QDir>
#include <QFileInfo>
#include <QHashFunctions>

#include <algorithm>

namespace gamefiles {
namespace {

const QString kCatalogSeparator = QStringLiteral("::");
// Content is hashed in pieces of this size, as the file driver reads it.
constexpr qsizetype kChunk = 1 << 16;

// One spelling per file: the disk path resolved, and an entry's inner path
// with "\" and in lower case, as catalog look-ups ignore letter case.
QString KeyOf(const QString& path) {
    const qsizetype split = path.indexOf(kCatalogSeparator);
    const QFileInfo outer(split < 0 ? path : path.left(split));
    QString key = outer.canonicalFilePath();
    if (key.isEmpty())
        key = QDir::cleanPath(outer.absoluteFilePath());
    if (split >= 0)
        key += kCatalogSeparator +
               path.mid(split + kCatalogSeparator.size()).replace(u'/', u'\\').toLower();
    return key;
}

} // namespace

FileStamp FileStamp::Take(const QString& path) {
    FileStamp stamp;
    if (!path.isEmpty()) {
        stamp.m_key = KeyOf(path);
        stamp.m_state = Read(path);
    }
    return stamp;
}

FileStamp FileStamp::Take(const QString& path, int32_t file) {
    FileStamp stamp;
    stamp.m_key = KeyOf(path);
    stamp.m_state = Read(file);
    return stamp;
}

FileStamp FileStamp::Take(const QString& path, QByteArrayView content) {
    FileStamp stamp;
    stamp.m_key = KeyOf(path);
    stamp.m_state = Of(content);
    return stamp;
}

bool FileStamp::ChangedAt(const QString& path) const {
    if (m_key.isEmpty() || path.isEmpty() || KeyOf(path) != m_key)
        return false;
    const State now = Read(path);
    return now.present && now != m_state;
}

FileStamp::State FileStamp::Read(const QString& path) {
    const mdlZorvFD::FileHandle file(mdlZorvFD::ZorvFD_OpenFile(path, 0, 0, 0));
    if (file.get())
        return Read(file.get());
    // A file that exists but cannot be read keeps no size or bytes, so it
    // differs from any stamp of a file that was read.
    State state;
    state.present = mdlZorvFD::ZorvFD_FileExists(path) != 0;
    return state;
}

FileStamp::State FileStamp::Read(int32_t file) {
    State state;
    state.present = true;
    state.size = mdlZorvFD::ZorvFD_FileSize(file);
    // A fast hash of the process is enough: a stamp lives only as long as
    // the document, and it tells an accidental change, not a forged one.
    QByteArray chunk(kChunk, Qt::Uninitialized);
    while (const int32_t got =
               mdlZorvFD::ZorvFD_ReadFile(file, chunk.data(), int32_t(chunk.size())))
        state.hash = qHash(QByteArrayView(chunk.constData(), got), state.hash);
    return state;
}

FileStamp::State FileStamp::Of(QByteArrayView content) {
    State state;
    state.present = true;
    state.size = content.size();
    for (qsizetype at = 0; at < content.size(); at += kChunk)
        state.hash = qHash(content.sliced(at, std::min(kChunk, content.size() - at)), state.hash);
    return state;
}

} // namespace gamefiles
