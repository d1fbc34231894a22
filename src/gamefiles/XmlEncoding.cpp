/*
 * Checks that a file's bytes are characters of its Unicode encoding, names the parser's encodings,
 * and converts between a file's bytes and UTF-8. FirstInvalidBytes sends UTF-8 through a fast
 * ASCII scan and then through DecodeUtf8. It reads UTF-16 or UTF-32 unit by unit in the given byte
 * order. The two conversions use Qt's converters, chosen by ConverterOf, and return UTF-8
 * untouched.
 */
#include "gamefiles/XmlEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Where the first byte stands that starts no valid UTF-8 sequence; -1 when
// there is none.
qsizetype FirstInvalidUtf8(QByteArrayView bytes) {
    // Sequences start afresh after an ASCII byte: only what follows the
    // first other byte needs the full check.
    const qsizetype first = FirstNonAscii(bytes);
    // isValidUtf8 settles the common case in one pass; the walk below runs only to find where the
    // bad byte is.
    if (first < 0 || bytes.sliced(first).isValidUtf8())
        return -1;
    const std::string_view text(bytes.data(), static_cast<size_t>(bytes.size()));
    for (size_t at = static_cast<size_t>(first); at < text.size();) {
        const Utf8Sequence sequence = DecodeUtf8(text, at);
        if (!sequence.valid)
            return static_cast<qsizetype>(at);
        at += sequence.length;
    }
    return -1;
}

// Builds a unit from size bytes: bytes 34 12 give 0x1234 little-endian and 0x3412 big-endian.
uint32_t Unit(QByteArrayView bytes, qsizetype at, qsizetype size, bool bigEndian) {
    uint32_t unit = 0;
    for (qsizetype i = 0; i < size; ++i)
        unit = unit << 8 | static_cast<unsigned char>(bytes[at + (bigEndian ? i : size - 1 - i)]);
    return unit;
}

// The first code unit that is a surrogate without its partner (UTF-16), a
// surrogate or past U+10FFFF (UTF-32), or the bytes left over at the end
// that make no whole unit: where it stands and its size.
std::pair<qsizetype, qsizetype> FirstInvalidUnit(QByteArrayView bytes, qsizetype size,
                                                 bool bigEndian) {
    // With 5 bytes of UTF-16, whole is 4, and the fifth byte is reported after the loop as a
    // leftover of size 1.
    const qsizetype whole = bytes.size() - bytes.size() % size;
    for (qsizetype at = 0; at < whole; at += size) {
        const uint32_t unit = Unit(bytes, at, size, bigEndian);
        if (size == 4 ? unit <= 0x10FFFF && !IsSurrogate(unit) : !IsSurrogate(unit))
            continue;
        // A high surrogate followed by a low one is a pair, and both units are skipped. A lone low
        // surrogate, or a high one at the end or before anything else, is reported with size 2.
        if (size == 2 && unit <= 0xDBFF && at + 2 < whole) {
            const uint32_t low = Unit(bytes, at + 2, 2, bigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                at += 2;
                continue;
            }
        }
        return {at, size};
    }
    if (whole < bytes.size())
        return {whole, bytes.size() - whole};
    return {-1, 0};
}

// Any encoding not listed maps to Utf8, which both conversions leave alone.
QStringConverter::Encoding ConverterOf(pugi::xml_encoding encoding) {
    switch (encoding) {
    case pugi::encoding_utf16_le:
        return QStringConverter::Utf16LE;
    case pugi::encoding_utf16_be:
        return QStringConverter::Utf16BE;
    case pugi::encoding_utf32_le:
        return QStringConverter::Utf32LE;
    case pugi::encoding_utf32_be:
        return QStringConverter::Utf32BE;
    case pugi::encoding_latin1:
        return QStringConverter::Latin1;
    default:
        return QStringConverter::Utf8;
    }
}

} // namespace

Utf8Sequence DecodeUtf8(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1, true};
    // Leads 80 to C1 (continuation bytes and overlong two-byte forms) and F5 upward give no
    // length. C2 to DF start 2 bytes, E0 to EF 3, and F0 to F4 4. A sequence cut off by the end of
    // the text is invalid too.
    const size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return {lead, 1, false};
    // The second byte's range rules out the overlong forms, the surrogates
    // and what lies past U+10FFFF.
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return {lead, 1, false};
    // For E2 82 AC: 0xE2 & 0x0F = 2, then (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
    // 0x20AC.
    char32_t code = lead & (0x3F >> (length - 1));
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {lead, 1, false};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    return {code, length, true};
}

