/*
 * Builds the settings dialog's three tabs and its button row, fills the controls from the global
 * settings in ShowSettings, and writes them back in ApplySettings when OK is clicked. ShowSettings
 * records the data folder, language and load switch it found, so ApplySettings can tell what
 * changed and then rescan the game files and reload or unload the resource strings. While editing,
 * the game path follows the data folder as long as it matches that folder's default
 * (FollowDataDir). When stored, such a path is kept empty. A typed language that does not parse
 * stops ApplySettings before it hides the dialog.
 */
#include "launcher/frmSettings.h"

#include "common/mdlCommon.h"
#include "common/mdlCommonGlobals.h"
#include "common/widgets/mdlCommonWidgets.h"
#include "launcher/GameData.h"
#include "launcher/frmFiles.h"
#include "platform/Prompts.h"
#include "platform/widgets/DialogRunner.h"
#include "resources/clsDescServer.h"
#include "shell/mdlComFunctions.h"
#include "shell/mdlZorvConst.h"
#include "shell/widgets/frmWait.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

using mdlCommon::Settings;

namespace launcher {

namespace {

const QString kTitle = QStringLiteral("Settings");

// The button is fixed to the width of its "..." plus 24 pixels, so its column takes only that and
// the text box beside it gets the rest.
QPushButton* browseButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    return button;
}

// A text box with its "..." button on one row under its label.
void addPathRow(QGridLayout* grid, int row, const QString& label, QLineEdit* field,
                QPushButton* button) {
    // The label spans both columns, the field takes column 0 of the next row and the button column
    // 1, so each path row uses two grid rows, which is why callers step the row by 2.
    grid->addWidget(new QLabel(label), row, 0, 1, 2);
    grid->addWidget(field, row + 1, 0);
    if (button)
        grid->addWidget(button, row + 1, 1);
}

} // namespace

// The text is trimmed and parsed in base 10 into a 64-bit number, so a value beyond 32 bits still
// parses and is then refused by the range test; e.g. "2147483648" is refused, "-5" is taken. A
// leading '+' is refused by the explicit check, and empty or non-numeric text fails through ok.
std::optional<int32_t> ParseLanguageId(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok, 10);
    if (!ok || trimmed.startsWith(u'+') || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(number);
}

// The three tab builders create every control that the names table and the connections below
// dereference, so the addTab calls must come first; before them those members are still null.
frmSettings::frmSettings(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(kTitle);
    MainTab = new QTabWidget(this);
    MainTab->addTab(BuildCommonTab(), QStringLiteral("Common"));
    MainTab->addTab(BuildGraphicsTab(), QStringLiteral("Graphics"));
    MainTab->addTab(Build3DViewerTab(), QStringLiteral("3D Viewer"));

    btnShowFiles = new QPushButton(QStringLiteral("Show files"), this);
    btnHelp = new QPushButton(QStringLiteral("Help"), this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnShowFiles);
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MainTab);
    layout->addLayout(buttons);
    resize(460, 360);
    // Object names are set in one pass once every widget exists; each pointer listed must already
    // point at a widget made by a builder or by the button lines above.
    const std::pair<QWidget*, const char*> names[] = {
        {MainTab, "MainTab"},
        {DataDir, "DataDir"},
        {ZorvPathEdit, "ZorvPathEdit"},
        {chkLoadDesc, "chkLoadDesc"},
        {cmbLangID, "cmbLangID"},
        {EditorEdit, "EditorEdit"},
        {chkUseDD, "chkUseDD"},
        {chkUseDBuf, "chkUseDBuf"},
        {Ext3DViewerEdit, "Ext3DViewerEdit"},
        {Ext3DViewerCmdLineEdit, "Ext3DViewerCmdLineEdit"},
        {btnDataDirBrowse, "btnDataDirBrowse"},
        {btnZorvBrowse, "btnZorvBrowse"},
        {btnEditorBrowse, "btnEditorBrowse"},
        {btnExt3DViewerBrowse, "btnExt3DViewerBrowse"},
        {btnShowFiles, "btnShowFiles"},
        {btnHelp, "btnHelp"},
        {btnOK, "btnOK"},
        {btnCancel, "btnCancel"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // Only clicked is connected, which user clicks emit but setChecked does not, so filling the
    // boxes in ShowSettings fires neither slot; ShowSettings calls both update methods itself
    // afterwards.
    connect(chkLoadDesc, &QCheckBox::clicked, this, &frmSettings::UpdateLangEnabled);
    connect(chkUseDD, &QCheckBox::clicked, this, &frmSettings::UpdateDoubleBufferEnabled);
    // Browsing only sets the folder text; the textChanged connection below then carries the game
    // path along. An empty result leaves the field as it was.
    connect(btnDataDirBrowse, &QPushButton::clicked, this, [this] {
        const QString folder = mdlComFunctions::BrowseForFolder(
            this, QStringLiteral("Select directory containing game data files."));
        if (!folder.isEmpty())
            DataDir->setText(folder);
    });
    // Fires on every change of the text, typed or set, so m_shownDataDir tracks the folder text
    // last seen.
    connect(DataDir, &QLineEdit::textChanged, this, &frmSettings::FollowDataDir);
    connect(btnZorvBrowse, &QPushButton::clicked, this, [this] { BrowseProgram(ZorvPathEdit); });
    connect(btnEditorBrowse, &QPushButton::clicked, this, [this] { BrowseProgram(EditorEdit); });
    connect(btnExt3DViewerBrowse, &QPushButton::clicked, this,
            [this] { BrowseProgram(Ext3DViewerEdit); });
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        mdlCommon::ShowHelp(platform::WindowPrompts(platform::kProgramTitle, this),
                            QStringLiteral("settings.html"));
    });
    // The files dialog is owned by the window that opened the settings, or by this dialog when
    // there is none.
    connect(btnShowFiles, &QPushButton::clicked, this, [this] {
        frmFiles files(m_owner ? m_owner : this);
        files.ShowFiles(true, m_owner ? m_owner : this);
    });
    // OK goes to ApplySettings, which sets ModalResult to 1 and hides the dialog only once the
    // language is accepted.
    connect(btnOK, &QPushButton::clicked, this, &frmSettings::ApplySettings);
    connect(btnCancel, &QPushButton::clicked, this, &frmSettings::Cancel);
    // Each path and command field selects its whole text on focus, so a new value can be typed
    // straight over the old one.
    for (QLineEdit* field :
         {DataDir, ZorvPathEdit, EditorEdit, Ext3DViewerEdit, Ext3DViewerCmdLineEdit})
        mdlComFunctions::SelectAllOnFocus(field);
}

