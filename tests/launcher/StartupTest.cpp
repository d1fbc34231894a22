/*
 * Checks what start-up does before the launcher window is used. It copies the game path from the
 * machine-wide key into the user's settings. It gathers every language-file failure into one
 * message and leaves the texts that were read in use. A missing active mod catalog only warns, and
 * the command line is still handled. The fixture scripts every prompt, so messages are recorded
 * rather than shown, and it records the actions the launcher is asked for. The last tests cover
 * the loaded-files list, the About window and BrowserCommand.
 */
#include "launcher/Main.h"

#include "launcher/GameData.h"

#include "LauncherTestSupport.h"
#include "common/mdlCommonGlobals.h"
#include "launcher/frmAbout.h"
#include "launcher/frmFiles.h"
#include "launcher/frmMain2.h"
#include "platform/ScriptedPrompts.h"
#include "platform/widgets/QtPrompts.h"
#include "resources/clsDescServer.h"
#include "shell/widgets/frmWait.h"
#include "support/ModalDriver.h"
#include "support/TestFolders.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using mdlCommon::Settings;
using platform::Hive;
using platform::RegKey;

namespace {

// Members are built in declaration order, so `prompts` exists before `installed` takes it, and
// they are destroyed in reverse, so the scope ends before the prompts it refers to.
class StartupTest : public testing::Test {
protected:
    void setGamePath(const QString& path) {
        // Writes the folder under the machine-wide key; the first test reads it back as the user's
        // "DataPath".
        RegKey::root(Hive::HKEY_LOCAL_MACHINE)
            .createKey("SOFTWARE\\Ormalis Software\\Zorv")
            .setText("path", path);
    }
    // The data folder's language file, with page 17 holding the texts given.
    void writeNames(const std::string& texts) {
        // Every call rewrites the whole file, so page 17 holds only the texts of the last call.
        testsupport::writeFile(testsupport::dataDir() / "t" / "440001.xml",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language id=\"44\">\n"
                               "<page id=\"17\" title=\"Names\" descr=\"\">\n" +
                                   texts + "</page>\n</language>\n");
    }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts installed{prompts};
    // Each entry is one action the launcher was asked to run, such as "tfile:TShips.txt".
    launchertest::RecordingActions actions;
};

} // namespace

// No language file is written here, so loading resources fails. Only the fixed start and end of
// the one message are pinned; the error detail between them is left open.
TEST_F(StartupTest, CopiesTheGamePathAndWarnsWithoutLanguageFiles) {
    const QString data = QString::fromStdString(testsupport::dataDir().string());
    setGamePath(data);
    const auto launcher = launcher::Main(actions, {});
    ASSERT_TRUE(launcher);
    EXPECT_TRUE(launcher->isVisible());
    EXPECT_EQ(
        RegKey::root(Hive::HKEY_CURRENT_USER).openKey("software\\Zorv DIV Avuruz").text("DataPath"),
        data);
    const auto messages = prompts.messages();
    // ASSERT rather than EXPECT, so an empty list stops the test before messages[0] is read.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, platform::PromptIcon::Critical);
    EXPECT_TRUE(messages[0].text.startsWith("Error loading resources: \n\n"));
    EXPECT_TRUE(
        messages[0].text.endsWith("\n\nObject descriptions and names will be unavailable."));
}

// A text whose id is not a number is named, and the other texts of the file
// stay in use: the message must not say that names are unavailable.
TEST_F(StartupTest, ABadTextIdKeepsTheOtherNamesAndSaysSo) {
    const QString data = QString::fromStdString(testsupport::dataDir().string());
    // "x1" is not a number while "1" is, so one text is refused and the other must still load.
    writeNames("<t id=\"1\">Wasp</t>\n<t id=\"x1\">bad</t>\n");
    setGamePath(data);
    const auto launcher = launcher::Main(actions, {});
    ASSERT_TRUE(launcher);
    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("x1")) << messages[0].text.toStdString();
    EXPECT_FALSE(messages[0].text.contains("unavailable")) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.endsWith("\n\nThe texts read are used for object descriptions "
                                          "and names."));
    // Page 17, text 1 is the good entry of the file, so "Wasp" shows that the refused id did not
    // discard the rest.
    EXPECT_EQ(DescServer().GetString2(17, 1, {}), "Wasp");
}

// The start-up's wait window stays above every window; its messages must not
// lie under it while the program waits for the person.
TEST_F(StartupTest, NoMessageIsCoveredByTheWaitWindow) {
    const QString data = QString::fromStdString(testsupport::dataDir().string());
    // The XML stops inside a tag, so reading fails and start-up has an error to show.
    testsupport::writeFile(testsupport::dataDir() / "t" / "440001.xml",
                           "<language id=\"44\"><page");
    setGamePath(data);
    // Real message boxes are shown for this test, so the ModalDriver can see each box while the
    // wait window's visibility is checked.
    platform::QtPrompts boxes;
    platform::ScopedPrompts shown{boxes};
    testsupport::ModalDriver person;
    QStringList waitShownUnder;
    // Runs for each box the driver meets and records its text only while the wait window is up and
    // visible.
    person.onBox = [&](QMessageBox& box) {
        if (mdlCommon::WaitWindow() && mdlCommon::WaitWindow()->isVisible())
            waitShownUnder << box.text();
    };
    const auto launcher = launcher::Main(actions, {});
    ASSERT_TRUE(launcher);
    ASSERT_EQ(person.boxes.size(), 1);
    EXPECT_TRUE(person.boxes[0].startsWith("Error loading resources: "));
    EXPECT_EQ(waitShownUnder, QStringList());
    // The launcher here is a real shown window, so it is closed before the fixture goes away.
    launcher->close();
}

