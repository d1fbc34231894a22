/*
 * Runs the "Value Edit" dialog for one attribute of a map object. NewProperty and ShowProperty
 * store the parser, object and attribute, and then call Open. Open clones the attribute into
 * m_work and reads the three option groups. PrepareEditor then uses GalValueText to pick an edit
 * mode from the attribute's name and the object's type, and fills either the value list or the
 * text box; LayoutForMode shows only the widgets that mode uses. Unit and format switches re-read
 * the typed text and show it again. OK checks the input, copies m_work into the caller's attribute
 * only when its name or value changed, and sets ModalResult.
 */
#include "galaxy/widgets/frmGalEdit.h"

#include "common/widgets/mdlCommonWidgets.h"
#include "galaxy/clsGalaxyParser.h"
#include "galaxy/mdlZorvGalaxy.h"
#include "platform/Prompts.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/mdlComFunctions.h"
#include "shell/mdlZorvConst.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using GalValueText::Mode;

// Type code that btnOK_Click refuses to give an object whose type value was not already this code.
constexpr int32_t kSectorType = 1;

// The buttons are named after the group's member: rbLen0, rbLen1 ...
QGroupBox* OptionGroup(QWidget* parent, const QString& name, const QString& buttonName,
                       const QStringList& captions, QRadioButton** buttons) {
    // The caller's array must hold at least captions.size() slots, and slot i gets the button for
    // caption i. Every button's parent is the group, so the buttons exclude each other only within
    // their own group.
    auto* group = new QGroupBox(parent);
    group->setObjectName(name);
    auto* layout = new QHBoxLayout(group);
    for (int i = 0; i < captions.size(); ++i) {
        buttons[i] = new QRadioButton(captions[i], group);
        buttons[i]->setObjectName(buttonName + QString::number(i));
        layout->addWidget(buttons[i]);
    }
    return group;
}

// Index of the first checked button. When none is checked it returns 0, so an unset group reads as
// its first option.
int32_t CheckedIndex(const QRadioButton* const* buttons, int count) {
    for (int i = 0; i < count; ++i) {
        if (buttons[i]->isChecked())
            return i;
    }
    return 0;
}

// The type list offers no code the map format leaves unnamed.
void DropUndefinedTypes(QComboBox* types) {
    // The loop walks backwards so that removing an entry does not shift the entries it has yet to
    // check.
    for (int entry = types->count() - 1; entry >= 0; --entry)
        if (!mdlZorvGalaxy::IsDefinedType(types->itemData(entry).toInt()))
            types->removeItem(entry);
}

QString Lower(const QString& name) {
    return name.toLower();
}

} // namespace

