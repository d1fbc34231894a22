/*
 * Provides the dialog that edits one ship section or creates a new one: a turret, or the ship's
 * front gun. ShowTurret and NewTurret record the section, the ship and the cockpit table, fill the
 * dialog and run it modally. btnOK_Click reads the writable boxes, then the descriptor when the
 * section is a real turret. It checks the position against the ship's other turrets, and only then
 * does Apply write the values and the descriptor into the section. ModalResult is 1 after a
 * successful OK and 2 after Cancel, and the caller reads it after the modal run.
 */
#include "ships/widgets/frmTurretEdit.h"

#include "common/mdlCommon.h"
#include "common/widgets/mdlCommonWidgets.h"
#include "platform/ZorvError.h"
#include "platform/widgets/DialogRunner.h"
#include "ships/ShipValues.h"
#include "ships/clsCockpitParser.h"
#include "ships/clsShip.h"
#include "ships/clsTurret.h"
#include "ships/widgets/ValueBoxes.h"
#include "tfiles/mdlZorvShips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using platform::PromptIcon;

// Boxes 0 and 1 only show values. Boxes 2 and 3 are read from the dialog and written back.
constexpr int kTurretFields = 4;
constexpr int kFirstWritten = 2;
// A position, whether typed or chosen, is accepted only from 1 to 6.
constexpr int32_t kFirstPosition = 1;
constexpr int32_t kLastPosition = 6;

// Reads typed combo text as a whole number, with no list lookup.
std::optional<int32_t> WholeText(const QString& text) {
    const std::optional<double> number = ShipValues::TextNumber(text);
    return number ? ShipValues::WholeNumber(*number) : std::nullopt;
}

QComboBox* DescriptorCombo(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // Typed text never becomes a list entry. It is interpreted only when OK is pressed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(180);
    return combo;
}

// Shows the text; the entry with the data is the current one when there is
// one, so a name listed twice keeps the entry it stands for.
void ShowComboValue(QComboBox* combo, int32_t data, const QString& text) {
    mdlCommon::ShowComboValue(combo, combo->findData(data), text);
}

} // namespace

frmTurretEdit::frmTurretEdit(QWidget* owner)
    : QDialog(owner), m_prompts(platform::kProgramTitle, this) {
    setObjectName(QStringLiteral("frmTurretEdit"));
    setWindowTitle(QStringLiteral("Turret Edit"));
    auto* layout = new QVBoxLayout(this);

    auto* data = new QGroupBox(QStringLiteral("Turret data"), this);
    auto* dataGrid = new QGridLayout(data);
    m_boxes = new ValueBoxes(data, dataGrid,
                             {QStringLiteral("Index"), QStringLiteral("Turret Index"),
                              QStringLiteral("Body ID"), QStringLiteral("Path ID")},
                             kFirstWritten);
    layout->addWidget(data);

    auto* descriptor = new QGroupBox(QStringLiteral("Turret Descriptor"), this);
    auto* descGrid = new QGridLayout(descriptor);
    m_cmbTType = DescriptorCombo(descriptor, QStringLiteral("cmbTType"));
    m_cmbPosition = DescriptorCombo(descriptor, QStringLiteral("cmbPosition"));
    descGrid->addWidget(new QLabel(QStringLiteral("Turret type"), descriptor), 0, 0);
    descGrid->addWidget(m_cmbTType, 0, 1);
    descGrid->addWidget(new QLabel(QStringLiteral("Position"), descriptor), 1, 0);
    descGrid->addWidget(m_cmbPosition, 1, 1);
    m_lblFrontGun = new QLabel(
        QStringLiteral("The first section of a ship is its front gun: it has no turret type "
                       "and no position."),
        descriptor);
    m_lblFrontGun->setObjectName(QStringLiteral("lblFrontGun"));
    m_lblFrontGun->setWordWrap(true);
    m_lblFrontGun->setVisible(false);
    descGrid->addWidget(m_lblFrontGun, 2, 0, 1, 2);
    layout->addWidget(descriptor);

    QHBoxLayout* buttons = DialogButtons(this, m_btnOK, m_btnCancel);
    layout->addLayout(buttons);
    connect(m_btnOK, &QPushButton::clicked, this, &frmTurretEdit::btnOK_Click);
    connect(m_btnCancel, &QPushButton::clicked, this, &frmTurretEdit::btnCancel_Click);
}

