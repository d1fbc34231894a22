/*
 * Drives the T-file editor window through what a user does with it: opening, editing raw values,
 * saving over changed files and catalog entries, adding, cutting, copying, pasting, finding and
 * closing, plus which panel is chosen for a file. It checks titles, list rows, status texts, saved
 * bytes and the exact questions asked. Each test writes its input into the test data directory and
 * opens it in a frmTXTEditor. Answers are queued on the Scripted script before the action that
 * asks, in the order the action asks them, and script.messages() then gives the texts shown, which
 * the tests compare whole. Ship files are handled by EditingPanel subclasses registered in the
 * PanelClaims ship slot, and a window only has the panels that were registered when it was built.
 */
#include "tfiles/widgets/TFileWidgetTestSupport.h"

#include "common/mdlCommonGlobals.h"
#include "common/widgets/SaveFlow.h"
#include "gamefiles/widgets/frmCATDialog.h"
#include "shell/widgets/frmFind.h"
#include "shell/widgets/frmText.h"
#include "support/ClickRows.h"
#include "support/ContextMenus.h"
#include "support/Eventually.h"
#include "support/TypedKeys.h"
#include "tfiles/widgets/EditingPanel.h"
#include "tfiles/widgets/frmEdit.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace tfilewidgettest;
using platform::PromptAnswer;

// A ship panel stand-in: claims "TShips", shows a class column and makes no lines.
class StubShipPanel : public EditingPanel {
public:
    using EditingPanel::EditingPanel;
    // Claims a file only when its title holds TShips in any case. Kind 1 is what the editor then
    // reports as TypeId for such a file, as the panel-order test checks.
    bool ZorvQueryInterfaceEx(const QString& title, int32_t& kind) override {
        if (!title.contains("TShips", Qt::CaseInsensitive))
            return false;
        kind = 1;
        return true;
    }
    QString PageName(int32_t) override { return "Ship info"; }
    bool Init(TFileDocument&) override { return true; }
    int32_t ZorvQueryInfo(int32_t) override { return 7; }
    bool Validate(QString&) override { return true; }
    QString ObjectTypeName(int32_t) override { return "Ships"; }
    QString GetResourceName(const clsTXTObject&) override { return {}; }
    QString GetRace(const clsTXTObject&) override { return {}; }
    // Fills the Class column, so a line named S shows "class of S" in column 1.
    QString GetClass(const clsTXTObject& record) override {
        return "class of " + record.ObjectName();
    }
    void ShowObject(const Record&, int32_t) override {}
    // Returning no record makes every insert through this panel fail, which InsertRefusals expects
    // to end in "Error creating object".
    Record CreateObject(int32_t, TFileDocument&, const Record&) override { return nullptr; }
    QString ZorvGetPropertyName(const clsTXTObject&, int32_t) override { return {}; }
    int32_t ZorvSupportValueTranslate(const clsTXTObject&, int32_t) override { return 0; }
};

// A ship panel that cannot take the file.
class FailingShipPanel : public StubShipPanel {
public:
    using StubShipPanel::StubShipPanel;
    // Refusing each Init makes the editor drop the panel and show the file raw, with
    // GetLastError's text as the one message.
    bool Init(TFileDocument&) override { return false; }
    QString GetLastError() const override { return "The ship tables are missing."; }
};

// A ship panel whose next Init fails when told to.
class FlakyShipPanel : public StubShipPanel {
public:
    using StubShipPanel::StubShipPanel;
    // failNext is read by each Init and stays as set, so a test sets it just before the open it
    // should break.
    bool Init(TFileDocument&) override { return !failNext; }
    QString GetLastError() const override { return "The ship tables went away."; }
    bool failNext = false;
};

// Each test gets a fresh window and a fresh script. The helpers find widgets by object name, so
// those names must exist in the built form.
class Editor : public testing::Test {
protected:
    // Writes the bytes into the data directory and returns the path in the form the editor shows
    // it, which is also what the title and recent list hold.
    QString Write(const std::string& name, const std::string& bytes) {
        testsupport::writeFile(testsupport::dataDir() / name, bytes);
        return tfiletest::DataPath(name);
    }
    // Raw bytes, so saves can be compared byte for byte, line endings included.
    std::string Read(const std::string& name) {
        return testsupport::readFile(testsupport::dataDir() / name);
    }

    // OpenFile takes a reference and can fill it with the path picked in a file dialog. Passing a
    // copy leaves the caller's path alone; an empty path makes it ask instead, as
    // TheOpenDialogAndCancelledSavesOnClosing shows.
    void Open(const QString& path) {
        QString chosen = path;
        window->OpenFile(chosen);
    }

