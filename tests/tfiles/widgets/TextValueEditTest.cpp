// Text values edited in the DIV Avuruz keep the bytes the user did not
// touch: a value shown as Latin-1 is written back in Latin-1, one shown as
// UTF-8 in UTF-8, and what Latin-1 cannot hold is refused, not converted.
#include "tfiles/widgets/TFileWidgetTestSupport.h"

#include "support/ClickRows.h"
#include "tfiles/widgets/frmEdit.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace tfilewidgettest;
using platform::PromptAnswer;

// Keys as a keyboard gives them, each carrying its character, to whichever
// widget has the dialog's keyboard focus.
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// A lasers file with CR LF line ends; value 3 and the ID string as given.
std::string Lasers(const std::string& value3, const std::string& id) {
    return "1;1;\r\n" + Laser(id, {{3, value3}}) + "\r\n";
}

class TextValueEdit : public testing::Test {
protected:
    TextValueEdit() { window.show(); }

    QString Write(const std::string& bytes) {
        testsupport::writeFile(testsupport::dataDir() / "TLaser.txt", bytes);
        return tfiletest::DataPath("TLaser.txt");
    }
    std::string Read() { return testsupport::readFile(testsupport::dataDir() / "TLaser.txt"); }

    // Clicks the line, then the row of the value, and presses Enter on it;
    // Value Edit takes the keyboard, End and the typed text follow, then
    // Enter once more for OK. Any message it shows is answered.
    void Edit(int row, const QString& typed) {
        auto* list = window.findChild<QTreeView*>("ObjectView");
        testsupport::ClickRow(list, list->model()->index(0, 0));
        auto* values = window.findChild<QTreeWidget*>("ObjectDataView");
        testsupport::ClickRow(values, values->topLevelItem(row));
        script.dialogs.answerAs<frmEdit>([&](frmEdit& edit) {
            QWidget* keyboard = edit.focusWidget();
            ASSERT_EQ(keyboard, edit.cmbValue());
            QTest::keyClick(keyboard, Qt::Key_End);
            TypeText(keyboard, typed);
            QTest::keyClick(keyboard, Qt::Key_Return);
            typedIn = edit.cmbValue()->currentText();
            if (edit.isVisible())
                edit.btnCancel()->click();
        });
        testsupport::PressKey(values, Qt::Key_Return);
    }

    bool Save(const QString& path) {
        script.prompts.answerFile(path, 1);
        script.prompts.answer(PromptAnswer::Yes); // replace the file
        return window.SaveFile();
    }

    Scripted script;
    frmTXTEditor window;
    QString typedIn;
};

TEST_F(TextValueEdit, UntouchedBytesKeepTheirEncodingAndWhatLatin1CannotHoldIsRefused) {
    constexpr int kId = 17;
    const struct {
        const char* name;
        int row;
        std::string before;
        QString typed;
        std::string after; // empty: refused, the file stays as it was
        QString message;
    } cases[] = {
        {"Latin-1 ID",
         kId,
         Lasers("3", "SS_LASER_\xE4RC"),
         "2",
         Lasers("3", "SS_LASER_\xE4RC2"),
         {}},
        {"Latin-1 ID, typed in Latin-1",
         kId,
         Lasers("3", "SS_\xE4"),
         QString::fromUtf8("\xC3\xB6"),
         Lasers("3", "SS_\xE4\xF6"),
         {}},
        {"UTF-8 ID",
         kId,
         Lasers("3", "SS_LASER_\xC3\xA4RC"),
         QString::fromUtf8("\xC3\xB6"),
         Lasers("3", "SS_LASER_\xC3\xA4RC\xC3\xB6"),
         {}},
        {"Latin-1 text value",
         3,
         Lasers("k\xF6rper", "SS_L"),
         "2",
         Lasers("k\xF6rper2", "SS_L"),
         {}},
        {"Latin-1 ID, typed what Latin-1 has not",
         kId,
         Lasers("3", "SS_\xE4"),
         QString::fromUtf8("\xE2\x82\xAC"),
         {},
         QString::fromUtf8("This value is kept as 8-bit (Latin-1) text, which has no "
                           "\"\xE2\x82\xAC\".")},
        {"Latin-1 text value, typed what Latin-1 has not",
         3,
         Lasers("k\xF6rper", "SS_L"),
         QString::fromUtf8("\xC5\x82"),
         {},
         QString::fromUtf8("This value is kept as 8-bit (Latin-1) text, which has no "
                           "\"\xC5\x82\".")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.before);
        QString chosen = path;
        window.OpenFile(chosen);
        ASSERT_EQ(window.Document().FileName(), path);
        const qsizetype shown = script.messages().size();

        Edit(c.row, c.typed);
        const QStringList messages = script.messages().mid(shown);
        if (c.after.empty()) {
            EXPECT_EQ(messages, QStringList{c.message});
            EXPECT_FALSE(window.Document().IsDirty());
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
            EXPECT_TRUE(typedIn.endsWith(c.typed)) << typedIn.toStdString();
        }
        ASSERT_TRUE(Save(path));
        EXPECT_EQ(Read(), c.after.empty() ? c.before : c.after);
    }
}

} // namespace
