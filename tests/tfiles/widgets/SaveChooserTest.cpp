// Saving through the program's own file chooser and catalog dialog, as a
// person does it: the name typed, Enter pressed, and every question that
// comes up counted.
#include "tfiles/widgets/TFileWidgetTestSupport.h"

#include "common/widgets/SaveFlow.h"
#include "gamefiles/widgets/frmCATDialog.h"
#include "platform/widgets/QtPrompts.h"
#include "support/ClickRows.h"
#include "support/Eventually.h"
#include "support/FileChooser.h"
#include "support/ModalDriver.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace tfilewidgettest;

class SaveChooser : public testing::Test {
protected:
    SaveChooser() { mdlZorvConst::InitArrays(); }

    // The chooser gets the name typed over its proposal, under the type at
    // the position (0 keeps the proposed one).
    void ChooserTakes(const QString& name, int type = 0) {
        testsupport::ChooserTakes(driver, name, type);
    }

    // The toolbar's Save, clicked.
    void ClickSave() {
        window.show();
        testsupport::ClickToolButton(&window, "save");
    }

    QString Write(const std::string& name, const std::string& bytes) {
        testsupport::writeFile(testsupport::dataDir() / name, bytes);
        return tfiletest::DataPath(name);
    }
    static std::string Read(const std::string& name) {
        return testsupport::readFile(testsupport::dataDir() / name);
    }

    platform::QtPrompts qt;
    platform::ScopedPrompts installed{qt};
    testsupport::ModalDriver driver;
    frmTXTEditor window;
    const std::string lasers = tfiletest::TFile({Laser("L0"), Laser("L1")});
};

} // namespace

// Saving over a file asks once, the editor's own question, and its default
// answer saves.
TEST_F(SaveChooser, SavingOverAFileAsksOnceAndEnterReplacesIt) {
    QString path = Write("TLaser.txt", lasers);
    const QString other = Write("Other.txt", "1;0;\n");
    window.OpenFile(path);
    ChooserTakes("Other.txt");
    ClickSave();
    EXPECT_EQ(driver.boxes,
              QStringList{SaveFlow::Question(gamefiles::SaveResult::FileExists, other)});
    EXPECT_EQ(Read("Other.txt"), lasers);
    EXPECT_EQ(window.windowTitle(), "DIV Avuruz - [" + other + " (Lasers)]");
}

// Naming an existing catalog in the chooser leads into it without a
// question; the one question is whether to replace the entry.
TEST_F(SaveChooser, NamingACatalogGoesIntoItAndAsksOnlyAboutTheEntry) {
    QString path = Write("TLaser.txt", lasers);
    const QString catalog = Write("mod.cat", "TLaser.txt 4\nreadme.txt 2\n");
    Write("mod.dat", "old!hi");
    window.OpenFile(path);
    ChooserTakes("mod.cat");
    QString caption;
    driver.OnFirst<frmCATDialog>([&caption](frmCATDialog& dialog) {
        caption = dialog.windowTitle();
        auto* name = dialog.findChild<QComboBox*>("cmbFileName");
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), "TLaser.txt");
        dialog.findChild<QPushButton*>("btnOK")->click();
    });
    ClickSave();
    EXPECT_EQ(caption, "Catalog " + catalog + " - Save");
    EXPECT_EQ(driver.boxes, QStringList{SaveFlow::Question(gamefiles::SaveResult::FileExists,
                                                           catalog + "::TLaser.txt")});
    EXPECT_EQ(Read("mod.cat"), "TLaser.txt " + std::to_string(lasers.size()) + "\nreadme.txt 2\n");
    EXPECT_EQ(Read("mod.dat"), lasers + "hi");
}

