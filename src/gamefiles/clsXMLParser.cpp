#include "gamefiles/clsXMLParser.h"

#include "gamefiles/XmlOutputEncoding.h"
#include "gamefiles/XmlSourceSpans.h"
#include "gamefiles/XmlWellFormed.h"
#include "gamefiles/mdlZorvObjects.h"
#include "platform/ZorvError.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_doctype | pugi::parse_pi | pugi::parse_comments |
                                   pugi::parse_ws_pcdata;
constexpr int32_t kStackStep = 20;
// The changes kept for a node.
constexpr uint8_t Touched = 1;
constexpr uint8_t Rewritten = 2;
// Children were added, removed or moved.
constexpr uint8_t Restructured = 4;
// A parse error quotes at most this much of its source line.
constexpr qsizetype kSourceQuote = 200;
const char* const kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
const char* const kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
const char* const kOneRoot = "Only one top level element is allowed in an XML document.";
// What a file may make the document build, far above any real file: each
// "<" starts at most one element, comment or instruction and one text, each
// "=" at most one attribute.
constexpr qsizetype kMaxMarkup = 2'000'000;
constexpr qsizetype kMaxAttributes = 8'000'000;

bool IsBlank(const char* text) {
    for (; *text; ++text)
        if (!IsXmlSpace(*text))
            return false;
    return true;
}

bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool IsBlankText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata && IsBlank(node.value());
}

bool IsElement(pugi::xml_node node) {
    return node.type() == pugi::node_element;
}

bool HasElementChild(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (IsElement(child))
            return true;
    return false;
}

// The whitespace that puts an element on a line of its own with the
// indentation of a node this whitespace stands before: a line end and what
// follows the last one (a blank line is not repeated), or the whitespace as
// it is when it holds no line end.
std::string LineIndent(const char* whitespace) {
    const char* const lineEnd = std::strrchr(whitespace, '\n');
    return lineEnd ? std::string(lineEnd) : std::string(whitespace);
}

// The node before this one, leaving out the one being moved.
pugi::xml_node PreviousBesides(pugi::xml_node node, pugi::xml_node moving) {
    const pugi::xml_node previous = node.previous_sibling();
    return previous && previous == moving ? previous.previous_sibling() : previous;
}

// Where an element put among a parent's children keeps their layout, and
// the whitespace that goes with it. Put before a node that follows
// whitespace, it takes that node's indentation and the new whitespace goes
// after it; put last where the last element (or, without one, the last
// other markup) follows whitespace, it takes that indentation, ahead of the
// parent's closing whitespace. Elsewhere it stays on the line it is put
// into. `moving` is the element itself when it is moved.
struct Placement {
    pugi::xml_node before;
    std::string indent;
    bool indentAfter = false;
    // Whitespace after the element that puts its parent's end tag back on a
    // line of its own, when the element is the parent's first child.
    std::string closing;
};

// What follows the last line end of a node's whitespace: the indentation of
// the node after it; nothing when it is no whitespace on a line of its own.
std::string ColumnBefore(pugi::xml_node node) {
    const pugi::xml_node space = node.previous_sibling();
    if (!IsBlankText(space))
        return {};
    const char* const lineEnd = std::strrchr(space.value(), '\n');
    return lineEnd ? std::string(lineEnd + 1) : std::string();
}

// Whether the node starts a line: whitespace with a line end stands before it.
bool StartsLine(pugi::xml_node node) {
    const pugi::xml_node space = node.previous_sibling();
    return IsBlankText(space) && std::strchr(space.value(), '\n');
}

// The first child of an element that stands on a line of its own goes on a
// line of its own one level deeper, the level the element's own indentation
// shows against its parent's, and the element's end tag back on its line.
Placement FirstChildPlacement(pugi::xml_node parent) {
    const pugi::xml_node space = parent.previous_sibling();
    if (!IsBlankText(space) || !std::strchr(space.value(), '\n'))
        return {};
    const std::string own = ColumnBefore(parent);
    const std::string outer = IsElement(parent.parent()) ? ColumnBefore(parent.parent()) : "";
    std::string level = own.size() > outer.size() && own.compare(0, outer.size(), outer) == 0
                            ? own.substr(outer.size())
                            : std::string();
    if (level.empty() && !own.empty())
        level = own.front() == '\t' ? "\t" : "  ";
    return {{}, "\n" + own + level, false, "\n" + own};
}

Placement PlaceAmong(pugi::xml_node parent, pugi::xml_node before, pugi::xml_node moving) {
    if (before) {
        const pugi::xml_node indent = PreviousBesides(before, moving);
        if (!IsBlankText(indent))
            return {before, {}, false, {}};
        return {before, LineIndent(indent.value()), true, {}};
    }
    if (!parent.first_child() && IsElement(parent))
        return FirstChildPlacement(parent);
    pugi::xml_node reference;
    for (pugi::xml_node child = parent.last_child(); child; child = child.previous_sibling()) {
        if (child == moving || IsText(child))
            continue;
        if (!reference || IsElement(child))
            reference = child;
        if (IsElement(child))
            break;
    }
    pugi::xml_node closing = parent.last_child();
    if (closing && closing == moving)
        closing = closing.previous_sibling();
    // Only the end tag's line is left (its children were deleted or moved
    // out): the element goes on a line of its own before it.
    if (!reference && IsElement(parent) && IsBlankText(closing) &&
        !PreviousBesides(closing, moving) && std::strchr(closing.value(), '\n')) {
        const Placement first = FirstChildPlacement(parent);
        if (!first.indent.empty())
            return {closing, first.indent, false, {}};
    }
    const pugi::xml_node indent = reference ? PreviousBesides(reference, moving) : reference;
    if (!IsBlankText(indent) || (IsText(closing) && !IsBlankText(closing)))
        return {};
    return {
        IsBlankText(closing) ? closing : pugi::xml_node(), LineIndent(indent.value()), false, {}};
}

// Puts the placement's whitespace beside the element.
void Indent(pugi::xml_node parent, pugi::xml_node element, const Placement& place) {
    if (!place.closing.empty())
        parent.insert_child_after(pugi::node_pcdata, element).set_value(place.closing.c_str());
    if (place.indent.empty())
        return;
    pugi::xml_node space = place.indentAfter
                               ? parent.insert_child_after(pugi::node_pcdata, element)
                               : parent.insert_child_before(pugi::node_pcdata, element);
    space.set_value(place.indent.c_str());
}