// Grid rows 0 to 3 hold the two path rows, row 4 the descriptions box and row 5 the custom program
// box; row 6 takes all spare height, so the boxes stay at the top.
QWidget* frmSettings::BuildCommonTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    DataDir = new QLineEdit(tab);
    btnDataDirBrowse = browseButton(tab);
    addPathRow(grid, 0, QStringLiteral("Direcotory with data files"), DataDir, btnDataDirBrowse);
    ZorvPathEdit = new QLineEdit(tab);
    btnZorvBrowse = browseButton(tab);
    addPathRow(grid, 2, QStringLiteral("Path to Zorv executable"), ZorvPathEdit, btnZorvBrowse);

    auto* descriptions = new QGroupBox(tab);
    chkLoadDesc = new QCheckBox(QStringLiteral("Load object descriptions"), descriptions);
    cmbLangID = new QComboBox(descriptions);
    cmbLangID->setEditable(true);
    // A typed number is a language of its own: Enter neither adds it to the
    // list nor takes an entry it completed to, and goes on to OK.
    cmbLangID->setInsertPolicy(QComboBox::NoInsert);
    cmbLangID->setCompleter(nullptr);
    auto* descriptionRows = new QVBoxLayout(descriptions);
    descriptionRows->addWidget(chkLoadDesc);
    descriptionRows->addWidget(new QLabel(QStringLiteral("Use this language ID for descriptions")));
    descriptionRows->addWidget(cmbLangID);
    grid->addWidget(descriptions, 4, 0, 1, 2);

    auto* custom = new QGroupBox(QStringLiteral("Custom program"), tab);
    auto* customGrid = new QGridLayout(custom);
    EditorEdit = new QLineEdit(custom);
    btnEditorBrowse = browseButton(custom);
    addPathRow(customGrid, 0, QStringLiteral("Program to run"), EditorEdit, btnEditorBrowse);
    customGrid->addWidget(
        new QLabel(QStringLiteral("* You can rename icon by right clicking and selecting Rename")),
        2, 0, 1, 2);
    grid->addWidget(custom, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    return tab;
}

// UpdateDoubleBufferEnabled ties the second switch to the first.
QWidget* frmSettings::BuildGraphicsTab() {
    auto* tab = new QWidget;
    auto* rows = new QVBoxLayout(tab);
    chkUseDD = new QCheckBox(QStringLiteral("Use DirectDraw (better performance)"), tab);
    chkUseDBuf = new QCheckBox(QStringLiteral("Use double buffer (no flickering)"), tab);
    rows->addWidget(chkUseDD);
    rows->addWidget(chkUseDBuf);
    rows->addStretch();
    return tab;
}

