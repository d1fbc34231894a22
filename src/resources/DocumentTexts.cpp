/*
 * Parses language ids and finds page texts by page id and text id in an XML document, using
 * indexes of parser bookmarks that are built on first need. ListPages bookmarks every page element
 * below the root that is not inside another page; ListFirstPages bookmarks the first page element
 * of each id anywhere. ReadPageTexts turns a page's bookmarks into a text table on its first Find,
 * or uses an offered page when the id has exactly one element. PageAdded and TextWritten keep
 * built indexes current; DocumentChanged removes every bookmark and forgets all, DocumentReplaced
 * only forgets.
 */
#include "resources/DocumentTexts.h"

#include "gamefiles/clsXMLParser.h"
#include "resources/XmlCursorGuard.h"

#include <limits>

namespace {

char32_t Code(QChar c) {
    return c.unicode();
}

// Goes through unsigned char so bytes above 0x7F compare as large codes, not negative ones.
char32_t Code(char c) {
    return static_cast<unsigned char>(c);
}

// Only ASCII counts, so UTF-16 units and UTF-8 bytes read alike.
template <class Text> std::optional<int32_t> ParseId(Text text) {
    const auto code = [&](qsizetype at) { return Code(text[at]); };
    // Nearly every id is a few plain digits: those need no trimming and
    // cannot overflow.
    if (!text.isEmpty() && text.size() <= 9) {
        // Nine digits are at most 999,999,999. Any other character, a sign or blank included,
        // falls through to the general path, which starts over: '42' returns here, ' 42' does not.
        int32_t value = 0;
        qsizetype at = 0;
        for (; at < text.size(); ++at) {
            const char32_t c = code(at);
            if (c < u'0' || c > u'9')
                break;
            value = value * 10 + int32_t(c - u'0');
        }
        if (at == text.size())
            return value;
    }
    const auto isBlank = [](char32_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    };
    // Trims ASCII blanks at both ends, takes one optional minus and needs at least one digit: '',
    // '  ' and '-' all give nullopt.
    qsizetype at = 0;
    qsizetype end = text.size();
    while (at < end && isBlank(code(at)))
        ++at;
    while (end > at && isBlank(code(end - 1)))
        --end;
    const bool negative = at < end && code(at) == u'-';
    if (negative)
        ++at;
    if (at == end)
        return std::nullopt;
    int64_t value = 0;
    for (; at < end; ++at) {
        const char32_t c = code(at);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The bound is 2147483648, one past the int32_t maximum, so '-2147483648' passes. The same
        // magnitude without a minus is rejected below. Stopping as soon as the bound is passed
        // keeps int64_t from overflowing on long digit runs.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

std::optional<int32_t> ParseLanguageId(QStringView text) {
    return ParseId(text);
}

std::optional<int32_t> ParseLanguageId(QByteArrayView utf8) {
    return ParseId(utf8);
}

// Takes the value of an attribute named exactly 'id'. With none, the view stays empty, and
// ParseLanguageId turns it into nullopt.
QByteArrayView IdAttribute(const clsXMLParser& xml) {
    QByteArrayView id;
    xml.ForEachNodeAttr([&](QByteArrayView name, QByteArrayView value) {
        if (name != "id")
            return true;
        id = value;
        return false;
    });
    return id;
}

// Forgets every index, cached page and offer without touching the parser's bookmarks; the next
// Find or FirstPage rebuilds from the document.
void DocumentTexts::DocumentReplaced() {
    m_listed = false;
    m_pages.clear();
    m_texts.clear();
    m_offered.clear();
    m_firstListed = false;
    m_firstPages.clear();
}

// Removes the bookmarks of both indexes from the parser before the indexes that name them are
// cleared.
void DocumentTexts::DocumentChanged() {
    for (const QList<int32_t>& bookmarks : std::as_const(m_pages))
        for (const int32_t bookmark : bookmarks)
            m_xml.RemoveBookmark(bookmark);
    DropFirstPages();
    DocumentReplaced();
}

void DocumentTexts::DropFirstPages() {
    for (const int32_t bookmark : std::as_const(m_firstPages))
        m_xml.RemoveBookmark(bookmark);
    m_firstListed = false;
    m_firstPages.clear();
}

// A later offer for the same page id replaces the earlier one. An offer matters only until
// ReadPageTexts has cached that id.
void DocumentTexts::Offer(std::shared_ptr<const clsPage> page) {
    const int32_t pageId = page->PageID;
    m_offered.insert(pageId, std::move(page));
}

// A page's texts are built once and cached in m_texts. An offered page answers through FindRaw;
// otherwise a text written since reading wins over the document's element, which is returned as
// UTF-8. found.isUtf8 tells whether found.utf8 or found.text holds the answer.
bool DocumentTexts::Find(int32_t pageId, int32_t id, FoundText& found) {
    auto page = m_texts.find(pageId);
    if (page == m_texts.end())
        page = m_texts.emplace(pageId, ReadPageTexts(pageId));
    if (page->read) {
        if (!page->read->FindRaw(id, found.utf8, found.text))
            return false;
        found.isUtf8 = !found.utf8.empty();
        return true;
    }
    if (const auto written = page->written.constFind(id); written != page->written.cend()) {
        found.isUtf8 = false;
        found.text = *written;
        return true;
    }
    const clsXMLParser::ChildElement* element = page->elements.Find(id);
    if (!element)
        return false;
    found.isUtf8 = true;
    found.utf8 = element->ValueUtf8(found.joined);
    return true;
}

// Only cached pages are touched; a page not yet read will come fresh from the document. An offered
// page is dropped instead, so the next Find builds its texts again through ReadPageTexts.
void DocumentTexts::TextWritten(int32_t pageId, int32_t id, const QString& rawText) {
    const auto found = m_texts.find(pageId);
    if (found == m_texts.end())
        return;
    // A page shared with the reader is not changed behind its back.
    if (found->read)
        m_texts.erase(found);
    else
        found->written.insert(id, rawText);
}

// Only indexes already built are extended; one not yet built finds the page when it is listed.
void DocumentTexts::PageAdded(int32_t pageId) {
    if (m_listed)
        m_pages[pageId].append(m_xml.AddBookmark());
    // Appended at the end, it comes first only for a new id.
    if (m_firstListed && !m_firstPages.contains(pageId))
        m_firstPages.insert(pageId, m_xml.AddBookmark());
}

int32_t DocumentTexts::FirstPage(int32_t pageId) {
    if (!m_firstListed)
        ListFirstPages();
    const int32_t bookmark = m_firstPages.value(pageId);
    // A zero bookmark stands for none, and value() also gives 0 for an id never listed.
    if (!bookmark)
        return 0;
    XmlCursorGuard guard(m_xml);
    if (m_xml.SelectBookmark(bookmark))
        return bookmark;
    // Its element was deleted with an edit the index does not follow: a
    // later element of the id may come first now.
    DropFirstPages();
    ListFirstPages();
    return m_firstPages.value(pageId);
}

// Every element is visited, pages inside pages included, and the first page of each id in document
// order keeps the bookmark: a page 7 followed by a nested page 7 keeps the outer one.
void DocumentTexts::ListFirstPages() {
    m_firstListed = true;
    XmlCursorGuard guard(m_xml);
    if (!m_xml.SelectRoot())
        return;
    // Every element in document order, depth first; a loop, not recursion,
    // so deep nesting cannot exhaust the stack.
    int depth = 0;
    for (;;) {
        if (m_xml.GetNodeNameUtf8() == "page") {
            const auto pageId = ParseLanguageId(IdAttribute(m_xml));
            if (pageId && !m_firstPages.contains(*pageId))
                m_firstPages.insert(*pageId, m_xml.AddBookmark());
        }
        if (m_xml.Down()) {
            ++depth;
            continue;
        }
        while (!m_xml.NextNode()) {
            // depth is tested before it is decremented: running out of siblings at the starting
            // level ends the walk.
            if (depth-- == 0)
                return;
            m_xml.up();
        }
    }
}

// Starts below the root and never descends into a page. Every element of an id is kept, in
// document order.
void DocumentTexts::ListPages() {
    m_listed = true;
    XmlCursorGuard guard(m_xml);
    if (!m_xml.SelectRoot() || !m_xml.Down())
        return;
    // Depth-first through the elements below the root, without entering
    // pages; a loop, not recursion, so deep nesting cannot exhaust the stack.
    int depth = 1;
    for (;;) {
        const bool page = m_xml.GetNodeName() == u"page";
        if (page) {
            if (const auto pageId = ParseLanguageId(m_xml.GetNodeAttr(QStringLiteral("id"))))
                m_pages[*pageId].append(m_xml.AddBookmark());
        } else if (m_xml.Down()) {
            ++depth;
            continue;
        }
        while (!m_xml.NextNode()) {
            m_xml.up();
            // Here the decrement follows up(): depth began at 1 for the root's children, so
            // reaching 0 means back at the root.
            if (--depth == 0)
                return;
        }
    }
}

DocumentTexts::PageTexts DocumentTexts::ReadPageTexts(int32_t pageId) {
    if (!m_listed)
        ListPages();
    const QList<int32_t> bookmarks = m_pages.value(pageId);
    PageTexts texts;
    // Only when the id has exactly one listed element can the offered page stand for it.
    if (bookmarks.size() == 1 && m_offered.contains(pageId)) {
        texts.read = m_offered.value(pageId);
        return texts;
    }
    XmlCursorGuard guard(m_xml);
    int ordinal = 0;
    // ordinal, passed to Put, is an element's position among the elements that had texts: elements
    // A without texts, then B and C, give B 0 and C 1.
    for (const int32_t bookmark : bookmarks) {
        // A bookmark that no longer selects anything is skipped and does not count.
        if (!m_xml.SelectBookmark(bookmark))
            continue;
        // An element without texts does not count, so the next one is first.
        bool any = false;
        m_xml.ForEachChildElement([&](const clsXMLParser::ChildElement& child) {
            if (int32_t id = 0; ParseLanguageId(child.AttrText("id"), id)) {
                texts.elements.Put(id, child, ordinal);
                any = true;
            }
            return true;
        });
        ordinal += any;
    }
    return texts;
}
