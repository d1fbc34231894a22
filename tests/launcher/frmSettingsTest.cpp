/*
 * Drives the settings dialog frmSettings: filling its fields from stored values, checking a typed
 * language number, storing on OK and nothing on Cancel, linking its checkboxes, and a game path
 * that follows the data folder until one is chosen. Each test uses the one dialog the fixture
 * builds, with scripted prompts that record each message box. The tests expect OK to close the
 * dialog with ModalResult 1, a refused language to leave it open with 0, and Cancel to give 2.
 * ShowSettings is called before any field is read, since it loads them.
 */
#include "launcher/frmSettings.h"

#include "common/mdlCommonGlobals.h"
#include "gamefiles/mdlZorvVFS.h"
#include "launcher/VFSFileList.h"
#include "platform/ScriptedPrompts.h"
#include "shell/mdlZorvConst.h"
#include "support/TestFolders.h"
#include "support/TypedKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

using launcher::frmSettings;
using mdlCommon::Settings;

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

class SettingsDialogTest : public testing::Test {
protected:
    // Members are built before the constructor body runs, so the dialog already exists when
    // InitArrays is called.
    SettingsDialogTest() { mdlZorvConst::InitArrays(); }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts installed{prompts};
    frmSettings dialog;
};

bool gamePathStored() {
    // Checks the stored registry value itself, not ZorvEXEPath(), which also returns the default
    // derived from the data folder.
    return Settings().ReadRegValue("ZorvEXEPath", platform::REG_SZ).isValid();
}

void retype(QLineEdit* field, const QString& text) {
    // Selects all first so the typed text replaces the field instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, text);
}

QString folder(const char* name) {
    const auto path = testsupport::dataDir() / name;
    // Creates the folder under the test data folder; one that already exists is left as it is.
    std::filesystem::create_directories(path);
    return QString::fromStdString(path.string());
}

} // namespace

// A stored 49 shows as its list entry, "49 - German"; 7, which is not in the list, leaves no entry
// chosen and shows as plain text.
TEST_F(SettingsDialogTest, ShowsTheStoredValues) {
    Settings().SetZorvPath("/games/zorv");
    Settings().SetDescLangID(49);
    Settings().SetCustomProgram("/opt/tool");
    dialog.ShowSettings(false, nullptr);
    EXPECT_EQ(dialog.DataDir->text(), "/games/zorv");
    // The game the program starts, also when it is the data folder's default.
    EXPECT_EQ(dialog.ZorvPathEdit->text(), "/games/zorv/zorv.exe");
    EXPECT_EQ(dialog.EditorEdit->text(), "/opt/tool");
    // Three languages are listed, English first.
    EXPECT_EQ(dialog.cmbLangID->count(), 3);
    EXPECT_EQ(dialog.cmbLangID->itemText(0), "44 - English");
    EXPECT_EQ(dialog.cmbLangID->currentText(), "49 - German");

    Settings().SetDescLangID(7);
    dialog.ShowSettings(false, nullptr);
    EXPECT_EQ(dialog.cmbLangID->currentIndex(), -1);
    EXPECT_EQ(dialog.cmbLangID->currentText(), "7");
}

// Accepted: optional blanks around, leading zeros and a minus. Refused: letters, empty text, a
// fraction, hex, a plus sign, an exponent and 2147483648, one past the largest 32-bit int.
TEST_F(SettingsDialogTest, LanguageNumbersAreDecimalWholeNumbers) {
    EXPECT_EQ(launcher::ParseLanguageId("7"), 7);
    EXPECT_EQ(launcher::ParseLanguageId(" 044 "), 44);
    EXPECT_EQ(launcher::ParseLanguageId("-3"), -3);
    for (const char* refused : {"abc", "", "7.5", "0x10", "+7", "2147483648", "1e3"})
        EXPECT_FALSE(launcher::ParseLanguageId(refused)) << refused;
}