bool IsCdata(pugi::xml_node node) {
    return node.type() == pugi::node_cdata;
}

// A text of CRs alone between two CDATA sections: what a save writes for
// CRs in a text kept as CDATA. Only references give a text of CRs, a CR in
// the file reads as a line end, so no layout is taken for one.
bool IsCrBetweenSections(pugi::xml_node node) {
    if (node.type() != pugi::node_pcdata || !IsCdata(node.previous_sibling()) ||
        !IsCdata(node.next_sibling()))
        return false;
    const char* at = node.value();
    while (*at == '\r')
        ++at;
    return !*at && at != node.value();
}

// Whether a text part goes on the one before it without a blank: parts of
// one text a save split (sections side by side, and CRs between them).
bool ContinuesText(pugi::xml_node part) {
    const pugi::xml_node previous = part.previous_sibling();
    return IsCrBetweenSections(part) ||
           (IsCdata(part) && (IsCdata(previous) || IsCrBetweenSections(previous)));
}

// The text children that make up an element's text, in document order.
// Plain whitespace between child elements is layout, not text; a CDATA
// section is always text. The visitor may remove the node it is given.
template <class Visit> void VisitContentTexts(pugi::xml_node node, Visit visit) {
    const bool layout = HasElementChild(node);
    for (pugi::xml_node child = node.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (IsText(child) && !(layout && IsBlankText(child) && !IsCrBetweenSections(child)))
            visit(child);
        child = next;
    }
}

// The element's text child when it is the only child: most elements hold
// one text and nothing else.
pugi::xml_node OnlyText(pugi::xml_node node) {
    const pugi::xml_node only = node.first_child();
    return IsText(only) && !only.next_sibling() ? only : pugi::xml_node();
}

// A text as QString::fromUtf8 reads it. Most texts are plain ASCII: those
// are widened in one pass into a string of their size.
QString TextFromUtf8(const char* utf8) {
    const auto size = static_cast<qsizetype>(std::strlen(utf8));
    QString text(size, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(text.data());
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        high |= byte;
        out[i] = byte;
    }
    return high < 0x80 ? text : QString::fromUtf8(utf8, size);
}

// Two NUL-ended texts, compared inline.
bool SameBytes(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (!*a)
            return true;
    return false;
}

// Compares a UTF-8 name with a key without allocating for ASCII keys.
bool SameName(const char* utf8, QStringView name) {
    const char* at = utf8;
    for (const QChar c : name) {
        if (c.unicode() >= 0x80)
            return QString::fromUtf8(utf8) == name;
        if (static_cast<unsigned char>(*at) != c.unicode())
            return false;
        ++at;
    }
    return *at == 0;
}

