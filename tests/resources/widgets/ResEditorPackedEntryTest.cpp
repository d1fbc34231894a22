// A packed language file inside a catalog, named with an upper-case
// extension, saved back from the Text Resource Editor.
#include "common/mdlCommonGlobals.h"
#include "common/widgets/SaveFlow.h"
#include "gamefiles/mdlZorvObjects.h"
#include "gamefiles/widgets/frmCATDialog.h"
#include "platform/ScriptedPrompts.h"
#include "platform/widgets/DialogRunner.h"
#include "resources/ResourceTestSupport.h"
#include "resources/widgets/frmResEditor.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

// The entry path names "T\440004.PCK" inside mycat.cat. Saving it back passes through frmCATDialog
// and then a question that the entry exists, which is answered Yes.
TEST(ResEditorPackedEntry, AnUpperCasePckEntryIsSavedPacked) {
    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts scoped{prompts};
    platform::ScriptedDialogs dialogs;
    const QString catalog = restest::DataPath("mycat.cat");
    const QString entry = catalog + "::T\\440004.PCK";
    const std::string xml =
        restest::Language(44, restest::Page("17", "Ships", restest::Text("1", "Hello")));
    ASSERT_TRUE(mdlZorvObjects::Zorv_EncodeXMLFile(entry, QByteArray::fromStdString(xml), 2));
    // The data file starts with these two bytes after the packed write; the same check after the
    // save shows the entry was written packed again.
    ASSERT_TRUE(
        testsupport::readFile(testsupport::dataDir() / "mycat.dat").starts_with("\x1f\x8b"));

    frmResEditor window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.OpenFile(entry);
    QString proposedName, proposedType;
    // Records what the catalog dialog proposes before pressing OK; the upper-case extension must
    // still give the packed filter.
    dialogs.answerAs<frmCATDialog>([&](frmCATDialog& dialog) {
        proposedName = dialog.findChild<QComboBox*>("cmbFileName")->currentText();
        proposedType = dialog.findChild<QComboBox*>("cmbFilter")->currentText();
        dialog.findChild<QPushButton*>("btnOK")->click();
    });
    // Answers the one question the save asks: that the entry already exists.
    prompts.answer(platform::PromptAnswer::Yes);
    EXPECT_TRUE(window.Save());

    EXPECT_EQ(proposedName, "440004.PCK");
    EXPECT_EQ(proposedType, "Zorv Resource Files - packed (*.pck)");
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text,
              SaveFlow::Question(gamefiles::SaveResult::FileExists, entry));
    // The catalog's index begins with the entry name, its case kept, followed by a space.
    EXPECT_TRUE(
        testsupport::readFile(testsupport::dataDir() / "mycat.cat").starts_with("T\\440004.PCK "));
    EXPECT_TRUE(
        testsupport::readFile(testsupport::dataDir() / "mycat.dat").starts_with("\x1f\x8b"));
}
