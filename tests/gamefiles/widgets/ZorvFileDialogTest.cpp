/*
 * Tests ZorvFileDialog. It hands its properties (filter, FilterIndex, InitDir, FileName,
 * DialogTitle) to a file chooser, or to the catalog dialog frmCATDialog when FileName names a .cat
 * file or an entry inside one, and writes the choice back into FileName, FilterIndex and
 * ModalResult. Through the CatalogTest fixture, prompts records every question and message and
 * answers each chooser with what answerFile queued, and dialogs runs a queued step on each dialog
 * shown. Answers are queued before the Show call that uses them, because that call returns only
 * once the chooser or dialog is done. A filter is label|pattern pairs joined by "|", counted from
 * 1.
 */
#include "gamefiles/widgets/ZorvFileDialog.h"

#include "CatalogFixture.h"
#include "platform/ScriptedPrompts.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/QtPrompts.h"
#include "support/Eventually.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace cattest;
using platform::ScriptedPrompts;

namespace {

// Two pairs: the plain .xml files at index 1, the packed .pck files at index 2.
const QString kSaveFilter = "Zorv Resource Files - plain (*.xml)|*.xml|"
                            "Zorv Resource Files - packed (*.pck)|*.pck";

class FileDialog : public CatalogTest {
protected:
    // Keeps only the file choosers among everything prompts was asked, in the order they were
    // asked, so messages don't shift the indices the tests read.
    std::vector<ScriptedPrompts::Question> choosers() const {
        std::vector<ScriptedPrompts::Question> files;
        for (const auto& question : prompts.asked())
            if (question.kind == ScriptedPrompts::Kind::File)
                files.push_back(question);
        return files;
    }

    // One dialog per test, so what one Show leaves in its properties is what the next Show starts
    // from.
    ZorvFileDialog dialog;
};

} // namespace

TEST_F(FileDialog, FilterIndexForExtension) {
    // Each tuple is the name, the FilterIndex it comes in with, and the index expected. A name
    // whose extension matches a pair gives that pair in any case ("lang.PCK" gives 2). A name
    // without an extension gives 0, and an empty name keeps the index it came with (2 stays 2).
    // For a catalog entry the entry's own extension counts, so "data.cat::t\0003.pck" gives 2.
    const std::vector<std::tuple<QString, int, int>> cases = {
        {"/mods/lang.pck", 1, 2},       {"/mods/lang.xml", 2, 1}, {"/mods/lang.PCK", 1, 2},
        {"/mods/LANG.Xml", 2, 1},       {"/mods/lang", 1, 0},     {"", 2, 2},
        {"data.cat::t\\0003.pck", 1, 2}};
    for (const auto& [name, index, expected] : cases) {
        dialog.FileName = name;
        // FilterIndex is an int16_t, hence the cast from the table's int.
        dialog.FilterIndex = static_cast<int16_t>(index);
        EXPECT_EQ(dialog.FilterIndexForExtension(kSaveFilter), expected) << name.toStdString();
    }
    // A path is a catalog path when it ends in .cat in any case, or goes on with "::" after one;
    // ".cat.txt" and a folder named with .cat in the middle are not.
    EXPECT_TRUE(ZorvFileDialog::IsCatalogPath("/mods/DATA.CAT"));
    EXPECT_TRUE(ZorvFileDialog::IsCatalogPath("/mods/data.cat::types\\TShips.txt"));
    EXPECT_FALSE(ZorvFileDialog::IsCatalogPath("/mods/data.cat.txt"));
    EXPECT_FALSE(ZorvFileDialog::IsCatalogPath("/mods.cat/TShips.txt"));
}

TEST_F(FileDialog, OpenHandsThePropertiesToTheChooserAndTakesItsChoice) {
    dialog.filter = "Zorv T files (*.txt;*.pck)|*.txt;*.pck|All Files (*.*)|*.*";
    dialog.FilterIndex = 2;
    dialog.InitDir = "/games/zorv";
    dialog.FileName = "TShips.txt";
    // The scripted chooser answers with this path and the first pair.
    prompts.answerFile("/games/zorv/types/TLasers.txt", 1);
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_TRUE(dialog.ModalResult);
    EXPECT_EQ(dialog.FileName, "/games/zorv/types/TLasers.txt");
    EXPECT_EQ(dialog.FilterIndex, 1);
    // The chooser was asked once, with each property as it stood when the dialog was shown.
    ASSERT_EQ(choosers().size(), 1u);
    const platform::FileChoice asked = choosers()[0].file;
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.title, "Open");
    EXPECT_EQ(asked.filter, dialog.filter);
    EXPECT_EQ(asked.filterIndex, 2);
    EXPECT_EQ(asked.initDir, "/games/zorv");
    EXPECT_EQ(asked.fileName, "TShips.txt");

    // Without a caption of the caller's, each show is captioned after what
    // it does; a cancel is quiet.
    EXPECT_FALSE(dialog.ShowSave());
    EXPECT_FALSE(dialog.ModalResult);
    EXPECT_EQ(choosers().back().file.title, "Save");
    EXPECT_TRUE(choosers().back().file.save);
    EXPECT_TRUE(prompts.messages().empty());
    // The "Open" and "Save" captions are chosen per show and never stored in DialogTitle.
    EXPECT_EQ(dialog.DialogTitle, "");
}

