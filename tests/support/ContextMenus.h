// Context menus as a person opens them: a right click on the viewport of a
// view (the press makes the row there current), the context menu event the
// click then brings, and a click on an item of the menu that pops up.
#pragma once

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

// The menu that popped up, or nothing.
inline QMenu* RightClick(QAbstractItemView* view, QPoint point) {
    QWidget* viewport = view->viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, point);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Clicks the item of the menu with that text; false when there is no
// such item or it is disabled.
inline bool ChooseItem(QMenu* menu, const QString& text) {
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        if (action->text() != text)
            continue;
        if (!action->isEnabled())
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return true;
    }
    return false;
}

} // namespace testsupport
