// The Text Resource Editor driven by keys and clicks on rows.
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
#include <QTreeView>

using restest::Language;
using restest::Page;
using restest::Text;
using restest::WriteLanguageFile;
using testing::HasSubstr;

namespace {

class frmResEditorReadingTest : public testing::Test {
protected:
    void SetUp() override {
        ResetDescServer();
        mdlZorvConst::InitArrays();
        mdlCommon::Settings().SetZorvPath(restest::DataPath(""));
        window.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    void TearDown() override { ResetDescServer(); }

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
    testsupport::ClickRow(window.PageView, Row(window.PageView, 1));
    QTest::keyClick(window.PageView, Qt::Key_Return);
    EXPECT_EQ(seenPage, "Lasers");

    QString seenText;
    dialogs.answerAs<frmStringEdit>([&](frmStringEdit& edit) {
        seenText = edit.TextEdit->toPlainText();
        edit.reject();
    });
    testsupport::ClickRow(window.PageView, Row(window.PageView, 0));
    testsupport::ClickRow(window.TextView, Row(window.TextView, 1));
    QTest::keyClick(window.TextView, Qt::Key_Enter);
    EXPECT_EQ(seenText, "Kite");
    EXPECT_EQ(dialogs.shown(), (QStringList{"frmPageEdit", "frmStringEdit"}));

    // Beside the rows nothing is chosen, and Enter opens nothing.
    testsupport::ClickBesideRows(window.TextView);
    QTest::keyClick(window.TextView, Qt::Key_Return);
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(Told().isEmpty());
}

} // namespace
