/*
 * Runs the T-file editor window: a list of the document's lines through TFileObjectModel, a raw
 * page of the chosen line's values with a watch range, and a page for the EditingPanel that claims
 * the file by its title. OpenFile loads through the document, SelectFileType picks and initialises
 * a panel, and ShowObjectList lays out the list and restores the chosen line. Edits, inserts and
 * deletes go through the document, whose Document_* callbacks keep the chosen line, the clipboard
 * record, the column widths and the count current. The Sort and NameIdx settings are read at
 * construction and written back on close.
 */
#include "tfiles/widgets/frmTXTEditor.h"

#include "common/mdlCommon.h"
#include "common/mdlCommonGlobals.h"
#include "common/widgets/RecentFilesMenu.h"
#include "common/widgets/SaveFlow.h"
#include "common/widgets/mdlCommonWidgets.h"
#include "gamefiles/widgets/ZorvFileDialog.h"
#include "platform/Prompts.h"
#include "platform/Registry.h"
#include "platform/widgets/ChosenRow.h"
#include "platform/widgets/KeyboardList.h"
#include "shell/mdlComFunctions.h"
#include "shell/widgets/frmFind.h"
#include "shell/widgets/frmText.h"
#include "shell/widgets/frmWait.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"
#include "tfiles/TxtValue.h"
#include "tfiles/widgets/EditingPanel.h"
#include "tfiles/widgets/TFileObjectModel.h"
#include "tfiles/widgets/frmEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

// Used for the window caption and as the title of every prompt.
const QString kTitle = QStringLiteral("DIV Avuruz");
// The divider keeps 2000 twips on either side.
constexpr int kSideMinimum = 2000 / 15;
// Tag on the last raw-data row, which holds the line's ID string; EditRawData opens the name
// editor for it.
const QString kNameTag = QStringLiteral("name");
const QString kOpenFilter = QStringLiteral(
    "Zorv T files (*.txt; *.pck; *.cat)|*.txt;*.pck;*.cat|Zorv Catalogs (*.cat)|*.cat|All "
    "files (*.*)|*.*");
const QString kSaveFilter =
    QStringLiteral("Zorv T files - plain (*.txt)|*.txt|Zorv T files - packed (*.pck)|*.pck|Zorv "
                   "Catalogs (*.cat)|*.cat");

// A function-local static holding the one opener shared by every editor window. It stays empty
// until SetTextEditorOpener, and the "Text Res" action does nothing while it tests false.
frmTXTEditor::TextEditorOpener& InstalledTextEditorOpener() {
    static frmTXTEditor::TextEditorOpener opener;
    return opener;
}

// The exception's what() text is read as UTF-8.
QString ErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// A refused change as the window words it, the document's reason after an
// empty line.
QString Refusal(const QString& what, const QString& reason) {
    return reason.isEmpty() ? what : what + QStringLiteral("\n\n") + reason;
}

// The header count comes first and the parsed count second, then the panel's validation text after
// a blank line; for example, 120 and 118 give "(number in header: 120, actual number: 118)".
QString HeaderWarning(int32_t lineCount, int32_t objectCount, const QString& validateText) {
    return QStringLiteral("Warning: Number of lines in file header does not match actual number "
                          "of objects in file (number in header: %1, actual number: %2).\n"
                          "Saving the file will correct this.\n\n")
               .arg(lineCount)
               .arg(objectCount) +
           validateText;
}

// Turns painting off for a widget for the scope's lifetime. The destructor turns it back on during
// stack unwinding too, so a throwing load never leaves the window unpainted. Copies are deleted so
// it is re-enabled exactly once.
class UpdatesPaused {
public:
    explicit UpdatesPaused(QWidget* widget) : m_widget(widget) {
        m_widget->setUpdatesEnabled(false);
    }
    ~UpdatesPaused() { m_widget->setUpdatesEnabled(true); }
    UpdatesPaused(const UpdatesPaused&) = delete;
    UpdatesPaused& operator=(const UpdatesPaused&) = delete;

private:
    QWidget* m_widget;
};

} // namespace

QStringList frmTXTEditor::RecentFiles() const {
    return m_recent->Files();
}

void frmTXTEditor::SetTextEditorOpener(TextEditorOpener opener) {
    InstalledTextEditorOpener() = std::move(opener);
}

