/*
 * Builds and runs the "Value Edit" dialog in one of two modes. ShowProperty prepares one value of
 * a line through PrepareProperty and ShowValue. When a panel is given, it supplies the caption,
 * the mode, the unit, the pick-list entries and the shown text. ShowName loads the line's ID
 * string instead. Both focus the value box and run the dialog modally. OK hands the box text to
 * AcceptValue or AcceptName by m_nameMode; these convert or check it, write it through the
 * document and close with ModalResult kOK, or keep the dialog open with a message.
 */
#include "tfiles/widgets/frmEdit.h"

#include "common/widgets/mdlCommonWidgets.h"
#include "platform/Prompts.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"
#include "tfiles/TxtValue.h"
#include "tfiles/widgets/EditingPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <cmath>
#include <exception>

namespace {

// Shared by the window title and every prompt the dialog shows.
const QString kTitle = QStringLiteral("Value Edit");

} // namespace

// m_prompts is bound to this dialog under the same title, so its messages stand over it. The value
// box is editable with NoInsert: typed text never becomes a list entry, so a pick list holds only
// the panel's values.
frmEdit::frmEdit(TFileDocument& document, QWidget* owner)
    : QDialog(owner), m_prompts(kTitle, this), m_document(document) {
    setObjectName(QStringLiteral("frmEdit"));
    setWindowTitle(kTitle);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Property name"), this), 0, 0);
    m_propName = new QLineEdit(this);
    m_propName->setObjectName(QStringLiteral("PropNameEdit"));
    m_propName->setReadOnly(true);
    grid->addWidget(m_propName, 0, 1);
    m_lblValue = new QLabel(QStringLiteral("Value"), this);
    m_lblValue->setObjectName(QStringLiteral("lblValue"));
    grid->addWidget(m_lblValue, 1, 0);
    m_cmbValue = new QComboBox(this);
    m_cmbValue->setObjectName(QStringLiteral("cmbValue"));
    m_cmbValue->setEditable(true);
    m_cmbValue->setInsertPolicy(QComboBox::NoInsert);
    m_cmbValue->setMinimumWidth(220);
    mdlComFunctions::SelectAllOnFocus(m_cmbValue->lineEdit());
    grid->addWidget(m_cmbValue, 1, 1);
    m_chkTranslated = new QCheckBox(QStringLiteral("Translated value"), this);
    m_chkTranslated->setObjectName(QStringLiteral("chkTranslatedValue"));
    grid->addWidget(m_chkTranslated, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(m_btnOK, &QPushButton::clicked, this, &frmEdit::btnOK_Click);
    connect(m_btnCancel, &QPushButton::clicked, this, &frmEdit::btnCancel_Click);
    connect(m_chkTranslated, &QCheckBox::clicked, this, &frmEdit::chkTranslatedValue_Click);
}

// Any std::exception from the preparation ends the call with the message, before m_kind is stored
// or the dialog runs. That includes the out_of_range for a null record or a bad index.
void frmEdit::ShowProperty(EditingPanel* panel, const Record& record, int32_t kind, int32_t index) {
    try {
        PrepareProperty(panel, record, index);
    } catch (const std::exception&) {
        m_prompts.tell(QStringLiteral("Error loading property."),
                       platform::PromptIcon::Exclamation);
        return;
    }
    m_kind = kind;
    FocusValue();
    platform::RunModal(*this);
}

// Throws before any member is touched when the record is null or the index is outside 0..size-1; a
// record of 5 values accepts indexes 0 to 4 only. The name-mode members left by an earlier
// ShowName on the same dialog are reset here.
void frmEdit::PrepareProperty(EditingPanel* panel, const Record& record, int32_t index) {
    if (!record || index < 0 || index >= record->size())
        throw std::out_of_range("no such value");
    m_record = record;
    m_panel = panel;
    m_index = index;
    m_nameMode = false;
    m_objects = nullptr;

    // Without a panel the caption is the offset alone, as " (offset 3)", and the mode is kPlain.
    const QString caption = panel ? panel->ZorvGetPropertyName(*record, index) : QString();
    m_propName->setText(caption + QStringLiteral(" (offset %1)").arg(index));
    m_mode = panel ? panel->ZorvSupportValueTranslate(*record, index) : EditingPanel::kPlain;
    m_chkTranslated->setVisible(true);
    // The translation box can be used, and starts ticked, only in converted mode; in the other
    // modes it shows unticked and disabled.
    m_chkTranslated->setEnabled(m_mode == EditingPanel::kConverted);
    m_chkTranslated->setChecked(m_mode == EditingPanel::kConverted);
    m_cmbValue->clear();
    if (m_mode == EditingPanel::kPickList && panel) {
        const QStringList values = panel->ZorvGetPropertyValues(*record, index);
        // Each entry carries its position in the panel's list as its item data.
        for (int position = 0; position < values.size(); ++position)
            m_cmbValue->addItem(values[position], position);
    }
    ShowValue();
}

// Runs on preparation and on every checkbox click. The label is reset first, so unticking drops a
// unit shown before. Pick-list values are always translated, converted ones only while ticked, and
// nothing is translated without a panel. A failed translation falls back to the stored text.
void frmEdit::ShowValue() {
    m_lblValue->setText(QStringLiteral("Value"));
    const QString stored = tfiles::ValueText(m_record->Value(m_index));
    const bool translated =
        m_panel && (m_mode == EditingPanel::kPickList ||
                    (m_mode == EditingPanel::kConverted && m_chkTranslated->isChecked()));
    if (!translated) {
        SetValueText(stored);
        return;
    }
    if (m_mode == EditingPanel::kConverted) {
        const QString unit = m_panel->ZorvGetValueUnit(*m_record, m_index);
        if (!unit.isEmpty())
            m_lblValue->setText(QStringLiteral("Value [%1]").arg(unit));
    }
    QString text;
    SetValueText(m_panel->ZorvTranslateValue(*m_record, m_index, text, true) ? text : stored);
}

void frmEdit::SetValueText(const QString& text) {
    // The list opens on the entry of the text shown (the first, should two
    // entries read alike); the value is stored only from a changed text.
    mdlCommon::ShowComboValue(m_cmbValue, m_cmbValue->findText(text), text);
    m_shownText = text;
}

// Only the collection and the record take part: m_panel is cleared so no translation applies, and
// the checkbox is hidden. A null record shows an empty name. m_objects keeps a pointer, so the
// collection must outlive the modal run.
void frmEdit::ShowName(const Record& record,
                       const platform::KeyedCollection<clsTXTObject>& objects) {
    m_record = record;
    m_panel = nullptr;
    m_nameMode = true;
    m_objects = &objects;
    m_chkTranslated->setVisible(false);
    m_propName->setText(QStringLiteral("Name"));
    m_cmbValue->clear();
    SetValueText(record ? record->ObjectName() : QString());
    FocusValue();
    platform::RunModal(*this);
}

void frmEdit::chkTranslatedValue_Click() {
    ShowValue();
}

void frmEdit::btnOK_Click() {
    if (m_nameMode)
        AcceptName();
    else
        AcceptValue();
}

// ModalResult is set before reject(), so it reads kCancel once the modal run has returned.
void frmEdit::btnCancel_Click() {
    ModalResult = kCancel;
    reject();
}

// The branch is picked by the same test as in ShowValue, so the text is read back in the form it
// was shown in. Translated text goes back through the panel, and a refusal shows the panel's
// problem text. A stored text field follows the rule below. Any other value must parse as a
// C-locale number such as "12.5". Every refusal returns before accept(), leaving the dialog open.
void frmEdit::AcceptValue() {
    const QString text = m_cmbValue->currentText();
    // An untouched value is not rewritten: a round trip through a
    // conversion could change it.
    if (text == m_shownText) {
        ModalResult = kOK;
        accept();
        return;
    }
    QVariant value;
    const bool translated =
        m_panel && (m_mode == EditingPanel::kPickList ||
                    (m_mode == EditingPanel::kConverted && m_chkTranslated->isChecked()));
    if (translated) {
        double number = 0;
        if (!m_panel->ZorvTranslateValueBack(*m_record, text, m_index, number))
            return RefuseNumber(m_panel->ZorvTranslateValueBackProblem(*m_record, text, m_index));
        value = number;
    } else if (m_record->Value(m_index).typeId() == QMetaType::QByteArray) {
        // A text field stays text, digits and all ("007"); a whole number in
        // its own spelling is stored as that number, the same bytes, so the
        // line reads now as it will once the file is read again (a count
        // written over text counts at once).
        bool whole = false;
        // toInt also takes "+5", but that spelling differs from QString::number's "5", so the
        // value stays text.
        const int32_t number = text.toInt(&whole);
        value = whole && QString::number(number) == text ? QVariant(number) : QVariant(text);
    } else {
        bool ok = false;
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        // isfinite refuses text that parses to an infinite or NaN value.
        if (!ok || !std::isfinite(number))
            return RefuseNumber();
        value = number;
    }
    // A write the document refuses shows its LastError and keeps the dialog open on the value box.
    if (!m_document.SetValue(m_record, m_index, value))
        return mdlCommon::RefuseField(m_prompts, m_document.LastError(), m_cmbValue);
    ModalResult = kOK;
    accept();
}

// Names are compared without case against every other line, told apart by record identity.
// Renaming to "Sword" is refused while another line is called "sword", but a line may change the
// case of its own name.
void frmEdit::AcceptName() {
    const QString name = m_cmbValue->currentText();
    // A name left as it was is no rename, even where another line shares it.
    if (name == m_shownText) {
        ModalResult = kOK;
        accept();
        return;
    }
    for (const Record& object : *m_objects) {
        if (object != m_record &&
            QString::compare(object->ObjectName(), name, Qt::CaseInsensitive) == 0) {
            return mdlCommon::RefuseField(
                m_prompts, QStringLiteral("This name is already used on different object."),
                m_cmbValue);
        }
    }
    if (!m_document.SetObjectName(m_record, name))
        return mdlCommon::RefuseField(m_prompts, m_document.LastError(), m_cmbValue);
    ModalResult = kOK;
    accept();
}

// Reached only before accept(), so the dialog stays open; the box regains focus with its text
// selected for retyping.
void frmEdit::RefuseNumber(const QString& problem) {
    mdlCommon::ShowInvalidNumber(this, QString(), problem);
    FocusValue();
}

void frmEdit::FocusValue() {
    m_cmbValue->setFocus();
    m_cmbValue->lineEdit()->selectAll();
}
