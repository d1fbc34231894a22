// The commands of the Ruvaze Rezivo that change the map or start other
// programs: the tree's popup menu, the Delete key, drag and drop in the tree,
// map files dropped on it, the game, the Text Resource Editor and the nebula
// report. The tree itself follows the document's signals.
#include "common/mdlCommonGlobals.h"
#include "common/widgets/mdlCommonWidgets.h"
#include "galaxy/GalaxyDocument.h"
#include "galaxy/clsGalaxyParser.h"
#include "galaxy/widgets/GalaxyEditorRoles.h"
#include "galaxy/widgets/GalaxyTreeNode.h"
#include "galaxy/widgets/GalaxyTreeRules.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "galaxy/widgets/frmNewGalObject.h"
#include "shell/mdlComFunctions.h"
#include "shell/widgets/frmText.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QUrl>

using GalaxyEditorRoles::kKeyRole;

namespace {

// Object type that ReportNebulaSectors matches against the otype() of each sector's children.
constexpr int32_t kNebulaType = 21;

// True for subtypes 92 to 96 and 107 to 112, both ends included, which is 11 values; 97 and 106
// give false.
bool IsReportedNebula(int32_t subtype) {
    return (subtype >= 92 && subtype <= 96) || (subtype >= 107 && subtype <= 112);
}

} // namespace

