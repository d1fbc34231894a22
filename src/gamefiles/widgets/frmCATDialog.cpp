/*
 * Picks an entry inside one catalog, or a name to save under inside it, by opening the catalog
 * through the file driver library and listing one folder level at a time through the virtual file
 * system's search. Show opens the catalog and a find context, builds the type combo and its
 * patterns from the filter, splits the proposed FileName into folder levels and a name, then runs
 * modally; a scope guard closes both handles when RunModal returns. m_levels is the shared state:
 * the folder combo, the list's search pattern and the chosen path are all built from it, and each
 * change to it is followed by FillDirCombo, which also refills the list. CloseCatalog records the
 * result, drops the handles and hides the dialog.
 */
#include "gamefiles/widgets/frmCATDialog.h"

#include "gamefiles/mdlZorvFD.h"
#include "gamefiles/mdlZorvVFS.h"
#include "platform/PathParts.h"
#include "platform/Prompts.h"
#include "platform/ZorvError.h"
#include "platform/widgets/ChosenRow.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/KeyboardList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {

// The item data role that holds an entry's kind from its find record; IsDirectoryItem reads it
// back to tell folders from files.
constexpr int kKindRole = Qt::UserRole;

// Closes a search of the virtual file system when it goes out of scope, also
// when listing throws.
class SearchCloser {
public:
    // A zero handle means the search found nothing or failed, and nothing is closed.
    explicit SearchCloser(int32_t handle) : m_handle(handle) {}
    ~SearchCloser() {
        if (m_handle)
            mdlZorvVFS::ZorvVFS_FindClose(m_handle);
    }
    SearchCloser(const SearchCloser&) = delete;
    SearchCloser& operator=(const SearchCloser&) = delete;

private:
    int32_t m_handle;
};

// A typed name with the catalog's separator between folders; "/" is taken
// for it too.
QString innerPath(const QString& typed) {
    // Works on a copy, so the typed text is left as it was: "maps/lvl.dat" gives "maps\lvl.dat".
    return QString(typed).replace(u'/', u'\\');
}

// Why a typed name cannot name an entry of the catalog (to save, when
// saving); empty when it can. The messages quote the name as it was typed.
QString nameFault(const QString& typed, bool saving) {
    // The disk check looks at the typed text, and it comes before the leading "\" check, so "/x"
    // is told about the disk rather than about the backslash.
    const QString name = innerPath(typed);
    // Blanks alone are no name: nobody could see or pick such an entry.
    if (name.trimmed().isEmpty())
        return QObject::tr("Please enter a file name.");
    // Only the chooser reaches the disk; the way there is told.
    if (typed.startsWith(u'/'))
        return QObject::tr("The file name %1 is a path on the disk. A catalog holds only its own "
                           "entries: \"Close Catalog\" leads back to the disk.")
            .arg(typed);
    if (name.contains(u'*') || name.contains(u'?'))
        return QObject::tr("The file name %1 must not hold \"*\" or \"?\".").arg(typed);
    if (name.startsWith(u'\\'))
        return QObject::tr("The file name %1 must not begin with \"\\\".").arg(typed);
    // A doubled or trailing separator leaves an empty part, so "maps\\a" and "maps\" are refused
    // here.
    for (const QString& part : name.split(u'\\')) {
        if (part.trimmed().isEmpty())
            return QObject::tr("The file name %1 holds an empty folder name.").arg(typed);
        if (part == u"." || part == u"..")
            return QObject::tr("The file name %1 must not hold \"%2\".").arg(typed, part);
    }
    // Nothing would read it: the game opens no catalog inside a catalog.
    if (saving && platform::HasExtension(name, QStringLiteral("cat")))
        return QObject::tr("The file name %1 must not end in \".cat\": a catalog cannot hold "
                           "another catalog.")
            .arg(typed);
    return QString();
}

// A filter pair whose every pattern names catalogs.
bool namesCatalogs(const QString& patterns) {
    // "*.cat" gives true; "*.cat;*.txt" gives false, since one of its patterns is not a catalog's.
    for (const QString& pattern : patterns.split(u';'))
        if (!platform::HasExtension(pattern.trimmed(), QStringLiteral("cat")))
            return false;
    return true;
}

} // namespace

