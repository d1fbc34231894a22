/*
 * Finds a language's resource files in a folder by their names: the language id padded to two
 * digits, then a file number, with an xml (plain) or pck (packed) extension. LanguageEntries lists
 * the matching files in name order and FileNumber reads the number after the prefix.
 * ProposeFileNumber and MergeCandidates build on both, one to suggest the next free file number
 * and the other to list the files a merge can take.
 */
#include "resources/LanguageFiles.h"

#include "platform/PathParts.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace LanguageFiles {
namespace {

bool IsPlain(const QFileInfo& entry) {
    return platform::HasExtension(entry.fileName(), QStringLiteral("xml"));
}

bool IsPacked(const QFileInfo& entry) {
    return platform::HasExtension(entry.fileName(), QStringLiteral("pck"));
}

// The language's files in the folder, plain and packed.
QFileInfoList LanguageEntries(const QString& folder, int32_t langId) {
    const QString prefix = LanguagePrefix(langId);
    QFileInfoList found;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({prefix + "*"}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (IsPlain(entry) || IsPacked(entry))
            found.append(entry);
    return found;
}

// The file number after the prefix; nothing when the rest is no number.
std::optional<int32_t> FileNumber(const QFileInfo& entry, int32_t langId) {
    // For "440012.xml" and language 44, the base name "440012" loses the prefix "44", leaving
    // "0012"; a rest such as "12a", or one too large for toInt, gives nothing.
    const QString rest = entry.completeBaseName().mid(LanguagePrefix(langId).size());
    if (rest.isEmpty() ||
        !std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const int32_t number = rest.toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace

QString LanguagePrefix(int32_t langId) {
    // Zero-padded to at least two digits: 7 gives "07", and 123 stays "123".
    return QStringLiteral("%1").arg(langId, 2, 10, QLatin1Char('0'));
}

QString LanguageFileName(int32_t langId, int32_t fileNumber) {
    return LanguagePrefix(langId) + QStringLiteral("%1").arg(fileNumber, 4, 10, QLatin1Char('0')) +
           QStringLiteral(".xml");
}

int32_t ProposeFileNumber(const QString& folder, int32_t langId) {
    int32_t highest = 0;
    QSet<int32_t> taken;
    for (const QFileInfo& entry : LanguageEntries(folder, langId)) {
        const auto number = FileNumber(entry, langId);
        if (!number)
            continue;
        taken.insert(*number);
        // Only plain files set where the search starts, but packed ones still count as taken: with
        // 440001.xml and 440002.pck, highest is 1, 2 is taken, and 3 is proposed.
        if (IsPlain(entry))
            highest = std::max(highest, *number);
    }
    int32_t proposal = highest + 1;
    while (taken.contains(proposal) && proposal < INT32_MAX)
        ++proposal;
    return proposal;
}

QStringList MergeCandidates(const QString& folder, int32_t langId) {
    QStringList names;
    for (const QFileInfo& entry : LanguageEntries(folder, langId))
        names.append(entry.fileName());
    return names;
}

} // namespace LanguageFiles
