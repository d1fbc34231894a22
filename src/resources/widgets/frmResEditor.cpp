/*
 * Main window of the text resource editor: a toolbar of file commands and a list of a
 * ResEditorDocument's pages. Beside the list it shows the chosen page's title, description and
 * texts, and the chosen text in a read-only box. The window changes the document only through its
 * methods and the edit dialogs, and updates itself from the document's signals: caption, page and
 * line counts, labels and the text list. Choosing a page loads its texts and may report duplicate
 * or skipped ids, and commands that would discard changes ask first. In memory mode edits are
 * refused and Save is off; an event filter on both lists tracks focus for the find window and
 * handles Ctrl+F, Delete and file drops.
 */
#include "resources/widgets/frmResEditor.h"

#include "common/mdlCommonGlobals.h"
#include "common/widgets/SaveFlow.h"
#include "gamefiles/widgets/ZorvFileDialog.h"
#include "platform/Prompts.h"
#include "platform/widgets/ChosenRow.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/KeyboardList.h"
#include "resources/clsDescServer.h"
#include "resources/clsPage.h"
#include "resources/clsString.h"
#include "resources/widgets/ResEditorPresentation.h"
#include "resources/widgets/ResPageListModel.h"
#include "resources/widgets/ResTextListModel.h"
#include "resources/widgets/frmNewXML.h"
#include "resources/widgets/frmPageEdit.h"
#include "resources/widgets/frmResMerge.h"
#include "resources/widgets/frmStringEdit.h"
#include "shell/mdlComFunctions.h"
#include "shell/widgets/frmFind.h"
#include "shell/widgets/frmText.h"
#include "shell/widgets/frmWait.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Text Resource Editor");
const QString kTextsReadOnly = QStringLiteral("Texts loaded in memory cannot be modified. \n"
                                              "Open the appropriate file and edit them there.");
const QString kPagesReadOnly = QStringLiteral("Pages loaded in memory cannot be modified. \n"
                                              "Open the appropriate file and edit them there.");
const QString kPageEditReadOnly =
    QStringLiteral("Pages loaded in memory cannot be modified.\n"
                   "Open the appropriate file via the Open command and edit them there.");
const QString kOpenFilter = QStringLiteral(
    "Zorv Resource Files (*.xml; *.pck; *.cat)|*.xml;*.pck;*.cat|All Files (*.*)|*.*");
const QString kSaveFilter = QStringLiteral("Zorv Resource Files - plain (*.xml)|*.xml|"
                                           "Zorv Resource Files - packed (*.pck)|*.pck");
// Neither list may be narrower than 2000 twips.
constexpr int kMinListWidth = 2000 / 15;

// Sets a tree view up as a flat two-column table: one whole row is chosen at a time, nothing is
// edited in place, and its context menu arrives as a signal for BuildMenus to handle.
QTreeView* MakeList(QWidget* parent, const QString& name) {
    auto* list = new QTreeView(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setMinimumWidth(kMinListWidth);
    platform::KeyboardList(list);
    return list;
}

// Returns -1 when no row is chosen; the models turn -1 into no page or no text.
int SelectedRow(const QTreeView* list) {
    const QModelIndex row = platform::ChosenRow(list);
    return row.isValid() ? row.row() : -1;
}

} // namespace

