// A drag inside a tree as a person makes it: a press on one row, a move far
// enough to start the window's drag, and the drop onto another row.
#pragma once

#include <QApplication>
#include <QChildEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Gives the drag manager's enter, move and drop over a point of the tree
// while the drag the window starts is under way. Offscreen a drag ends as
// soon as it starts, so they are sent when the window makes its drag object,
// after it has taken note of the dragged node, as a real drag sends them.
class DropWhileDragging : public QObject {
public:
    DropWhileDragging(QTreeWidget* tree, QPoint at, Qt::KeyboardModifiers modifiers)
        : m_tree(tree), m_at(at), m_modifiers(modifiers) {
        tree->installEventFilter(this);
    }
    bool dropped = false;
    bool accepted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (dropped || event->type() != QEvent::ChildAdded ||
            static_cast<QChildEvent*>(event)->child()->isWidgetType())
            return false;
        dropped = true;
        QMimeData data;
        data.setText(QStringLiteral("node"));
        QWidget* viewport = m_tree->viewport();
        QDragEnterEvent enter(m_at, Qt::MoveAction, &data, Qt::LeftButton, m_modifiers);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(m_at, Qt::MoveAction, &data, Qt::LeftButton, m_modifiers);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(m_at), Qt::MoveAction, &data, Qt::LeftButton, m_modifiers);
        QApplication::sendEvent(viewport, &drop);
        accepted = drop.isAccepted() && drop.dropAction() == Qt::MoveAction;
        return false;
    }

private:
    QTreeWidget* m_tree;
    QPoint m_at;
    Qt::KeyboardModifiers m_modifiers;
};

// The middle of the node's row, scrolled into view.
inline QPoint NodePoint(QTreeWidget* tree, QTreeWidgetItem* node) {
    tree->scrollToItem(node);
    return tree->visualItemRect(node).center();
}

// A drag with the left button from one node onto another.
inline void DragNode(QTreeWidget* tree, QTreeWidgetItem* from, QTreeWidgetItem* onto,
                     Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = tree->viewport();
    const QPoint start = NodePoint(tree, from);
    const QPoint end = NodePoint(tree, onto);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    DropWhileDragging drop(tree, end, modifiers);
    QMouseEvent move(QEvent::MouseMove, QPointF(end), viewport->mapToGlobal(QPointF(end)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    EXPECT_TRUE(drop.dropped) << "the window started no drag";
    EXPECT_TRUE(drop.accepted) << "the window refused the drop";
}

} // namespace testsupport