// The cockpit table is held by address and used only while RunModal runs.
void frmTurretEdit::ShowTurret(std::shared_ptr<clsTurret> turret, std::shared_ptr<clsShip> ship,
                               const clsCockpitParser& cockpits) {
    m_isNewTurret = false;
    m_turret = std::move(turret);
    m_ship = std::move(ship);
    m_cockpits = &cockpits;
    FillDialog();
    platform::RunModal(*this);
}

void frmTurretEdit::NewTurret(std::shared_ptr<clsShip> ship, const clsCockpitParser& cockpits) {
    m_isNewTurret = true;
    m_turret.reset();
    m_ship = std::move(ship);
    m_cockpits = &cockpits;
    FillDialog();
    platform::RunModal(*this);
}

// With no sections yet, the new section is the front gun. Once the ship has one section, a new one
// is a turret.
bool frmTurretEdit::SectionIsTurret() const {
    // A new section is a real turret unless it is the ship's first.
    if (m_isNewTurret && !m_turret)
        return !m_ship->Turrets().isEmpty();
    // An edited section, or a new section Apply has already created, answers for itself.
    return m_turret->IsTurret();
}

void frmTurretEdit::FillDialog() {
    // Both combos are refilled on every show. Each type entry carries the cockpit's line index as
    // its data.
    mdlCommon::FillComboFromArray(m_cmbPosition, mdlZorvShips::TurretPositionNames);
    m_cmbTType->clear();
    for (const auto& cockpit : m_cockpits->Cockpits)
        m_cmbTType->addItem(cockpit->Object->ObjectName(), cockpit->Object->Index());
    const bool isTurret = SectionIsTurret();
    m_cmbTType->setEnabled(isTurret);
    m_cmbPosition->setEnabled(isTurret);
    m_lblFrontGun->setVisible(m_isNewTurret && !isTurret);
    // The selections are cleared so that a new section starts blank and stale entries from an
    // earlier show do not remain.
    m_cmbTType->setCurrentIndex(-1);
    m_cmbPosition->setCurrentIndex(-1);
    if (!m_turret) {
        m_boxes->clear();
        return;
    }
    for (int index = 0; index < kTurretFields; ++index)
        m_boxes->box(index)->setText(QString::number(m_turret->Value(index)));
    ShowComboValue(m_cmbPosition, m_turret->Position(), m_turret->PositionName());
    if (isTurret) {
        const int32_t type = m_turret->DescriptorValue(0);
        const auto cockpit = m_cockpits->FindIndex(type);
        ShowComboValue(m_cmbTType, type,
                       cockpit ? cockpit->Object->ObjectName() : QString::number(type));
    } else {
        m_cmbTType->setEditText(QString());
    }
}

// A listed name gives its array index, and any other text is read as a number. Either way the
// result must lie from 1 to 6: "3" gives 3, while "7" and "0" give nothing.
std::optional<int32_t> frmTurretEdit::PositionValue() const {
    const QString text = m_cmbPosition->currentText();
    int32_t index = 0;
    std::optional<int32_t> position;
    if (mdlCommon::FindInArray(text, mdlZorvShips::TurretPositionNames, index))
        position = index;
    else
        position = WholeText(text);
    if (position && (*position < kFirstPosition || *position > kLastPosition))
        return std::nullopt;
    return position;
}

// The order decides duplicates and numbers. A selected entry whose text is still shown wins.
// Otherwise a typed number is taken as the line index, even when no cockpit has it. Otherwise the
// last entry with exactly that name is used. Example: with two entries named "A" and none
// selected, typing "A" picks the later one.
std::optional<int32_t> frmTurretEdit::TurretTypeValue() const {
    const QString text = m_cmbTType->currentText();
    const int selected = m_cmbTType->currentIndex();
    if (selected >= 0 && m_cmbTType->itemText(selected) == text)
        return m_cmbTType->itemData(selected).toInt();
    if (const std::optional<int32_t> number = WholeText(text))
        return number;
    for (int entry = m_cmbTType->count() - 1; entry >= 0; --entry)
        if (m_cmbTType->itemText(entry) == text)
            return m_cmbTType->itemData(entry).toInt();
    return std::nullopt;
}

