#include "resources/clsDescServer.h"

#include "gamefiles/mdlZorvVFS.h"
#include "platform/ZorvError.h"
#include "resources/CollectionKey.h"
#include "resources/DocumentTexts.h"
#include "resources/XmlCursorGuard.h"
#include "shell/mdlComFunctions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

// The pages the cache holds: object names and descriptions, sector names,
// then the pages from 2000 to 2013.
constexpr std::array<int32_t, 16> kCachedPages = {17,   7,    2000, 2001, 2002, 2003, 2004, 2005,
                                                  2006, 2007, 2008, 2009, 2010, 2011, 2012, 2013};
// A reference list may nest this deep and expand this many references in
// all, so that no text, however its references are laid out, takes long.
constexpr size_t kMaxReferenceDepth = 64;
constexpr int kMaxReferences = 10000;

const char* const kNoLanguage = "File does not contain top level element <language>.";

QString Number(int32_t value) {
    return QString::number(value);
}

// The place of a page id in the page list; -1 when it is not cached.
int CachedPosition(std::optional<int32_t> pageId) {
    const auto found = std::find(kCachedPages.begin(), kCachedPages.end(), pageId);
    return found == kCachedPages.end() ? -1 : int(found - kCachedPages.begin());
}

// UTF-8 bytes or a string.
template <class View> bool IsReferenceText(View raw) {
    return !raw.isEmpty() && raw.front() == u'{';
}

// The place of c in text from `from` on; -1 when it is not there. The parts
// of a reference list are short: a plain loop beats a library call.
template <class View> qsizetype IndexOf(View text, char16_t c, qsizetype from) {
    for (qsizetype at = from; at < text.size(); ++at)
        if (text[at] == c)
            return at;
    return -1;
}

void AppendText(QString& out, QStringView text) {
    out += text;
}

// Plain ASCII, what nearly every text is, is widened in place in one pass.
void AppendText(QString& out, QByteArrayView utf8) {
    const qsizetype at = out.size();
    out.resize(at + utf8.size());
    char16_t* const to = reinterpret_cast<char16_t*>(out.data()) + at;
    uchar high = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = uchar(utf8[i]);
        high |= byte;
        to[i] = byte;
    }
    if (high >= 0x80) {
        out.truncate(at);
        out += QString::fromUtf8(utf8);
    }
}

bool IsDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A title or id as a message quotes it: its start, when it is long.
QString Quoted(const QString& text) {
    constexpr qsizetype kShown = 40;
    return u'"' + (text.size() > kShown ? text.left(kShown) + "..." : text) + u'"';
}

// subject: "the language", "a text in page 7", "the page "Names"" ...
QString IdText(const QString& subject, const QString& text) {
    if (text.isEmpty())
        return subject.front().toUpper() + subject.mid(1) + " has no id.";
    return "The id " + Quoted(text) + " of " + subject + " is not a 32-bit whole number.";
}

QString PageSubject(const QString& title) {
    return title.isEmpty() ? QStringLiteral("a page") : "the page " + Quoted(title);
}

QString TextSubject(int32_t pageId) {
    return "a text in page " + Number(pageId);
}

// Lines of the elements left out that a message names; the rest are counted.
constexpr qsizetype kSkippedShown = 10;
// Files that failed that a message names; the rest are counted.
constexpr qsizetype kFailedFilesShown = 10;

} // namespace

struct clsDescServer::ReadPage {
    std::shared_ptr<clsPage> page;
    // A text of the page, from where its references are resolved; 0 for a
    // page without texts.
    int32_t firstText = 0;
    bool namedPage = false;
    // The ids of the page's texts that are reference lists, listed as they
    // are read so that resolving them need not look at every text again.
    std::vector<int32_t> references;
};

struct clsDescServer::ReferenceWalk {
    // The texts being resolved, outermost first.
    std::array<quint64, kMaxReferenceDepth> active;
    size_t depth = 0;
    int remaining = kMaxReferences;
    // The page that a reference to page 0 means when it is not the page
    // around the cursor.
    std::optional<int32_t> around;

