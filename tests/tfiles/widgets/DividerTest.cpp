#include "tfiles/widgets/TFileWidgetTestSupport.h"

#include "tfiles/widgets/frmTXTEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The divider dragged as far left as it goes, by its handle, as a person
// drags it: the list side keeps the width its options need, whatever the
// font, and never less than the window's own minimum.
TEST(DivAvuruzDivider, DraggedLeftTheListSideKeepsItsOptionsWhole) {
    tfilewidgettest::Scripted script;
    frmTXTEditor window;
    window.show();
    auto* splitter = window.findChild<QSplitter*>("DividerBar");
    ASSERT_TRUE(splitter);
    QWidget* side = splitter->widget(0);
    const int before = side->width();

    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    const QPoint farLeft = grip - QPoint(window.width(), 0);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, farLeft);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, farLeft);
    QApplication::processEvents();

    EXPECT_LT(side->width(), before);
    EXPECT_GE(side->width(), 2000 / 15);
    QList<QWidget*> options;
    for (int index = 0; index < 3; ++index)
        options << window.findChild<QRadioButton*>(QStringLiteral("rbName%1").arg(index));
    options << window.findChild<QCheckBox*>("chkSort");
    for (QWidget* option : options) {
        ASSERT_TRUE(option);
        SCOPED_TRACE(option->objectName().toStdString());
        EXPECT_GE(option->width(), option->sizeHint().width());
        EXPECT_LE(option->geometry().right(), side->rect().right());
    }
}

} // namespace
