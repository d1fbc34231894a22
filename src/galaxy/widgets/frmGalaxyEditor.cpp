/*
 * Main window of the map editor. It shows a tree of the map's objects beside the object panel,
 * with a toolbar for files, the game, text resources and the two map windows. It owns a
 * GalaxyDocument and follows its signals to keep the tree and caption in step. Tree nodes are
 * found by object ID in m_objectNodes, and by number in m_placeholders for objects whose contents
 * have not been read. A selection flows from the tree through SetSelectedObject to the label, the
 * panel and any open map window. TreeUpdate brackets changes made by the code, so that the
 * selection handler does not react to them.
 */
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "galaxy/widgets/frmGalaxyEditorEvents.h"

#include "common/mdlCommon.h"
#include "common/mdlCommonGlobals.h"
#include "common/widgets/RecentFilesMenu.h"
#include "common/widgets/SaveFlow.h"
#include "galaxy/GalaxyDocument.h"
#include "galaxy/clsGalaxyParser.h"
#include "galaxy/mdlZorvGalaxy.h"
#include "galaxy/widgets/GalaxyEditorRoles.h"
#include "galaxy/widgets/GalaxyTreeNode.h"
#include "galaxy/widgets/GalaxyTreeRules.h"
#include "galaxy/widgets/ucGalObject.h"
#include "gamefiles/widgets/ZorvFileDialog.h"
#include "platform/CollectionKey.h"
#include "platform/widgets/ChosenRow.h"
#include "platform/widgets/KeyboardList.h"
#include "shell/mdlComFunctions.h"
#include "shell/widgets/frmFind.h"
#include "shell/widgets/frmWait.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <utility>

using GalaxyEditorRoles::kKeyRole;

namespace {

const QString kEditorTitle = QStringLiteral("Ruvaze Rezivo");

const QString kNewMapName = QStringLiteral("New Map File");
const QString kSaveQuestion =
    QStringLiteral("You have modified some objects.\n\nDo you want to save your changes?");
// Each filter is a description followed by its patterns, separated by bars.
const QString kOpenFilter = QStringLiteral(
    "Zorv Universe Maps (*.xml; *.pck; *.cat)|*.xml;*.pck;*.cat|All files (*.*)|*.*");
const QString kSaveFilter = QStringLiteral("Zorv Universe Maps - plain (*.xml)|*.xml|Zorv "
                                           "Universe Maps - packed (*.pck)|*.pck");
// The item's type is checked before the cast, so items of other classes are never treated as
// GalaxyTreeNode.
bool IsPlaceholder(const QTreeWidgetItem* node) {
    return node->type() == GalaxyTreeNode::kType &&
           static_cast<const GalaxyTreeNode*>(node)->IsPlaceholder();
}

} // namespace

// The order matters: the tables are set up before the document is made, and the widgets exist
// before the document's signals are connected to slots that use them.
frmGalaxyEditor::frmGalaxyEditor(QWidget* parent)
    : QMainWindow(parent), m_prompts(kEditorTitle, this),
      m_programPrompts(platform::kProgramTitle, this) {
    setObjectName(QStringLiteral("frmGalaxyEditor"));
    // Closing only hides the window. The window and its document survive for the next MyShow.
    setAttribute(Qt::WA_DeleteOnClose, false);
    mdlZorvGalaxy::InitGalaxyTables();
    m_document = new GalaxyDocument(this);
    BuildWindow();
    ConnectDocument();
    ObjectEdit->Init();
    UpdateCaption();
}