// Rows 0 and 1 hold the viewer path with its button, and rows 2 and 3 the command line, whose null
// button leaves column 1 empty. Row 4 holds the %1 hint and row 5 soaks up spare height.
QWidget* frmSettings::Build3DViewerTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    Ext3DViewerEdit = new QLineEdit(tab);
    btnExt3DViewerBrowse = browseButton(tab);
    addPathRow(grid, 0, QStringLiteral("Path to 3D viewer"), Ext3DViewerEdit, btnExt3DViewerBrowse);
    Ext3DViewerCmdLineEdit = new QLineEdit(tab);
    addPathRow(grid, 2, QStringLiteral("Command line"), Ext3DViewerCmdLineEdit, nullptr);
    grid->addWidget(new QLabel(QStringLiteral("Use %1 for file name")), 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    return tab;
}

// m_owner lasts until Cancel or the end of ApplySettings and parents the wait boxes, messages and
// files dialog. The old values are taken before any control is filled, and ModalResult is reset so
// no result from an earlier showing remains.
void frmSettings::ShowSettings(bool modal, QWidget* owner) {
    m_owner = owner;
    const clsSettings& settings = Settings();
    // ZorvPath is what the data folder field shows and stores; the executable path the game field
    // shows is ZorvEXEPath.
    m_oldPath = settings.ZorvPath();
    m_oldLanguage = settings.DescLangID();
    m_oldLoad = settings.LoadDescriptions();
    ModalResult = 0;

    ZorvPathEdit->setText(settings.ZorvEXEPath());
    EditorEdit->setText(settings.CustomProgram());
    chkLoadDesc->setChecked(m_oldLoad);
    chkUseDBuf->setChecked(settings.UseDoubleBuffer());
    chkUseDD->setChecked(settings.UseDirectDraw());
    // The list is rebuilt on every showing from LanguageIDs, from its lower to its upper bound
    // inclusive. Each entry shows the ID padded to two digits and its name, and carries the ID as
    // data; e.g. ID 7 shows as "07 - " followed by its name.
    cmbLangID->clear();
    const auto& ids = mdlZorvConst::LanguageIDs;
    for (int32_t i = ids.lower(); i <= ids.upper(); ++i)
        cmbLangID->addItem(QStringLiteral("%1 - %2")
                               .arg(ids[i], 2, 10, QLatin1Char('0'))
                               .arg(mdlZorvConst::LanguageNames[i]),
                           ids[i]);
    // An ID that no entry carries is shown as edit text, which ChosenLanguage then reads back as a
    // typed number rather than a list choice.
    if (!mdlComFunctions::SelectComboItemByData(cmbLangID, m_oldLanguage))
        cmbLangID->setEditText(QString::number(m_oldLanguage));
    // Set before DataDir's text, so the textChanged that setText may fire compares the game path
    // with the default of the folder being shown, not of the one from the previous showing.
    m_shownDataDir = m_oldPath;
    DataDir->setText(m_oldPath);
    Ext3DViewerEdit->setText(settings.Ext3DViewerPath());
    Ext3DViewerCmdLineEdit->setText(settings.Ext3DViewerCmdLine());
    // Called directly, because the setChecked calls above do not emit clicked.
    UpdateLangEnabled();
    UpdateDoubleBufferEnabled();
    // Each showing starts on the first tab with the data folder focused.
    MainTab->setCurrentIndex(0);
    DataDir->setFocus();
    if (modal)
        platform::RunModal(*this);
    else
        show();
}

// While the game path is the data folder's default, it follows the folder.
void frmSettings::FollowDataDir(const QString& folder) {
    // Example: with m_shownDataDir "A" and the game path equal to A's default, typing "B" sets the
    // path to B's default, while a path edited to anything else stays as typed. m_shownDataDir is
    // updated either way, so each keystroke compares against the text before it.
    if (ZorvPathEdit->text() == clsSettings::DefaultZorvEXEPath(m_shownDataDir))
        ZorvPathEdit->setText(clsSettings::DefaultZorvEXEPath(folder));
    m_shownDataDir = folder;
}

void frmSettings::UpdateLangEnabled() {
    cmbLangID->setEnabled(chkLoadDesc->isChecked());
}

void frmSettings::UpdateDoubleBufferEnabled() {
    // Checking DirectDraw forces double buffering on and locks its box; unchecking DirectDraw only
    // unlocks the box and leaves it checked.
    if (chkUseDD->isChecked())
        chkUseDBuf->setChecked(true);
    chkUseDBuf->setEnabled(!chkUseDD->isChecked());
}

void frmSettings::BrowseProgram(QLineEdit* field) {
    // The file dialog starts from the field's current text, and the field changes only when
    // chooseFile reports a choice.
    platform::FileChoice choice;
    choice.filter = QStringLiteral("Executable Files (*.exe)|*.exe|All Files (*.*)|*.*");
    choice.fileName = field->text();
    choice.owner = this;
    if (platform::prompts().chooseFile(choice))
        field->setText(choice.fileName);
}

