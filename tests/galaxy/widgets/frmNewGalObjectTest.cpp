/*
 * Drives the new-object dialog the way a user would. Each test opens a two-sector map and takes a
 * fresh object from the document's parser. It calls NewSector or NewObject, picks entries in the
 * type and subtype controls, then clicks OK or presses keys. Results are read back from the
 * object's properties, from ModalResult and from the fixture's Messages log. That log keeps every
 * refusal in order for the whole test.
 */
#include "GalaxyWidgetsTestSupport.h"

#include "galaxy/widgets/frmNewGalObject.h"
#include "gamefiles/mdlZorvVFS.h"
#include "resources/clsDescServer.h"
#include "support/TypedKeys.h"
#include "tfiles/clsArchive.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace galaxytest;

namespace {

using Strings = std::vector<std::string>;

// Joins each property as name=value in the object's own order, so a type 23 object given subtype 7
// reads "t=23 s=7".
std::string Attributes(const clsGalaxyObject& object) {
    std::string text;
    for (const auto& property : object.NewEnum())
        Append(text, Text(property->Name) + "=" + std::to_string(property->Value));
    return text;
}

// Each entry reads as text/data, so an entry with empty text still shows, as "/3" does.
Strings Entries(const QComboBox* combo) {
    Strings entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.push_back(Text(combo->itemText(i)) + "/" +
                          std::to_string(combo->itemData(i).toInt()));
    return entries;
}

class frmNewGalObjectTest : public GalaxyWindowTest {
protected:
    void SetUp() override { OpenMap(kTwoSectors); }
    // Qt emits activated only for user interaction, not for setCurrentIndex, so it is emitted by
    // hand to get the dialog's reaction to a real pick.
    void Choose(int type) {
        dialog.cmbType->setCurrentIndex(dialog.cmbType->findData(type));
        emit dialog.cmbType->activated(dialog.cmbType->currentIndex());
    }

    frmNewGalObject dialog;
};

TEST_F(frmNewGalObjectTest, ANewSectorIsTypeOneWithoutSubtype) {
    const Ptr sector = document.parser()->NewGalObject(nullptr);
    dialog.NewSector(*document.parser(), sector, false);
    EXPECT_EQ(Text(dialog.cmbType->currentText()), "Sector");
    EXPECT_FALSE(dialog.cmbType->isEnabled());
    EXPECT_TRUE(dialog.SubtypeEdit->isVisibleTo(&dialog));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.ModalResult, 1);
    // Only the type is written: no s property appears for a sector.
    EXPECT_EQ(Attributes(*sector), "t=1");
}

TEST_F(frmNewGalObjectTest, TypeListsByPlace) {
    const Ptr inSector = document.parser()->NewGalObject(Sector(1));
    dialog.NewObject(*document.parser(), inSector, false, false);
    EXPECT_EQ(dialog.cmbType->findData(1), -1);
    EXPECT_NE(dialog.cmbType->findData(2), -1);
    EXPECT_NE(dialog.cmbType->findData(23), -1);
    for (int type : {19, 22})
        EXPECT_EQ(dialog.cmbType->findData(type), -1) << "undefined type " << type;
    // Nothing is preselected, so OK without a choice is refused.
    EXPECT_EQ(dialog.cmbType->currentIndex(), -1);
    // With the third argument true, types 1, 2 and 23 leave the list, and 18 entries remain.
    dialog.NewObject(*document.parser(), inSector, true, false);
    for (int type : {1, 2, 23})
        EXPECT_EQ(dialog.cmbType->findData(type), -1) << type;
    EXPECT_EQ(dialog.cmbType->count(), 18);
}