// Most game files are ASCII: they are told so in blocks whose test runs
// vectorised, without a branch per byte.
qsizetype FirstNonAscii(QByteArrayView bytes) {
    constexpr qsizetype kBlock = 64;
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const char* const begin = bytes.data();
    qsizetype at = 0;
    // Each block is ORed as eight 8-byte reads, which memcpy makes regardless of alignment. A
    // block with a high bit stops the loop at its start, and the byte loop below finds the exact
    // byte there or in the tail shorter than a block.
    for (; at + kBlock <= bytes.size(); at += kBlock) {
        uint64_t any = 0;
        for (qsizetype word = 0; word < kBlock; word += 8) {
            uint64_t bits;
            std::memcpy(&bits, begin + at + word, sizeof bits);
            any |= bits;
        }
        if (any & kHighBits)
            break;
    }
    for (; at < bytes.size(); ++at)
        if (static_cast<unsigned char>(begin[at]) >= 0x80)
            return at;
    return -1;
}

qsizetype FirstNotPlainAscii(QByteArrayView bytes) {
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        // DEL (0x7F) and every byte from 0x80 count as well.
        if ((byte < 0x20 || byte > 0x7E) && byte != '\t' && byte != '\r' && byte != '\n')
            return at;
    }
    return -1;
}

XmlFault FirstInvalidBytes(QByteArrayView bytes, pugi::xml_encoding encoding) {
    std::pair<qsizetype, qsizetype> bad{-1, 0};
    switch (encoding) {
    case pugi::encoding_utf8:
        // DecodeUtf8 rejects a sequence at its lead, so a UTF-8 fault is always one byte.
        bad = {FirstInvalidUtf8(bytes), 1};
        break;
    case pugi::encoding_utf16_le:
    case pugi::encoding_utf16_be:
        bad = FirstInvalidUnit(bytes, 2, encoding == pugi::encoding_utf16_be);
        break;
    case pugi::encoding_utf32_le:
    case pugi::encoding_utf32_be:
        bad = FirstInvalidUnit(bytes, 4, encoding == pugi::encoding_utf32_be);
        break;
    default:
        break;
    }
    const auto [at, size] = bad;
    if (at < 0)
        return {};
    // Bytes 00 D8 in UTF-16LE read as "The bytes 0x00 0xD8 at offset …"; rightJustified pads a
    // byte such as 0xA to 0x0A.
    QStringList shown;
    for (qsizetype i = at; i < at + size; ++i)
        shown << "0x" + QString::number(static_cast<unsigned char>(bytes[i]), 16)
                            .toUpper()
                            .rightJustified(2, u'0');
    return {at, QStringLiteral("The %1 %2 at offset %3 %4 not valid %5, the document's encoding.")
                    .arg(QLatin1String(size == 1 ? "byte" : "bytes"), shown.join(u' '),
                         QString::number(at), QLatin1String(size == 1 ? "is" : "are"),
                         XmlEncodingName(encoding))};
}

QString XmlEncodingName(pugi::xml_encoding encoding) {
    switch (encoding) {
    case pugi::encoding_utf16_le:
        return QStringLiteral("UTF-16LE");
    case pugi::encoding_utf16_be:
        return QStringLiteral("UTF-16BE");
    case pugi::encoding_utf32_le:
        return QStringLiteral("UTF-32LE");
    case pugi::encoding_utf32_be:
        return QStringLiteral("UTF-32BE");
    case pugi::encoding_latin1:
        return QStringLiteral("ISO-8859-1");
    default:
        return QStringLiteral("UTF-8");
    }
}

QString DeclaredEncoding(const pugi::xml_document& document) {
    const pugi::xml_node first = document.first_child();
    // Only a declaration that is the document's first node counts; a missing encoding attribute
    // gives an empty name.
    if (first.type() != pugi::node_declaration)
        return {};
    return QString::fromUtf8(first.attribute("encoding").value()).trimmed();
}

// "utf-8", "UTF-16" and "ucs-2" all match, whatever their case.
bool IsUnicodeEncodingName(const QString& name) {
    return name.startsWith(u"utf", Qt::CaseInsensitive) ||
           name.startsWith(u"ucs", Qt::CaseInsensitive);
}

QByteArray XmlBytesToUtf8(const QByteArray& bytes, pugi::xml_encoding encoding) {
    const QStringConverter::Encoding from = ConverterOf(encoding);
    // UTF-8 and unmapped encodings come back as they are, byte order mark and invalid bytes
    // included.
    if (from == QStringConverter::Utf8)
        return bytes;
    // ConvertInitialBom keeps a leading byte order mark as U+FEFF rather than dropping it.
    QStringDecoder decoder(from, QStringConverter::Flag::ConvertInitialBom);
    return QString(decoder.decode(bytes)).toUtf8();
}

void XmlUtf8ToBytes(QByteArray& text, pugi::xml_encoding encoding) {
    const QStringConverter::Encoding to = ConverterOf(encoding);
    if (to == QStringConverter::Utf8)
        return;
    // The mark is a character of the text, which QString::fromUtf8 would drop.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // Without WriteBom the encoder adds no mark of its own, so only a mark kept in the text
    // appears in the output.
    QStringEncoder encoder(to, QStringConverter::Flag::Default);
    text = encoder.encode(decoder.decode(text));
}
