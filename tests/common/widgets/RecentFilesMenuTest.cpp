#include "common/widgets/RecentFilesMenu.h"

#include "common/mdlCommonGlobals.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

QStringList EntryTexts(const RecentFilesMenu& recent) {
    QStringList texts;
    for (const QAction* entry : recent.Menu()->actions())
        texts << entry->text();
    return texts;
}

RecentFilesMenu* TFilesMenu(QWidget& owner) {
    return new RecentFilesMenu(&owner, &clsSettings::LoadRecentTFiles,
                               &clsSettings::SaveRecentTFiles);
}

TEST(RecentFilesMenu, ListsNewestFirstAndOpensTheChosenEntry) {
    mdlCommon::Settings().SaveRecentTFiles({"a.txt", "b.txt"});
    QWidget owner;
    RecentFilesMenu& recent = *TFilesMenu(owner);
    EXPECT_EQ(EntryTexts(recent), QStringList({"1 - a.txt", "2 - b.txt"}));
    EXPECT_EQ(recent.Latest(), "a.txt");

    // Opening the chosen file moves it up, which rebuilds the menu under the
    // entry that is still being triggered.
    QStringList chosen;
    QObject::connect(&recent, &RecentFilesMenu::Chosen, [&](const QString& path) {
        chosen << path;
        recent.Add(path);
    });
    recent.Menu()->actions().at(1)->trigger();
    EXPECT_EQ(chosen, QStringList{"b.txt"});
    EXPECT_EQ(EntryTexts(recent), QStringList({"1 - b.txt", "2 - a.txt"}));

    recent.Remove("a.txt");
    EXPECT_EQ(recent.Files(), QStringList{"b.txt"});
    recent.Remove("b.txt");
    EXPECT_TRUE(recent.Menu()->actions().isEmpty());
    EXPECT_EQ(recent.Latest(), "");
}

// Two windows' menus over one stored list: what one adds or removes the
// other shows when it opens, and neither writes back a list of its own.
TEST(RecentFilesMenu, MenusOfOneKindShareTheStoredList) {
    QWidget first;
    QWidget second;
    RecentFilesMenu& one = *TFilesMenu(first);
    RecentFilesMenu& other = *TFilesMenu(second);
    one.Add("a.txt");
    other.Add("b.txt");
    one.Add("c.txt");
    other.Remove("a.txt");
    emit other.Menu()->aboutToShow();
    EXPECT_EQ(EntryTexts(other), QStringList({"1 - c.txt", "2 - b.txt"}));
    EXPECT_EQ(one.Latest(), "c.txt");
    EXPECT_EQ(mdlCommon::Settings().LoadRecentTFiles(), QStringList({"c.txt", "b.txt"}));
    EXPECT_TRUE(mdlCommon::Settings().LoadRecentGalaxyMaps().isEmpty());
}

} // namespace