frmResEditor::frmResEditor(QWidget* parent) : QMainWindow(parent), m_prompts(kTitle, this) {
    setObjectName(QStringLiteral("frmResEditor"));
    // The window deletes itself once a close is accepted, so closeEvent decides whether it goes.
    setAttribute(Qt::WA_DeleteOnClose);
    Dialog = new ZorvFileDialog(this);
    // BuildMenus connects to PageView and TextView, so the lists must exist before it runs.
    // UpdateCaption below uses actSave from the toolbar.
    BuildToolbar();
    BuildLists();
    BuildMenus();
    BarPages = new QLabel(this);
    BarPages->setMinimumWidth(100);
    BarLines = new QLabel(this);
    statusBar()->addWidget(BarPages);
    statusBar()->addWidget(BarLines, 1);

    connect(&m_document, &ResEditorDocument::FileNameChanged, this, &frmResEditor::UpdateCaption);
    connect(&m_document, &ResEditorDocument::ModifiedChanged, this, &frmResEditor::UpdateCaption);
    connect(&m_document, &ResEditorDocument::DocumentReset, this, [this] {
        // The language and the memory mode change only with the document.
        UpdateCaption();
        TakeSelectedPage();
        ShowPageCount();
        // The texts shown went with the document: the keys go to its pages.
        PageView->setFocus();
    });
    // The page model inserts the row itself; only the count changes here.
    connect(&m_document, &ResEditorDocument::PageAdded, this, &frmResEditor::ShowPageCount);
    connect(&m_document, &ResEditorDocument::PageRemoved, this, [this] {
        ShowPageCount();
        // The removed page may be the chosen one, so the choice is taken again from the list.
        TakeSelectedPage();
    });
    connect(&m_document, &ResEditorDocument::PageChanged, this, [this] {
        // Only the labels follow here; the page model refreshes the list row.
        if (m_selectedPage) {
            lblName->SetText(m_selectedPage->Name);
            lblDesc->SetText(m_selectedPage->desc);
        }
    });
    // Rebuilds the text list without restoring the remembered row.
    connect(&m_document, &ResEditorDocument::TextRemoved, this, [this] { FillTextList(false); });
    connect(&m_document, &ResEditorDocument::TextChanged, this,
            [this] { SetSelectedString(m_selectedString); });
    connect(&m_document, &ResEditorDocument::TextAdded, this, [this] {
        // The text model adds the new row itself; only the line count is updated here.
        if (m_selectedPage)
            BarLines->setText(QString::number(m_selectedPage->Strings().count()) + " lines");
    });
    mdlComFunctions::ResizeWithinScreen(this, {820, 560});
    UpdateCaption();
    PageView->setFocus();
}

frmResEditor::~frmResEditor() {
    // The lists die first, and a dying list must not reach the filter.
    PageView->viewport()->removeEventFilter(this);
    PageView->removeEventFilter(this);
    TextView->removeEventFilter(this);
    // The lists and their models read the document, which goes before the
    // window's children.
    delete Splitter;
    delete m_pageModel;
    delete m_textModel;
}

