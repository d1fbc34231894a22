// The encodings an XML document is read and written in: which bytes are
// characters of each, what each is called, and the conversion between a
// file's bytes and the UTF-8 the document is held in.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>

#include <pugixml.hpp>

#include <cstddef>
#include <string_view>

// A place (a byte offset) and what is wrong there; no place when nothing is.
struct XmlFault {
    qsizetype at = -1;
    QString reason;
    explicit operator bool() const { return at >= 0; }
};

inline bool IsSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// One UTF-8 sequence: its code point and length; a byte that starts no valid
// sequence (overlong forms, surrogates and code points past U+10FFFF
// included) is not valid and stands alone.
struct Utf8Sequence {
    char32_t code = 0;
    size_t length = 1;
    bool valid = false;
};
Utf8Sequence DecodeUtf8(std::string_view text, size_t at);

// Where the first byte of 0x80 or more stands; -1 when there is none.
qsizetype FirstNonAscii(QByteArrayView bytes);
// Where the first byte stands that is neither printable ASCII nor a tab or
// line end; -1 when there is none.
qsizetype FirstNotPlainAscii(QByteArrayView bytes);

// The first bytes that stand for no character of the encoding (UTF-8, and
// UTF-16 and UTF-32 of either byte order; any other encoding holds every
// byte), with the reason naming them, their offset and the encoding.
XmlFault FirstInvalidBytes(QByteArrayView bytes, pugi::xml_encoding encoding);

// "UTF-8", "UTF-16LE", "ISO-8859-1" ...
QString XmlEncodingName(pugi::xml_encoding encoding);
// The encoding the declaration names, as written; empty without one.
QString DeclaredEncoding(const pugi::xml_document& document);
// UTF-8, UTF-16, UTF-32 or UCS by any spelling.
bool IsUnicodeEncodingName(const QString& name);

// A file's bytes in its encoding as UTF-8, and back. A byte order mark stays
// a character of the text, as it does in the library's own copy.
QByteArray XmlBytesToUtf8(const QByteArray& bytes, pugi::xml_encoding encoding);
void XmlUtf8ToBytes(QByteArray& text, pugi::xml_encoding encoding);