// Every language file that cannot be read is named in the one message, not
// only the last; the texts of the others are used.
TEST_F(StartupTest, EveryUnreadableLanguageFileIsNamed) {
    const QString data = QString::fromStdString(testsupport::dataDir().string());
    writeNames("<t id=\"1\">Wasp</t>\n");
    const auto t = testsupport::dataDir() / "t";
    // The file ends inside a text, so it cannot be parsed.
    testsupport::writeFile(t / "440002.xml", "<language id=\"44\"><page id=\"7\"><t id=\"1\">cut");
    // A bare "&" is not well-formed XML, so this file fails too, but for another reason than the
    // one before.
    testsupport::writeFile(t / "440003.xml",
                           "<language id=\"44\"><page id=\"7\"><t id=\"1\">A & B</t></page>"
                           "</language>");
    setGamePath(data);
    const auto launcher = launcher::Main(actions, {});
    ASSERT_TRUE(launcher);
    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), 1u);
    const QString text = messages[0].text;
    EXPECT_TRUE(text.contains("440002.xml")) << text.toStdString();
    EXPECT_TRUE(text.contains("440003.xml")) << text.toStdString();
    // 440001.xml is readable, so naming it would mean the message lists every file rather than the
    // failed ones.
    EXPECT_FALSE(text.contains("440001.xml")) << text.toStdString();
    EXPECT_EQ(DescServer().GetString2(17, 1, {}), "Wasp");
}

TEST_F(StartupTest, AMissingModCatalogOnlyWarns) {
    const QString data = QString::fromStdString(testsupport::dataDir().string());
    writeNames("<t id=\"1\">A</t>\n");
    setGamePath(data);
    // The active mod's catalog is looked up as "<data>/mods/gone.cat", and no such file exists.
    RegKey::root(Hive::HKEY_LOCAL_MACHINE)
        .createKey("SOFTWARE\\Brannox\\Zorv")
        .setText("ModName", "gone");
    const auto launcher = launcher::Main(actions, {"-tfile", "TShips.txt"});
    ASSERT_TRUE(launcher);
    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0].text,
        QString("Warning:\nError loading active mod \"%1/mods/gone.cat\".\nThis is not fatal. "
                "Maybe your \"Directory with data\" is different from real Zorv path?")
            .arg(data));
    // The command-line action still runs after the warning, so the failure did not stop start-up.
    EXPECT_EQ(actions.calls, QStringList{"tfile:TShips.txt"});
}

// The empty folder yields no row; only the two files are listed, and the expected text shows a
// root file as "\readme.txt".
TEST_F(StartupTest, FileListNamesTheFilesAndTheMod) {
    testsupport::writeFile(testsupport::dataDir() / "types" / "TShips.txt", "1;0;\n");
    testsupport::writeFile(testsupport::dataDir() / "readme.txt", "x");
    std::filesystem::create_directories(testsupport::dataDir() / "empty");
    Settings().SetZorvPath(QString::fromStdString(testsupport::dataDir().string()));
    // The files are opened from the data path just set; frmFiles lists what this call loaded.
    launcher::OpenGameFiles();
    launcher::frmFiles files;
    files.ShowFiles(false, nullptr);
    EXPECT_EQ(files.ActiveModEdit->text(), "(none)");
    QStringList names;
    for (int i = 0; i < files.View->topLevelItemCount(); ++i)
        names << files.View->topLevelItem(i)->text(0);
    // Sorted because the test does not pin the order of the rows.
    names.sort();
    EXPECT_EQ(names, (QStringList{"\\readme.txt", "types\\TShips.txt"}));
}

// Tab 0 shows the credits; tab 1 replaces them with one line per library.
TEST_F(StartupTest, AboutShowsTheThreeLibraries) {
    launcher::frmAbout about;
    EXPECT_TRUE(about.Credits->toPlainText().startsWith("DIV Avuruz"));
    about.TabStrip1->setCurrentIndex(1);
    const QStringList lines = about.Credits->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Zorv FileDriver (zorvfd.dll): ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Zorv VirtualFileSystem (zorvvfs.dll): "));
    EXPECT_TRUE(lines[2].startsWith("Zorv Objects (zorvobjects.dll): "));
    EXPECT_EQ(lines[2].count('.'), 3 + 1) << "four-part version after the file name";
    about.TabStrip1->setCurrentIndex(0);
    // Leaving the tab and coming back must rebuild the list rather than append to it, so the count
    // stays 3.
    about.TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(about.Credits->toPlainText().split('\n').size(), 3);
}

// "%1" is replaced where it stands; a command without it gets the address after a space.
TEST(AboutTest, BrowserCommandTakesTheAddress) {
    EXPECT_EQ(launcher::BrowserCommand("firefox %1", "x"), "firefox x");
    EXPECT_EQ(launcher::BrowserCommand("open \"%1\" --new", "x"), "open \"x\" --new");
    EXPECT_EQ(launcher::BrowserCommand("xdg-open", "x"), "xdg-open x");
}