TEST_F(FileDialog, TheCatalogDialogIsCaptionedAfterWhatItDoes) {
    // FileName is the catalog alone, so each show goes straight to the catalog dialog without
    // asking the chooser.
    dialog.FileName = catalog;
    QStringList captions;
    // Records the caption the dialog was shown with, then cancels it.
    const auto cancel = [&captions](QDialog& shown) {
        captions << shown.windowTitle();
        press(shown, "btnCancel");
    };
    for (const bool save : {true, false}) {
        dialogs.answer(cancel);
        EXPECT_FALSE(save ? dialog.ShowSave() : dialog.ShowOpen());
    }
    dialog.DialogTitle = "Open T-file";
    dialogs.answer(cancel);
    EXPECT_FALSE(dialog.ShowSave());
    // The caption is "Catalog", the path, and after " - " either the action or, once it is set,
    // the caller's DialogTitle.
    EXPECT_EQ(captions,
              (QStringList{"Catalog " + catalog + " - Save", "Catalog " + catalog + " - Open",
                           "Catalog " + catalog + " - Open T-file"}));
}

TEST_F(FileDialog, SavePreselectsThePairOfTheNamesExtension) {
    dialog.filter = kSaveFilter;
    // The .pck name makes pair 2 the one proposed, whatever FilterIndex held before.
    dialog.FileName = "/mods/lang.pck";
    prompts.answerFile("/mods/lang2.xml", 1);
    EXPECT_TRUE(dialog.ShowSave());
    EXPECT_EQ(choosers()[0].file.title, "Save");
    EXPECT_EQ(choosers()[0].file.filterIndex, 2);
    // The chooser's answer comes back as it was given, name and pair both.
    EXPECT_EQ(dialog.FileName, "/mods/lang2.xml");
    EXPECT_EQ(dialog.FilterIndex, 1);
}

// A name saved on the disk without an extension gets the chosen type's, as
// inside a catalog: the program lists its files by their extensions. A
// name with an extension of its own keeps it, and opening adds nothing.
TEST_F(FileDialog, ANameSavedWithoutExtensionGetsTheChosenTypes) {
    // Indices here: 1 xml, 2 pck, 3 cat, 4 all files.
    const QString types = kSaveFilter + "|Zorv Catalogs (*.cat)|*.cat|All Files (*.*)|*.*";
    const QString mods = catalogFolder();
    // Worked rows: "440013" saved as type 2 gets ".pck". "notes." gets "xml" after its dot, not a
    // second dot. A dot in the folder "zorv.v2" is not the name's extension. "440013.xml" keeps
    // .xml and reports pair 1 whatever type was left chosen. Type 4, *.*, adds nothing, and
    // neither does opening.
    const struct {
        bool save;
        QString typed;
        int type;
        QString chosen;
        int typeChosen;
    } cases[] = {
        {true, mods + "/440013", 2, mods + "/440013.pck", 2},
        {true, mods + "/440013", 1, mods + "/440013.xml", 1},
        {true, mods + "/notes.", 1, mods + "/notes.xml", 1},
        {true, "/games/zorv.v2/t/440013", 2, "/games/zorv.v2/t/440013.pck", 2},
        {true, mods + "/440013.xml", 2, mods + "/440013.xml", 1},
        {true, mods + "/readme", 4, mods + "/readme", 4},
        {false, mods + "/readme", 1, mods + "/readme", 1},
        // The catalogs' type leads into the catalog so named.
        {true, mods + "/data", 3, catalog + "::t\\0003.xml", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " type " + std::to_string(c.type));
        // A fresh dialog per case, so no name or index carries over from the case before.
        ZorvFileDialog chooser;
        chooser.filter = types;
        prompts.answerFile(c.typed, c.type);
        // Only the case that ends inside a catalog queues a step for the catalog dialog.
        if (c.chosen.contains("::"))
            dialogs.answer([](QDialog& shown) {
                open(shown, "t");
                typeName(shown, "0003");
                press(shown, "btnOK");
            });
        EXPECT_TRUE(c.save ? chooser.ShowSave() : chooser.ShowOpen());
        EXPECT_EQ(chooser.FileName, c.chosen);
        EXPECT_EQ(chooser.FilterIndex, c.typeChosen);
    }
    // Across every case the catalog dialog was shown once, for the last one.
    EXPECT_EQ(dialogs.shown(), QStringList{"frmCATDialog"});
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(FileDialog, ACatalogChosenInTheChooserOpensInTheCatalogDialog) {
    // The chooser's filter is not handed on: the catalog dialog offers only All Files.
    dialog.filter = "Zorv T files (*.txt;*.pck;*.cat)|*.txt;*.pck;*.cat";
    prompts.answerFile(catalog, 1);
    dialogs.answer([](QDialog& shown) {
        EXPECT_EQ(texts(control<QComboBox>(shown, "cmbFilter")), QStringList{"All Files (*.*)"});
        // Opening a folder and then a file chooses it; the result joins the catalog and the entry
        // with "::", using backslashes inside the catalog.
        open(shown, "types");
        open(shown, "TShips.txt");
    });
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, catalog + "::types\\TShips.txt");
    EXPECT_EQ(dialogs.shown(), QStringList{"frmCATDialog"});
}

