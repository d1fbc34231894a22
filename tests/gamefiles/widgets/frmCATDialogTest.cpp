#include "gamefiles/widgets/frmCATDialog.h"

#include "CatalogFixture.h"
#include "platform/ScriptedPrompts.h"
#include "platform/ZorvError.h"
#include "platform/widgets/DialogRunner.h"
#include "support/ClickRows.h"
#include "support/TypedKeys.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace cattest;
using platform::PromptIcon;

namespace {

// Pair 1 lists .xml, pair 2 lists .pck.
const QString kXmlFilter = "Zorv Resource Files - plain (*.xml)|*.xml|"
                           "Zorv Resource Files - packed (*.pck)|*.pck";

class CatalogDialog : public CatalogTest {
protected:
    // Shows the dialog on the fixture catalog and runs the step while it is
    // shown.
    void show(bool save, std::function<void(frmCATDialog&)> step) {
        // The step is queued first, because Show returns only after the dialog has closed.
        dialogs.answerAs<frmCATDialog>(std::move(step));
        if (save)
            dialog.ShowSave(catalog);
        else
            dialog.ShowOpen(catalog);
    }

    // Shared by a test's steps; tests that loop use a fresh picker for each case instead.
    frmCATDialog dialog;
};

} // namespace

TEST_F(CatalogDialog, OpenShowsTheProposedFolderAndChoosesAFile) {
    // A proposed name with a folder opens the dialog in that folder, with the file highlighted and
    // in the name box.
    dialog.FileName = "types\\TShips.txt";
    dialog.filter = "All Files (*.*)|*.*";
    dialog.DialogTitle = "Open";
    show(false, [&](frmCATDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "Catalog " + catalog + " - Open");
        EXPECT_EQ(control<QLabel>(shown, "lblCaption")->text(), "Look in");
        EXPECT_EQ(control<QLabel>(shown, "Label1")->text(), "File name");
        EXPECT_EQ(control<QLabel>(shown, "lblFilter")->text(), "Files of type");
        EXPECT_EQ(control<QPushButton>(shown, "btnOK")->text(), "Open");
        EXPECT_EQ(control<QPushButton>(shown, "btnCancel")->text(), "Cancel");
        EXPECT_EQ(control<QToolBar>(shown, "DirBar")->actions().front()->text(), "Up One Level");
        EXPECT_EQ(control<QToolBar>(shown, "CloseBar")->actions().front()->text(), "Close Catalog");
        // cmbDir lists the way from the catalog down to the current folder, four more spaces for
        // each level, the deepest selected.
        EXPECT_EQ(texts(control<QComboBox>(shown, "cmbDir")),
                  (QStringList{"data.cat", "    types"}));
        EXPECT_EQ(control<QComboBox>(shown, "cmbDir")->currentIndex(), 1);
        // Folders come first, marked with a trailing backslash, then the files.
        EXPECT_EQ(listed(shown), (QStringList{"sub\\", "TLasers.txt", "TShips.txt"}));
        EXPECT_EQ(control<QListWidget>(shown, "FileView")->currentItem(),
                  item(shown, "TShips.txt"));
        EXPECT_EQ(control<QComboBox>(shown, "cmbFileName")->currentText(), "TShips.txt");
        press(shown, "btnOK");
    });
    EXPECT_EQ(dialog.ModalResult(), frmCATDialog::kChosen);
    EXPECT_EQ(dialog.FileName, catalog + "::types\\TShips.txt");
    EXPECT_EQ(dialog.FilterIndex, 1);
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(CatalogDialog, GoingDownAndUpTheFolders) {
    show(false, [&](frmCATDialog& shown) {
        // With no DialogTitle the caption is "Catalog" and the path alone.
        EXPECT_EQ(shown.windowTitle(), "Catalog " + catalog);
        EXPECT_EQ(listed(shown), (QStringList{"t\\", "types\\", "lang.xml", "readme.txt"}));
        trigger(shown, "DirBar"); // at the top nothing changes
        EXPECT_EQ(texts(control<QComboBox>(shown, "cmbDir")), QStringList{"data.cat"});
        open(shown, "types");
        open(shown, "sub");
        EXPECT_EQ(texts(control<QComboBox>(shown, "cmbDir")),
                  (QStringList{"data.cat", "    types", "        sub"}));
        EXPECT_EQ(listed(shown), QStringList{"deep.xml"});
        // Choosing a level in cmbDir goes there and drops the deeper levels.
        chooseDir(shown, 1);
        EXPECT_EQ(listed(shown), (QStringList{"sub\\", "TLasers.txt", "TShips.txt"}));
        trigger(shown, "DirBar");
        // The top holds four: t\, types\, lang.xml, readme.txt.
        EXPECT_EQ(listed(shown).size(), 4);
        open(shown, "types");
        open(shown, "sub");
        chooseDir(shown, 0);
        EXPECT_EQ(texts(control<QComboBox>(shown, "cmbDir")), QStringList{"data.cat"});
        // A single click on a folder leaves the name; on a file it takes it.
        emit control<QListWidget>(shown, "FileView")->itemClicked(item(shown, "t"));
        EXPECT_EQ(control<QComboBox>(shown, "cmbFileName")->currentText(), "");
        open(shown, "t");
        emit control<QListWidget>(shown, "FileView")->itemClicked(item(shown, "0002.pck"));
        EXPECT_EQ(control<QComboBox>(shown, "cmbFileName")->currentText(), "0002.pck");
        open(shown, "0001.xml");
    });
    EXPECT_EQ(dialog.ModalResult(), frmCATDialog::kChosen);
    EXPECT_EQ(dialog.FileName, catalog + "::t\\0001.xml");
}

