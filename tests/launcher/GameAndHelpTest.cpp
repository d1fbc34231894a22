// Starting the game and showing the help from every place that offers them:
// what cannot be done is told, in the window it was asked from.
#include "common/mdlCommonGlobals.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "launcher/LauncherView.h"
#include "launcher/ProgramActions.h"
#include "launcher/frmMain2.h"
#include "launcher/frmSettings.h"
#include "platform/ScriptedPrompts.h"
#include "shell/mdlZorvConst.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"
#include "support/ClickRows.h"
#include "support/TestFolders.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include <QDesktopServices>
#include <QDir>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using mdlCommon::Settings;
using platform::PromptIcon;

namespace {

// Failures show texts as text.
std::string Text(const QString& text) {
    return text.toStdString();
}

class GameAndHelp : public testing::Test {
protected:
    GameAndHelp() {
        // The game's folder becomes the test's data folder, so GamePath names zorv.exe there, and
        // the first test expects that program not to start.
        mdlZorvConst::InitArrays();
        Settings().SetZorvPath(QString::fromStdString(testsupport::dataDir().string()));
    }

    QString GamePath() const { return Settings().ZorvPath() + "/zorv.exe"; }

    // A double click on the launcher's icon of that key.
    static void DoubleClickItem(launcher::frmMain2& window, const QString& key) {
        // The window gets a fixed size and is shown before the click, so the view has laid-out
        // rows to double-click.
        window.resize(600, 400);
        window.show();
        const QListWidgetItem* item = mdlComFunctions::GetListItemByKey(window.View, key);
        ASSERT_TRUE(item) << Text(key);
        // The item's row gives the model index that is double-clicked.
        testsupport::DoubleClickRow(window.View,
                                    window.View->model()->index(window.View->row(item), 0));
    }
    static void ClickToolButton(QMainWindow& window, const char* key) {
        window.show();
        testsupport::ClickToolButton(&window, key);
    }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts installed{prompts};
    launcher::ProgramActions actions;
};

// No program to show a page with: nothing on the search path, no browser named.
class NoBrowser {
public:
    NoBrowser() {
        // Each variable's value, or the fact that it was unset, is saved, so the destructor can
        // restore exactly the earlier state.
        for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER"})
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                           ? std::optional(qgetenv(name))
                                           : std::nullopt);
        // PATH points only at a new empty temporary folder, so a search on it finds no program.
        qputenv("PATH", m_empty.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    ~NoBrowser() {
        for (const auto& [name, value] : m_saved)
            value ? qputenv(name, *value) : qunsetenv(name);
    }
    // Copying is deleted so that only one object restores the variables.
    NoBrowser(const NoBrowser&) = delete;
    NoBrowser& operator=(const NoBrowser&) = delete;

private:
    QTemporaryDir m_empty;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

} // namespace

// The launcher's item and both editors' toolbar buttons report a game that
// cannot be started alike, each under its own window's title.
TEST_F(GameAndHelp, AGameThatCannotStartIsReportedFromEveryPlace) {
    // Each place builds its window inside its lambda, so that window is destroyed when the lambda
    // returns, after its message was recorded.
    const std::vector<std::pair<QString, std::function<void()>>> places = {
        {"Zorv Editor",
         [this] {
             launcher::frmMain2 window(actions);
             DoubleClickItem(window, "zorv");
         }},
        {"DIV Avuruz",
         [] {
             frmTXTEditor window;
             ClickToolButton(window, "zorv");
         }},
        {"Ruvaze Rezivo",
         [] {
             frmGalaxyEditor window;
             ClickToolButton(window, "zorv");
         }},
    };
    for (const auto& [title, start] : places) {
        // The count is taken before each start, so every place must add exactly one message.
        const size_t before = prompts.messages().size();
        start();
        ASSERT_EQ(prompts.messages().size(), before + 1) << Text(title);
        const auto told = prompts.messages().back();
        EXPECT_EQ(told.title, title);
        EXPECT_EQ(told.icon, PromptIcon::Critical);
        // Only the start of the text is compared; whatever follows "cannot be started" may differ.
        EXPECT_TRUE(told.text.startsWith("Error starting program:\n\nthe program \"" + GamePath() +
                                         "\" cannot be started"))
            << Text(told.text);
    }
}

TEST_F(GameAndHelp, WithoutAProgramForWebPagesTheHelpSaysWhichPageItCouldNotShow) {
    const NoBrowser none;
    // The trailing slash lets page names be appended directly to the help folder.
    const QString help =
        QDir(QString::fromStdString(testsupport::programDir().string())).filePath("help/");
    launcher::frmMain2 window(actions);
    DoubleClickItem(window, "help");
    launcher::frmSettings settings;
    settings.ShowSettings(false, &window);
    QTest::mouseClick(settings.btnHelp, Qt::LeftButton, {}, settings.btnHelp->rect().center());
    settings.close();

    const auto told = prompts.messages();
    // The first message comes from the launcher's help item and the second from the settings' help
    // button; both carry the launcher's title.
    ASSERT_EQ(told.size(), 2u);
    for (const auto& [message, page] :
         {std::pair{told[0], help + "index.html"}, std::pair{told[1], help + "settings.html"}}) {
        EXPECT_EQ(message.title, "Zorv Editor");
        EXPECT_EQ(message.icon, PromptIcon::Exclamation);
        EXPECT_EQ(message.text, "Cannot show the help page \"" + page +
                                    "\": no program to open web pages was found.");
    }
}