void frmGalaxyEditor::BuildWindow() {
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setUniformRowHeights(true);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    Tree->setAcceptDrops(true);
    Tree->viewport()->setAcceptDrops(true);
    // Tree and viewport events first pass through this window's eventFilter.
    Tree->viewport()->installEventFilter(this);
    Tree->installEventFilter(this);
    platform::KeyboardList(Tree);

    ObjectEdit = new ucGalObject(this);
    ObjectEdit->setObjectName(QStringLiteral("ObjectEdit"));
    lblObjectName = new QLabel(this);
    lblObjectName->setObjectName(QStringLiteral("lblObjectName"));
    lblObjectName->setWordWrap(true);
    QFont bold = lblObjectName->font();
    bold.setBold(true);
    lblObjectName->setFont(bold);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(4, 0, 0, 0);
    rightLayout->addWidget(lblObjectName);
    rightLayout->addWidget(ObjectEdit, 1);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(Tree, 1);
    auto* filters = new QHBoxLayout;
    const QStringList captions = {QStringLiteral("Name"), QStringLiteral("Class"),
                                  QStringLiteral("ID")};
    const QStringList tips = {QStringLiteral("Show names of objects"),
                              QStringLiteral("Show class of objects"),
                              QStringLiteral("Show IDs of objects")};
    for (int i = 0; i < 3; ++i) {
        chkNameFilter[i] = new QCheckBox(captions[i], left);
        chkNameFilter[i]->setObjectName(QStringLiteral("chkNameFilter") + QString::number(i));
        chkNameFilter[i]->setToolTip(tips[i]);
        connect(chkNameFilter[i], &QCheckBox::clicked, this, &frmGalaxyEditor::RelabelTree);
        filters->addWidget(chkNameFilter[i]);
    }
    // This is only the initial state; LoadEditorSettings replaces it on each MyShow.
    chkNameFilter[0]->setChecked(true);
    filters->addStretch();
    Command1 = new QPushButton(QStringLiteral("Command1"), left);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Report sectors with nebulae"));
    connect(Command1, &QPushButton::clicked, this, &frmGalaxyEditor::ReportNebulaSectors);
    filters->addWidget(Command1);
    leftLayout->addLayout(filters);
    // Tab goes through the tree's side, its filters under it included, before the panel's.
    QWidget* previous = Tree;
    // std::exchange chains the widgets in pairs: Tree to box 0, box 0 to box 1, box 1 to box 2,
    // and box 2 to Command1.
    for (QWidget* next : std::initializer_list<QWidget*>{chkNameFilter[0], chkNameFilter[1],
                                                         chkNameFilter[2], Command1})
        setTabOrder(std::exchange(previous, next), next);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setChildrenCollapsible(false);
    // The tree side takes 2 parts of the width and the panel takes 3.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    setCentralWidget(splitter);

    StatusPanel = new QLabel(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    statusBar()->addWidget(StatusPanel, 1);

    BuildToolbar();
    BuildPopupMenu();

    connect(Tree, &QTreeWidget::itemExpanded, this, &frmGalaxyEditor::NodeExpanded);
    // The selection, not the current node: a press makes the clicked node
    // current before it selects it, and a click beside the nodes leaves a
    // current node that is not selected.
    connect(Tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        // While a TreeUpdate is alive, m_treeUpdates is above 0, so selection changes made by the
        // code are ignored here; those callers show the object themselves.
        if (m_treeUpdates == 0)
            ShowNode(SelectedNode());
    });
    // A click on the chosen node shows it again: the maps may have moved on.
    connect(Tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        // The flag is cleared on every click. The node is shown again only when the flag was set
        // and the clicked node is still the selected one.
        if (std::exchange(m_pressOnChosen, false) && node == SelectedNode())
            SelectNode(node);
    });
    connect(Tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { ShowPopupMenu(point); });
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, &frmGalaxyEditor::ShowFindWindow);
    mdlComFunctions::ResizeWithinScreen(this, {900, 600});
}

