// Every window and dialog of the program, opened the way the program opens it
// on the demo data, with a person at the keyboard: the focus starts in the
// control one types into first, typed keys reach it, Tab visits every input
// in reading order without changing a multi-line text, Enter presses the
// default button and Escape cancels without a change, and at the window's
// minimum size no label or button text is cut. A window class without a row
// fails the last test.
#include "WindowKeys.h"

#include "LauncherTestSupport.h"
#include "common/mdlCommonGlobals.h"
#include "galaxy/mdlZorvGalaxy.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "galaxy/widgets/ucGalObject.h"
#include "launcher/GameData.h"
#include "launcher/LauncherView.h"
#include "launcher/ProgramActions.h"
#include "launcher/frmMain2.h"
#include "maps/frmSectorMap.h"
#include "maps/frmUniverseMap.h"
#include "platform/ScriptedPrompts.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/QtPrompts.h"
#include "resources/ResEditorDocument.h"
#include "resources/clsDescServer.h"
#include "resources/widgets/frmResEditor.h"
#include "shell/mdlComFunctions.h"
#include "shell/mdlZorvConst.h"
#include "shell/widgets/frmFind.h"
#include "shell/widgets/frmText.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"
#include "ships/widgets/ucShip.h"
#include "support/ClickRows.h"
#include "support/ContextMenus.h"
#include "support/Eventually.h"
#include "support/ModalDriver.h"
#include "support/TypedKeys.h"
#include "tfiles/clsArchive.h"
#include "tfiles/widgets/frmTXTEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using windowkeys::Checks;
using windowkeys::Opener;
using windowkeys::Row;

namespace {

// What the rows open their windows with: the demo data as the game's data,
// its texts loaded, and the program's own actions behind the launcher.
struct Program {
    Program() {
        mdlZorvConst::InitArrays();
        mdlZorvGalaxy::InitGalaxyTables();
        data = launchertest::UseSampleData();
        launcher::OpenGameFiles();
        ResetDescServer();
        CreateArchive();
        launcher::LoadResourceStrings();
    }

    QString data;
    platform::ScriptedPrompts prompts;
    platform::ScopedPrompts installed{prompts};
    platform::ScriptedDialogs dialogs;
    launcher::ProgramActions actions;
};

Program* g_program = nullptr;

Program& program() {
    return *g_program;
}

template <class W> W* Shown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* typed = qobject_cast<W*>(window); typed && typed->isVisible())
            return typed;
    return nullptr;
}

// Closes every window, changes given up.
void CloseAll() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) {
            program().prompts.answer(platform::PromptAnswer::No);
            window->close();
        }
}

// The next dialog shown through the program's modal seam gets the checks.
void WhenShown(const Checks& whileUp) {
    program().dialogs.answer([whileUp](QDialog& dialog) { whileUp(dialog); });
}

// The launcher, shown as start-up shows it, with its item of that key
// double-clicked.
void FromLauncher(const QString& key) {
    launcher::frmMain2 launcher(program().actions);
    launcher.SetCommandLine({});
    launcher.MyShow();
    // A person clicks what the window shows once it is drawn.
    ASSERT_TRUE(testsupport::Eventually([&] { return launcher.windowHandle()->isExposed(); }));
    QCoreApplication::processEvents();
    const QListWidgetItem* item = mdlComFunctions::GetListItemByKey(launcher.View, key);
    ASSERT_TRUE(item) << key.toStdString();
    testsupport::DoubleClickRow(launcher.View,
                                launcher.View->model()->index(launcher.View->row(item), 0));
    launcher.close();
}

// A DIV Avuruz on a file of the demo data, as the command line opens it.
frmTXTEditor* TFileEditor(const QString& file) {
    program().actions.OpenTXTEditor(nullptr, program().data + "/" + file);
    return Shown<frmTXTEditor>();
}

// A click on the tab of that index, as a person gives it.
void ClickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QTreeWidgetItem* FirstRow(QTreeWidget* list) {
    EXPECT_GT(list->topLevelItemCount(), 0) << list->objectName().toStdString();
    return list->topLevelItem(0);
}

// The DIV Avuruz on the demo ships with the first ship shown in its panel.
frmTXTEditor* ShipEditor() {
    frmTXTEditor* editor = TFileEditor("types/TShips.txt");
    windowkeys::Activate(*editor);
    auto* list = editor->findChild<QAbstractItemView*>("ObjectView");
    testsupport::ClickRow(list, list->model()->index(0, 0));
    return editor;
}

