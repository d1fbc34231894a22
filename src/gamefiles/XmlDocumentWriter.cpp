/*
 * Serialises a pugixml document by walking its nodes: a node with no change mark and a place in
 * the source text is copied byte for byte from that place, and any other node is rebuilt from its
 * name, value and attributes, recursing into an element's children. A read element whose own
 * markup was not rewritten keeps its start and end tags from the source. WriteXmlDocument returns
 * the original bytes when nothing changed; otherwise it picks the line end, runs the writer and
 * passes the result to XmlUtf8ToBytes with the document's encoding.
 */
#include "gamefiles/XmlDocumentWriter.h"

#include "gamefiles/XmlEncoding.h"
#include "gamefiles/XmlOutputEncoding.h"
#include "gamefiles/XmlSourceSpans.h"
#include "gamefiles/XmlWellFormed.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// True only when more than half of the LF line ends follow a CR: 3 lines with 2 CRLF give 4 > 3,
// true; 1 in 2 gives 2 > 2, false; a text with no LF is false.
bool MostLinesEndInCrLf(QByteArrayView text) {
    qsizetype lines = 0;
    qsizetype crlf = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* at = begin;
         (at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr; ++at) {
        ++lines;
        // The at > begin test keeps an LF at the first byte from reading before the text.
        crlf += at > begin && at[-1] == '\r';
    }
    return crlf * 2 > lines;
}

std::string_view View(const char* text) {
    return std::string_view(text);
}

// Writes a document: a node the program did not change is copied from the
// text it was read from, everything else is written in the program's own
// spelling.
class DocumentWriter {
public:
    DocumentWriter(std::string_view source, const XmlChanges& changes,
                   const XmlOutputFormat& format)
        : m_source(source), m_changes(changes), m_format(format),
          m_elements(changes.Empty() ? std::vector<XmlElementSpan>() : ScanXmlElements(source)) {}

    bool Write(const pugi::xml_document& document, std::string& out, QString& error) {
        m_out = &out;
        m_error = &error;
        // Without Restructured on the document node the top-level nodes are the ones read, so the
        // source between them can be copied whole.
        if (!(m_changes.Of(document) & XmlChanges::Restructured))
            return WriteKeptTopLevel(document);
        // The top level changed: each node read keeps the whitespace before it.
        size_t floor = 0;
        // A UTF-8 byte order mark is copied, and floor keeps the whitespace walk below from
        // reaching back into it.
        if (m_source.substr(0, 3) == "\xEF\xBB\xBF") {
            out += m_source.substr(0, 3);
            floor = 3;
        }
        size_t last = std::string_view::npos;
        for (const pugi::xml_node child : document.children()) {
            const auto [start, end] = SpanOf(child);
            if (start != std::string_view::npos) {
                size_t space = start;
                // Only the whitespace directly before a read node is copied, so markup of a
                // removed neighbour does not come along.
                while (space > floor && IsXmlSpace(m_source[space - 1]))
                    --space;
                out += m_source.substr(space, start - space);
            } else if (out.size() > floor) {
                out += XmlLineEnd(m_format);
            }
            if (!WriteNode(child, 0))
                return false;
            // last follows the final child: when that child is new its end is npos, and the output
            // ends with a line end instead of the source's tail.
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

    // The element's place in the source; nothing for a new one.
    const XmlElementSpan* ElementSpan(pugi::xml_node node) const {
        const ptrdiff_t offset = node.offset_debug();
        // The offset points just past the '<', so the tag starts one byte earlier; a node that was
        // not read has none.
        if (offset < 1 || m_source.empty())
            return nullptr;
        const size_t start = static_cast<size_t>(offset) - 1;
        const auto found =
            std::lower_bound(m_elements.begin(), m_elements.end(), start,
                             [](const XmlElementSpan& span, size_t at) { return span.start < at; });
        // Only an exact start match counts, and the binary search needs m_elements ordered by
        // start.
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
            // A text runs to the next '<' or the end: in "<x>hi</x>" it spans [3, 5), so a copy
            // keeps references as the file spells them.
            const size_t at = static_cast<size_t>(offset);
            const size_t end = m_source.find('<', at);
            return {at, end == std::string_view::npos ? m_source.size() : end};
        }
        default:
            // Comments, PIs, declarations and doctypes run from where XmlNodeStart finds them to
            // the end of their markup.
            return MarkupSpan(XmlNodeStart(m_source, node));
        }
    }