void frmGalaxyEditor::BuildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("MainToolbar"));
    bar->setObjectName(QStringLiteral("MainToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    // Each action is stored under its key, so Button(key) can reach it later to enable or check
    // it.
    const auto add = [this, bar](const QString& key, const QString& caption, const QString& tip) {
        QAction* action = bar->addAction(caption);
        action->setObjectName(key);
        action->setToolTip(tip);
        m_buttons.insert(key, action);
        return action;
    };
    connect(add(QStringLiteral("new"), QStringLiteral("New"), QStringLiteral("New map file")),
            &QAction::triggered, this, &frmGalaxyEditor::NewMap);
    QAction* open = add(QStringLiteral("open"), QStringLiteral("Open"), QStringLiteral("Open map"));
    // An empty path makes OpenFile ask for a file.
    connect(open, &QAction::triggered, this, [this] {
        QString path;
        OpenFile(path);
    });
    mnuRecent = new RecentFilesMenu(this, &clsSettings::LoadRecentGalaxyMaps,
                                    &clsSettings::SaveRecentGalaxyMaps);
    mnuRecent->Menu()->setObjectName(QStringLiteral("mnuRecent"));
    open->setMenu(mnuRecent->Menu());
    // With this mode, a click on the button opens a file and its arrow drops down the recent
    // files.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(open)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    connect(mnuRecent, &RecentFilesMenu::Chosen, this, [this](QString path) { OpenFile(path); });
    connect(add(QStringLiteral("save"), QStringLiteral("Save"), QStringLiteral("Save map")),
            &QAction::triggered, this, &frmGalaxyEditor::SaveMapAs);
    bar->addSeparator();
    connect(
        add(QStringLiteral("zorv"), QStringLiteral("Zorv"), QStringLiteral("Run the Zorv game")),
        &QAction::triggered, this, &frmGalaxyEditor::RunGame);
    connect(add(QStringLiteral("desc"), QStringLiteral("Text Res"),
                QStringLiteral("Text resource editor")),
            &QAction::triggered, this, &frmGalaxyEditor::ShowTextResourceEditor);
    bar->addSeparator();
    QAction* map =
        add(QStringLiteral("map"), QStringLiteral("Sector"), QStringLiteral("Show sector map"));
    map->setCheckable(true);
    connect(map, &QAction::triggered, this, &frmGalaxyEditor::ShowSectorMap);
    QAction* universe = add(QStringLiteral("universe"), QStringLiteral("Universe"),
                            QStringLiteral("Show universe map"));
    universe->setCheckable(true);
    connect(universe, &QAction::triggered, this, &frmGalaxyEditor::ShowUniverseMap);
    UpdateMapButtons();
}

// An unknown key gives nullptr.
QAction* frmGalaxyEditor::Button(const QString& key) const {
    return m_buttons.value(key);
}

void frmGalaxyEditor::ConnectDocument() {
    connect(m_document, &GalaxyDocument::DocumentReset, this,
            &frmGalaxyEditor::Document_DocumentReset);
    connect(m_document, &GalaxyDocument::FileNameChanged, this, &frmGalaxyEditor::UpdateCaption);
    connect(m_document, &GalaxyDocument::SectorLoaded, this,
            &frmGalaxyEditor::Document_SectorLoaded);
    connect(m_document, &GalaxyDocument::ObjectAdded, this, &frmGalaxyEditor::Document_ObjectAdded);
    connect(m_document, &GalaxyDocument::ObjectRemoved, this,
            &frmGalaxyEditor::Document_ObjectRemoved);
    connect(m_document, &GalaxyDocument::ObjectMoved, this, &frmGalaxyEditor::Document_ObjectMoved);
    connect(m_document, &GalaxyDocument::ObjectChanged, this,
            &frmGalaxyEditor::Document_ObjectChanged);
    connect(m_document, &GalaxyDocument::ModifiedChanged, this, &frmGalaxyEditor::UpdateCaption);
}

// Each showing reloads the label filters and relabels the tree. It also clears m_unloadConfirmed,
// so a later close asks its questions again.
void frmGalaxyEditor::MyShow(bool modal, QWidget* owner) {
    m_owner = owner;
    m_unloadConfirmed = false;
    LoadEditorSettings();
    RelabelTree();
    Button(QStringLiteral("save"))->setEnabled(m_document->Good());
    UpdateMapButtons();
    // The text resource editor is offered only when Opener() returns something.
    Button(QStringLiteral("desc"))->setEnabled(static_cast<bool>(Opener()));
    SelectNode(nullptr);
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    mdlComFunctions::PlaceNewWindow(this);
    show();
    raise();
    activateWindow();
}

bool frmGalaxyEditor::Modified() const {
    return m_document->Modified();
}

QString frmGalaxyEditor::MapFileName() const {
    // A map that has no file name but is good, such as a new one, is called kNewMapName. With no
    // map at all, the name is empty.
    if (!m_document->FileName().isEmpty())
        return m_document->FileName();
    return m_document->Good() ? kNewMapName : QString();
}

void frmGalaxyEditor::UpdateCaption() {
    QString caption = kEditorTitle;
    // For example, a modified map read from a file gives "Ruvaze Rezivo [that path] *". With no
    // map, the title is the bare name.
    if (const QString name = MapFileName(); !name.isEmpty()) {
        caption += QStringLiteral(" [") + name + u']';
        if (Modified())
            caption += QStringLiteral(" *");
    }
    setWindowTitle(caption);
}

void frmGalaxyEditor::ShowError(const QString& text) {
    m_prompts.tell(text, platform::PromptIcon::Critical);
}

// Yes saves first; false when the person cancelled or the save failed.
bool frmGalaxyEditor::AskToSave(const platform::WindowPrompts& prompts) {
    if (!Modified())
        return true;
    switch (prompts.ask(kSaveQuestion, platform::PromptIcon::Question,
                        platform::PromptButtons::YesNoCancel)) {
    case platform::PromptAnswer::Yes:
        return SaveMapAs();
    case platform::PromptAnswer::No:
        return true;
    // Cancel, or any other answer such as a closed prompt, keeps the map and stops the caller.
    default:
        return false;
    }
}

// The Sector Map's moves are offered before the map's own save question, so a
// Yes to them is saved with the map instead of written into the one replaced.
bool frmGalaxyEditor::QueryReplaceMap() {
    // Evaluation stops early: when the Sector Map refuses, the save question is never asked.
    return (!m_map || m_map->QueryUnload()) && AskToSave(m_programPrompts);
}

void frmGalaxyEditor::OpenFile(QString& path) {
    if (!QueryReplaceMap())
        return;
    // The open map stays as it is until another is chosen.
    if (path.isEmpty()) {
        // The dialog starts at the current file, else the latest recent file, else the maps folder
        // under the game path.
        ZorvFileDialog dialog(this);
        dialog.StartOpenAt(
            m_document->FileName(), mnuRecent->Latest(),
            mdlComFunctions::BuildPath(mdlCommon::Settings().ZorvPath(), QStringLiteral("maps")));
        dialog.filter = kOpenFilter;
        if (!dialog.ShowOpen())
            return;
        path = dialog.FileName;
    }
    mdlCommon::ShowWait(QStringLiteral("Loading file..."), this);
    // The tree and the maps show the map that was read, or none.
    const bool opened = m_document->Open(path);
    if (opened) {
        mnuRecent->Add(path);
        Button(QStringLiteral("save"))->setEnabled(true);
    }
    // Shows the node still selected, or else makes the first sector current.
    SelectNode(nullptr);
    mdlCommon::HideWait(this);
    // Told once the window no longer shows the map open before, so the
    // message does not read as about that one.
    if (!opened) {
        ShowError(QStringLiteral("Error parsing file: \n") + m_document->LastError());
        // A path that failed is dropped from the recent list.
        mnuRecent->Remove(path);
    }
}

bool frmGalaxyEditor::SaveMapAs() {
    // Checked before the dialog, so a map that cannot be saved never opens a file dialog.
    if (!m_document->CheckSavable()) {
        ShowError(QStringLiteral("Error saving file:\n") + m_document->LastError());
        return false;
    }
    ZorvFileDialog dialog(this);
    dialog.filter = kSaveFilter;
    dialog.FileName = m_document->FileName();
    const QString failed = QStringLiteral("Error saving file:\n");
    // Both failure texts of the save flow get the same prefix.
    if (!SaveFlow::Run(dialog, m_prompts, this, {failed, failed}, SaveFlow::WriteOf(*m_document)))
        return false;
    // The document's file name is read after saving, because the person may have chosen a new
    // name.
    mnuRecent->Add(m_document->FileName());
    return true;
}

void frmGalaxyEditor::NewMap() {
    if (!QueryReplaceMap())
        return;
    m_document->NewMap();
    Button(QStringLiteral("save"))->setEnabled(true);
    SelectNode(nullptr);
}

QStringList frmGalaxyEditor::RecentMaps() const {
    return mnuRecent->Files();
}

void frmGalaxyEditor::LoadEditorSettings() {
    const platform::RegKey key = mdlCommon::Settings().OpenRootHandleUserGE();
    // Bit i checks box i. The default of 1 checks only Name, and a stored 5 checks Name and ID.
    const int32_t names = key.isValid() ? key.number(QStringLiteral("Names")).value_or(1) : 1;
    for (int i = 0; i < 3; ++i)
        chkNameFilter[i]->setChecked(names & (1 << i));
}

void frmGalaxyEditor::SaveEditorSettings() {
    const platform::RegKey key = mdlCommon::Settings().OpenRootHandleUserGE();
    // m_nameFilter holds the bits RelabelTree last built from the boxes.
    if (key.isValid())
        key.setNumber(QStringLiteral("Names"), m_nameFilter);
}

// The tree.

QTreeWidgetItem* frmGalaxyEditor::Node(const QString& key) const {
    // A key that names a placeholder wins; otherwise the object with that key is looked up, and a
    // missing object gives nullptr.
    if (GalaxyTreeNode* placeholder = m_placeholders.value(GalaxyTreeNode::PlaceholderNumber(key)))
        return placeholder;
    return NodeOf(m_document->parser()->objects.find(key));
}

QTreeWidgetItem* frmGalaxyEditor::NodeOf(const Ptr& object) const {
    return object ? NodeOfId(object->ID) : nullptr;
}

// By the node's ID, without making its key.
frmGalaxyEditor::Ptr frmGalaxyEditor::ObjectOf(const QTreeWidgetItem* node) const {
    // Items of other classes, and placeholders, have no object.
    if (!node || node->type() != GalaxyTreeNode::kType)
        return nullptr;
    const auto* treeNode = static_cast<const GalaxyTreeNode*>(node);
    if (treeNode->IsPlaceholder())
        return nullptr;
    return m_document->parser()->objects.find(platform::CollectionKey(treeNode->Id()));
}

const GalaxyTreeRules::Label& frmGalaxyEditor::GetNodeLabel(const Ptr& object) {
    // The label depends on the current filter bits, so RelabelTree must set m_nameFilter before
    // calling this.
    return m_labels.Of(*m_document->parser(), object, m_nameFilter);
}

void frmGalaxyEditor::SetNodeLook(GalaxyTreeNode* node, const Ptr& object, bool grey) {
    node->SetLook(GetNodeLabel(object), GalaxyTreeRules::ImageKey(*object), grey);
}

QTreeWidgetItem* frmGalaxyEditor::MakeNode(const Ptr& object) {
    // The node starts grey when the object's contents have not been read.
    auto* node = new GalaxyTreeNode(object->ID, GetNodeLabel(object),
                                    GalaxyTreeRules::ImageKey(*object), !object->Loaded);
    EnterNode(node, object);
    return node;
}

// The node, with the object's label and icon, made the object's node.
// IDs grow by one as objects are read, so the list grows by halves.
void frmGalaxyEditor::EnterNode(GalaxyTreeNode* node, const Ptr& object) {
    // For example, with 100 slots and ID 100, the list grows to max(101, 150) = 150 slots; the new
    // slots hold nullptr until a node is entered.
    if (object->ID >= std::ssize(m_objectNodes))
        m_objectNodes.resize(std::max<size_t>(object->ID + 1, m_objectNodes.size() * 3 / 2));
    m_objectNodes[object->ID] = node;
}

// A node for the object at the index among the parent's children (the
// root level without parent; -1 appends).
QTreeWidgetItem* frmGalaxyEditor::AddNode(QTreeWidgetItem* parent, int index, const Ptr& object) {
    QTreeWidgetItem* node = MakeNode(object);
    InsertNode(parent, index, node);
    return node;
}

void frmGalaxyEditor::InsertNode(QTreeWidgetItem* parent, int index, QTreeWidgetItem* node) {
    const int count = parent ? parent->childCount() : Tree->topLevelItemCount();
    // A negative or too large index appends; index 7 with 3 children becomes 3.
    index = index < 0 || index > count ? count : index;
    if (parent)
        parent->insertChild(index, node);
    else
        Tree->insertTopLevelItem(index, node);
}

// The object's subtree below the node, from its child at `from` on (the
// nodes of those before are in place). A node in the tree takes its children
// in one step, the view told once; one not yet in the tree takes each as it
// is made, which costs less than gathering them.
void frmGalaxyEditor::AddObjectNode(QTreeWidgetItem* node, const Ptr& object, int from) {
    if (object->Loaded) {
        // There is nothing from `from` on to add.
        if (object->Childs.count() <= from)
            return;
        const bool inTree = node->treeWidget() != nullptr;
        QList<QTreeWidgetItem*> children;
        if (inTree)
            children.reserve(object->Childs.count() - from);
        int position = 0;
        for (const Ptr& child : object->Childs) {
            if (position++ < from)
                continue;
            QTreeWidgetItem* childNode = MakeNode(child);
            AddObjectNode(childNode, child);
            if (inTree)
                children.append(childNode);
            else
                node->addChild(childNode);
        }
        if (inTree)
            node->addChildren(children);
        return;
    }
    // An unread object gets a single placeholder child, so it shows an expand arrow and
    // NodeExpanded can read it. The counter only grows, so each placeholder number is used once.
    ++m_placeholderCounter;
    GalaxyTreeNode* placeholder = GalaxyTreeNode::Placeholder(m_placeholderCounter);
    node->addChild(placeholder);
    m_placeholders.insert(m_placeholderCounter, placeholder);
}

frmGalaxyEditor::TreeUpdate::TreeUpdate(frmGalaxyEditor& editor)
    : m_editor(editor), m_painting(editor.Tree->updatesEnabled() && editor.Tree->isVisible()) {
    ++m_editor.m_treeUpdates;
    if (m_painting)
        m_editor.Tree->setUpdatesEnabled(false);
}

frmGalaxyEditor::TreeUpdate::~TreeUpdate() {
    if (m_painting)
        m_editor.Tree->setUpdatesEnabled(true);
    --m_editor.m_treeUpdates;
}

void frmGalaxyEditor::RefillNode(QTreeWidgetItem* node, const Ptr& object) {
    const TreeUpdate update(*this);
    // Reusing the placeholder keeps that item alive, now as the first child, which is what
    // RevealNode relies on. The remaining children are added from index 1.
    if (GalaxyTreeNode* first = ReusePlaceholder(node, object)) {
        AddObjectNode(first, *object->Childs.begin());
        AddObjectNode(node, object, 1);
        return;
    }
    // Otherwise every child node is replaced by nodes built from the object's current children.
    RemoveChildNodes(node);
    AddObjectNode(node, object);
}

void frmGalaxyEditor::PlaceNode(const Ptr& parent, int index, const Ptr& object) {
    const clsGalaxyParser::TextBatch labels(*m_document->parser());
    const TreeUpdate update(*this);
    QTreeWidgetItem* node = NodeOf(object);
    QTreeWidgetItem* parentNode = parent ? NodeOf(parent) : nullptr;
    // A parent that has no node, or whose contents are unread, shows no children. An existing node
    // of the object is then removed, and its place is filled when the parent is read.
    if (parent && (!parentNode || !parent->Loaded)) {
        if (node)
            RemoveNode(node);
        return;
    }
    // A new node is built together with its whole subtree.
    if (!node) {
        AddObjectNode(AddNode(parentNode, index, object), object);
        return;
    }
    // The node moves with its subtree; the tree keeps no node of it apart.
    if (QTreeWidgetItem* from = node->parent())
        from->takeChild(from->indexOfChild(node));
    else
        Tree->takeTopLevelItem(Tree->indexOfTopLevelItem(node));
    // The index is counted among the new parent's children after the node was taken out.
    InsertNode(parentNode, index, node);
}

// The node's only child, its placeholder, made the node of the object's first
// child; nothing when the node holds other children or the object has none.
GalaxyTreeNode* frmGalaxyEditor::ReusePlaceholder(QTreeWidgetItem* node, const Ptr& object) {
    // Reuse needs exactly one child, which must be a placeholder, and a read object with at least
    // one child.
    if (node->childCount() != 1 || !object->Loaded || object->Childs.isEmpty() ||
        !IsPlaceholder(node->child(0)))
        return nullptr;
    auto* placeholder = static_cast<GalaxyTreeNode*>(node->child(0));
    // The item stops being a placeholder, so its number and any drag reference to it are dropped.
    m_placeholders.remove(placeholder->Number());
    if (placeholder == m_dragNode)
        m_dragNode = nullptr;
    const Ptr& child = *object->Childs.begin();
    placeholder->BecomeNode(child->ID, GetNodeLabel(child), GalaxyTreeRules::ImageKey(*child),
                            !child->Loaded);
    EnterNode(placeholder, child);
    return placeholder;
}

void frmGalaxyEditor::FillTree() {
    {
        const TreeUpdate update(*this);
        // clear() deletes every node, so both lookup tables are emptied with it to leave no
        // pointer to a deleted item.
        Tree->clear();
        m_objectNodes.clear();
        m_placeholders.clear();
        m_placeholders.reserve(m_document->parser()->Sectors.count());
        const clsGalaxyParser::TextBatch labels(*m_document->parser());
        QList<QTreeWidgetItem*> sectors;
        sectors.reserve(m_document->parser()->Sectors.count());
        for (const Ptr& sector : m_document->parser()->Sectors) {
            QTreeWidgetItem* node = MakeNode(sector);
            AddObjectNode(node, sector);
            sectors.append(node);
        }
        // The sectors, already holding their subtrees, are added in one call, so the view is told
        // only once.
        Tree->addTopLevelItems(sectors);
    }
    // Runs after the guard has ended, so painting is back on.
    UpdateSectorCount();
}

void frmGalaxyEditor::UpdateSectorCount() {
    const int32_t count = m_document->parser()->Sectors.count();
    StatusPanel->setText(QString::number(count) +
                         mdlComFunctions::PluralForm(count, QStringLiteral(" sector"),
                                                     QStringLiteral(" sectors"),
                                                     QStringLiteral(" sectors")));
}

// Before a subtree is deleted, this clears every table entry that points into it. An object's
// entry is cleared only while it still points at this node, in case another node has taken the ID
// since.
void frmGalaxyEditor::ForgetKeys(QTreeWidgetItem* node) {
    if (node->type() == GalaxyTreeNode::kType) {
        const auto* treeNode = static_cast<const GalaxyTreeNode*>(node);
        if (treeNode->IsPlaceholder())
            m_placeholders.remove(treeNode->Number());
        else if (NodeOfId(treeNode->Id()) == node)
            m_objectNodes[treeNode->Id()] = nullptr;
    }
    if (node == m_dragNode)
        m_dragNode = nullptr;
    for (int i = 0; i < node->childCount(); ++i)
        ForgetKeys(node->child(i));
}

void frmGalaxyEditor::RemoveNode(QTreeWidgetItem* node) {
    const TreeUpdate update(*this);
    ForgetKeys(node);
    // Deleting the item also detaches it from its parent and deletes its children.
    delete node;
}

void frmGalaxyEditor::RemoveChildNodes(QTreeWidgetItem* node) {
    // Child 0 is taken each time, because each removal shifts the rest forward.
    while (node->childCount() > 0)
        RemoveNode(node->child(0));
}

// The node's label and icon follow the object; a node that is missing is
// placed.
void frmGalaxyEditor::UpdateObjectNode(const Ptr& object) {
    GalaxyTreeNode* shown = NodeOfId(object->ID);
    if (!shown) {
        // The object is placed at its index in the document under its parent. PlaceNode may still
        // decide not to show it.
        PlaceNode(object->Parent.lock(), m_document->parser()->ElementIndex(object), object);
        return;
    }
    const clsGalaxyParser::TextBatch labels(*m_document->parser());
    // The node keeps its current grey state; only the label and icon follow the object.
    SetNodeLook(shown, object, shown->Grey());
}

bool frmGalaxyEditor::LoadSectorNode(const Ptr& sector) {
    if (!m_document->LoadSector(sector)) {
        ShowError(m_document->LastError());
        return false;
    }
    return true;
}

void frmGalaxyEditor::NodeExpanded(QTreeWidgetItem* node) {
    const Ptr object = ObjectOf(node);
    // Items that are not objects, and objects already read, need no loading.
    if (!object || object->Loaded)
        return;
    LoadSectorNode(object);
    // When the selected sector has just been read, the Sector Map is given it again.
    if (object == m_selected && m_map)
        m_map->SelectGalObject(object);
}

void frmGalaxyEditor::RelabelTree() {
    // Name sets bit 1, Class bit 2 and ID bit 4.
    m_nameFilter = 0;
    for (int i = 0; i < 3; ++i) {
        if (chkNameFilter[i]->isChecked())
            m_nameFilter |= 1 << i;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only texts change, so the view is told once at the end instead of
    // once per node.
    const clsGalaxyParser::TextBatch labels(*m_document->parser());
    RelabelNodes();
    Tree->viewport()->update();
    QApplication::restoreOverrideCursor();
}

// Placeholders keep their text; every node of an object is relabelled. The
// nodes of a whole map lie far apart in memory, and walking them in tree
// order waited for each in turn. The document lists its objects in the
// order they were read, which is that of their IDs, so its list and the
// nodes by ID are read straight through, and what each step reads of an
// object or node is asked for from memory a few steps before.
void frmGalaxyEditor::RelabelNodes() {
    // How many entries ahead each loop asks for memory.
    constexpr size_t kAhead = 8;
    std::vector<const Ptr*> objects;
    objects.reserve(m_document->parser()->objects.count());
    for (const Ptr& object : m_document->parser()->objects)
        objects.push_back(&object);
    struct Relabelled {
        GalaxyTreeNode* node;
        const Ptr* object;
    };
    std::vector<Relabelled> nodes;
    nodes.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        if (i + kAhead < objects.size())
            __builtin_prefetch(&(*objects[i + kAhead])->ID);
        // Objects with no node, such as those inside unread sectors, are skipped.
        if (GalaxyTreeNode* node = NodeOfId((*objects[i])->ID))
            nodes.push_back({node, objects[i]});
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i + kAhead < nodes.size()) {
            nodes[i + kAhead].node->PrefetchLabel();
            clsGalaxyParser::PrefetchNaming(**nodes[i + kAhead].object);
        }
        nodes[i].node->SetLabel(GetNodeLabel(*nodes[i].object));
    }
}