frmCATDialog::frmCATDialog(QWidget* parent)
    : QDialog(parent), lblCaption(new QLabel(this)), cmbDir(new QComboBox(this)),
      DirBar(new QToolBar(this)), CloseBar(new QToolBar(this)), FileView(new QListWidget(this)),
      Label1(new QLabel(tr("File name"), this)), cmbFileName(new QComboBox(this)),
      lblFilter(new QLabel(this)), cmbFilter(new QComboBox(this)), btnOK(new QPushButton(this)),
      btnCancel(new QPushButton(tr("Cancel"), this)) {
    setObjectName(QStringLiteral("frmCATDialog"));
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    cmbDir->setObjectName(QStringLiteral("cmbDir"));
    DirBar->setObjectName(QStringLiteral("DirBar"));
    CloseBar->setObjectName(QStringLiteral("CloseBar"));
    FileView->setObjectName(QStringLiteral("FileView"));
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbFileName->setObjectName(QStringLiteral("cmbFileName"));
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    cmbFilter->setObjectName(QStringLiteral("cmbFilter"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    // Typed names are not added to the combo's own list.
    cmbFileName->setEditable(true);
    cmbFileName->setInsertPolicy(QComboBox::NoInsert);
    cmbDir->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    btnOK->setDefault(true);
    FileView->setViewMode(QListView::ListMode);
    FileView->setFlow(QListView::TopToBottom);
    FileView->setWrapping(true);
    FileView->setResizeMode(QListView::Adjust);
    FileView->setIconSize(QSize(16, 16));
    FileView->setSpacing(1);
    FileView->setSelectionMode(QAbstractItemView::SingleSelection);
    platform::KeyboardList(FileView);
    Label1->setBuddy(cmbFileName);
    lblFilter->setBuddy(cmbFilter);

    QAction* up =
        DirBar->addAction(style()->standardIcon(QStyle::SP_FileDialogToParent), tr("Up One Level"));
    up->setObjectName(QStringLiteral("btnUp"));
    QAction* leave = CloseBar->addAction(tr("Close Catalog"));
    leave->setObjectName(QStringLiteral("btnCloseCatalog"));
    CloseBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* top = new QHBoxLayout;
    top->addWidget(lblCaption);
    top->addWidget(cmbDir, 1);
    top->addWidget(DirBar);
    top->addWidget(CloseBar);
    auto* bottom = new QGridLayout;
    bottom->addWidget(Label1, 0, 0);
    bottom->addWidget(cmbFileName, 0, 1);
    bottom->addWidget(btnOK, 0, 2);
    bottom->addWidget(lblFilter, 1, 0);
    bottom->addWidget(cmbFilter, 1, 1);
    bottom->addWidget(btnCancel, 1, 2);
    bottom->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FileView, 1);
    layout->addLayout(bottom);
    // The starting size is 480 by 320 pixels.
    resize(7200 / 15, 4800 / 15);

    connect(FileView, &QListWidget::itemClicked, this, &frmCATDialog::FileView_ItemClick);
    platform::OnChosenRowActivated(FileView, this, [this](const QModelIndex& row) {
        FileView_DblClick(FileView->item(row.row()));
    });
    connect(cmbDir, &QComboBox::activated, this, &frmCATDialog::cmbDir_Click);
    // A new type refills the list with its pattern and keeps the current folder.
    connect(cmbFilter, &QComboBox::activated, this, [this] { FillFileList(); });
    // At the catalog's top PopDir has nothing to remove, so Up leaves the folder as it is.
    connect(up, &QAction::triggered, this, [this] {
        PopDir();
        FillDirCombo();
    });
    // kLeaveCatalog sends ZorvFileDialog back to its chooser in the catalog's folder; Cancel ends
    // the whole request.
    connect(leave, &QAction::triggered, this, [this] { CloseCatalog(kLeaveCatalog); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseCatalog(kCancelled); });
    connect(btnOK, &QPushButton::clicked, this, &frmCATDialog::btnOK_Click);
}

frmCATDialog::~frmCATDialog() {
    // CloseHandles zeroes what it closes, so running it here after CloseCatalog closes nothing
    // twice.
    CloseHandles();
}

void frmCATDialog::ShowOpen(const QString& catalogPath) {
    Show(catalogPath, false);
}

void frmCATDialog::ShowSave(const QString& catalogPath) {
    Show(catalogPath, true);
}

// Escape or the window's close button counts as kWindowClosed, but only while shown; once
// CloseCatalog has hidden the dialog, its result is kept.
void frmCATDialog::reject() {
    if (isVisible())
        CloseCatalog(kWindowClosed);
}

void frmCATDialog::Show(const QString& catalogPath, bool save) {
    // Handles from an earlier show are released first, and the result starts as kWindowClosed so a
    // dialog closed any other way reports that.
    CloseHandles();
    m_saveMode = save;
    m_result = kWindowClosed;
    m_catalogPath = catalogPath;
    QString caption = tr("Catalog ") + catalogPath;
    if (!DialogTitle.isEmpty())
        caption += QStringLiteral(" - ") + DialogTitle;
    setWindowTitle(caption);

    m_catalog = mdlZorvFD::ZorvFD_OpenCatalog(catalogPath, 0);
    if (!m_catalog) {
        platform::prompts().ask({caption,
                                 tr("Error opening file ") + catalogPath + QStringLiteral(":\n\n") +
                                     mdlZorvFD::GetLastErrorText(),
                                 platform::PromptIcon::None, platform::PromptButtons::OK, 0,
                                 parentWidget()});
        // A catalog that cannot be opened leaves it rather than cancelling, so the caller returns
        // to the chooser.
        CloseCatalog(kLeaveCatalog);
        return;
    }
    m_findContext = mdlZorvVFS::ZorvVFS_CatFindInit(m_catalog);
    if (!m_findContext) {
        const QString reason = mdlZorvVFS::GetLastErrorText();
        // The scope guard below is not yet set up, so the catalog is closed here before throwing.
        CloseHandles();
        throw platform::ZorvError(kListError, QStringLiteral("frmCATDialog"), reason);
    }

    m_catalogName = platform::GetFileTitle(catalogPath);
    // Needs m_saveMode set above: saving drops the catalogs' type.
    ParseFilter();
    lblCaption->setText(save ? tr("Save As") : tr("Look in"));
    lblFilter->setText(save ? tr("Save as type") : tr("Files of type"));
    btnOK->setText(save ? tr("Save") : tr("Open"));

    m_levels.clear();
    cmbFileName->setEditText(QString());
    // "maps\lvl.dat" gives levels ["maps", "lvl.dat"]; PopDir moves "lvl.dat" into the name box,
    // leaving "maps" as the current folder.
    if (!FileName.isEmpty()) {
        SetDirPath(FileName);
        cmbFileName->setEditText(PopDir());
    }
    // The catalog stays open exactly while the dialog is shown, also when
    // listing fails.
    const auto closeAtEnd = qScopeGuard([this] { CloseHandles(); });
    FillDirCombo();
    // Typed keys go to the name, never to the list's type-ahead, so Enter
    // takes what was typed; the proposed name is typed over.
    cmbFileName->setFocus();
    cmbFileName->lineEdit()->selectAll();
    platform::RunModal(*this);
}

void frmCATDialog::PushDir(const QString& level) {
    m_levels.append(level);
}

QString frmCATDialog::PopDir() {
    // Empty when already at the catalog's top.
    return m_levels.isEmpty() ? QString() : m_levels.takeLast();
}

void frmCATDialog::SetDirPath(const QString& path) {
    // Empty parts are skipped: "\maps\\sub\" gives ["maps", "sub"].
    m_levels = QString(path).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
}

// With no type entries, or none selected, "*" lists every entry.
QString frmCATDialog::CurrentPattern() const {
    const int selected = cmbFilter->currentIndex();
    return selected >= 0 && selected < m_patterns.size() ? m_patterns[selected]
                                                         : QStringLiteral("*");
}

// Levels ["maps", "sub"] with pattern "*.dat" give "maps\sub\*.dat"; with noPattern, "maps\sub\";
// at the top, just the pattern or "".
QString frmCATDialog::DirPath(bool noPattern) const {
    QString path;
    for (const QString& level : m_levels)
        path += level + u'\\';
    return noPattern ? path : path + CurrentPattern();
}

void frmCATDialog::FillDirCombo() {
    // A nested call made while the combo is being rebuilt returns at once.
    if (m_fillingDirCombo)
        return;
    m_fillingDirCombo = true;
    cmbDir->clear();
    // Each item's data is its depth, 0 for the catalog itself and n for level n, with 4 spaces of
    // indent per level; cmbDir_Click cuts m_levels back to that depth.
    cmbDir->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), m_catalogName, 0);
    for (int depth = 1; depth <= m_levels.size(); ++depth)
        cmbDir->addItem(style()->standardIcon(QStyle::SP_DirIcon),
                        QString(4 * depth, u' ') + m_levels[depth - 1], depth);
    // The deepest item is the current folder.
    cmbDir->setCurrentIndex(cmbDir->count() - 1);
    m_fillingDirCombo = false;
    FillFileList();
}

