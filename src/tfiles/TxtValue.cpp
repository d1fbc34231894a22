/*
 * Converts between stored line values (int, double or raw bytes in a QVariant) and the text shown
 * and edited. TFileDocument::Storable runs EncodeLike and then UnstorableReason before a text is
 * written.
 */
#include "tfiles/TxtValue.h"

#include "gamefiles/GameText.h"

#include <QByteArrayView>

#include <cmath>
#include <limits>

namespace tfiles {

std::optional<double> ValueNumber(const QVariant& value) {
    // Only Int and Double count as numbers; a text holding digits gives nothing.
    switch (value.typeId()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

std::optional<int32_t> ValueLong(const QVariant& value) {
    const std::optional<double> number = ValueNumber(value);
    if (!number)
        return std::nullopt;
    // The range test is written negated so a NaN also fails it.
    const double rounded = std::nearbyint(*number);
    if (!(rounded >= std::numeric_limits<int32_t>::min() &&
          rounded <= std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

QString ValueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return gamefiles::DecodeText(value.toByteArray());
    case QMetaType::Double:
        // Doubles show 15 significant digits, so 0.1 reads "0.1" and not a 17-digit tail.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

std::optional<QByteArray> EncodeLike(const QVariant& stored, const QString& text, QString& error) {
    // Only stored bytes that are not valid UTF-8 count as Latin-1. Everything else, numbers
    // included, goes through EncodeText.
    const bool latin1 = stored.typeId() == QMetaType::QByteArray &&
                        !QByteArrayView(stored.toByteArray()).isValidUtf8();
    if (!latin1)
        return gamefiles::EncodeText(text);
    QString missing;
    // Each character above 0xFF is collected once, to name it in the message.
    for (const QChar c : text)
        if (c.unicode() > 0xff && !missing.contains(c))
            missing += c;
    const QByteArray bytes = text.toLatin1();
    // The text must also read back unchanged through DecodeText.
    if (missing.isEmpty() && gamefiles::DecodeText(bytes) == text)
        return bytes;
    error = QStringLiteral("This value is kept as 8-bit (Latin-1) text");
    error += missing.isEmpty() ? QStringLiteral(", in which this text would read back as another.")
                               : QStringLiteral(", which has no \"%1\".").arg(missing);
    return std::nullopt;
}

QString UnstorableReason(QByteArrayView bytes, const QString& subject) {
    // The first bad byte gives the reason. Tab is allowed and 0x7F is not; for example 0x1B
    // reports "0x1B".
    for (const char c : bytes) {
        if (c == ';' || c == '\n' || c == '\r')
            return subject + QStringLiteral(" cannot hold \";\" or a line break.");
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f)
            return subject + QStringLiteral(" cannot hold the control character 0x%1.")
                                 .arg(QString::number(byte, 16).toUpper().rightJustified(2, u'0'));
    }
    // The length is checked only after every byte has passed.
    if (bytes.size() > kMaxValueBytes)
        return subject + QStringLiteral(" cannot be longer than %1 bytes; this one has %2.")
                             .arg(kMaxValueBytes)
                             .arg(bytes.size());
    return {};
}

} // namespace tfiles