GalaxyTreeNode* frmGalaxyEditor::NodeOfId(int32_t id) const {
    // A negative ID or one beyond the list gives nullptr.
    return id >= 0 && id < std::ssize(m_objectNodes) ? m_objectNodes[id] : nullptr;
}

// Selection.

QTreeWidgetItem* frmGalaxyEditor::SelectedNode() const {
    return platform::ChosenItem(Tree);
}

void frmGalaxyEditor::SelectNode(QTreeWidgetItem* node) {
    // With no node given, the node still selected is shown. Failing that, the first sector is made
    // current inside a guard and shown here. An empty tree shows no object.
    if (!node) {
        node = SelectedNode();
        if (!node && Tree->topLevelItemCount() > 0) {
            node = Tree->topLevelItem(0);
            const TreeUpdate update(*this);
            Tree->setCurrentItem(node);
        }
    }
    ShowNode(node);
}

void frmGalaxyEditor::ShowNode(QTreeWidgetItem* node) {
    if (m_find)
        m_find->ClearTag();
    SetSelectedObject(ObjectOf(node));
}

void frmGalaxyEditor::SelectObjectNode(const Ptr& object) {
    {
        const TreeUpdate update(*this);
        if (QTreeWidgetItem* node = NodeOf(object)) {
            // Done inside the guard, so the selection handler stays quiet; the object is shown
            // once, below.
            Tree->setCurrentItem(node);
            Tree->scrollToItem(node);
        } else {
            // An object the tree does not show: no node stays highlighted for it.
            Tree->clearSelection();
        }
    }
    SetSelectedObject(object);
}

