// Context menus as a person opens them: a right click on the viewport of a
// view (the press makes the row there current), the context menu event the
// click then brings, the Menu key, and a click on an item of the menu that
// pops up.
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

// The Menu key on the widget that has the keyboard. The platform turns the
// key into a context menu event at the widget's text cursor, the current
// row of a list; the offscreen platform the tests run on sends the key
// alone, so the event is given here as the platform gives it.
inline QMenu* PressMenuKey() {
    QWidget* keyboard = QApplication::focusWidget();
    if (!keyboard)
        return nullptr;
    const QPoint at = keyboard->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, keyboard->mapToGlobal(at));
    QApplication::sendEvent(keyboard, &event);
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
