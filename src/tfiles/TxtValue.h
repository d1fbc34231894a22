// Readings of one T-file value (int, double, or the text's bytes, as the
// object store gives it) that the panels and rows share.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace tfiles {

// The value as a number; nothing for a text or a missing value.
std::optional<double> ValueNumber(const QVariant& value);
// The value as a 32-bit integer, rounded half to even; nothing for a text,
// a missing value or a number outside the 32-bit range.
std::optional<int32_t> ValueLong(const QVariant& value);
// The value as it is shown: decimal numbers, the text decoded.
QString ValueText(const QVariant& value);
// The bytes that store `text` in place of `stored`. A text shown as Latin-1
// (its bytes are no UTF-8) stays Latin-1, so the characters the user left
// alone keep their bytes; anything else is written as UTF-8. Nothing, with
// the reason in `error`, when Latin-1 cannot hold the text as typed.
std::optional<QByteArray> EncodeLike(const QVariant& stored, const QString& text, QString& error);

// The longest value a T-file line may hold, in bytes.
inline constexpr qsizetype kMaxValueBytes = 4096;
// Why the bytes would not read back as one value of a line (a save refuses
// them for the same reasons), as a sentence about the subject ("A value",
// "The name"); "" when they would.
QString UnstorableReason(QByteArrayView bytes, const QString& subject);

} // namespace tfiles
