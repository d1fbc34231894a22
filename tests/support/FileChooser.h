// The program's own file chooser, answered as a person answers it: the type
// picked with the arrow keys, the name typed over the proposal once the
// folder is listed, and Enter.
#pragma once

#include "support/Eventually.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

// Types the text over the field's own and presses Enter, its window active.
inline void TypeAndEnter(QLineEdit* field, const QString& text) {
    ASSERT_TRUE(field);
    field->window()->activateWindow();
    ASSERT_TRUE(Eventually([field] { return field->isActiveWindow(); }));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// The folder's entries the chooser shows, once it has listed the folder.
inline QStringList ChooserListed(QFileDialog& chooser) {
    const auto* view = chooser.findChild<QListView*>("listView");
    if (!view || !Eventually([view] { return view->model()->rowCount(view->rootIndex()) > 0; }))
        return {};
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    return names;
}

// Whether the chooser comes to show the entry in its folder.
inline bool ChooserLists(QFileDialog& chooser, const QString& name) {
    return Eventually([&] { return ChooserListed(chooser).contains(name); });
}

// Picks the type at the 1-based position in "Files of type" with the keys.
inline void ChooseType(QFileDialog& chooser, int type) {
    auto* types = chooser.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_TRUE(types);
    QTest::keyClick(types, Qt::Key_Home);
    for (int position = 1; position < type; ++position)
        QTest::keyClick(types, Qt::Key_Down);
    ASSERT_EQ(types->currentIndex(), type - 1);
}

// The next chooser takes the name, under the type at the position (0 keeps
// the type it proposes).
inline void ChooserTakes(ModalDriver& driver, const QString& name, int type = 0) {
    driver.OnFirst<QFileDialog>([name, type](QFileDialog& chooser) {
        if (type)
            ChooseType(chooser, type);
        ChooserListed(chooser);
        TypeAndEnter(chooser.findChild<QLineEdit*>("fileNameEdit"), name);
    });
}

} // namespace testsupport