void frmGalaxyEditor::SetSelectedObject(const Ptr& object) {
    m_selected = object;
    ShowSelection();
}

void frmGalaxyEditor::ShowSelection() {
    UpdateObjectLabel(m_selected);
    ObjectEdit->ShowObject(m_document, m_selected);
    // The map windows are told of every selection, including an empty one.
    if (m_map)
        m_map->SelectGalObject(m_selected);
    if (m_universe)
        m_universe->SelectSector(mdlCommon::GetSectorOf(m_selected));
}

void frmGalaxyEditor::UpdateObjectLabel(const Ptr& object) {
    QString label;
    if (object) {
        label = object->ObjectTypeName();
        mdlComFunctions::AppendWithSeparator(label, m_document->parser()->GetObjectName(object),
                                             QStringLiteral(" - "));
    }
    lblObjectName->setText(label);
}

void frmGalaxyEditor::KeepSelection() {
    // When the selected object has left the document, a new selection is taken from the tree.
    // Otherwise the tree's highlight only moves to its node, without showing it again.
    if (m_selected && !m_document->Contains(m_selected)) {
        SelectNode(nullptr);
        return;
    }
    QTreeWidgetItem* node = NodeOf(m_selected);
    if (node && node != SelectedNode()) {
        const TreeUpdate update(*this);
        Tree->setCurrentItem(node);
    }
}