TEST_F(FileDialog, ACatalogPathOpensOnItsFolderAndLeavingItGoesBackToTheChooser) {
    // A copy under the upper-case names makes the path exist as spelled on a case-sensitive disk;
    // the caption keeps that spelling.
    QString uppercase = catalog;
    uppercase.replace("data.cat", "DATA.CAT");
    testsupport::writeFile(testsupport::dataDir() / "mods" / "DATA.CAT",
                           testsupport::readFile(catalog.toStdString()));
    testsupport::writeFile(testsupport::dataDir() / "mods" / "DATA.DAT",
                           testsupport::readFile((catalogFolder() + "/data.dat").toStdString()));
    // An entry path opens the catalog dialog in the entry's folder with the entry's name proposed.
    dialog.FileName = uppercase + "::types\\TShips.txt";
    dialog.DialogTitle = "Open T-file";
    dialogs.answer([&](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "Catalog " + uppercase + " - Open T-file");
        EXPECT_EQ(control<QComboBox>(shown, "cmbDir")->currentText(), "    types");
        EXPECT_EQ(control<QComboBox>(shown, "cmbFileName")->currentText(), "TShips.txt");
        // Leaving the catalog asks the chooser instead, in the catalog's folder and with no name.
        trigger(shown, "CloseBar");
    });
    prompts.answerFile("/mods/TShips.txt", 1);
    EXPECT_TRUE(dialog.ShowOpen());
    ASSERT_EQ(choosers().size(), 1u);
    EXPECT_EQ(choosers()[0].file.initDir, catalogFolder());
    EXPECT_EQ(choosers()[0].file.fileName, "");
    // InitDir follows the folder the chooser was opened in.
    EXPECT_EQ(dialog.InitDir, catalogFolder());
    EXPECT_EQ(dialog.FileName, "/mods/TShips.txt");
}

TEST_F(FileDialog, SaveIntoACatalogUsesTheOwnFilter) {
    dialog.filter = kSaveFilter;
    // The entry's .pck extension proposes pair 2, combo row 1, in the catalog dialog's own
    // two-pair filter.
    dialog.FileName = catalog + "::t\\0002.pck";
    dialogs.answer([](QDialog& shown) {
        auto* filters = control<QComboBox>(shown, "cmbFilter");
        EXPECT_EQ(filters->count(), 2);
        EXPECT_EQ(filters->currentIndex(), 1);
        EXPECT_EQ(control<QLabel>(shown, "lblCaption")->text(), "Save As");
        typeName(shown, "0004");
        press(shown, "btnOK");
    });
    EXPECT_TRUE(dialog.ShowSave());
    // The typed "0004" gets the proposed pair's .pck.
    EXPECT_EQ(dialog.FileName, catalog + "::t\\0004.pck");
    EXPECT_EQ(dialog.FilterIndex, 2);
}

