/*
 * Dialog that adds a page, or edits one page's title and description, in a ResEditorDocument.
 * ShowPage must be called first: it stores the document and the page and fills the fields. The
 * page id can be typed only for a new page. OK checks the id, writes through the document and
 * closes with ModalResult 1, or stays open showing the error; Cancel sets 2.
 */
#include "resources/widgets/frmPageEdit.h"

#include "common/widgets/mdlCommonWidgets.h"
#include "resources/ResEditorDocument.h"
#include "resources/clsPage.h"
#include "resources/widgets/ResEditorDialogs.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

frmPageEdit::frmPageEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPageEdit"));
    setWindowTitle(QStringLiteral("Page"));
    IDEdit = ResEditorDialogs::Named(new QLineEdit(this), "IDEdit");
    mdlComFunctions::SetWindowStyle(IDEdit);
    TitleEdit = ResEditorDialogs::Named(new QLineEdit(this), "TitleEdit");
    DescEdit = ResEditorDialogs::Named(new QLineEdit(this), "DescEdit");
    for (QLineEdit* field : {IDEdit, TitleEdit, DescEdit})
        mdlComFunctions::SelectAllOnFocus(field);

    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Page ID"), IDEdit);
    layout->addRow(QStringLiteral("Title"), TitleEdit);
    layout->addRow(QStringLiteral("Description"), DescEdit);
    auto* buttons = ResEditorDialogs::OkCancelRow(this, btnOK, btnCancel);
    layout->addRow(buttons);
    resize(420, minimumSizeHint().height());

    connect(btnOK, &QPushButton::clicked, this, &frmPageEdit::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmPageEdit::btnCancel_Click);
}

frmPageEdit::~frmPageEdit() = default;

void frmPageEdit::ShowPage(ResEditorDocument& document, std::shared_ptr<clsPage> page, bool isNew) {
    m_document = &document;
    m_page = std::move(page);
    m_isNew = isNew;
    // A new page starts with an empty id, so one must be typed before OK.
    IDEdit->setText(isNew ? QString() : QString::number(m_page->PageID));
    TitleEdit->setText(m_page->Name);
    DescEdit->setText(m_page->desc);
    IDEdit->setEnabled(isNew);
    // The keys start at a new page's id, else at the title, typed over.
    mdlComFunctions::SelectAllText(isNew ? IDEdit : TitleEdit);
}

void frmPageEdit::btnOK_Click() {
    bool isNumber = false;
    // The id must be a whole number; for an existing page the disabled field holds the page's own
    // id.
    const int32_t id = IDEdit->text().toInt(&isNumber);
    if (!isNumber) {
        mdlCommon::RefuseField(m_prompts, QStringLiteral("You must enter page ID."), IDEdit);
        return;
    }
    // Only a new page can clash with another page, as an existing page keeps its id.
    if (m_isNew && m_document->Pages().contains(clsPage::MakeKey(id))) {
        mdlCommon::RefuseField(
            m_prompts, QStringLiteral("This ID is already used in different page."), IDEdit);
        return;
    }
    bool written = false;
    if (m_isNew) {
        // The values go on a copy, so the caller's page changes only after AddPage succeeds; the
        // copy is what is passed to the document.
        const auto added = m_page->Clone();
        added->PageID = id;
        added->Name = TitleEdit->text();
        added->desc = DescEdit->text();
        written = m_document->AddPage(added);
        if (written)
            added->CopyTo(*m_page);
    } else {
        written = m_document->UpdatePage(*m_page, TitleEdit->text(), DescEdit->text());
    }
    if (!written) {
        // On failure the dialog stays open with the document's last error.
        m_prompts.tell("Error saving page to XML:\n" + m_document->LastError(),
                       platform::PromptIcon::Critical);
        return;
    }
    ModalResult = 1;
    done(QDialog::Accepted);
}

void frmPageEdit::btnCancel_Click() {
    ModalResult = 2;
    done(QDialog::Rejected);
}
