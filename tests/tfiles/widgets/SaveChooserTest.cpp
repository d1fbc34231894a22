// Saving through the program's own file chooser and catalog dialog, as a
// person does it: the name typed, Enter pressed, and every question that
// comes up counted.
#include "tfiles/widgets/TFileWidgetTestSupport.h"

#include "common/widgets/SaveFlow.h"
#include "gamefiles/widgets/frmCATDialog.h"
#include "platform/widgets/QtPrompts.h"
#include "support/ClickRows.h"
#include "support/Eventually.h"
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

    static void TypeAndEnter(QLineEdit* field, const QString& text) {
        ASSERT_TRUE(field);
        // Typing goes to the focused field of the active window.
        field->window()->activateWindow();
        ASSERT_TRUE(testsupport::Eventually([field] { return field->isActiveWindow(); }));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The chooser gets the name typed over its proposal, once it has
    // listed its folder as a person sees it.
    void ChooserTakes(const QString& name) {
        driver.OnFirst<QFileDialog>([name](QFileDialog& chooser) {
            const auto* view = chooser.findChild<QListView*>("listView");
            ASSERT_TRUE(view);
            ASSERT_TRUE(testsupport::Eventually(
                [view] { return view->model()->rowCount(view->rootIndex()) > 0; }));
            TypeAndEnter(chooser.findChild<QLineEdit*>("fileNameEdit"), name);
        });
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
        driver.OnFirst<QFileDialog>([&c](QFileDialog& chooser) {
            if (c.catalogType) {
                auto* types = chooser.findChild<QComboBox*>("fileTypeCombo");
                ASSERT_TRUE(types);
                // Down twice from plain, as a keyboard user picks it.
                QTest::keyClick(types, Qt::Key_Down);
                QTest::keyClick(types, Qt::Key_Down);
                ASSERT_EQ(chooser.selectedNameFilter(), "Zorv Catalogs (*.cat)");
            }
            const auto* view = chooser.findChild<QListView*>("listView");
            ASSERT_TRUE(testsupport::Eventually(
                [view] { return view->model()->rowCount(view->rootIndex()) > 0; }));
            TypeAndEnter(chooser.findChild<QLineEdit*>("fileNameEdit"), "mod.cat");
        });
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