    static quint64 Key(int32_t pageId, int32_t id) {
        return (quint64(uint32_t(pageId)) << 32) | uint32_t(id);
    }
    // False for a text already being resolved, or when the walk went too
    // deep or too far.
    bool Enter(quint64 key) {
        if (depth == active.size() || remaining <= 0 ||
            std::find(active.begin(), active.begin() + depth, key) != active.begin() + depth)
            return false;
        --remaining;
        active[depth++] = key;
        return true;
    }
    void Leave() { --depth; }
};

clsDescServer::clsDescServer(QObject* parent)
    : QObject(parent), m_texts(std::make_unique<DocumentTexts>(m_xml)) {}

clsDescServer::~clsDescServer() = default;

bool clsDescServer::OpenXMLFile(const QString& path) {
    if (!m_xml.OpenFile(path)) {
        SetLastError(m_xml.GetLastError());
        return false;
    }
    m_texts->DocumentReplaced();
    if (!m_xml.SelectRoot() || !m_xml.SelectNode(QStringLiteral("/language"))) {
        SetLastError(kNoLanguage);
        return false;
    }
    return true;
}

bool clsDescServer::EnumPages() {
    ClearSkipped();
    if (!m_xml.SelectNode(QStringLiteral("/language"))) {
        SetLastError(kNoLanguage);
        return false;
    }
    const QString languageId = m_xml.GetNodeAttr(QStringLiteral("id"));
    const auto language = ParseLanguageId(languageId);
    if (!language)
        SkipId(IdText("the language", languageId));
    emit OnLanguageSectionEnter(language.value_or(0));
    bool met = false;
    if (m_xml.SelectNode(QStringLiteral("//page"))) {
        do {
            if (m_xml.GetNodeName() != u"page")
                continue;
            const QString idText = m_xml.GetNodeAttr(QStringLiteral("id"));
            const QString title = m_xml.GetNodeAttr(QStringLiteral("title"));
            const auto pageId = ParseLanguageId(idText);
            if (!pageId) {
                SkipId(IdText(PageSubject(title), idText));
                continue;
            }
            met = true;
            // Handlers may move the cursor; the walk goes on from this page.
            XmlCursorGuard guard(m_xml);
            emit OnPageRead(*pageId, title, m_xml.GetNodeAttr(QStringLiteral("descr")));
        } while (m_xml.NextNode());
    }
    if (!m_skipped.isEmpty())
        SetLastError(GetSkippedIds());
    return met && m_skipped.isEmpty();
}

bool clsDescServer::SelectShownPage(int32_t pageId) {
    const int32_t page = m_texts->FirstPage(pageId);
    return page && m_xml.SelectBookmark(page);
}

bool clsDescServer::SelectShownText(int32_t pageId, int32_t id) {
    // The page's last element whose id reads as that number the way
    // EnumStrings reads it, so an edit never lands on an element the editor
    // does not list ("1.0" is not text 1).
    if (!SelectShownPage(pageId) || !m_xml.Down())
        return false;
    int position = -1;
    int index = 0;
    do {
        if (ParseLanguageId(m_xml.GetNodeAttr(QStringLiteral("id"))) == id)
            position = index;
        ++index;
    } while (m_xml.NextNode());
    if (position < 0 || !SelectShownPage(pageId) || !m_xml.Down())
        return false;
    for (int step = 0; step < position; ++step)
        m_xml.NextNode();
    return true;
}

bool clsDescServer::EnumStrings(int32_t PageID) {
    ClearSkipped();
    if (!m_xml.SelectNode(QStringLiteral("/language")) || !SelectShownPage(PageID))
        return false;
    std::vector<std::shared_ptr<clsString>> texts;
    if (m_xml.Down()) {
        do {
            const QString idText = m_xml.GetNodeAttr(QStringLiteral("id"));
            const auto id = ParseLanguageId(idText);
            if (!id) {
                SkipId(IdText(TextSubject(PageID), idText));
                continue;
            }
            auto text = std::make_shared<clsString>();
            text->ID = *id;
            text->SetRawText(m_xml.GetNodeValue());
            text->PageID = PageID;
            texts.push_back(std::move(text));
        } while (m_xml.NextNode());
    }
    // The cursor stands on the page's last text, inside the page that
    // references without a page number mean.
    for (const auto& text : texts)
        TranslateString(*text);
    for (const auto& text : texts)
        emit OnStringRead(text);
    if (m_skipped.isEmpty())
        return true;
    SetLastError(GetSkippedIds());
    return false;
}