void frmResEditor::BuildToolbar() {
    MainToolbar = addToolBar(QStringLiteral("Main"));
    MainToolbar->setObjectName(QStringLiteral("MainToolbar"));
    MainToolbar->setMovable(false);
    MainToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actNew = MainToolbar->addAction(QStringLiteral("New "), this, &frmResEditor::NewDocument);
    actNew->setToolTip(QStringLiteral("Create new XML file"));

    auto* openMenu = new QMenu(this);
    // No path is passed, so OpenFile asks for one.
    actOpen2 = openMenu->addAction(QStringLiteral("Open file"), this, [this] { OpenFile(); });
    actMem = openMenu->addAction(QStringLiteral("Show pages in memory"), this,
                                 &frmResEditor::ShowPagesInMemory);
    btnOpen = new QToolButton(this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setText(QStringLiteral("Open"));
    btnOpen->setToolTip(QStringLiteral("Open XML file"));
    btnOpen->setMenu(openMenu);
    // A click on the button opens a file; its arrow shows the menu, which also offers the pages in
    // memory.
    btnOpen->setPopupMode(QToolButton::MenuButtonPopup);
    // As the toolbar's own buttons: reached by the mouse, not by Tab.
    btnOpen->setFocusPolicy(Qt::NoFocus);
    connect(btnOpen, &QToolButton::clicked, this, [this] { OpenFile(); });
    MainToolbar->addWidget(btnOpen);

    actSave = MainToolbar->addAction(QStringLiteral("Save"), this, [this] { Save(); });
    actSave->setToolTip(QStringLiteral("Save XML file"));
    actMerge = MainToolbar->addAction(QStringLiteral("Merge"), this, &frmResEditor::Merge);
    actMerge->setToolTip(QStringLiteral("Merge multiple files"));
    actReload = MainToolbar->addAction(QStringLiteral("Reload"), this, &frmResEditor::Reload);
    actReload->setToolTip(QStringLiteral("Reload pages in memory"));
    MainToolbar->addSeparator();
    chkRawtext = new QCheckBox(QStringLiteral("Format texts"), this);
    chkRawtext->setObjectName(QStringLiteral("chkRawtext"));
    chkRawtext->setToolTip(QStringLiteral("Process special control characters"));
    MainToolbar->addWidget(chkRawtext);
    // Checked means formatted text. The model switches its text column, and the list is rebuilt
    // keeping the chosen row.
    connect(chkRawtext, &QCheckBox::toggled, this, [this](bool formatted) {
        m_textModel->SetFormatted(formatted);
        FillTextList(true);
    });
}

void frmResEditor::BuildLists() {
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);

    PageView = MakeList(Splitter, QStringLiteral("PageView"));
    m_pageModel = new ResPageListModel(m_document, this);
    PageView->setModel(m_pageModel);
    PageView->setColumnWidth(0, 60);
    // Drops are taken on the viewport, where the event filter opens the dropped file.
    PageView->setAcceptDrops(true);
    PageView->viewport()->setAcceptDrops(true);
    PageView->viewport()->installEventFilter(this);
    // The filter on the views themselves catches focus changes, Ctrl+F and Delete.
    PageView->installEventFilter(this);

    auto* right = new QWidget(Splitter);
    right->setMinimumWidth(kMinListWidth);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    lblName = new ElidedLabel(right);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    lblDesc = new ElidedLabel(right);
    lblDesc->setObjectName(QStringLiteral("lblDesc"));
    TextView = MakeList(right, QStringLiteral("TextView"));
    m_textModel = new ResTextListModel(m_document, this);
    TextView->setModel(m_textModel);
    TextView->setColumnWidth(0, 60);
    TextView->installEventFilter(this);
    TextEdit = new QPlainTextEdit(right);
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    TextEdit->setReadOnly(true);
    TextEdit->setFixedHeight(90);
    column->addWidget(lblName);
    column->addWidget(lblDesc);
    column->addWidget(TextView, 1);
    column->addWidget(TextEdit);
    // The text side gets twice the page side's share of extra width.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 2);
    setCentralWidget(Splitter);

    platform::OnChosenRowChanged(PageView, this, [this] { TakeSelectedPage(); });
    // With no page chosen there is no text list to choose from.
    platform::OnChosenRowChanged(TextView, this, [this] {
        if (m_selectedPage)
            SetSelectedString(m_textModel->TextAt(SelectedRow(TextView)));
    });
    // Activating a row opens the same dialog as the menu's Edit command.
    platform::OnChosenRowActivated(PageView, this,
                                   [this](const QModelIndex&) { mnuPageEdit_Click(); });
    platform::OnChosenRowActivated(TextView, this,
                                   [this](const QModelIndex&) { mnuStrEdit_Click(); });
}

void frmResEditor::BuildMenus() {
    mnuPage = new QMenu(this);
    mnuPageNew =
        mnuPage->addAction(QStringLiteral("Add page..."), this, &frmResEditor::mnuPageNew_Click);
    mnuPageEdit =
        mnuPage->addAction(QStringLiteral("Edit page"), this, &frmResEditor::mnuPageEdit_Click);
    // The default action is the one Qt shows in bold.
    mnuPage->setDefaultAction(mnuPageEdit);
    mnuPage->addSeparator();
    mnuPageDel =
        mnuPage->addAction(QStringLiteral("Delete page..."), this, &frmResEditor::mnuPageDel_Click);
    mnuStr = new QMenu(this);
    mnuStrNew =
        mnuStr->addAction(QStringLiteral("Add text..."), this, &frmResEditor::mnuStrNew_Click);
    mnuStrEdit =
        mnuStr->addAction(QStringLiteral("Edit text"), this, &frmResEditor::mnuStrEdit_Click);
    mnuStr->setDefaultAction(mnuStrEdit);
    mnuStr->addSeparator();
    mnuStrDel =
        mnuStr->addAction(QStringLiteral("Delete text..."), this, &frmResEditor::mnuStrDel_Click);
    connect(PageView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position arrives in viewport coordinates, so the viewport maps it to the screen.
        OpenPopup(mnuPage, PageView->viewport()->mapToGlobal(at));
    });
    connect(TextView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OpenPopup(mnuStr, TextView->viewport()->mapToGlobal(at)); });
}

