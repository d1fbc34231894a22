/*
 * Widget-free helpers: recent-file list upkeep, splitting the "catalog::inner" paths that the
 * virtual file system writes as real names, language-name lookup, a bounds check that throws, and
 * text unescaping. It also builds the value-list rows for the common head and tail fields of a
 * text-file line and for its price. Rows come out as plain ListRow values, and mdlCommonWidgets
 * adds them to a tree.
 */
#include "common/mdlCommon.h"

#include "common/mdlCommonGlobals.h"
#include "platform/ZorvError.h"
#include "shell/mdlZorvConst.h"
#include "tfiles/TxtValue.h"
#include "tfiles/WareValues.h"
#include "tfiles/clsTXTObject.h"
#include "tfiles/mdlZorvShips.h"

#include <cmath>
#include <optional>

namespace mdlCommon {
namespace {

const QString kCatalogSeparator = QStringLiteral("::");
const QString kNotAvailable = QStringLiteral("N/A");
// The row of the value at the index, or the missing row of its caption.
ListRow ValueRow(const QString& caption, std::optional<int32_t> index, const QString& value) {
    // With no index the row is the missing-value row. Otherwise the tag holds the index as a
    // number and the third column shows it as text.
    if (!index)
        return MissingValueRow(caption);
    return {caption, value, *index, QString::number(*index)};
}

ListRow PlainValueRow(const clsTXTObject& object, const QString& caption,
                      std::optional<int32_t> index) {
    // The line's value is read only when the index exists.
    return ValueRow(caption, index, index ? tfiles::ValueText(object.Value(*index)) : QString());
}

} // namespace

void AddRecentFile(const QString& path, QStringList& list) {
    list.removeOne(path);
    list.prepend(path);
    // Adding grows the list by at most one, so a single removal at the limit drops the oldest
    // entry. With a limit of 5, a new path on a full list makes 6 entries and removeAt(5) drops
    // the last.
    if (list.size() > clsSettings::MaxRecentFiles)
        list.removeAt(clsSettings::MaxRecentFiles);
}

void RemoveRecentFile(const QString& path, QStringList& list) {
    list.removeOne(path);
}

QString GetVFSCatalogPart(const QString& path) {
    // The first "::" splits the path. "a.cat::maps\x.txt" gives catalog part "a.cat" and file part
    // "maps\x.txt".
    const qsizetype separator = path.indexOf(kCatalogSeparator);
    return separator < 0 ? path : path.left(separator);
}

QString GetVFSFilePart(const QString& path) {
    const qsizetype separator = path.indexOf(kCatalogSeparator);
    return separator < 0 ? QString() : path.mid(separator + kCatalogSeparator.size());
}

QString GetLanguageName(int32_t languageId) {
    const auto& ids = mdlZorvConst::LanguageIDs;
    // The first position holding the id is used, and the name is taken from the same position of
    // LanguageNames.
    for (int32_t i = ids.lower(); i <= ids.upper(); ++i) {
        if (ids[i] == languageId)
            return mdlZorvConst::LanguageNames.contains(i) ? mdlZorvConst::LanguageNames[i]
                                                           : QString();
    }
    return {};
}

void RaiseIndexError(int32_t index, int32_t lower, int32_t upper, const QString& source) {
    // Both bounds are inclusive.
    if (index < lower || index > upper)
        throw platform::ZorvError(kListIndexError, source,
                                  QStringLiteral("List index out of bounds."));
}

bool GetCommonFieldCaption(const clsTXTObject& object, int32_t index, QString& caption) {
    // Values 0 and 1 are checked first, so even on a very short line they get head captions.
    if (index == 0 || index == 1) {
        caption = GetArrayString(mdlZorvConst::CommonFieldCaptions, index);
        return true;
    }
    const int32_t size = object.size();
    if (index >= size - 6) {
        // Tail captions count down from the end. For a line of size 20, index 14 takes caption 4
        // and index 18 takes caption 0.
        caption = GetArrayString(mdlZorvConst::CommonTailCaptions, size - index - 2);
        return true;
    }
    return false;
}

ListRow MissingValueRow(const QString& caption) {
    return {caption, kNotAvailable, kMissingValueTag, QString()};
}

QList<ListRow> CommonHeadRows(const clsTXTObject& object) {
    QList<ListRow> rows;
    for (int32_t index = 0; index < 2; ++index)
        rows << PlainValueRow(object, GetArrayString(mdlZorvConst::CommonFieldCaptions, index),
                              WareValues::HeadIndex(index, object.size()));
    return rows;
}

QList<ListRow> CommonTailRows(const clsTXTObject& object) {
    constexpr int32_t kWareClass = 4;
    const int32_t size = object.size();
    const auto caption = [](int32_t position) {
        // Caption numbers run from 4 down to 0 as position runs from 0 to 4, so the ware class
        // takes caption 0.
        return GetArrayString(mdlZorvConst::CommonTailCaptions, kWareClass - position);
    };
    QList<ListRow> rows;
    for (int32_t position = 0; position < kWareClass; ++position)
        rows << PlainValueRow(object, caption(position), WareValues::TailIndex(position, size));
    const std::optional<int32_t> index = WareValues::TailIndex(kWareClass, size);
    const std::optional<int32_t> wareClass =
        index ? tfiles::ValueLong(object.Value(*index)) : std::nullopt;
    rows << ValueRow(caption(kWareClass), index,
                     wareClass ? GetArrayString(mdlZorvShips::CargoClassNames, *wareClass)
                               : kNotAvailable);
    return rows;
}

ListRow WarePriceRow(const clsTXTObject& object, int32_t index) {
    // The price row's tag is an empty QVariant, not an index.
    ListRow row{QStringLiteral("Price info"), kNotAvailable, QVariant(), QString()};
    const std::optional<double> price = tfiles::ValueNumber(object.Value(index));
    // "N/A" stays when the value is no number or the line's otype has no price factor.
    if (!price || !mdlZorvConst::PriceFactors.contains(object.otype))
        return row;
    // The factor is single precision: 1000 shield units make 28075 credits.
    const double credits = std::nearbyint(*price * mdlZorvConst::PriceFactors[object.otype]);
    // Adding 0.0 turns a negative result that rounds to -0 into +0, so it prints "0 cr" and not
    // "-0 cr".
    row.value = QString::number(credits + 0.0, 'f', 0) + QStringLiteral(" cr");
    return row;
}

QString UnescapeText(const QString& text) {
    QString result = text;
    // The steps run in order. Each replacement produces only CR, LF or tab, which a later pattern
    // cannot match again.
    result.replace(QStringLiteral("(||)"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    result.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    result.replace(QStringLiteral("\\t"), QStringLiteral("\t"), Qt::CaseInsensitive);
    return result;
}

} // namespace mdlCommon