void frmCATDialog::FillFileList() {
    FileView->clear();
    if (!m_findContext)
        return;
    ZorvVFSFindData record{};
    const int32_t search =
        mdlZorvVFS::ZorvVFS_CatFindFirstFile(m_findContext, DirPath(false), record);
    SearchCloser closer(search);
    // No match, or a failed search, leaves the list empty.
    if (!search)
        return;
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const QString typed = cmbFileName->currentText();
    // The guard turns updates back on also when adding items throws.
    FileView->setUpdatesEnabled(false);
    const auto updates = qScopeGuard([this] { FileView->setUpdatesEnabled(true); });
    do {
        const bool folder = record.kind == ZORV_VFS_KIND_DIRECTORY;
        auto* item = new QListWidgetItem(folder ? folderIcon : fileIcon,
                                         mdlZorvVFS::FindDataName(record), FileView);
        item->setData(kKindRole, record.kind);
        // The entry matching the typed name, letter case ignored, is selected and scrolled to; a
        // later match replaces an earlier one.
        if (!typed.isEmpty() && item->text().compare(typed, Qt::CaseInsensitive) == 0) {
            FileView->setCurrentItem(item);
            FileView->scrollToItem(item);
        }
    } while (mdlZorvVFS::ZorvVFS_FindNextFile(search, record));
}

