/*
 * Drives each Qt prompt from inside its own modal loop. A zero-delay timer is queued before the
 * blocking call, and it runs once the dialog QtPrompts opened has become the active modal widget.
 * The timer's lambda records what the dialog shows and then closes it, so the call returns and the
 * recorded values can be checked. One test compares a message box with its request; the other
 * fills a temporary folder and looks for clipped detail columns in the file dialog.
 */
#include "platform/widgets/QtPrompts.h"

#include "support/Eventually.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace platform;

TEST(QtPrompts, MessageBoxShowsTheQuestionAndGivesThePressedButton) {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> shown;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // A zero-delay single shot fires only once an event loop runs, here the modal loop inside
    // ask(), so the box already exists when the lambda looks for it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            shown << box->standardButton(button);
        defaultButton = box->standardButton(box->defaultButton());
        // Clicking No ends the modal loop, and ask() returns the answer that the first expectation
        // checks.
        box->button(QMessageBox::No)->click();
    });
    QtPrompts prompts;
    // With YesNoCancel and a last field of 2, the test expects Cancel to be the box's default
    // button.
    const PromptAnswer answer = prompts.ask({"Ruvaze Rezivo", "Do you want to save your changes?",
                                             PromptIcon::Question, PromptButtons::YesNoCancel, 2});
    EXPECT_EQ(answer, PromptAnswer::No);
    EXPECT_EQ(title, "Ruvaze Rezivo");
    EXPECT_EQ(text, "Do you want to save your changes?");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown.contains(QMessageBox::Cancel));
    EXPECT_EQ(defaultButton, QMessageBox::Cancel);
}

// The file chooser opens wide enough that the size, type and date of every
// file it lists show whole beside the name.
TEST(QtPrompts, TheFileChooserShowsWholeSizesTypesAndDates) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The subfolder is the third row the chooser must list, beside the two files.
    QDir(folder.path()).mkdir("maps");
    // One file of 164 bytes and one of 1630000 bytes give size cells of very different widths.
    for (const auto& [name, size] :
         {std::pair{"TShips.txt", 164}, std::pair{"440001.xml", 1630000}}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }
    QStringList cut;
    int listed = 0;
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        // The view's widest cell of a column it tells as any view does.
        const QAbstractItemView* view = chooser->findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        // The file model fills after the dialog opens, so this waits until the folder's three rows
        // appear; processEvents then lets pending layout run before the columns are measured.
        EXPECT_TRUE(testsupport::Eventually(
            [&] { return view->model()->rowCount(view->rootIndex()) == 3; }));
        QCoreApplication::processEvents();
        listed = view->model()->rowCount(view->rootIndex());
        const QHeaderView* header = static_cast<const QTreeView*>(view)->header();
        // Column 0, the name, is skipped. A later column counts as cut if its section is narrower
        // than its widest cell or if it ends past the viewport's right edge.
        for (int column = 1; column < header->count(); ++column) {
            const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
            if (header->sectionSize(column) < view->sizeHintForColumn(column) ||
                right > view->viewport()->width())
                cut << view->model()->headerData(column, Qt::Horizontal).toString();
        }
        // Rejecting closes the chooser, so chooseFile returns false.
        chooser->reject();
    });
    QtPrompts prompts;
    FileChoice choice;
    choice.title = "Open";
    choice.filter = "All Files (*.*)|*.*";
    choice.initDir = folder.path();
    EXPECT_FALSE(prompts.chooseFile(choice));
    EXPECT_EQ(listed, 3);
    // Joining the titles of the cut columns makes a failure name them; an empty string means none
    // was cut.
    EXPECT_EQ(cut.join(", ").toStdString(), "");
}
