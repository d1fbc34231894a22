/*
 * Lets the user pick a language id and some language files in one folder, then loads them together
 * into a new description server for the caller to merge. MyShow puts the stored language id in the
 * id field, builds the drive list and opens a start folder. SetFolder then updates the drive
 * choice, the folder label, the subfolder list and the file list. The file list depends on both
 * the folder and the typed id, so typing in the id field refills it as well. OK loads the selected
 * files into DS and closes with ModalResult 1; Cancel closes with 2.
 */
#include "resources/widgets/frmResMerge.h"

#include "common/mdlCommon.h"
#include "common/mdlCommonGlobals.h"
#include "common/widgets/mdlCommonWidgets.h"
#include "platform/widgets/ChosenRow.h"
#include "platform/widgets/KeyboardList.h"
#include "resources/LanguageFiles.h"
#include "resources/clsDescServer.h"
#include "resources/widgets/ResEditorDialogs.h"
#include "shell/mdlComFunctions.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QToolBar>

namespace {

// The mount point a folder lies on: what a drive is here.
QString DriveOf(const QString& folder) {
    // Gives the mount point as text. SetFolder looks this text up among the DriveSelector entries,
    // which FillDrives takes from the same rootPath values, so a folder's drive is found by exact
    // match.
    return QStorageInfo(folder).rootPath();
}

} // namespace

frmResMerge::frmResMerge(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmResMerge"));
    setWindowTitle(QStringLiteral("Merge Resource Files"));
    LangIDEdit = ResEditorDialogs::Named(new QLineEdit(this), "LangIDEdit");
    mdlComFunctions::SelectAllOnFocus(LangIDEdit);
    DriveSelector = ResEditorDialogs::Named(new QComboBox(this), "DriveSelector");
    lblFolder = ResEditorDialogs::Named(new QLabel(this), "lblFolder");
    lblFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    DirList = ResEditorDialogs::Named(new QListWidget(this), "DirList");
    platform::KeyboardList(DirList);
    DirBar = ResEditorDialogs::Named(new QToolBar(this), "DirBar");
    DirBar->addAction(style()->standardIcon(QStyle::SP_FileDialogToParent),
                      QStringLiteral("Up One Level"), this, &frmResMerge::UpOneLevel);
    FileList = ResEditorDialogs::Named(new QListWidget(this), "FileList");
    FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* layout = new QGridLayout(this);
    auto* language = new QHBoxLayout;
    language->addWidget(new QLabel(QStringLiteral("Language ID"), this));
    language->addWidget(LangIDEdit);
    language->addStretch();
    layout->addLayout(language, 0, 0, 1, 2);
    auto* drive = new QHBoxLayout;
    drive->addWidget(DriveSelector, 1);
    drive->addWidget(DirBar);
    layout->addLayout(drive, 1, 0);
    layout->addWidget(lblFolder, 2, 0, 1, 2);
    layout->addWidget(DirList, 3, 0);
    // The file list sits in column 1 and spans rows 1 to 3, beside the drive bar, the folder label
    // and the subfolder list in column 0.
    layout->addWidget(FileList, 1, 1, 3, 1);
    auto* buttons = ResEditorDialogs::OkCancelRow(this, btnOK, btnCancel);
    layout->addLayout(buttons, 4, 0, 1, 2);
    resize(560, 380);

    connect(btnOK, &QPushButton::clicked, this, &frmResMerge::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmResMerge::btnCancel_Click);
    // Any change to the id, including a half-typed or empty one, refills the file list at once.
    connect(LangIDEdit, &QLineEdit::textChanged, this, &frmResMerge::FillFileList);
    // An activated subfolder name is taken relative to the folder shown now, so each activation
    // goes one level down.
    platform::OnChosenRowActivated(DirList, this, [this](const QModelIndex& row) {
        SetFolder(QDir(m_folder).filePath(row.data().toString()));
    });
    // activated fires only on a user's choice, not on the setCurrentIndex calls in SetFolder, so
    // selecting a drive from code does not reopen it.
    connect(DriveSelector, &QComboBox::activated, this, &frmResMerge::DriveSelector_Click);
}

frmResMerge::~frmResMerge() = default;