// A double click on the first row of the ship panel's list on that tab.
void EditShipSection(int tab, const char* list) {
    frmTXTEditor* editor = ShipEditor();
    auto* panel = editor->findChild<ucShip*>();
    ClickTab(panel->findChild<QTabWidget*>("MainTab"), tab);
    auto* rows = panel->findChild<QTreeWidget*>(list);
    if (tab == ucShip::kGuns)
        testsupport::ClickRow(panel->GunGroupView(), FirstRow(panel->GunGroupView()));
    // The last section: the first one is the front gun, which has no type.
    testsupport::DoubleClickRow(rows, rows->model()->index(rows->model()->rowCount() - 1, 0));
}

// The Ruvaze Rezivo on the demo map, as the command line opens it, with its
// first sector chosen.
frmGalaxyEditor* MapEditor() {
    QString map = program().data + "/maps/demo_universe.xml";
    program().actions.OpenGalaxyEditor(nullptr, map);
    auto* editor = Shown<frmGalaxyEditor>();
    windowkeys::Activate(*editor);
    testsupport::ClickRow(editor->Tree, FirstRow(editor->Tree));
    return editor;
}

// The modified mark of its caption.
QString MapState() {
    return Shown<frmGalaxyEditor>()->windowTitle();
}

// The checks run on the next dialog the program shows modally; the trigger
// opens it.
Opener Modal(std::function<void()> trigger) {
    return [trigger](const Checks& whileUp) {
        WhenShown(whileUp);
        trigger();
    };
}

// The checks run on the window of that class the trigger shows.
template <class W> Opener Modeless(std::function<void()> trigger) {
    return [trigger](const Checks& whileUp) {
        trigger();
        W* window = Shown<W>();
        ASSERT_TRUE(window) << W::staticMetaObject.className();
        whileUp(*window);
    };
}

QString TFileState() {
    return QString::number(Shown<frmTXTEditor>()->Document().Modified());
}

// The Text Resource Editor on the demo texts, its first page chosen.
frmResEditor* TextEditor() {
    program().actions.OpenResEditor(nullptr, program().data + "/t/440001.xml");
    auto* editor = Shown<frmResEditor>();
    windowkeys::Activate(*editor);
    testsupport::ClickRow(editor->PageView, editor->PageView->model()->index(0, 0));
    return editor;
}

QString TextsState() {
    const ResEditorDocument& document = Shown<frmResEditor>()->Document();
    return document.FileName() + QString::number(document.Modified());
}

// The file chooser of the DIV Avuruz's Open answered with the demo catalog,
// as a person picks it, which goes on in the catalog dialog.
void OpenCatalog(const char* command) {
    frmTXTEditor* editor = TFileEditor("types/TShips.txt");
    windowkeys::Activate(*editor);
    program().prompts.answerFile(program().data + "/mods/demo.cat");
    testsupport::ClickToolButton(editor, command);
}

// A right click on the row of the list and a click on the item of the menu
// that pops up.
void ChooseFromMenu(QAbstractItemView* list, int row, const char* item) {
    const QPoint point = testsupport::RowPoint(list, list->model()->index(row, 0));
    ASSERT_TRUE(testsupport::ChooseItem(testsupport::RightClick(list, point), item)) << item;
}

// A double click on the row of the ship panel's first list on that row.
void EditShipValue(int row) {
    auto* values = ShipEditor()->findChild<ucShip*>()->findChild<QTreeWidget*>("GlobalView");
    testsupport::DoubleClickRow(values, values->model()->index(row, 0));
}

// A click on the ship panel's tab and on the button of its toolbar.
void AddShipSection(int tab, const char* button) {
    auto* panel = ShipEditor()->findChild<ucShip*>();
    ClickTab(panel->findChild<QTabWidget*>("MainTab"), tab);
    if (tab == ucShip::kGuns)
        testsupport::ClickRow(panel->GunGroupView(), FirstRow(panel->GunGroupView()));
    testsupport::ClickToolButton(panel, button);
}

// The Ruvaze Rezivo on the demo map with its first sector opened (Right),
// which reads its objects.
frmGalaxyEditor* OpenedSector() {
    frmGalaxyEditor* editor = MapEditor();
    testsupport::PressKeyHere(Qt::Key_Right);
    EXPECT_TRUE(FirstRow(editor->Tree)->isExpanded());
    return editor;
}