// WA_DeleteOnClose is off, so closing hides the window and MyShow can show it again.
frmTXTEditor::frmTXTEditor(QWidget* parent) : QMainWindow(parent), m_prompts(kTitle, this) {
    setObjectName(QStringLiteral("frmTXTEditor"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_dialog = new ZorvFileDialog(this);
    // The list hears of a change before the window, which then finds it
    // in the list.
    m_model = new TFileObjectModel(m_document, this);
    BuildControls();
    // Every panel is created into the panel page but stays hidden until SelectFileType finds that
    // it claims the open file.
    m_panels = PanelClaims::CreatePanels(m_panelPage);
    for (EditingPanel* panel : m_panels) {
        panel->setVisible(false);
        m_panelPage->layout()->addWidget(panel);
    }
    ListenTo(&m_document, *this);
    connect(&m_document, &TFileDocument::FileNameChanged, this, &frmTXTEditor::UpdateCaption);
    connect(&m_document, &TFileDocument::ModifiedChanged, this, &frmTXTEditor::UpdateCaption);

    // An empty title claims no panel, so the panel tab starts hidden and the class column off.
    SelectFileType(QString());
    const bool sorted =
        mdlCommon::Settings().ReadRegValue(QStringLiteral("Sort"), platform::REG_DWORD, 1).toInt();
    m_chkSort->setChecked(sorted);
    int32_t nameIdx = mdlCommon::Settings()
                          .ReadRegValue(QStringLiteral("NameIdx"), platform::REG_DWORD, 2)
                          .toInt();
    // A stored value outside 0..2 falls back to 2, the ID option.
    if (nameIdx < 0 || nameIdx > 2)
        nameIdx = 2;
    m_rbName[nameIdx]->setChecked(true);
    // The Name option can be chosen only when descriptions load.
    m_rbName[0]->setEnabled(mdlCommon::Settings().LoadDescriptions());
    SetNameIndex(nameIdx);
    // Save, Add, Copy, Cut and Delete stay off until a file has loaded.
    EnableFileCommands(false);
    UpdateCaption();
    mdlComFunctions::ResizeWithinScreen(this, {900, 600});
    // Typing in the window picks an object by its name first.
    m_objectView->setFocus();
}

frmTXTEditor::~frmTXTEditor() = default;

void frmTXTEditor::BuildControls() {
    BuildToolbar();
    BuildPopupMenu();
    // Children cannot collapse and both sides keep kSideMinimum, so neither side can be dragged
    // away; extra width goes to the right side by its stretch factor.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("DividerBar"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(BuildListSide());

    auto* right = new QWidget(m_splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(6, 0, 0, 0);
    m_lblObjectName = new QLabel(right);
    m_lblObjectName->setObjectName(QStringLiteral("lblObjectName"));
    QFont bold = m_lblObjectName->font();
    bold.setBold(true);
    m_lblObjectName->setFont(bold);
    rightLayout->addWidget(m_lblObjectName);
    m_mainTab = new QTabWidget(right);
    m_mainTab->setObjectName(QStringLiteral("MainTab"));
    m_mainTab->addTab(BuildRawDataPage(), QStringLiteral("Raw data"));
    m_panelPage = new QWidget(m_mainTab);
    auto* panelLayout = new QVBoxLayout(m_panelPage);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    // The panel page's caption stays blank until SelectFileType gives it the panel's page name.
    m_mainTab->addTab(m_panelPage, QString());
    rightLayout->addWidget(m_mainTab, 1);
    right->setMinimumWidth(kSideMinimum);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({280, 620});
    setCentralWidget(m_splitter);

    m_countPanel = new QLabel(this);
    m_indexPanel = new QLabel(this);
    statusBar()->setObjectName(QStringLiteral("Bar"));
    statusBar()->addWidget(m_countPanel, 1);
    statusBar()->addWidget(m_indexPanel, 2);

    // Ctrl+F opens the find window; eventFilter handles the same keys when a list has them.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, &frmTXTEditor::ShowFind);
}

void frmTXTEditor::BuildToolbar() {
    QToolBar* toolbar = addToolBar(QStringLiteral("MainToolbar"));
    toolbar->setObjectName(QStringLiteral("MainToolbar"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // Open with an empty path shows the file dialog, while a recent-files entry opens its path
    // directly. MenuButtonPopup makes a click run Open and the arrow show the recent list.
    auto* open = new QAction(QStringLiteral("Open"), this);
    open->setObjectName(QStringLiteral("open"));
    open->setToolTip(QStringLiteral("Open TXT file"));
    connect(open, &QAction::triggered, this, [this] {
        QString path;
        OpenFile(path);
    });
    m_recent =
        new RecentFilesMenu(this, &clsSettings::LoadRecentTFiles, &clsSettings::SaveRecentTFiles);
    connect(m_recent, &RecentFilesMenu::Chosen, this, [this](QString path) { OpenFile(path); });
    open->setMenu(m_recent->Menu());
    toolbar->addAction(open);
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(open)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    m_saveAction = toolbar->addAction(QStringLiteral("Save"));
    m_saveAction->setObjectName(QStringLiteral("save"));
    m_saveAction->setToolTip(QStringLiteral("Save TXT file"));
    connect(m_saveAction, &QAction::triggered, this, [this] { SaveFile(); });
    toolbar->addSeparator();
    QAction* zorv = toolbar->addAction(QStringLiteral("Zorv"));
    zorv->setObjectName(QStringLiteral("zorv"));
    zorv->setToolTip(QStringLiteral("Run the Zorv game"));
    connect(zorv, &QAction::triggered, this, &frmTXTEditor::StartGame);
    QAction* desc = toolbar->addAction(QStringLiteral("Text Res"));
    desc->setObjectName(QStringLiteral("desc"));
    desc->setToolTip(QStringLiteral("Text resource editor"));
    connect(desc, &QAction::triggered, this, [this] {
        if (const TextEditorOpener& opener = InstalledTextEditorOpener())
            opener(this);
    });
}

void frmTXTEditor::BuildPopupMenu() {
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnuPopup"));
    m_addAction = m_popup->addAction(QStringLiteral("Add..."));
    m_popup->addSeparator();
    m_copyAction = m_popup->addAction(QStringLiteral("Copy"));
    m_cutAction = m_popup->addAction(QStringLiteral("Cut"));
    m_pasteAction = m_popup->addAction(QStringLiteral("Paste..."));
    m_popup->addSeparator();
    m_deleteAction = m_popup->addAction(QStringLiteral("Delete..."));
    // A null source with kNone asks the panel to create a new line.
    connect(m_addAction, &QAction::triggered, this, [this] {
        if (m_document.IsOpen())
            InsertObject(nullptr, kNone);
    });
    connect(m_copyAction, &QAction::triggered, this, &frmTXTEditor::CopyObject);
    connect(m_cutAction, &QAction::triggered, this, &frmTXTEditor::CutObject);
    connect(m_pasteAction, &QAction::triggered, this, &frmTXTEditor::PasteObject);
    connect(m_deleteAction, &QAction::triggered, this, &frmTXTEditor::DeleteObject);
}

QWidget* frmTXTEditor::BuildListSide() {
    auto* left = new QWidget(this);
    auto* layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    // A strut, not a fixed minimum width: the side then never gets narrower
    // than its option buttons need either, in whatever font.
    layout->addStrut(kSideMinimum);
    auto* options = new QHBoxLayout;
    const char* captions[] = {"Name", "Race", "ID"};
    // Button index 0, 1 and 2 matches the name option kDisplayName, kRace and kID, and is handed
    // to SetNameIndex as it stands.
    for (int index = 0; index < 3; ++index) {
        m_rbName[index] = new QRadioButton(QString::fromLatin1(captions[index]), left);
        m_rbName[index]->setObjectName(QStringLiteral("rbName%1").arg(index));
        options->addWidget(m_rbName[index]);
        connect(m_rbName[index], &QRadioButton::clicked, this,
                [this, index] { SetNameIndex(index); });
    }
    options->addStretch();
    m_chkSort = new QCheckBox(QStringLiteral("Sorted"), left);
    m_chkSort->setObjectName(QStringLiteral("chkSort"));
    // A click toggles sorting and refills the list in the new order.
    connect(m_chkSort, &QCheckBox::clicked, this, &frmTXTEditor::FillObjectList);
    options->addWidget(m_chkSort);
    layout->addLayout(options);

    m_objectView = new QTreeView(left);
    m_objectView->setObjectName(QStringLiteral("ObjectView"));
    m_objectView->setRootIsDecorated(false);
    m_objectView->setUniformRowHeights(true);
    m_objectView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_objectView->setModel(m_model);
    m_objectView->header()->setStretchLastSection(true);
    m_objectView->setContextMenuPolicy(Qt::CustomContextMenu);
    platform::KeyboardList(m_objectView);
    // The view gets key presses (Delete, Ctrl+F) and its viewport gets file drops, both handled in
    // eventFilter.
    m_objectView->installEventFilter(this);
    m_objectView->viewport()->installEventFilter(this);
    m_objectView->viewport()->setAcceptDrops(true);
    connect(m_objectView, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        m_popup->popup(m_objectView->viewport()->mapToGlobal(point));
    });
    platform::OnChosenRowChanged(m_objectView, this, [this] { SelectListItem(); });
    layout->addWidget(m_objectView, 1);
    return left;
}

QWidget* frmTXTEditor::BuildRawDataPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_objectDataView = new QTreeWidget(page);
    m_objectDataView->setObjectName(QStringLiteral("ObjectDataView"));
    m_objectDataView->setRootIsDecorated(false);
    m_objectDataView->setUniformRowHeights(true);
    m_objectDataView->setHeaderLabels({QStringLiteral("[off]"), QStringLiteral("Value")});
    m_objectDataView->header()->resizeSection(0, 60);
    m_objectDataView->installEventFilter(this);
    platform::KeyboardList(m_objectDataView);
    // A double-click or Enter on a raw row opens the value or name editor for that offset.
    connect(m_objectDataView, &QTreeWidget::itemDoubleClicked, this, &frmTXTEditor::EditRawData);
    layout->addWidget(m_objectDataView, 1);

    auto* watch = new QHBoxLayout;
    watch->addWidget(new QLabel(QStringLiteral("Watch from offset"), page));
    m_watchFrom = new QLineEdit(page);
    m_watchFrom->setObjectName(QStringLiteral("WatchFrom"));
    watch->addWidget(m_watchFrom);
    watch->addWidget(new QLabel(QStringLiteral("to"), page));
    m_watchTo = new QLineEdit(page);
    m_watchTo->setObjectName(QStringLiteral("WatchTo"));
    watch->addWidget(m_watchTo);
    for (QLineEdit* field : {m_watchFrom, m_watchTo}) {
        mdlComFunctions::SetWindowStyle(field);
        field->setMaximumWidth(70);
        // The watch list is refilled on each keystroke in either field.
        connect(field, &QLineEdit::textChanged, this, &frmTXTEditor::FillWatchList);
    }
    watch->addStretch();
    layout->addLayout(watch);
    m_watchList = new QListWidget(page);
    m_watchList->setObjectName(QStringLiteral("WatchList"));
    m_watchList->setMaximumHeight(110);
    platform::KeyboardList(m_watchList);
    layout->addWidget(m_watchList);
    return page;
}

// Passing an owner other than the current parent reparents the window, adding Qt::Window so it
// stays a top-level window.
void frmTXTEditor::MyShow(bool modal, QWidget* owner) {
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags() | Qt::Window);
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    mdlComFunctions::PlaceNewWindow(this);
    show();
}

// path works both ways: empty asks the dialog, which then writes the chosen file back into it. An
// open with unsaved changes goes on only when AskToSave answers No.
void frmTXTEditor::OpenFile(QString& path) {
    try {
        if (m_document.Modified() &&
            !AskToSave(QStringLiteral("You have changed data in file %1\nDo you want to save "
                                      "your changes?")
                           .arg(mdlComFunctions::GetFileTitle(m_document.FileName()))))
            return;
        if (path.isEmpty()) {
            m_dialog->StartOpenAt(m_document.FileName(), m_recent->Latest(),
                                  mdlCommon::Settings().ZorvPath());
            m_dialog->filter = kOpenFilter;
            m_dialog->DialogTitle = QStringLiteral("Open");
            if (!m_dialog->ShowOpen())
                return;
            path = m_dialog->FileName;
        }
        TFileDocument::OpenResult result;
        {
            // Not painted while the wait window closes over the old file, but
            // painted again before a message below stands in front of it.
            const UpdatesPaused paused(centralWidget());
            mdlCommon::WaitScope wait(QStringLiteral("Loading file..."), this);
            // The wait window's scope ends here, so its window closes and painting is back on
            // before any message below.
            result = m_document.Open(path);
        }
        switch (result) {
        // A file that fails to open or load is dropped from the recent list.
        case TFileDocument::OpenResult::NotOpened:
            m_prompts.tell(QStringLiteral("Error opening file: \n\n") + m_document.LastError(),
                           PromptIcon::Exclamation);
            m_recent->Remove(path);
            break;
        case TFileDocument::OpenResult::NotLoaded:
            m_prompts.tell(QStringLiteral("Error loading from file: \n\n") + m_document.LastError(),
                           PromptIcon::Exclamation);
            m_recent->Remove(path);
            break;
        case TFileDocument::OpenResult::Loaded:
            // A cut object can no longer be taken out of the file it was cut from.
            if (m_clipboardMode == kCut)
                SetClipboard(nullptr, kNone);
            m_recent->Add(path);
            // Clearing the remembered line makes ShowObjectList open the new file with no row
            // chosen.
            m_selected = nullptr;
            SelectFileType(path);
            EnableFileCommands(true);
            ShowObjectList();
            // The keys may have been in a panel this file no longer shows.
            m_objectView->setFocus();
            break;
        }
        UpdateCaption();
    } catch (const std::exception& error) {
        m_prompts.tell(QStringLiteral("Error loading file: ") + ErrorText(error),
                       PromptIcon::Critical);
    }
}

// Returns true only for No. Yes saves and returns false, as does Cancel, so the caller goes on
// only when the changes are dropped.
bool frmTXTEditor::AskToSave(const QString& question) {
    switch (m_prompts.ask(question, PromptIcon::Exclamation, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes:
        SaveFile();
        return false;
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

void frmTXTEditor::SelectFileType(const QString& path) {
    // The panel that claims the next file too stays shown: hiding and showing
    // it again would lay its page out twice. It is hidden as the others are
    // when it cannot take the file.
    EditingPanel* claimant = nullptr;
    try {
        const QString title = mdlComFunctions::GetFileTitle(path, true);
        int32_t kind = 0;
        // Claim fills kind for the panel that takes the title; without a panel the type id is 0.
        m_panel = title.isEmpty() ? nullptr : PanelClaims::Claim(m_panels, title, kind);
        m_typeId = m_panel ? kind : 0;
        // Only the panel that takes the file follows its changes.
        for (EditingPanel* panel : m_panels)
            if (panel != m_panel) {
                panel->setVisible(false);
                panel->Follow(nullptr);
            }
        claimant = m_panel;
        // Taken before Init, so the tab's visibility and the switch to it follow the claim, not
        // Init's outcome.
        const bool claimed = m_panel != nullptr;
        QString pageName;
        int32_t info = 0;
        if (m_panel) {
            m_document.SetKind(m_typeId);
            pageName = m_panel->PageName(m_typeId);
            // A panel whose Init fails is hidden, detached and shown as an error, and the window
            // then runs with no panel.
            if (!m_panel->Init(m_document)) {
                m_panel->setVisible(false);
                m_panel->Follow(nullptr);
                m_prompts.tell(m_panel->GetLastError(), PromptIcon::Critical);
                m_panel = nullptr;
            } else {
                info = m_panel->ZorvQueryInfo(m_typeId);
                QString errorText;
                bool valid = m_panel->Validate(errorText);
                clsTxtParser& parser = m_document.Parser();
                // A header line count that differs from the parsed objects adds a warning and
                // marks the file invalid even when the panel's own check passed; the report window
                // opens without blocking.
                if (parser.LineCount() != parser.objects.count()) {
                    errorText =
                        HeaderWarning(parser.LineCount(), parser.objects.count(), errorText);
                    valid = false;
                }
                if (!valid) {
                    auto* report = new frmText(this);
                    report->SetText(errorText);
                    report->MyShow(QStringLiteral("Errors in file data"), false, this);
                }
            }
        }
        m_model->SetPanel(m_panel);
        if (m_panel)
            m_panel->setVisible(true);
        m_mainTab->setTabVisible(1, claimed);
        if (m_mainTab->tabText(1) != pageName)
            m_mainTab->setTabText(1, pageName);
        m_mainTab->setCurrentIndex(claimed ? 1 : 0);
        // The class column appears only when the panel's info has kClassColumnBit set; without a
        // panel info is 0.
        m_model->SetClassColumn(info & EditingPanel::kClassColumnBit);
    } catch (const std::exception& error) {
        // Only the panel that was claimed can have been left shown, so only it is hidden.
        if (claimant)
            claimant->setVisible(false);
        m_prompts.tell(QStringLiteral("Error in SelectFileType: ") + ErrorText(error),
                       PromptIcon::Critical);
    }
}

// Returns false with no open file or when the save flow does not finish. Afterwards the document's
// file name may be the new one the dialog chose, and that name goes into the recent list.
bool frmTXTEditor::SaveFile() {
    if (!m_document.IsOpen())
        return false;
    m_dialog->filter = kSaveFilter;
    m_dialog->FileName = m_document.FileName();
    m_dialog->DialogTitle = QStringLiteral("Save");
    if (!SaveFlow::Run(*m_dialog, m_prompts, this,
                       {QStringLiteral("Error opening file: \n\n"),
                        QStringLiteral("Error writing data to file: \n\n")},
                       SaveFlow::WriteOf(m_document)))
        return false;
    m_recent->Add(m_document.FileName());
    return true;
}

// Gives "unknown" with no panel or an empty name, and a fixed error text when the panel throws.
QString frmTXTEditor::KindName() const {
    if (!m_panel)
        return QStringLiteral("unknown");
    try {
        const QString name = m_panel->ObjectTypeName(m_typeId);
        return name.isEmpty() ? QStringLiteral("unknown") : name;
    } catch (const std::exception&) {
        return QStringLiteral("[error getting object name]");
    }
}

// For example "DIV Avuruz - [items.txt (unknown)] *" for an open, changed file whose kind no panel
// names; with no file only the title shows.
void frmTXTEditor::UpdateCaption() {
    QString caption = kTitle;
    if (m_document.IsOpen()) {
        caption += QStringLiteral(" - [") + m_document.FileName() + QStringLiteral(" (") +
                   KindName() + QStringLiteral(")]");
        if (m_document.Modified())
            caption += QStringLiteral(" *");
    }
    setWindowTitle(caption);
}

// Paste is left to UpdatePasteState, which depends on the clipboard and not on the file.
void frmTXTEditor::EnableFileCommands(bool on) {
    for (QAction* action : {m_saveAction, m_deleteAction, m_addAction, m_copyAction, m_cutAction})
        action->setEnabled(on);
    UpdatePasteState();
}

// Paste needs a held record. Copy is off while a cut is held and otherwise follows Save, which is
// on only while a file is open.
void frmTXTEditor::UpdatePasteState() {
    m_pasteAction->setEnabled(m_clipboard && m_clipboardMode != kNone);
    if (m_clipboard && m_clipboardMode == kCut)
        m_copyAction->setEnabled(false);
    else
        m_copyAction->setEnabled(m_saveAction->isEnabled());
}

// A null record forces kNone and drops the parser. A held record also keeps the document's shared
// parser of the moment it was copied or cut.
void frmTXTEditor::SetClipboard(const TFileDocument::Record& record, int32_t mode) {
    m_clipboard = record;
    m_clipboardMode = record ? mode : kNone;
    m_clipboardFile = record ? m_document.SharedParser() : nullptr;
    UpdatePasteState();
}

void frmTXTEditor::StartGame() {
    mdlCommon::RunGame(m_prompts);
}

void frmTXTEditor::FillObjectList() {
    m_model->SetSorted(m_chkSort->isChecked());
    ShowObjectList();
}

// The chosen line is looked up again in the new order. RowOf gives -1 when it is not listed, and
// SelectRow then clears the choice.
void frmTXTEditor::ShowObjectList() {
    const TFileDocument::Record remembered = m_selected;
    // Laid out here, not by the paint: a paint that lays the rows out asks
    // for another, and the whole list is painted twice.
    m_objectView->doItemsLayout();
    FitObjectColumns();
    const int row = remembered ? m_model->RowOf(remembered.get()) : -1;
    UpdateObjectCount();
    SelectRow(row);
}

// Both columns fit their texts, the class column stretched over the rest of
// the list. A changed or added record only widens the name column, so an
// edit costs one row.
void frmTXTEditor::FitObjectColumns(const clsTXTObject* record) {
    // With a single column the view's stretched last section already fills the width.
    if (m_model->columnCount() < 2)
        return;
    if (!record) {
        FitObjectColumn(1);
        FitObjectColumn(0);
        return;
    }
    // A record not listed gives width 0, so nothing changes; the name column only ever widens
    // here.
    const int row = m_model->RowOf(record);
    const int width = row < 0 ? 0 : m_objectView->sizeHintForIndex(m_model->index(row, 0)).width();
    if (width > m_objectView->columnWidth(0))
        m_objectView->setColumnWidth(0, width);
}

// Every row is weighed, not only the thousand a view sizing to its contents
// looks at, so no text further down is cut; only the widest few are laid out.
void frmTXTEditor::FitObjectColumn(int column) {
    constexpr int kMeasuredRows = 8;
    // The header's own hint is the floor, so the column caption always fits.
    int width = m_objectView->header()->sectionSizeHint(column);
    for (const int row : m_model->WidestRows(column, m_objectView->fontMetrics(), kMeasuredRows))
        width =
            std::max(width, m_objectView->sizeHintForIndex(m_model->index(row, column)).width());
    m_objectView->setColumnWidth(column, width);
}

void frmTXTEditor::SetNameIndex(int32_t index) {
    m_model->SetNameIdx(index);
    FillObjectList();
}

// Selection signals are blocked while the row is set, so the view's own repaint of the selection
// does not run; the viewport is updated by hand and SelectListItem called once afterwards. A
// negative row clears the choice.
void frmTXTEditor::SelectRow(int row) {
    QItemSelectionModel* selection = m_objectView->selectionModel();
    {
        const QSignalBlocker blocker(selection);
        if (row < 0) {
            selection->clear();
        } else {
            const QModelIndex index = m_model->index(row, 0);
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
            m_objectView->scrollTo(index);
        }
    }
    m_objectView->viewport()->update();
    SelectListItem();
}

void frmTXTEditor::SelectListItem() {
    // An invalid row, as with nothing chosen, gives a null record.
    const QModelIndex row = platform::ChosenRow(m_objectView);
    SetSelectedObject(row.isValid() ? m_model->RecordAt(row.row()) : nullptr);
}

void frmTXTEditor::SetSelectedObject(const TFileDocument::Record& record) {
    m_selected = record;
    ShowSelectedObject(record, false);
}

// withoutPanel is true from the document callbacks, where the panel is not asked to show the line
// again. Any exception becomes a message, leaving the page as far as it was filled.
void frmTXTEditor::ShowSelectedObject(const TFileDocument::Record& record, bool withoutPanel) {
    try {
        FillRawData(record);
        m_lblObjectName->setText(record ? m_model->DisplayName(*record) : QString());
        m_indexPanel->setText(
            record ? QStringLiteral("Selected object index: %1").arg(record->Index()) : QString());
        if (m_panel && !withoutPanel)
            m_panel->ShowObject(record, m_typeId);
    } catch (const std::exception& error) {
        m_prompts.tell(QStringLiteral("Error showing object: ") + ErrorText(error),
                       PromptIcon::Critical);
    }
}

void frmTXTEditor::FillRawData(const TFileDocument::Record& record) {
    // The raw row chosen before the refill is chosen again afterwards when it is above 0.
    const int selected = mdlCommon::GetSelectedIndex(m_objectDataView);
    m_objectDataView->setUpdatesEnabled(false);
    m_objectDataView->clear();
    if (record) {
        const int32_t size = record->size();
        QList<QTreeWidgetItem*> rows;
        rows.reserve(size);
        for (int32_t index = 0; index < size; ++index) {
            auto* row = new QTreeWidgetItem(
                {QString::number(index), tfiles::ValueText(record->Value(index))});
            // The last value is the line's ID string, tagged so EditRawData edits it as a name.
            if (index == size - 1)
                row->setData(0, mdlCommon::kRowTagRole, kNameTag);
            rows << row;
        }
        m_objectDataView->addTopLevelItems(rows);
        // Laid out here, not by the paint, which would paint the rows twice.
        m_objectDataView->doItemsLayout();
        if (selected > 0)
            mdlCommon::SelectListIndex(m_objectDataView, selected);
    }
    m_objectDataView->setUpdatesEnabled(true);
    FillWatchList();
}

void frmTXTEditor::FillWatchList() {
    m_watchList->clear();
    bool fromOk = false;
    bool toOk = false;
    // Both fields must hold whole numbers and a line must be chosen. The start is raised to 0 and
    // the end lowered to the last offset: from 3 to 100 on a line of 10 values lists offsets 3 to
    // 9, and a start beyond the end lists nothing.
    const int from = m_watchFrom->text().toInt(&fromOk);
    int to = m_watchTo->text().toInt(&toOk);
    if (!fromOk || !toOk || !m_selected)
        return;
    to = std::min(to, m_selected->size() - 1);
    for (int index = std::max(from, 0); index <= to; ++index)
        m_watchList->addItem(
            QStringLiteral("%1. %2").arg(index).arg(tfiles::ValueText(m_selected->Value(index))));
}

void frmTXTEditor::UpdateObjectCount() {
    m_countPanel->setText(QStringLiteral("%1 objects").arg(m_model->rowCount()));
}

// Only the new row is measured; choosing the new row is left to InsertObject.
void frmTXTEditor::Document_ObjectAdded(const Record& record, int) {
    FitObjectColumns(record.get());
    UpdateObjectCount();
}

void frmTXTEditor::Document_ObjectMoved(const Record& from, const Record& to, int) {
    // A paste never copies or moves a line that left its file.
    if (from == m_clipboard)
        SetClipboard(nullptr, kNone);
    // The same line, shown by the panel as it follows the move itself.
    if (from == m_selected) {
        // Later edits and the watch list read the record that now stands for the line.
        m_selected = to;
        ShowSelectedObject(to, true);
    }
}

void frmTXTEditor::Document_ObjectChanged(const Record& record) {
    // The name column widens if the new text needs it, and the raw page is refilled when the
    // changed line is the chosen one.
    FitObjectColumns(record.get());
    if (record == m_selected)
        ShowSelectedObject(record, true);
}

void frmTXTEditor::Document_ObjectRemoved(const Record& record, int) {
    if (record == m_clipboard)
        SetClipboard(nullptr, kNone);
    // The chosen line going away empties the raw page and the name label, and the panel is shown a
    // null record.
    if (record == m_selected)
        SetSelectedObject(nullptr);
    UpdateObjectCount();
}

void frmTXTEditor::EditRawData() {
    QTreeWidgetItem* row = platform::ChosenItem(m_objectDataView);
    if (!row || !m_selected)
        return;
    try {
        frmEdit dialog(m_document, this);
        // The name row opens the name editor against all of the file's objects, to check for
        // duplicates. Any other row edits the value at its offset with no panel, so as a plain
        // number or text.
        if (row->data(0, mdlCommon::kRowTagRole).toString() == kNameTag)
            dialog.ShowName(m_selected, m_document.Parser().objects);
        else
            dialog.ShowProperty(nullptr, m_selected, m_typeId,
                                m_objectDataView->indexOfTopLevelItem(row));
    } catch (const std::exception& error) {
        m_prompts.tell(QStringLiteral("EditRawData: ") + ErrorText(error), PromptIcon::Critical);
    }
}

void frmTXTEditor::CopyObject() {
    if (m_selected)
        SetClipboard(m_selected, kCopy);
}

void frmTXTEditor::CutObject() {
    if (m_selected)
        SetClipboard(m_selected, kCut);
}

void frmTXTEditor::PasteObject() {
    if (m_clipboard)
        InsertObject(m_clipboard, m_clipboardMode);
}

void frmTXTEditor::InsertObject(TFileDocument::Record source, int32_t mode) {
    // A null m_panel means no panel took the file, so nothing can be created for it.
    if (!m_panel) {
        m_prompts.tell(
            QStringLiteral("This type of file is not recognized. You cannot add objects to it."),
            PromptIcon::Exclamation);
        return;
    }
    // A pasted line must be of the kind the open file holds.
    if (source && source->otype != m_typeId) {
        m_prompts.tell(QStringLiteral("Cannot insert: object types are different."),
                       PromptIcon::Exclamation);
        return;
    }
    bool before = false;
    // The before/after question comes only with a chosen line; Cancel ends the insert, and with no
    // choice the line goes at the end.
    if (m_selected) {
        switch (m_prompts.ask(
            QStringLiteral("Do you want to insert new object before currenty selected "
                           "object?\n\nPress Yes to insert object before the current "
                           "one.\nPress No to add object at the end."),
            PromptIcon::Question, PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            before = true;
            break;
        case PromptAnswer::No:
            break;
        default:
            return;
        }
    }
    // Inserting before a line makes no sense in name order, so only an append is allowed while
    // sorted.
    if (m_chkSort->isChecked() && before) {
        m_prompts.tell(
            QStringLiteral("You cannot insert object into sorted list.\nUncheck the Sort checkbox "
                           "and insert the object again."),
            PromptIcon::Exclamation);
        return;
    }
    const TFileDocument::Record beforeObject = before ? m_selected : nullptr;
    TFileDocument::Record created;
    // No source asks the panel to create a line; a cut moves the held line, and a copy pastes a
    // copy as the open file's kind.
    if (!source)
        created = m_panel->CreateObject(m_typeId, m_document, beforeObject);
    else if (mode == kCut)
        created = m_document.MoveObject(source, beforeObject);
    else
        created = m_document.PasteObject(source, beforeObject, m_typeId);
    if (!created) {
        m_prompts.tell(Refusal(QStringLiteral("Error creating object"), m_document.LastError()),
                       PromptIcon::Critical);
        return;
    }
    // The created line's row is found in the current order and chosen.
    SelectRow(m_model->RowOf(created.get()));
}

void frmTXTEditor::DeleteObject() {
    if (!m_selected)
        return;
    try {
        // Confirmation names the line by its ID string; the document callbacks update the list and
        // the choice after removal.
        if (m_prompts.confirm(
                QStringLiteral("Do you really want to delete the selected object %1 ?")
                    .arg(m_selected->ObjectName()),
                PromptIcon::Question))
            RemoveTXTObject(m_selected);
    } catch (const std::exception& error) {
        m_prompts.tell(QStringLiteral("Error in DeleteObject: ") + ErrorText(error),
                       PromptIcon::Critical);
    }
}

// True when the document removed the line; otherwise its reason is shown after "Error removing
// object.".
bool frmTXTEditor::RemoveTXTObject(TFileDocument::Record record) {
    if (m_document.RemoveObject(record))
        return true;
    m_prompts.tell(Refusal(QStringLiteral("Error removing object."), m_document.LastError()),
                   PromptIcon::Critical);
    return false;
}

void frmTXTEditor::ShowFind() {
    // One find window per editor: a second Ctrl+F raises the one open.
    if (m_find) {
        m_find->raise();
        m_find->activateWindow();
        return;
    }
    m_find = new frmFind(this);
    connect(m_find, &frmFind::OnFindNext, this,
            [this](bool wholeWords, bool, QString& data, QVariant& tag, bool& found) {
                FindNext(wholeWords, data, tag, found);
            });
    m_find->ShowFind(false, this);
}

void frmTXTEditor::FindNext(bool wholeWords, QString& text, QVariant& position, bool& found) {
    const int count = m_model->rowCount();
    if (count == 0)
        return;
    const QModelIndex selected = platform::ChosenRow(m_objectView);
    // Search positions count rows from 1, so start is the chosen row itself, or row 0 with nothing
    // chosen. When the previous hit stands at that position the search moves one past it: chosen
    // row 4 after a hit at 5 starts at 6, row 5. The search stops at the last row without
    // wrapping, leaving found as it was when nothing matches.
    int start = selected.isValid() ? selected.row() + 1 : 1;
    if (position.toInt() == start)
        ++start;
    for (int item = start; item <= count; ++item) {
        const QString itemText = m_model->ItemText(*m_model->RecordAt(item - 1));
        // Whole words means the whole item text equals the search text, ignoring case; otherwise a
        // case-blind substring match is enough.
        const bool match = wholeWords ? QString::compare(itemText, text, Qt::CaseInsensitive) == 0
                                      : itemText.contains(text, Qt::CaseInsensitive);
        if (match) {
            found = true;
            position = item;
            SelectRow(item - 1);
            return;
        }
    }
}

bool frmTXTEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The lists take Ctrl+F themselves when the window's shortcut is not
        // active yet.
        if (key->key() == Qt::Key_F && key->modifiers() & Qt::ControlModifier) {
            ShowFind();
            return true;
        }
        // Delete acts only on the object list, and Enter only on the raw data list.
        if (watched == m_objectView && key->key() == Qt::Key_Delete) {
            DeleteObject();
            return true;
        }
        if (watched == m_objectDataView &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            EditRawData();
            return true;
        }
    }
    if (watched == m_objectView->viewport()) {
        QString path;
        // A taken event is consumed even when it yields no path, and nothing is opened then.
        if (mdlComFunctions::TakeFileDrop(event, path)) {
            if (!path.isEmpty())
                OpenFile(path);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmTXTEditor::closeEvent(QCloseEvent* event) {
    // A close while the window is busy is ignored.
    if (mdlCommon::IsBusy(this)) {
        event->ignore();
        return;
    }
    if (m_document.Modified()) {
        const QString question =
            QStringLiteral("You have changed data in file %1\n\nDo you want to save your changes?")
                .arg(mdlComFunctions::GetFileTitle(m_document.FileName()));
        switch (m_prompts.ask(question, PromptIcon::Exclamation, PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            // A save that does not finish keeps the window open with its changes.
            if (!SaveFile()) {
                event->ignore();
                return;
            }
            break;
        case PromptAnswer::No:
            break;
        default:
            event->ignore();
            return;
        }
    }
    // The settings are written only once the close is certain, so a cancelled close stores
    // nothing.
    mdlCommon::Settings().SaveRegValue(QStringLiteral("Sort"), m_chkSort->isChecked() ? 1 : 0);
    mdlCommon::Settings().SaveRegValue(QStringLiteral("NameIdx"), m_model->NameIdx());
    if (m_find)
        m_find->close();
    event->accept();
}