bool IsNameKey(const QVariant& key) {
    const int type = key.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

QString Prefix(const QString& name) {
    const qsizetype colon = name.indexOf(u':');
    return colon < 0 ? QString() : name.left(colon);
}

QString XmlnsName(const QString& prefix) {
    return prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix;
}

// The namespace a prefix ("" for the default) stands for at an element.
QString NamespaceOf(pugi::xml_node element, const QString& prefix) {
    if (prefix == u"xml")
        return kXmlNamespace;
    if (prefix == u"xmlns")
        return kXmlnsNamespace;
    const std::string attribute = XmlnsName(prefix).toStdString();
    for (pugi::xml_node node = element; IsElement(node); node = node.parent())
        if (const pugi::xml_attribute declaration = node.attribute(attribute.c_str()))
            return QString::fromUtf8(declaration.value());
    return {};
}

// The document text as UTF-8, which is what the parser's offsets count in. A
// byte order mark stays, as it does in the parser's own copy.
QByteArray Utf8View(const QByteArray& bytes, pugi::xml_encoding encoding) {
    const auto decode = [&](QStringConverter::Encoding from) {
        QStringDecoder decoder(from, QStringConverter::Flag::ConvertInitialBom);
        return QString(decoder.decode(bytes)).toUtf8();
    };
    switch (encoding) {
    case pugi::encoding_latin1:
        return QString::fromLatin1(bytes).toUtf8();
    case pugi::encoding_utf16_le:
        return decode(QStringConverter::Utf16LE);
    case pugi::encoding_utf16_be:
        return decode(QStringConverter::Utf16BE);
    case pugi::encoding_utf32_le:
        return decode(QStringConverter::Utf32LE);
    case pugi::encoding_utf32_be:
        return decode(QStringConverter::Utf32BE);
    default:
        return bytes;
    }
}

// The encoding named by the XML declaration; empty without one.
QString DeclaredEncoding(const pugi::xml_document& document) {
    const pugi::xml_node first = document.first_child();
    if (first.type() != pugi::node_declaration)
        return {};
    return QString::fromUtf8(first.attribute("encoding").value()).trimmed();
}

bool IsUnicodeEncodingName(const QString& name) {
    return name.startsWith(u"utf", Qt::CaseInsensitive) ||
           name.startsWith(u"ucs", Qt::CaseInsensitive);
}

bool MostLinesEndInCrLf(QByteArrayView text) {
    qsizetype lines = 0;
    qsizetype crlf = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* at = begin;
         (at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr; ++at) {
        ++lines;
        crlf += at > begin && at[-1] == '\r';
    }
    return crlf * 2 > lines;
}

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
    if (source.size() > kSourceQuote) {
        const qsizetype column = QString::fromUtf8(text.mid(start, at - start)).size();
        source = source.mid(std::max<qsizetype>(0, column - kSourceQuote / 2), kSourceQuote);
    }
    const qsizetype line = text.left(at).count('\n') + 1;
    return "Error: " + reason + "\nSource: " + source + " Line: " + QString::number(line);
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

std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string_view View(const char* text) {
    return std::string_view(text);
}

// Writes a document: a node the program did not change is copied from the
// text it was read from, everything else is written in the program's own
// spelling.
class DocumentWriter {
public:
    DocumentWriter(std::string_view source,
                   const std::unordered_map<pugi::xml_node_struct*, uint8_t>& changes,
                   const XmlOutputFormat& format)
        : m_source(source), m_changes(changes), m_format(format),
          m_elements(changes.empty() ? std::vector<XmlElementSpan>() : ScanXmlElements(source)) {}

    bool Write(const pugi::xml_document& document, std::string& out, QString& error) {
        m_out = &out;
        m_error = &error;
        if (!(ChangeOf(document) & Restructured))
            return WriteKeptTopLevel(document);
        // The top level changed: each node read keeps the whitespace before it.
        size_t floor = 0;
        if (m_source.substr(0, 3) == "\xEF\xBB\xBF") {
            out += m_source.substr(0, 3);
            floor = 3;
        }
        size_t last = std::string_view::npos;
        for (const pugi::xml_node child : document.children()) {
            const auto [start, end] = SpanOf(child);
            if (start != std::string_view::npos) {
                size_t space = start;
                while (space > floor && IsXmlSpace(m_source[space - 1]))
                    --space;
                out += m_source.substr(space, start - space);
            } else if (out.size() > floor) {
                out += XmlLineEnd(m_format);
            }
            if (!WriteNode(child, 0))
                return false;
            last = end;
        }
        out += last != std::string_view::npos ? m_source.substr(last) : XmlLineEnd(m_format);
        return true;
    }

private:
    struct Span {
        size_t start = std::string_view::npos;
        size_t end = std::string_view::npos;
    };

    uint8_t ChangeOf(pugi::xml_node node) const {
        const auto found = m_changes.find(node.internal_object());
        return found == m_changes.end() ? 0 : found->second;
    }

    // The element's place in the source; nothing for a new one.
    const XmlElementSpan* ElementSpan(pugi::xml_node node) const {
        const ptrdiff_t offset = node.offset_debug();
        if (offset < 1 || m_source.empty())
            return nullptr;
        const size_t start = static_cast<size_t>(offset) - 1;
        const auto found =
            std::lower_bound(m_elements.begin(), m_elements.end(), start,
                             [](const XmlElementSpan& span, size_t at) { return span.start < at; });
        return found != m_elements.end() && found->start == start ? &*found : nullptr;
    }

    Span MarkupSpan(size_t start) const {
        if (start >= m_source.size() || m_source[start] != '<')
            return {};
        return {start, XmlMarkupEnd(m_source, start)};
    }

    // Where a node read from the source stands in it.
    Span SpanOf(pugi::xml_node node) const {
        const ptrdiff_t offset = node.offset_debug();
        if (offset < 0 || m_source.empty())
            return {};
        switch (node.type()) {
        case pugi::node_element:
            if (const XmlElementSpan* span = ElementSpan(node))
                return {span->start, span->end};
            return {};
        case pugi::node_pcdata: {
            const size_t at = static_cast<size_t>(offset);
            const size_t end = m_source.find('<', at);
            return {at, end == std::string_view::npos ? m_source.size() : end};
        }
        default:
            return MarkupSpan(XmlNodeStart(m_source, node));
        }
    }

    // The same top-level nodes as read: what stands between them is copied.
    bool WriteKeptTopLevel(const pugi::xml_document& document) {
        size_t at = 0;
        for (const pugi::xml_node child : document.children()) {
            const auto [start, end] = SpanOf(child);
            if (start != std::string_view::npos && start >= at) {
                *m_out += m_source.substr(at, start - at);
                at = end;
            } else if (!m_out->empty()) {
                *m_out += XmlLineEnd(m_format);
            }
            if (!WriteNode(child, 0))
                return false;
        }
        *m_out += at > 0 ? m_source.substr(at) : XmlLineEnd(m_format);
        return true;
    }

    bool Raw(std::string_view utf8) { return AppendXmlRaw(*m_out, utf8, m_format, *m_error); }

    bool WriteNode(pugi::xml_node node, int depth) {
        if (!ChangeOf(node)) {
            const Span span = SpanOf(node);
            if (span.end != std::string_view::npos) {
                *m_out += m_source.substr(span.start, span.end - span.start);
                return true;
            }
        }
        switch (node.type()) {
        case pugi::node_element:
            return WriteElement(node, depth);
        case pugi::node_pcdata:
            AppendXmlText(*m_out, View(node.value()), m_format);
            return true;
        case pugi::node_cdata:
            return WriteCdata(View(node.value()));
        case pugi::node_comment:
            *m_out += "<!--";
            return Raw(View(node.value())) && Raw("-->");
        case pugi::node_pi:
            *m_out += "<?";
            return Raw(View(node.name())) && Raw(*node.value() ? " " : "") &&
                   Raw(View(node.value())) && Raw("?>");
        case pugi::node_declaration:
            *m_out += "<?xml";
            if (!WriteAttributes(node))
                return false;
            *m_out += "?>";
            return true;
        case pugi::node_doctype:
            *m_out += "<!DOCTYPE ";
            return Raw(View(node.value())) && Raw(">");
        default:
            return true;
        }
    }

    // A CR cannot stand in a section, where it would read as a line end:
    // each run of CRs stands between two sections as references, and the
    // text reads back as one (see ContinuesText). A "]]>" would end the
    // section: it is split across two.
    bool WriteCdata(std::string_view text) {
        std::string markup = "<![CDATA[";
        bool open = true;
        for (size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '\r') {
                markup += open ? "]]>&#13;" : "&#13;";
                open = false;
                continue;
            }
            if (!open) {
                markup += "<![CDATA[";
                open = true;
            }
            if (c == '\n') {
                markup += XmlLineEnd(m_format);
            } else if (text.substr(at, 3) == "]]>") {
                markup += "]]]]><![CDATA[";
                ++at;
            } else {
                markup += c;
            }
        }
        markup += open ? "]]>" : "<![CDATA[]]>";
        return Raw(markup);
    }

    bool WriteAttributes(pugi::xml_node node) {
        for (const pugi::xml_attribute attribute : node.attributes()) {
            *m_out += ' ';
            if (!Raw(View(attribute.name())))
                return false;
            *m_out += "=\"";
            AppendXmlAttributeValue(*m_out, View(attribute.value()), m_format);
            *m_out += '"';
        }
        return true;
    }

    void Indent(int depth) {
        *m_out += XmlLineEnd(m_format);
        m_out->append(static_cast<size_t>(depth) * 2, ' ');
    }

    bool WriteElement(pugi::xml_node node, int depth) {
        const XmlElementSpan* span = ElementSpan(node);
        const bool hasChildren = bool(node.first_child());
        const bool endTag = span && !span->SelfClosing();
        if (span && !(ChangeOf(node) & Rewritten)) {
            if (endTag || !hasChildren) {
                *m_out += m_source.substr(span->start, span->tagEnd - span->start);
            } else {
                // An empty-element tag that now holds children.
                size_t close = span->tagEnd - 2;
                while (close > span->start && IsXmlSpace(m_source[close - 1]))
                    --close;
                *m_out += m_source.substr(span->start, close - span->start);
                *m_out += '>';
            }
        } else {
            *m_out += '<';
            if (!Raw(View(node.name())) || !WriteAttributes(node))
                return false;
            *m_out += hasChildren || endTag ? ">" : "/>";
        }
        if (!hasChildren && !endTag)
            return true;
        // In a created document an element that holds only elements puts
        // each on a line of its own; in a read one, new content stays on
        // the line it is put into.
        bool lines = m_source.empty();
        for (const pugi::xml_node child : node.children())
            lines = lines && child.type() == pugi::node_element;
        for (const pugi::xml_node child : node.children()) {
            if (lines)
                Indent(depth + 1);
            if (!WriteNode(child, depth + 1))
                return false;
        }
        if (lines)
            Indent(depth);
        if (endTag) {
            *m_out += m_source.substr(span->endTag, span->end - span->endTag);
            return true;
        }
        *m_out += "</";
        *m_out += View(node.name());
        *m_out += '>';
        return true;
    }

    std::string_view m_source;
    const std::unordered_map<pugi::xml_node_struct*, uint8_t>& m_changes;
    const XmlOutputFormat& m_format;
    const std::vector<XmlElementSpan> m_elements;
    std::string* m_out = nullptr;
    QString* m_error = nullptr;
};

} // namespace

