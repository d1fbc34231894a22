/*
 * Runs TFileObjectModel over a TFileDocument opened from a written T-file, and checks that its
 * rows track the document. Inserts, removals and moves are made through the document alone, and
 * the rows of the other records shift with them, while RowOf gives -1 for a record that is no
 * longer there. A second test pins the flat table contract, where the column count follows
 * SetClassColumn and any index asked for under a parent is invalid.
 */
#include "tfiles/widgets/TFileWidgetTestSupport.h"

#include "tfiles/widgets/TFileObjectModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines written as a T-file and opened in the document.
void OpenLines(TFileDocument& document, const std::vector<std::string>& lines) {
    testsupport::writeFile(testsupport::dataDir() / "TTest.txt", tfiletest::TFile(lines));
    ASSERT_EQ(document.Open(tfiletest::DataPath("TTest.txt")), TFileDocument::OpenResult::Loaded);
}

// The rows follow the document's lines, in file or name order.
TEST(TFileObjectModel, RowsStayFoundAcrossInsertsMovesAndRemovals) {
    TFileDocument document;
    TFileObjectModel model(document);
    // An ASSERT inside OpenLines only returns from the helper, so this wrapper is what stops the
    // test when the file fails to load.
    ASSERT_NO_FATAL_FAILURE(OpenLines(document, {"1;A;", "2;B;", "3;C;"}));
    const auto a = document.Parser().FindIndex(0);
    const auto b = document.Parser().FindIndex(1);
    const auto c = document.Parser().FindIndex(2);
    EXPECT_EQ(model.RowOf(c.get()), 2);

    // The new line goes in ahead of b: it takes row 1, and b and c each move down one.
    const auto created = document.InsertObject(b, 0, 2);
    ASSERT_TRUE(created);
    EXPECT_EQ(model.RowOf(created.get()), 1);
    EXPECT_EQ(model.RowOf(b.get()), 2);
    EXPECT_EQ(model.RowOf(c.get()), 3);

    ASSERT_TRUE(document.RemoveObject(a));
    EXPECT_EQ(model.RowOf(a.get()), -1);
    EXPECT_EQ(model.RowOf(created.get()), 0);
    EXPECT_EQ(model.RowOf(c.get()), 2);
    EXPECT_EQ(model.RecordAt(2), c);

    // A line moved to the front and back to the end: one row each time, the
    // others found in their new rows.
    const auto first = document.MoveObject(c, created);
    ASSERT_TRUE(first);
    // MoveObject hands back a new record for the moved line, so the old pointer c is no longer
    // found.
    EXPECT_EQ(model.RowOf(c.get()), -1);
    EXPECT_EQ(model.RowOf(first.get()), 0);
    EXPECT_EQ(model.RowOf(b.get()), 2);
    // A null target puts the line at the end, row 2 of the three.
    const auto last = document.MoveObject(first, nullptr);
    ASSERT_TRUE(last);
    EXPECT_EQ(model.RowOf(last.get()), 2);
    EXPECT_EQ(model.RowOf(created.get()), 0);
    EXPECT_EQ(model.rowCount(), 3);

    // Sorting reorders the same three records by name without changing the count, so row 0 then
    // shows B.
    model.SetSorted(true);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.RowOf(b.get()), 0);
    EXPECT_EQ(model.RowOf(created.get()), 1); // new lines stand last in name order
    EXPECT_EQ(model.RowOf(last.get()), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), "B");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "ID");
}

// The list's own index and flags answer as a table model's do.
TEST(TFileObjectModel, IndexesAndFlagsOfATable) {
    TFileDocument document;
    TFileObjectModel model(document);
    ASSERT_NO_FATAL_FAILURE(OpenLines(document, {"1;A;", "2;B;"}));
    const QModelIndex first = model.index(0, 0);
    struct Case {
        int row;
        int column;
        QModelIndex parent;
        bool classColumn;
        bool valid;
    };
    // Without the class column only column 0 exists and with it columns 0 and 1; rows 0 and 1
    // stand for the two lines, and an index asked for under a parent is invalid because the list
    // is flat.
    const Case cases[] = {
        {0, 0, {}, false, true},     {1, 0, {}, false, true},   {2, 0, {}, false, false},
        {-1, 0, {}, false, false},   {0, -1, {}, false, false}, {0, 1, {}, false, false},
        {0, 1, {}, true, true},      {1, 1, {}, true, true},    {0, 2, {}, true, false},
        {0, 0, first, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message()
                     << each.row << "," << each.column << " class column " << each.classColumn);
        model.SetClassColumn(each.classColumn);
        const QModelIndex index = model.index(each.row, each.column, each.parent);
        ASSERT_EQ(index.isValid(), each.valid);
        if (!each.valid) {
            EXPECT_EQ(model.flags(index), Qt::NoItemFlags);
            continue;
        }
        EXPECT_EQ(index.row(), each.row);
        EXPECT_EQ(index.column(), each.column);
        EXPECT_EQ(index.model(), &model);
        EXPECT_FALSE(index.parent().isValid());
        // Valid cells are selectable and enabled but not editable, and never have children.
        EXPECT_EQ(model.flags(index),
                  Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
        EXPECT_FALSE(static_cast<const QAbstractItemModel&>(model).hasChildren(index));
    }
}

} // namespace