bool clsDescServer::LoadResources(int32_t LangID) {
    Unload();
    switch (FindResourceFiles(LangID)) {
    case Search::NothingFound:
        SetLastError("No XML/PCK resource files with LangID=" + Number(LangID) + " found.");
        CloseDocument();
        return false;
    case Search::NoNumericName:
        SetLastError("No XML/PCK resource files with LangID=" + Number(LangID) +
                     " found: no file name found is a number.");
        CloseDocument();
        return false;
    case Search::Found:
        break;
    }
    const bool result = LoadFiles(LangID, false);
    if (!result)
        CloseDocument();
    return result;
}

bool clsDescServer::LoadResourcesAr(int32_t LangID, const QStringList& paths) {
    m_files.clear();
    for (const QString& path : paths)
        AddFileSorted(path);
    return LoadFiles(LangID, true);
}

bool clsDescServer::LoadFiles(int32_t langId, bool allPages) {
    // Every file that failed is named, not only the last one.
    QStringList failed;
    qsizetype notShown = 0;
    for (const QString& path : std::as_const(m_files)) {
        if (path.isEmpty())
            continue;
        const FileResult read = LoadFile(path, langId, allPages);
        if (read != FileResult::Loaded) {
            if (failed.size() < kFailedFilesShown)
                failed << m_lastError;
            else
                ++notShown;
        }
        if (read == FileResult::Stopped)
            break;
    }
    if (failed.isEmpty())
        return true;
    if (notShown > 0)
        failed << "... and " + QString::number(notShown) +
                      mdlComFunctions::PluralForm(int32_t(notShown), QStringLiteral(" more file."),
                                                  QStringLiteral(" more files."),
                                                  QStringLiteral(" more files."));
    SetLastError(failed.join(QStringLiteral("\n\n")));
    return false;
}

std::shared_ptr<clsPage> clsDescServer::FindPage(int32_t id) const {
    return m_pages.find(CollectionKey(id));
}

bool clsDescServer::TranslateString(clsString& str) {
    ReferenceWalk walk;
    walk.Enter(ReferenceWalk::Key(str.PageID, str.ID));
    return Translate(str, walk);
}

std::shared_ptr<clsString> clsDescServer::GetString(int32_t PageID, int32_t ID) const {
    const auto page = FindPage(PageID);
    return page ? page->FindString(ID) : nullptr;
}

QString clsDescServer::GetString2(int32_t PID, int32_t sid, const QString& DefaultVal) const {
    if (const auto text = GetString(PID, sid))
        return text->Text();
    if (!DefaultVal.isEmpty())
        return DefaultVal;
    return "[string " + Number(PID) + ":" + Number(sid) + "]";
}

void clsDescServer::Unload() {
    m_pages = platform::KeyedCollection<clsPage>();
    m_files.clear();
    m_cachedEntries = 0;
    m_cachedBytes = 0;
}

QString clsDescServer::GetSkippedIds() const {
    QString text = m_skipped.join(u'\n');
    if (m_skippedMore > 0)
        text += "\n... and " + QString::number(m_skippedMore) + " more.";
    return text;
}

void clsDescServer::SkipId(const QString& line) {
    if (m_skipped.size() < kSkippedShown)
        m_skipped.append(line);
    else
        ++m_skippedMore;
}

void clsDescServer::ClearSkipped() {
    m_skipped.clear();
    m_skippedMore = 0;
}

bool clsDescServer::UpdateString(clsString& str) {
    XmlCursorGuard guard(m_xml);
    // Found by the id it would write, so the id attribute stays as written;
    // a text the element holds already keeps its spelling.
    if (!SelectShownText(str.PageID, str.ID) ||
        (m_xml.GetNodeValue() != str.RawText() && !m_xml.SetNodeValue(str.RawText())))
        return false;
    m_texts->TextWritten(str.PageID, str.ID, str.RawText());
    TranslateString(str);
    return true;
}