// Inside a catalog the type proposed is the one of the file being saved,
// however the catalog was reached: the catalogs' own type would hide every
// entry and turn a name typed without extension into a ".cat" entry that
// nothing reads.
TEST_F(SaveChooser, InsideACatalogTheTypeOfTheSavedFileIsProposed) {
    const struct {
        const char* name;
        bool catalogType; // the chooser's type switched to catalogs first
    } cases[] = {{"catalog typed under the proposed type", false},
                 {"catalog found under the catalogs' type", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = Write("TLaser.txt", lasers);
        Write("mod.cat", "TLaser.txt 4\nreadme.txt 2\n");
        Write("mod.dat", "old!hi");
        window.OpenFile(path);
        ChooserTakes("mod.cat", c.catalogType ? 3 : 0);
        QString type;
        QStringList listed;
        driver.OnFirst<frmCATDialog>([&](frmCATDialog& dialog) {
            type = dialog.findChild<QComboBox*>("cmbFilter")->currentText();
            const auto* entries = dialog.findChild<QListWidget*>("FileView");
            for (int row = 0; row < entries->count(); ++row)
                listed << entries->item(row)->text();
            auto* name = dialog.findChild<QComboBox*>("cmbFileName");
            QTest::keyClicks(name->lineEdit(), "TLaser");
            dialog.findChild<QPushButton*>("btnOK")->click();
        });
        const qsizetype asked = driver.boxes.size();
        ClickSave();
        EXPECT_EQ(type, "Zorv T files - plain (*.txt)");
        EXPECT_TRUE(listed.contains("TLaser.txt")) << listed.join(" | ").toStdString();
        EXPECT_EQ(driver.boxes.size(), asked + 1); // whether to replace the entry
        EXPECT_EQ(Read("mod.cat"),
                  "TLaser.txt " + std::to_string(lasers.size()) + "\nreadme.txt 2\n");
        EXPECT_EQ(Read("mod.dat"), lasers + "hi");
    }
}

// Open offers the T-files whatever type the last save chose: the second
// type of the open filter is the catalogs', which would hide every T-file.
TEST_F(SaveChooser, OpenAfterAPackedSaveListsTheTFiles) {
    QString path = Write("TLaser.txt", lasers);
    window.OpenFile(path);
    ChooserTakes("TLaser.pck", 2);
    ClickSave();
    ASSERT_EQ(window.Document().FileName(), tfiletest::DataPath("TLaser.pck"));
    QString type;
    bool listed = false;
    driver.OnFirst<QFileDialog>([&](QFileDialog& chooser) {
        type = chooser.selectedNameFilter();
        listed = testsupport::ChooserLists(chooser, "TLaser.txt");
    });
    testsupport::ClickToolButton(&window, "open");
    EXPECT_EQ(type, "Zorv T files (*.txt; *.pck; *.cat)");
    EXPECT_TRUE(listed);
}

// A name typed without an extension is saved under the chosen type's, so
// the program's own Open lists it; a file of that name is replaced only
// after the question.
TEST_F(SaveChooser, ANameTypedWithoutExtensionGetsTheChosenTypes) {
    QString path = Write("TLaser.txt", lasers);
    window.OpenFile(path);
    const struct {
        int type;
        const char* saved;
        bool packed;
    } cases[] = {{1, "TWareNoExt.txt", false}, {2, "TWareNoExt.pck", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        ChooserTakes("TWareNoExt", c.type);
        ClickSave();
        EXPECT_EQ(window.Document().FileName(), tfiletest::DataPath(c.saved));
        const std::string bytes = Read(c.saved);
        EXPECT_EQ(bytes.starts_with("\x1f\x8b"), c.packed);
        if (!c.packed) {
            EXPECT_EQ(bytes, lasers);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(testsupport::dataDir() / "TWareNoExt"));
    EXPECT_EQ(driver.boxes, QStringList{});

    bool listed = false;
    driver.OnFirst<QFileDialog>([&listed](QFileDialog& chooser) {
        listed = testsupport::ChooserLists(chooser, "TWareNoExt.txt") &&
                 testsupport::ChooserLists(chooser, "TWareNoExt.pck");
    });
    testsupport::ClickToolButton(&window, "open");
    EXPECT_TRUE(listed) << "Open lists both files";

    Write("TWareNoExt.txt", "1;0;\n");
    ChooserTakes("TWareNoExt", 1);
    ClickSave();
    EXPECT_EQ(driver.boxes, QStringList{tfiletest::DataPath("TWareNoExt.txt") +
                                        " already exist.\nDo you want to replace it?"});
    EXPECT_EQ(Read("TWareNoExt.txt"), lasers);
}