// Find.

void frmGalaxyEditor::ShowFindWindow() {
    // Only one find window exists; Ctrl+F while it is open brings it forward.
    if (m_find) {
        m_find->raise();
        m_find->activateWindow();
        return;
    }
    m_find = new frmFind(this);
    connect(m_find, &frmFind::OnFindNext, this, &frmGalaxyEditor::m_find_OnFindNext);
    // Cleared on close, so the next Ctrl+F makes a new window.
    connect(m_find, &frmFind::OnClose, this, [this] { m_find = nullptr; });
    m_find->ShowFind(false, this);
}

void frmGalaxyEditor::m_find_OnFindNext(bool wholeWords, bool, QString& text, QVariant& position,
                                        bool& found) {
    found = FindNextNode(wholeWords, text, position);
}

bool frmGalaxyEditor::FindNextNode(bool wholeWords, const QString& text, QVariant& position) {
    // The search starts at the selected node and finds nothing when no node is selected.
    QTreeWidgetItem* start = SelectedNode();
    if (!start)
        return false;
    const QString lastFound = position.toString();
    // Every node from the start on, in tree order: its subtree, its later
    // siblings, then the later siblings of its ancestors.
    for (QTreeWidgetItemIterator it(start); *it; ++it) {
        QTreeWidgetItem* node = *it;
        // The node whose key matches the last hit is skipped, so Find Next moves past the current
        // result.
        if (!lastFound.isEmpty() && node->data(0, kKeyRole).toString() == lastFound)
            continue;
        if (!GalaxyTreeRules::TextMatches(node->text(0), text, wholeWords))
            continue;
        {
            const TreeUpdate update(*this);
            // A hit on a placeholder opens its sector, and the node now in that place is selected
            // instead.
            node = RevealNode(node);
            Tree->setCurrentItem(node);
        }
        SelectNode(node);
        // The key is stored as the starting point for the next search.
        position = node->data(0, kKeyRole).toString();
        return true;
    }
    return false;
}