// "abc" gives one message and leaves the dialog open with result 0; "7" then closes it with result
// 1.
TEST_F(SettingsDialogTest, ATypedLanguageIsCheckedAndStoredAsANumber) {
    Settings().SetLoadDescriptions(false);
    dialog.ShowSettings(false, nullptr);
    dialog.cmbLangID->setEditText("abc");
    dialog.btnOK->click();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text,
              "Lang ID: Entered value is incorrect. It must be whole or decimal number.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ModalResult, 0);

    dialog.cmbLangID->setEditText("7");
    dialog.btnOK->click();
    EXPECT_EQ(dialog.ModalResult, 1);
    EXPECT_FALSE(dialog.isVisible());
    // Read from the registry directly to show the value is kept there as a number under the
    // current user's key.
    const auto stored = platform::RegKey::root(platform::Hive::HKEY_CURRENT_USER)
                            .openKey("software\\Zorv DIV Avuruz")
                            .number("DescLanguage");
    EXPECT_EQ(stored, 7);
}

// The first OK is refused for its language; the second must still scan the new folder, which holds
// one file listed with a backslash.
TEST_F(SettingsDialogTest, AChangedFolderIsScannedEvenAfterARefusedLanguage) {
    Settings().SetLoadDescriptions(false);
    const QString fresh = folder("fresh");
    testsupport::writeFile(testsupport::dataDir() / "fresh" / "types" / "TShips.txt", "1;0;\n");
    dialog.ShowSettings(false, nullptr);
    dialog.DataDir->setText(fresh);
    dialog.cmbLangID->setEditText("abc");
    dialog.btnOK->click();
    dialog.cmbLangID->setEditText("44");
    dialog.btnOK->click();
    const QList<launcher::VFSFileRow> rows = launcher::ListFiles();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].vfsName, "types\\TShips.txt");
}

// Checking direct draw checks and locks double buffer; unchecking unlocks it but leaves it
// checked.
TEST_F(SettingsDialogTest, DoubleBufferFollowsDirectDraw) {
    Settings().SetUseDirectDraw(false);
    Settings().SetUseDoubleBuffer(false);
    dialog.ShowSettings(false, nullptr);
    EXPECT_TRUE(dialog.chkUseDBuf->isEnabled());
    dialog.chkUseDD->click();
    EXPECT_TRUE(dialog.chkUseDBuf->isChecked());
    EXPECT_FALSE(dialog.chkUseDBuf->isEnabled());
    dialog.chkUseDD->click();
    EXPECT_TRUE(dialog.chkUseDBuf->isChecked());
    EXPECT_TRUE(dialog.chkUseDBuf->isEnabled());
}

// The browse button fills the field from the scripted file answer; after clearing it Cancel must
// store neither value.
TEST_F(SettingsDialogTest, CancelStoresNothing) {
    Settings().SetCustomProgram("/opt/tool");
    prompts.answerFile("/opt/other");
    dialog.ShowSettings(false, nullptr);
    dialog.btnEditorBrowse->click();
    EXPECT_EQ(dialog.EditorEdit->text(), "/opt/other");
    dialog.EditorEdit->clear();
    dialog.btnCancel->click();
    EXPECT_EQ(dialog.ModalResult, 2);
    EXPECT_EQ(Settings().CustomProgram(), "/opt/tool");
}