bool clsXMLParser::IsXmlName(QStringView name) {
    return ::IsXmlName(name);
}

clsXMLParser::clsXMLParser() : m_document(std::make_unique<pugi::xml_document>()) {
    ResetStack();
}

clsXMLParser::~clsXMLParser() = default;

bool clsXMLParser::OpenFile(const QString& path) {
    try {
        mdlZorvObjects::LibraryText text;
        try {
            if (!mdlZorvObjects::Zorv_DecodeXMLFile(path, text)) {
                SetLastError(0, mdlZorvObjects::GetLastErrorText());
                return false;
            }
        } catch (const platform::ZorvError& error) {
            SetLastError(error.number(), error.description());
            return false;
        }
        auto document = std::make_unique<pugi::xml_document>();
        Layout layout;
        if (!LoadText(path, std::move(text), *document, layout))
            return false;
        ForgetAllNodes();
        m_document = std::move(document);
        m_layout = std::move(layout);
    } catch (const std::bad_alloc&) {
        SetLastError(0, "There is not enough memory to read the file \"" + path + "\".");
        return false;
    }
    m_bookmarkCounter = 0;
    ResetStack();
    FirstElementChild(m_document->document_element());
    return true;
}

bool clsXMLParser::LoadText(const QString& path, mdlZorvObjects::LibraryText file,
                            pugi::xml_document& document, Layout& layout) {
    // The parser writes into the bytes it reads: a save needs them as they were.
    const QByteArray bytes(file.data(), file.size());
    if (!WithinBudget(bytes)) {
        SetLastError(0, QStringLiteral("The file \"%1\" holds more than %2 elements, texts or "
                                       "attributes; a file this large is not read.")
                            .arg(path)
                            .arg(kMaxMarkup));
        return false;
    }
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(file.data(), static_cast<size_t>(file.size()), kParseOptions);
    layout.encoding = result.encoding;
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
                SetLastError(0, ParseErrorText("The document starts with a UTF-8 byte order "
                                               "mark, but its declaration names the encoding \"" +
                                                   declared +
                                                   "\": the two contradict each other. Remove the "
                                                   "mark, or declare the encoding UTF-8.",
                                               bytes, 3));
                return false;
            }
            if (FirstNotPlainAscii(bytes) >= 0) {
                SetLastError(0,
                             "The document is declared in the encoding \"" + declared +
                                 "\", which cannot be read without changing its characters. "
                                 "Documents in UTF-8, UTF-16, UTF-32 or ISO-8859-1 can be read.");
                return false;
            }
            layout.asciiOnlyEncoding = declared;
        } else {
            bad = FirstInvalidBytes(bytes, result.encoding);
        }
    } else {
        bad = FirstInvalidBytes(bytes, result.encoding);
    }
    const QByteArray text = Utf8View(bytes, result.encoding);
    if (bad) {
        // Counted in the text before the bytes, which is valid.
        const qsizetype at = Utf8View(bytes.first(bad.at), result.encoding).size();
        SetLastError(0, ParseErrorText(bad.reason, text, at));
        return false;
    }
    if (!result) {
        SetLastError(result.status,
                     ParseErrorText(QString::fromUtf8(result.description()), text, result.offset));
        return false;
    }
    int roots = 0;
    for (const pugi::xml_node child : document.children()) {
        if (IsElement(child) && ++roots > 1) {
            SetLastError(0, ParseErrorText(kOneRoot, text, child.offset_debug()));
            return false;
        }
    }
    XmlFault fault = TopLevelFault(document, View(text));
    if (!fault)
        fault = ReferenceFault(View(text));
    if (!fault && FirstNonAscii(text) >= 0)
        fault = NameFault(document);
    if (fault) {
        SetLastError(0, ParseErrorText(fault.reason, text, fault.at));
        return false;
    }
    layout.original = bytes;
    layout.text = text;
    layout.parsed = std::move(file);
    return true;
}

bool clsXMLParser::Serialise(QByteArray& bytes) {
    if (m_changes.empty() && !m_layout.original.isEmpty()) {
        bytes = m_layout.original;
        return true;
    }
    XmlOutputFormat format;
    format.encoding = m_layout.encoding;
    format.asciiOnlyEncoding = m_layout.asciiOnlyEncoding;
    // What is written anew takes the line end most lines have.
    format.crlf = !m_layout.text.isEmpty() && MostLinesEndInCrLf(m_layout.text);
    std::string out;
    QString error;
    if (!DocumentWriter(View(m_layout.text), m_changes, format).Write(*m_document, out, error)) {
        SetLastError(0, error);
        return false;
    }
    bytes = QByteArray(out.data(), static_cast<qsizetype>(out.size()));
    EncodeXmlOutput(bytes, format);
    return true;
}

bool clsXMLParser::SelectRoot() {
    return FirstElementChild(*m_document);
}

bool clsXMLParser::SelectNode(const QString& expression) {
    const pugi::xml_node node = FindNode(expression);
    if (!node)
        return false;
    m_cursor = node;
    return true;
}

