#include "gamefiles/XmlParseFailure.h"

#include "gamefiles/XmlSourceSpans.h"
#include "gamefiles/XmlWellFormed.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t npos = std::string_view::npos;

QString LineOf(std::string_view text, size_t at) {
    return QString::number(std::count(text.begin(), text.begin() + at, '\n') + 1);
}

// The name that starts at at, as far as a message quotes it.
QString NameAt(std::string_view text, size_t at) {
    constexpr qsizetype kQuote = 40;
    const size_t end = std::min(text.find_first_of(" \t\r\n/>", at), text.size());
    return QString::fromUtf8(text.substr(at, end - at)).left(kQuote);
}

// The innermost element the scanned text leaves open; null when none is.
const XmlElementSpan* InnermostOpen(const std::vector<XmlElementSpan>& elements) {
    const auto open = std::find_if(elements.rbegin(), elements.rend(),
                                   [](const XmlElementSpan& element) { return element.end == 0; });
    return open == elements.rend() ? nullptr : &*open;
}

QString Named(std::string_view text, const XmlElementSpan& element) {
    return "the element <" + NameAt(text, element.start + 1) + "> opened on line " +
           LineOf(text, element.start);
}

// Whether at is just after the "</" of an end tag, where the library reads
// the name it compares with the open element's.
bool InEndTag(std::string_view text, size_t at) {
    return at >= 2 && text.substr(at - 2, 2) == "</";
}

// What the markup at open is, as a message names it; empty when the "<"
// starts none, which the library tells as it is.
QString MarkupKind(std::string_view text, size_t open) {
    const std::string_view markup = text.substr(open);
    if (markup.starts_with("<!--"))
        return QStringLiteral("a comment");
    if (markup.starts_with("<![CDATA["))
        return QStringLiteral("a CDATA section");
    if (markup.starts_with("<!DOCTYPE"))
        return QStringLiteral("a document type declaration");
    if (markup.starts_with("<?"))
        return QStringLiteral("an instruction");
    if (markup.starts_with("</"))
        return QStringLiteral("an end tag");
    if (markup.find_first_not_of(" \t\r\n", 1) == npos)
        return QStringLiteral("a tag");
    const auto first = static_cast<unsigned char>(markup[1]);
    if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_' ||
        first == ':' || first >= 0x80)
        return QStringLiteral("a start tag");
    return {};
}

// A text ends too early when the library failed inside markup that does not
// end, or took the end of the text for a mismatch while an element is open.
XmlFault CutShort(std::string_view text, pugi::xml_parse_status status, size_t at) {
    size_t unfinished = npos;
    const std::vector<XmlElementSpan> elements = ScanXmlElements(text, &unfinished);
    const XmlElementSpan* open = InnermostOpen(elements);
    QString reason = QStringLiteral("The file ends");
    if (unfinished != npos) {
        const QString inside = MarkupKind(text, unfinished);
        if (inside.isEmpty() || at < unfinished)
            return {};
        reason += " inside " + inside + " starting on line " + LineOf(text, unfinished) +
                  (open ? "," : "");
    } else if (!open || status != pugi::status_end_element_mismatch || InEndTag(text, at)) {
        return {};
    }
    if (open)
        reason += " before " + Named(text, *open) + " is closed";
    // Quoted where the text ends.
    const size_t last = text.find_last_not_of(" \t\r\n");
    return {static_cast<qsizetype>(last == npos ? text.size() : last), reason + u'.'};
}

// An end tag, whose name starts at at, that closes another element, or none.
XmlFault Mismatch(std::string_view text, size_t at) {
    const std::vector<XmlElementSpan> before = ScanXmlElements(text.substr(0, at - 2));
    const XmlElementSpan* open = InnermostOpen(before);
    const QString tag = "The end tag </" + NameAt(text, at) + ">";
    return {static_cast<qsizetype>(at), open ? tag + " does not close " + Named(text, *open) + "."
                                             : tag + " closes no element: none is open there."};
}

} // namespace

XmlFault XmlParseFailure(std::string_view text, const pugi::xml_parse_result& result) {
    const size_t at =
        std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), text.size());
    if (XmlFault cut = CutShort(text, result.status, at))
        return cut;
    if (result.status == pugi::status_end_element_mismatch && InEndTag(text, at))
        return Mismatch(text, at);
    // The library reads a document type only at the top level.
    if (result.status == pugi::status_bad_doctype &&
        InnermostOpen(ScanXmlElements(text.substr(0, at))))
        return {static_cast<qsizetype>(at), QString::fromUtf8(kXmlDoctypeBeforeRoot)};
    return {static_cast<qsizetype>(at), QString::fromUtf8(result.description())};
}