// A language number typed at the keys and taken with Enter is stored as
// typed, never as an entry it resembles; one that is no number is refused
// with the dialog left open and the values before it stored.
TEST_F(SettingsDialogTest, ALanguageTypedAndEnteredByKeys) {
    // Descriptions are on so the language box is enabled and reachable by Tab.
    Settings().SetLoadDescriptions(true);
    const QString old = folder("old");
    Settings().SetZorvPath(old);
    const int32_t language = Settings().DescLangID();
    const auto typeLanguage = [](frmSettings& settings, const QString& language) {
        settings.ShowSettings(false, nullptr);
        // The keyboard starts in the data folder field, where the new folder is typed.
        ASSERT_EQ(testsupport::KeyboardIn(&settings), settings.DataDir);
        testsupport::TypeHere(folder("other"));
        // Five Tabs lead from the data folder field to the language box in the dialog's tab order.
        for (int i = 0; i < 5; ++i)
            testsupport::PressKeyHere(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), settings.cmbLangID);
        testsupport::PressKeyHere(Qt::Key_A, Qt::ControlModifier);
        testsupport::TypeHere(language);
        testsupport::PressKeyHere(Qt::Key_Return);
    };
    typeLanguage(dialog, "abc");
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    // The refused language is not stored, but the new folder is.
    EXPECT_EQ(Settings().DescLangID(), language);
    EXPECT_EQ(Settings().ZorvPath(), folder("other"));
    testsupport::PressKeyHere(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());

    // "4" resembles the start of "44 - English" yet must be stored as 4.
    for (const char* typed : {"7", "4"}) {
        frmSettings settings;
        typeLanguage(settings, typed);
        EXPECT_EQ(settings.ModalResult, 1) << typed;
        EXPECT_EQ(Settings().DescLangID(), QString(typed).toInt());
    }
}

// Unchecking the switch disables the language box; OK then stores descriptions off and shows no
// message.
TEST_F(SettingsDialogTest, ClearedLanguageSwitchEmptiesTheStrings) {
    Settings().SetLoadDescriptions(true);
    dialog.ShowSettings(false, nullptr);
    dialog.chkLoadDesc->click();
    EXPECT_FALSE(dialog.cmbLangID->isEnabled());
    dialog.btnOK->click();
    EXPECT_FALSE(Settings().LoadDescriptions());
    EXPECT_TRUE(prompts.messages().empty());
}

// The default game path is shown and follows the data folder typed above it;
// OK with it stores nothing, so the game keeps following the folder.
TEST_F(SettingsDialogTest, TheDefaultGamePathFollowsTheDataFolderAndIsNotStored) {
    // The default game path is the data folder plus "/zorv.exe", updated as the folder is typed;
    // OK stores no game path, so ZorvEXEPath() follows the new folder.
    Settings().SetLoadDescriptions(false);
    const QString first = folder("first");
    const QString second = folder("second");
    Settings().SetZorvPath(first);
    dialog.ShowSettings(false, nullptr);
    EXPECT_EQ(dialog.ZorvPathEdit->text(), first + "/zorv.exe");
    retype(dialog.DataDir, second);
    EXPECT_EQ(dialog.ZorvPathEdit->text(), second + "/zorv.exe");
    dialog.btnOK->click();
    EXPECT_FALSE(gamePathStored());
    EXPECT_EQ(Settings().ZorvEXEPath(), second + "/zorv.exe");
}

// A game path of the user's own is stored and stays when the folder changes.
TEST_F(SettingsDialogTest, AChosenGamePathIsStoredAndKept) {
    // A typed game path is stored, and a later folder change neither alters the field nor the
    // stored path.
    Settings().SetLoadDescriptions(false);
    const QString first = folder("first");
    Settings().SetZorvPath(first);
    dialog.ShowSettings(false, nullptr);
    retype(dialog.ZorvPathEdit, "/opt/zorv/start.sh");
    dialog.btnOK->click();
    EXPECT_EQ(Settings().ZorvEXEPath(), "/opt/zorv/start.sh");

    dialog.ShowSettings(false, nullptr);
    EXPECT_EQ(dialog.ZorvPathEdit->text(), "/opt/zorv/start.sh");
    retype(dialog.DataDir, folder("second"));
    EXPECT_EQ(dialog.ZorvPathEdit->text(), "/opt/zorv/start.sh");
    dialog.btnOK->click();
    EXPECT_EQ(Settings().ZorvEXEPath(), "/opt/zorv/start.sh");
}