bool frmCATDialog::IsDirectoryItem(const QListWidgetItem* item) {
    return item && item->data(kKindRole).toInt() == ZORV_VFS_KIND_DIRECTORY;
}

void frmCATDialog::ParseFilter() {
    const QStringList parts = filter.split(u'|');
    cmbFilter->clear();
    m_patterns.clear();
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // A catalog holds no catalog: saving into one offers no catalogs' type.
        if (m_saveMode && namesCatalogs(parts[i + 1]))
            continue;
        // Each entry keeps the number of its pair in the filter.
        cmbFilter->addItem(parts[i], static_cast<int>(i / 2 + 1));
        // m_patterns stays parallel to the combo's entries, so index i of the combo has its
        // pattern at index i, as CurrentPattern needs.
        m_patterns.append(parts[i + 1] == u"*.*" ? QStringLiteral("*") : parts[i + 1]);
    }
    // With no entries, FilterIndex stays as given and listing uses "*".
    if (cmbFilter->count() == 0)
        return;
    if (FilterIndex == 0)
        FilterIndex = 1;
    // findData gives -1 for a pair that was dropped or does not exist, and the first entry is
    // taken instead: saving with FilterIndex on the catalogs' pair selects the first remaining
    // type.
    cmbFilter->setCurrentIndex(std::max(cmbFilter->findData(FilterIndex), 0));
}

void frmCATDialog::CloseCatalog(int32_t result) {
    m_result = result;
    CloseHandles();
    // Any result but kChosen clears FileName, so the caller never reads the proposed name back as
    // a choice.
    if (result != kChosen)
        FileName.clear();
    hide();
}

void frmCATDialog::CloseHandles() {
    // The find context is closed before the catalog it was made from.
    if (m_findContext)
        mdlZorvVFS::ZorvVFS_FindClose(m_findContext);
    m_findContext = 0;
    if (m_catalog)
        mdlZorvFD::ZorvFD_CloseCatalog(m_catalog);
    m_catalog = 0;
}

