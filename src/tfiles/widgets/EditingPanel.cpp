/*
 * Holds the parts of EditingPanel that every panel shares: a value list's field row, and showing
 * the displayed record again when the document changes or moves it. It also holds the registry
 * that makes the panels and asks them to claim a file. Factories live in one static array indexed
 * by slot, so Register calls made before CreatePanels decide which panels exist.
 */
#include "tfiles/widgets/EditingPanel.h"

#include "common/widgets/mdlCommonWidgets.h"
#include "tfiles/TxtValue.h"
#include "tfiles/widgets/ucWare.h"

#include <array>

void EditingPanel::AddFieldRow(QTreeWidget* list, const clsTXTObject& record, int32_t index) {
    if (index < 0 || index >= record.size())
        return;
    const QString raw = tfiles::ValueText(record.Value(index));
    QString text;
    // A translated value shows as "240 rnd/min (250)", and a plain one as the stored text alone.
    const QString value = ZorvTranslateValue(record, index, text, false)
                              ? text + QStringLiteral(" (") + raw + u')'
                              : raw;
    mdlCommon::AddListRow(list, ZorvGetPropertyName(record, index), value, index,
                          QString::number(index));
}

void EditingPanel::Document_ObjectMoved(const Record& from, const Record& to, int) {
    // A move hands over a new record object, so the shown record is matched against `from` and the
    // panel then shows `to`.
    if (from == ShownRecord())
        ShowObject(to, to->otype);
}

void EditingPanel::Document_ObjectChanged(const Record& record) {
    if (record == ShownRecord())
        ShowObject(record, record->otype);
}

namespace PanelClaims {

namespace {

std::array<Factory, 3>& Factories() {
    // The ship and turret slots stay empty until something registers them; the ware slot is filled
    // from the start.
    static std::array<Factory, 3> factories{
        nullptr, nullptr, [](QWidget* parent) -> EditingPanel* { return new ucWare(parent); }};
    return factories;
}

} // namespace

void Register(Slot slot, Factory factory) {
    Factories()[static_cast<std::size_t>(slot)] = std::move(factory);
}

std::vector<EditingPanel*> CreatePanels(QWidget* parent) {
    std::vector<EditingPanel*> panels;
    for (const Factory& factory : Factories())
        if (factory)
            if (EditingPanel* panel = factory(parent))
                panels.push_back(panel);
    return panels;
}

EditingPanel* Claim(const std::vector<EditingPanel*>& panels, const QString& title, int32_t& kind) {
    for (EditingPanel* panel : panels)
        if (panel->ZorvQueryInterfaceEx(title, kind))
            return panel;
    return nullptr;
}

} // namespace PanelClaims
