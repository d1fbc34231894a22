#include "gamefiles/XmlWellFormed.h"

#include "gamefiles/XmlSourceSpans.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsNameStart(char32_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameCharacter(char32_t c) {
    return IsNameStart(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Whether the declaration at open follows XML's grammar: "<?xml", version
// 1.x, optional encoding and standalone in that order, each after
// whitespace, and "?>". The library reads less strictly, and would take a
// broken declaration for one naming no encoding.
bool IsWellFormedDeclaration(std::string_view text, size_t open) {
    if (text.substr(open, 5) != "<?xml")
        return false;
    size_t at = open + 5;
    const auto skipSpace = [&] {
        const size_t from = at;
        while (at < text.size() && IsXmlSpace(text[at]))
            ++at;
        return at > from;
    };
    // 1 when the pseudo-attribute was read, 0 when it is not there, -1
    // when it is malformed.
    const auto attribute = [&](std::string_view name, auto valid) {
        const size_t from = at;
        if (!skipSpace() || text.substr(at, name.size()) != name) {
            at = from;
            return 0;
        }
        at += name.size();
        skipSpace();
        if (at >= text.size() || text[at] != '=')
            return -1;
        ++at;
        skipSpace();
        if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
            return -1;
        const size_t close = text.find(text[at], at + 1);
        if (close == npos)
            return -1;
        const std::string_view value = text.substr(at + 1, close - at - 1);
        at = close + 1;
        return valid(value) ? 1 : -1;
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto version = [&](std::string_view value) {
        if (value.size() < 3 || value.substr(0, 2) != "1.")
            return false;
        for (const char c : value.substr(2))
            if (!isDigit(c))
                return false;
        return true;
    };
    const auto encoding = [&](std::string_view value) {
        if (value.empty() || !isLetter(value[0]))
            return false;
        for (const char c : value)
            if (!isLetter(c) && !isDigit(c) && c != '.' && c != '_' && c != '-')
                return false;
        return true;
    };
    const auto standalone = [](std::string_view value) { return value == "yes" || value == "no"; };
    if (attribute("version", version) != 1 || attribute("encoding", encoding) < 0 ||
        attribute("standalone", standalone) < 0)
        return false;
    skipSpace();
    return text.substr(at, 2) == "?>";
}

// Just after the root element, which starts at start; limit is where the
// next top-level node starts. Unless its start tag ends it, the root ends
// with its end tag, the last tag before the limit, as the text after the
// root holds no "<" (the library would read one as markup).
size_t RootEnd(std::string_view text, size_t start, size_t limit) {
    size_t end = XmlMarkupEnd(text, start);
    if (end != npos && text[end - 2] != '/') {
        const size_t last = text.rfind('<', limit - 1);
        end = last == npos || last < start ? npos : XmlMarkupEnd(text, last);
    }
    return end == npos || end > limit ? limit : end;
}

// The first character of text between from and to that is not whitespace.
XmlFault TextOutside(size_t at) {
    return {static_cast<qsizetype>(at),
            QStringLiteral("Text stands outside the root element, where XML allows only "
                           "comments, instructions and whitespace.")};
}

XmlFault TextOutsideRoot(std::string_view text, size_t from, size_t to) {
    for (size_t at = from; at < to; ++at)
        if (!IsXmlSpace(text[at]))
            return TextOutside(at);
    return {};
}

// The reference at at as a message quotes it: up to its ";", or a few
// characters when it has none.
QString QuotedReference(std::string_view text, size_t at) {
    constexpr size_t kQuote = 24;
    const size_t stop = text.find_first_of(";&<\"'\r\n\t ", at + 1);
    const size_t size = stop == npos ? text.size() - at : stop - at + (text[stop] == ';');
    return QString::fromUtf8(text.substr(at, std::min(size, kQuote)));
}

// Why the "&" at at starts no reference a document may hold; empty when it
// does.
QString WhyNotAReference(std::string_view text, size_t at) {
    size_t next = at + 1;
    if (next < text.size() && text[next] == '#') {
        ++next;
        const bool hex = next < text.size() && text[next] == 'x';
        next += hex;
        const size_t digits = next;
        uint32_t value = 0;
        bool past = false;
        for (; next < text.size(); ++next) {
            const char c = text[next];
            const int digit = c >= '0' && c <= '9'          ? c - '0'
                              : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                            : -1;
            if (digit < 0)
                break;
            // Counted no further than past the last character, so no
            // number of digits wraps around.
            if (!past)
                value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
            past = past || value > 0x10FFFF;
        }
        const QString quoted = "The character reference \"" + QuotedReference(text, at) + "\"";
        if (next == digits || next >= text.size() || text[next] != ';')
            return quoted + " is malformed: it is \"&#\", decimal digits or \"x\" and hexadecimal "
                            "digits, and \";\".";
        if (past)
            return quoted + " stands for no character: they end at U+10FFFF.";
        if (value == 0 || IsSurrogate(value))
            return quoted + " stands for U+" +
                   QString::number(value, 16).toUpper().rightJustified(4, u'0') +
                   ", which XML does not allow.";
        return {};
    }
    const size_t name = next;
    while (next < text.size() && (IsNameCharacter(static_cast<unsigned char>(text[next])) ||
                                  static_cast<unsigned char>(text[next]) >= 0x80))
        ++next;
    if (next == name || next >= text.size() || text[next] != ';')
        return QStringLiteral("The \"&\" starts no reference; in a text or value it is written "
                              "\"&amp;\".");
    const std::string_view entity = text.substr(name, next - name);
    if (entity == "amp" || entity == "lt" || entity == "gt" || entity == "quot" || entity == "apos")
        return {};
    return "The entity reference \"" + QuotedReference(text, at) +
           "\" names none of XML's own (&amp;, &lt;, &gt;, &quot;, &apos;), the only ones read.";
}

// Whether at lies inside a comment, CDATA section, instruction or doctype,
// where "&" means nothing. The markup is walked from `from` on, which moves
// along, so all the calls for one text walk it once.
bool InsideOpaqueMarkup(std::string_view text, size_t at, size_t& from) {
    for (;;) {
        const size_t open = text.find('<', from);
        if (open == npos || open > at)
            return false;
        const char next = open + 1 < text.size() ? text[open + 1] : 0;
        const size_t end = XmlMarkupEnd(text, open);
        if (end == npos || end > at)
            return next == '!' || next == '?';
        from = end;
    }
}

// Whether a name the library took is an XML name: in ASCII it takes no
// other.
bool IsNameRead(const char* name) {
    for (const char* at = name; *at; ++at)
        if (static_cast<unsigned char>(*at) >= 0x80)
            return IsXmlName(QString::fromUtf8(name));
    return true;
}

XmlFault BadName(const char* kind, const char* name, ptrdiff_t at) {
    constexpr qsizetype kQuote = 40;
    return {static_cast<qsizetype>(at),
            QStringLiteral("The %1 name \"%2\" is not an XML name.")
                .arg(QLatin1String(kind), QString::fromUtf8(name).left(kQuote))};
}

} // namespace

bool IsXmlName(QStringView name) {
    for (qsizetype at = 0; at < name.size(); ++at) {
        const bool first = at == 0;
        char32_t c = name[at].unicode();
        if (QChar::isHighSurrogate(c) && at + 1 < name.size() && name[at + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name[++at].unicode());
        if (!(first ? IsNameStart(c) : IsNameCharacter(c)))
            return false;
    }
    return !name.isEmpty();
}

size_t XmlNodeStart(std::string_view text, pugi::xml_node node) {
    const ptrdiff_t offset = node.offset_debug();
    if (offset < 0 || text.empty())
        return npos;
    const auto at = static_cast<size_t>(offset);
    // The offset is that of the name or the content, after what opens it.
    const auto before = [at](size_t opening) { return at >= opening ? at - opening : npos; };
    switch (node.type()) {
    case pugi::node_element:
        return before(1);
    case pugi::node_pi:
    case pugi::node_declaration:
        return before(2);
    case pugi::node_comment:
        return before(4);
    case pugi::node_cdata:
        return before(9);
    case pugi::node_doctype:
        return text.rfind("<!", at);
    default:
        return npos;
    }
}

XmlFault TopLevelFault(const pugi::xml_document& document, std::string_view text) {
    const size_t bom = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    // Where the text not yet accounted for starts, and the root while its
    // end is not known.
    size_t at = bom;
    size_t root = npos;
    bool rootSeen = false;
    bool doctypeSeen = false;
    for (const pugi::xml_node child : document.children()) {
        const size_t start = XmlNodeStart(text, child);
        if (start == npos || start < at)
            continue;
        if (root != npos) {
            at = RootEnd(text, root, start);
            root = npos;
        }
        if (child.type() == pugi::node_declaration) {
            if (start != bom)
                return {static_cast<qsizetype>(start),
                        QStringLiteral("The XML declaration must stand at the very start of the "
                                       "document.")};
            if (!IsWellFormedDeclaration(text, start))
                return {static_cast<qsizetype>(start),
                        QStringLiteral("The XML declaration is malformed.")};
        }
        if (const XmlFault outside = TextOutsideRoot(text, at, start))
            return outside;
        // A CDATA section is text too.
        if (child.type() == pugi::node_cdata)
            return TextOutside(start);
        if (child.type() == pugi::node_doctype) {
            if (rootSeen)
                return {static_cast<qsizetype>(start), QString::fromUtf8(kXmlDoctypeBeforeRoot)};
            if (doctypeSeen)
                return {static_cast<qsizetype>(start),
                        QStringLiteral("A document holds at most one document type "
                                       "declaration.")};
            doctypeSeen = true;
        }
        if (child.type() == pugi::node_element) {
            rootSeen = true;
            root = start;
            at = start;
        } else if (const size_t end = XmlMarkupEnd(text, start); end != npos) {
            at = end;
        }
    }
    if (root != npos)
        at = RootEnd(text, root, text.size());
    return TextOutsideRoot(text, at, text.size());
}

XmlFault ReferenceFault(std::string_view text) {
    size_t walked = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* amp = begin;
         (amp = static_cast<const char*>(std::memchr(amp, '&', end - amp))) != nullptr; ++amp) {
        const auto at = static_cast<size_t>(amp - begin);
        const QString why = WhyNotAReference(text, at);
        if (!why.isEmpty() && !InsideOpaqueMarkup(text, at, walked))
            return {static_cast<qsizetype>(at), why};
    }
    return {};
}

XmlFault NameFault(const pugi::xml_document& document) {
    for (pugi::xml_node node = document.first_child(); node;) {
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_element) {
            if (!IsNameRead(node.name()))
                return BadName("element", node.name(), node.offset_debug() - 1);
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                 attribute = attribute.next_attribute())
                if (!IsNameRead(attribute.name()))
                    return BadName("attribute", attribute.name(), node.offset_debug() - 1);
        } else if (type == pugi::node_pi && !IsNameRead(node.name())) {
            return BadName("instruction", node.name(), node.offset_debug() - 2);
        }
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        node = node.next_sibling();
    }
    return {};
}