bool clsDescServer::InsertString(clsString& str) {
    XmlCursorGuard guard(m_xml);
    if (!SelectShownPage(str.PageID))
        return false;
    if (!m_xml.CreateNode(QStringLiteral("t"), str.RawText()) ||
        !m_xml.SetNodeAttr(QStringLiteral("id"), str.ID))
        return false;
    m_texts->TextWritten(str.PageID, str.ID, str.RawText());
    TranslateString(str);
    return true;
}

bool clsDescServer::SaveFile(const QString& path, int32_t fileType) {
    const bool saved = m_xml.SaveToFile(path, fileType);
    SetLastError(m_xml.GetLastError());
    return saved;
}

bool clsDescServer::UpdatePage(const clsPage& page) {
    XmlCursorGuard guard(m_xml);
    // An attribute that holds the value already, or is missing where the
    // value is empty, keeps the start tag as written.
    const auto write = [this](const QString& name, const QString& value) {
        return m_xml.GetNodeAttr(name) == value || m_xml.SetNodeAttr(name, value);
    };
    return SelectShownPage(page.PageID) && write(QStringLiteral("title"), page.Name) &&
           write(QStringLiteral("descr"), page.desc);
}

bool clsDescServer::InsertPage(const clsPage& page) {
    XmlCursorGuard guard(m_xml);
    if (!m_xml.SelectRoot() || !m_xml.CreateNode(QStringLiteral("page")))
        return false;
    m_texts->PageAdded(page.PageID);
    bool written = m_xml.SetNodeAttr(QStringLiteral("id"), page.PageID);
    written = m_xml.SetNodeAttr(QStringLiteral("title"), page.Name) && written;
    written = m_xml.SetNodeAttr(QStringLiteral("descr"), page.desc) && written;
    return written;
}

bool clsDescServer::DeleteString(const clsString& str) {
    XmlCursorGuard guard(m_xml);
    if (!SelectShownText(str.PageID, str.ID) || !m_xml.DeleteNode(QStringLiteral(".")))
        return false;
    m_texts->TextRemoved(str.PageID);
    return true;
}

bool clsDescServer::DeletePage(const clsPage& page) {
    XmlCursorGuard guard(m_xml);
    if (!SelectShownPage(page.PageID) || !m_xml.DeleteNode(QStringLiteral(".")))
        return false;
    m_texts->DocumentChanged();
    return true;
}

bool clsDescServer::CreateDocument(int32_t LangID) {
    bool created = m_xml.CreateDocument(QStringLiteral("language"), QString());
    if (created) {
        m_texts->DocumentReplaced();
        created = m_xml.SetNodeAttr(QStringLiteral("id"), LangID);
    }
    SetLastError(m_xml.GetLastError());
    return created;
}

clsDescServer::Search clsDescServer::FindResourceFiles(int32_t langId) {
    // The language number as "##" formats it: 0 gives no digits at all.
    const QString pattern = "t\\" + (langId == 0 ? QString() : Number(langId)) + "*";
    ZorvVFSFindData data{};
    bool anyFile = false;
    try {
        const int32_t search = mdlZorvVFS::ZorvVFS_FindFirstFile(pattern, data);
        if (search == 0)
            return Search::NothingFound;
        do {
            if (data.kind == ZORV_VFS_KIND_DIRECTORY)
                continue;
            anyFile = true;
            // The name has an extension ("440001.xml"); its number is the title.
            const QString title =
                mdlComFunctions::GetFileTitle(mdlZorvVFS::FindDataName(data), true);
            if (IsDigits(title))
                AddFileSorted(mdlZorvVFS::FindDataRealName(data));
        } while (mdlZorvVFS::ZorvVFS_FindNextFile(search, data));
        mdlZorvVFS::ZorvVFS_FindClose(search);
    } catch (const platform::ZorvError&) {
        // A file system that cannot be reached has no files.
    }
    if (!anyFile)
        return Search::NothingFound;
    return m_files.isEmpty() ? Search::NoNumericName : Search::Found;
}

