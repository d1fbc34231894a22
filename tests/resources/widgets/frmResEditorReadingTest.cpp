// The Text Resource Editor driven by keys and clicks on rows, and on files
// holding elements it cannot list.
#include "common/mdlCommonGlobals.h"
#include "platform/ScriptedPrompts.h"
#include "platform/widgets/DialogRunner.h"
#include "resources/ResourceTestSupport.h"
#include "resources/clsDescServer.h"
#include "resources/widgets/frmPageEdit.h"
#include "resources/widgets/frmResEditor.h"
#include "resources/widgets/frmStringEdit.h"
#include "shell/mdlZorvConst.h"
#include "support/ClickRows.h"

#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

using restest::Language;
using restest::Page;
using restest::Text;
using restest::WriteLanguageFile;
using testing::HasSubstr;

namespace {

// Each test drives the window member, with prompts and dialogs scripted and the description server
// reset before and after.
class frmResEditorReadingTest : public testing::Test {
protected:
    void SetUp() override {
        ResetDescServer();
        mdlZorvConst::InitArrays();
        mdlCommon::Settings().SetZorvPath(restest::DataPath(""));
        // The window is a member, so Qt must not delete it when it is closed.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    void TearDown() override { ResetDescServer(); }

    // Row gives the column 0 index used for clicks; Cell reads a cell's shown text.
    QModelIndex Row(QTreeView* list, int row) { return list->model()->index(row, 0); }
    QString Cell(QTreeView* list, int row, int column) {
        return list->model()->index(row, column).data().toString();
    }
    QStringList Told() {
        QStringList texts;
        for (const auto& question : prompts.messages())
            texts << question.text;
        return texts;
    }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts scoped{prompts};
    platform::ScriptedDialogs dialogs;
    frmResEditor window;
};

TEST_F(frmResEditorReadingTest, EnterOnAPageOrTextRowOpensItsDialog) {
    window.OpenFile(WriteLanguageFile(
        "440001.xml", Language(44, Page("1", "Ships", Text("1", "Hawk") + Text("2", "Kite")) +
                                       Page("2", "Lasers", Text("7", "Beam")))));
    window.show();
    QString seenPage;
    dialogs.answerAs<frmPageEdit>([&](frmPageEdit& edit) {
        seenPage = edit.TitleEdit->text();
        edit.reject();
    });
    // Return on the second page row opens frmPageEdit for that page, "Lasers". The scripted answer
    // only rejects.
    testsupport::ClickRow(window.PageView, Row(window.PageView, 1));
    QTest::keyClick(window.PageView, Qt::Key_Return);
    EXPECT_EQ(seenPage, "Lasers");

    QString seenText;
    dialogs.answerAs<frmStringEdit>([&](frmStringEdit& edit) {
        seenText = edit.TextEdit->toPlainText();
        edit.reject();
    });
    // Page 0 is selected first so TextView lists its texts. Enter on the second text opens
    // frmStringEdit showing "Kite".
    testsupport::ClickRow(window.PageView, Row(window.PageView, 0));
    testsupport::ClickRow(window.TextView, Row(window.TextView, 1));
    QTest::keyClick(window.TextView, Qt::Key_Enter);
    EXPECT_EQ(seenText, "Kite");
    EXPECT_EQ(dialogs.shown(), (QStringList{"frmPageEdit", "frmStringEdit"}));

    // Beside the rows nothing is chosen, and Enter opens nothing.
    testsupport::ClickBesideRows(window.TextView);
    // After a click beside the rows nothing is current, so Return opens no third dialog and
    // nothing is reported.
    QTest::keyClick(window.TextView, Qt::Key_Return);
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(Told().isEmpty());
}

// A page and texts whose ids are no 32-bit whole numbers, between good ones.
const std::string kBadIds =
    Language(44, Page("17", "Names",
                      Text("1", "one") + Text("x1", "bad id") + Text("abc", "") +
                          Text("4294967297", "too big") + Text("2", "two")) +
                     Page("2147483648", "Huge", Text("1", "in a huge page")) +
                     Page("5", "Five", Text("1", "five")));

TEST_F(frmResEditorReadingTest, IdsThatAreNoNumbersAreReportedAndSavedAsTheyWere) {
    window.OpenFile(WriteLanguageFile("440001.xml", kBadIds));
    window.show();
    // Page "2147483648" does not fit 32 bits. It is reported once on open, under the editor's
    // title, and left out of the list: 2 pages, and row 1 is page 5.
    ASSERT_EQ(Told().size(), 1);
    EXPECT_THAT(Told()[0].toStdString(), HasSubstr("\"2147483648\""));
    EXPECT_THAT(Told()[0].toStdString(), HasSubstr("Huge"));
    EXPECT_EQ(prompts.messages()[0].title, "Text Resource Editor");
    EXPECT_EQ(window.BarPages->text(), "2 pages");
    EXPECT_EQ(Cell(window.PageView, 1, 0), "5");

    testsupport::ClickRow(window.PageView, Row(window.PageView, 0));
    // Texts "x1", "abc" and "4294967297" are reported in one message when page 17's texts are
    // first read, leaving 2 lines. Reading them again by reselecting the page reports nothing new.
    ASSERT_EQ(Told().size(), 2) << "told once, when the page's texts are read";
    for (const char* named : {"\"x1\"", "\"abc\"", "\"4294967297\"", "page 17"})
        EXPECT_THAT(Told()[1].toStdString(), HasSubstr(named));
    EXPECT_EQ(window.BarLines->text(), "2 lines");
    EXPECT_EQ(Cell(window.TextView, 1, 1), "two");
    testsupport::ClickRow(window.PageView, Row(window.PageView, 1));
    testsupport::ClickRow(window.PageView, Row(window.PageView, 0));
    EXPECT_EQ(Told().size(), 2);

    // An edit of a good text changes its element alone.
    testsupport::ClickRow(window.TextView, Row(window.TextView, 1));
    dialogs.answerAs<frmStringEdit>([](frmStringEdit& edit) {
        edit.TextEdit->setPlainText("TWO");
        edit.btnOK->click();
    });
    window.mnuStrEdit_Click();
    const QString saved = restest::DataPath("t/440002.xml");
    prompts.answerFile(saved, 1);
    ASSERT_TRUE(window.Save());
    std::string expected = kBadIds;
    // The saved file must equal the input except for this one text, so the bad elements are
    // written back exactly as they were; 5 is the length of ">two<".
    expected.replace(expected.find(">two<"), 5, ">TWO<");
    EXPECT_EQ(testsupport::readFile(saved.toStdString()), expected);
}

// Reload names every language file read with a fault in its one message,
// not only the last; the pages of all three are read all the same.
TEST_F(frmResEditorReadingTest, ReloadNamesEveryFileReadWithAFault) {
    mdlCommon::Settings().SetDescLangID(44);
    mdlCommon::Settings().SetLoadDescriptions(true);
    // Each file also holds a page with the id "p4400NN", which is no number, so each file's read
    // has a fault.
    const QStringList names{"440001.xml", "440002.xml", "440003.xml"};
    for (const QString& name : names)
        WriteLanguageFile(name.toStdString(),
                          Language(44, Page("17", "Names", Text("1", name.toStdString())) +
                                           Page("p" + name.left(6).toStdString(), "Bad", "")));
    restest::OpenDataFolder();
    window.show();
    QCoreApplication::processEvents(); // the toolbar lays its buttons out
    // One message names all three files, and text 17/1 ends as "440003.xml", so the files are read
    // in name order and the last one wins.
    QTest::mouseClick(window.MainToolbar->widgetForAction(window.actReload), Qt::LeftButton);
    ASSERT_EQ(Told().size(), 1);
    for (const QString& name : names)
        EXPECT_THAT(Told().first().toStdString(), HasSubstr(name.toStdString()));
    EXPECT_EQ(DescServer().GetString2(17, 1), "440003.xml");
}

// Opened through the Open button: a file holding a NUL byte, whose bytes
// after it the reader would never see, and a file cut short are refused
// with their cause, and no page of them is listed.
TEST_F(frmResEditorReadingTest, AFileWithANulOrCutShortIsRefusedNamingItsCause) {
    // Two fixture files hold a NUL byte, and one written file stops inside a text element; each
    // pairs with part of the message it must give.
    const std::pair<QString, std::string> cases[] = {
        {QStringLiteral(ZORV_FIXTURES_DIR "/../fuzz/language/page-after-a-nul-refused.xml"),
         "U+0000 (NUL)"},
        {QStringLiteral(ZORV_FIXTURES_DIR
                        "/../fuzz/language/text-outside-the-root-then-a-nul-refused.xml"),
         "U+0000 (NUL)"},
        {WriteLanguageFile("440002.xml",
                           "<language id=\"44\">\n<page id=\"17\">\n<t id=\"1\">Hawk</t>\n<t "
                           "id=\"2\">Ki"),
         "Error opening file: The file ends before the element <t> opened on line 4 is "
         "closed.\nSource: <t id=\"2\">Ki Line: 4"},
    };
    const QString good =
        WriteLanguageFile("440001.xml", Language(44, Page("1", "Ships", Text("1", "Hawk"))));
    window.show();
    QCoreApplication::processEvents(); // the toolbar lays its buttons out
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(says);
        // Each case starts from the good file, so an empty page list shows that the refused file
        // cleared the list rather than left it unchanged.
        window.OpenFile(good);
        ASSERT_EQ(window.PageView->model()->rowCount(), 1);
        const qsizetype before = Told().size();
        prompts.answerFile(path, 1);
        // Clicks inside the Open button, whose file prompt is answered with the case's path.
        QTest::mouseClick(window.btnOpen, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        ASSERT_EQ(Told().size(), before + 1);
        EXPECT_THAT(Told().back().toStdString(), HasSubstr(says));
        EXPECT_EQ(window.PageView->model()->rowCount(), 0);
    }
}

} // namespace
