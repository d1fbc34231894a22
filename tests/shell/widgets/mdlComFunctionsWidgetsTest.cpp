/*
 * Exercises the shared widget helpers that find, remove and select list and tree rows, either by
 * the key stored under kItemKeyRole or by a position counted from 1. It also covers reading and
 * selecting combo data, filtering typed text, copying geometry, sizing the last column and placing
 * an unpositioned frame inside a screen area.
 */
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace mdlComFunctions;

namespace {

template <class Item> Item* keyed(Item* item, const QString& key) {
    // QTreeWidgetItem::setData takes a column and QListWidgetItem::setData does not, so the branch
    // is chosen at compile time, with tree keys in column 0.
    if constexpr (std::is_same_v<Item, QTreeWidgetItem>)
        item->setData(0, kItemKeyRole, key);
    else
        item->setData(kItemKeyRole, key);
    return item;
}

} // namespace

TEST(mdlComFunctionsWidgets, ListRowsByKeyAndPosition) {
    QListWidget icons;
    keyed(new QListWidgetItem("DIV Avuruz", &icons), "te");
    keyed(new QListWidgetItem("Zorv", &icons), "zorv");
    keyed(new QListWidgetItem("About", &icons), "about");
    // Keys match without regard to case: ZORV finds the row keyed zorv.
    EXPECT_EQ(GetListItemByKey(&icons, "ZORV")->text(), "Zorv");
    EXPECT_EQ(GetListItemByKey(&icons, "custom"), nullptr);
    EXPECT_FALSE(RemoveListItemByKey(&icons, "custom"));
    EXPECT_TRUE(RemoveListItemByKey(&icons, "Te"));
    // After te is removed two rows remain, so position 3 is past the end and position 2 removes
    // About, leaving Zorv.
    EXPECT_FALSE(RemoveListItemByKey(&icons, 3));
    EXPECT_TRUE(RemoveListItemByKey(&icons, 2));
    ASSERT_EQ(icons.count(), 1);
    EXPECT_EQ(icons.item(0)->text(), "Zorv");

    QTreeWidget report;
    report.setColumnCount(2);
    keyed(new QTreeWidgetItem(&report, {"TLaser", "1"}), "12k");
    keyed(new QTreeWidgetItem(&report, {"TShields", "2"}), "13k");
    EXPECT_EQ(GetListItemByKey(&report, "13K")->text(0), "TShields");
    EXPECT_TRUE(RemoveListItemByKey(&report, 1));
    EXPECT_EQ(report.topLevelItemCount(), 1);
    EXPECT_EQ(GetListItemByKey(static_cast<QTreeWidget*>(nullptr), "12k"), nullptr);
}

TEST(mdlComFunctionsWidgets, SelectedRowFallsBackToTheFirst) {
    QTreeWidget report;
    // With no current row the first row is selected and returned; an empty view gives null.
    EXPECT_EQ(GetSelectedListItem(&report), nullptr);
    auto* first = new QTreeWidgetItem(&report, {"a"});
    auto* second = new QTreeWidgetItem(&report, {"b"});
    EXPECT_EQ(GetSelectedListItem(&report), first);
    EXPECT_TRUE(first->isSelected());
    report.setCurrentItem(second);
    EXPECT_EQ(GetSelectedListItem(&report), second);

    QListWidget icons;
    new QListWidgetItem("x", &icons);
    EXPECT_EQ(GetSelectedListItem(&icons), icons.item(0));
}

TEST(mdlComFunctionsWidgets, TreeNodesByKeyAndDisplayOrder) {
    QTreeWidget tree;
    auto* sector = keyed(new QTreeWidgetItem(&tree, {"Sector"}), "1k");
    auto* gate = keyed(new QTreeWidgetItem(sector, {"Gate"}), "2k");
    auto* other = keyed(new QTreeWidgetItem(&tree, {"Other"}), "3k");
    EXPECT_EQ(GetTreeNode(&tree, "2K"), gate);
    EXPECT_EQ(GetTreeNode(&tree, "9k"), nullptr);
    // Nodes are counted from 1 in display order, children right after their parent: Sector 1, Gate
    // 2, Other 3, while 0 and 4 fall outside.
    EXPECT_EQ(GetTreeNode(&tree, 2), gate);
    EXPECT_EQ(GetTreeNode(&tree, 3), other);
    EXPECT_EQ(GetTreeNode(&tree, 4), nullptr);
    EXPECT_EQ(GetTreeNode(&tree, 0), nullptr);
}