// Two pairs of widgets share a grid cell: PropNameEdit with cmbPropNames, and ValEdit with
// cmbValue. NewProperty, ShowProperty and LayoutForMode keep one of each pair hidden.
frmGalEdit::frmGalEdit(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Value Edit"));
    setObjectName(QStringLiteral("frmGalEdit"));
    PropNameEdit = new QLineEdit(this);
    PropNameEdit->setObjectName(QStringLiteral("PropNameEdit"));
    PropNameEdit->setReadOnly(true);
    cmbPropNames = new QComboBox(this);
    cmbPropNames->setObjectName(QStringLiteral("cmbPropNames"));
    ValEdit = new QLineEdit(this);
    ValEdit->setObjectName(QStringLiteral("ValEdit"));
    mdlComFunctions::SelectAllOnFocus(ValEdit);
    cmbValue = new QComboBox(this);
    cmbValue->setObjectName(QStringLiteral("cmbValue"));
    ColorPreview = new QLabel(this);
    ColorPreview->setObjectName(QStringLiteral("ColorPreview"));
    ColorPreview->setFixedSize(24, 24);
    ColorPreview->setFrameShape(QFrame::Box);
    ColorPreview->setAutoFillBackground(true);
    btnColorBrowse = new QPushButton(QStringLiteral("..."), this);
    btnColorBrowse->setObjectName(QStringLiteral("btnColorBrowse"));
    btnColorBrowse->setFixedWidth(32);
    NameGroup = OptionGroup(this, QStringLiteral("NameGroup"), QStringLiteral("rbName"),
                            {QStringLiteral("Name"), QStringLiteral("ID")}, rbName.data());
    LenGroup = OptionGroup(
        this, QStringLiteral("LenGroup"), QStringLiteral("rbLen"),
        {QStringLiteral("Meters"), QStringLiteral("Game units"), QStringLiteral("Miles")},
        rbLen.data());
    FormatGroup = OptionGroup(this, QStringLiteral("FormatGroup"), QStringLiteral("rbFormat"),
                              {QStringLiteral("Decadic"), QStringLiteral("Hexa")}, rbFormat.data());
    // The defaults are ID labels, meters and hexadecimal. Open reads the buttons rather than
    // resetting them, so a choice made in one session carries over to the next use of the same
    // dialog.
    rbName[1]->setChecked(true);
    rbLen[GalValueText::Meters]->setChecked(true);
    rbFormat[1]->setChecked(true);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Property name"), this), 0, 0);
    grid->addWidget(PropNameEdit, 0, 1, 1, 3);
    grid->addWidget(cmbPropNames, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Value"), this), 1, 0);
    grid->addWidget(ValEdit, 1, 1);
    grid->addWidget(cmbValue, 1, 1);
    grid->addWidget(ColorPreview, 1, 2);
    grid->addWidget(btnColorBrowse, 1, 3);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(NameGroup);
    layout->addWidget(LenGroup);
    layout->addWidget(FormatGroup);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(380, 170);

    connect(btnOK, &QPushButton::clicked, this, &frmGalEdit::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmGalEdit::btnCancel_Click);
    connect(btnColorBrowse, &QPushButton::clicked, this, &frmGalEdit::btnColorBrowse_Click);
    // activated fires only on a choice made by the person, not on the setCurrentIndex(-1) in
    // NewProperty.
    connect(cmbPropNames, &QComboBox::activated, this, &frmGalEdit::PropNameChosen);
    // textEdited fires only for typing, not for setText, so code that writes the box calls
    // ColorTyped itself.
    connect(ValEdit, &QLineEdit::textEdited, this, &frmGalEdit::ColorTyped);
    // Switching between names and IDs rebuilds the list with keepSelection set, so the same row
    // index stays selected when the new list is long enough.
    for (QRadioButton* button : rbName) {
        connect(button, &QRadioButton::clicked, this, [this] {
            m_names = rbName[0]->isChecked();
            PrepareEditor(true);
        });
    }
    for (QRadioButton* button : rbLen)
        connect(button, &QRadioButton::clicked, this, &frmGalEdit::UnitChanged);
    for (QRadioButton* button : rbFormat)
        connect(button, &QRadioButton::clicked, this, &frmGalEdit::FormatChanged);
}

frmGalEdit::~frmGalEdit() = default;

void frmGalEdit::NewProperty(clsGalaxyParser& document, const clsGalaxyObject::Ptr& object,
                             const std::shared_ptr<clsProperty>& property, bool modal,
                             QWidget* owner) {
    // Only the attributes the object does not have yet are offered. Each item's data is its index
    // into GalAttrNames, which PropNameChosen and btnOK_Click read back.
    const auto& names = mdlZorvGalaxy::GalAttrNames;
    cmbPropNames->clear();
    for (int32_t i = names.lower(); i <= names.upper(); ++i) {
        if (!object->Property(names[i]))
            cmbPropNames->addItem(mdlZorvGalaxy::GalAttrCaptions[i], i);
    }
    // Nothing is preselected, so OK refuses until a name has been chosen.
    cmbPropNames->setCurrentIndex(-1);
    cmbPropNames->show();
    PropNameEdit->hide();
    m_newProperty = true;
    m_document = &document;
    m_object = object;
    m_property = property;
    Open(modal, owner);
}

void frmGalEdit::ShowProperty(clsGalaxyParser& document, const clsGalaxyObject::Ptr& object,
                              const std::shared_ptr<clsProperty>& property, bool modal,
                              QWidget* owner) {
    m_newProperty = false;
    cmbPropNames->hide();
    PropNameEdit->show();
    QString caption;
    const auto& names = mdlZorvGalaxy::GalAttrNames;
    // When no name matches, the caption stays empty; when several match, the last one wins.
    for (int32_t i = names.lower(); i <= names.upper(); ++i) {
        if (names[i] == property->Name)
            caption = mdlZorvGalaxy::GalAttrCaptions[i];
    }
    PropNameEdit->setText(caption);
    m_document = &document;
    m_object = object;
    m_property = property;
    Open(modal, owner);
}

void frmGalEdit::Open(bool modal, QWidget* owner) {
    // Reset first, so a session that ends in any way other than OK reports 2.
    ModalResult = 2;
    // All edits go to this clone; m_property is not touched until btnOK_Click.
    m_work = m_property->Clone();
    m_names = rbName[0]->isChecked();
    m_unit = CheckedIndex(rbLen.data(), static_cast<int>(rbLen.size()));
    m_hexa = rbFormat[1]->isChecked();
    PrepareEditor(false);
    // The current window flags are passed on, so reparenting keeps the widget a dialog instead of
    // making it a child widget.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());
    // The keys go to what the dialog reads: the name of a new attribute
    // first, else the value (the name box of an attribute is never read).
    if (m_newProperty)
        cmbPropNames->setFocus();
    else if (m_mode == Mode::List)
        cmbValue->setFocus();
    else
        ValEdit->setFocus();
    // The modal path blocks in RunModal. The modeless path returns at once, and the buttons set
    // ModalResult later.
    if (modal) {
        setModal(true);
        platform::RunModal(*this);
    } else {
        show();
    }
}

bool frmGalEdit::SectorCoordinate() const {
    // 0 stands in for the type when there is no object.
    return GalValueText::IsSectorCoordinate(m_work->Name, m_object ? m_object->otype() : 0);
}

void frmGalEdit::PrepareEditor(bool keepSelection) {
    // Names are compared in lower case, so "R" and "r" choose the same list.
    const QString name = Lower(m_work->Name);
    const int32_t type = m_object ? m_object->otype() : 0;
    // Cleared so that a mode other than List does not keep the previous attribute's entries.
    m_list = {};
    m_mode = GalValueText::ModeOf(name, type);
    if (m_mode == Mode::List) {
        if (name == QLatin1String("r")) {
            m_list = mdlZorvConst::RaceNames;
        } else if (name == QLatin1String("t")) {
            m_list = mdlZorvGalaxy::GalObjectTypeNames;
        } else if (name == QLatin1String("gid") || name == QLatin1String("gtid")) {
            m_list = mdlZorvGalaxy::GateIDNames;
        } else if (name == QLatin1String("atype")) {
            m_list = mdlZorvGalaxy::AsteroidTypeNames;
        } else if (type == 23) {
            m_list = mdlZorvGalaxy::GalSubObjectNames;
        } else if (m_document) {
            // Other list attributes take their entries from the document's records for this object
            // type, labelled by name or ID according to m_names. ModeOf is then asked again, told
            // whether that record list is empty, so an empty list can lead to a different mode.
            const QStringList records = m_document->GetSubTypeNames(
                type, m_names ? clsGalaxyParser::kRecordName : clsGalaxyParser::kRecordID);
            m_list = platform::BoundedArray<QString>(
                0, std::vector<QString>(records.begin(), records.end()));
            m_mode = GalValueText::ModeOf(name, type, m_list.isEmpty());
        }
    }
    // Read before clear(), which resets the index.
    const int remembered = cmbValue->currentIndex();
    cmbValue->clear();
    if (m_mode == Mode::List) {
        mdlCommon::FillComboFromArray(cmbValue, m_list);
        if (name == QLatin1String("t"))
            DropUndefinedTypes(cmbValue);
        if (keepSelection)
            cmbValue->setCurrentIndex(remembered < cmbValue->count() ? remembered : -1);
        else
            mdlComFunctions::SelectComboItemByData(cmbValue, m_work->Value);
    } else {
        ShowValue();
    }
    LayoutForMode();
}

void frmGalEdit::LayoutForMode() {
    btnColorBrowse->setVisible(m_mode == Mode::Color);
    ColorPreview->setVisible(m_mode == Mode::Color);
    NameGroup->setVisible(m_mode == Mode::List);
    LenGroup->setVisible(m_mode == Mode::Length);
    FormatGroup->setVisible(m_mode == Mode::Angle);
    cmbValue->setVisible(m_mode == Mode::List);
    ValEdit->setVisible(m_mode != Mode::List);
    // Refreshes the preview from the text ShowValue just wrote, because setText does not raise
    // textEdited.
    if (m_mode == Mode::Color)
        ColorTyped();
}

void frmGalEdit::ShowValue() {
    // The text is remembered so that ReadValue can tell whether the person changed it.
    m_shownText = GalValueText::EditText(m_mode, SectorCoordinate(), m_work->Value, m_unit, m_hexa);
    ValEdit->setText(m_shownText);
}

bool frmGalEdit::ReadValue(QString& error) {
    error.clear();
    // An untouched box returns at once, so the stored value stays exactly as it was instead of
    // being parsed back from its displayed form.
    if (ValEdit->text() == m_shownText)
        return true;
    int32_t value = m_work->Value;
    const bool read =
        GalValueText::ReadEditText(m_mode, m_work->Name, m_object ? m_object->otype() : 0, m_unit,
                                   m_hexa, ValEdit->text(), value, error);
    if (read || !error.isEmpty())
        m_work->Value = value;
    return read;
}

void frmGalEdit::UnitChanged() {
    QString error;
    // The text is read in the old unit before m_unit changes, and then shown in the new unit. Text
    // that cannot be read makes the value 0.
    if (!ReadValue(error))
        m_work->Value = 0;
    m_unit = CheckedIndex(rbLen.data(), static_cast<int>(rbLen.size()));
    ShowValue();
}

void frmGalEdit::FormatChanged() {
    QString error;
    if (!ReadValue(error))
        m_work->Value = 0;
    m_hexa = rbFormat[1]->isChecked();
    ShowValue();
}

void frmGalEdit::PropNameChosen() {
    // -1 means no row is chosen.
    if (cmbPropNames->currentIndex() < 0)
        return;
    m_work->Name = mdlZorvGalaxy::GalAttrNames[cmbPropNames->currentData().toInt()];
    PrepareEditor(false);
}

void frmGalEdit::ColorTyped() {
    // Only text that reads as hexadecimal recolours the preview; anything else leaves the last
    // colour.
    if (m_mode != Mode::Color || !mdlComFunctions::IsHexText(ValEdit->text()))
        return;
    QPalette palette = ColorPreview->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(static_cast<QRgb>(
                                           mdlComFunctions::HexToLong(ValEdit->text()))));
    ColorPreview->setPalette(palette);
}

