/*
 * Tests the shared widget helpers: three-column tree rows with an optional tag stored under
 * kRowTagRole, row selection by index, the head, tail and price rows built for a parsed ware,
 * combo boxes filled from indexed arrays, help pages opened through the desktop URL handler, and
 * the invalid-number message sent through the installed prompts. Each test builds its own widgets.
 * The help test swaps the "file" URL handler for a recording object and removes it before it
 * checks anything.
 */
#include "common/widgets/mdlCommonWidgets.h"
#include "platform/HelpPages.h"
#include "platform/ScriptedPrompts.h"
#include "shell/mdlZorvConst.h"
#include "support/TestFolders.h"
#include "tfiles/TFileTestSupport.h"
#include "tfiles/mdlZorvShips.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Returns the three column texts followed by the row's tag as a string; a row without a tag gives
// an empty fourth entry. The row must exist, since the item is dereferenced unchecked.
QStringList RowTexts(const QTreeWidget& list, int row) {
    const QTreeWidgetItem* item = list.topLevelItem(row);
    return {item->text(0), item->text(1), item->text(2),
            item->data(0, mdlCommon::kRowTagRole).toString()};
}

TEST(ListRows, AddSelectAndReadTheSelection) {
    QTreeWidget list;
    list.setColumnCount(3);
    // With no rows and no selection, the index reads -1.
    EXPECT_EQ(mdlCommon::GetSelectedIndex(&list), -1);
    mdlCommon::AddListRow(&list, "ID", "SS_SH_1", "name");
    // With a number before the last string, the number fills the third column and the string
    // becomes the tag. With three strings, as in the row above, the third string is the tag and
    // the third column stays empty.
    mdlCommon::AddListRow(&list, "Body ID", "10", 0, "0");
    mdlCommon::AddListRow(&list, "Name", "Shield");
    EXPECT_EQ(RowTexts(list, 0), (QStringList{"ID", "SS_SH_1", "", "name"}));
    EXPECT_EQ(RowTexts(list, 1), (QStringList{"Body ID", "10", "0", "0"}));
    // The two-string form stores no tag at all, so the data is invalid rather than an empty
    // string.
    EXPECT_FALSE(list.topLevelItem(2)->data(0, mdlCommon::kRowTagRole).isValid());

    EXPECT_TRUE(mdlCommon::SelectListIndex(&list, 2));
    EXPECT_EQ(mdlCommon::GetSelectedIndex(&list), 2);
    // Each of these indices is refused, and each refusal also clears the selection made before it,
    // so the index reads -1 again.
    for (const int invalid : {0, 4, -1}) {
        EXPECT_FALSE(mdlCommon::SelectListIndex(&list, invalid)) << invalid;
        EXPECT_EQ(mdlCommon::GetSelectedIndex(&list), -1) << invalid;
    }
}

// The loaded line's fields are 0-based. Each row shows a field's value with its field index in the
// third column and in the tag; for example, Volume is field 11, which holds 250. The Ware class
// row shows field 15's value 3 by its name.
TEST(ListRows, WareRowsOfAShieldLine) {
    mdlZorvConst::InitArrays();
    clsTxtParser parser;
    ASSERT_TRUE(tfiletest::LoadBytes(
        parser, tfiletest::TFile({"10;11;2;3;4;5;6;7;8;9;10;250;1000;13;14;3;SS_SH_1;"})));
    const auto shield = parser.FindIndex(0);
    shield->otype = 2;
    QTreeWidget list;
    list.setColumnCount(3);
    mdlCommon::AddCommonHeadRows(&list, *shield);
    mdlCommon::AddCommonTailRows(&list, *shield);
    mdlCommon::AddWarePriceRows(&list, *shield, 12);
    ASSERT_EQ(list.topLevelItemCount(), 8);
    EXPECT_EQ(RowTexts(list, 0), (QStringList{"Body ID", "10", "0", "0"}));
    EXPECT_EQ(RowTexts(list, 1), (QStringList{"Picture ID", "11", "1", "1"}));
    EXPECT_EQ(RowTexts(list, 2), (QStringList{"Volume", "250", "11", "11"}));
    EXPECT_EQ(RowTexts(list, 6), (QStringList{"Ware class", "large", "15", "15"}));
    EXPECT_EQ(RowTexts(list, 7), (QStringList{"Price info", "28075 cr", "", ""}));
}