// The Ruvaze Rezivo with the object of that name in the first sector chosen
// (the sector itself for an empty name), and its attribute of that caption
// double-clicked.
void EditAttribute(const QString& object, const QString& caption) {
    frmGalaxyEditor* editor = object.isEmpty() ? MapEditor() : OpenedSector();
    if (!object.isEmpty()) {
        QAbstractItemModel* tree = editor->Tree->model();
        const QModelIndex sector = tree->index(0, 0);
        int row = 0;
        while (row < tree->rowCount(sector) && tree->index(row, 0, sector).data() != object)
            ++row;
        ASSERT_LT(row, tree->rowCount(sector)) << object.toStdString();
        testsupport::ClickRow(editor->Tree, tree->index(row, 0, sector));
    }
    QTreeWidget* rows = editor->ObjectEdit->PropView;
    const QList<QTreeWidgetItem*> found = rows->findItems(caption, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
    testsupport::DoubleClickRow(rows, rows->model()->index(rows->indexOfTopLevelItem(found[0]), 0));
}

using windowkeys::Refusal;

// The DIV Avuruz's Value Edit: the value, the translation's switch where the
// value has one, the buttons, the property's name.
Row ValueEditRow(const char* name, std::function<void()> open, const QString& typed,
                 bool translated = false, std::optional<Refusal> refusal = {}) {
    QStringList order{"cmbValue"};
    if (translated)
        order << "chkTranslatedValue";
    order << "btnOK"
          << "btnCancel"
          << "PropNameEdit";
    return {.name = name,
            .window = "frmEdit",
            .open = Modal(std::move(open)),
            .first = "cmbValue",
            .typed = typed,
            .tabOrder = order,
            .defaultButton = "btnOK",
            .selectedOnFocus = {"cmbValue"},
            .state = TFileState,
            .refusal = std::move(refusal)};
}

// A turret's or a gun's dialog: its values from the first one typed into.
Row ShipSectionRow(const char* name, const char* window, std::function<void()> open,
                   const QStringList& tabOrder, Refusal refusal) {
    const QStringList boxes = tabOrder.filter(QStringLiteral("ValEdit"));
    return {.name = name,
            .window = window,
            .open = Modal(std::move(open)),
            .first = tabOrder.first(),
            .typed = "1",
            .tabOrder = tabOrder,
            .defaultButton = "btnOK",
            .selectedOnFocus = {boxes.first(), boxes.last()},
            .state = TFileState,
            .refusal = std::move(refusal)};
}

// The Ruvaze Rezivo's attribute dialog on an attribute of the map: the value,
// what its kind shows beside it, the buttons, the attribute's name.
Row AttributeRow(const char* name, const QString& object, const QString& caption,
                 const QStringList& beside, std::optional<Refusal> refusal = {}) {
    return {.name = name,
            .window = "frmGalEdit",
            .open = Modal([object, caption] { EditAttribute(object, caption); }),
            .first = "ValEdit",
            .typed = "3",
            .tabOrder =
                QStringList{"ValEdit"} + beside + QStringList{"btnOK", "btnCancel", "PropNameEdit"},
            .defaultButton = "btnOK",
            .selectedOnFocus = {"ValEdit"},
            .state = MapState,
            .refusal = std::move(refusal)};
}

const QStringList kTurretFields{"ValEdit2",    "ValEdit3", "cmbTType",
                                "cmbPosition", "btnOK",    "btnCancel"};
const QStringList kGunFields{"ValEdit1", "ValEdit2", "ValEdit3", "ValEdit4",
                             "ValEdit5", "btnOK",    "btnCancel"};
const QString kNoNumber =
    QStringLiteral("Entered value is incorrect. It must be whole or decimal number.");

const Row kRows[] = {
    {.name = "Launcher",
     .window = "frmMain2",
     .open =
         [](const Checks& whileUp) {
             launcher::frmMain2 window(program().actions);
             window.SetCommandLine({});
             window.MyShow();
             whileUp(window);
             window.close();
         },
     .first = "View",
     .typed = "Ab",
     .tabOrder = {"View"},
     .escapeCloses = false,
     .listMenus = {{"View", "Rename"}}},
    {.name = "Settings",
     .window = "frmSettings",
     .open = Modal([] { FromLauncher("settings"); }),
     .first = "DataDir",
     .typed = "/x",
     .tabOrder = {"DataDir", "btnDataDirBrowse", "ZorvPathEdit", "btnZorvBrowse", "chkLoadDesc",
                  "cmbLangID", "EditorEdit", "btnEditorBrowse", "btnShowFiles", "btnHelp", "btnOK",
                  "btnCancel", "MainTab"},
     .defaultButton = "btnOK",
     .selectedOnFocus = {"DataDir", "ZorvPathEdit", "EditorEdit"},
     .state = [] { return mdlCommon::Settings().ZorvPath(); },
     // Past the folders and their buttons to the language.
     .refusal = Refusal{{"", "", "", "", "", "x", ""},
                        "Lang ID: Entered value is incorrect. It must be whole or decimal number.",
                        "cmbLangID"}},
    {.name = "LoadedFiles",
     .window = "frmFiles",
     .open =
         [](const Checks& whileUp) {
             program().dialogs.answer([](QDialog& settings) {
                 settings.findChild<QPushButton*>("btnShowFiles")->click();
             });
             WhenShown(whileUp);
             FromLauncher("settings");
         },
     .first = "View",
     .typed = "t",
     .tabOrder = {"View", "ActiveModEdit"}},
    {.name = "About",
     .window = "frmAbout",
     .open = Modal([] { FromLauncher("about"); }),
     .first = "TabStrip1",
     .typed = " ",
     .tabOrder = {"TabStrip1", "Credits", "btnClose"},
     .defaultButton = "btnClose"},
    {.name = "Find",
     .window = "frmFind",
     .open = Modeless<frmFind>([] {
         windowkeys::Activate(*TFileEditor("types/TShips.txt"));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
     }),
     .first = "FindEdit",
     .typed = "SS_",
     .tabOrder = {"FindEdit", "chkWholeWords", "btnFindNext", "btnCancel"},
     .defaultButton = "btnFindNext",
     .selectedOnFocus = {"FindEdit"}},
    {.name = "FindTexts",
     .window = "frmFind",
     .open = Modeless<frmFind>([] {
         TextEditor();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
     }),
     .first = "FindEdit",
     .typed = "Pulse",
     // Whole words only where texts are sought, not ids.
     .tabOrder = {"FindEdit", "rbIDText0", "btnFindNext", "btnCancel"},
     .defaultButton = "btnFindNext",
     .selectedOnFocus = {"FindEdit"}},
    {.name = "TextReport",
     .window = "frmText",
     .open = Modeless<frmText>([] {
         // The header counts three lines where the file holds one.
         testsupport::writeFile(testsupport::dataDir() / "zorv" / "types" / "TShields.txt",
                                "1;3;\n0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;SS_SH_A;\n");
         TFileEditor("types/TShields.txt");
     }),
     .first = "txt",
     .typed = "",
     .tabOrder = {"txt", "btnOK"},
     .defaultButton = "btnOK"},
    {.name = "FileChooser",
     .window = "QFileDialog",
     .open =
         [](const Checks& whileUp) {
             platform::QtPrompts choosers;
             platform::ScopedPrompts shown{choosers};
             testsupport::ModalDriver person;
             person.OnFirst<QFileDialog>([&](QFileDialog& chooser) { whileUp(chooser); });
             frmTXTEditor* editor = TFileEditor("types/TShips.txt");
             windowkeys::Activate(*editor);
             testsupport::ClickToolButton(editor, "open");
         },
     .first = "fileNameEdit",
     .typed = "mods",
     .tabOrder = {"fileNameEdit", "fileTypeCombo", "buttonBox", "lookInCombo", "backButton",
                  "toParentButton", "newFolderButton", "listModeButton", "detailModeButton",
                  "sidebar", "treeView"},
     // Enter first takes the name the chooser completes: the platform's own
     // chooser keeps its own keys.
     .state = TFileState},
    {.name = "CatalogOpen",
     .window = "frmCATDialog",
     .open = Modal([] { OpenCatalog("open"); }),
     .first = "cmbFileName",
     .typed = "types\\TShips.txt",
     .tabOrder = {"cmbFileName", "cmbFilter", "btnOK", "btnCancel", "cmbDir", "FileView"},
     .defaultButton = "btnOK",
     .state = TFileState,
     .refusal = Refusal{{"   ", ""}, "Please enter a file name.", "cmbFileName"}},
    {.name = "CatalogSave",
     .window = "frmCATDialog",
     .open = Modal([] { OpenCatalog("save"); }),
     .first = "cmbFileName",
     .typed = "TNew",
     .tabOrder = {"cmbFileName", "cmbFilter", "btnOK", "btnCancel", "cmbDir", "FileView"},
     .defaultButton = "btnOK",
     .state = TFileState},
    {.name = "DivAvuruz",
     .window = "frmTXTEditor",
     .open = Modeless<frmTXTEditor>([] { TFileEditor("types/TShips.txt"); }),
     .first = "ObjectView",
     .typed = "s",
     // The window's tabs, then the ship panel's.
     .tabOrder = {"ObjectView", "MainTab", "MainTab", "GlobalView", "rbName0", "chkSort"},
     .escapeCloses = false,
     .listMenus = {{"ObjectView", "Add..."}}},
    ValueEditRow(
        "ValueEdit",
        [] {
            frmTXTEditor* editor = ShipEditor();
            ClickTab(editor->findChild<QTabWidget*>("MainTab"), 0);
            auto* values = editor->findChild<QTreeWidget*>("ObjectDataView");
            testsupport::DoubleClickRow(values, values->model()->index(2, 0));
        },
        "7", false, Refusal{{"abc", ""}, kNoNumber, "cmbValue"}),
    ValueEditRow(
        "ValueEditID", [] { EditShipValue(0); }, "SS_", false,
        Refusal{
            {"SS_SH_FALCON", ""}, "This name is already used on different object.", "cmbValue"}),
    // A whole entry: Enter first takes the rest of one the list completes.
    ValueEditRow(
        "ValueEditList", [] { EditShipValue(2); }, "Halmorid"),
    ValueEditRow(
        "ValueEditConverted", [] { EditShipValue(4); }, "7", true),
    ShipSectionRow(
        "TurretEdit", "frmTurretEdit", [] { EditShipSection(ucShip::kTurrets, "TurView"); },
        kTurretFields,
        Refusal{{"", "", "", "9", ""},
                "The position must be one of the listed positions or a number from 1 "
                "to 6.",
                "cmbPosition"}),
    ShipSectionRow(
        "TurretNew", "frmTurretEdit", [] { AddShipSection(ucShip::kTurrets, "newturret"); },
        kTurretFields, Refusal{{"x", "1"}, kNoNumber, "ValEdit2"}),
    ShipSectionRow(
        "GunEdit", "frmGunEdit", [] { EditShipSection(ucShip::kGuns, "GunView"); }, kGunFields,
        Refusal{{"", "x", ""}, kNoNumber, "ValEdit2"}),
    ShipSectionRow(
        "GunNew", "frmGunEdit", [] { AddShipSection(ucShip::kGuns, "newgun"); }, kGunFields,
        Refusal{{"x", "1", "1", "1", "1"}, kNoNumber, "ValEdit1"}),
    {.name = "TextResourceEditor",
     .window = "frmResEditor",
     .open = Modeless<frmResEditor>(
         [] { program().actions.OpenResEditor(nullptr, program().data + "/t/440001.xml"); }),
     .first = "PageView",
     .typed = "1",
     .tabOrder = {"PageView", "TextView", "TextEdit", "chkRawtext"},
     .escapeCloses = false,
     .listMenus = {{"PageView", "Add page..."}, {"TextView", "Add text..."}}},
    {.name = "TextEdit",
     .window = "frmStringEdit",
     .open = Modal([] {
         frmResEditor* editor = TextEditor();
         testsupport::ClickRow(editor->TextView, editor->TextView->model()->index(0, 0));
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
     }),
     .first = "TextEdit",
     .typed = "Wasp",
     .tabOrder = {"TextEdit", "btnOK", "btnCancel", "MainTab"},
     .defaultButton = "btnOK",
     .state = TextsState},
    {.name = "TextNew",
     .window = "frmStringEdit",
     .open = Modal([] {
         frmResEditor* editor = TextEditor();
         ChooseFromMenu(editor->TextView, 0, "Add text...");
     }),
     .first = "IDEdit",
     .typed = "1",
     .tabOrder = {"IDEdit", "TextEdit", "btnOK", "btnCancel", "MainTab"},
     .defaultButton = "btnOK",
     .selectedOnFocus = {"IDEdit"},
     .state = TextsState,
     .refusal = Refusal{{"1000", "dup"}, "This text ID is already used in this page.", "IDEdit"}},
    {.name = "PageEdit",
     .window = "frmPageEdit",
     .open = Modal([] {
         TextEditor();
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
     }),
     .first = "TitleEdit",
     .typed = "Names",
     .tabOrder = {"TitleEdit", "DescEdit", "btnOK", "btnCancel"},
     .defaultButton = "btnOK",
     .selectedOnFocus = {"TitleEdit", "DescEdit"},
     .state = TextsState},
    {.name = "PageNew",
     .window = "frmPageEdit",
     .open = Modal([] {
         frmResEditor* editor = TextEditor();
         ChooseFromMenu(editor->PageView, 0, "Add page...");
     }),
     .first = "IDEdit",
     .typed = "301",
     .tabOrder = {"IDEdit", "TitleEdit", "DescEdit", "btnOK", "btnCancel"},
     .defaultButton = "btnOK",
     .selectedOnFocus = {"IDEdit", "TitleEdit", "DescEdit"},
     .state = TextsState,
     .refusal =
         Refusal{{"0300", "dup page"}, "This ID is already used in different page.", "IDEdit"}},
    {.name = "NewFile",
     .window = "frmNewXML",
     .open = Modal([] { TextEditor()->actNew->trigger(); }),
     .first = "cmbLangID",
     .typed = "49",
     .tabOrder = {"cmbLangID", "FileNoEdit", "btnOK", "btnCancel"},
     .defaultButton = "btnOK",
     .selectedOnFocus = {"FileNoEdit"},
     .state = TextsState,
     .refusal = Refusal{{"x", "5"},
                        "You must either select language name or enter lang id.",
                        "cmbLangID"}},
    {.name = "Merge",
     .window = "frmResMerge",
     .open = Modal([] { TextEditor()->actMerge->trigger(); }),
     .first = "LangIDEdit",
     .typed = "44",
     .tabOrder = {"LangIDEdit", "DriveSelector", "DirList", "FileList", "btnOK", "btnCancel"},
     .defaultButton = "btnOK",
     .selectedOnFocus = {"LangIDEdit"},
     .state = TextsState,
     .refusal =
         Refusal{{"\b", "", "", ""}, "You must specify which language ID to use.", "LangIDEdit"}},
    {.name = "RuvazeRezivo",
     .window = "frmGalaxyEditor",
     .open = Modeless<frmGalaxyEditor>([] {
         QString map = program().data + "/maps/demo_universe.xml";
         program().actions.OpenGalaxyEditor(nullptr, map);
     }),
     .first = "Tree",
     .typed = "a",
     .tabOrder = {"Tree", "chkNameFilter0", "chkNameFilter1", "chkNameFilter2", "Command1",
                  "MainTab", "PropView", "rbName0", "rbDistUnits0", "rbHexa0"},
     .escapeCloses = false,
     .listMenus = {{"Tree", "Add object..."}, {"PropView", "Add property..."}}},
    AttributeRow("AttributeEdit", {}, "X", {},
                 Refusal{{"abc", ""}, "Entered value is invalid.", "ValEdit"}),
    AttributeRow("AttributeLength", "East Gate", "X", {"rbLen0"}),
    AttributeRow("AttributeAngle", "East Gate", "Rotation - alpha", {"rbFormat0"}),
    AttributeRow("AttributeColor", "White Sun", "Color", {"btnColorBrowse"}),
    {.name = "AttributeList",
     .window = "frmGalEdit",
     .open = Modal([] { EditAttribute({}, "Race"); }),
     .first = "cmbValue",
     .typed = "Q",
     .tabOrder = {"cmbValue", "rbName0", "btnOK", "btnCancel", "PropNameEdit"},
     .defaultButton = "btnOK",
     .state = MapState},
    {.name = "AttributeNew",
     .window = "frmGalEdit",
     .open = Modal([] {
         QTreeWidget* rows = MapEditor()->ObjectEdit->PropView;
         ChooseFromMenu(rows, 0, "Add property...");
     }),
     .first = "cmbPropNames",
     // The colour, which shows its button.
     .typed = "C",
     .tabOrder = {"cmbPropNames", "ValEdit", "btnColorBrowse", "btnOK", "btnCancel"},
     .defaultButton = "btnOK",
     .state = MapState,
     .refusal = Refusal{{"", ""}, "You must select property name.", "cmbPropNames"}},
    {.name = "NewObject",
     .window = "frmNewGalObject",
     .open = Modal([] {
         QTreeWidget* tree = MapEditor()->Tree;
         QMenu* menu = testsupport::RightClick(tree, tree->visualItemRect(FirstRow(tree)).center());
         ASSERT_TRUE(testsupport::ChooseItem(menu, "Add object..."));
     }),
     .first = "cmbType",
     .typed = "p",
     .tabOrder = {"cmbType", "cmbSubtype", "btnOK", "btnCancel"},
     .defaultButton = "btnOK",
     .state = MapState,
     .refusal = Refusal{{"", ""}, "You must select object type.", "cmbType"}},
    {.name = "NewSector",
     .window = "frmNewGalObject",
     .open = Modal([] {
         QTreeWidget* tree = MapEditor()->Tree;
         ChooseFromMenu(tree, 0, "Add sector");
     }),
     .first = "SubtypeEdit",
     .typed = "3",
     .tabOrder = {"SubtypeEdit", "btnOK", "btnCancel"},
     .defaultButton = "btnOK",
     .state = MapState,
     .refusal = Refusal{{"x", ""}, "Subtype must be numeric or empty value.", "SubtypeEdit"}},
    {.name = "NewObjectOnMap",
     .window = "frmNewGalObject",
     .open = Modal([] {
         testsupport::ClickToolButton(OpenedSector(), "map");
         frmSectorMap* map = Shown<frmSectorMap>();
         ASSERT_TRUE(map);
         map->PopupRunner = [](QMenu& menu, const QPoint&) {
             for (QAction* action : menu.actions())
                 if (action->text() == u"Add object..." && action->isEnabled())
                     action->trigger();
         };
         QWidget* area = map->findChild<QWidget*>("Map");
         QTest::mouseClick(area, Qt::RightButton, {}, area->rect().center());
     }),
     .first = "cmbType",
     .typed = "p",
     .tabOrder = {"cmbType", "cmbSubtype", "btnOK", "btnCancel"},
     .defaultButton = "btnOK",
     .state = MapState},
    {.name = "SectorMap",
     .window = "frmSectorMap",
     .open = Modeless<frmSectorMap>([] { testsupport::ClickToolButton(MapEditor(), "map"); }),
     .first = "Map",
     .typed = "+-",
     .tabOrder = {"Map", "chkAutoSync", "chkLabel0", "chkLabel1", "rbUnits0"},
     .escapeCloses = false},
    {.name = "UniverseMap",
     .window = "frmUniverseMap",
     .open =
         Modeless<frmUniverseMap>([] { testsupport::ClickToolButton(MapEditor(), "universe"); }),
     .first = "Map",
     .typed = "+-",
     .tabOrder = {"Map"},
     .escapeCloses = false},
};

class WindowKeys : public testing::TestWithParam<Row> {
protected:
    WindowKeys() { g_program = &m_program; }
    ~WindowKeys() override {
        CloseAll();
        g_program = nullptr;
    }

private:
    Program m_program;
};

std::string Text(const QStringList& texts) {
    return texts.join(", ").toStdString();
}

} // namespace

