// The DIV Avuruz shown on a file of the data folder and worked as a person
// works it: the line and its rows clicked where they are shown, keys to the
// widget that has the keyboard, every question and dialog scripted.
#pragma once

#include "tfiles/widgets/TFileWidgetTestSupport.h"

#include "support/ClickRows.h"
#include "support/TypedKeys.h"
#include "tfiles/widgets/frmEdit.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tfilewidgettest {

// Keys as a keyboard gives them, each carrying its character, to whichever
// widget has the dialog's keyboard focus.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class EditorWindow : public testing::Test {
protected:
    EditorWindow() { window.show(); }

    // Writes the file into the data folder and opens it; its path.
    QString Open(const std::string& name, const std::string& bytes) {
        const auto file = testsupport::dataDir() / name;
        testsupport::writeFile(file, bytes);
        QString path = QString::fromStdString(file.string());
        window.OpenFile(path);
        EXPECT_EQ(window.Document().FileName(), path);
        return path;
    }
    // What the file of the data folder holds now.
    std::string Bytes(const std::string& name) {
        return testsupport::readFile(testsupport::dataDir() / name);
    }

    QTreeWidget* RawValues() { return window.findChild<QTreeWidget*>("ObjectDataView"); }
    // The row of the editing panel's list with that caption; null for none.
    QTreeWidgetItem* PanelRow(const QString& caption) {
        auto* rows = window.findChild<QTreeWidget*>("PropView");
        const auto found = rows->findItems(caption, Qt::MatchExactly, 0);
        EXPECT_EQ(found.size(), 1) << caption.toStdString();
        return found.value(0);
    }
    void DoubleClickPanelRow(const QString& caption) {
        if (QTreeWidgetItem* row = PanelRow(caption))
            testsupport::DoubleClickRow(row->treeWidget(), row);
    }

    // Clicks the line in the object list.
    void ClickLine(int line) {
        auto* list = window.findChild<QTreeView*>("ObjectView");
        testsupport::ClickRow(list, list->model()->index(line, 0));
    }
    // Clicks the first line, then the row of its value on the raw data page.
    void OpenRow(int row) {
        ClickLine(0);
        testsupport::ClickRow(RawValues(), RawValues()->topLevelItem(row));
    }

    // Value Edit, when it opens, gets the keys of input in the box that has
    // the keyboard, then Enter for OK; it is closed when it stays open.
    void AnswerValueEdit(std::function<void(frmEdit& edit, QWidget* keyboard)> input) {
        script.dialogs.answerAs<frmEdit>([this, input](frmEdit& edit) {
            QWidget* keyboard = testsupport::KeyboardIn(&edit);
            ASSERT_EQ(keyboard, edit.cmbValue());
            input(edit, keyboard);
            testsupport::PressKeyHere(Qt::Key_Return);
            typedIn = edit.cmbValue()->currentText();
            if (edit.isVisible())
                edit.btnCancel()->click();
        });
    }
    // Value Edit answered with the text typed over the value shown.
    void AnswerValueEdit(const QString& typed) {
        AnswerValueEdit(
            [typed](frmEdit&, QWidget* keyboard) { QTest::keyClicks(keyboard, typed); });
    }

    bool Save(const QString& path) {
        script.prompts.answerFile(path, 1);
        script.prompts.answer(platform::PromptAnswer::Yes); // replace the file
        return window.SaveFile();
    }

    Scripted script;
    frmTXTEditor window;
    QString typedIn;
};

} // namespace tfilewidgettest
