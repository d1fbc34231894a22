/*
 * Keeps the editor's view of one language document in step with the clsDescServer that holds its
 * XML. Open, ShowMemory, New and Merge replace the server or switch to the program's own, rebuild
 * the page list, and then call Settle, which announces the reset, the names and the modified flag.
 * The edit methods refuse in memory mode, check any new text, and write through the server; only
 * then do they change the shown page or text, set the flag and emit a signal. A call that fails
 * records its reason in m_lastError.
 */
#include "resources/ResEditorDocument.h"

#include "resources/clsDescServer.h"

const QString ResEditorDocument::kMemoryName = QStringLiteral("pages in memory");
const QString ResEditorDocument::kNewName = QStringLiteral("new document");
const QString ResEditorDocument::kMergedName = QStringLiteral("Merged Files");

namespace {

const char* const kReadOnly = "The pages in memory cannot be modified.";

QString PageMissing(int32_t pageId) {
    return "Page " + QString::number(pageId) + " is not in the document.";
}

QString TextMissing(const clsString& text) {
    return "Text " + QString::number(text.ID) + " of page " + QString::number(text.PageID) +
           " is not in the document.";
}

} // namespace

ResEditorDocument::ResEditorDocument(QObject* parent) : QObject(parent) {}

ResEditorDocument::~ResEditorDocument() = default;

clsDescServer& ResEditorDocument::Server() const {
    // With no server of its own, as after ShowMemory, the program's global server stands in.
    return m_own ? *m_own : DescServer();
}

QString ResEditorDocument::RowTitle(const clsPage& page) const {
    // A title that OnPageRead recorded for a repeated page element wins; otherwise the page's own
    // name is shown.
    return m_rowTitles.value(page.Key(), page.Name);
}

bool ResEditorDocument::Fail(const QString& reason) {
    m_lastError = reason;
    return false;
}

bool ResEditorDocument::Writable(const QString& text, const char* what) {
    m_lastError = clsXMLParser::Unwritable(text, QString::fromLatin1(what));
    // Unwritable gives an empty reason for a text a file can hold, so an empty error means
    // success.
    return m_lastError.isEmpty();
}

bool ResEditorDocument::Open(const QString& path) {
    m_lastError.clear();
    auto server = std::make_unique<clsDescServer>();
    const bool opened = server->OpenXMLFile(path);
    // The reason is kept before the replacement, but the failed server still replaces the old
    // document, so nothing of that document remains.
    if (!opened)
        Fail(server->GetLastError());
    ReplaceServer(std::move(server));
    m_stamp =
        opened ? gamefiles::FileStamp::Take(path, m_own->FileBytes()) : gamefiles::FileStamp();
    m_skippedIds.clear();
    if (opened) {
        m_memoryMode = false;
        clsDescServer& reader = *m_own;
        // Both connections last only through the synchronous EnumPages below; the disconnect keeps
        // later signals of this server from reaching the document.
        connect(&reader, &clsDescServer::OnLanguageSectionEnter, this,
                [this](int32_t id) { m_langId = id; });
        connect(&reader, &clsDescServer::OnPageRead, this, &ResEditorDocument::OnPageRead);
        reader.EnumPages();
        disconnect(&reader, nullptr, this, nullptr);
        m_skippedIds = reader.GetSkippedIds();
    }
    // A document that failed to open replaced the one shown: nothing is left
    // to save.
    const QString name = opened ? path : QString();
    Settle(name, name, false, true);
    return opened;
}

void ResEditorDocument::ShowMemory() {
    m_own.reset();
    m_langId = -1;
    m_memoryMode = true;
    m_stamp = {};
    ListCachedPages();
    Settle(QString(), kMemoryName, false, true);
}

bool ResEditorDocument::ReloadMemory(int32_t langId) {
    m_lastError.clear();
    clsDescServer& global = DescServer();
    // Fail returns false, so a failed load leaves loaded false and keeps the server's reason.
    const bool loaded = global.LoadResources(langId) || Fail(global.GetLastError());
    // Only a document that is showing memory is listed again; a file open on its own server is
    // left alone.
    if (m_memoryMode)
        ShowMemory();
    return loaded;
}

bool ResEditorDocument::New(int32_t langId, const QString& fileName) {
    m_lastError.clear();
    // Never on the program's server: a reload would replace the new
    // document with the game's files.
    auto server = std::make_unique<clsDescServer>();
    if (!server->CreateDocument(langId))
        return Fail(server->GetLastError());
    ReplaceServer(std::move(server));
    m_stamp = {};
    m_langId = langId;
    m_memoryMode = false;
    Settle(fileName, kNewName, false, true);
    return true;
}

