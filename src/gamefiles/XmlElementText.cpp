/*
 * Builds an element's text by the joining rules of the header, with OnlyText as a fast path that
 * skips joining when the element holds one text child.
 */
#include "gamefiles/XmlElementText.h"

#include <cstring>

namespace xmltext {
namespace {

// A text as QString::fromUtf8 reads it. Most texts are plain ASCII: those
// are widened in one pass into a string of their size.
QString FromUtf8(const char* utf8) {
    const auto size = static_cast<qsizetype>(std::strlen(utf8));
    QString text(size, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(text.data());
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // The OR of all bytes has its high bit set only when some byte is not ASCII.
        high |= byte;
        out[i] = byte;
    }
    // Any byte that is not ASCII discards the widened copy, and the whole text is decoded as
    // UTF-8.
    return high < 0x80 ? text : QString::fromUtf8(utf8, size);
}

} // namespace

bool IsCrBetweenSections(pugi::xml_node node) {
    if (node.type() != pugi::node_pcdata || !xmlnode::IsCdata(node.previous_sibling()) ||
        !xmlnode::IsCdata(node.next_sibling()))
        return false;
    const char* at = node.value();
    while (*at == '\r')
        ++at;
    // Only a nonempty run of CRs counts: "\r\r" ends at its terminator, while "" ends where it
    // began.
    return !*at && at != node.value();
}

bool ContinuesText(pugi::xml_node part) {
    const pugi::xml_node previous = part.previous_sibling();
    return IsCrBetweenSections(part) || (xmlnode::IsCdata(part) && (xmlnode::IsCdata(previous) ||
                                                                    IsCrBetweenSections(previous)));
}

void AppendUtf8(pugi::xml_node element, std::string& out) {
    // A single text child is appended whole, with no visit.
    if (const pugi::xml_node only = OnlyText(element)) {
        out += only.value();
        return;
    }
    bool first = true;
    VisitParts(element, [&](pugi::xml_node part) {
        // A blank goes before each part but the first, unless the part continues a split section.
        if (!first && !ContinuesText(part))
            out += ' ';
        out += part.value();
        first = false;
    });
}

QString Of(pugi::xml_node element) {
    if (const pugi::xml_node only = OnlyText(element))
        return FromUtf8(only.value());
    std::string value;
    AppendUtf8(element, value);
    return QString::fromUtf8(value);
}

} // namespace xmltext