void frmCATDialog::FileView_ItemClick(QListWidgetItem* item) {
    // A folder's name is not copied into the name box; only a double click enters it.
    if (item && !IsDirectoryItem(item))
        cmbFileName->setEditText(item->text());
}

void frmCATDialog::FileView_DblClick(QListWidgetItem* item) {
    if (!item)
        return;
    if (IsDirectoryItem(item)) {
        PushDir(item->text());
        FillDirCombo();
        return;
    }
    // Catalog "d/game.cat", levels ["maps"] and entry "a.dat" give "d/game.cat::maps\a.dat".
    FileName = m_catalogPath + QStringLiteral("::") + DirPath(true) + item->text();
    CloseCatalog(kChosen);
}

void frmCATDialog::cmbDir_Click(int index) {
    // Choosing the catalog's own item (depth 0) clears every level.
    const int depth = cmbDir->itemData(index).toInt();
    while (m_levels.size() > depth)
        m_levels.removeLast();
    FillDirCombo();
}

// The catalog's own spelling of the entry an exact inner path names.
frmCATDialog::Found frmCATDialog::FindEntry(const QString& inner, QString& spelling) const {
    // Folders match the name without its extension, so only one spelt as
    // typed counts.
    const QString lastPart = inner.section(u'\\', -1);
    Found found = Found::Nothing;
    ZorvVFSFindData record{};
    const int32_t search = mdlZorvVFS::ZorvVFS_CatFindFirstFile(m_findContext, inner, record);
    SearchCloser closer(search);
    if (!search)
        return found;
    do {
        const QString name = mdlZorvVFS::FindDataName(record);
        // The first record that is not a folder ends the search at once; folders only count when
        // their name equals the last part, letter case ignored.
        if (record.kind != ZORV_VFS_KIND_DIRECTORY) {
            spelling = name;
            return Found::File;
        }
        if (name.compare(lastPart, Qt::CaseInsensitive) == 0) {
            spelling = name;
            found = Found::Folder;
        }
    } while (mdlZorvVFS::ZorvVFS_FindNextFile(search, record));
    return found;
}

// Tells why the typed name was refused and gives it back to be typed over.
void frmCATDialog::RefuseName(const QString& why) {
    platform::prompts().ask({windowTitle(), why, platform::PromptIcon::Exclamation,
                             platform::PromptButtons::OK, 0, this});
    // Focus and a full selection let the next keys replace the refused name.
    cmbFileName->setFocus();
    cmbFileName->lineEdit()->selectAll();
}

void frmCATDialog::btnOK_Click() {
    const QString typed = cmbFileName->currentText();
    const QString fault = nameFault(typed, m_saveMode);
    if (!fault.isEmpty())
        return RefuseName(fault);
    QString inner = DirPath(true) + innerPath(typed);
    QString spelling;
    const Found found = FindEntry(inner, spelling);
    // Only the last part takes the catalog's spelling: typed "Lvl.dat" in "maps", stored as
    // "LVL.DAT", gives "maps\LVL.DAT".
    if (found != Found::Nothing)
        inner = inner.left(inner.lastIndexOf(u'\\') + 1) + spelling;
    // A typed folder is entered, in either mode, as a double click would.
    if (found == Found::Folder) {
        // A typed path to a folder becomes the current folder: "sub\deeper" typed in "maps" gives
        // levels maps, sub, deeper.
        SetDirPath(inner);
        cmbFileName->setEditText(QString());
        FillDirCombo();
        return;
    }
    // Open needs an existing entry; Save also takes a new name.
    if (found == Found::Nothing && !m_saveMode)
        return RefuseName(tr("File ") + typed + tr(" does not exist."));
    if (m_saveMode)
        platform::AddPatternExtension(inner, CurrentPattern());
    FileName = m_catalogPath + QStringLiteral("::") + inner;
    // The stored number is the pair's place in the whole filter, not its combo position, so a
    // catalogs' pair left out when saving does not shift it; 0 when no type is selected.
    FilterIndex = cmbFilter->currentIndex() < 0 ? 0 : cmbFilter->currentData().toInt();
    CloseCatalog(kChosen);
}