// The actions are kept in the public fields so ShowPopupMenu can enable them before each popup.
// Copy only records the selected object in m_copied; the document receives it when Paste runs.
void frmGalaxyEditor::BuildPopupMenu() {
    mnuPop = new QMenu(this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    mnuPopAddSector =
        mnuPop->addAction(QStringLiteral("Add sector"), this, [this] { AddNewObject(true); });
    mnuPopAddObj =
        mnuPop->addAction(QStringLiteral("Add object..."), this, [this] { AddNewObject(false); });
    mnuPop->addSeparator();
    mnuPopCopy = mnuPop->addAction(QStringLiteral("Copy"), this, [this] { m_copied = m_selected; });
    mnuPopPaste = mnuPop->addAction(QStringLiteral("Paste"), this, &frmGalaxyEditor::PasteObject);
    mnuPop->addSeparator();
    mnuPopDelete = mnuPop->addAction(QStringLiteral("Delete..."), this,
                                     &frmGalaxyEditor::DeleteSelectedObject);
}

// Delete, Add object and Copy need a node under the point, and Paste also needs a copied object.
// Add sector needs only an open map, and "New Map File" counts as one. With popup false, only the
// enabled states are set.
void frmGalaxyEditor::ShowPopupMenu(const QPoint& point, bool popup) {
    const bool onNode = Tree->itemAt(point) != nullptr;
    mnuPopDelete->setEnabled(onNode);
    mnuPopAddObj->setEnabled(onNode);
    mnuPopCopy->setEnabled(onNode);
    mnuPopPaste->setEnabled(onNode && m_copied);
    mnuPopAddSector->setEnabled(!MapFileName().isEmpty());
    if (popup)
        mnuPop->popup(Tree->viewport()->mapToGlobal(point));
}

// A sector is made with no parent. Any other object is made as a child of the selected object.
// Once the document adds it, the tree places it through Document_ObjectAdded.
void frmGalaxyEditor::AddNewObject(bool sector) {
    if (!sector) {
        if (!m_selected)
            return;
        // The new object goes among the selected object's children, so that object's contents are
        // read first. A failed read ends the command without opening the dialog.
        if (!m_selected->Loaded && !LoadSectorNode(m_selected))
            return;
    }
    const auto parser = m_document->parser();
    const Ptr object = parser->NewGalObject(sector ? nullptr : m_selected);
    frmNewGalObject dialog(this);
    if (sector)
        dialog.NewSector(*parser, object);
    else
        dialog.NewObject(*parser, object, false);
    // Any result other than 1 drops the new object and leaves the document untouched.
    if (dialog.ModalResult != 1)
        return;
    // A failure with an empty LastError passes silently.
    if (!m_document->AddNewObject(object) && !m_document->LastError().isEmpty())
        ShowError(m_document->LastError());
}

// The copy stands before the row pasted on, which stays the selection.
void frmGalaxyEditor::PasteObject() {
    // Pasting needs both something copied and a row to paste on.
    if (!m_copied || !m_selected)
        return;
    m_document->PasteObject(m_copied, m_selected);
    // Success is judged by LastError alone, since this call's return value is not read.
    if (!m_document->LastError().isEmpty())
        ShowError(m_document->LastError());
}

void frmGalaxyEditor::DeleteSelectedObject() {
    const Ptr object = m_selected;
    if (!object)
        return;
    const auto parser = m_document->parser();
    // For an object named Alpha with ID 12, the question reads "Do you really want to delete
    // selected object Alpha (12) ?".
    const QString question = QStringLiteral("Do you really want to delete selected object ") +
                             parser->GetObjectName(object) + QStringLiteral(" (") +
                             parser->GetObjectID(object) + QStringLiteral(") ?");
    if (!m_prompts.confirm(question))
        return;
    // Once the object has left the map, also after a failure half way, the
    // tree's row takes the selection.
    if (!m_document->DeleteObject(object))
        ShowError(QStringLiteral("Error deleting object:\n") + m_document->LastError());
}

// No node, or a node over itself, gives "nop". Otherwise the tree rules decide from the two
// objects.
QString frmGalaxyEditor::DragOverIcon(QTreeWidgetItem* dragNode, QTreeWidgetItem* targetNode,
                                      bool asChild) const {
    if (!dragNode || !targetNode || dragNode == targetNode)
        return QStringLiteral("nop");
    return GalaxyTreeRules::DragIconKey(ObjectOf(dragNode), ObjectOf(targetNode), asChild);
}

// Success returns true. Every failure except dropping a node on its own object is reported to the
// person.
bool frmGalaxyEditor::MoveDraggedNode(QTreeWidgetItem* dragNode, QTreeWidgetItem* targetNode,
                                      bool asChild) {
    const Ptr moved = ObjectOf(dragNode);
    const Ptr target = ObjectOf(targetNode);
    if (!moved || !target) {
        ShowError(QStringLiteral("Moved node or target node not found in parser."));
        return false;
    }
    // Dropping a node on its own object is not an error, so it fails quietly.
    if (moved == target)
        return false;
    // Reading the target replaces its gates, and with them maybe the moved node.
    if (!target->Loaded && !LoadSectorNode(target))
        return false;
    // A node the read took out of the map is reported as not found instead of being moved.
    if (!m_document->Contains(moved)) {
        ShowError(QStringLiteral("Moved node or target node not found in parser."));
        return false;
    }
    if (!m_document->MoveObject(moved, target, asChild)) {
        ShowError(m_document->LastError());
        return false;
    }
    // The tree placed the node; it becomes the tree's selected row, shown
    // when the drag ends.
    if (QTreeWidgetItem* node = NodeOf(moved)) {
        // The guard keeps this selection change from counting as the person's and holds painting
        // until the block ends.
        const TreeUpdate update(*this);
        Tree->setCurrentItem(node);
        Tree->scrollToItem(node);
    }
    return true;
}

// Returns true when it consumed the event. Otherwise the tree handles the event as usual.
bool frmGalaxyEditor::TreeDragEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragStart = mouse->position().toPoint();
            // The press point and whether it hit the selected node are stored for the drag that
            // may follow.
            m_pressOnChosen = Tree->itemAt(m_dragStart) == SelectedNode();
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag starts only with the left button held, no drag already running and a move of at
        // least the start distance. With a distance of 10, moving 6 right and 3 down (9) does not
        // start one.
        if (!(mouse->buttons() & Qt::LeftButton) || m_dragNode ||
            (mouse->position().toPoint() - m_dragStart).manhattanLength() <
                QApplication::startDragDistance())
            return false;
        // The dragged node is the one under the press point, not under the pointer now.
        m_dragNode = Tree->itemAt(m_dragStart);
        if (!m_dragNode)
            return false;
        // exec blocks until the drop ends. The Drop case below runs inside it, which is why
        // m_dragNode is still set there.
        auto* drag = new QDrag(Tree);
        auto* data = new QMimeData;
        data->setText(QStringLiteral("x"));
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
        m_dragNode = nullptr;
        // The selected node is shown once the drag is over, whether the move succeeded or not.
        SelectNode(SelectedNode());
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Files from outside are accepted anywhere over the tree.
        if (mdlComFunctions::HasDroppedFiles(drag->mimeData())) {
            drag->acceptProposedAction();
            return true;
        }
        // Holding Alt drops the node as a child of the target instead of beside it.
        const bool asChild = drag->modifiers() & Qt::AltModifier;
        const QString icon =
            DragOverIcon(m_dragNode, Tree->itemAt(drag->position().toPoint()), asChild);
        // DragEnter is always accepted, so the move events that follow keep arriving. Only a
        // DragMove over a "nop" place is refused.
        if (icon == QLatin1String("nop") && event->type() == QEvent::DragMove) {
            drag->ignore();
        } else {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (mdlComFunctions::HasDroppedFiles(drop->mimeData())) {
            // Only the first dropped file is opened.
            QString path = drop->mimeData()->urls().front().toLocalFile();
            drop->acceptProposedAction();
            OpenFile(path);
            return true;
        }
        // The drop stays ignored unless the move succeeds. A drag from another program has no
        // m_dragNode and moves nothing.
        drop->setDropAction(Qt::IgnoreAction);
        QTreeWidgetItem* target = Tree->itemAt(drop->position().toPoint());
        if (target && m_dragNode &&
            MoveDraggedNode(m_dragNode, target, drop->modifiers() & Qt::AltModifier)) {
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        }
        m_dragNode = nullptr;
        return true;
    }
    default:
        return false;
    }
}

