// Starting the game and showing the help from every place that offers them:
// what cannot be done is told, in the window it was asked from.
#include "common/mdlCommonGlobals.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "launcher/ProgramActions.h"
#include "launcher/frmMain2.h"
#include "launcher/frmSettings.h"
#include "platform/ScriptedPrompts.h"
#include "shell/mdlZorvConst.h"
#include "support/TestFolders.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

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
        mdlZorvConst::InitArrays();
        Settings().SetZorvPath(QString::fromStdString(testsupport::dataDir().string()));
    }

    QString GamePath() const { return Settings().ZorvPath() + "/zorv.exe"; }

    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts installed{prompts};
    launcher::ProgramActions actions;
};

// No program to show a page with: nothing on the search path, no browser named.
class NoBrowser {
public:
    NoBrowser() {
        for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER"})
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                           ? std::optional(qgetenv(name))
                                           : std::nullopt);
        qputenv("PATH", m_empty.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    ~NoBrowser() {
        for (const auto& [name, value] : m_saved)
            value ? qputenv(name, *value) : qunsetenv(name);
    }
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
    const std::vector<std::pair<QString, std::function<void()>>> places = {
        {"Zorv Editor",
         [this] {
             launcher::frmMain2 window(actions);
             window.ExecuteItem("zorv");
         }},
        {"DIV Avuruz",
         [] {
             frmTXTEditor window;
             window.findChild<QAction*>("zorv")->trigger();
         }},
        {"Ruvaze Rezivo",
         [] {
             frmGalaxyEditor window;
             window.findChild<QAction*>("zorv")->trigger();
         }},
    };
    for (const auto& [title, start] : places) {
        const size_t before = prompts.messages().size();
        start();
        ASSERT_EQ(prompts.messages().size(), before + 1) << Text(title);
        const auto told = prompts.messages().back();
        EXPECT_EQ(told.title, title);
        EXPECT_EQ(told.icon, PromptIcon::Critical);
        EXPECT_TRUE(told.text.startsWith("Error starting program:\n\nthe program \"" + GamePath() +
                                         "\" cannot be started"))
            << Text(told.text);
    }
}

TEST_F(GameAndHelp, WithoutAProgramForWebPagesTheHelpSaysWhichPageItCouldNotShow) {
    const NoBrowser none;
    const QString help =
        QDir(QString::fromStdString(testsupport::programDir().string())).filePath("help/");
    launcher::frmMain2 window(actions);
    window.ExecuteItem("help");
    launcher::frmSettings settings;
    settings.ShowSettings(false, &window);
    settings.btnHelp->click();
    settings.close();

    const auto told = prompts.messages();
    ASSERT_EQ(told.size(), 2u);
    for (const auto& [message, page] :
         {std::pair{told[0], help + "index.html"}, std::pair{told[1], help + "settings.html"}}) {
        EXPECT_EQ(message.title, "Zorv Editor");
        EXPECT_EQ(message.icon, PromptIcon::Exclamation);
        EXPECT_EQ(message.text, "Cannot show the help page \"" + page +
                                    "\": no program to open web pages was found.");
    }
}