void clsDescServer::AddFileSorted(const QString& path) {
    // The new path is keyed without its extension, the listed ones with it,
    // so of two files with one number the one found later goes first.
    const QString key = mdlComFunctions::GetFileTitle(path, true);
    const auto greater = std::find_if(m_files.begin(), m_files.end(), [&](const QString& listed) {
        return QString::compare(mdlComFunctions::GetFileTitle(listed), key, Qt::CaseSensitive) > 0;
    });
    m_files.insert(greater, path);
}

clsDescServer::FileResult clsDescServer::LoadFile(const QString& path, int32_t langId,
                                                  bool allPages) {
    // What the cache needs of the file before is read: its document goes
    // before the next is read, so the two never take memory at once.
    CloseDocument();
    if (!m_xml.OpenFile(path)) {
        SetLastError("File " + path + "\n" + m_xml.GetLastError());
        return FileResult::Failed;
    }
    m_texts->DocumentReplaced();
    if (!m_xml.SelectRoot() || m_xml.GetNodeName() != u"language") {
        SetLastError("File does not start with element <language> - " + path);
        return FileResult::Failed;
    }
    // The root is the first element in document order: when it has the id,
    // the document need not be searched.
    if (ParseLanguageId(IdAttribute(m_xml)) != langId &&
        !m_xml.SelectNode("//language[@id=" + Number(langId) + "]"))
        return FileResult::Loaded;
    ClearSkipped();
    std::vector<ReadPage> read;
    bool within = true;
    if (allPages) {
        if (m_xml.Down()) {
            do
                within = ReadPageAt(read);
            while (within && m_xml.NextNode());
        }
    } else {
        // The first page of each cached id, found in one walk, then read in
        // the order of the page list.
        std::array<int32_t, kCachedPages.size()> bookmarks{};
        if (m_xml.Down()) {
            do {
                if (m_xml.GetNodeNameUtf8() != "page")
                    continue;
                const QByteArrayView idText = IdAttribute(m_xml);
                const auto pageId = ParseLanguageId(idText);
                if (!pageId) {
                    SkipId(IdText(PageSubject(m_xml.GetNodeAttr(QStringLiteral("title"))),
                                  QString::fromUtf8(idText)));
                    continue;
                }
                const int listed = CachedPosition(pageId);
                if (listed >= 0 && !bookmarks[listed])
                    bookmarks[listed] = m_xml.AddBookmark();
            } while (m_xml.NextNode());
        }
        for (const int32_t bookmark : bookmarks) {
            if (!bookmark)
                continue;
            if (within && m_xml.SelectBookmark(bookmark))
                within = ReadPageAt(read);
            m_xml.RemoveBookmark(bookmark);
        }
    }
    // What was read before the bound stopped the reading stays in use.
    ResolveReferences(read);
    for (const ReadPage& page : read)
        AddPage(page.page);
    if (!within) {
        SetLastError(QStringLiteral("File %1\nThe language files read pass the bound of %2 texts "
                                    "and pages or %3 bytes of text: reading stopped in this "
                                    "file. The texts read before are kept.")
                         .arg(path)
                         .arg(m_bound.entries)
                         .arg(m_bound.bytes));
        return FileResult::Stopped;
    }
    if (m_skipped.isEmpty())
        return FileResult::Loaded;
    SetLastError("File " + path + "\n" + GetSkippedIds());
    return FileResult::Failed;
}

