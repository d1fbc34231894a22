/*
 * Carries out the launcher's requests with real windows. Each call for the T-file or text resource
 * editor makes a new window that deletes itself when closed. The galaxy editor is a single window
 * that is kept and shown again. The constructor sets program-wide hooks (ship panels, the map view
 * factory, the text editor opener) and the destructor takes them down.
 */
#include "launcher/ProgramActions.h"

#include "common/widgets/mdlCommonWidgets.h"
#include "galaxy/widgets/frmGalaxyEditor.h"
#include "launcher/frmAbout.h"
#include "launcher/frmSettings.h"
#include "platform/Prompts.h"
#include "platform/widgets/DialogRunner.h"
#include "resources/widgets/frmResEditor.h"
#include "ships/widgets/ShipPanels.h"
#include "tfiles/widgets/frmTXTEditor.h"

namespace launcher {

namespace {

// Editors are windows of their own, not children of the launcher: closing
// the launcher leaves them open, and the program ends with the last window.
template <class Editor> Editor* newEditor() {
    auto* editor = new Editor;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    return editor;
}

} // namespace

ProgramActions::ProgramActions() {
    ShipPanels::Register();
    GalaxyMapViews::SetFactory(&m_mapViews);
    // The lambda captures this, which is why the destructor clears both openers before the object
    // goes away; the empty file opens the editor with nothing loaded.
    const auto openTexts = [this](QWidget* owner) { OpenResEditor(owner, QString()); };
    frmTXTEditor::SetTextEditorOpener(openTexts);
    frmGalaxyEditor::SetTextEditorOpener(openTexts);
}

ProgramActions::~ProgramActions() {
    frmTXTEditor::SetTextEditorOpener(nullptr);
    frmGalaxyEditor::SetTextEditorOpener(nullptr);
    // QPointer is null if the window was already destroyed, and deleting null does nothing; the
    // map view factory stays set until the galaxy editor is gone.
    delete m_galaxyEditor;
    GalaxyMapViews::SetFactory(nullptr);
}

void ProgramActions::OpenTXTEditor(QWidget*, const QString& file) {
    auto* editor = newEditor<frmTXTEditor>();
    editor->MyShow();
    editor->setWindowState(Qt::WindowNoState);
    QString path = file;
    if (!path.isEmpty())
        editor->OpenFile(path);
}

void ProgramActions::OpenResEditor(QWidget*, const QString& file) {
    auto* editor = newEditor<frmResEditor>();
    editor->MyShow();
    editor->setWindowState(Qt::WindowNoState);
    if (!file.isEmpty())
        editor->OpenFile(file);
}

void ProgramActions::OpenGalaxyEditor(QWidget*, const QString& file) {
    // Made on the first call and, without WA_DeleteOnClose, kept after closing and shown again; if
    // the window is destroyed elsewhere the QPointer turns null and a new one is made.
    if (!m_galaxyEditor)
        m_galaxyEditor = new frmGalaxyEditor;
    m_galaxyEditor->MyShow();
    m_galaxyEditor->setWindowState(Qt::WindowNoState);
    QString path = file;
    if (!path.isEmpty())
        m_galaxyEditor->OpenFile(path);
}

bool ProgramActions::ShowSettings(QWidget* owner) {
    frmSettings dialog(owner);
    dialog.ShowSettings(true, owner);
    // A ModalResult of 1 is taken as the dialog closed with OK.
    return dialog.ModalResult == 1;
}

void ProgramActions::ShowAbout(QWidget* owner) {
    frmAbout about(owner);
    platform::RunModal(about);
}

void ProgramActions::ShowHelp(QWidget* owner) {
    mdlCommon::ShowHelp(platform::WindowPrompts(platform::kProgramTitle, owner));
}

void ProgramActions::RunProgram(QWidget* owner, const QString& path) {
    mdlCommon::RunProgram(platform::WindowPrompts(platform::kProgramTitle, owner), path);
}

} // namespace launcher