// The combo's old items are dropped, and each item's data is its position in the array.
// MissileTypeNames starts at -1, so its 9 entries carry -1 through 7.
TEST(FillComboFromArray, EveryEntryWithItsIndex) {
    QComboBox combo;
    combo.addItem("old");
    mdlCommon::FillComboFromArray(&combo, mdlZorvShips::MissileTypeNames);
    ASSERT_EQ(combo.count(), 9);
    EXPECT_EQ(combo.itemText(0), "none");
    EXPECT_EQ(combo.itemData(0).toInt(), -1);
    EXPECT_EQ(combo.itemData(8).toInt(), 7);

    // An array whose lower bound is 1 numbers its entries 1 and 2, and the empty first entry is
    // still added.
    mdlCommon::FillComboFromArray(&combo, platform::BoundedArray<QString>(1, {"", "b"}));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), ""); // empty entries too
    EXPECT_EQ(combo.itemData(1).toInt(), 2);

    mdlCommon::FillComboFromArray(&combo, {});
    EXPECT_EQ(combo.count(), 0);
}

// Takes the place of the desktop's browser.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // setUrlHandler invokes this by name, so it must stay a slot with this exact name.
    void open(const QUrl& url) { opened << url; }
};

// Without a page, ShowHelp opens index.html in the help folder beside the program; both pages must
// exist as files there.
TEST(ShowHelp, OpensThePagesBesideTheProgram) {
    Browser browser;
    QDesktopServices::setUrlHandler("file", &browser, "open");
    const platform::WindowPrompts prompts(platform::kProgramTitle);
    mdlCommon::ShowHelp(prompts);
    mdlCommon::ShowHelp(prompts, "settings.html");
    QDesktopServices::unsetUrlHandler("file");

    const QString help = QString::fromStdString((testsupport::programDir() / "help").string());
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened[0].toLocalFile(), help + "/index.html");
    EXPECT_EQ(browser.opened[1].toLocalFile(), help + "/settings.html");
    for (const QUrl& page : browser.opened)
        EXPECT_TRUE(QFileInfo(page.toLocalFile()).isFile()) << page.toString().toStdString();
}

TEST(ShowHelp, AFolderWithBlanksGivesAValidAddress) {
    const QUrl page = platform::HelpPageUrl("/opt/Zorv Editor/help files", "settings.html");
    EXPECT_TRUE(page.isValid());
    EXPECT_TRUE(page.isLocalFile());
    EXPECT_EQ(page.toLocalFile(), "/opt/Zorv Editor/help files/settings.html");
    // Blanks in the folder are percent-encoded, so the address stays valid.
    EXPECT_EQ(page.toString(QUrl::FullyEncoded),
              "file:///opt/Zorv%20Editor/help%20files/settings.html");
}

TEST(ShowInvalidNumber, WithAndWithoutFieldName) {
    platform::ScriptedPrompts prompts;
    // Installs the scripted prompts for this scope, so the messages are recorded instead of being
    // shown.
    platform::ScopedPrompts installed(prompts);
    mdlCommon::ShowInvalidNumber(nullptr, "Lang ID");
    mdlCommon::ShowInvalidNumber(nullptr);
    const auto messages = prompts.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].title, "Zorv Editor");
    EXPECT_EQ(messages[0].text,
              "Lang ID: Entered value is incorrect. It must be whole or decimal number.");
    EXPECT_EQ(messages[0].icon, platform::PromptIcon::Exclamation);
    EXPECT_EQ(messages[1].text, "Entered value is incorrect. It must be whole or decimal number.");
}

} // namespace

#include "mdlCommonWidgetsTest.moc"