void frmResEditor::OpenPopup(QMenu* menu, const QPoint& at) {
    // With no document named, every command in the menu is off; each command checks memory mode
    // itself.
    const bool shown = !m_document.DocName().isEmpty();
    for (QAction* action : menu->actions())
        action->setEnabled(shown);
    menu->popup(at);
}

void frmResEditor::MyShow(bool modal, QWidget* owner) {
    // Showing starts from the pages in memory, after a modified document has been offered for
    // saving.
    ShowPagesInMemory();
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Window);
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    mdlComFunctions::PlaceNewWindow(this);
    show();
}

bool frmResEditor::Refuse(const QString& text) {
    // Edits are refused only in memory mode; callers stop when this returns true.
    if (!m_document.MemoryMode())
        return false;
    m_prompts.tell(text, platform::PromptIcon::Information);
    return true;
}

bool frmResEditor::ConfirmDiscard(bool closing) {
    if (!m_document.Modified())
        return true;
    // No discards the changes. Cancel, or any other answer, keeps them and stops the pending
    // action.
    switch (m_prompts.ask(ResEditorPresentation::SavePromptText(m_document.DocName(), closing),
                          platform::PromptIcon::Exclamation,
                          platform::PromptButtons::YesNoCancel)) {
    case platform::PromptAnswer::No:
        return true;
    case platform::PromptAnswer::Yes:
        // The user starts the pending action again after the save; closing
        // goes on when the save worked.
        return Save() && closing;
    default:
        return false;
    }
}

void frmResEditor::OpenFile(const QString& file) {
    if (!ConfirmDiscard(false))
        return;
    QString path = file;
    // An empty path asks the user for a file; a dropped file arrives already named.
    if (path.isEmpty()) {
        // A new or merged document has no file of its own yet.
        const bool ownFile = m_document.DocName() == m_document.FileName();
        // The dialog gets the document's own file when it has one, the last opened file and the
        // configured folder.
        Dialog->StartOpenAt(ownFile ? m_document.FileName() : QString(),
                            mdlCommon::Settings().LastOpenedXMLFile(),
                            mdlCommon::Settings().ZorvPath());
        Dialog->filter = kOpenFilter;
        if (!Dialog->ShowOpen())
            return;
        path = Dialog->FileName;
    }
    if (!m_document.Open(path)) {
        m_prompts.tell("Error opening file: " + m_document.LastError(),
                       platform::PromptIcon::Exclamation);
        return;
    }
    // The path is remembered only after a successful open.
    mdlCommon::Settings().SetLastOpenedXMLFile(path);
    TellSkippedIds();
}

void frmResEditor::TellSkippedIds() {
    // The prompt appears only when some ids were skipped.
    const QString skipped = m_document.SkippedIds();
    if (!skipped.isEmpty())
        m_prompts.tell(skipped + "\n\nThese are not listed; a save keeps them as they are.",
                       platform::PromptIcon::Exclamation);
}

void frmResEditor::ShowPagesInMemory() {
    // The pages in memory replace the document only when its changes may be discarded.
    if (ConfirmDiscard(false))
        m_document.ShowMemory();
}