// Inside the catalog the type chosen in the chooser stays proposed; the
// catalogs' own type is not, as it lists no entry: the saved file's type
// stands in for it.
TEST_F(FileDialog, ACatalogChosenInTheSaveChooserContinuesInSaveMode) {
    // Choosing the catalogs' type (3) proposes pair 1, the type of the saved name lang.xml;
    // choosing pair 2 keeps 2. The typed "lang" takes the extension of the pair proposed.
    const struct {
        int chosen; // the type the chooser was left with
        int proposed;
        const char* typed;
        const char* saved;
    } cases[] = {{3, 1, "lang", "lang.xml"}, {2, 2, "lang", "lang.pck"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        dialog.filter = kSaveFilter + "|Catalogs (*.cat)|*.cat";
        dialog.FileName = "/mods/lang.xml";
        prompts.answerFile(catalog, c.chosen);
        dialogs.answer([&c](QDialog& shown) {
            EXPECT_EQ(control<QPushButton>(shown, "btnOK")->text(), "Save");
            // The combo counts from 0 while FilterIndex counts from 1.
            EXPECT_EQ(control<QComboBox>(shown, "cmbFilter")->currentIndex(), c.proposed - 1);
            typeName(shown, c.typed);
            press(shown, "btnOK");
        });
        EXPECT_TRUE(dialog.ShowSave());
        // The chooser is offered pair 1, the pair of lang.xml's extension.
        EXPECT_EQ(choosers().back().file.filterIndex, 1);
        EXPECT_EQ(dialog.FileName, catalog + "::" + c.saved);
        EXPECT_EQ(dialog.FilterIndex, c.proposed);
    }
}

TEST_F(FileDialog, CancelInTheCatalogDialogIsQuiet) {
    dialog.FileName = catalog;
    dialogs.answer([](QDialog& shown) { press(shown, "btnCancel"); });
    EXPECT_FALSE(dialog.ShowOpen());
    // Nothing was asked and no message was shown.
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(dialog.FileName, catalog);
}

TEST_F(FileDialog, AMissingCatalogIsToldAndTheChooserOpensInItsFolder) {
    dialog.FileName = catalogFolder() + "/missing.cat::t\\0001.xml";
    // With no answer queued for the chooser that follows the error, ShowOpen returns false.
    EXPECT_FALSE(dialog.ShowOpen());
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.startsWith("Error opening file "));
    ASSERT_EQ(choosers().size(), 1u);
    // The chooser opens in the missing catalog's folder, and no catalog dialog is shown.
    EXPECT_EQ(choosers()[0].file.initDir, catalogFolder());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The program's own chooser, as a person meets it.
TEST_F(FileDialog, TheChooserShowsEachFilterOnceAndAllFilesListsEveryFile) {
    const auto folder = testsupport::dataDir() / "plain";
    testsupport::writeFile(folder / "README", "no extension");
    testsupport::writeFile(folder / "TShips.txt", "3;0;\n");
    platform::QtPrompts qt;
    // The real Qt chooser and messages stand in for the scripted prompts for as long as real
    // lives.
    platform::ScopedPrompts real{qt};
    dialog.filter = "Zorv T files (*.txt; *.pck; *.cat)|*.txt;*.pck;*.cat|Zorv Catalogs "
                    "(*.cat)|*.cat|All files (*.*)|*.*";
    dialog.InitDir = QString::fromStdString(folder.string());
    // Index 2 is the catalogs' pair, combo row 1.
    dialog.FilterIndex = 2;
    QStringList labels;
    int preselected = -1;
    bool listed = false;
    // ShowOpen waits until the modal chooser closes, so the chooser is driven from the event loop
    // once it is showing.
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(chooser);
        // On any early return, a failed ASSERT included, the chooser is rejected so that ShowOpen
        // returns.
        const auto closeAtEnd = qScopeGuard([chooser] {
            if (chooser->isVisible())
                chooser->reject();
        });
        auto* types = chooser->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_TRUE(types);
        for (int i = 0; i < types->count(); ++i)
            labels << types->itemText(i);
        preselected = types->currentIndex();
        // setCurrentIndex alone emits no activated, the signal a person's choice sends, so it is
        // emitted by hand.
        types->setCurrentIndex(2);
        emit types->activated(2);
        const auto* view = chooser->findChild<QListView*>("listView");
        ASSERT_TRUE(view);
        // The folder is read in the background.
        listed = testsupport::Eventually([view] {
            const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
            return !view->model()->match(first, Qt::DisplayRole, "README").isEmpty();
        });
        // If the folder never lists README the step gives up, and the guard closes the chooser.
        if (!listed)
            return;
        QTest::keyClicks(chooser->findChild<QLineEdit*>("fileNameEdit"), "README");
        chooser->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open)->click();
    });
    const bool chosen = dialog.ShowOpen();
    EXPECT_EQ(labels, (QStringList{"Zorv T files (*.txt; *.pck; *.cat)", "Zorv Catalogs (*.cat)",
                                   "All files (*.*)"}));
    EXPECT_EQ(preselected, 1);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.FileName, QString::fromStdString((folder / "README").string()));
    // Combo row 2, All files, comes back as pair 3.
    EXPECT_EQ(dialog.FilterIndex, 3);
}