// Viewport events go to the drag handling first. The Delete key on the tree deletes the selection
// and goes no further.
bool frmGalaxyEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Tree->viewport())
        return TreeDragEvent(event) || QMainWindow::eventFilter(watched, event);
    if (watched == Tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteSelectedObject();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmGalaxyEditor::RunGame() {
    mdlCommon::RunGame(m_prompts);
}

// Nothing happens until the program has installed an opener.
void frmGalaxyEditor::ShowTextResourceEditor() {
    if (Opener())
        Opener()(this);
}

// Every unread sector is read through the document, so the tree is refilled as each read comes in.
// A sector is listed once, however many matching nebulae it holds.
void frmGalaxyEditor::ReportNebulaSectors() {
    QList<Ptr> found;
    QList<Ptr> unread;
    for (const Ptr& sector : m_document->parser()->Sectors) {
        if (!sector->Loaded && !m_document->LoadSector(sector)) {
            unread.append(sector);
            continue;
        }
        for (const Ptr& child : sector->Childs) {
            if (child->otype() == kNebulaType && IsReportedNebula(child->subtype())) {
                found.append(sector);
                break;
            }
        }
    }
    // The report is not modal and deletes itself when closed.
    auto* report = new frmText(this);
    report->setAttribute(Qt::WA_DeleteOnClose);
    const auto parser = m_document->parser();
    const auto addLines = [&](const QList<Ptr>& sectors) {
        for (const Ptr& sector : sectors) {
            // Each line reads "Name [ID]".
            report->AddText(parser->GetObjectName(sector) + QStringLiteral(" [") +
                            parser->GetObjectID(sector) + QStringLiteral("]\n"));
        }
    };
    addLines(found);
    // A sector that could not be read may hold nebulae too.
    if (!unread.isEmpty()) {
        // A blank line separates the two lists only when both have entries.
        if (!found.isEmpty())
            report->AddText(QStringLiteral("\n"));
        report->AddText(QStringLiteral("Not searched, their contents could not be read:\n"));
        addLines(unread);
    }
    report->MyShow(QStringLiteral("Nebula sectors"), false, this);
}

// Answers of the document's signals: the tree follows every change, whoever
// made it, at the place the document gives.

// Another map, or a new one: nothing chosen of the old one stays. What is
// selected then is for the command that replaced the map to say, once every
// view has heard of it.
void frmGalaxyEditor::Document_DocumentReset() {
    // Both are cleared before FillTree, so the rebuilt tree keeps nothing chosen from the old map.
    m_copied.reset();
    m_selected.reset();
    FillTree();
    UpdateCaption();
}

// The node is refilled only when the sector already has one, and it loses its grey look. The
// labels batch and the guard last until the block ends.
void frmGalaxyEditor::Document_SectorLoaded(const Ptr& sector) {
    if (GalaxyTreeNode* node = NodeOfId(sector->ID)) {
        const clsGalaxyParser::TextBatch labels(*m_document->parser());
        const TreeUpdate update(*this);
        RefillNode(node, sector);
        SetNodeLook(node, sector, false);
    }
    // A read can replace a sector's contents, so a copied object that left the map is dropped.
    if (m_copied && !m_document->Contains(m_copied))
        m_copied.reset();
    KeepSelection();
}

void frmGalaxyEditor::Document_ObjectAdded(const Ptr& parent, int index, const Ptr& object) {
    PlaceNode(parent, index, object);
    // The added object may be a sector, so the count is refreshed.
    UpdateSectorCount();
    KeepSelection();
}

void frmGalaxyEditor::Document_ObjectRemoved(const Ptr& object) {
    if (QTreeWidgetItem* node = NodeOf(object))
        RemoveNode(node);
    // Removing an object can take the copied object out of the map along with it.
    if (m_copied && !m_document->Contains(m_copied))
        m_copied.reset();
    UpdateSectorCount();
    KeepSelection();
}

void frmGalaxyEditor::Document_ObjectMoved(const Ptr& parent, int index, const Ptr& object) {
    // A move adds and removes nothing, so the sector count stays as it is.
    PlaceNode(parent, index, object);
    KeepSelection();
}

void frmGalaxyEditor::Document_ObjectChanged(const Ptr& object) {
    // Only an object still in the map has its node updated. The selected object's label is updated
    // in either case.
    if (m_document->Contains(object))
        UpdateObjectNode(object);
    if (object == m_selected)
        UpdateObjectLabel(object);
}

// One opener, made on first use, is shared by every editor window. It stays empty until
// SetTextEditorOpener is called.
frmGalaxyEditor::TextEditorOpener& frmGalaxyEditor::Opener() {
    static TextEditorOpener opener;
    return opener;
}

void frmGalaxyEditor::SetTextEditorOpener(TextEditorOpener opener) {
    Opener() = std::move(opener);
}