void frmResEditor::NewDocument() {
    if (!ConfirmDiscard(false))
        return;
    frmNewXML dialog(this);
    dialog.ShowNewFile();
    platform::RunModal(dialog);
    // Only 1 means OK; anything else leaves the document unchanged.
    if (dialog.ModalResult != 1)
        return;
    const QString path =
        mdlComFunctions::BuildPath(mdlCommon::Settings().ZorvPath(), "t", dialog.FileName);
    if (!m_document.New(dialog.LangID, path))
        m_prompts.tell("Error creating new XML document.\n" + m_document.LastError(),
                       platform::PromptIcon::Critical);
}

void frmResEditor::Merge() {
    if (!ConfirmDiscard(false))
        return;
    frmResMerge dialog(this);
    // A false result from MyShow ends the merge before the dialog runs.
    if (!dialog.MyShow())
        return;
    platform::RunModal(dialog);
    if (dialog.ModalResult != 1)
        return;
    bool merged = false;
    {
        // The wait notice lives only in this block, so it is gone before any error prompt appears.
        mdlCommon::WaitScope wait(QStringLiteral("Creating XML document, please wait..."), this);
        // The dialog's data is moved into the document.
        merged = m_document.Merge(std::move(dialog.DS), dialog.LangID);
    }
    if (!merged)
        m_prompts.tell(QStringLiteral("Error while updating xml."), platform::PromptIcon::Critical);
}

bool frmResEditor::Save() {
    // Memory pages are never saved. The false result also stops a close that asked to save first.
    if (m_document.MemoryMode())
        return false;
    Dialog->FilterIndex = 1;
    // A document with no file yet starts the save dialog in the t folder.
    if (m_document.FileName().isEmpty()) {
        Dialog->FileName.clear();
        Dialog->InitDir = mdlComFunctions::BuildPath(mdlCommon::Settings().ZorvPath(), "t");
    } else {
        Dialog->FileName = m_document.FileName();
    }
    Dialog->filter = kSaveFilter;
    const QString failed = QStringLiteral("Error saving file: ");
    // The result tells ConfirmDiscard whether a close may go on.
    return SaveFlow::Run(*Dialog, m_prompts, this, {failed, failed}, SaveFlow::WriteOf(m_document));
}

void frmResEditor::Reload() {
    // Reloading needs descriptions turned on in the settings, and it uses the configured language.
    if (!mdlCommon::Settings().LoadDescriptions()) {
        m_prompts.tell(QStringLiteral("Loading descriptions is turned off in settings."),
                       platform::PromptIcon::Exclamation);
        return;
    }
    bool loaded = false;
    {
        mdlCommon::WaitScope wait(QStringLiteral("Reloading resources..."), this);
        loaded = m_document.ReloadMemory(mdlCommon::Settings().DescLangID());
    }
    if (!loaded)
        m_prompts.tell(m_document.LastError(), platform::PromptIcon::Critical);
}

void frmResEditor::UpdateCaption() {
    setWindowTitle(ResEditorPresentation::Caption(m_document.DocName(), m_document.LangID(),
                                                  m_document.MemoryMode(), m_document.Modified()));
    // Save is off in memory mode, matching the refusal in Save.
    actSave->setEnabled(!m_document.MemoryMode());
}

void frmResEditor::ShowPageCount() {
    BarPages->setText(QString::number(m_document.Pages().count()) + " pages");
}

void frmResEditor::SetSelectedPage(std::shared_ptr<clsPage> page) {
    m_selectedPage = std::move(page);
    // With no page there is no chosen text either.
    if (!m_selectedPage)
        m_selectedString = nullptr;
    // The duplicate report and the skipped-id prompt appear only when LoadPageTexts returns true
    // for this page.
    const bool readNow = m_selectedPage && m_document.LoadPageTexts(*m_selectedPage);
    if (readNow && m_selectedPage->DuplicitIDs)
        ShowDuplicateReport(*m_selectedPage);
    FillTextList(false);
    if (readNow)
        TellSkippedIds();
}

void frmResEditor::SetSelectedString(std::shared_ptr<clsString> text) {
    m_selectedString = std::move(text);
    if (!m_selectedString)
        TextEdit->clear();
    else if (!chkRawtext->isChecked())
        TextEdit->setPlainText(m_selectedString->RawText());
    else
        TextEdit->setPlainText(ResEditorPresentation::DisplayText(m_selectedString->Text()));
}

