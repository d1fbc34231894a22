/*
 * Keeps the texts of one page keyed by page and text id, and builds them only when first asked
 * for. A file read parks raw texts in a ReadTexts object, and CompleteFrom queues later copies of
 * the page. The first call to Strings() builds the collection from the read texts, then lets each
 * queued copy add texts or replace earlier ones. FindRaw can look a text up without that build
 * while no copy is queued. Repeated ids met while reading set DuplicitIDs and add a line to the
 * warning log that GetLastError returns.
 */
#include "resources/clsPage.h"

#include "resources/CollectionKey.h"

#include <utility>

namespace {

// A later copy's "-" leaves what an earlier file gave.
bool KeepsEarlier(const QString& later) {
    return later == u"-";
}

// Read from its bytes while it has them, not made a string for this.
bool KeepsEarlier(const clsString& later) {
    // An empty UTF-8 view means the text is held only as a string, so the string is compared
    // instead.
    const std::string_view utf8 = later.RawUtf8();
    return utf8.empty() ? KeepsEarlier(later.RawText()) : utf8 == "-";
}

bool Replaces(const QString& later) {
    // A blank or "-" value leaves the earlier field as it is: "  " keeps the earlier Name, while
    // "Map" replaces it.
    return !later.trimmed().isEmpty() && !KeepsEarlier(later);
}

} // namespace

QString clsPage::MakeKey(int32_t pageId) {
    return CollectionKey(pageId).Owned();
}

const platform::KeyedCollection<clsString>& clsPage::Strings() const {
    // Each pending source is exchanged out before use, so its work runs once and a nested
    // Strings() call during it finds nothing left to do. The read texts go in before the queued
    // copies, so those copies can replace them.
    if (m_read)
        std::move(*std::exchange(m_read, nullptr)).MakeInto(PageID, m_strings);
    for (const auto& later : std::exchange(m_later, {}))
        TakeTexts(*later);
    return m_strings;
}

platform::KeyedCollection<clsString>& clsPage::Strings() {
    std::as_const(*this).Strings();
    return m_strings;
}

bool clsPage::OverwriteString(std::shared_ptr<clsString> str) {
    // The earlier text is looked up under this page's PageID with str's ID. Removing it before the
    // add puts the replacing text at the end, as TakeTexts does.
    if (const auto earlier = FindString(str->ID)) {
        if (KeepsEarlier(*str))
            return false;
        Strings().remove(earlier->ItemKey());
    }
    const CollectionKey key = str->ItemKey();
    Strings().add(std::move(str), key);
    return false;
}

void clsPage::AddString(std::shared_ptr<clsString> str) {
    const CollectionKey key = str->ItemKey();
    // The add fails on a key already present. The later text's contents are then copied onto the
    // first object, which keeps its place.
    if (Strings().add(str, key))
        return;
    str->CopyTo(*m_strings.find(key));
    LogDuplicate(str->ID);
}

void clsPage::StartReading(size_t count, size_t bytes) {
    // Builds any earlier pending texts first, so replacing m_read cannot drop them and the new
    // read follows them. AddRead relies on this call having made m_read.
    Strings();
    m_read = std::make_unique<ReadTexts>(count, bytes);
}

void clsPage::AddRead(int32_t id, std::string_view utf8) {
    if (!m_read->Add(id, utf8))
        LogDuplicate(id);
}

void clsPage::SetResolved(int32_t id, QString text) {
    // While a read is pending, the resolved text goes to the read texts. After the build it goes
    // to the text object, and an absent id is ignored.
    if (m_read)
        m_read->SetResolved(id, std::move(text));
    else if (const auto found = FindString(id))
        found->SetText(std::move(text));
}

bool clsPage::FindRaw(int32_t id, std::string_view& utf8, QString& text) const {
    // The read texts answer directly only while no later copy is queued, since such a copy could
    // still replace the text. Otherwise FindString builds the collection first.
    if (m_read && m_later.empty()) {
        const auto found = m_read->Find(id);
        if (!found)
            return false;
        utf8 = *found;
        text.clear();
        return true;
    }
    const auto found = FindString(id);
    if (!found)
        return false;
    utf8 = found->RawUtf8();
    text = utf8.empty() ? found->RawText() : QString();
    return true;
}

void clsPage::ClearStrings() {
    m_read.reset();
    m_strings = platform::KeyedCollection<clsString>();
}

void clsPage::CompleteFrom(std::shared_ptr<const clsPage> later) {
    // Name and desc are taken at once; the texts are taken only at the next Strings() call, and
    // the shared pointer keeps the later page alive until then.
    if (Replaces(later->Name))
        Name = later->Name;
    if (Replaces(later->desc))
        desc = later->desc;
    m_later.push_back(std::move(later));
}

// The method is const because the const Strings() calls it; it works on the mutable m_strings, and
// later.Strings() builds the later page's own texts first.
void clsPage::TakeTexts(const clsPage& later) const {
    // Text by text as OverwriteString does, with one look-up each: a text
    // that replaces an earlier one leaves its place and joins at the end.
    const auto& laterTexts = later.Strings();
    m_strings.reserve(m_strings.count() + laterTexts.count());
    for (const auto& text : laterTexts) {
        const CollectionKey key = text->ItemKey();
        if (m_strings.add(text, key) || KeepsEarlier(*text))
            continue;
        m_strings.remove(key);
        m_strings.add(text, key);
    }
}

std::shared_ptr<clsString> clsPage::FindString(int32_t id) const {
    // Builds the texts first if they are still pending.
    return Strings().find(CollectionKey(PageID, id));
}

bool clsPage::StringText(int32_t id, QString& text) const {
    const auto found = FindString(id);
    if (!found)
        return false;
    text = found->Text();
    return true;
}

void clsPage::CopyTo(clsPage& target) const {
    target.PageID = PageID;
    target.Name = Name;
    target.desc = desc;
    target.Dirty = Dirty;
    target.DuplicitIDs = DuplicitIDs;
}

std::shared_ptr<clsPage> clsPage::Clone() const {
    // The copy gets no texts, warning log, ID or NotLoaded value.
    auto copy = std::make_shared<clsPage>();
    CopyTo(*copy);
    return copy;
}

void clsPage::LogDuplicate(int32_t id) {
    DuplicitIDs = true;
    AppendLog("Warning: duplicit string ID=" + QString::number(id) + " found in page " +
                  QString::number(PageID),
              false);
}

void clsPage::AppendLog(const QString& line, bool clear) {
    // Lines are joined by a newline only between them: appending "A" and then "B" to an empty log
    // gives "A\nB". Passing clear starts the log over.
    if (clear)
        m_strError.clear();
    if (!m_strError.isEmpty())
        m_strError += u'\n';
    m_strError += line;
}