TEST_P(WindowKeys, TheKeyboardGoesWhereTheEyeIs) {
    const Row& row = GetParam();
    std::optional<QString> before;
    row.open([&](QWidget& window) {
        before = row.state();
        EXPECT_TRUE(QString::fromLatin1(window.metaObject()->className()).endsWith(row.window))
            << window.metaObject()->className();
        windowkeys::Activate(window);
        const QRect screen = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(screen.contains(frame))
            << "frame " << frame.width() << "x" << frame.height() << " at " << frame.x() << ","
            << frame.y() << " off the screen " << screen.width() << "x" << screen.height();
        EXPECT_EQ(windowkeys::FocusName().toStdString(), row.first.toStdString());
        const windowkeys::Typed typed = windowkeys::TypeIntoFocus(row.typed);
        EXPECT_EQ(typed.received, row.typed.size()) << "keys that reached " << Text({row.first});
        EXPECT_TRUE(typed.shown) << "typed text not shown in " << Text({row.first});
        const QStringList texts = windowkeys::MultiLineTexts(window);
        const QList<QWidget*> stops = windowkeys::TabStops(window);
        const QStringList walked = windowkeys::Names(stops);
        EXPECT_EQ(Text(walked), Text(row.tabOrder));
        EXPECT_EQ(Text(windowkeys::TabPastTheNextInput(window, stops)), "")
            << "Tab from a field goes past the next one";
        EXPECT_EQ(Text(windowkeys::Unreached(window, walked)), "");
        EXPECT_EQ(windowkeys::MultiLineTexts(window), texts) << "Tab changed a text";
        EXPECT_EQ(Text(windowkeys::CutTexts(window)), "");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(window.isVisible(), !row.escapeCloses) << "after Escape";
    });
    ASSERT_TRUE(before) << "the window did not open";
    EXPECT_EQ(row.state().toStdString(), before->toStdString()) << "changed by Escape";
    CloseAll();
    if (row.defaultButton.isEmpty())
        return;
    int pressed = 0;
    row.open([&](QWidget& window) {
        windowkeys::Activate(window);
        QPushButton* button = windowkeys::DefaultButton(window);
        ASSERT_TRUE(button) << "no default button";
        EXPECT_EQ(windowkeys::NameOf(button).toStdString(), row.defaultButton.toStdString());
        QObject::connect(button, &QAbstractButton::clicked, [&] { ++pressed; });
        windowkeys::TypeIntoFocus(row.typed);
        // In a multi-line text Enter breaks the line; Tab moves on first.
        if (windowkeys::IsMultiLine(QApplication::focusWidget()))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(pressed, 1) << "Enter did not press " << Text({row.defaultButton});
}

// A person clicks into a text, types, goes on with Tab and clicks into the
// text again: the whole text is selected, to be typed over.
TEST_P(WindowKeys, AClickIntoATextSelectsItWhole) {
    const Row& row = GetParam();
    if (row.selectedOnFocus.isEmpty())
        return;
    bool opened = false;
    row.open([&](QWidget& window) {
        opened = true;
        windowkeys::Activate(window);
        for (const QString& name : row.selectedOnFocus) {
            SCOPED_TRACE(name.toStdString());
            QWidget* input = window.findChild<QWidget*>(name);
            auto* combo = qobject_cast<QComboBox*>(input);
            auto* field = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(input);
            ASSERT_TRUE(field);
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
            QTest::keyClicks(QApplication::focusWidget(), "7");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), input);
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
            EXPECT_TRUE(testsupport::Eventually([field] {
                return field->selectedText() == field->text();
            })) << "selected \""
                << field->selectedText().toStdString() << "\" of \"" << field->text().toStdString()
                << "\"";
        }
    });
    EXPECT_TRUE(opened);
}

