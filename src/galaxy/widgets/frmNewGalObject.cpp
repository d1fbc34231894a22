/*
 * A dialog for choosing the type and subtype of a new galaxy object, which it then writes into the
 * object it was given. NewSector and NewObject fill the type list, pick or clear the type, build
 * the subtype choice and open the dialog, modal or not. Choosing a type rebuilds the subtype row:
 * either a list built from the document's record names and IDs (or the fixed sub-object names), or
 * a free text field when there are none. OK checks the choices, sets otype and subtype on the
 * object and leaves ModalResult at 1. Cancel, or closing the dialog any other way, leaves it at 2.
 */
#include "galaxy/widgets/frmNewGalObject.h"

#include "common/widgets/mdlCommonWidgets.h"
#include "galaxy/MapNumber.h"
#include "galaxy/clsGalaxyParser.h"
#include "galaxy/mdlZorvGalaxy.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Type values with roles of their own here: sector, background and sub-objects are the container
// types that restrict mode drops, and sub-objects take their subtype names from GalSubObjectNames
// rather than from the document.
constexpr int32_t kSectorType = 1;
constexpr int32_t kBackgroundType = 2;
constexpr int32_t kSubObjectsType = 23;

// Gives -1 when no item is current, so a cleared combo never reports the data of an item it no
// longer shows.
int32_t SelectedData(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

} // namespace

frmNewGalObject::frmNewGalObject(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("New Object"));
    setObjectName(QStringLiteral("frmNewGalObject"));
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbSubtype = new QComboBox(this);
    cmbSubtype->setObjectName(QStringLiteral("cmbSubtype"));
    SubtypeEdit = new QLineEdit(this);
    SubtypeEdit->setObjectName(QStringLiteral("SubtypeEdit"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK->setDefault(true);

    // The subtype row holds both the combo and the line edit; BuildSubtypeChoice keeps exactly one
    // of them visible.
    auto* subtype = new QWidget(this);
    auto* subtypeLayout = new QVBoxLayout(subtype);
    subtypeLayout->setContentsMargins(0, 0, 0, 0);
    subtypeLayout->addWidget(cmbSubtype);
    subtypeLayout->addWidget(SubtypeEdit);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Type"), cmbType);
    form->addRow(QStringLiteral("Subtype"), subtype);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(360, 130);

    connect(btnOK, &QPushButton::clicked, this, &frmNewGalObject::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmNewGalObject::btnCancel_Click);
    // activated fires only on a choice the person makes, not on setCurrentIndex, so NewSector and
    // NewObject call BuildSubtypeChoice themselves after setting the type.
    connect(cmbType, &QComboBox::activated, this, [this] { BuildSubtypeChoice(); });
}

frmNewGalObject::~frmNewGalObject() = default;

void frmNewGalObject::NewSector(clsGalaxyParser& document, const clsGalaxyObject::Ptr& object,
                                bool modal, QWidget* owner) {
    m_document = &document;
    m_object = object;
    FillTypes(false);
    // If the object is null or has a parent, FillTypes leaves sector out, findData gives -1 and no
    // type is chosen, so OK refuses.
    cmbType->setCurrentIndex(cmbType->findData(kSectorType));
    cmbType->setEnabled(false);
    BuildSubtypeChoice();
    Open(modal, owner);
}

void frmNewGalObject::NewObject(clsGalaxyParser& document, const clsGalaxyObject::Ptr& object,
                                bool restrict, bool modal, QWidget* owner) {
    m_document = &document;
    m_object = object;
    // An earlier NewSector call on the same dialog may have disabled the combo. Starting with no
    // type means the person must pick one.
    cmbType->setEnabled(true);
    FillTypes(restrict);
    cmbType->setCurrentIndex(-1);
    BuildSubtypeChoice();
    Open(modal, owner);
}

void frmNewGalObject::FillTypes(bool restrict) {
    const auto& names = mdlZorvGalaxy::GalObjectTypeNames;
    // A sector is never placed inside another object.
    const bool nested = !m_object || !m_object->Parent.expired();
    cmbType->clear();
    // Walks every index of the names array and skips undefined ones. Each item carries its type
    // value as data, so a combo position need not equal a type; with restrict off and a nested
    // object, background and sub-objects stay but sector goes.
    for (int32_t type = names.lower(); type <= names.upper(); ++type) {
        const bool containerType =
            type == kSectorType || type == kBackgroundType || type == kSubObjectsType;
        if (!mdlZorvGalaxy::IsDefinedType(type) || (restrict && containerType) ||
            (nested && type == kSectorType))
            continue;
        cmbType->addItem(names[type], type);
    }
}

void frmNewGalObject::BuildSubtypeChoice() {
    const int32_t type = SelectedData(cmbType);
    QStringList names;
    QStringList ids;
    // Sub-objects list the fixed names only. Other types ask the document for two parallel lists,
    // record names and record IDs.
    if (type == kSubObjectsType) {
        for (const QString& name : mdlZorvGalaxy::GalSubObjectNames)
            names.append(name);
    } else if (type >= 0 && m_document) {
        names = m_document->GetSubTypeNames(type, clsGalaxyParser::kRecordName);
        ids = m_document->GetSubTypeNames(type, clsGalaxyParser::kRecordID);
    }
    cmbSubtype->clear();
    SubtypeEdit->clear();
    // With no names (no type chosen, or a type without records) the free text field takes the
    // place of the list.
    const bool list = !names.isEmpty();
    cmbSubtype->setVisible(list);
    SubtypeEdit->setVisible(!list);
    if (!list)
        return;
    // Item data is the subtype: for sub-objects the position plus the lower bound of
    // GalSubObjectNames, otherwise the position from 0. With ID "A1" and name "Alpha" the text is
    // "A1 - Alpha"; when both are equal the ID shows once.
    const int32_t first = type == kSubObjectsType ? mdlZorvGalaxy::GalSubObjectNames.lower() : 0;
    for (int i = 0; i < names.size(); ++i) {
        QString text = names[i];
        if (i < ids.size()) {
            text = ids[i];
            if (names[i] != ids[i])
                text += QStringLiteral(" - ") + names[i];
        }
        cmbSubtype->addItem(text, first + i);
    }
    // No preselection, so OK refuses until a subtype is picked.
    cmbSubtype->setCurrentIndex(-1);
    // The width is the larger of the combo's own width and each item's text advance plus 24
    // pixels.
    int widest = cmbSubtype->width();
    const QFontMetrics metrics(cmbSubtype->font());
    for (int i = 0; i < cmbSubtype->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(cmbSubtype->itemText(i)) + 24);
    mdlComFunctions::SendControlMessage(cmbSubtype, widest);
}

void frmNewGalObject::Open(bool modal, QWidget* owner) {
    // Reset so a dialog closed without OK reports not accepted. setParent keeps the current window
    // flags, because setParent with a parent alone would reset them and turn the dialog into a
    // child widget.
    ModalResult = 2;
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());
    if (modal) {
        setModal(true);
        platform::RunModal(*this);
    } else {
        // Shown without waiting: the caller reads ModalResult after the dialog closes.
        show();
    }
}