std::optional<frmTurretEdit::Descriptor> frmTurretEdit::ReadDescriptor() {
    // The position is checked before the type, so a dialog with both fields wrong refuses the
    // position first.
    const std::optional<int32_t> position = PositionValue();
    if (!position) {
        mdlCommon::RefuseField(m_prompts,
                               QStringLiteral("The position must be one of the listed positions "
                                              "or a number from 1 to 6."),
                               m_cmbPosition);
        return std::nullopt;
    }
    const std::optional<int32_t> type = TurretTypeValue();
    if (!type) {
        mdlCommon::RefuseField(m_prompts,
                               QStringLiteral("Unknown turret type. Choose one from the list or "
                                              "enter its line number in the turret type table."),
                               m_cmbTType);
        return std::nullopt;
    }
    return Descriptor{*type, *position};
}

// The section itself is skipped. For a new section the first clash ends the loop with one message;
// for an edited section each clash is told. A front gun passes position 0, which clashes only with
// a section that reports position 0.
bool frmTurretEdit::CheckPosition(int32_t wanted) {
    bool accepted = true;
    for (const auto& turret : m_ship->Turrets()) {
        if (turret == m_turret || turret->Position() != wanted)
            continue;
        if (m_isNewTurret) {
            m_prompts.tell(QStringLiteral("There already is gun turret with this position."));
            accepted = false;
            break;
        }
        m_prompts.tell(QStringLiteral("There already is gun turret on this position."),
                       PromptIcon::Exclamation);
        accepted = false;
    }
    if (!accepted)
        mdlCommon::TakeKeysToTypeOver(m_cmbPosition);
    return accepted;
}

// The checks run in order: the number boxes, then the descriptor, then the position clash, then
// Apply. Any failure returns early and leaves the dialog open.
void frmTurretEdit::btnOK_Click() {
    const std::optional<QList<int32_t>> values = m_boxes->wholeNumbers(kFirstWritten);
    if (!values)
        return;
    std::optional<Descriptor> descriptor;
    if (SectionIsTurret()) {
        descriptor = ReadDescriptor();
        if (!descriptor)
            return;
    }
    // Without a descriptor, the position checked is 0.
    if (!CheckPosition(descriptor ? descriptor->position : 0))
        return;
    try {
        // A ZorvError from Apply is shown, and the dialog stays open for a correction.
        Apply(*values, descriptor);
    } catch (const platform::ZorvError& error) {
        m_prompts.tell(error.description(), PromptIcon::Exclamation);
        return;
    }
    // ModalResult 1 is what the caller reads to keep the edit.
    ModalResult = 1;
    accept();
}

void frmTurretEdit::Apply(const QList<int32_t>& values,
                          const std::optional<Descriptor>& descriptor) {
    const bool created = !m_turret;
    // The section is created only at OK, so a new section that is cancelled never exists.
    if (created)
        m_turret = m_ship->MakeNewTurret();
    try {
        for (int index = kFirstWritten; index < kTurretFields; ++index)
            m_turret->SetValue(index, values[index]);
        // The descriptor is written only when the section now in place reports itself as a turret.
        if (descriptor && m_turret->IsTurret()) {
            m_turret->SetDescriptorValue(0, descriptor->type);
            m_turret->SetDescriptorValue(1, descriptor->position);
        }
    } catch (const platform::ZorvError&) {
        // A section half written is no section the person asked for.
        if (created) {
            // RemoveTurret undoes MakeNewTurret. For a section that already existed, nothing is
            // undone here.
            m_ship->RemoveTurret(*m_turret);
            m_turret.reset();
        }
        throw;
    }
}

void frmTurretEdit::btnCancel_Click() {
    ModalResult = 2;
    reject();
}