bool frmResMerge::MyShow() {
    const clsSettings& settings = mdlCommon::Settings();
    const QString last = settings.LastOpenedXMLFile();
    // With no last opened file, it starts in the "t" folder under the game path; otherwise in the
    // folder of that file's catalog part.
    const QString start = last.isEmpty()
                              ? mdlComFunctions::BuildPath(settings.ZorvPath(), "t")
                              : mdlComFunctions::GetFileDir(mdlCommon::GetVFSCatalogPart(last));
    {
        // Without the blocker, setText would fill the file list for the old folder; SetFolder
        // fills it once, at the end.
        const QSignalBlocker quiet(LangIDEdit);
        LangIDEdit->setText(QString::number(settings.DescLangID()));
    }
    // The keys start at the language, typed over.
    mdlComFunctions::SelectAllText(LangIDEdit);
    FillDrives();
    // False when the start folder is empty, missing or unreadable; the folder lists are then left
    // as they were.
    return SetFolder(start);
}

bool frmResMerge::SetFolder(const QString& folder) {
    const QDir dir(folder);
    // On refusal nothing changes: m_folder and m_lastDrive keep the last good folder.
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    m_folder = dir.absolutePath();
    m_lastDrive = DriveOf(m_folder);
    // findText gives -1 for a drive mounted after FillDrives ran, and index -1 leaves no drive
    // selected.
    DriveSelector->setCurrentIndex(DriveSelector->findText(m_lastDrive));
    lblFolder->setText(QDir::toNativeSeparators(m_folder));
    DirList->clear();
    // Only subfolders, sorted by name, without "." and ".."; going up is the toolbar's job.
    DirList->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    FillFileList();
    return true;
}

void frmResMerge::FillDrives() {
    DriveSelector->clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && DriveSelector->findText(volume.rootPath()) < 0)
            DriveSelector->addItem(volume.rootPath());
}

void frmResMerge::DriveSelector_Click() {
    const QString drive = DriveSelector->currentText();
    if (SetFolder(drive))
        return;
    // Putting back the last good drive keeps the selector in line with the folder still shown.
    m_prompts.tell("The folder " + drive + " cannot be read.", platform::PromptIcon::Exclamation);
    DriveSelector->setCurrentIndex(DriveSelector->findText(m_lastDrive));
}

void frmResMerge::UpOneLevel() {
    QDir dir(m_folder);
    // cdUp fails at a root, and then nothing happens.
    if (dir.cdUp())
        SetFolder(dir.absolutePath());
}

void frmResMerge::FillFileList() {
    FileList->clear();
    bool isNumber = false;
    const int32_t language = LangIDEdit->text().toInt(&isNumber);
    // A non-number id clears the list: "44x" leaves it empty until the text parses.
    if (!isNumber || m_folder.isEmpty())
        return;
    FileList->addItems(LanguageFiles::MergeCandidates(m_folder, language));
}

void frmResMerge::btnOK_Click() {
    // DS is made anew on every press, so files from an earlier try never carry over.
    DS = std::make_unique<clsDescServer>();
    bool isNumber = false;
    const int32_t language = LangIDEdit->text().toInt(&isNumber);
    if (!isNumber) {
        mdlCommon::RefuseField(
            m_prompts, QStringLiteral("You must specify which language ID to use."), LangIDEdit);
        return;
    }
    LangID = language;
    QStringList paths;
    // Full paths of the selected rows in list order, all in the folder shown now.
    for (int row = 0; row < FileList->count(); ++row)
        if (FileList->item(row)->isSelected())
            paths.append(QDir(m_folder).filePath(FileList->item(row)->text()));
    if (paths.isEmpty()) {
        m_prompts.tell(QStringLiteral("No files are selected."), platform::PromptIcon::Information);
        FileList->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = DS->LoadResourcesAr(LangID, paths);
    // The wait cursor is restored before any message appears.
    QApplication::restoreOverrideCursor();
    if (!loaded) {
        m_prompts.tell("Error loading files: \n" + DS->GetLastError(),
                       platform::PromptIcon::Critical);
        return;
    }
    ModalResult = 1;
    done(QDialog::Accepted);
}

void frmResMerge::btnCancel_Click() {
    ModalResult = 2;
    done(QDialog::Rejected);
}
