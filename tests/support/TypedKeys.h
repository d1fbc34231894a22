// Keys as a person gives them: to whatever has the keyboard in the active
// window, never to a widget the test picks. Offscreen, a shown window turns
// active only once asked and once the platform has said so, so a test
// activates it and waits for that before it types.
#pragma once

#include "support/Eventually.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// The widget that has the keyboard once the window is active; nothing when
// the window never turns active or no widget takes the keyboard.
inline QWidget* KeyboardIn(QWidget* window) {
    window->activateWindow();
    if (!Eventually([window] { return QApplication::activeWindow() == window; }))
        return nullptr;
    return QApplication::focusWidget();
}

inline void PressKeyHere(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* keyboard = QApplication::focusWidget();
    ASSERT_TRUE(keyboard) << "no widget has the keyboard";
    QTest::keyClick(keyboard, key, modifiers);
}

inline void TypeHere(const QString& text) {
    QWidget* keyboard = QApplication::focusWidget();
    ASSERT_TRUE(keyboard) << "no widget has the keyboard";
    QTest::keyClicks(keyboard, text);
}

// The entries of the drop-down list that has the keyboard, as the arrow
// keys meet them from its first (Home) to its last; the last stays chosen.
inline QStringList EntriesByKeys() {
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!list)
        return {};
    QTest::keyClick(list, Qt::Key_Home);
    QStringList met;
    for (int at = -1; list->currentIndex() != at; QTest::keyClick(list, Qt::Key_Down)) {
        at = list->currentIndex();
        met << list->currentText();
    }
    return met;
}

// Alt+Down on the drop-down list that has the keyboard: the entry the list
// opens on; Enter, to the open list, then closes it on that entry.
inline QString ListOpensOn() {
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!list)
        return {};
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return {};
    const QString openedOn = list->view()->currentIndex().data().toString();
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Return);
    Eventually([] { return !QApplication::activePopupWidget(); });
    return openedOn;
}

} // namespace testsupport