TEST(mdlComFunctionsWidgets, ComboItemData) {
    QComboBox combo;
    EXPECT_EQ(GetComboItemData(&combo), -1);
    combo.addItem("English", 44);
    combo.addItem("German", 49);
    combo.addItem("odd", "not a number");
    EXPECT_TRUE(SelectComboItemByData(&combo, 49));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(GetComboItemData(&combo), 49);
    // A failed match clears the selection, and with nothing current the data reads as -1;
    // non-numeric data and a null combo read as 0.
    EXPECT_FALSE(SelectComboItemByData(&combo, 33));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(GetComboItemData(&combo), -1);
    combo.setCurrentIndex(2);
    EXPECT_EQ(GetComboItemData(&combo), 0);
    EXPECT_EQ(GetComboItemData(nullptr), 0);
    // The number given becomes the minimum width of the drop-down list.
    SendControlMessage(&combo, 300);
    EXPECT_EQ(combo.view()->minimumWidth(), 300);
}

TEST(mdlComFunctionsWidgets, TextFieldsAndPositions) {
    QLineEdit field;
    SetWindowStyle(&field);
    // After SetWindowStyle the field drops the letter and the minus sign from the typed text.
    QTest::keyClicks(&field, "12a3-4");
    EXPECT_EQ(field.text(), "1234");
    SelectAllText(&field, false);
    EXPECT_EQ(field.selectedText(), "1234");
    SelectAllText(nullptr);

    QWidget source, target;
    source.setGeometry(10, 20, 300, 400);
    CopyWindowPosition(&target, &source);
    EXPECT_EQ(target.geometry(), QRect(10, 20, 300, 400));

    QTreeWidget report;
    report.setColumnCount(3);
    report.resize(600, 200);
    report.setColumnWidth(0, 100);
    report.setColumnWidth(1, 150);
    AutoSizeColumns(&report, true);
    // The last column fills what the first two leave, less 350 twips (1440 to the inch) in pixels:
    // at 96 dpi room is 23, so column 2 is 600 - 250 - 23 = 327.
    const int room = 350 * report.logicalDpiX() / 1440;
    EXPECT_EQ(report.columnWidth(2), 600 - 250 - room);
}

// Where a window with no place of its own puts its frame: centred on its
// owner, or on the screen's free area without one, and moved only as far as
// it takes to lie whole in that area.
TEST(mdlComFunctionsWidgets, AWindowWithoutAPlaceOpensWholeOnTheScreen) {
    const QRect area(0, 30, 1600, 970); // a panel across the top
    struct Case {
        const char* what;
        QSize frame;
        QRect owner;
        QRect placed;
    };
    // A frame is centred on its owner, or on the area without one, then shifted inside the area. A
    // 631-high frame on an owner centred at y 800 would pass the bottom at 1000, so its top moves
    // to 369. One centred on (100, 80) would start at (-200, -120) and is clamped to (0, 30).
    const Case cases[] = {
        {"no owner: the middle of the free area", {820, 590}, {}, {390, 220, 820, 590}},
        {"centred on the owner", {400, 300}, {600, 300, 400, 400}, {600, 350, 400, 300}},
        {"an owner low on the screen: up to the bottom edge",
         {902, 631},
         {700, 600, 400, 400},
         {449, 369, 902, 631}},
        {"an owner in the top left corner", {600, 400}, {0, 30, 200, 100}, {0, 30, 600, 400}},
        {"an owner partly off the right edge",
         {300, 200},
         {1500, 400, 300, 200},
         {1300, 400, 300, 200}},
        {"larger than the area: its top left corner", {2000, 1200}, {}, {0, 30, 1600, 970}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceFrame(c.frame, c.owner, area), c.placed) << c.what;
}