bool ResEditorDocument::Merge(std::unique_ptr<clsDescServer> merged, int32_t langId) {
    m_lastError.clear();
    if (!merged)
        return Fail(QStringLiteral("No files were merged."));
    ReplaceServer(std::move(merged));
    clsDescServer& server = *m_own;
    m_stamp = {};
    m_langId = langId;
    m_memoryMode = false;
    // A failed insertion does not stop the others: as much as can be is kept.
    bool ok = server.CreateDocument(langId);
    const auto& pages = server.pages();
    for (const auto& page : pages) {
        // The call comes first, so each insertion still runs after an earlier one has failed.
        ok = server.InsertPage(*page) && ok;
        for (const auto& text : page->Strings())
            ok = server.InsertString(*text) && ok;
    }
    // Each text was resolved as it was inserted, before the pages after it
    // were in the document.
    for (const auto& page : pages)
        for (const auto& text : page->Strings())
            server.TranslateString(*text);
    if (!ok)
        Fail(QStringLiteral("Not every merged page and text could be written into the document."));
    ListCachedPages();
    // The merged document lives only here until it is saved.
    Settle(QString(), kMergedName, true, true);
    return ok;
}

gamefiles::SaveResult ResEditorDocument::Save(const QString& path, int32_t fileType,
                                              gamefiles::Overwrite overwrite) {
    using gamefiles::SaveResult;
    if (RefuseInMemory())
        return SaveResult::NotWritten;
    // A refusal comes from the stamp taken at the last open or save, measured against what
    // overwrite allows; it returns with m_lastError left cleared.
    if (const auto refusal = gamefiles::SaveRefusal(m_stamp, path, overwrite))
        return *refusal;
    clsDescServer& server = Server();
    if (!server.SaveFile(path, fileType)) {
        Fail(server.GetLastError());
        return SaveResult::NotWritten;
    }
    // A fresh stamp, so the next Save is checked against the file just written.
    m_stamp = gamefiles::FileStamp::Take(path);
    // No reset: the pages shown stay, and only changed names and the cleared flag are announced.
    Settle(path, path, false, false);
    return SaveResult::Saved;
}

bool ResEditorDocument::LoadPageTexts(clsPage& page) {
    m_skippedIds.clear();
    // Only pages listed by Open start as NotLoaded; new, merged and memory pages already hold
    // their texts.
    if (!page.NotLoaded)
        return false;
    clsDescServer& server = Server();
    // The lambda reads m_loading while EnumStrings runs synchronously, and the pointer is cleared
    // once the signal is disconnected.
    m_loading = &page;
    connect(&server, &clsDescServer::OnStringRead, this,
            [this](const std::shared_ptr<clsString>& text) { m_loading->AddString(text); });
    server.EnumStrings(page.PageID);
    disconnect(&server, &clsDescServer::OnStringRead, this, nullptr);
    m_skippedIds = server.GetSkippedIds();
    m_loading = nullptr;
    // The page is marked loaded after one enumeration, so its texts are not added again on a later
    // selection.
    page.NotLoaded = false;
    return true;
}

void ResEditorDocument::Translate(clsString& text) const {
    Server().TranslateString(text);
}

bool ResEditorDocument::AddText(const std::shared_ptr<clsPage>& page,
                                const std::shared_ptr<clsString>& text) {
    if (RefuseInMemory())
        return false;
    if (page->FindString(text->ID))
        return Fail(QStringLiteral("This text ID is already used in this page."));
    // Set before the insertion, which finds the page element by this id.
    text->PageID = page->PageID;
    if (!Writable(text->RawText()))
        return false;
    if (!Server().InsertString(*text))
        return Fail(PageMissing(page->PageID));
    text->Dirty = !text->RawText().isEmpty();
    page->AddString(text);
    SetModified(true);
    emit TextAdded(page->Key(), text->Key());
    return true;
}

bool ResEditorDocument::UpdateText(clsString& text, const QString& rawText) {
    if (RefuseInMemory())
        return false;
    // Changes go to a clone first, so the shown text changes only once the server has written it.
    // UpdateString also translates the clone, and CopyTo then applies the clone to the shown text.
    const auto copy = text.Clone();
    copy->SetRawText(rawText);
    if (!Writable(rawText))
        return false;
    if (!Server().UpdateString(*copy))
        return Fail(TextMissing(text));
    copy->Dirty = rawText != text.RawText();
    copy->CopyTo(text);
    // The flag is raised here but never cleared: rewriting a text to its old value keeps an
    // already modified document modified.
    SetModified(m_modified || text.Dirty);
    emit TextChanged(clsPage::MakeKey(text.PageID), text.Key());
    return true;
}

