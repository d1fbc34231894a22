// The language document the Text Resource Editor shows: a file opened on a
// server of its own, a new or merged document, or the read-only pages in
// memory of the program's server. It owns the listed pages and performs
// every change of the document in one call that returns success, with the
// reason of a failure in LastError, keeps the modified flag and tells the
// windows what changed.
#pragma once

#include "gamefiles/FileStamp.h"
#include "gamefiles/SaveCheck.h"
#include "platform/KeyedCollection.h"
#include "resources/clsPage.h"
#include "resources/clsString.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class clsDescServer;

class ResEditorDocument : public QObject {
    Q_OBJECT

public:
    // The names the caption and the save prompt show for documents without
    // a file.
    static const QString kMemoryName;
    static const QString kNewName;
    static const QString kMergedName;

    explicit ResEditorDocument(QObject* parent = nullptr);
    ~ResEditorDocument() override;

    // The document's own server, or the program's in memory mode.
    clsDescServer& Server() const;
    // The listed pages, keyed by clsPage::Key, in list order.
    const platform::KeyedCollection<clsPage>& Pages() const { return m_pages; }
    // The title the page list shows: the last page element read with the
    // page's id may name one that the page did not take.
    QString RowTitle(const clsPage& page) const;

    QString FileName() const { return m_fileName; }
    // The full file name, kMemoryName, kNewName, kMergedName, or "" when no
    // document is shown.
    QString DocName() const { return m_docName; }
    int32_t LangID() const { return m_langId; }
    bool Modified() const { return m_modified; }
    bool MemoryMode() const { return m_memoryMode; }
    // Why the last call that failed did; every such call clears it first.
    QString LastError() const { return m_lastError; }

    // Opens a plain or packed file, or one inside a catalog, on a new
    // server. A file that cannot be opened leaves an empty document without
    // a name, and the server's reason.
    bool Open(const QString& path);
    // The pages in memory of the program's server, read-only.
    void ShowMemory();
    // Reloads the program's server in the language; the pages in memory
    // are shown again when they are shown.
    bool ReloadMemory(int32_t langId);
    // An empty document of the language on a new server, to be saved under
    // fileName.
    bool New(int32_t langId, const QString& fileName);
    // A document built from the pages of a server loaded with several
    // files; references resolve against the whole merged document. On a
    // failed insertion the document stays as far as it got.
    bool Merge(std::unique_ptr<clsDescServer> merged, int32_t langId);
    // fileType 1 plain, 2 packed. Writes nothing over what overwrite does
    // not allow (FileExists, FileChanged).
    gamefiles::SaveResult Save(const QString& path, int32_t fileType,
                               gamefiles::Overwrite overwrite);

    // Reads the texts of a page of an opened file on its first selection;
    // true when it read them now.
    bool LoadPageTexts(clsPage& page);
    // The elements the last Open or LoadPageTexts left out of the lists
    // because their id is not a 32-bit whole number, one line each; "" when
    // none was. They stay in the document as they are.
    QString SkippedIds() const { return m_skippedIds; }

    // The text's reference list resolved against the open document.
    void Translate(clsString& text) const;
    bool AddText(const std::shared_ptr<clsPage>& page, const std::shared_ptr<clsString>& text);
    // Writes a new raw text; Dirty tells whether it differs from the old.
    bool UpdateText(clsString& text, const QString& rawText);
    bool DeleteText(const std::shared_ptr<clsPage>& page, const std::shared_ptr<clsString>& text);
    bool AddPage(const std::shared_ptr<clsPage>& page);
    bool UpdatePage(clsPage& page, const QString& name, const QString& desc);
    bool DeletePage(const std::shared_ptr<clsPage>& page);

signals:
    // Each call emits its signals once its changes are all made.

    // Another document, or the pages listed anew; its language and whether
    // it is the pages in memory change only with it.
    void DocumentReset();
    // FileName or DocName is another.
    void FileNameChanged(const QString& fileName);
    // Once per change of Modified.
    void ModifiedChanged(bool modified);
    // Pages and texts by their keys; a new page joins the end of Pages.
    void PageAdded(const QString& key);
    void PageChanged(const QString& key);
    void PageRemoved(const QString& key);
    void TextAdded(const QString& pageKey, const QString& key);
    void TextChanged(const QString& pageKey, const QString& key);
    void TextRemoved(const QString& pageKey, const QString& key);

private:
    // False, keeping the reason.
    bool Fail(const QString& reason);
    // Clears the last error; true, with the reason, in memory mode.
    bool RefuseInMemory();
    // False, with the reason, for a text no language file can hold.
    bool Writable(const QString& text, const char* what = "The text");
    void ReplaceServer(std::unique_ptr<clsDescServer> server);
    void ListCachedPages();
    void OnPageRead(int32_t id, const QString& title, const QString& desc);
    // Takes the names and the flag, then tells of the document shown anew
    // when reset, and of the names and the flag where they changed.
    void Settle(const QString& fileName, const QString& docName, bool modified, bool reset);
    // Emits ModifiedChanged when the flag changes.
    void SetModified(bool modified);

    std::unique_ptr<clsDescServer> m_own;
    platform::KeyedCollection<clsPage> m_pages;
    QHash<QString, QString> m_rowTitles;
    QString m_skippedIds;
    clsPage* m_loading = nullptr;
    QString m_fileName;
    QString m_docName;
    int32_t m_langId = 0;
    bool m_modified = false;
    bool m_memoryMode = false;
    int32_t m_pageSerial = 0;
    // Only a document read from or saved to its file has one.
    gamefiles::FileStamp m_stamp;
    QString m_lastError;
};
