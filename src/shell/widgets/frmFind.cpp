/*
 * A find dialog that gathers a search text and its options and passes each search to its owner
 * through OnFindNext, which reports back through its found flag; the dialog does no searching of
 * its own. ShowFind hides the ID/Text choice, while ShowFindResEditor shows it and turns on the
 * resource-editor rule. Both then present the dialog, modal or not, moved to a new owner when one
 * is given. The dialog deletes itself once closed, and each close emits OnClose first.
 */
#include "shell/widgets/frmFind.h"

#include "platform/Prompts.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmFind::frmFind(QWidget* parent)
    : QDialog(parent), Label1(new QLabel(tr("Find what"), this)), FindEdit(new QLineEdit(this)),
      Frame1(new QGroupBox(tr("Conditions"), this)),
      chkWholeWords(new QCheckBox(tr("Match whole words"), Frame1)),
      lblIDText(new QLabel(tr("Compare:"), Frame1)), rbIDText{new QRadioButton(tr("ID"), Frame1),
                                                              new QRadioButton(tr("Text"), Frame1)},
      btnFindNext(new QPushButton(tr("Find Next"), this)),
      btnCancel(new QPushButton(tr("Close"), this)) {
    setObjectName(QStringLiteral("frmFind"));
    Label1->setObjectName(QStringLiteral("Label1"));
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    chkWholeWords->setObjectName(QStringLiteral("chkWholeWords"));
    lblIDText->setObjectName(QStringLiteral("lblIDText"));
    rbIDText[0]->setObjectName(QStringLiteral("rbIDText0"));
    rbIDText[1]->setObjectName(QStringLiteral("rbIDText1"));
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    setWindowTitle(tr("Find"));
    // Closing destroys the dialog, so OnClose comes just before the object goes away.
    setAttribute(Qt::WA_DeleteOnClose);

    rbIDText[0]->setChecked(true);
    // Find Next stays off until the edit holds text, and the textChanged handler below keeps it in
    // step, so an empty search is never sent.
    btnFindNext->setEnabled(false);
    btnFindNext->setDefault(true);
    Label1->setBuddy(FindEdit);
    mdlComFunctions::SelectAllOnFocus(FindEdit);

    auto* conditions = new QGridLayout(Frame1);
    conditions->addWidget(chkWholeWords, 0, 0, 1, 3);
    conditions->addWidget(lblIDText, 1, 0);
    conditions->addWidget(rbIDText[0], 1, 1);
    conditions->addWidget(rbIDText[1], 1, 2);
    conditions->setColumnStretch(3, 1);

    auto* fields = new QVBoxLayout;
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(Label1);
    findRow->addWidget(FindEdit, 1);
    fields->addLayout(findRow);
    fields->addWidget(Frame1);
    fields->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnFindNext);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(FindEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnFindNext->setEnabled(!text.isEmpty()); });
    connect(btnFindNext, &QPushButton::clicked, this, &frmFind::btnFindNext_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
    // Only the resource-editor mode reacts to the choice: Text allows whole-word matching, and ID
    // greys the box out.
    for (QRadioButton* option : rbIDText)
        connect(option, &QRadioButton::clicked, this, &frmFind::ApplyOptionRule);
}

void frmFind::ClearTag() {
    m_tag = QVariant();
}

void frmFind::ShowFind(bool modal, QWidget* owner) {
    SetIDTextVisible(false);
    ApplyOptionRule();
    Present(modal, owner);
}

void frmFind::ShowFindResEditor(bool modal, QWidget* owner) {
    SetIDTextVisible(true);
    // The flag must be set before ApplyOptionRule, which does nothing while it is clear.
    m_resEditor = true;
    ApplyOptionRule();
    Present(modal, owner);
}

void frmFind::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

// Every way of closing (the button, Escape, the title bar) tells the owner.
void frmFind::reject() {
    close();
}

void frmFind::closeEvent(QCloseEvent* event) {
    // Emitted before the event is accepted, so the owner hears of the close while the dialog still
    // exists.
    emit OnClose();
    event->accept();
}

void frmFind::SetIDTextVisible(bool visible) {
    lblIDText->setVisible(visible);
    rbIDText[0]->setVisible(visible);
    rbIDText[1]->setVisible(visible);
}

void frmFind::ApplyOptionRule() {
    if (m_resEditor)
        chkWholeWords->setEnabled(rbIDText[1]->isChecked());
}

void frmFind::Present(bool modal, QWidget* owner) {
    // Passing the current window flags keeps the dialog a separate window; setParent without them
    // would reset its flags.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());
    // RunModal returns only when the dialog is finished. The other path shows, raises and focuses
    // the dialog and returns at once.
    if (modal) {
        platform::RunModal(*this);
        return;
    }
    show();
    raise();
    activateWindow();
}

void frmFind::btnFindNext_Click() {
    const bool useId = rbIDText[0]->isChecked();
    // In the resource editor an ID search always matches whole words, whatever the box says. For
    // example, ID with the box clear gives true and Text with the box clear gives false; outside
    // that mode the box alone decides.
    const bool wholeWords = (m_resEditor && useId) || chkWholeWords->isChecked();
    QString data = FindEdit->text();
    bool found = false;
    // found starts false, so when no receiver sets it, the message below is shown.
    emit OnFindNext(wholeWords, useId, data, m_tag, found);
    if (!found)
        platform::prompts().ask({tr("Find"), tr("No more occurencies found."),
                                 platform::PromptIcon::Information, platform::PromptButtons::OK, 0,
                                 this});
}