void frmGalEdit::btnColorBrowse_Click() {
    const auto chosen =
        platform::prompts().chooseColor(this, mdlComFunctions::HexToLong(ValEdit->text()));
    if (!chosen)
        return;
    // The chosen colour is masked to its low 24 bits and written as six hex digits.
    ValEdit->setText(mdlComFunctions::ColorToHex(*chosen & 0xFFFFFF, 6));
    ColorTyped();
}

void frmGalEdit::btnOK_Click() {
    // The value before the edit. It is compared at the end to decide whether to write the
    // attribute and whether to mark the object dirty.
    const int32_t before = m_property->Value;
    if (m_mode != Mode::List) {
        QString error;
        if (!ReadValue(error)) {
            mdlCommon::RefuseField(
                m_prompts, error.isEmpty() ? QStringLiteral("Entered value is invalid.") : error,
                ValEdit);
            return;
        }
    } else {
        const bool selected = cmbValue->currentIndex() >= 0;
        // The working value becomes -1 when no row is chosen, and the dialog then refuses.
        m_work->Value = selected ? cmbValue->currentData().toInt() : -1;
        if (!selected) {
            mdlCommon::RefuseField(
                m_prompts, QStringLiteral("You must select value from the list."), cmbValue);
            return;
        }
        // For example, changing type 5 to 1 is refused, while an object already of type 1 may keep
        // 1.
        if (Lower(m_work->Name) == QLatin1String("t") && m_work->Value == kSectorType &&
            before != kSectorType) {
            mdlCommon::RefuseField(
                m_prompts,
                QStringLiteral("You cannot change type of non sector object to \"sector\"."),
                cmbValue);
            return;
        }
    }
    // The name is checked after the value, so a wrong value is reported first.
    if (m_newProperty) {
        if (cmbPropNames->currentIndex() < 0) {
            mdlCommon::RefuseField(m_prompts, QStringLiteral("You must select property name."),
                                   cmbPropNames);
            return;
        }
        m_work->Name = mdlZorvGalaxy::GalAttrNames[cmbPropNames->currentData().toInt()];
    }
    // An attribute of the object marks it dirty on any write, so an
    // unchanged one is not written at all.
    const bool changed = m_work->Name != m_property->Name || m_work->Value != before;
    if (changed)
        m_work->CopyTo(*m_property);
    // Only a change of value marks the object dirty; a new attribute that keeps the old value
    // leaves the flag as it is.
    if (m_object && m_property->Value != before)
        m_object->Dirty = true;
    // Set before accept(), so a caller woken when the dialog closes already sees 1.
    ModalResult = 1;
    accept();
}

void frmGalEdit::btnCancel_Click() {
    // Matches the value Open set, so Cancel and the close box report the same result.
    ModalResult = 2;
    reject();
}
