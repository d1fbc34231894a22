// A text added in the Text Resource Editor stands on a line of its own at
// the end of its page, indented as the text before it, whatever ends the
// page; the file keeps its own line ends and indentation.
#include "common/mdlCommonGlobals.h"
#include "platform/ScriptedPrompts.h"
#include "platform/widgets/DialogRunner.h"
#include "resources/ResourceTestSupport.h"
#include "resources/clsDescServer.h"
#include "resources/widgets/frmResEditor.h"
#include "resources/widgets/frmStringEdit.h"
#include "shell/mdlZorvConst.h"
#include "support/ClickRows.h"
#include "support/ContextMenus.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

// Each test starts and ends with the description server reset. The game path points at the test
// data and the description language is 44.
class AddedTextKeepsLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        ResetDescServer();
        mdlZorvConst::InitArrays();
        mdlCommon::Settings().SetZorvPath(restest::DataPath(""));
        mdlCommon::Settings().SetDescLangID(44);
    }
    void TearDown() override { ResetDescServer(); }

    // Add text from the text list's popup menu, answered with an id and a text.
    void AddText(frmResEditor& window, const QString& id, const QString& text) {
        // The answer is queued before the menu is used because "Add text..." opens frmStringEdit
        // as a dialog. The scripted answer fills in id and text and presses OK.
        dialogs.answerAs<frmStringEdit>([=](frmStringEdit& edit) {
            edit.IDEdit->setText(id);
            edit.TextEdit->setPlainText(text);
            edit.btnOK->click();
        });
        // The right-click lands on the first text row, so the popup offered is the one for a text
        // row.
        const QPoint onText =
            testsupport::RowPoint(window.TextView, window.TextView->model()->index(0, 0));
        QMenu* menu = testsupport::RightClick(window.TextView, onText);
        ASSERT_TRUE(testsupport::ChooseItem(menu, QStringLiteral("Add text...")));
    }

    // Saves plain through the toolbar; the bytes written.
    std::string SaveAs(frmResEditor& window, const std::string& name) {
        // The file answer is queued before the save is triggered because the save asks where to
        // write. The bytes are returned so a test can check the exact layout.
        const QString path = restest::DataPath("t/" + name);
        prompts.answerFile(path, 1);
        window.actSave->trigger();
        return testsupport::readFile(path.toStdString());
    }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts scoped{prompts};
    platform::ScriptedDialogs dialogs;
};

// The page uses CRLF and tabs, and its last text is followed by a comment. The new text must
// follow the comment on its own line with the "\t\t" indent of the text before it, keeping CRLF.
TEST_F(AddedTextKeepsLayoutTest, ATextAddedAfterACommentStandsOnALineOfItsOwn) {
    const std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<language id=\"44\">\r\n"
                             "\t<page id=\"1\" title=\"Ships\" descr=\"\">\r\n"
                             "\t\t<t id=\"1\">Hawk</t>\r\n"
                             "\t\t<!-- c -->\r\n"
                             "\t</page>\r\n"
                             "</language>\r\n";
    frmResEditor window;
    // Keeps Qt from deleting a window that lives on the stack when it is closed.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.OpenFile(restest::WriteLanguageFile("440001.xml", file));
    // Selecting the page loads its texts into TextView; AddText needs a row 0 there to
    // right-click.
    testsupport::ClickRow(window.PageView, window.PageView->model()->index(0, 0));
    AddText(window, QStringLiteral("2"), QStringLiteral("Eagle"));
    // Two rows: Hawk and the added Eagle.
    EXPECT_EQ(window.TextView->model()->rowCount(), 2);

    const std::string saved = SaveAs(window, "440002.xml");
    EXPECT_EQ(saved, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                     "<language id=\"44\">\r\n"
                     "\t<page id=\"1\" title=\"Ships\" descr=\"\">\r\n"
                     "\t\t<t id=\"1\">Hawk</t>\r\n"
                     "\t\t<!-- c -->\r\n"
                     "\t\t<t id=\"2\">Eagle</t>\r\n"
                     "\t</page>\r\n"
                     "</language>\r\n");
    // The streamed message is built only when the check fails, which is also when the list has a
    // front entry.
    EXPECT_TRUE(prompts.messages().empty()) << prompts.messages().front().text.toStdString();

    // Reopening and saving again must give the same bytes, so the added line reads back as an
    // ordinary text and a round trip changes nothing.
    frmResEditor reopened;
    reopened.setAttribute(Qt::WA_DeleteOnClose, false);
    reopened.OpenFile(restest::DataPath("t/440002.xml"));
    testsupport::ClickRow(reopened.PageView, reopened.PageView->model()->index(0, 0));
    // Column 1 holds the text; column 0 is the id.
    EXPECT_EQ(reopened.TextView->model()->index(1, 1).data().toString(), "Eagle");
    EXPECT_EQ(SaveAs(reopened, "440003.xml"), saved);
}

} // namespace