// An OK the window refuses leaves the keys in the field it refused, its text
// selected, wherever Enter was pressed: what a person types next corrects it.
TEST_P(WindowKeys, ARefusedOkGivesTheKeysToTheRefusedField) {
    const Row& row = GetParam();
    if (!row.refusal)
        return;
    const windowkeys::Refusal& refusal = *row.refusal;
    bool opened = false;
    row.open([&](QWidget& window) {
        opened = true;
        windowkeys::Activate(window);
        for (qsizetype field = 0; field < refusal.typed.size(); ++field) {
            if (field > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), refusal.typed[field]);
        }
        // In a multi-line text Enter breaks the line; Tab moves on first.
        if (windowkeys::IsMultiLine(QApplication::focusWidget()))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const std::size_t before = program().prompts.messages().size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The refusal is answered and the window's events run.
        QCoreApplication::processEvents();
        const auto told = program().prompts.messages();
        ASSERT_EQ(told.size(), before + 1) << "not one refusal told";
        EXPECT_EQ(told.back().text.toStdString(), refusal.told.toStdString());
        EXPECT_EQ(told.back().icon, platform::PromptIcon::Exclamation);
        ASSERT_TRUE(window.isVisible()) << "the refusal closed the window";
        EXPECT_EQ(windowkeys::FocusName().toStdString(), refusal.field.toStdString());
        EXPECT_TRUE(windowkeys::FocusTextSelected()) << "its text is not selected";
    });
    EXPECT_TRUE(opened);
}