void frmResEditor::FillTextList(bool keep) {
    // The row is read before SetPage resets the model and drops its selection. With row 5 chosen,
    // toggling the format rebuilds the list and chooses row 5 again if it still exists.
    const int remembered = SelectedRow(TextView);
    m_textModel->SetPage(m_selectedPage);
    if (!m_selectedPage) {
        lblName->SetText(QString());
        lblDesc->SetText(QString());
        SetSelectedString(nullptr);
        return;
    }
    lblName->SetText(m_selectedPage->Name);
    lblDesc->SetText(m_selectedPage->desc);
    if (keep && remembered >= 0 && remembered < m_textModel->rowCount())
        SelectTextRow(remembered);
    // Shows the text of whatever row is now chosen, or clears the box when none is.
    SetSelectedString(m_textModel->TextAt(SelectedRow(TextView)));
    BarLines->setText(QString::number(m_selectedPage->Strings().count()) + " lines");
}

void frmResEditor::TakeSelectedPage() {
    // The chosen page row gives its page, or no page when none is chosen.
    SetSelectedPage(m_pageModel->PageAt(SelectedRow(PageView)));
}

void frmResEditor::SelectPageRow(int row) {
    const QModelIndex index = m_pageModel->index(row, 0);
    PageView->setCurrentIndex(index);
    // scrollTo brings the chosen row into view.
    PageView->scrollTo(index);
}

void frmResEditor::SelectTextRow(int row) {
    const QModelIndex index = m_textModel->index(row, 0);
    TextView->setCurrentIndex(index);
    TextView->scrollTo(index);
}

void frmResEditor::ShowDuplicateReport(const clsPage& page) {
    // A new report window is made each time, parented to the editor.
    auto* report = new frmText(this);
    report->SetText(page.GetLastError());
    report->MyShow(QStringLiteral("Duplicit string IDs in page"), false, this);
}

void frmResEditor::mnuStrEdit_Click() {
    // Edits need a chosen text and a document not in memory mode; the dialog is given the document
    // to write through.
    if (!m_selectedString || Refuse(kTextsReadOnly))
        return;
    frmStringEdit dialog(this);
    dialog.ShowString(m_document, m_selectedPage, m_selectedString, false);
    platform::RunModal(dialog);
}

void frmResEditor::mnuStrNew_Click() {
    if (!m_selectedPage || Refuse(kTextsReadOnly))
        return;
    auto text = std::make_shared<clsString>();
    // The new text carries the page's id before the dialog adds it.
    text->PageID = m_selectedPage->PageID;
    frmStringEdit dialog(this);
    dialog.ShowString(m_document, m_selectedPage, text, true);
    platform::RunModal(dialog);
}

void frmResEditor::mnuPageEdit_Click() {
    if (!m_selectedPage || Refuse(kPageEditReadOnly))
        return;
    frmPageEdit dialog(this);
    dialog.ShowPage(m_document, m_selectedPage, false);
    platform::RunModal(dialog);
}

void frmResEditor::mnuPageNew_Click() {
    if (Refuse(kPagesReadOnly))
        return;
    auto page = std::make_shared<clsPage>();
    frmPageEdit dialog(this);
    dialog.ShowPage(m_document, page, true);
    platform::RunModal(dialog);
    if (dialog.ModalResult == 1)
        SelectPageRow(m_pageModel->RowOf(page->Key()));
}

void frmResEditor::mnuStrDel_Click() {
    if (!m_selectedString || Refuse(kTextsReadOnly))
        return;
    // Nothing is removed without confirmation; the lists then follow the document's removal
    // signals.
    if (!m_prompts.confirm(QStringLiteral("Do you really want to remove selected text?")))
        return;
    if (!m_document.DeleteText(m_selectedPage, m_selectedString))
        m_prompts.tell("Error removing string from XML document.\n" + m_document.LastError(),
                       platform::PromptIcon::Critical);
}