bool ResEditorDocument::DeleteText(const std::shared_ptr<clsPage>& page,
                                   const std::shared_ptr<clsString>& text) {
    if (RefuseInMemory())
        return false;
    if (!Server().DeleteString(*text))
        return Fail(TextMissing(*text));
    page->RemoveString(*text);
    SetModified(true);
    emit TextRemoved(page->Key(), text->Key());
    return true;
}

bool ResEditorDocument::AddPage(const std::shared_ptr<clsPage>& page) {
    if (RefuseInMemory())
        return false;
    if (m_pages.contains(page->Key()))
        return Fail(QStringLiteral("This ID is already used in different page."));
    if (!Writable(page->Name, "The title") || !Writable(page->desc, "The description"))
        return false;
    if (!Server().InsertPage(*page))
        return Fail(QStringLiteral("The document has no root element to add the page to."));
    // The serial keeps counting across documents, so no two pages made by this object share an ID.
    page->ID = ++m_pageSerial;
    page->NotLoaded = false;
    page->Dirty = !page->Name.isEmpty() || !page->desc.isEmpty();
    m_pages.add(page, page->Key());
    SetModified(true);
    emit PageAdded(page->Key());
    return true;
}

bool ResEditorDocument::UpdatePage(clsPage& page, const QString& name, const QString& desc) {
    if (RefuseInMemory())
        return false;
    const auto copy = page.Clone();
    copy->Name = name;
    copy->desc = desc;
    if (!Writable(name, "The title") || !Writable(desc, "The description"))
        return false;
    if (!Server().UpdatePage(*copy))
        return Fail(PageMissing(page.PageID));
    copy->Dirty = name != page.Name || desc != page.desc;
    copy->CopyTo(page);
    // A stored row title would hide the new name; without it, RowTitle falls back to Name.
    m_rowTitles.remove(page.Key());
    SetModified(m_modified || page.Dirty);
    emit PageChanged(page.Key());
    return true;
}

bool ResEditorDocument::DeletePage(const std::shared_ptr<clsPage>& page) {
    if (RefuseInMemory())
        return false;
    if (!Server().DeletePage(*page))
        return Fail(PageMissing(page->PageID));
    const QString key = page->Key();
    m_pages.remove(key);
    m_rowTitles.remove(key);
    SetModified(true);
    emit PageRemoved(key);
    return true;
}

bool ResEditorDocument::RefuseInMemory() {
    // Clears the error first, so every edit method starts from an empty reason.
    m_lastError.clear();
    if (!m_memoryMode)
        return false;
    Fail(kReadOnly);
    return true;
}

void ResEditorDocument::ReplaceServer(std::unique_ptr<clsDescServer> server) {
    m_own = std::move(server);
    // The listed pages and row titles belong to the replaced server's document and are dropped
    // with it.
    m_pages = platform::KeyedCollection<clsPage>();
    m_rowTitles.clear();
}

void ResEditorDocument::ListCachedPages() {
    m_pages = platform::KeyedCollection<clsPage>();
    m_rowTitles.clear();
    const auto& cached = Server().pages();
    m_pages.reserve(cached.count());
    for (const auto& page : cached)
        m_pages.add(page, page->Key());
}

void ResEditorDocument::OnPageRead(int32_t id, const QString& title, const QString& desc) {
    const QString key = clsPage::MakeKey(id);
    // A repeated page id keeps the first element's page. A later element overrides the name or
    // description only with a value that is neither empty nor "-", but its title, even such a
    // value, becomes the row title.
    if (const auto page = m_pages.find(key)) {
        // A later page element of the same id.
        if (title != u"-" && !title.isEmpty())
            page->Name = title;
        if (desc != u"-" && !desc.isEmpty())
            page->desc = desc;
        m_rowTitles.insert(key, title);
        return;
    }
    auto page = std::make_shared<clsPage>();
    // The texts are read later, by LoadPageTexts, on the page's first selection.
    page->ID = ++m_pageSerial;
    page->NotLoaded = true;
    page->PageID = id;
    page->desc = desc;
    page->Name = title;
    m_pages.add(std::move(page), key);
}

void ResEditorDocument::Settle(const QString& fileName, const QString& docName, bool modified,
                               bool reset) {
    // The flags are computed before the fields are overwritten, and the signals come after the
    // fields are set, so handlers read the new state. After edits, a Save to the same path emits
    // only ModifiedChanged(false).
    const bool renamed = fileName != m_fileName || docName != m_docName;
    const bool flagged = modified != m_modified;
    m_fileName = fileName;
    m_docName = docName;
    m_modified = modified;
    if (reset)
        emit DocumentReset();
    if (renamed)
        emit FileNameChanged(m_fileName);
    if (flagged)
        emit ModifiedChanged(m_modified);
}

void ResEditorDocument::SetModified(bool modified) {
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}