bool clsDescServer::ReadPageAt(std::vector<ReadPage>& pages) {
    const QString title = m_xml.GetNodeAttr(QStringLiteral("title"));
    const QString pageIdText = m_xml.GetNodeAttr(QStringLiteral("id"));
    const auto pageId = ParseLanguageId(pageIdText);
    if (!pageId) {
        SkipId(IdText(PageSubject(title), pageIdText));
        return true;
    }
    ReadPage entry;
    entry.page = std::make_shared<clsPage>();
    clsPage& page = *entry.page;
    page.PageID = *pageId;
    page.Name = title;
    page.desc = m_xml.GetNodeAttr(QStringLiteral("descr"));
    entry.namedPage = m_xml.GetNodeName() == u"page";
    // One walk over the elements; the texts are made once their number and
    // size are known, in one block, and their bytes copied once.
    m_readTexts.clear();
    m_joinedBytes.clear();
    size_t size = 0;
    if (m_xml.Down()) {
        entry.firstText = m_xml.AddBookmark();
        m_xml.up();
        m_xml.ForEachChildElement([&](const clsXMLParser::ChildElement& child) {
            const char* const idText = child.AttrText("id");
            int32_t id = 0;
            if (!ParseLanguageId(idText, id)) {
                SkipId(IdText(TextSubject(*pageId), QString::fromUtf8(idText)));
                return true;
            }
            // Filled in place: a copy of a struct just written field by
            // field would wait for those writes.
            ReadText& read = m_readTexts.emplace_back();
            read.id = id;
            read.single = child.SingleValueText();
            if (read.single) {
                read.size = std::strlen(read.single);
            } else {
                read.offset = m_joinedBytes.size();
                child.AppendValueUtf8(m_joinedBytes);
                read.size = m_joinedBytes.size() - read.offset;
            }
            size += read.size;
            return true;
        });
    }
    // Counted before any text is made, so a page that passes the bound
    // costs no more than its walk.
    const qsizetype entries = 1 + qsizetype(m_readTexts.size());
    const qsizetype bytes = qsizetype(size) + 2 * (page.Name.size() + page.desc.size());
    if (entries > m_bound.entries - m_cachedEntries || bytes > m_bound.bytes - m_cachedBytes) {
        if (entry.firstText)
            m_xml.RemoveBookmark(entry.firstText);
        return false;
    }
    m_cachedEntries += entries;
    m_cachedBytes += bytes;
    if (!m_readTexts.empty()) {
        page.StartReading(m_readTexts.size(), size);
        for (const ReadText& read : m_readTexts) {
            const std::string_view bytes(
                read.single ? read.single : m_joinedBytes.data() + read.offset, read.size);
            page.AddRead(read.id, bytes);
            if (IsReferenceText(QByteArrayView(bytes)))
                entry.references.push_back(read.id);
        }
    }
    page.NotLoaded = false;
    pages.push_back(std::move(entry));
    return true;
}

void clsDescServer::ResolveReferences(const std::vector<ReadPage>& read) {
    // All pages are read before any reference is resolved, so the texts
    // just read serve as the index of their pages.
    for (const ReadPage& entry : read)
        if (entry.namedPage)
            m_texts->Offer(entry.page);
    XmlCursorGuard guard(m_xml);
    for (const ReadPage& entry : read) {
        if (!entry.firstText)
            continue;
        m_xml.SelectBookmark(entry.firstText);
        // A text just read has no translated form yet: only reference lists
        // get one. A repeated id may have replaced a listed text by one that
        // is none; that one stays untranslated.
        for (const int32_t id : entry.references)
            TranslateRead(*entry.page, id);
        m_xml.RemoveBookmark(entry.firstText);
    }
}

void clsDescServer::AddPage(const std::shared_ptr<clsPage>& page) {
    if (const auto cached = FindPage(page->PageID))
        cached->CompleteFrom(page);
    else
        m_pages.add(page, page->ItemKey());
}

bool clsDescServer::Translate(clsString& str, ReferenceWalk& walk) {
    // A text just read is resolved from its bytes: only what it resolves to
    // becomes a string.
    const std::string_view utf8 = str.RawUtf8();
    QString resolved;
    const bool any =
        Resolve(utf8, utf8.empty() ? str.RawText() : QString(), str.PageID, walk, resolved);
    str.SetText(std::move(resolved));
    return any;
}

void clsDescServer::TranslateRead(clsPage& page, int32_t id) {
    std::string_view utf8;
    QString text;
    if (!page.FindRaw(id, utf8, text))
        return;
    ReferenceWalk walk;
    walk.Enter(ReferenceWalk::Key(page.PageID, id));
    QString resolved;
    if (Resolve(utf8, text, page.PageID, walk, resolved))
        page.SetResolved(id, std::move(resolved));
}

