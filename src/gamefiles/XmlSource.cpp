#include "gamefiles/XmlSource.h"

#include "gamefiles/XmlEncoding.h"
#include "gamefiles/XmlParseFailure.h"
#include "gamefiles/XmlWellFormed.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_doctype | pugi::parse_pi | pugi::parse_comments |
                                   pugi::parse_ws_pcdata;
// A parse error quotes at most this much of its source line.
constexpr qsizetype kSourceQuote = 200;
// What a file may make the document build, far above any real file: each
// "<" starts at most one element, comment or instruction and one text, each
// "=" at most one attribute.
constexpr qsizetype kMaxMarkup = 2'000'000;
constexpr qsizetype kMaxAttributes = 8'000'000;

QString ParseErrorText(const QString& reason, const QByteArray& text, ptrdiff_t offset) {
    const qsizetype at = std::clamp<qsizetype>(offset, 0, text.size());
    // From -1 a search backwards would start at the end of the text.
    const qsizetype start = at > 0 ? text.lastIndexOf('\n', at - 1) + 1 : 0;
    qsizetype end = text.indexOf('\n', at);
    if (end < 0)
        end = text.size();
    QString source = QString::fromUtf8(text.mid(start, end - start));
    if (source.endsWith(u'\r'))
        source.chop(1);
    // A message cannot show U+0000: the quote ends there.
    if (const qsizetype nul = source.indexOf(QChar(0)); nul >= 0)
        source.truncate(nul);
    if (source.size() > kSourceQuote) {
        const qsizetype column = QString::fromUtf8(text.mid(start, at - start)).size();
        source = source.mid(std::max<qsizetype>(0, column - kSourceQuote / 2), kSourceQuote);
    }
    const qsizetype line = text.left(at).count('\n') + 1;
    return reason + "\nSource: " + source + " Line: " + QString::number(line);
}

// Whether the text holds no more "<" and "=" than their bounds. Counted in
// blocks whose counters cannot overflow, so the loop runs vectorised.
bool WithinBudget(QByteArrayView text) {
    // A text holds no more of either than it has bytes.
    if (text.size() <= std::min(kMaxMarkup, kMaxAttributes))
        return true;
    qsizetype markup = 0;
    qsizetype equals = 0;
    constexpr qsizetype kBlock = 255;
    for (qsizetype at = 0; at < text.size(); at += kBlock) {
        const qsizetype end = std::min(text.size(), at + kBlock);
        uint8_t blockMarkup = 0;
        uint8_t blockEquals = 0;
        for (qsizetype i = at; i < end; ++i) {
            blockMarkup += text[i] == '<';
            blockEquals += text[i] == '=';
        }
        markup += blockMarkup;
        equals += blockEquals;
    }
    return markup <= kMaxMarkup && equals <= kMaxAttributes;
}

} // namespace

bool ReadXmlDocument(const QString& path, mdlZorvObjects::LibraryText file,
                     pugi::xml_document& document, XmlSource& source, QString& error) {
    // The parser writes into the bytes it reads: a save needs them as they were.
    const QByteArray bytes(file.data(), file.size());
    if (!WithinBudget(bytes)) {
        error = QStringLiteral("The file \"%1\" holds more than %2 elements, texts or "
                               "attributes; a file this large is not read.")
                    .arg(path)
                    .arg(kMaxMarkup);
        return false;
    }
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(file.data(), static_cast<size_t>(file.size()), kParseOptions);
    source.encoding = result.encoding;
    const QByteArray text = XmlBytesToUtf8(bytes, result.encoding);
    // The library reads no further than a NUL: whatever follows it, a
    // page, a sector, text outside the root, would be left unread.
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0) {
        error = ParseErrorText(QStringLiteral("The document holds the character U+0000 (NUL), "
                                              "which XML allows nowhere."),
                               text, nul);
        return false;
    }
    // Most files are ASCII: ASCII is valid UTF-8, and the library misreads
    // no ASCII name.
    const bool ascii = FirstNonAscii(text) < 0;
    // Bytes that stand for no character come first: the library's account of
    // them would quote them garbled, and no save could write them back as
    // they were read.
    XmlFault bad;
    if (result.encoding == pugi::encoding_utf8) {
        // The library reads every 8-bit encoding but ISO-8859-1 as UTF-8:
        // right only for plain ASCII (escape sequences in ASCII bytes stand
        // for other characters).
        const QString declared = DeclaredEncoding(document);
        if (!declared.isEmpty() && !IsUnicodeEncodingName(declared)) {
            if (bytes.startsWith("\xEF\xBB\xBF")) {
                error = ParseErrorText("The document starts with a UTF-8 byte order mark, but its "
                                       "declaration names the encoding \"" +
                                           declared +
                                           "\": the two contradict each other. Remove the mark, "
                                           "or declare the encoding UTF-8.",
                                       bytes, 3);
                return false;
            }
            if (FirstNotPlainAscii(bytes) >= 0) {
                error = "The document is declared in the encoding \"" + declared +
                        "\", which cannot be read without changing its characters. Documents in "
                        "UTF-8, UTF-16, UTF-32 or ISO-8859-1 can be read.";
                return false;
            }
            source.asciiOnlyEncoding = declared;
        } else if (!ascii) {
            bad = FirstInvalidBytes(bytes, result.encoding);
        }
    } else {
        bad = FirstInvalidBytes(bytes, result.encoding);
    }
    if (bad) {
        // Counted in the text before the bytes, which is valid.
        const qsizetype at = XmlBytesToUtf8(bytes.first(bad.at), result.encoding).size();
        error = ParseErrorText(bad.reason, text, at);
        return false;
    }
    const std::string_view view(text.constData(), static_cast<size_t>(text.size()));
    if (!result) {
        const XmlFault failure = XmlParseFailure(view, result);
        error = ParseErrorText(failure.reason, text, failure.at);
        return false;
    }
    int roots = 0;
    for (const pugi::xml_node child : document.children()) {
        if (child.type() == pugi::node_element && ++roots > 1) {
            error = ParseErrorText(kXmlOneRoot, text, child.offset_debug());
            return false;
        }
    }
    XmlFault fault = TopLevelFault(document, view);
    if (!fault)
        fault = ReferenceFault(view);
    if (!fault && !ascii)
        fault = NameFault(document);
    if (fault) {
        error = ParseErrorText(fault.reason, text, fault.at);
        return false;
    }
    source.original = bytes;
    source.text = text;
    source.parsed = std::move(file);
    return true;
}