TEST_F(CatalogDialog, EnterOpensTheHighlightedEntryAndNothingElse) {
    show(false, [&](frmCATDialog& shown) {
        auto* view = control<QListWidget>(shown, "FileView");
        // A folder clicked and then left: Enter presses Open on the empty name.
        testsupport::ClickRow(view, item(shown, "t"));
        testsupport::ClickBesideRows(view);
        testsupport::PressKey(view, Qt::Key_Return);
        // Still at the top: the empty name was refused with one message.
        EXPECT_EQ(texts(control<QComboBox>(shown, "cmbDir")), QStringList{"data.cat"});
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages().back().text, "Please enter a file name.");

        // On a highlighted folder Enter goes in, and presses no button.
        testsupport::ClickRow(view, item(shown, "t"));
        testsupport::PressKey(view, Qt::Key_Return);
        EXPECT_EQ(texts(control<QComboBox>(shown, "cmbDir")), (QStringList{"data.cat", "    t"}));
        // Going into the folder by Enter added no message.
        EXPECT_EQ(prompts.messages().size(), 1u);
        testsupport::ClickRow(view, item(shown, "0002.pck"));
        testsupport::PressKey(view, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.ModalResult(), frmCATDialog::kChosen);
    EXPECT_EQ(dialog.FileName, catalog + "::t\\0002.pck");
    // Only the first Enter of the test gave a message.
    EXPECT_EQ(prompts.messages().size(), 1u);
}

// The keys start in "File name" with the proposed name selected: what is
// typed replaces it, and Enter takes the typed name, not the entry the list
// highlights.
TEST_F(CatalogDialog, TheKeysGoToTheFileNameAndEnterTakesTheTypedName) {
    // A typed name is taken within the proposed name's folder: TLasers.txt lands in types,
    // 0003.pck in t.
    const struct {
        bool save;
        const char* proposed;
        const char* typed;
        const char* chosen;
    } cases[] = {{false, "types\\TShips.txt", "TLasers.txt", "types\\TLasers.txt"},
                 {true, "t\\0002.pck", "0003.pck", "t\\0003.pck"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        frmCATDialog picker;
        picker.filter = "All Files (*.*)|*.*";
        picker.FileName = c.proposed;
        dialogs.answerAs<frmCATDialog>([&c](frmCATDialog& shown) {
            auto* name = control<QComboBox>(shown, "cmbFileName");
            // When the dialog shows, the keyboard is already in the name box.
            ASSERT_EQ(testsupport::KeyboardIn(&shown), name);
            // The whole proposed name is selected, so the first key typed replaces it.
            EXPECT_EQ(name->lineEdit()->selectedText(), name->currentText());
            testsupport::TypeHere(c.typed);
            testsupport::PressKeyHere(Qt::Key_Return);
        });
        if (c.save)
            picker.ShowSave(catalog);
        else
            picker.ShowOpen(catalog);
        EXPECT_EQ(picker.ModalResult(), frmCATDialog::kChosen);
        EXPECT_EQ(picker.FileName, catalog + "::" + c.chosen);
    }
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(CatalogDialog, FilterIndexSelectsItsPairOrTheFirst) {
    // Each pair is the FilterIndex given and the combo row expected: 2 selects row 1, and 0, 3
    // (out of range) and -1 all select the first row.
    const std::vector<std::pair<int, int>> cases = {{2, 1}, {0, 0}, {3, 0}, {-1, 0}};
    for (const auto& [index, selected] : cases) {
        frmCATDialog picker;
        picker.filter = "One (*.*)|*.*|Two (*.*)|*.*";
        picker.FilterIndex = index;
        dialogs.answerAs<frmCATDialog>(
            [&, index = index, selected = selected](frmCATDialog& shown) {
                auto* filters = control<QComboBox>(shown, "cmbFilter");
                EXPECT_EQ(texts(filters), (QStringList{"One (*.*)", "Two (*.*)"})) << index;
                // Both patterns are *.*, so all four entries at the top are listed.
                EXPECT_EQ(listed(shown).size(), 4) << index;
                EXPECT_EQ(filters->currentIndex(), selected) << index;
                // Double-clicking a file leaves FilterIndex as it came in.
                open(shown, "lang.xml");
            });
        picker.ShowOpen(catalog);
        // FilterIndex 0 comes back as 1; every other index comes back unchanged, out of range or
        // not.
        EXPECT_EQ(picker.FilterIndex, index == 0 ? 1 : index) << index;
        EXPECT_EQ(picker.FileName, catalog + "::lang.xml");
    }
}

TEST_F(CatalogDialog, APatternFiltersFilesButNeverHidesFolders) {
    dialog.filter = kXmlFilter + "|All Files (*.*)|*.*";
    // Pair 1, *.xml: readme.txt is hidden at the top, folders stay.
    dialog.FilterIndex = 1;
    show(false, [&](frmCATDialog& shown) {
        EXPECT_EQ(listed(shown), (QStringList{"t\\", "types\\", "lang.xml"}));
        auto* filters = control<QComboBox>(shown, "cmbFilter");
        filters->setCurrentIndex(1);
        // setCurrentIndex alone emits no activated, so the signal is sent by hand.
        emit filters->activated(1);
        EXPECT_EQ(listed(shown), (QStringList{"t\\", "types\\"}));
        open(shown, "t");
        // Under *.pck the top lists folders only, and t lists its one .pck.
        EXPECT_EQ(listed(shown), QStringList{"0002.pck"});
        filters->setCurrentIndex(2);
        emit filters->activated(2);
        EXPECT_EQ(listed(shown), (QStringList{"0001.xml", "0002.pck"}));
        press(shown, "btnCancel");
    });
    EXPECT_EQ(dialog.ModalResult(), frmCATDialog::kCancelled);
    // Cancel leaves FileName empty.
    EXPECT_EQ(dialog.FileName, "");
}

TEST_F(CatalogDialog, OpenRefusesAMissingFileAndEntersATypedFolder) {
    show(false, [&](frmCATDialog& shown) {
        typeName(shown, "nothere.txt");
        press(shown, "btnOK");
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].text, "File nothere.txt does not exist.");
        EXPECT_EQ(prompts.messages()[0].icon, PromptIcon::Exclamation);
        EXPECT_TRUE(shown.isVisible());

        // A typed folder name is matched in any case; entering the folder empties the name box.
        typeName(shown, "TYPES");
        press(shown, "btnOK");
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(listed(shown), (QStringList{"sub\\", "TLasers.txt", "TShips.txt"}));
        EXPECT_EQ(control<QComboBox>(shown, "cmbFileName")->currentText(), "");

        // A folder's name with an extension is no folder.
        typeName(shown, "sub.txt");
        press(shown, "btnOK");
        EXPECT_EQ(prompts.messages().size(), 2u);
        // A forward slash goes down a folder just as a backslash does; the result is stored with
        // backslashes.
        typeName(shown, "sub/deep.xml");
        press(shown, "btnOK");
    });
    EXPECT_EQ(dialog.ModalResult(), frmCATDialog::kChosen);
    EXPECT_EQ(dialog.FileName, catalog + "::types\\sub\\deep.xml");
}

TEST_F(CatalogDialog, UnsafeOrEmptyNamesAreRefusedInBothModes) {
    // Refused for being empty or blank, for a ".." step, for a leading separator, for an empty
    // folder or file part, for "." alone, and for a wildcard.
    const QStringList refused = {"",
                                 "   ",
                                 "types\\   ",
                                 "..\\secret.txt",
                                 "types\\..\\x.txt",
                                 "\\readme.txt",
                                 "types\\",
                                 "types\\\\TShips.txt",
                                 ".",
                                 "*.txt"};
    for (const bool save : {false, true}) {
        frmCATDialog picker;
        picker.filter = kXmlFilter;
        dialogs.answerAs<frmCATDialog>([&](frmCATDialog& shown) {
            for (const QString& name : refused) {
                const std::size_t before = prompts.messages().size();
                typeName(shown, name);
                press(shown, "btnOK");
                // Each name adds exactly one message and leaves the dialog open.
                ASSERT_EQ(prompts.messages().size(), before + 1) << name.toStdString();
                EXPECT_EQ(prompts.messages().back().icon, PromptIcon::Exclamation);
                EXPECT_TRUE(shown.isVisible()) << name.toStdString();
            }
        });
        save ? picker.ShowSave(catalog) : picker.ShowOpen(catalog);
        // The step returns without pressing a button, and the dialog ends with kWindowClosed and
        // no name.
        EXPECT_EQ(picker.ModalResult(), frmCATDialog::kWindowClosed);
        EXPECT_EQ(picker.FileName, "");
    }
    // Blanks alone are no name, in a folder too.
    EXPECT_EQ(prompts.messages()[0].text, "Please enter a file name.");
    EXPECT_EQ(prompts.messages()[1].text, "Please enter a file name.");
    EXPECT_TRUE(prompts.messages()[2].text.contains("empty folder name"));
    EXPECT_TRUE(prompts.messages()[3].text.contains("..\\secret.txt"));
}

// A refusal quotes the name as it was typed, slashes and all; a path on the
// disk is told to be one, with the way back to the disk. The name is then
// selected, to be typed over.
TEST_F(CatalogDialog, RefusalsQuoteTheNameAsTyped) {
    // An absolute path to a file in the catalog's own folder on the disk.
    const QString disk = catalogFolder() + "/t/440011.xml";
    const QString onDisk = "The file name " + disk +
                           " is a path on the disk. A catalog holds only its own entries: "
                           "\"Close Catalog\" leads back to the disk.";
    const struct {
        bool save;
        QString typed;
        QString told;
    } cases[] = {
        {false, disk, onDisk},
        {true, disk, onDisk},
        {false, "t/*.xml", "The file name t/*.xml must not hold \"*\" or \"?\"."},
        {true, "t//0003.xml", "The file name t//0003.xml holds an empty folder name."},
        {true, "t/../0003.xml", "The file name t/../0003.xml must not hold \"..\"."},
        {false, "t/0009.xml", "File t/0009.xml does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        frmCATDialog picker;
        picker.filter = kXmlFilter;
        dialogs.answerAs<frmCATDialog>([&c](frmCATDialog& shown) {
            // The keyboard is in the dialog before anything is typed.
            ASSERT_TRUE(testsupport::KeyboardIn(&shown));
            testsupport::TypeHere(c.typed);
            testsupport::PressKeyHere(Qt::Key_Return);
            EXPECT_TRUE(shown.isVisible());
            // The keys stay in the name, its text selected to be typed over.
            auto* name = control<QComboBox>(shown, "cmbFileName");
            // After the message the focus is back in the name box.
            EXPECT_EQ(QApplication::focusWidget(), name);
            EXPECT_EQ(name->lineEdit()->selectedText(), c.typed);
        });
        const std::size_t before = prompts.messages().size();
        c.save ? picker.ShowSave(catalog) : picker.ShowOpen(catalog);
        ASSERT_EQ(prompts.messages().size(), before + 1);
        EXPECT_EQ(prompts.messages().back().text, c.told);
        // A refused name chooses nothing; the step leaves without a button, so the result is
        // kWindowClosed.
        EXPECT_EQ(picker.ModalResult(), frmCATDialog::kWindowClosed);
    }
}

TEST_F(CatalogDialog, SaveCaptionsAndTheSelectedExtension) {
    dialog.filter = kXmlFilter;
    dialog.FilterIndex = 2;
    // A proposed folder with no file name leaves the dialog at the top.
    dialog.FileName = "t\\";
    show(true, [&](frmCATDialog& shown) {
        EXPECT_EQ(control<QLabel>(shown, "lblCaption")->text(), "Save As");
        EXPECT_EQ(control<QLabel>(shown, "lblFilter")->text(), "Save as type");
        EXPECT_EQ(control<QPushButton>(shown, "btnOK")->text(), "Save");
        EXPECT_EQ(texts(control<QComboBox>(shown, "cmbDir")), QStringList{"data.cat"});
        open(shown, "t");
        typeName(shown, "0003");
        press(shown, "btnOK");
    });
    EXPECT_EQ(dialog.ModalResult(), frmCATDialog::kChosen);
    // The typed "0003" gets .pck from FilterIndex 2.
    EXPECT_EQ(dialog.FileName, catalog + "::t\\0003.pck");
    EXPECT_EQ(dialog.FilterIndex, 2);
}

TEST_F(CatalogDialog, SaveKeepsAGivenExtensionAndAddsNoLoneDot) {
    // Each row is the filter, the name typed, and the name saved. An extension of the name's own
    // is kept even when no pair lists it (notes.txt). A lone dot gets the first pair's extension
    // after it, and *.* or an empty filter adds nothing.
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {kXmlFilter, "lang.xml", "lang.xml"},
        {kXmlFilter, "notes.txt", "notes.txt"},
        {kXmlFilter, "notes.", "notes.xml"},
        {"All Files (*.*)|*.*", "plain", "plain"},
        {"", "plain", "plain"}};
    for (const auto& [filterText, typed, chosen] : cases) {
        frmCATDialog picker;
        picker.filter = filterText;
        dialogs.answerAs<frmCATDialog>([&, typed = typed](frmCATDialog& shown) {
            typeName(shown, typed);
            press(shown, "btnOK");
        });
        picker.ShowSave(catalog);
        EXPECT_EQ(picker.ModalResult(), frmCATDialog::kChosen) << typed.toStdString();
        EXPECT_EQ(picker.FileName, catalog + "::" + chosen);
    }
}

TEST_F(CatalogDialog, LeavingCancellingAndClosingGiveTheirResults) {
    // Each way out gives its own result, clears the proposed name and hides the dialog.
    const std::vector<std::pair<std::function<void(frmCATDialog&)>, int>> cases = {
        {[](frmCATDialog& shown) { trigger(shown, "CloseBar"); }, frmCATDialog::kLeaveCatalog},
        {[](frmCATDialog& shown) { press(shown, "btnCancel"); }, frmCATDialog::kCancelled},
        {[](frmCATDialog& shown) { shown.close(); }, frmCATDialog::kWindowClosed}};
    for (const auto& [step, result] : cases) {
        frmCATDialog picker;
        picker.FileName = "readme.txt";
        dialogs.answerAs<frmCATDialog>(step);
        picker.ShowOpen(catalog);
        EXPECT_EQ(picker.ModalResult(), result);
        EXPECT_EQ(picker.FileName, "");
        EXPECT_FALSE(picker.isVisible());
    }
}

TEST_F(CatalogDialog, ACatalogThatCannotBeOpenedIsToldAndLeadsOut) {
    const QString missing = catalogFolder() + "/missing.cat";
    // An index line with no size, over an empty data file.
    testsupport::writeFile(testsupport::dataDir() / "mods" / "broken.cat", "no size here\n");
    testsupport::writeFile(testsupport::dataDir() / "mods" / "broken.dat", "");
    for (const QString& path : {missing, catalogFolder() + "/broken.cat"}) {
        frmCATDialog picker;
        picker.FileName = "readme.txt";
        // No step is queued: a catalog that cannot be read is never shown.
        picker.ShowOpen(path);
        EXPECT_EQ(picker.ModalResult(), frmCATDialog::kLeaveCatalog);
        EXPECT_EQ(picker.FileName, "");
        ASSERT_FALSE(prompts.messages().empty());
        const auto message = prompts.messages().back();
        EXPECT_TRUE(message.text.startsWith("Error opening file " + path + ":\n\n"))
            << message.text.toStdString();
        // After "Error opening file", the path and ":" with two line breaks comes a reason, so the
        // text is longer than that start.
        EXPECT_GT(message.text.size(), ("Error opening file " + path + ":\n\n").size());
        EXPECT_EQ(message.icon, PromptIcon::None);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The dialog is still usable for a good catalog.
    frmCATDialog picker;
    picker.FileName = "readme.txt";
    // OK at the top with readme.txt proposed chooses it.
    dialogs.answer([](QDialog& shown) { press(shown, "btnOK"); });
    picker.ShowOpen(catalog);
    EXPECT_EQ(picker.FileName, catalog + "::readme.txt");
}
