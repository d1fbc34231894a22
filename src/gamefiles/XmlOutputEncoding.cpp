/*
 * Escapes and checks UTF-8 that the program writes into a document, so that the document's
 * encoding can hold it. Text and attribute values go through AppendEscaped, which turns markup
 * characters, control characters and characters past the encoding's limit into references. Raw
 * content goes through AppendXmlRaw, which can only refuse. Both take the limit from Limit.
 */
#include "gamefiles/XmlOutputEncoding.h"

#include "gamefiles/XmlEncoding.h"

namespace {

constexpr char32_t kNoLimit = 0x10FFFF;

// An ASCII-only encoding holds up to 0x7F and Latin-1 up to 0xFF. Every other encoding holds all
// code points, which lets AppendXmlRaw skip its scan.
char32_t Limit(const XmlOutputFormat& format) {
    if (!format.asciiOnlyEncoding.isEmpty())
        return 0x7F;
    return format.encoding == pugi::encoding_latin1 ? 0xFF : kNoLimit;
}

QString EncodingName(const XmlOutputFormat& format) {
    return format.asciiOnlyEncoding.isEmpty() ? XmlEncodingName(format.encoding)
                                              : format.asciiOnlyEncoding;
}

void AppendReference(std::string& out, char32_t code) {
    out += "&#";
    out += std::to_string(code);
    out += ';';
}

// Escapes a text (quote 0) or a value between double quotes.
void AppendEscaped(std::string& out, std::string_view utf8, const XmlOutputFormat& format,
                   bool value) {
    const char32_t limit = Limit(format);
    out.reserve(out.size() + utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[at]);
        if (c >= 0x80) {
            const Utf8Sequence sequence = DecodeUtf8(utf8, at);
            // With an ASCII-only encoding, é (C3 A9, U+E9) becomes &#233;; under Latin-1 or
            // Unicode its UTF-8 bytes are kept.
            if (sequence.code > limit)
                AppendReference(out, sequence.code);
            else
                out.append(utf8.substr(at, sequence.length));
            at += sequence.length;
            continue;
        }
        ++at;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += value ? "&quot;" : "\"";
            break;
        // In text, a line end takes the format's spelling, so with crlf set "a\nb" becomes
        // "a\r\nb".
        case '\n':
            // A value reads a raw line end as a blank.
            if (value)
                out += "&#10;";
            else
                out += XmlLineEnd(format);
            break;
        case '\t':
            if (value)
                out += "&#9;";
            else
                out += '\t';
            break;
        // A carriage return lands here and becomes &#13;, as does every other control byte below
        // 0x20.
        default:
            if (c < 0x20)
                AppendReference(out, c);
            else
                out += static_cast<char>(c);
        }
    }
}

} // namespace

std::string_view XmlLineEnd(const XmlOutputFormat& format) {
    return format.crlf ? "\r\n" : "\n";
}

void AppendXmlText(std::string& out, std::string_view utf8, const XmlOutputFormat& format) {
    AppendEscaped(out, utf8, format, false);
}

void AppendXmlAttributeValue(std::string& out, std::string_view utf8,
                             const XmlOutputFormat& format) {
    AppendEscaped(out, utf8, format, true);
}

bool AppendXmlRaw(std::string& out, std::string_view utf8, const XmlOutputFormat& format,
                  QString& error) {
    const char32_t limit = Limit(format);
    if (limit != kNoLimit) {
        for (size_t at = 0; at < utf8.size();) {
            const Utf8Sequence sequence = DecodeUtf8(utf8, at);
            const char32_t code = sequence.code;
            if (code > limit) {
                // The code point is shown with at least four hex digits, so U+E9 reads U+00E9.
                error =
                    QStringLiteral("The document's encoding %1 cannot hold the character \"%2\" "
                                   "(U+%3) where it stands: a name, comment, CDATA section or "
                                   "processing instruction takes no character reference.")
                        .arg(EncodingName(format), QString::fromUcs4(&code, 1),
                             QString::number(code, 16).toUpper().rightJustified(4, u'0'));
                return false;
            }
            at += sequence.length;
        }
    }
    out.append(utf8);
    return true;
}