// No setting is written. ModalResult 2 tells the caller, and the owner is forgotten until the next
// ShowSettings.
void frmSettings::Cancel() {
    m_owner = nullptr;
    ModalResult = 2;
    hide();
}

// An entry counts as chosen only while the edit text equals that entry's text; any edit, or no
// current entry, makes it a typed number. E.g. with an entry selected and the text changed to "7",
// the text is parsed and 7 returned.
std::optional<int32_t> frmSettings::ChosenLanguage() {
    const int selected = cmbLangID->currentIndex();
    const bool typed = selected < 0 || cmbLangID->currentText() != cmbLangID->itemText(selected);
    if (!typed)
        return mdlComFunctions::GetComboItemData(cmbLangID);
    const QString text = cmbLangID->currentText().trimmed();
    const std::optional<int32_t> number = ParseLanguageId(text);
    if (!number) {
        // digits is true for text of digits with at most a leading '-', such as "99999999999",
        // which fails on range alone; ShowInvalidNumber then gets an empty name, and any other
        // text gets "Lang ID".
        const bool digits =
            !text.isEmpty() && std::all_of(text.begin() + (text.startsWith(u'-') ? 1 : 0),
                                           text.end(), [](QChar c) { return c.isDigit(); });
        mdlCommon::ShowInvalidNumber(this, digits ? QString() : QStringLiteral("Lang ID"));
        mdlCommon::TakeKeysToTypeOver(cmbLangID);
    }
    return number;
}

// Every field is stored first; only an accepted language lets it go on to record the result, hide,
// and rescan or reload for what changed since ShowSettings.
void frmSettings::ApplySettings() {
    clsSettings& settings = Settings();
    // The data folder's own game is not stored: it goes on following the folder.
    const QString game = ZorvPathEdit->text();
    // Example: with data folder "D" and the game path equal to DefaultZorvEXEPath("D"), an empty
    // path is stored; any other path is stored as typed.
    settings.SetZorvEXEPath(game == clsSettings::DefaultZorvEXEPath(DataDir->text()) ? QString()
                                                                                     : game);
    settings.SetCustomProgram(EditorEdit->text());
    settings.SetLoadDescriptions(chkLoadDesc->isChecked());
    settings.SetZorvPath(DataDir->text());
    settings.SetUseDirectDraw(chkUseDD->isChecked());
    settings.SetUseDoubleBuffer(chkUseDBuf->isChecked());
    settings.SetExt3DViewerCmdLine(Ext3DViewerCmdLineEdit->text());
    settings.SetExt3DViewerPath(Ext3DViewerEdit->text());
    // A refused number leaves the dialog open with the values above stored.
    const std::optional<int32_t> language = ChosenLanguage();
    if (!language)
        return;
    settings.SetDescLangID(*language);

    // load is read back from the settings just written; languageChanged also counts switching
    // loading on or off.
    const bool load = settings.LoadDescriptions();
    const bool languageChanged = load != m_oldLoad || settings.DescLangID() != m_oldLanguage;
    const bool folderChanged = settings.ZorvPath() != m_oldPath;
    // The dialog is hidden before the slow work, so the wait boxes and messages below appear over
    // the owner when there is one.
    ModalResult = 1;
    hide();

    QWidget* waitOwner = m_owner ? m_owner : this;
    // Rescanning comes first, and the string load below also runs when only the folder changed, so
    // the strings are read after the new folder's files were scanned.
    if (folderChanged) {
        mdlCommon::WaitScope wait(QStringLiteral("Scanning Zorv data files. Please wait..."),
                                  waitOwner);
        const QString warning = OpenGameFiles();
        if (!warning.isEmpty())
            platform::prompts().ask(
                {QStringLiteral("Zorv Editor"), warning, platform::PromptIcon::Exclamation});
    }
    // Loading switched off unloads the descriptions whatever else changed; switched on, they are
    // reloaded only when the language, the switch or the folder changed.
    if (!load) {
        DescServer().Unload();
    } else if (languageChanged || folderChanged) {
        QString message;
        {
            // The inner block closes the wait box before any error message is shown.
            mdlCommon::WaitScope wait(QStringLiteral("Loading resource strings..."), waitOwner);
            message = LoadResourceStrings();
        }
        if (!message.isEmpty())
            platform::prompts().ask(
                {QStringLiteral("Zorv Editor"), message, platform::PromptIcon::Critical});
    }
    // The owner was kept until now because the wait boxes and messages above are parented to it.
    m_owner = nullptr;
}

} // namespace launcher
