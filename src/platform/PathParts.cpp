/*
 * Splits and joins paths as plain text, treating "\" and "/" alike and never touching the file
 * system. The directory, name and title are all cut at the last separator that lastSeparator
 * finds. The extension is taken from the title only, so a dot in a folder name never counts.
 * BuildPath picks each separator from the text it has built so far, and the extension helpers
 * build on GetFileExt.
 */
#include "platform/PathParts.h"

#include <QStringList>

namespace platform {
namespace {

bool isSeparator(QChar c) {
    return c == u'\\' || c == u'/';
}

// Scans from the end and gives -1 when there is no separator, which callers use as "the whole text
// is a name".
qsizetype lastSeparator(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

bool endsWithSeparator(const QString& text) {
    return !text.isEmpty() && isSeparator(text.back());
}

// "/" when the part after the last "::" already uses it, else "\".
QChar separatorFor(const QString& text) {
    const qsizetype catalog = text.lastIndexOf(QStringLiteral("::"));
    const QString part = catalog < 0 ? text : text.mid(catalog + 2);
    const qsizetype last = lastSeparator(part);
    return last >= 0 && part[last] == u'/' ? u'/' : u'\\';
}

} // namespace

QString GetFileDir(const QString& path) {
    const qsizetype last = lastSeparator(path);
    // "a\b\c.txt" gives "a\b"; a path without a separator gives an empty folder, not ".".
    return last < 0 ? QString() : path.left(last);
}

QString GetFileName(const QString& path) {
    const qsizetype last = lastSeparator(path);
    return last < 0 ? QString() : path.mid(last + 1);
}

QString GetFileExt(const QString& path) {
    // Only a dot of the file name counts: "a.b\c" has no extension.
    const QString name = GetFileTitle(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString GetFileTitle(const QString& path, bool withoutExtension) {
    // lastSeparator gives -1 when there is none, so mid(0) keeps the whole path: "dir/f.tar.gz"
    // gives "f.tar.gz", or "f.tar" without the extension, since only the last dot is cut.
    QString title = path.mid(lastSeparator(path) + 1);
    if (withoutExtension) {
        const qsizetype dot = title.lastIndexOf(u'.');
        if (dot >= 0)
            title.truncate(dot);
    }
    return title;
}

QString GetPathDrive(const QString& path) {
    if (path.size() >= 2 && path[1] == u':')
        return path.left(2);
    // Only a leading "\\" or "//" can start a network path; anything else has no drive.
    if (path.size() < 2 || !isSeparator(path[0]) || !isSeparator(path[1]))
        return {};
    // A network path: up to the separator after the share name.
    qsizetype stop = 2;
    int separators = 0;
    // Stops at the second separator after the leading pair. For "\\srv\share\dir" that is the one
    // before "dir", so the result is "\\srv\share". When there is no second separator, stop ends
    // on the last character and the whole path is kept.
    for (; stop < path.size() - 1; ++stop)
        if (isSeparator(path[stop]) && ++separators == 2)
            break;
    if (stop >= path.size())
        return path;
    if (isSeparator(path[stop]))
        --stop;
    return path.left(stop + 1);
}

QString BuildPath(const QStringList& parts) {
    QString text;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        text += parts[i];
        // For {"C:", "dir", "f.txt"} no part ends with a separator and none uses "/", so the
        // result is "C:\dir\f.txt". A part that already ends with one gets no second separator.
        if (i + 1 < parts.size() && !endsWithSeparator(text))
            text += separatorFor(text);
    }
    // A trailing separator is dropped, so {"a/", "b/"} gives "a/b".
    if (endsWithSeparator(text))
        text.chop(1);
    return text;
}

bool HasExtension(const QString& path, const QString& extension) {
    return GetFileExt(path).compare(extension, Qt::CaseInsensitive) == 0;
}

// A path ending in "." only gets the extension appended, so "file." becomes "file.xml". False
// means the extension was already there in any letter case.
bool EnsureExtension(QString& path, const QString& extension) {
    if (HasExtension(path, extension))
        return false;
    if (!path.endsWith(u'.'))
        path += u'.';
    path += extension;
    return true;
}

bool AddPatternExtension(QString& name, const QString& patterns) {
    // Only the first pattern before ";" counts. A pattern such as "*.*" gives "*", which is
    // refused, as is any pattern with "?".
    const QString extension = GetFileExt(patterns.section(u';', 0, 0).trimmed());
    if (!GetFileExt(name).isEmpty() || extension.isEmpty() || extension.contains(u'*') ||
        extension.contains(u'?'))
        return false;
    return EnsureExtension(name, extension);
}

} // namespace platform
