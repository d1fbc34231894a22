// One page of a language file: its id, title and description, its texts in
// the order they were added, and a log of the repeated text ids met while it
// was filled.
#pragma once

#include "platform/KeyedCollection.h"
#include "resources/ReadTexts.h"
#include "resources/clsString.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class clsPage {
public:
    // Serial number the editor gives its page objects; never stored.
    int32_t ID = 0;
    int32_t PageID = 0;
    QString Name;
    QString desc;
    bool NotLoaded = false;
    bool Dirty = false;
    // Warning lines, one per line.
    QString m_strError;
    bool DuplicitIDs = false;

    // The texts, in the order they were added.
    const platform::KeyedCollection<clsString>& Strings() const;
    platform::KeyedCollection<clsString>& Strings();

    // "<page id>k".
    static QString MakeKey(int32_t pageId);
    QString Key() const { return MakeKey(PageID); }
    platform::CollectionKey ItemKey() const { return platform::CollectionKey(PageID); }
    // Puts a text of a later copy of this page in place: a later "-" keeps
    // the earlier text. Always false.
    bool OverwriteString(std::shared_ptr<clsString> str);
    // Adds a text while the page is read; a repeated id copies the later
    // text onto the first one and logs a warning.
    void AddString(std::shared_ptr<clsString> str);
    // The texts of a page being read from a file, kept as read until they
    // are asked for: room for count texts of bytes bytes in all.
    void StartReading(size_t count, size_t bytes);
    // Adds a text as AddString does.
    void AddRead(int32_t id, std::string_view utf8);
    // What a reference list read on this page resolves to.
    void SetResolved(int32_t id, QString text);
    // The raw text of that id, without making the texts read: its UTF-8
    // bytes while those are at hand, else the string. False when absent.
    bool FindRaw(int32_t id, std::string_view& utf8, QString& text) const;
    void ClearStrings();
    // Completes this page from a later copy of it, taking over its texts
    // when they are first asked for.
    void CompleteFrom(std::shared_ptr<const clsPage> later);
    std::shared_ptr<clsString> FindString(int32_t id) const;
    bool StringText(int32_t id, QString& text) const;
    // PageID, Name, desc, Dirty and DuplicitIDs.
    void CopyTo(clsPage& target) const;
    std::shared_ptr<clsPage> Clone() const;
    bool RemoveString(const clsString& str) { return Strings().remove(str.ItemKey()); }
    QString GetLastError() const { return m_strError; }

private:
    void AppendLog(const QString& line, bool clear);
    void LogDuplicate(int32_t id);
    void TakeTexts(const clsPage& later) const;

    mutable platform::KeyedCollection<clsString> m_strings;
    // Texts read and not yet asked for; they follow m_strings, and the
    // texts of later copies follow those.
    mutable std::unique_ptr<ReadTexts> m_read;
    mutable std::vector<std::shared_ptr<const clsPage>> m_later;
};