TEST_F(frmNewGalObjectTest, SubObjectGroupsAndTypedSubtypes) {
    const Ptr object = document.parser()->NewGalObject(Sector(1));
    dialog.NewObject(*document.parser(), object, false, false);
    Choose(23);
    ASSERT_TRUE(dialog.cmbSubtype->isVisibleTo(&dialog));
    const Strings groups = Entries(dialog.cmbSubtype);
    ASSERT_EQ(groups.size(), 9u);
    EXPECT_EQ(groups[0], "Shieds/1");
    EXPECT_EQ(groups[2], "/3");
    dialog.btnOK->click();
    EXPECT_EQ(Messages(), Strings{"You must select object subtype."});
    // Index 6 carries data 7, and that data becomes the s value.
    dialog.cmbSubtype->setCurrentIndex(6);
    dialog.btnOK->click();
    EXPECT_EQ(Attributes(*object), "t=23 s=7");

    const Ptr typed = document.parser()->NewGalObject(Sector(1));
    dialog.NewObject(*document.parser(), typed, false, false);
    // OK with no type chosen gives its own refusal, which is why three messages are expected
    // below.
    dialog.btnOK->click();
    Choose(4);
    EXPECT_TRUE(dialog.SubtypeEdit->isVisibleTo(&dialog));
    dialog.SubtypeEdit->setText("twelve");
    dialog.btnOK->click();
    EXPECT_EQ(Messages(),
              (Strings{"You must select object subtype.", "You must select object type.",
                       "Subtype must be numeric or empty value."}));
    // A refused OK writes no property at all.
    EXPECT_EQ(typed->PropertyCount(), 0);
    dialog.SubtypeEdit->setText("12");
    dialog.btnOK->click();
    EXPECT_EQ(Attributes(*typed), "t=4 s=12");
}

TEST_F(frmNewGalObjectTest, RecordsOfTheTypesTFile) {
    // A header line and two records; only the first record has 100 in the field before its name.
    testsupport::writeFile(testsupport::dataDir() / "types" / "TShips.txt",
                           "1;2;\n0;0;0;0;0;0;100;SS_SH_COURIER;\n0;0;0;0;0;0;0;SS_SH_BARE;\n");
    testsupport::writeFile(
        testsupport::dataDir() / "t" / "440001.xml",
        R"(<language id="44"><page id="17"><t id="100">Courier</t></page></language>)");
    UseDataFolder();
    ASSERT_TRUE(DescServer().LoadResources(44));

    const Ptr ship = document.parser()->NewGalObject(Sector(1));
    dialog.NewObject(*document.parser(), ship, false, false);
    Choose(7);
    // The record whose field matches text id 100 on page 17 gets " - Courier" after its name. Each
    // entry's data is the record's index, which becomes s.
    EXPECT_EQ(Entries(dialog.cmbSubtype), (Strings{"SS_SH_COURIER - Courier/0", "SS_SH_BARE/1"}));
    dialog.cmbSubtype->setCurrentIndex(1);
    dialog.btnOK->click();
    EXPECT_EQ(Attributes(*ship), "t=7 s=1");
}

// After a refusal the keys go to the field refused, its text selected to be
// typed over: the next key a person types there does not change the type.
TEST_F(frmNewGalObjectTest, AfterARefusalTheKeysGoToTheFieldRefused) {
    const Ptr object = document.parser()->NewGalObject(Sector(1));
    dialog.NewObject(*document.parser(), object, false, false);
    ASSERT_EQ(testsupport::KeyboardIn(&dialog), dialog.cmbType);
    // End moves to the last type entry, 23, which needs a subtype from the list.
    testsupport::PressKeyHere(Qt::Key_End);
    ASSERT_EQ(dialog.cmbType->currentData().toInt(), 23);
    testsupport::PressKeyHere(Qt::Key_Return);
    EXPECT_EQ(Messages(), Strings{"You must select object subtype."});
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmbSubtype);

    testsupport::PressKeyHere(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmbType);
    // The combo's keyboard search lands on the first entry starting with "p", type 4.
    testsupport::TypeHere("p");
    ASSERT_EQ(dialog.cmbType->currentData().toInt(), 4);
    testsupport::PressKeyHere(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog.SubtypeEdit);
    testsupport::TypeHere("twelve");
    // Focus leaves the edit before Return, so the refusal itself must bring the keys back to it.
    testsupport::PressKeyHere(Qt::Key_Backtab, Qt::ShiftModifier);
    testsupport::PressKeyHere(Qt::Key_Return);
    EXPECT_EQ(Messages().back(), "Subtype must be numeric or empty value.");
    ASSERT_EQ(QApplication::focusWidget(), dialog.SubtypeEdit);
    // The refused text is selected, so typing "12" replaces it rather than appending.
    EXPECT_EQ(Text(dialog.SubtypeEdit->selectedText()), "twelve");
    testsupport::TypeHere("12");
    testsupport::PressKeyHere(Qt::Key_Return);
    EXPECT_EQ(dialog.ModalResult, 1);
    EXPECT_EQ(Attributes(*object), "t=4 s=12");
}

} // namespace
