/*
 * Adds a text to a page or edits an existing one. ShowString must run before the dialog is shown:
 * it keeps the document, page and text and loads a working copy, m_copy, so the text passed in is
 * written only when OK succeeds. The tab bar switches TextEdit between the editable raw text and a
 * read-only translated form that the document builds from the copy. Raw edits go back into the
 * copy when leaving the raw tab and again on OK.
 */
#include "resources/widgets/frmStringEdit.h"

#include "common/widgets/mdlCommonWidgets.h"
#include "platform/Prompts.h"
#include "resources/ResEditorDocument.h"
#include "resources/clsPage.h"
#include "resources/widgets/ResEditorDialogs.h"
#include "resources/widgets/ResEditorPresentation.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

frmStringEdit::frmStringEdit(QWidget* parent)
    : QDialog(parent), m_copy(std::make_shared<clsString>()) {
    setObjectName(QStringLiteral("frmStringEdit"));
    setWindowTitle(QStringLiteral("Text"));
    IDEdit = ResEditorDialogs::Named(new QLineEdit(this), "IDEdit");
    mdlComFunctions::SetWindowStyle(IDEdit);
    mdlComFunctions::SelectAllOnFocus(IDEdit);
    MainTab = ResEditorDialogs::Named(new QTabBar(this), "MainTab");
    MainTab->addTab(QStringLiteral("Raw text"));
    MainTab->addTab(QStringLiteral("Translated text"));
    TextEdit = ResEditorDialogs::Named(new QPlainTextEdit(this), "TextEdit");
    // Tab moves to the next control; it never types into the game text.
    TextEdit->setTabChangesFocus(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ID"), this), 0, 0);
    layout->addWidget(IDEdit, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Text"), this), 1, 0, Qt::AlignTop);
    auto* textColumn = new QVBoxLayout;
    textColumn->setSpacing(0);
    textColumn->addWidget(MainTab);
    textColumn->addWidget(TextEdit);
    layout->addLayout(textColumn, 1, 1);
    auto* buttons = ResEditorDialogs::OkCancelRow(this, btnOK, btnCancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // Tab goes from the id to the text a person types next; the tab bar,
    // which takes no typing, comes last.
    setTabOrder(IDEdit, TextEdit);
    setTabOrder(btnCancel, MainTab);
    resize(480, 300);

    connect(btnOK, &QPushButton::clicked, this, &frmStringEdit::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmStringEdit::btnCancel_Click);
    connect(MainTab, &QTabBar::currentChanged, this, &frmStringEdit::ApplyTabView);
}

frmStringEdit::~frmStringEdit() = default;

void frmStringEdit::ShowString(ResEditorDocument& document, std::shared_ptr<clsPage> page,
                               std::shared_ptr<clsString> text, bool isNew) {
    m_document = &document;
    m_page = std::move(page);
    m_text = std::move(text);
    m_isNew = isNew;
    // A new text starts with an empty id; an existing one shows its id in a disabled field, so its
    // id cannot change.
    IDEdit->setText(isNew ? QString() : QString::number(m_text->ID));
    m_text->CopyTo(*m_copy);
    // Clearing the flag makes ApplyTabView reload the raw text even when the raw tab is already
    // current; otherwise the previous text's words would stay in the editor.
    m_rawView = false;
    IDEdit->setEnabled(isNew);
    ApplyTabView();
    // The keys start where a person types first: a new text's id, else the
    // text, selected to be typed over.
    if (isNew) {
        IDEdit->setFocus();
    } else {
        TextEdit->setFocus();
        TextEdit->selectAll();
    }
}

void frmStringEdit::ApplyTabView() {
    // Before ShowString there is no text to show.
    if (!m_text)
        return;
    if (MainTab->currentIndex() == 0) {
        // m_rawView tracks what TextEdit holds, so raw text is loaded only once per visit to the
        // raw tab and read back only when it came from there.
        if (!m_rawView) {
            TextEdit->setReadOnly(false);
            m_rawView = true;
            TextEdit->setPlainText(m_copy->RawText());
        }
        return;
    }
    if (m_rawView)
        m_copy->SetRawText(TextEdit->toPlainText());
    // Rebuilt from the copy each time, so the translated view includes raw edits just stored.
    TextEdit->setPlainText(DisplayForm());
    TextEdit->setReadOnly(true);
    m_rawView = false;
}

QString frmStringEdit::DisplayForm() {
    // Translation works on the copy in place, so its Text follows its current raw text while the
    // original stays untouched.
    m_document->Translate(*m_copy);
    return ResEditorPresentation::DisplayText(m_copy->Text());
}

void frmStringEdit::btnOK_Click() {
    bool isNumber = false;
    const int32_t id = IDEdit->text().toInt(&isNumber);
    // Any id that does not parse as an integer, such as "12a" or "", is refused.
    if (!isNumber) {
        mdlCommon::RefuseField(m_prompts, QStringLiteral("You must enter text ID."), IDEdit);
        return;
    }
    // The duplicate check runs only for new texts, since an existing text keeps its id.
    if (m_isNew && m_page->FindString(id)) {
        mdlCommon::RefuseField(
            m_prompts, QStringLiteral("This text ID is already used in this page."), IDEdit);
        return;
    }
    if (m_rawView)
        m_copy->SetRawText(TextEdit->toPlainText());
    bool written = false;
    if (m_isNew) {
        // The document gets a clone with the typed id; the caller's text receives it only after
        // the add succeeds, so a failed add leaves that object unchanged.
        const auto added = m_copy->Clone();
        added->ID = id;
        written = m_document->AddText(m_page, added);
        if (written)
            added->CopyTo(*m_text);
    } else {
        // The document updates the original with the copy's raw text; the id stays as it was.
        written = m_document->UpdateText(*m_text, m_copy->RawText());
    }
    if (!written) {
        m_prompts.tell(
            QStringLiteral("Error saving string to xml document - that's really strange..."),
            platform::PromptIcon::Critical);
        return;
    }
    ModalResult = 1;
    done(QDialog::Accepted);
}

void frmStringEdit::btnCancel_Click() {
    ModalResult = 2;
    done(QDialog::Rejected);
}
