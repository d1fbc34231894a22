// Text values edited in the DIV Avuruz keep the bytes the user did not
// touch: a value shown as Latin-1 is written back in Latin-1, one shown as
// UTF-8 in UTF-8, and what Latin-1 cannot hold is refused, not converted.
#include "tfiles/widgets/EditorWindow.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using namespace tfilewidgettest;

// A lasers file with CR LF line ends; value 3 and the ID string as given.
std::string Lasers(const std::string& value3, const std::string& id) {
    return "1;1;\r\n" + Laser(id, {{3, value3}}) + "\r\n";
}

class TextValueEdit : public EditorWindow {
protected:
    QString Open(const std::string& bytes) { return EditorWindow::Open("TLaser.txt", bytes); }
    std::string Read() { return Bytes("TLaser.txt"); }

    // Clicks the line, then the row of the value, and presses Enter on it;
    // Value Edit takes the keyboard, End and the typed text follow, then
    // Enter once more for OK. Any message it shows is answered.
    void Edit(int row, const QString& typed) {
        OpenRow(row);
        AnswerValueEdit([&](frmEdit&, QWidget* keyboard) {
            QTest::keyClick(keyboard, Qt::Key_End);
            TypeText(keyboard, typed);
        });
        testsupport::PressKey(RawValues(), Qt::Key_Return);
    }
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
        const QString path = Open(c.before);
        const qsizetype shown = script.messages().size();

        Edit(c.row, c.typed);
        const QStringList messages = script.messages().mid(shown);
        if (c.after.empty()) {
            EXPECT_EQ(messages, QStringList{c.message});
            EXPECT_FALSE(window.Document().Modified());
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
            EXPECT_TRUE(typedIn.endsWith(c.typed)) << typedIn.toStdString();
        }
        ASSERT_TRUE(Save(path));
        EXPECT_EQ(Read(), c.after.empty() ? c.before : c.after);
    }
}

// A value that a save would refuse is refused when OK is pressed, with the
// reason, wherever it is entered; the line keeps its value and the file
// saves as it was read. The bound counts bytes, not characters.
TEST_F(TextValueEdit, AValueASaveWouldRefuseIsRefusedAtOK) {
    constexpr int kId = 17;
    const QString longest(4096, u'x');
    const struct {
        const char* name;
        bool onWarePanel;
        int row;
        QString pasted;
        QString message; // empty: taken
    } cases[] = {
        {"raw data page", false, 3, QString(4097, u'x'),
         "A value cannot be longer than 4096 bytes; this one has 4097."},
        {"raw data page, two bytes a character", false, 3, QString(2049, QChar(0xE4)),
         "A value cannot be longer than 4096 bytes; this one has 4098."},
        {"ID string", false, kId, QString(5000, u'N'),
         "The name cannot be longer than 4096 bytes; this one has 5000."},
        {"control character", false, 3,
         QStringLiteral("a\x01"
                        "b"),
         "A value cannot hold the control character 0x01."},
        {"ware panel", true, 3, QString(4097, u'x'),
         "A value cannot be longer than 4096 bytes; this one has 4097."},
        {"the longest value", false, 3, longest, {}},
    };
    const std::string before = Lasers("ship.bod", "SS_L");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Open(before);
        const qsizetype shown = script.messages().size();
        const qsizetype dialogs = script.dialogs.shown().size();

        QGuiApplication::clipboard()->setText(c.pasted);
        AnswerValueEdit([](frmEdit&, QWidget* keyboard) {
            QTest::keyClick(keyboard, Qt::Key_V, Qt::ControlModifier);
        });
        if (c.onWarePanel) {
            ClickLine(0);
            DoubleClickPanelRow("Turret speed horizontal");
        } else {
            OpenRow(c.row);
            testsupport::PressKey(RawValues(), Qt::Key_Return);
        }
        EXPECT_EQ(script.dialogs.shown().size(), dialogs + 1);
        ASSERT_EQ(typedIn, c.pasted);
        EXPECT_EQ(script.messages().mid(shown),
                  c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(window.Document().Modified(), c.message.isEmpty());
        ASSERT_TRUE(Save(path));
        EXPECT_EQ(Read(), c.message.isEmpty() ? Lasers(longest.toStdString(), "SS_L") : before);
    }
}

} // namespace