bool clsXMLParser::PrevNode() {
    pugi::xml_node node = m_cursor.previous_sibling();
    while (node && !IsElement(node))
        node = node.previous_sibling();
    if (!node)
        return false;
    m_cursor = node;
    return true;
}

bool clsXMLParser::NextNode() {
    pugi::xml_node node = m_cursor.next_sibling();
    while (node && !IsElement(node))
        node = node.next_sibling();
    if (!node)
        return false;
    m_cursor = node;
    return true;
}

QString clsXMLParser::GetNodeValue() const {
    return NodeValue(m_cursor);
}

QString clsXMLParser::ChildElement::Value() const {
    return NodeValue(m_node);
}

void clsXMLParser::ChildElement::AppendValueUtf8(std::string& out) const {
    AppendNodeValueUtf8(m_node, out);
}

const char* clsXMLParser::ChildElement::AttrText(const char* name) const {
    // The names compared here rather than by the library, which calls
    // strcmp for each; past the last attribute the name is empty, which no
    // attribute's is.
    for (pugi::xml_attribute attribute = m_node.first_attribute();;
         attribute = attribute.next_attribute()) {
        const char* const own = attribute.name();
        if (!*own)
            return own;
        if (SameBytes(own, name))
            return attribute.value();
    }
}

std::string_view clsXMLParser::ChildElement::ValueUtf8(std::string& scratch) const {
    if (const char* single = SingleValueText())
        return single;
    scratch.clear();
    AppendNodeValueUtf8(m_node, scratch);
    return scratch;
}

const char* clsXMLParser::ChildElement::SingleValueText() const {
    const pugi::xml_node only = OnlyText(m_node);
    return only ? only.value() : nullptr;
}

QString clsXMLParser::NodeValue(pugi::xml_node node) {
    if (const pugi::xml_node only = OnlyText(node))
        return TextFromUtf8(only.value());
    std::string value;
    AppendNodeValueUtf8(node, value);
    return QString::fromUtf8(value);
}

// The text children joined by blanks.
void clsXMLParser::AppendNodeValueUtf8(pugi::xml_node node, std::string& out) {
    if (const pugi::xml_node only = OnlyText(node)) {
        out += only.value();
        return;
    }
    bool first = true;
    VisitContentTexts(node, [&](pugi::xml_node text) {
        if (!first && !ContinuesText(text))
            out += ' ';
        out += text.value();
        first = false;
    });
}

QString clsXMLParser::GetNodeAttr(const QVariant& key) const {
    const pugi::xml_attribute attribute = GetAttrNode(key);
    return attribute ? QString::fromUtf8(attribute.value()) : QString();
}

