/*
 * Holds the helpers that the ship panel's tree lists share. NewList builds a flat list with
 * keyboard handling. AddKeyedRow stores a row's key and tag in the item data of column 0, and
 * RowKey reads that key back, so a chosen row leads to its record or section. DescLookups bundles
 * the shield and missile tables with a name lookup in the description server.
 */
#include "ships/widgets/ShipLists.h"

#include "platform/widgets/KeyboardList.h"
#include "resources/clsDescServer.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"
#include "tfiles/clsTxtParser.h"

#include <QHeaderView>

namespace ShipLists {

QTreeWidget* NewList(QWidget* parent, const QString& name, const QStringList& columns) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    // The rows have no children, so the lists show no expand markers.
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setHeaderLabels(columns);
    platform::KeyboardList(list);
    return list;
}

QTreeWidget* NewValueList(QWidget* parent, const QString& name) {
    QTreeWidget* list =
        NewList(parent, name,
                {QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("[offset]")});
    list->header()->resizeSection(0, 200);
    list->header()->resizeSection(1, 220);
    return list;
}

void AddKeyedRow(QTreeWidget* list, const QStringList& texts, const QString& key,
                 const QVariant& tag) {
    auto* row = new QTreeWidgetItem(list, texts);
    // RowKey reads this same role, so the two must stay in step.
    row->setData(0, mdlComFunctions::kItemKeyRole, key);
    row->setData(0, mdlCommon::kRowTagRole, tag);
}

QString RowKey(const QTreeWidgetItem* row) {
    // A null row gives an empty key, so callers look up an empty key when nothing is chosen.
    return row ? row->data(0, mdlComFunctions::kItemKeyRole).toString() : QString();
}

ShipValues::Lookups DescLookups(const clsTxtParser* shields, const clsTxtParser* missiles) {
    constexpr int32_t kNamePage = 17;
    // The lookup returns nothing when the description server holds no string for the ID on the
    // names page.
    return {shields, missiles, [](int32_t id) -> std::optional<QString> {
                const auto text = DescServer().GetString(kNamePage, id);
                return text ? std::optional<QString>(text->Text()) : std::nullopt;
            }};
}

} // namespace ShipLists