    // The same top-level nodes as read: what stands between them is copied.
    bool WriteKeptTopLevel(const pugi::xml_document& document) {
        // at is the end of the last copied node; the source from it to the next read node is
        // copied.
        size_t at = 0;
        for (const pugi::xml_node child : document.children()) {
            const auto [start, end] = SpanOf(child);
            // A read node that starts before at is written like a new one, so no source is copied
            // twice.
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
        // An unmarked node with a span is copied verbatim; an unmarked node without one, as in a
        // created document, falls through and is written.
        if (!m_changes.Of(node)) {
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
            // A PI with an empty value gets no blank after its target, as in "<?t?>".
            return Raw(View(node.name())) && Raw(*node.value() ? " " : "") &&
                   Raw(View(node.value())) && Raw("?>");
        case pugi::node_declaration:
            *m_out += "<?xml";
            // pugixml keeps a declaration's version and encoding as attributes.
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
    // text reads back as one (see XmlElementText). A "]]>" would end the
    // section: it is split across two.
    bool WriteCdata(std::string_view text) {
        // Trace "a\rb": "<![CDATA[a", then the CR closes it with "]]>&#13;", then b reopens,
        // giving "<![CDATA[a]]>&#13;<![CDATA[b]]>".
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
                // A newline takes the document's line end; XML reads either back as one newline.
                markup += XmlLineEnd(m_format);
            } else if (text.substr(at, 3) == "]]>") {
                // "]]" ends this section and '>' goes in the next, since ++at skips the second
                // ']': "]]>" becomes "<![CDATA[]]]]><![CDATA[>]]>".
                markup += "]]]]><![CDATA[";
                ++at;
            } else {
                markup += c;
            }
        }
        // Ending after a CR writes an empty section, so the CR run still has a section on each
        // side; a leading CR likewise leaves an empty first section.
        markup += open ? "]]>" : "<![CDATA[]]>";
        return Raw(markup);
    }

    bool WriteAttributes(pugi::xml_node node) {
        // Values are always double-quoted and escaped; only a name can fail the encoding.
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
        // A read element whose own markup is not Rewritten keeps its source start tag, even when
        // its children changed.
        if (span && !(m_changes.Of(node) & XmlChanges::Rewritten)) {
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
        // One child that is not an element turns the lines off.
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
        // A read end tag is copied as the file spells it.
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
    const XmlChanges& m_changes;
    const XmlOutputFormat& m_format;
    // Element spans of the source, empty when there are no change marks.
    const std::vector<XmlElementSpan> m_elements;
    // Set by Write and used only during that call.
    std::string* m_out = nullptr;
    QString* m_error = nullptr;
};

} // namespace

bool WriteXmlDocument(const pugi::xml_document& document, const XmlSource& source,
                      const XmlChanges& changes, QByteArray& bytes, QString& error) {
    // With no changes the original bytes come back as they are, encoding and byte order mark
    // included.
    if (changes.Empty() && !source.original.isEmpty()) {
        bytes = source.original;
        return true;
    }
    XmlOutputFormat format;
    format.encoding = source.encoding;
    format.asciiOnlyEncoding = source.asciiOnlyEncoding;
    // What is written anew takes the line end most lines have.
    format.crlf = !source.text.isEmpty() && MostLinesEndInCrLf(source.text);
    std::string out;
    if (!DocumentWriter(source.Text(), changes, format).Write(document, out, error))
        return false;
    bytes = QByteArray(out.data(), static_cast<qsizetype>(out.size()));
    XmlUtf8ToBytes(bytes, format.encoding);
    return true;
}