int32_t clsXMLParser::GetNodeAttrCount() const {
    int32_t count = 0;
    for (pugi::xml_attribute attribute = m_cursor.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        ++count;
    return count;
}

QString clsXMLParser::GetAttrName(const QVariant& key) const {
    const pugi::xml_attribute attribute = GetAttrNode(key);
    return attribute ? QString::fromUtf8(attribute.name()) : QString();
}

QByteArrayView clsXMLParser::GetNodeNameUtf8() const {
    return IsElement(m_cursor) ? QByteArrayView(m_cursor.name()) : QByteArrayView();
}

QString clsXMLParser::GetNodeName() const {
    switch (m_cursor.type()) {
    case pugi::node_null:
        return {};
    case pugi::node_document:
        return QStringLiteral("#document");
    case pugi::node_pcdata:
        return QStringLiteral("#text");
    case pugi::node_cdata:
        return QStringLiteral("#cdata-section");
    case pugi::node_comment:
        return QStringLiteral("#comment");
    default:
        return QString::fromUtf8(m_cursor.name());
    }
}

bool clsXMLParser::Down() {
    const pugi::xml_node previous = m_cursor;
    if (FirstElementChild(m_cursor))
        return true;
    m_cursor = previous;
    return false;
}

bool clsXMLParser::up() {
    const pugi::xml_node previous = m_cursor;
    if (ParentElement(m_cursor))
        return true;
    m_cursor = previous;
    return false;
}

void clsXMLParser::Unload() {
    ForgetAllNodes();
    m_document = std::make_unique<pugi::xml_document>();
    m_layout = Layout();
}

void clsXMLParser::Push() {
    ++m_top;
    if (m_top >= m_capacity)
        GrowStack(kStackStep);
    m_stack[m_top] = m_cursor;
}

void clsXMLParser::Pop() {
    if (m_top < 0)
        return;
    m_cursor = m_stack[m_top];
    m_stack[m_top] = pugi::xml_node();
    --m_top;
}

bool clsXMLParser::SetNodeAttr(const QVariant& key, const QVariant& value) {
    if (!IsElement(m_cursor)) {
        SetLastError(0, "No element is selected.");
        return false;
    }
    pugi::xml_attribute attribute = GetAttrNode(key);
    const QString name = attribute ? QString::fromUtf8(attribute.name()) : key.toString();
    if (!attribute) {
        if (!IsNameKey(key)) {
            SetLastError(0, "No attribute at position " + key.toString() + ".");
            return false;
        }
        if (!IsXmlName(name)) {
            SetLastError(0, "Invalid attribute name \"" + name + "\".");
            return false;
        }
    }
    const QString text = value.toString();
    if (!CanHold(text, "The value of the attribute \"" + name + "\""))
        return false;
    if (!attribute)
        attribute = m_cursor.append_attribute(name.toStdString().c_str());
    MarkRewritten(m_cursor);
    return attribute.set_value(text.toStdString().c_str());
}

bool clsXMLParser::SetNodeValue(const QVariant& text) {
    if (!IsElement(m_cursor)) {
        SetLastError(0, "No element is selected.");
        return false;
    }
    return SetNodeText(m_cursor, text.toString());
}

bool clsXMLParser::SaveToFile(const QString& path, int32_t fileType) {
    if (!m_document->document_element()) {
        SetLastError(0, "The document has no root element.");
        return false;
    }
    try {
        QByteArray bytes;
        if (!Serialise(bytes))
            return false;
        if (!mdlZorvObjects::Zorv_EncodeXMLFile(path, QVariant(bytes), fileType)) {
            SetLastError(0, mdlZorvObjects::GetLastErrorText());
            return false;
        }
    } catch (const platform::ZorvError& error) {
        SetLastError(error.number(), error.description());
        return false;
    } catch (const std::bad_alloc&) {
        SetLastError(0, "There is not enough memory to save the file \"" + path + "\".");
        return false;
    }
    return true;
}

bool clsXMLParser::InsertNodeBefore(const QString& name, int32_t bookmark, const QVariant& text) {
    const pugi::xml_node before = GetBookmarkNode(bookmark);
    if (!before) {
        SetLastError(0, "Invalid bookmark");
        return false;
    }
    if (!m_cursor || before.parent() != m_cursor) {
        SetLastError(0, "The bookmarked node is not a child of the current node.");
        return false;
    }
    if (!CanHold(text.toString(), QStringLiteral("The text")))
        return false;
    const pugi::xml_node element = NewElement(m_cursor, before, name);
    return element && SetNodeText(element, text.toString());
}

bool clsXMLParser::CreateNode(const QString& name, const QVariant& text,
                              const QString& namespaceURI) {
    const QString prefix = Prefix(name);
    if (!prefix.isEmpty() && namespaceURI.isEmpty()) {
        SetLastError(0, "The prefix of \"" + name + "\" has no namespace.");
        return false;
    }
    if (text.isValid() && !CanHold(text.toString(), QStringLiteral("The text")))
        return false;
    pugi::xml_node element = NewElement(m_cursor, pugi::xml_node(), name);
    if (!element)
        return false;
    if (NamespaceOf(m_cursor, prefix) != namespaceURI)
        element.append_attribute(XmlnsName(prefix).toStdString().c_str())
            .set_value(namespaceURI.toStdString().c_str());
    m_cursor = element;
    return !text.isValid() || SetNodeText(element, text.toString());
}

QString clsXMLParser::GetNodeNamespace() const {
    if (!IsElement(m_cursor))
        return {};
    return NamespaceOf(m_cursor, Prefix(QString::fromUtf8(m_cursor.name())));
}

bool clsXMLParser::DeleteNode(const QString& expression) {
    bool invalid = false;
    const pugi::xml_node node = FindNode(expression, &invalid);
    if (!node) {
        if (!invalid)
            SetLastError(0, "No node matches \"" + expression + "\".");
        return false;
    }
    pugi::xml_node parent = node.parent();
    if (!parent) {
        SetLastError(0, "Node doesn't have parent.");
        return false;
    }
    ForgetNode(node);
    MarkRestructured(parent);
    if (LeavesOnlyLayout(node)) {
        RemoveChildren(parent);
        return true;
    }
    LeaveLayout(node);
    parent.remove_child(node);
    return true;
}

bool clsXMLParser::CreateDocument(const QString& rootName, const QString& namespaceURI) {
    const QString prefix = Prefix(rootName);
    if (!IsXmlName(rootName) || (!prefix.isEmpty() && namespaceURI.isEmpty())) {
        SetLastError(0, "Invalid element name \"" + rootName + "\".");
        return false;
    }
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node declaration = document->append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document->append_child(rootName.toStdString().c_str());
    if (!namespaceURI.isEmpty())
        root.append_attribute(XmlnsName(prefix).toStdString().c_str())
            .set_value(namespaceURI.toStdString().c_str());
    ForgetAllNodes();
    m_document = std::move(document);
    m_layout = Layout();
    m_cursor = root;
    return true;
}

int32_t clsXMLParser::AddBookmark() {
    if (!m_cursor)
        return 0;
    ++m_bookmarkCounter;
    m_bookmarks.resize(static_cast<size_t>(m_bookmarkCounter) + 1);
    m_bookmarks[static_cast<size_t>(m_bookmarkCounter)] = m_cursor;
    int32_t& first = m_bookmarkOfNode[m_cursor.internal_object()];
    if (first == 0)
        first = m_bookmarkCounter;
    else
        m_moreBookmarksOfNode.emplace(m_cursor.internal_object(), m_bookmarkCounter);
    return m_bookmarkCounter;
}

void clsXMLParser::ReserveBookmarks(int32_t count) {
    if (count <= 0)
        return;
    m_bookmarks.reserve(static_cast<size_t>(m_bookmarkCounter) + 1 + static_cast<size_t>(count));
    m_bookmarkOfNode.reserve(m_bookmarkOfNode.size() + count);
}

bool clsXMLParser::RemoveBookmark(int32_t bookmark) {
    const pugi::xml_node node = GetBookmarkNode(bookmark);
    if (!node)
        return false;
    ForgetBookmarkOfNode(node.internal_object(), bookmark);
    m_bookmarks[static_cast<size_t>(bookmark)] = pugi::xml_node();
    return true;
}

bool clsXMLParser::SelectBookmark(int32_t bookmark) {
    const pugi::xml_node node = GetBookmarkNode(bookmark);
    if (!node) {
        // Callers append the last error to their own message.
        SetLastError(0, "Invalid bookmark.");
        return false;
    }
    m_cursor = node;
    return true;
}

bool clsXMLParser::DeleteNodeAttr(const QVariant& key) {
    const pugi::xml_attribute attribute = GetAttrNode(key);
    if (!attribute)
        return false;
    MarkRewritten(m_cursor);
    return m_cursor.remove_attribute(attribute);
}

bool clsXMLParser::MoveNode(int32_t source, int32_t target, bool asChild) {
    const pugi::xml_node node = GetBookmarkNode(source);
    const pugi::xml_node to = GetBookmarkNode(target);
    if (!node || !to) {
        SetLastError(0, "Invalid bookmark.");
        return false;
    }
    if (!node.parent() || !to.parent()) {
        SetLastError(0, "Node doesn't have parent.");
        return false;
    }
    if (!asChild && node == to)
        return true;
    pugi::xml_node parent = asChild ? to : to.parent();
    if (IsElement(node) && !CanTakeElement(parent, node))
        return false;
    // Refused before anything changes, the layout included.
    for (pugi::xml_node above = parent; above; above = above.parent()) {
        if (above == node) {
            SetLastError(0, "The node cannot be moved into itself or there.");
            return false;
        }
    }
    const pugi::xml_node from = node.parent();
    MarkRestructured(from);
    MarkRestructured(parent);
    // A delete and an insert: the element leaves its line, and gets one
    // among its new siblings.
    const bool startedLine = StartsLine(node);
    const std::string column = ColumnBefore(node);
    const bool emptying = LeavesOnlyLayout(node);
    LeaveLayout(node);
    const Placement place = PlaceAmong(parent, asChild ? pugi::xml_node() : to, node);
    const pugi::xml_node moved =
        place.before ? parent.insert_move_before(node, place.before) : parent.append_move(node);
    if (!moved) {
        SetLastError(0, "The node cannot be moved into itself or there.");
        return false;
    }
    Indent(parent, moved, place);
    if (startedLine && StartsLine(moved))
        ShiftLines(moved, column, ColumnBefore(moved));
    if (emptying && from != parent)
        RemoveChildren(from);
    return true;
}

void clsXMLParser::GrowStack(int32_t count) {
    m_stack.resize(static_cast<size_t>(m_capacity + count));
    m_capacity += count;
}

void clsXMLParser::ResetStack() {
    m_stack.clear();
    m_top = -1;
    m_capacity = 0;
    GrowStack(kStackStep);
}

bool clsXMLParser::FirstElementChild(pugi::xml_node node) {
    pugi::xml_node candidate = node.first_child();
    while (candidate && !IsElement(candidate))
        candidate = candidate.next_sibling();
    m_cursor = candidate;
    return bool(candidate);
}

bool clsXMLParser::ParentElement(pugi::xml_node node) {
    pugi::xml_node candidate = node.parent();
    while (candidate && !IsElement(candidate))
        candidate = candidate.previous_sibling();
    m_cursor = candidate;
    return bool(candidate);
}

void clsXMLParser::SetLastError(int32_t, const QString& text) {
    m_lastError = text;
}

pugi::xml_node clsXMLParser::FindNode(const QString& expression, bool* invalid) {
    const pugi::xml_node context =
        expression.startsWith(u'/') ? pugi::xml_node(*m_document) : m_cursor;
    if (!context)
        return {};
    try {
        const pugi::xpath_query query(expression.toStdString().c_str());
        return query.evaluate_node(context).node();
    } catch (const pugi::xpath_exception& error) {
        SetLastError(0, "Invalid expression \"" + expression + "\": " + error.what());
    } catch (const std::bad_alloc&) {
        SetLastError(0, "Out of memory evaluating \"" + expression + "\".");
    }
    if (invalid)
        *invalid = true;
    return {};
}

pugi::xml_attribute clsXMLParser::GetAttrNode(const QVariant& key) const {
    pugi::xml_attribute attribute = m_cursor.first_attribute();
    if (IsNameKey(key)) {
        const QString name = key.toString();
        while (attribute && !SameName(attribute.name(), name))
            attribute = attribute.next_attribute();
        return attribute;
    }
    bool number = false;
    const int position = key.toInt(&number);
    if (!number || position < 1)
        return {};
    for (int i = 1; attribute && i < position; ++i)
        attribute = attribute.next_attribute();
    return attribute;
}

bool clsXMLParser::SetNodeText(pugi::xml_node node, const QString& text) {
    if (!CanHold(text, QStringLiteral("The text")))
        return false;
    MarkTouched(node);
    const std::string value = text.toStdString();
    // Plain whitespace beside child elements would read back as layout, so
    // such a text is kept in a CDATA section.
    const pugi::xml_node_type type =
        !value.empty() && IsBlank(value.c_str()) && HasElementChild(node) ? pugi::node_cdata
                                                                          : pugi::node_pcdata;
    bool placed = value.empty();
    bool written = true;
    VisitContentTexts(node, [&](pugi::xml_node child) {
        if (!placed) {
            placed = true;
            if (child.type() == pugi::node_cdata || type == pugi::node_pcdata) {
                MarkRewritten(child);
                written = child.set_value(value.c_str());
                return;
            }
            written = node.insert_child_before(type, child).set_value(value.c_str());
        }
        ForgetNode(child);
        node.remove_child(child);
    });
    if (!placed) {
        // A text put right after layout whitespace would read back joined
        // to it, so the whitespace goes.
        const pugi::xml_node last = node.last_child();
        if (type == pugi::node_pcdata && IsBlankText(last)) {
            ForgetNode(last);
            node.remove_child(last);
        }
        written = node.append_child(type).set_value(value.c_str());
    }
    if (!written)
        SetLastError(0, "The text could not be set.");
    return written;
}

pugi::xml_node clsXMLParser::GetBookmarkNode(int32_t bookmark) const {
    return bookmark > 0 && static_cast<size_t>(bookmark) < m_bookmarks.size()
               ? m_bookmarks[static_cast<size_t>(bookmark)]
               : pugi::xml_node();
}

bool clsXMLParser::CanTakeElement(pugi::xml_node parent, pugi::xml_node element) {
    if (IsElement(parent))
        return true;
    if (parent.type() != pugi::node_document) {
        SetLastError(0, "Only an element can hold child elements.");
        return false;
    }
    pugi::xml_node root = parent.first_child();
    while (root && !IsElement(root))
        root = root.next_sibling();
    if (root && root != element) {
        SetLastError(0, kOneRoot);
        return false;
    }
    return true;
}

pugi::xml_node clsXMLParser::NewElement(pugi::xml_node parent, pugi::xml_node before,
                                        const QString& name) {
    if (!IsXmlName(name)) {
        SetLastError(0, "Invalid element name \"" + name + "\".");
        return {};
    }
    if (!CanTakeElement(parent))
        return {};
    MarkRestructured(parent);
    const std::string utf8 = name.toStdString();
    const Placement place = PlaceAmong(parent, before, pugi::xml_node());
    const pugi::xml_node element = place.before
                                       ? parent.insert_child_before(utf8.c_str(), place.before)
                                       : parent.append_child(utf8.c_str());
    Indent(parent, element, place);
    return element;
}

void clsXMLParser::LeaveLayout(pugi::xml_node node) {
    const pugi::xml_node before = node.previous_sibling();
    const pugi::xml_node after = node.next_sibling();
    if (!IsElement(node) || !IsBlankText(before) || !IsBlankText(after))
        return;
    // The element's line is the indentation before it and the line end
    // after it. The run after goes where that leaves exactly the rest, a
    // blank line or another line end before it; else the one before.
    const std::string_view ahead = WhitespaceAsRead(before);
    const std::string_view behind = WhitespaceAsRead(after);
    const size_t lastEnd = ahead.rfind('\n');
    const size_t firstEnd = behind.find('\n');
    const bool keepAhead = lastEnd != std::string_view::npos &&
                           firstEnd != std::string_view::npos &&
                           ahead.substr(0, lastEnd + 1) != behind.substr(0, firstEnd + 1) &&
                           ahead.substr(lastEnd + 1) == behind.substr(firstEnd + 1);
    const pugi::xml_node gone = keepAhead ? after : before;
    ForgetNode(gone);
    node.parent().remove_child(gone);
}

void clsXMLParser::ShiftLines(pugi::xml_node element, const std::string& from,
                              const std::string& to) {
    if (from == to)
        return;
    // The layout whitespace of the subtree, in document order; each line it
    // starts keeps what follows the old indentation.
    for (pugi::xml_node node = element.first_child(); node && node != element;) {
        if (IsBlankText(node) && HasElementChild(node.parent()) && !IsCrBetweenSections(node)) {
            const std::string_view value = node.value();
            const size_t lineEnd = value.rfind('\n');
            const std::string_view indent =
                lineEnd == std::string_view::npos ? std::string_view() : value.substr(lineEnd + 1);
            if (lineEnd != std::string_view::npos && indent.substr(0, from.size()) == from) {
                const std::string shifted = std::string(value.substr(0, lineEnd + 1)) + to +
                                            std::string(indent.substr(from.size()));
                MarkRewritten(node);
                node.set_value(shifted.c_str());
            }
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling())
            node = node.parent();
        if (node != element)
            node = node.next_sibling();
    }
}

bool clsXMLParser::LeavesOnlyLayout(pugi::xml_node node) const {
    const pugi::xml_node parent = node.parent();
    if (!IsElement(node) || !IsElement(parent) || HasEndTagAsRead(parent))
        return false;
    // Beside an element child, blanks are layout.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child != node && !IsBlankText(child))
            return false;
    return true;
}

void clsXMLParser::RemoveChildren(pugi::xml_node element) {
    while (const pugi::xml_node child = element.first_child()) {
        ForgetNode(child);
        element.remove_child(child);
    }
}

bool clsXMLParser::HasEndTagAsRead(pugi::xml_node element) const {
    const std::string_view source = View(m_layout.text);
    const size_t start = XmlNodeStart(source, element);
    if (start == std::string_view::npos)
        return false;
    const size_t end = XmlMarkupEnd(source, start);
    return end != std::string_view::npos && source[end - 2] != '/';
}

std::string_view clsXMLParser::WhitespaceAsRead(pugi::xml_node space) const {
    const std::string_view source = View(m_layout.text);
    const ptrdiff_t offset = space.offset_debug();
    if (offset < 0 || static_cast<size_t>(offset) >= source.size())
        return View(space.value());
    const size_t start = static_cast<size_t>(offset);
    return source.substr(start, source.find('<', start) - start);
}

void clsXMLParser::ForgetNode(pugi::xml_node node) {
    const pugi::xml_node parent = node.parent();
    const pugi::xml_node replacement = IsElement(parent) ? parent : pugi::xml_node();
    const auto inside = [node](pugi::xml_node reference) {
        for (; reference; reference = reference.parent())
            if (reference == node)
                return true;
        return false;
    };
    if (inside(m_cursor))
        m_cursor = replacement;
    for (int32_t i = 0; i <= m_top; ++i)
        if (inside(m_stack[i]))
            m_stack[i] = replacement;
    if (m_bookmarkOfNode.isEmpty())
        return;
    // Walk the subtree in document order, dropping every node's bookmarks.
    for (pugi::xml_node walk = node; walk;) {
        const auto first = m_bookmarkOfNode.constFind(walk.internal_object());
        if (first != m_bookmarkOfNode.cend()) {
            m_bookmarks[static_cast<size_t>(*first)] = pugi::xml_node();
            m_bookmarkOfNode.erase(first);
            const auto [more, last] = m_moreBookmarksOfNode.equal_range(walk.internal_object());
            for (auto it = more; it != last; ++it)
                m_bookmarks[static_cast<size_t>(it->second)] = pugi::xml_node();
            m_moreBookmarksOfNode.erase(more, last);
        }
        if (walk.first_child()) {
            walk = walk.first_child();
            continue;
        }
        while (walk != node && !walk.next_sibling())
            walk = walk.parent();
        walk = walk == node ? pugi::xml_node() : walk.next_sibling();
    }
}

void clsXMLParser::ForgetBookmarkOfNode(pugi::xml_node_struct* node, int32_t bookmark) {
    const auto [more, last] = m_moreBookmarksOfNode.equal_range(node);
    const auto first = m_bookmarkOfNode.find(node);
    if (first == m_bookmarkOfNode.end())
        return;
    if (*first != bookmark) {
        for (auto it = more; it != last; ++it) {
            if (it->second == bookmark) {
                m_moreBookmarksOfNode.erase(it);
                return;
            }
        }
        return;
    }
    // Another bookmark of the node takes the first place.
    if (more != last) {
        *first = more->second;
        m_moreBookmarksOfNode.erase(more);
    } else {
        m_bookmarkOfNode.erase(first);
    }
}

void clsXMLParser::ForgetAllNodes() {
    m_cursor = pugi::xml_node();
    for (int32_t i = 0; i <= m_top; ++i)
        m_stack[i] = pugi::xml_node();
    m_bookmarks.clear();
    m_bookmarkOfNode.clear();
    m_moreBookmarksOfNode.clear();
    m_changes.clear();
}

void clsXMLParser::MarkTouched(pugi::xml_node node) {
    for (; node; node = node.parent()) {
        uint8_t& change = m_changes[node.internal_object()];
        if (change & Touched)
            return;
        change |= Touched;
    }
}

void clsXMLParser::MarkRestructured(pugi::xml_node node) {
    m_changes[node.internal_object()] |= Restructured;
    MarkTouched(node);
}

void clsXMLParser::MarkRewritten(pugi::xml_node node) {
    m_changes[node.internal_object()] |= Rewritten;
    MarkTouched(node);
}

QString clsXMLParser::Unwritable(QStringView text, const QString& what) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c.isNull())
            return what + " holds the character U+0000, which an XML document cannot hold.";
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            ++at;
        else
            return what + " holds half of a character (U+" +
                   QString::number(c.unicode(), 16).toUpper() + ").";
    }
    return {};
}

bool clsXMLParser::CanHold(const QString& text, const QString& what) {
    const QString why = Unwritable(text, what);
    if (!why.isEmpty())
        SetLastError(0, why);
    return why.isEmpty();
}