void frmNewGalObject::btnOK_Click() {
    if (cmbType->currentIndex() < 0) {
        mdlCommon::RefuseField(m_prompts, QStringLiteral("You must select object type."), cmbType);
        return;
    }
    bool hasSubtype = false;
    int32_t subtype = 0;
    // isVisibleTo tests the row's own shown state, whatever the state of the dialog window itself.
    if (cmbSubtype->isVisibleTo(this)) {
        if (cmbSubtype->currentIndex() < 0) {
            mdlCommon::RefuseField(m_prompts, QStringLiteral("You must select object subtype."),
                                   cmbSubtype);
            return;
        }
        subtype = cmbSubtype->currentData().toInt();
        hasSubtype = true;
    } else if (!SubtypeEdit->text().isEmpty()) {
        if (mapnumber::Read(SubtypeEdit->text(), subtype) != mapnumber::Result::Number) {
            mdlCommon::RefuseField(
                m_prompts, QStringLiteral("Subtype must be numeric or empty value."), SubtypeEdit);
            return;
        }
        hasSubtype = true;
    }
    // Without an object nothing is written, yet the dialog still closes as accepted.
    if (m_object) {
        m_object->Setotype(SelectedData(cmbType));
        if (hasSubtype)
            m_object->Setsubtype(subtype);
    }
    ModalResult = 1;
    accept();
}

void frmNewGalObject::btnCancel_Click() {
    ModalResult = 2;
    reject();
}