// A list that takes the keys, as its window opens or by Tab, highlights the
// row that Enter and its commands act on, so the arrow keys go on from it.
TEST_P(WindowKeys, AListWithTheKeysHighlightsItsRow) {
    const Row& row = GetParam();
    bool opened = false;
    row.open([&](QWidget& window) {
        opened = true;
        windowkeys::Activate(window);
        EXPECT_EQ(Text(windowkeys::ListsWithoutHighlight(window)), "");
    });
    EXPECT_TRUE(opened);
}

// A pick list opens on the value it shows: Alt+Down finds that entry
// current, Enter keeps it and Down goes on to the one after it.
TEST_P(WindowKeys, APickListStartsAtTheValueShown) {
    const Row& row = GetParam();
    bool opened = false;
    row.open([&](QWidget& window) {
        opened = true;
        EXPECT_EQ(Text(windowkeys::PickListsOffTheValueShown(window)), "");
    });
    EXPECT_TRUE(opened);
}

// The Menu key and Shift+F10 open a list's context menu for its highlighted
// row, as a right click on the row does.
TEST_P(WindowKeys, TheMenuKeysOpenAListsMenu) {
    const Row& row = GetParam();
    if (row.listMenus.isEmpty())
        return;
    bool opened = false;
    row.open([&](QWidget& window) {
        opened = true;
        windowkeys::Activate(window);
        for (const auto& listMenu : row.listMenus) {
            const QString& list = listMenu.first;
            const QString& entry = listMenu.second;
            SCOPED_TRACE(list.toStdString());
            ASSERT_TRUE(windowkeys::TabTo(window, list));
            for (const bool menuKey : {true, false}) {
                SCOPED_TRACE(menuKey ? "Menu" : "Shift+F10");
                if (!menuKey)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
                auto* menu = menuKey ? testsupport::PressMenuKey()
                                     : qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_TRUE(menu) << "no menu";
                const QList<QAction*> actions = menu->actions();
                EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [&](QAction* action) {
                    return action->text() == entry && action->isEnabled();
                })) << entry.toStdString();
                QTest::keyClick(menu, Qt::Key_Escape);
                ASSERT_TRUE(
                    testsupport::Eventually([] { return !QApplication::activePopupWidget(); }));
            }
        }
    });
    EXPECT_TRUE(opened);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowKeys, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Every window class of the program has a row. The wait window takes no input.
TEST(EveryWindow, HasARow) {
    const QRegularExpression window(
        QStringLiteral(R"(class (\w+)\s*(?:final\s*)?:\s*public (\w+))"));
    QStringList missing;
    QDirIterator files(QStringLiteral(ZORV_FIXTURES_DIR "/../../src"), {"*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile header(files.next());
        ASSERT_TRUE(header.open(QIODevice::ReadOnly));
        auto found = window.globalMatch(QString::fromUtf8(header.readAll()));
        while (found.hasNext()) {
            const auto match = found.next();
            const QString name = match.captured(1);
            const bool isWindow = name.startsWith(u"frm") || match.captured(2) == u"QDialog" ||
                                  match.captured(2) == u"QMainWindow";
            const bool hasRow = std::any_of(std::begin(kRows), std::end(kRows),
                                            [&](const Row& row) { return row.window == name; });
            if (isWindow && !hasRow && name != u"frmWait")
                missing << name;
        }
    }
    EXPECT_EQ(Text(missing), "");
}