void frmResEditor::mnuPageDel_Click() {
    if (!m_selectedPage || Refuse(kPagesReadOnly))
        return;
    if (!m_prompts.confirm(QStringLiteral("Do you really want to remove selected page?")))
        return;
    if (!m_document.DeletePage(m_selectedPage))
        m_prompts.tell("Error removing page from XML document.\n" + m_document.LastError(),
                       platform::PromptIcon::Critical);
}

void frmResEditor::ShowFind(bool pageList) {
    m_PageListActive = pageList;
    // The find window is made once and kept; later calls bring it forward.
    if (!m_find) {
        m_find = new frmFind(this);
        connect(m_find, &frmFind::OnFindNext, this, &frmResEditor::m_find_OnFindNext);
        m_find->ShowFindResEditor(false, this);
    } else {
        m_find->raise();
        m_find->activateWindow();
    }
    // The caption tells which list will be searched.
    m_find->SetCaption(pageList ? QStringLiteral("Find Page") : QStringLiteral("Find Text"));
}

void frmResEditor::m_find_OnFindNext(bool MatchWholeWords, bool UseID, QString& data, QVariant& Tag,
                                     bool& bRes) {
    QTreeView* list = m_PageListActive ? PageView : TextView;
    ResEditorPresentation::FindRequest request;
    request.wholeWords = MatchWholeWords;
    request.data = data;
    // The search starts from the chosen row, and request.tag carries the row found last, or -1
    // when none.
    request.selected = SelectedRow(list);
    request.tag = Tag.isValid() ? Tag.toInt() : -1;
    std::optional<int> found;
    if (m_PageListActive)
        found = ResEditorPresentation::FindNextRow(
            m_pageModel->rowCount(), request,
            [this, UseID](int row) { return m_pageModel->FindText(row, UseID); });
    else
        found = ResEditorPresentation::FindNextRow(
            m_textModel->rowCount(), request,
            [this, UseID](int row) { return m_textModel->FindText(row, UseID); });
    // bRes tells the find window whether a row was found. Tag keeps the found row, which the next
    // call passes back as request.tag.
    bRes = found.has_value();
    if (!found)
        return;
    Tag = *found;
    if (m_PageListActive)
        SelectPageRow(*found);
    else
        SelectTextRow(*found);
}

void frmResEditor::ListFocused(bool pageList) {
    // Moving to the other list clears the find window's last row, which belonged to the old list.
    const bool switched = pageList != m_PageListActive;
    m_PageListActive = pageList;
    if (!m_find)
        return;
    m_find->SetCaption(pageList ? QStringLiteral("Find Page") : QStringLiteral("Find Text"));
    if (switched)
        m_find->ClearTag();
}

bool frmResEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PageView || watched == TextView) {
        // Focus changes are recorded, but the event still goes on.
        if (event->type() == QEvent::FocusIn)
            ListFocused(watched == PageView);
        const auto* key =
            event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        // Ctrl+F opens the find window for the focused list, and the key is consumed.
        if (key && key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_F)) {
            ShowFind(watched == PageView);
            return true;
        }
        // Delete asks what the list's "Delete ..." command asks.
        if (key && key->key() == Qt::Key_Delete) {
            if (watched == PageView)
                mnuPageDel_Click();
            else
                mnuStrDel_Click();
            return true;
        }
    }
    if (watched == PageView->viewport()) {
        QString path;
        // A file drop on the page list opens the file; an empty path is consumed without opening
        // anything.
        if (mdlComFunctions::TakeFileDrop(event, path)) {
            if (!path.isEmpty())
                OpenFile(path);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmResEditor::closeEvent(QCloseEvent* event) {
    // The window stays open while busy, when the user keeps unsaved changes, or when the save
    // asked for fails.
    if (mdlCommon::IsBusy(this) || !ConfirmDiscard(true)) {
        event->ignore();
        return;
    }
    event->accept();
}