// Scrolls the node into view. Opening a placeholder's sector reads it, and
// the place then holds the sector's first child, or the sector itself when
// it has none; the node in the place is returned.
QTreeWidgetItem* frmGalaxyEditor::RevealNode(QTreeWidgetItem* node) {
    if (QTreeWidgetItem* sector = node->parent(); sector && IsPlaceholder(node)) {
        const int index = sector->indexOfChild(node);
        Tree->expandItem(sector);
        // For example, a placeholder at index 0 becomes the sector's first child after the read.
        // When the sector has no children, the sector itself is returned.
        node = index < sector->childCount() ? sector->child(index) : sector;
    }
    Tree->scrollToItem(node);
    return node;
}

// Closing.

void frmGalaxyEditor::closeEvent(QCloseEvent* event) {
    // While the window is busy, the close is refused.
    if (mdlCommon::IsBusy(this)) {
        event->ignore();
        return;
    }
    // Once confirmed, a repeated close event does not ask again; MyShow clears the flag.
    if (!m_unloadConfirmed) {
        if ((m_map && !m_map->QueryUnload()) || !AskToSave(m_prompts)) {
            event->ignore();
            return;
        }
        m_unloadConfirmed = true;
    }
    UnloadMaps();
    if (m_find)
        m_find->close();
    // The label filters are stored before the panel is shut down and the window hides.
    SaveEditorSettings();
    ObjectEdit->Term();
    event->accept();
}