    // Rows are read in view order, so the result follows the Sort checkbox rather than file order.
    QStringList ListTexts() const {
        const QAbstractItemModel* model = List()->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }
    QTreeView* List() const { return window->findChild<QTreeView*>("ObjectView"); }
    // Labels are taken in child order: the tests read the object count from panel 0 and the
    // selected index from panel 1.
    QString Status(int panel) const {
        return window->statusBar()->findChildren<QLabel*>().at(panel)->text();
    }
    void SelectRow(int row) { List()->setCurrentIndex(List()->model()->index(row, 0)); }
    // Matches the exact item text in the popup menu and gives nullptr when none matches. The tests
    // check the enabled states of these actions after a cut, copy or delete.
    QAction* Command(const QString& text) const {
        for (QAction* action : window->findChild<QMenu*>("mnuPopup")->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // A click toggles the box, so it clicks only when the state differs; asking for the state the
    // box already has does nothing.
    void SetSorted(bool sorted) {
        auto* box = window->findChild<QCheckBox*>("chkSort");
        if (box->isChecked() != sorted)
            box->click();
    }
    // Edits a raw value of the selected object through Value Edit.
    void EditRaw(int index, const QString& text) {
        // The row index is the value's position in the line. EditRaw(9, "99") sets value 9, which
        // the saved text shows as {{9, "99"}}.
        auto* values = window->findChild<QTreeWidget*>("ObjectDataView");
        values->setCurrentItem(values->topLevelItem(index));
        // The answer is queued before EditRawData so it is waiting when the edit dialog opens; it
        // types the text and presses OK.
        script.dialogs.answerAs<frmEdit>([text](frmEdit& edit) {
            edit.cmbValue()->setCurrentText(text);
            edit.btnOK()->click();
        });
        window->EditRawData();
    }

    // The toolbar's Save, to the name the dialog proposes.
    void PressSave(frmTXTEditor& editor) { editor.findChild<QAction*>("save")->trigger(); }

    // The registration outlives the fixture, so clearing it here keeps a later test from getting a
    // ship panel it did not register.
    void TearDown() override { PanelClaims::Register(PanelClaims::Slot::Ship, nullptr); }

    Scripted script;
    // Built with the fixture, before any test body registers a ship panel. Tests that need ship
    // files therefore build their own window after registering.
    std::unique_ptr<frmTXTEditor> window = std::make_unique<frmTXTEditor>();
};

TEST_F(Editor, TitleDirtyMarkAndSave) {
    // With no file open, the title is the bare name.
    EXPECT_EQ(window->windowTitle(), "DIV Avuruz");
    const QString path = Write("TLaser.txt", tfiletest::TFile({Laser("L0"), Laser("L1")}));
    Open(path);
    // The title adds the path and the type name the panel gave.
    EXPECT_EQ(window->windowTitle(), "DIV Avuruz - [" + path + " (Lasers)]");
    EXPECT_EQ(window->findChild<QTabWidget*>("MainTab")->tabText(1), "Laser info");
    SelectRow(1);
    EXPECT_EQ(Status(1), "Selected object index: 1");
    EditRaw(9, "99");
    // Any edit appends " *" to the title.
    EXPECT_EQ(window->windowTitle(), "DIV Avuruz - [" + path + " (Lasers)] *");

    const std::string before = Read("TLaser.txt");
    // Saving to the opened path answers the file question with that same name and type 1, then the
    // overwrite question. No leaves the bytes and the mark unchanged, and SaveFile returns false.
    script.prompts.answerFile(path, 1);
    script.prompts.answer(PromptAnswer::No); // keep the file
    EXPECT_FALSE(window->SaveFile());
    EXPECT_EQ(Read("TLaser.txt"), before);
    EXPECT_EQ(window->windowTitle(), "DIV Avuruz - [" + path + " (Lasers)] *");

    script.prompts.answerFile(path, 1);
    script.prompts.answer(PromptAnswer::Yes); // replace the file
    // Yes writes the file and clears the mark.
    EXPECT_TRUE(window->SaveFile());
    EXPECT_EQ(window->windowTitle(), "DIV Avuruz - [" + path + " (Lasers)]");
    const QString replace = SaveFlow::Question(gamefiles::SaveResult::FileExists, path);
    // Each save asked the same FileExists question once.
    EXPECT_EQ(script.messages(), QStringList({replace, replace}));
    // Only L1's value 9 changed; L0 is written as it was read.
    EXPECT_EQ(Read("TLaser.txt"), tfiletest::TFile({Laser("L0"), Laser("L1", {{9, "99"}})}));
    // The saved path heads the recent list.
    EXPECT_EQ(window->RecentFiles().first(), path);
}

// Two windows on one file: what the second saved is not overwritten by the
// first without a question, asked once and answered No by Enter; No keeps
// it and the first window's edit, Yes writes the first window's file.
TEST_F(Editor, ASaveOverAFileChangedSinceItWasOpenedAsksOnce) {
    // Both windows read the same file. The second saves first, so the file no longer matches what
    // the first window read.
    const QString path = Write("TLaser.txt", tfiletest::TFile({Laser("L0"), Laser("L1")}));
    frmTXTEditor second;
    Open(path);
    QString chosen = path;
    second.OpenFile(chosen);

    ChangeValue(script, second, 1, 9, "22");
    script.prompts.answerFile(path, 1);
    script.prompts.answer(PromptAnswer::Yes); // replace
    PressSave(second);
    const std::string secondSaved = tfiletest::TFile({Laser("L0"), Laser("L1", {{9, "22"}})});
    ASSERT_EQ(Read("TLaser.txt"), secondSaved);

    ChangeValue(script, *window, 0, 9, "11");
    const QString replace = SaveFlow::Question(gamefiles::SaveResult::FileExists, path);
    const QString changed = SaveFlow::Question(gamefiles::SaveResult::FileChanged, path);
    // No answer is queued for the overwrite question, so it takes its default, which the test
    // expects to be No: nothing is written and the title keeps its mark.
    script.prompts.answerFile(path, 1); // the question left to its default
    PressSave(*window);
    // The first window asks FileChanged in place of FileExists, and asks only once.
    EXPECT_EQ(script.messages(), QStringList({replace, changed}));
    const auto question = script.prompts.messages().back();
    EXPECT_EQ(question.title, "DIV Avuruz");
    EXPECT_EQ(question.icon, platform::PromptIcon::Exclamation);
    EXPECT_EQ(question.buttons, platform::PromptButtons::YesNo);
    EXPECT_EQ(Read("TLaser.txt"), secondSaved);
    EXPECT_EQ(window->windowTitle(), "DIV Avuruz - [" + path + " (Lasers)] *");

    script.prompts.answerFile(path, 1);
    script.prompts.answer(PromptAnswer::Yes);
    PressSave(*window);
    // With Yes it again asks only FileChanged. The first window's lines overwrite the second's, so
    // L0 gets 11 and L1 goes back to its plain form.
    EXPECT_EQ(script.messages().mid(2), QStringList{changed});
    EXPECT_EQ(Read("TLaser.txt"), tfiletest::TFile({Laser("L0", {{9, "11"}}), Laser("L1")}));
    EXPECT_EQ(window->windowTitle(), "DIV Avuruz - [" + path + " (Lasers)]");

    // Its own save is what the window compares with next; a save under
    // another name compares nothing.
    ChangeValue(script, *window, 0, 9, "12");
    // After its own save the window compares with what it wrote, so this save asks only
    // FileExists.
    script.prompts.answerFile(path, 1);
    script.prompts.answer(PromptAnswer::Yes);
    PressSave(*window);
    Write("copy.txt", "another program's file");
    ChangeValue(script, second, 0, 9, "13");
    // The second window saves under copy.txt. Only FileExists for copy.txt is asked, though
    // TLaser.txt changed since that window read it, and copy.txt gets that window's lines: L0 with
    // 13 and its earlier L1 with 22.
    script.prompts.answerFile(tfiletest::DataPath("copy.txt"), 1);
    script.prompts.answer(PromptAnswer::Yes);
    PressSave(second);
    const QString copy = tfiletest::DataPath("copy.txt");
    EXPECT_EQ(script.messages().mid(3),
              QStringList({replace, SaveFlow::Question(gamefiles::SaveResult::FileExists, copy)}));
    EXPECT_EQ(Read("copy.txt"),
              tfiletest::TFile({Laser("L0", {{9, "13"}}), Laser("L1", {{9, "22"}})}));
}

// In a catalog the entry's own bytes count: another entry rewritten asks
// nothing, the entry rewritten by another window does.
TEST_F(Editor, ACatalogEntryChangedSinceItWasOpenedIsNotOverwrittenSilently) {
    const std::string lasers = tfiletest::TFile({Laser("L0")});
    // Builds the .cat index: one line per entry with its byte size, in the order writeCatalog
    // joins them in mod.dat. For one laser line and "v1", that is the entry's size, then 2.
    const auto indexOf = [](const std::string& entry, const std::string& readme) {
        return "types\\TLaser.txt " + std::to_string(entry.size()) + "\nreadme.txt " +
               std::to_string(readme.size()) + "\n";
    };
    const auto writeCatalog = [&](const std::string& entry, const std::string& readme) {
        Write("mod.cat", indexOf(entry, readme));
        Write("mod.dat", entry + readme);
    };
    writeCatalog(lasers, "v1");
    // A catalog entry is opened as the catalog path, "::", then the entry name.
    const QString entry = tfiletest::DataPath("mod.cat") + "::types\\TLaser.txt";
    // Presses OK in the catalog dialog the save shows, then queues the given answers in order.
    const auto saveToEntry = [&](frmTXTEditor& editor,
                                 std::initializer_list<PromptAnswer> answers) {
        script.dialogs.answerAs<frmCATDialog>(
            [](frmCATDialog& dialog) { dialog.findChild<QPushButton*>("btnOK")->click(); });
        for (PromptAnswer answer : answers)
            script.prompts.answer(answer);
        PressSave(editor);
    };
    Open(entry);
    ChangeValue(script, *window, 0, 9, "11");
    // Only the readme changes under the open window. The laser entry's bytes stay the same, so the
    // save asks its one question and no FileChanged.
    writeCatalog(lasers, "v2 of the readme");
    saveToEntry(*window, {PromptAnswer::Yes});
    const std::string firstSaved = tfiletest::TFile({Laser("L0", {{9, "11"}})});
    // The index is rebuilt with the new entry size, and the readme is kept after it in mod.dat.
    EXPECT_EQ(Read("mod.cat"), indexOf(firstSaved, "v2 of the readme"));
    EXPECT_EQ(Read("mod.dat"), firstSaved + "v2 of the readme");
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join("|").toStdString();

    // The second window opens after the first one's save, so it compares with those bytes.
    frmTXTEditor second;
    QString chosen = entry;
    second.OpenFile(chosen);
    ChangeValue(script, second, 0, 9, "22");
    saveToEntry(second, {PromptAnswer::Yes});
    ChangeValue(script, *window, 0, 9, "33");
    // The first window still compares with its own save, which the second window has replaced, so
    // FileChanged is asked. No keeps the second window's entry and the first window's mark.
    saveToEntry(*window, {PromptAnswer::No});
    EXPECT_EQ(script.messages().mid(2),
              QStringList{SaveFlow::Question(gamefiles::SaveResult::FileChanged, entry)});
    const std::string secondSaved = tfiletest::TFile({Laser("L0", {{9, "22"}})});
    EXPECT_EQ(Read("mod.cat"), indexOf(secondSaved, "v2 of the readme"));
    EXPECT_EQ(Read("mod.dat"), secondSaved + "v2 of the readme");
    EXPECT_TRUE(window->windowTitle().endsWith(" *"));
}

TEST_F(Editor, AnUneditedSaveIsByteIdenticalAndAPackedSaveUnpacksToThePlainText) {
    // A leading comment line with CRLF endings must survive an unedited save unchanged.
    const std::string text = "// my lasers\r\n" + tfiletest::TFile({Laser("L0")});
    const QString path = Write("TLaser.txt", text);
    Open(path);
    script.prompts.answerFile(tfiletest::DataPath("copy.txt"), 1);
    ASSERT_TRUE(window->SaveFile());
    EXPECT_EQ(Read("copy.txt"), text);

    // Type 2 to a .pck name writes the packed form. Reopening it through a bare TFileDocument and
    // saving as type 1 must give back the original text, comment included.
    script.prompts.answerFile(tfiletest::DataPath("TLaser.pck"), 2);
    ASSERT_TRUE(window->SaveFile());
    const std::string packed = Read("TLaser.pck");
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
    TFileDocument reopened;
    ASSERT_EQ(reopened.Open(tfiletest::DataPath("TLaser.pck")), TFileDocument::OpenResult::Loaded);
    // plain.txt does not exist yet, so Overwrite::Nothing leaves no question to ask.
    ASSERT_EQ(reopened.Save(tfiletest::DataPath("plain.txt"), 1, gamefiles::Overwrite::Nothing),
              TFileDocument::SaveResult::Saved);
    EXPECT_EQ(Read("plain.txt"), text);
}

TEST_F(Editor, AWrongHeaderCountIsReportedAndCorrectedOnSave) {
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back(Laser("L" + std::to_string(i)));
    // The header claims 12 objects while 10 lines follow. The open still loads the file and shows
    // a frmText report, and a save writes the header that TFile computes from the 10 lines.
    const QString path = Write("TLaser.txt", tfiletest::TFile(lines, 12));
    Open(path);
    auto* report = window->findChild<frmText*>();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->Text().startsWith(
        "Warning: Number of lines in file header does not match actual number of objects in "
        "file (number in header: 12, actual number: 10).\nSaving the file will correct this."))
        << report->Text().toStdString();
    EXPECT_EQ(report->windowTitle(), "Errors in file data");

    script.prompts.answerFile(tfiletest::DataPath("fixed.txt"), 1);
    ASSERT_TRUE(window->SaveFile());
    EXPECT_EQ(Read("fixed.txt"), tfiletest::TFile(lines));
}

TEST_F(Editor, AddedObjectsAreZeroLinesWithTheNextFreeName) {
    const QString path = Write("TLaser.txt", tfiletest::TFile({Laser("L0")}));
    Open(path);
    window->findChild<QMenu*>("mnuPopup");
    // An added laser is 17 zeros followed by its name as value 17. NEW_OBJECT_1 is the first free
    // name in a file that holds none.
    Command("Add...")->trigger();
    EXPECT_EQ(window->SelectedObject()->ObjectName(), "NEW_OBJECT_1");
    EXPECT_EQ(Status(0), "2 objects");
    script.prompts.answerFile(tfiletest::DataPath("added.txt"), 1);
    ASSERT_TRUE(window->SaveFile());
    EXPECT_EQ(Read("added.txt"),
              tfiletest::TFile({Laser("L0"), "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;NEW_OBJECT_1;"}));

    // NEW_OBJECT_7 already exists, so the next free name is NEW_OBJECT_8. With the list unsorted
    // and a row selected, the editor asks where to insert, and No puts the new line at the end.
    Open(Write("TShields.txt", tfiletest::TFile({Line(17, "NEW_OBJECT_7")})));
    SetSorted(false);
    SelectRow(0);
    script.prompts.answer(PromptAnswer::No); // at the end
    Command("Add...")->trigger();
    EXPECT_EQ(ListTexts(), QStringList({"NEW_OBJECT_7", "NEW_OBJECT_8"}));
}

TEST_F(Editor, SortedAndFileOrder) {
    Open(Write("TLaser.txt", tfiletest::TFile({Laser("Cx"), Laser("ab"), Laser("Bq")})));
    SetSorted(true);
    // Sorting ignores case (ab, Bq, Cx); turning it off restores file order.
    EXPECT_EQ(ListTexts(), QStringList({"ab", "Bq", "Cx"}));
    SetSorted(false);
    EXPECT_EQ(ListTexts(), QStringList({"Cx", "ab", "Bq"}));
    EXPECT_EQ(Status(0), "3 objects");
    EXPECT_EQ(List()->model()->headerData(0, Qt::Horizontal).toString(), "ID");
}

TEST_F(Editor, InsertRefusals) {
    // TTest.txt is claimed by no panel, so its type is unknown and Add refuses at once. Each
    // refusal below adds to the message list compared at the end.
    Open(Write("TTest.txt", tfiletest::TFile({"1;A;"})));
    EXPECT_EQ(window->windowTitle(),
              "DIV Avuruz - [" + tfiletest::DataPath("TTest.txt") + " (unknown)]");
    Command("Add...")->trigger();

    Open(Write("TLaser.txt", tfiletest::TFile({Laser("L0"), Laser("L1")})));
    SetSorted(true);
    SelectRow(0);
    // In a sorted list the position question is still asked. Answering Yes is then refused because
    // the list is sorted.
    script.prompts.answer(PromptAnswer::Yes); // before the selection
    Command("Add...")->trigger();
    // Cancel on the position question ends the add with no further message.
    script.prompts.answer(PromptAnswer::Cancel);
    Command("Add...")->trigger();
    Command("Copy")->trigger();

    Open(Write("TShields.txt", tfiletest::TFile({Line(17, "S0")})));
    // The copied laser cannot be pasted into a shields file: the types differ.
    Command("Paste...")->trigger();

    PanelClaims::Register(PanelClaims::Slot::Ship,
                          [](QWidget* parent) { return new StubShipPanel(parent); });
    frmTXTEditor withShips;
    QString ships = Write("TShips.txt", tfiletest::TFile({"1;2;S;"}));
    withShips.OpenFile(ships);
    // The ship panel's CreateObject returns no record. The insert reports "Error creating object"
    // and leaves the document unmodified.
    withShips.InsertObject(nullptr, 0);
    EXPECT_FALSE(withShips.Document().Modified());

    EXPECT_EQ(script.messages(),
              QStringList({"This type of file is not recognized. You cannot add objects to it.",
                           "Do you want to insert new object before currenty selected object?\n\n"
                           "Press Yes to insert object before the current one.\nPress No to "
                           "add object at the end.",
                           "You cannot insert object into sorted list.\nUncheck the Sort "
                           "checkbox and insert the object again.",
                           "Do you want to insert new object before currenty selected object?\n\n"
                           "Press Yes to insert object before the current one.\nPress No to "
                           "add object at the end.",
                           "Cannot insert: object types are different.", "Error creating object"}));
    // The main window still holds the shields file with its single line.
    EXPECT_EQ(window->Document().Parser().objects.count(), 1);
}

TEST_F(Editor, ThePanelsAreAskedInOrderAndTheShipPanelShowsTheClassColumn) {
    PanelClaims::Register(PanelClaims::Slot::Ship,
                          [](QWidget* parent) { return new StubShipPanel(parent); });
    frmTXTEditor withShips;
    // The name holds both TShips and TLaser. TypeId 1 shows the ship panel took the file, so it
    // was asked before the panel that takes lasers.
    QString path = Write("TShips_TLaser.txt", tfiletest::TFile({"1;2;S;"}));
    withShips.OpenFile(path);
    EXPECT_EQ(withShips.TypeId(), 1);
    EXPECT_TRUE(withShips.windowTitle().endsWith("(Ships)]"));
    // The model pointer is kept and read again after the next open, so the same model must drop
    // the Class column.
    const QAbstractItemModel* model = withShips.findChild<QTreeView*>("ObjectView")->model();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Class");
    EXPECT_EQ(model->index(0, 1).data().toString(), "class of S");

    // A lasers file in the same window drops the column again.
    QString lasers = Write("TLaser.txt", tfiletest::TFile({Laser("L0")}));
    withShips.OpenFile(lasers);
    EXPECT_EQ(withShips.TypeId(), 3);
    EXPECT_EQ(model->columnCount(), 1);
}

// A view sizing to its contents weighs no more than a thousand rows; the
// widest texts here sit last in a longer list.
TEST_F(Editor, TheNameAndClassColumnsFitTheWidestTextsOfAllRows) {
    PanelClaims::Register(PanelClaims::Slot::Ship,
                          [](QWidget* parent) { return new StubShipPanel(parent); });
    frmTXTEditor withShips;
    std::vector<std::string> lines;
    // Names S1000 to S2499 all have the same length, so only the last line can set the widest
    // text.
    for (int line = 0; line < 1500; ++line)
        lines.push_back("1;S" + std::to_string(1000 + line) + ";");
    const std::string widest = "ZZ_WIDEST_SHIP_WITH_A_NAME_FAR_LONGER_THAN_THE_OTHERS";
    lines.push_back("1;" + widest + ";");
    QString path = Write("TShips.txt", tfiletest::TFile(lines));
    withShips.OpenFile(path);
    // Shown so that the columns are laid out before their widths are read.
    withShips.show();
    const QTreeView* list = withShips.findChild<QTreeView*>("ObjectView");
    const QAbstractItemModel* model = list->model();
    ASSERT_EQ(model->columnCount(), 2);
    const int last = model->rowCount() - 1;
    ASSERT_EQ(model->index(last, 0).data().toString(), QString::fromStdString(widest));
    // Each column must be at least as wide as the last row needs, which is past the first thousand
    // rows.
    for (int column : {0, 1})
        EXPECT_GE(list->columnWidth(column),
                  list->sizeHintForIndex(model->index(last, column)).width())
            << "column " << column;
}

TEST_F(Editor, FailedOpensKeepTheOpenFileAndLeaveTheRecentList) {
    const QString path = Write("TLaser.txt", tfiletest::TFile({Laser("L0")}));
    Open(path);
    SelectRow(0);
    // The edit marks the file dirty, so each later open first asks about unsaved changes.
    EditRaw(3, "33");
    const QString missing = tfiletest::DataPath("gone.txt");
    // XML content under a T-file name opens but fails to load, unlike the missing file, which
    // fails to open.
    const QString xml = Write("TWareF.txt", "<?xml version=\"1.0\"?>\n<language id=\"44\"/>\n");
    // Messages 0 and 2 are those questions, and messages 1 and 3 are the two errors.
    script.prompts.answer(PromptAnswer::No); // discard? no: keep going without saving
    Open(missing);
    script.prompts.answer(PromptAnswer::No);
    Open(xml);
    const QStringList messages = script.messages();
    ASSERT_EQ(messages.size(), 4);
    EXPECT_TRUE(messages[1].startsWith("Error opening file: \n\n")) << messages[1].toStdString();
    // The error text carries a reason after its fixed start.
    EXPECT_GT(messages[1].size(), QString("Error opening file: \n\n").size());
    EXPECT_TRUE(messages[3].startsWith("Error loading from file: \n\n"))
        << messages[3].toStdString();
    // Neither failed path enters the recent list.
    EXPECT_FALSE(window->RecentFiles().contains(missing));
    EXPECT_FALSE(window->RecentFiles().contains(xml));
    EXPECT_TRUE(window->RecentFiles().contains(path));
    // The open file and its edit are still there, and can be saved.
    EXPECT_EQ(window->windowTitle(), "DIV Avuruz - [" + path + " (Lasers)] *");
    EXPECT_EQ(ListTexts(), QStringList{"L0"});
    EXPECT_EQ(window->SelectedObject()->Value(3).toInt(), 33);
}

TEST_F(Editor, CutAndPasteMovesAndTheClipboardForgetsDeletedLines) {
    Open(Write("TLaser.txt", tfiletest::TFile({Laser("L0"), Laser("L1"), Laser("L2")})));
    SetSorted(false);
    SelectRow(0);
    // Cut leaves L0 in place until a paste moves it, so row 2 still exists. Copy is expected to be
    // disabled right after the cut.
    Command("Cut")->trigger();
    EXPECT_FALSE(Command("Copy")->isEnabled());
    SelectRow(2);
    script.prompts.answer(PromptAnswer::No); // at the end
    Command("Paste...")->trigger();
    // No to the position question moves L0 to the end. The count stays 3, and the clipboard
    // empties, so Paste is disabled.
    EXPECT_EQ(ListTexts(), QStringList({"L1", "L2", "L0"}));
    EXPECT_EQ(window->Document().Parser().objects.count(), 3);
    EXPECT_FALSE(Command("Paste...")->isEnabled());

    SelectRow(0);
    Command("Copy")->trigger();
    EXPECT_TRUE(Command("Paste...")->isEnabled());
    // Deleting the copied line makes the clipboard forget it, so Paste is disabled again.
    script.prompts.answer(PromptAnswer::Yes); // delete L1
    Command("Delete...")->trigger();
    EXPECT_EQ(ListTexts(), QStringList({"L2", "L0"}));
    EXPECT_FALSE(Command("Paste...")->isEnabled());
    EXPECT_EQ(script.messages().last(), "Do you really want to delete the selected object L1 ?");
}

TEST_F(Editor, FindGoesOnAfterTheLastMatch) {
    Open(Write("TLaser.txt", tfiletest::TFile({Laser("alpha"), Laser("beta"), Laser("alphabet")})));
    SetSorted(false);
    // The text matches without regard to case. position carries the last match between calls, so
    // each call goes on after it.
    QString text = "ALPHA";
    QVariant position;
    bool found = false;
    window->FindNext(false, text, position, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(window->SelectedObject()->ObjectName(), "alpha");
    found = false;
    window->FindNext(false, text, position, found);
    EXPECT_EQ(window->SelectedObject()->ObjectName(), "alphabet");
    found = false;
    window->FindNext(false, text, position, found);
    // After "alphabet" nothing is left to find, and the search does not wrap to the top.
    EXPECT_FALSE(found);
    SelectRow(1);
    // A cleared position starts afresh, and the first argument true asks for a whole match.
    position = QVariant();
    window->FindNext(true, text, position, found);
    EXPECT_FALSE(found); // "alphabet" is no whole match
}

TEST_F(Editor, ClosingAsksAboutChangesAndRemembersTheListOptions) {
    Open(Write("TLaser.txt", tfiletest::TFile({Laser("L0")})));
    window->show();
    SelectRow(0);
    EditRaw(2, "5");
    // Cancel on the save question keeps the window open, so close returns false.
    script.prompts.answer(PromptAnswer::Cancel);
    EXPECT_FALSE(window->close());
    SetSorted(false);
    // rbName1 switches the list's first column to Race.
    window->findChild<QRadioButton*>("rbName1")->click();
    EXPECT_EQ(List()->model()->headerData(0, Qt::Horizontal).toString(), "Race");
    // No closes without saving. The next window reads back the sort and name options and the
    // recent list.
    script.prompts.answer(PromptAnswer::No);
    EXPECT_TRUE(window->close());

    frmTXTEditor next;
    EXPECT_FALSE(next.findChild<QCheckBox*>("chkSort")->isChecked());
    EXPECT_TRUE(next.findChild<QRadioButton*>("rbName1")->isChecked());
    EXPECT_EQ(next.RecentFiles(), QStringList{tfiletest::DataPath("TLaser.txt")});
}

} // namespace

namespace {

TEST_F(Editor, ACopyIsPastedIntoAnotherFileOfTheSameKind) {
    Open(Write("TLaser.txt", tfiletest::TFile({Laser("L0"), Laser("L1", {{9, "99"}})})));
    SetSorted(false);
    SelectRow(1);
    Command("Copy")->trigger();
    Open(Write("TLaser2.txt", tfiletest::TFile({Laser("M0")})));
    Command("Paste...")->trigger();
    // The pasted copy takes the first free name in the target file and keeps its values and its
    // type 3.
    EXPECT_EQ(ListTexts(), QStringList({"M0", "NEW_OBJECT_1"}));
    EXPECT_EQ(window->SelectedObject()->Value(9).toInt(), 99);
    EXPECT_EQ(window->SelectedObject()->otype, 3);

    // A cut line cannot be moved out of a file that is no longer open.
    Command("Cut")->trigger();
    // The paste left TLaser2.txt modified, so opening TLaser.txt asks about saving it.
    script.prompts.answer(PromptAnswer::No); // drop the paste
    Open(tfiletest::DataPath("TLaser.txt"));
    EXPECT_EQ(window->Document().FileName(), tfiletest::DataPath("TLaser.txt"));
    // The cut line belonged to TLaser2.txt, which is no longer open, so there is nothing left to
    // paste.
    EXPECT_FALSE(Command("Paste...")->isEnabled());
}

} // namespace

namespace {

TEST_F(Editor, TheWatchRangeListsTheValuesTheObjectHas) {
    Open(Write("TLaser.txt", tfiletest::TFile({Laser("L0")})));
    SelectRow(0);
    auto* from = window->findChild<QLineEdit*>("WatchFrom");
    auto* to = window->findChild<QLineEdit*>("WatchTo");
    auto* watch = window->findChild<QListWidget*>("WatchList");
    // From 3 to 100 on a line whose last value is number 17 lists values 3 to 17: 15 rows, each
    // showing the index and the value, with the name last.
    from->setText("3");
    to->setText("100");
    ASSERT_EQ(watch->count(), 15);
    EXPECT_EQ(watch->item(0)->text(), "3. 3");
    EXPECT_EQ(watch->item(14)->text(), "17. L0");
    // An empty bound empties the list.
    to->clear();
    EXPECT_EQ(watch->count(), 0);

    // The ID row edits the name.
    auto* values = window->findChild<QTreeWidget*>("ObjectDataView");
    // Row 17 is where the name sits in the line, and its edit dialog calls it Name.
    values->setCurrentItem(values->topLevelItem(17));
    script.dialogs.answerAs<frmEdit>([](frmEdit& edit) {
        EXPECT_EQ(edit.PropNameEdit()->text(), "Name");
        edit.cmbValue()->setCurrentText("L9");
        edit.btnOK()->click();
    });
    window->EditRawData();
    EXPECT_EQ(ListTexts(), QStringList{"L9"});
    EXPECT_EQ(window->findChild<QLabel*>("lblObjectName")->text(), "L9");
}

} // namespace

namespace {

TEST_F(Editor, TheOpenDialogAndCancelledSavesOnClosing) {
    const QString path = Write("TShields.txt", tfiletest::TFile({Line(17, "S0")}));
    QString chosen;
    // A path with no type answers the open chooser.
    script.prompts.answerFile(path);
    // An empty path makes OpenFile ask, and it writes the picked path back into chosen.
    window->OpenFile(chosen);
    EXPECT_EQ(chosen, path);
    EXPECT_EQ(window->windowTitle(), "DIV Avuruz - [" + path + " (Shields)]");
    const auto& asked = script.prompts.asked();
    ASSERT_FALSE(asked.empty());
    // The filter pairs a description with its patterns, separated by "|".
    EXPECT_EQ(asked.front().file.filter,
              "Zorv T files (*.txt; *.pck; *.cat)|*.txt;*.pck;*.cat|Zorv Catalogs (*.cat)|*.cat|"
              "All files (*.*)|*.*");

    QString cancelled;
    // No answer is queued, so the chooser is cancelled.
    window->OpenFile(cancelled); // the chooser is cancelled: nothing changes
    EXPECT_TRUE(cancelled.isEmpty());
    EXPECT_EQ(window->Document().FileName(), path);

    window->show();
    SelectRow(0);
    EditRaw(2, "5");
    // Yes starts a save, but no file answer is queued, so the Save dialog is cancelled and the
    // close stops.
    script.prompts.answer(PromptAnswer::Yes); // save, then cancel the Save dialog
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(script.messages().last(),
              "You have changed data in file TShields.txt\n\nDo you want to save your changes?");
}

TEST_F(Editor, ShortLinesAndTextsShowWithoutHarm) {
    // The first line has only three values before its name, and the second has the text "long" as
    // value 10.
    Open(Write("TBullets.txt", tfiletest::TFile({"1;2;3;B0;", Bullet("B1", {{10, "long"}})})));
    SetSorted(false);
    SelectRow(0);
    // Showing both lines must not mark the document modified.
    SelectRow(1);
    auto* rows = window->findChild<QTreeWidget*>("PropView");
    ASSERT_TRUE(rows);
    // Missing values show as "[error]", and a text where a number was expected shows as it stands.
    EXPECT_FALSE(rows->findItems("[error]", Qt::MatchExactly, 1).isEmpty());
    EXPECT_FALSE(rows->findItems("long", Qt::MatchExactly, 1).isEmpty());
    EXPECT_FALSE(window->Document().Modified());

    window->findChild<QAction*>("zorv")->trigger();
    EXPECT_TRUE(script.messages().last().startsWith("Program cannot found registry entry"));
}

} // namespace

namespace {

TEST_F(Editor, KeysAndADroppedFile) {
    Open(Write("TLaser.txt", tfiletest::TFile({Laser("L0"), Laser("L1")})));
    window->show();
    // Shortcuts reach only the active window, which a busy machine makes late.
    window->activateWindow();
    // Polls until the window is active, because shortcuts reach only the active window.
    ASSERT_TRUE(testsupport::Eventually([this] { return window->isActiveWindow(); }));
    SelectRow(0);
    script.prompts.answer(PromptAnswer::Yes);
    // Delete on the list, with Yes to the question, removes the selected line.
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(ListTexts(), QStringList{"L1"});

    auto* values = window->findChild<QTreeWidget*>("ObjectDataView");
    values->setCurrentItem(values->topLevelItem(3));
    // Return on a value row opens the edit dialog once; Cancel leaves the value as it was.
    script.dialogs.answerAs<frmEdit>([](frmEdit& edit) { edit.btnCancel()->click(); });
    QTest::keyClick(values, Qt::Key_Return);
    EXPECT_EQ(script.dialogs.shown(), QStringList{"frmEdit"});

    // Ctrl+F opens the find window.
    QTest::keyClick(List(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(window->findChild<frmFind*>());

    const QString dropped = Write("TShields.txt", tfiletest::TFile({Line(17, "S0")}));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The deletion left the file dirty, so the drop first asks about saving. No drops the change
    // and opens the dropped file.
    script.prompts.answer(PromptAnswer::No); // the deletion is not saved
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(List()->viewport(), &enter);
    // The drag must be accepted before the drop is delivered.
    EXPECT_TRUE(enter.isAccepted());
    QApplication::sendEvent(List()->viewport(), &drop);
    EXPECT_EQ(window->Document().FileName(), dropped);
    EXPECT_EQ(ListTexts(), QStringList{"S0"});
}

// The keys go to the list of the file just opened, also when they were in
// the panel that the new file no longer shows.
TEST_F(Editor, TheKeysGoToTheListOfAFileJustOpened) {
    Open(Write("TLaser.txt", tfiletest::TFile({Laser("L0"), Laser("L1")})));
    window->show();
    // Right after an open the keyboard goes to the list.
    ASSERT_EQ(testsupport::KeyboardIn(window.get()), List());
    testsupport::ClickRow(List(), List()->model()->index(0, 0));
    auto* panelRows = window->findChild<QTreeWidget*>("PropView");
    // Clicking a panel row moves the focus into the panel.
    testsupport::ClickRow(panelRows, panelRows->topLevelItem(2));
    ASSERT_EQ(QApplication::focusWidget(), panelRows);

    script.prompts.answerFile(Write("TUnknown.txt", tfiletest::TFile({"1;U0;", "2;U1;"})));
    // Opens a file of unknown type through the toolbar, which hides the panel that held the focus.
    window->findChild<QAction*>("open")->trigger();
    ASSERT_EQ(ListTexts(), (QStringList{"U0", "U1"}));
    // Active again once the wait window has gone.
    EXPECT_EQ(testsupport::KeyboardIn(window.get()), List());
    // End goes to the focused widget and selects the last row.
    testsupport::PressKeyHere(Qt::Key_End);
    ASSERT_TRUE(window->SelectedObject());
    EXPECT_EQ(window->SelectedObject()->ObjectName(), "U1");
}

} // namespace

namespace {

TEST_F(Editor, AFileWhosePanelFailsIsEditedRaw) {
    PanelClaims::Register(PanelClaims::Slot::Ship,
                          [](QWidget* parent) { return new FailingShipPanel(parent); });
    frmTXTEditor withShips;
    QString path = Write("TShips.txt", tfiletest::TFile({"1;2;S;"}));
    withShips.OpenFile(path);
    // The only message is the panel's GetLastError text.
    EXPECT_EQ(script.messages(), QStringList{"The ship tables are missing."});
    EXPECT_EQ(withShips.CurrentPanel(), nullptr);
    EXPECT_EQ(withShips.windowTitle(), "DIV Avuruz - [" + path + " (unknown)]");
    // The file is still loaded, raw, with its one line.
    EXPECT_EQ(withShips.Document().Parser().objects.count(), 1);
    withShips.InsertObject(nullptr, 0);
    EXPECT_EQ(script.messages().last(),
              "This type of file is not recognized. You cannot add objects to it.");
}

// Only the panel that took the file is shown, whichever was shown before,
// and a panel that claims a file but cannot take it is hidden.
TEST_F(Editor, OnlyThePanelThatTookTheFileIsShown) {
    PanelClaims::Register(PanelClaims::Slot::Ship,
                          [](QWidget* parent) { return new FlakyShipPanel(parent); });
    frmTXTEditor withShips;
    // The panels exist as children of the window from its construction. The one that takes lasers
    // is found by the name WareEdit.
    auto* ships = withShips.findChild<FlakyShipPanel*>();
    auto* wares = withShips.findChild<EditingPanel*>("WareEdit");
    auto* pages = withShips.findChild<QTabWidget*>("MainTab");
    ASSERT_TRUE(ships && wares);
    const auto open = [&](const std::string& name, const std::string& line) {
        QString path = Write(name, tfiletest::TFile({line}));
        withShips.OpenFile(path);
    };
    // One open: the file, whether the ship panel's Init fails, the panel expected to be current,
    // whether tab 1 is visible, and its text.
    struct Step {
        std::string file;
        bool shipFails;
        EditingPanel* shown;
        bool panelPage;
        QString pageName;
    };
    // Repeated opens of one type check that the shown panel does not flip. A failing ship Init
    // leaves no panel current yet keeps tab 1 visible as "Ship info". An unknown file hides tab 1,
    // empties its text and shows tab 0.
    const Step steps[] = {
        {"TLaser.txt", false, wares, true, "Laser info"},
        {"TLaser.txt", false, wares, true, "Laser info"},
        {"TShips.txt", false, ships, true, "Ship info"},
        {"TShips.txt", false, ships, true, "Ship info"},
        {"TLaser.txt", false, wares, true, "Laser info"},
        {"TShips.txt", false, ships, true, "Ship info"},
        {"TShips.txt", true, nullptr, true, "Ship info"},
        {"TUnknown.txt", false, nullptr, false, ""},
        {"TShips.txt", false, ships, true, "Ship info"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.file + (step.shipFails ? " (failing)" : ""));
        ships->failNext = step.shipFails;
        // A laser line for TLaser.txt, otherwise a ship line.
        open(step.file, step.file == "TLaser.txt" ? Laser("L0") : "1;2;S;");
        EXPECT_EQ(withShips.CurrentPanel(), step.shown);
        EXPECT_EQ(ships->isHidden(), step.shown != ships);
        EXPECT_EQ(wares->isHidden(), step.shown != wares);
        EXPECT_EQ(pages->isTabVisible(1), step.panelPage);
        EXPECT_EQ(pages->tabText(1), step.pageName);
        EXPECT_EQ(pages->currentIndex(), step.panelPage ? 1 : 0);
    }
    // Only the failing step produced a message.
    EXPECT_EQ(script.messages(), QStringList{"The ship tables went away."});
}

} // namespace

namespace {

// A ship panel stand-in whose lines are made through the document, three
// values long; it can be told to ask for a line longer than the file may
// hold.
class LineMakingShipPanel : public StubShipPanel {
public:
    using StubShipPanel::StubShipPanel;
    // The record comes from the document's own InsertObject at the given point, three values long,
    // or one value more than ZORV_MAX_LINE_VALUES when tooLong is set.
    Record CreateObject(int32_t kind, TFileDocument& document, const Record& before) override {
        return document.InsertObject(before, kind, tooLong ? ZORV_MAX_LINE_VALUES + 1 : 3);
    }
    bool tooLong = false;
};

class EditorWithShips : public Editor {
protected:
    // Registers before building the window so that it gets this panel. The window is shown so
    // right-click menus can open on its list.
    EditorWithShips() {
        PanelClaims::Register(PanelClaims::Slot::Ship,
                              [](QWidget* parent) { return new LineMakingShipPanel(parent); });
        ships = std::make_unique<frmTXTEditor>();
        ships->show();
        panel = ships->findChild<LineMakingShipPanel*>();
    }
    // Its fatal assertion ends only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE. It
    // turns Sort off so rows follow file order and inserts are allowed.
    void OpenShips(const std::vector<std::string>& lines) {
        QString path = Write("TShips.txt", tfiletest::TFile(lines));
        ships->OpenFile(path);
        ASSERT_EQ(ships->CurrentPanel(), panel);
        if (auto* sorted = ships->findChild<QCheckBox*>("chkSort"); sorted->isChecked())
            sorted->click();
    }
    QTreeView* ShipList() const { return ships->findChild<QTreeView*>("ObjectView"); }
    // A right click on the line and the item of the menu that pops up.
    void Choose(int line, const char* item) {
        QTreeView* list = ShipList();
        // The point inside the row's cell, where the right click lands.
        const QPoint at = testsupport::RowPoint(list, list->model()->index(line, 0));
        QMenu* menu = testsupport::RightClick(list, at);
        ASSERT_TRUE(testsupport::ChooseItem(menu, QString::fromLatin1(item))) << item;
    }
    // Saves as type 1 to saved.txt and returns the bytes written.
    std::string SavedShips() {
        script.prompts.answerFile(tfiletest::DataPath("saved.txt"), 1);
        EXPECT_TRUE(ships->SaveFile());
        return Read("saved.txt");
    }

    std::unique_ptr<frmTXTEditor> ships;
    LineMakingShipPanel* panel = nullptr;
};

// A cut and paste moves the line in one step: the file never holds it twice,
// whatever the panel makes of it.
TEST_F(EditorWithShips, ACutAndPasteMovesTheLineOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenShips({"1;S0;", "2;S1;", "3;S2;"}));
    Choose(0, "Cut");
    script.prompts.answer(PromptAnswer::No); // at the end
    Choose(2, "Paste...");
    // Only the position question is asked: no delete question and no error.
    EXPECT_EQ(script.messages(),
              QStringList{"Do you want to insert new object before currenty selected object?\n\n"
                          "Press Yes to insert object before the current one.\nPress No to add "
                          "object at the end."});
    // S0 moved to the end and appears once.
    EXPECT_EQ(SavedShips(), tfiletest::TFile({"2;S1;", "3;S2;", "1;S0;"}));
}

// A line the document refuses to make is told with the reason, and leaves
// nothing behind.
TEST_F(EditorWithShips, ALineTheDocumentRefusesToMakeIsToldWithItsReason) {
    ASSERT_NO_FATAL_FAILURE(OpenShips({"1;S0;"}));
    panel->tooLong = true;
    script.prompts.answer(PromptAnswer::No); // at the end
    Choose(0, "Add...");
    const QStringList messages = script.messages();
    // Message 0 is the position question, and message 1 is the error with its reason.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith("Error creating object\n\n")) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].contains("more than 65536 values")) << messages[1].toStdString();
    // No row was added, and the saved file holds only the original line.
    EXPECT_EQ(ShipList()->model()->rowCount(), 1);
    EXPECT_EQ(SavedShips(), tfiletest::TFile({"1;S0;"}));
}

} // namespace