bool clsDescServer::Resolve(std::string_view utf8, const QString& text, int32_t pageId,
                            ReferenceWalk& walk, QString& resolved) {
    // Built where the last one was, then copied at its size: one allocation
    // for the text, none while it grows.
    m_resolved.resize(0);
    const bool any = utf8.empty() ? TranslateRaw(QStringView(text), pageId, walk, m_resolved)
                                  : TranslateRaw(QByteArrayView(utf8), pageId, walk, m_resolved);
    if (!m_resolved.isEmpty())
        resolved = QString(m_resolved.constData(), m_resolved.size());
    return any;
}

template <class View>
bool clsDescServer::TranslateRaw(View raw, int32_t pageId, ReferenceWalk& walk, QString& out) {
    if (!IsReferenceText(raw))
        return false;
    bool any = false;
    for (qsizetype at = 0;;) {
        const qsizetype open = IndexOf(raw, u'{', at);
        if (open < 0)
            break;
        const qsizetype close = IndexOf(raw, u'}', open + 1);
        if (close < 0)
            break;
        ResolveReference(raw.sliced(open + 1, close - open - 1), pageId, walk, out);
        out += u' ';
        any = true;
        at = close + 1;
    }
    return any;
}

template <class View>
void clsDescServer::ResolveReference(View reference, int32_t pageId, ReferenceWalk& walk,
                                     QString& out) {
    const qsizetype comma = IndexOf(reference, u',', 0);
    if (comma < 0)
        return;
    const auto page = comma == 0 ? std::optional(pageId) : ParseLanguageId(reference.first(comma));
    const auto id = ParseLanguageId(reference.sliced(comma + 1));
    if (page && id)
        AppendTarget(*page, *id, walk, out);
}

void clsDescServer::AppendTarget(int32_t pageId, int32_t id, ReferenceWalk& walk, QString& out) {
    FoundText raw;
    if (pageId != 0) {
        if (m_texts->Find(pageId, id, raw))
            AppendResolved(pageId, id, raw, pageId, pageId, walk, out);
        return;
    }
    // Page 0 stands for the page of the text being resolved: the one a
    // target was found in by its page, else the page around the cursor.
    if (walk.around) {
        if (m_texts->Find(*walk.around, id, raw))
            AppendResolved(pageId, id, raw, *walk.around, walk.around, walk, out);
        return;
    }
    XmlCursorGuard guard(m_xml);
    if (!m_xml.up())
        return;
    const int32_t cursorPage = ParseLanguageId(IdAttribute(m_xml)).value_or(0);
    if (!m_xml.SelectNode("*[@id=" + Number(id) + "][last()]"))
        return;
    raw.text = m_xml.GetNodeValue();
    AppendResolved(pageId, id, raw, cursorPage, std::nullopt, walk, out);
}

void clsDescServer::AppendResolved(int32_t pageId, int32_t id, const FoundText& raw,
                                   int32_t keyPage, std::optional<int32_t> around,
                                   ReferenceWalk& walk, QString& out) {
    if (!walk.Enter(ReferenceWalk::Key(keyPage, id)))
        return;
    const std::optional<int32_t> outer = walk.around;
    walk.around = around;
    const auto append = [&](auto text) {
        // A list resolves to its parts; one without any stands as it is.
        if (!IsReferenceText(text) || !TranslateRaw(text, pageId, walk, out))
            AppendText(out, text);
    };
    if (raw.isUtf8)
        append(QByteArrayView(raw.utf8));
    else
        append(QStringView(raw.text));
    walk.around = outer;
    walk.Leave();
}

void clsDescServer::CloseDocument() {
    m_xml.Unload();
    m_texts->DocumentReplaced();
}

namespace {

std::unique_ptr<clsDescServer>& GlobalServer() {
    static std::unique_ptr<clsDescServer> server;
    return server;
}

} // namespace

clsDescServer& DescServer() {
    auto& server = GlobalServer();
    if (!server)
        server = std::make_unique<clsDescServer>();
    return *server;
}

void ResetDescServer() {
    GlobalServer().reset();
}
