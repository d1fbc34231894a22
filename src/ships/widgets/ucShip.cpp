/*
 * Provides the ship editing panel. It wraps the loaded ship table in a clsShipParser and shows the
 * chosen ship's fields, turrets, gun groups, guns and compatible lasers on five tabs. Toolbar
 * commands, double clicks and the Enter key become edits. Every structural edit runs inside
 * TFileDocument::EditLine through EditShip, with m_editingShip set, so Document_ObjectChanged
 * skips the reload its own change causes. Changes made elsewhere reload that ship's sections and
 * reset the selected turret, gun group and gun. The document's add, move and remove handlers keep
 * m_ships in step with the file's lines, and the side tables are read from the archive on the
 * first InitTable only.
 */
#include "ships/widgets/ucShip.h"

#include "common/mdlCommon.h"
#include "common/widgets/Viewer.h"
#include "common/widgets/mdlCommonWidgets.h"
#include "platform/ZorvError.h"
#include "platform/widgets/ChosenRow.h"
#include "resources/clsDescServer.h"
#include "shell/mdlComFunctions.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"
#include "ships/clsGun.h"
#include "ships/clsGunGroup.h"
#include "ships/clsTurret.h"
#include "ships/widgets/LaserPage.h"
#include "ships/widgets/ShipLists.h"
#include "ships/widgets/frmGunEdit.h"
#include "ships/widgets/frmTurretEdit.h"
#include "tfiles/TxtValue.h"
#include "tfiles/clsArchive.h"
#include "tfiles/mdlZorvShips.h"
#include "tfiles/widgets/frmEdit.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <initializer_list>

namespace {

using namespace ShipValues;
using namespace ShipLists;
using platform::PromptIcon;

// This kind is reported by ZorvQueryInterfaceEx and passed to the property dialog.
constexpr int32_t kShipKind = 1;
constexpr int32_t kNamePage = 17;
constexpr int32_t kScriptIDBase = 0x70000;
// The descriptor area holds two fields per turret, type then position, for up to six turrets.
constexpr int32_t kDescriptorTurrets = 6;
// EditProperty opens the name dialog only for a row tagged with this string.
const QString kNameTag = QStringLiteral("name");

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A model value with its text: "rear (2)", else the number.
QString Shown(bool translated, const QString& text, int32_t value) {
    return translated ? text + QStringLiteral(" (%1)").arg(value) : QString::number(value);
}

// A section's row texts as the model reads them; where it cannot (a text
// where a number belongs, as in a section that reaches the ID string), what
// the line holds at the section's fields, so a broken ship shows as it is.
template <class Read>
QStringList SectionTexts(const clsShip& ship, int32_t offset, int32_t size, Read read) {
    try {
        return read();
    } catch (const platform::ZorvError&) {
        // The fallback reads absolute fields: a section at offset 30 with size 4 shows fields 30
        // to 33.
        QStringList texts;
        for (int32_t field = offset; field < offset + size; ++field)
            texts << tfiles::ValueText(ship.Value(field));
        return texts;
    }
}

// A missing table becomes an empty parser, so lookups find nothing instead of meeting a null
// pointer.
std::shared_ptr<clsTxtParser> TableOrEmpty(const QString& name) {
    std::shared_ptr<clsTxtParser> table = Archive().GetFile(name);
    return table ? table : std::make_shared<clsTxtParser>();
}

} // namespace

// m_ship starts as an empty ship, so code that reads m_ship->Object works before the first
// ShowObject.
ucShip::ucShip(QWidget* parent)
    : EditingPanel(parent), m_prompts(platform::kProgramTitle, this), m_ship(clsShip::Create()),
      m_ships(std::make_unique<clsShipParser>()), m_lasers(std::make_shared<clsTxtParser>()),
      m_shields(std::make_shared<clsTxtParser>()), m_missiles(std::make_shared<clsTxtParser>()) {
    setObjectName(QStringLiteral("ShipEdit"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("MainToolbar"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolbar);
    m_mainTab = new QTabWidget(this);
    m_mainTab->setObjectName(QStringLiteral("MainTab"));
    layout->addWidget(m_mainTab, 1);
    BuildTabs();
    // Each tab carries its own toolbar commands, so the toolbar is rebuilt whenever the tab
    // changes.
    connect(m_mainTab, &QTabWidget::currentChanged, this, [this] { ShowToolbarAndTabs(); });
    m_mainTab->setCurrentIndex(kInfo);
    ShowToolbarAndTabs();
    // The tabs stay in place when a tab leaves the toolbar empty.
    m_toolbar->setMinimumHeight(m_toolbar->sizeHint().height());
}

ucShip::~ucShip() = default;

void ucShip::BuildTabs() {
    auto* info = new QWidget(m_mainTab);
    auto* infoLayout = new QVBoxLayout(info);
    m_globalView = NewValueList(info, QStringLiteral("GlobalView"));
    infoLayout->addWidget(m_globalView);
    m_mainTab->addTab(info, QStringLiteral("Info"));

    auto* more = new QWidget(m_mainTab);
    auto* moreLayout = new QVBoxLayout(more);
    m_moreView = NewValueList(more, QStringLiteral("MoreView"));
    m_descEdit = new QPlainTextEdit(more);
    m_descEdit->setObjectName(QStringLiteral("DescEdit"));
    m_descEdit->setReadOnly(true);
    m_descEdit->setMaximumHeight(90);
    moreLayout->addWidget(m_moreView, 1);
    moreLayout->addWidget(m_descEdit);
    m_mainTab->addTab(more, QStringLiteral("More info"));

    auto* turrets = new QWidget(m_mainTab);
    auto* turretLayout = new QVBoxLayout(turrets);
    m_lblTData = NewLabel(turrets, QStringLiteral("lblTData"), QString());
    m_turView =
        NewList(turrets, QStringLiteral("TurView"),
                {QString(), QStringLiteral("[offset]"), QStringLiteral("Index"),
                 QStringLiteral("Turret idx"), QStringLiteral("Body ID"), QStringLiteral("Path ID"),
                 QStringLiteral("Type"), QStringLiteral("Position")});
    m_cockpView =
        NewList(turrets, QStringLiteral("CockpView"),
                {QString(), QStringLiteral("Cockpit idx"), QStringLiteral("Cockpit name")});
    turretLayout->addWidget(m_lblTData);
    turretLayout->addWidget(m_turView, 1);
    turretLayout->addWidget(
        NewLabel(turrets, QStringLiteral("lblCockp"), QStringLiteral("Cockpits (turrets)")));
    turretLayout->addWidget(m_cockpView, 1);
    m_mainTab->addTab(turrets, QStringLiteral("Turrets"));

    auto* guns = new QWidget(m_mainTab);
    auto* gunLayout = new QVBoxLayout(guns);
    m_gunGroupView = NewList(guns, QStringLiteral("GunGroupView"),
                             {QString(), QStringLiteral("[offset]"), QStringLiteral("Init las pos"),
                              QStringLiteral("# of guns"), QStringLiteral("Index"),
                              QStringLiteral("Gun entries"), QStringLiteral("Position")});
    m_gunView =
        NewList(guns, QStringLiteral("GunView"),
                {QString(), QStringLiteral("[offset]"), QStringLiteral("Gun index"),
                 QStringLiteral("Gun Count"), QStringLiteral("Body ID"), QStringLiteral("Path ID"),
                 QStringLiteral("Body ID (2)"), QStringLiteral("Path ID (2)")});
    gunLayout->addWidget(NewLabel(guns, QStringLiteral("lblTurrets"), QStringLiteral("Turrets")));
    gunLayout->addWidget(m_gunGroupView, 1);
    gunLayout->addWidget(
        NewLabel(guns, QStringLiteral("lblGuns"), QStringLiteral("Guns in turret")));
    gunLayout->addWidget(m_gunView, 1);
    m_mainTab->addTab(guns, QStringLiteral("Guns"));

    m_laserPage = new LaserPage(m_mainTab);
    m_mainTab->addTab(m_laserPage, QStringLiteral("Front lasers"));
    connect(m_laserPage, &LaserPage::MoveRequested, this, [this](bool compatible) {
        if (compatible)
            AddCompatibleLaser();
        else
            RemoveCompatibleLaser();
    });

    // The filter gives Enter and Ctrl+Insert their meaning in these lists.
    for (QTreeWidget* list : {m_globalView, m_moreView, m_turView, m_gunGroupView, m_gunView})
        list->installEventFilter(this);
    connect(m_globalView, &QTreeWidget::itemDoubleClicked, this,
            [this] { EditProperty(m_globalView); });
    connect(m_moreView, &QTreeWidget::itemDoubleClicked, this,
            [this] { EditProperty(m_moreView); });
    // The chosen rows keep m_turret, m_gunGroup and m_gun in step with the views.
    platform::OnChosenRowChanged(m_turView, this, [this] { SelectTurret(); });
    connect(m_turView, &QTreeWidget::itemDoubleClicked, this, [this] { EditTurret(); });
    platform::OnChosenRowChanged(m_gunGroupView, this, [this] { SelectGunGroup(); });
    platform::OnChosenRowChanged(m_gunView, this, [this] { SelectGun(); });
    connect(m_gunView, &QTreeWidget::itemDoubleClicked, this, [this] { EditGun(); });
}

// The toolbar is rebuilt so that the structure commands follow the new state.
void ucShip::SetReadOnly(bool value) {
    m_readOnly = value;
    m_laserPage->btnAddLaser()->setEnabled(!value);
    m_laserPage->btnRemoveLaser()->setEnabled(!value);
    ShowToolbarAndTabs();
}

// --- the editing-panel members ---

bool ucShip::ZorvQueryInterfaceEx(const QString& title, int32_t& kind) {
    // Any title containing "TShips", in any case, is claimed as a ship table.
    if (!title.contains(QStringLiteral("TShips"), Qt::CaseInsensitive))
        return false;
    kind = kShipKind;
    return true;
}

QString ucShip::PageName(int32_t) {
    return QStringLiteral("Ship info");
}

QString ucShip::ObjectTypeName(int32_t) {
    return QStringLiteral("Ships");
}

int32_t ucShip::ZorvQueryInfo(int32_t) {
    return 7;
}

// InitTable clears m_document and stops following, so the document is set only after it returns.
bool ucShip::Init(TFileDocument& document) {
    const bool loaded = InitTable(document.Parser());
    m_document = &document;
    Follow(&document);
    return loaded;
}

bool ucShip::InitTable(const clsTxtParser& table) {
    // The side tables are loaded once per panel, and later tables reuse them.
    if (!m_tablesLoaded) {
        m_missiles = TableOrEmpty(QStringLiteral("TRockets"));
        m_shields = TableOrEmpty(QStringLiteral("TShields"));
        m_lasers = TableOrEmpty(QStringLiteral("TLaser"));
        if (const auto cockpits = Archive().GetFile(QStringLiteral("TCockpits")))
            m_cockpits.Load(*cockpits);
        m_tablesLoaded = true;
    }
    m_document = nullptr;
    Follow(nullptr);
    // A fresh parser replaces the old one, so no ship of an earlier table survives. If Load fails,
    // its error is kept for GetLastError.
    m_ships = std::make_unique<clsShipParser>();
    const bool loaded = m_ships->Load(table);
    if (!loaded)
        m_lastError = m_ships->GetLastError();
    return loaded;
}

bool ucShip::Validate(QString& errorText) {
    return ShipValues::ValidateShips(*m_ships, errorText);
}

std::shared_ptr<clsShip> ucShip::GetObject(const clsTXTObject* record) const {
    // A null record finds nothing, and a record is matched by its ID.
    return record ? m_ships->Find(record->ID()) : nullptr;
}

QString ucShip::GetResourceName(const clsTXTObject& record) {
    // The name field holds an ID on the names page of the description server. A field that is not
    // a number gives an empty name.
    const std::optional<int32_t> id = tfiles::ValueLong(record.Value(kNameText));
    const auto text = id ? DescServer().GetString(kNamePage, *id) : nullptr;
    return text ? text->Text() : QString();
}

QString ucShip::GetRace(const clsTXTObject& record) {
    QString text;
    // Race and class are translated only for records that have a ship, and otherwise stay empty.
    if (GetObject(&record))
        ZorvTranslateValue(record, kRace, text, false);
    return text;
}

QString ucShip::GetClass(const clsTXTObject& record) {
    QString text;
    if (GetObject(&record))
        ZorvTranslateValue(record, kClass, text, false);
    return text;
}

EditingPanel::Record ucShip::CreateObject(int32_t kind, TFileDocument& document,
                                          const Record& before) {
    // The new line gets the size of an empty ship. Its clsShip arrives through
    // Document_ObjectAdded.
    return document.InsertObject(before, kind, clsShip::kEmptyShipSize);
}

ShipValues::Lookups ucShip::Lookups() const {
    return DescLookups(m_shields.get(), m_missiles.get());
}

QString ucShip::ZorvGetPropertyName(const clsTXTObject& record, int32_t index) {
    // Where the gun-group count sits depends on the ship's sections, so it is located only for a
    // known ship.
    const std::optional<int32_t> gunGroupCount =
        GetObject(&record) ? ShipValues::GunGroupCountField(record) : std::nullopt;
    return ShipValues::FieldName(record, index, gunGroupCount);
}

int32_t ucShip::ZorvSupportValueTranslate(const clsTXTObject& record, int32_t index) {
    return ShipValues::SupportValueTranslate(index, record.size());
}

QStringList ucShip::ZorvGetPropertyValues(const clsTXTObject& record, int32_t index) {
    return ShipValues::PropertyValues(index, record.size(), Lookups());
}

QString ucShip::ZorvGetValueUnit(const clsTXTObject&, int32_t index) {
    return ShipValues::ValueUnit(index);
}

bool ucShip::ZorvTranslateValue(const clsTXTObject& record, int32_t index, QString& text,
                                bool unitsLeftOut) {
    const std::optional<QString> translated =
        ShipValues::TranslateValue(record, index, unitsLeftOut, Lookups());
    if (translated)
        text = *translated;
    return translated.has_value();
}

bool ucShip::ZorvTranslateValueBack(const clsTXTObject& record, const QString& text, int32_t index,
                                    double& value) {
    const std::optional<double> back =
        ShipValues::TranslateValueBack(text, index, record.size(), Lookups());
    if (back)
        value = *back;
    return back.has_value();
}

// --- the views ---

void ucShip::ShowObject(const Record& record, int32_t) {
    m_ship = GetObject(record.get());
    // For an unknown record, a placeholder ship keeps the views readable, while m_noShip keeps
    // every command inert.
    m_noShip = !m_ship;
    if (m_noShip)
        m_ship = clsShip::Create();
    // The old selections belong to the previous ship.
    m_turret.reset();
    m_gunGroup.reset();
    m_gun.reset();
    ShowToolbarAndTabs();
    RefreshAll();
}

void ucShip::ShowToolbarAndTabs() {
    // A record with ID 0 counts as no record. The structure commands also need the panel to be
    // writable.
    const bool hasRecord = !m_noShip && m_ship->Object->ID() != 0;
    const bool structure = hasRecord && !m_readOnly;
    m_toolbar->clear();
    const auto add = [this](const QString& key, const QString& caption, const QString& tip,
                            bool enabled, void (ucShip::*command)()) {
        QAction* action = m_toolbar->addAction(caption);
        action->setObjectName(key);
        action->setToolTip(tip);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, command);
    };
    // Info and More info offer the viewers, which are always enabled. Turrets and Guns offer the
    // structure commands. The laser tab leaves the toolbar empty.
    switch (m_mainTab->currentIndex()) {
    case kInfo:
    case kMoreInfo:
        add(QStringLiteral("showbody"), QStringLiteral("Body"), QStringLiteral("Show Body"), true,
            &ucShip::ShowBody);
        add(QStringLiteral("showmodel"), QStringLiteral("Model"), QStringLiteral("Show Model"),
            true, &ucShip::ShowModel);
        add(QStringLiteral("showcockpit"), QStringLiteral("Cockpit"),
            QStringLiteral("Show Cockpit"), true, &ucShip::ShowCockpit);
        break;
    case kTurrets:
        add(QStringLiteral("newturret"), QStringLiteral("Add Turret"), QString(), structure,
            &ucShip::AddTurret);
        add(QStringLiteral("delturret"), QStringLiteral("Remove Turret"), QString(), structure,
            &ucShip::RemoveSelectedTurret);
        break;
    case kGuns:
        add(QStringLiteral("newgun"), QStringLiteral("Add Gun"), QString(), structure,
            &ucShip::AddGun);
        add(QStringLiteral("delgun"), QStringLiteral("Remove Gun"), QString(), structure,
            &ucShip::RemoveSelectedGun);
        break;
    default:
        break;
    }
}

void ucShip::RefreshAll() {
    ShowProperties();
    ShowTurrets();
    // The gun groups are listed before SelectGunGroup reads the chosen row, and SelectGunGroup
    // then fills the gun list.
    ShowGunGroups();
    ShowLasers();
    SelectGunGroup();
    SelectTurret();
}

// Offset 0 gives the ship's name and offset 1 its description, both looked up on the names page.
QString ucShip::NameText(int32_t offset) const {
    const clsTXTObject& record = *m_ship->Object;
    if (record.size() <= kNameText)
        return {};
    const std::optional<int32_t> id = tfiles::ValueLong(record.Value(kNameText));
    // The sum is refused before it can overflow: ID 2147483647 with offset 1 gives an empty text.
    if (!id || *id > std::numeric_limits<int32_t>::max() - offset)
        return {};
    const auto text = DescServer().GetString(kNamePage, *id + offset);
    return text ? mdlCommon::UnescapeText(text->Text()) : QString();
}

void ucShip::ShowProperties() {
    const clsTXTObject& record = *m_ship->Object;
    const int32_t size = record.size();
    const auto addFields = [&](QTreeWidget* list, std::initializer_list<int32_t> fields) {
        for (const int32_t field : fields)
            AddFieldRow(list, record, field);
    };
    Refill(m_globalView, [&] {
        if (size <= 0)
            return;
        mdlCommon::AddListRow(m_globalView, QStringLiteral("ID"), record.ObjectName(), kNameTag);
        // Rows appear in the order listed here, not in field order.
        addFields(m_globalView,
                  {kClass, kRace, kAcceleration, kSpeed, 2, 3, 4, kPower, 43, kTurretCount});
        if (const std::optional<int32_t> field = ShipValues::GunGroupCountField(record))
            AddFieldRow(m_globalView, record, *field);
        else
            mdlCommon::AddListRow(m_globalView, QStringLiteral("Gun groups count"),
                                  QStringLiteral("N/A"));
        // Fields counted from the line's end follow the line's size: in a 60-field line, size - 5
        // is field 55.
        addFields(m_globalView, {kGunCount, kCargoMin, kCargoMax, kCargoType, kDockingSlots,
                                 kShieldType, 21, kMissileType, kLasers, kCockpitFile, kModelFile,
                                 kEngineTuning, 25, 23, size - 5});
    });
    Refill(m_moreView, [&] {
        if (size <= 0)
            return;
        mdlCommon::AddListRow(m_moreView, QStringLiteral("Name"), NameText(0));
        // The sum is computed in 64 bits so that a large index cannot overflow. Index 5 gives
        // 0x70005.
        mdlCommon::AddListRow(m_moreView, QStringLiteral("Script ID"),
                              QString::number(int64_t{record.Index()} + kScriptIDBase));
        addFields(m_moreView, {0, 1, 44, 45, 46, 9, 11, 12, 14, 15, kNameText, 10, size - 6,
                               size - 4, size - 3, size - 2});
    });
    m_descEdit->setPlainText(QStringLiteral("Description: ") + NameText(1));
}

void ucShip::ShowTurrets() {
    const clsTXTObject& record = *m_ship->Object;
    try {
        QString descriptor = QStringLiteral("Turrets descriptor: ");
        // The label lists the twelve descriptor fields, two per turret, whenever the line reaches
        // the descriptor area.
        if (record.size() > kDescriptors)
            for (int32_t field = kDescriptors; field < kDescriptors + 2 * kDescriptorTurrets;
                 ++field)
                descriptor += tfiles::ValueText(record.Value(field)) + u';';
        m_lblTData->setText(descriptor);
        Refill(m_turView, [&] {
            int number = 0;
            for (const auto& turret : m_ship->Turrets()) {
                // The first columns are a running number from 1 and the section's offset in the
                // line.
                QStringList texts{QString::number(++number), QString::number(turret->offset())};
                texts << SectionTexts(*m_ship, turret->offset(), turret->size(), [&] {
                    QStringList fields;
                    for (int32_t field = 0; field < turret->size(); ++field) {
                        QString text;
                        const bool named = turret->TranslateValue(field, text);
                        fields << Shown(named, text, turret->Value(field));
                    }
                    // Only real turrets add type and position, so a front gun's row is two columns
                    // shorter.
                    if (turret->IsTurret()) {
                        for (int32_t field = 0; field < 2; ++field) {
                            QString text;
                            const bool named = turret->TranslateDescValue(field, text);
                            fields << Shown(named, text, turret->DescriptorValue(field));
                        }
                    }
                    return fields;
                });
                AddKeyedRow(m_turView, texts, turret->Key());
            }
        });
        Refill(m_cockpView, [&] {
            if (m_noShip)
                return;
            const int32_t sections = tfiles::ValueLong(record.Value(kTurretCount)).value_or(0);
            // The count covers every section, including the front gun, so there is one turret
            // fewer, capped at six. A count of 4 gives 3 rows, 9 gives 6, and 0 or a missing count
            // gives none.
            const int32_t turrets = sections > 0 ? std::min(sections - 1, kDescriptorTurrets) : 0;
            for (int32_t k = 1; k <= turrets; ++k) {
                // Type 0 is the table's first turret type, so every turret is listed.
                const std::optional<int32_t> type =
                    tfiles::ValueLong(record.Value(kDescriptors + 2 * (k - 1)));
                const auto cockpit = type ? m_cockpits.FindIndex(*type) : nullptr;
                QStringList texts{QString::number(k)};
                if (cockpit)
                    texts << QString::number(cockpit->Object->Index())
                          << cockpit->Object->ObjectName();
                else
                    texts << QString() << QStringLiteral("[cockpit not found]");
                // These rows carry an empty key, since they stand for no section.
                AddKeyedRow(m_cockpView, texts, QString());
            }
        });
    } catch (const std::exception& error) {
        m_prompts.tell(
            QStringLiteral("ucShip->ShowTurrets: Error while displaying turret data: \n") +
                QString::fromUtf8(error.what()),
            PromptIcon::Critical);
    }
}

void ucShip::ShowGunGroups() {
    try {
        Refill(m_gunGroupView, [&] {
            int number = 0;
            for (const auto& group : m_ship->GunGroups()) {
                QStringList texts{QString::number(++number), QString::number(group->offset())};
                texts << SectionTexts(*m_ship, group->offset(), group->size(), [&] {
                    QStringList fields;
                    for (int32_t field = 0; field < group->size(); ++field)
                        fields << QString::number(group->Value(field));
                    // The position column appears only when the group belongs to a turret.
                    if (const auto turret = group->turret())
                        fields << turret->PositionName();
                    return fields;
                });
                AddKeyedRow(m_gunGroupView, texts, group->Key());
            }
        });
    } catch (const std::exception&) {
        m_prompts.tell(QStringLiteral("Error loading ship data."), PromptIcon::Exclamation);
    }
}

void ucShip::ShowGuns(const std::shared_ptr<clsGunGroup>& group) {
    Refill(m_gunView, [&] {
        if (!group)
            return;
        int number = 0;
        for (const auto& gun : group->Guns()) {
            QStringList texts{QString::number(++number), QString::number(gun->offset())};
            texts << SectionTexts(*m_ship, gun->offset(), gun->size(), [&] {
                QStringList fields;
                for (int32_t field = 0; field < gun->size(); ++field)
                    fields << QString::number(gun->Value(field));
                return fields;
            });
            AddKeyedRow(m_gunView, texts, gun->Key());
        }
    });
}

void ucShip::ShowLasers() {
    const clsTXTObject& record = *m_ship->Object;
    if (record.size() <= kLasers) {
        m_laserPage->Clear();
        return;
    }
    // An unreadable mask counts as 0, so every laser shows as available.
    m_laserPage->Fill(*m_lasers, ShipValues::LaserMask(record.Value(kLasers)).value_or(0));
}

void ucShip::SelectTurret() {
    m_turret = m_ship->Turrets().find(RowKey(platform::ChosenItem(m_turView)));
}

void ucShip::SelectGunGroup() {
    m_gunGroup = m_ship->GunGroups().find(RowKey(platform::ChosenItem(m_gunGroupView)));
    // The gun list is refilled before SelectGun, so m_gun is looked up in the new rows.
    ShowGuns(m_gunGroup);
    SelectGun();
}

void ucShip::SelectGun() {
    m_gun = m_gunGroup ? m_gunGroup->Guns().find(RowKey(platform::ChosenItem(m_gunView))) : nullptr;
}

// --- the commands ---

void ucShip::Changed() {
    emit OnShipChanged(m_ship->Object);
}

bool ucShip::EditShip(const std::function<bool(QString& error)>& edit) {
    if (!m_document)
        return false;
    const QScopedValueRollback<bool> editing(m_editingShip, true);
    // The rollback clears m_editingShip again even when EditLine throws. An edit that fails with
    // an empty LastError, such as a cancelled dialog, shows nothing.
    if (m_document->EditLine(m_ship->Object, edit))
        return true;
    const QString error = m_document->LastError();
    if (!error.isEmpty())
        m_prompts.tell(error, PromptIcon::Critical);
    return false;
}

void ucShip::Document_ObjectAdded(const Record& record, int index) {
    // CreateShip leaves the sections to the caller, so they are built here.
    m_ships->CreateShip(record, index)->LoadObjects();
}

void ucShip::Document_ObjectMoved(const Record& from, const Record& to, int index) {
    m_ships->MoveShip(*from, to, index);
}

void ucShip::Document_ObjectChanged(const Record& record) {
    const std::shared_ptr<clsShip> ship = GetObject(record.get());
    // The panel's own edits are skipped here, because the command that made them refreshes the
    // views itself.
    if (m_editingShip || !ship)
        return;
    ship->LoadObjects();
    // A ship that is not being shown only has its sections reloaded.
    if (ship != m_ship)
        return;
    // The selected sections were the old ones; the rows chosen pick the new.
    m_turret.reset();
    m_gunGroup.reset();
    m_gun.reset();
    RefreshAll();
}

void ucShip::Document_ObjectRemoved(const Record& record, int) {
    m_ships->RemoveShip(*record);
}

bool ucShip::ShipIsSound() {
    // The structure commands run only on a ship whose sections agree with its line.
    if (m_ship->Validate())
        return true;
    m_prompts.tell(QStringLiteral("The data of this ship do not match its turrets and guns; "
                                  "correct them on the raw data page first.\n\n") +
                       m_ship->GetLastError(),
                   PromptIcon::Exclamation);
    return false;
}

void ucShip::EditProperty(QTreeWidget* list) {
    const QTreeWidgetItem* row = platform::ChosenItem(list);
    if (m_readOnly || m_noShip || !m_document || !row)
        return;
    // The ID row carries the name tag, and field rows carry their field index. A row without a tag
    // opens nothing.
    const QVariant tag = row->data(0, mdlCommon::kRowTagRole);
    const Record record = m_ship->Object;
    frmEdit dialog(*m_document, window());
    if (tag.typeId() == QMetaType::QString) {
        if (tag.toString() != kNameTag)
            return;
        dialog.ShowName(record, m_document->Parser().objects);
    } else if (tag.isValid()) {
        const int32_t index = tag.toInt();
        // The editor maintains these counts itself, so changing one by hand needs a confirmation.
        if (index == kTurretCount || index == kGunCount ||
            index == ShipValues::GunGroupCountField(*record)) {
            if (!m_prompts.confirm(
                    QStringLiteral("Warning:\nManualy modifying this value can corrupt ship data.\n"
                                   "This value is altered automatically by the editor.\n\n"
                                   "Do you really want to modify it?"),
                    PromptIcon::Exclamation, 1))
                return;
        }
        dialog.ShowProperty(this, record, kShipKind, index);
        // Cargo min never above cargo max, whichever of the two was edited.
        const auto cargo = [&](int32_t field) { return tfiles::ValueNumber(record->Value(field)); };
        // The other field takes the edited value. With min 10 and max 20, setting max to 5 also
        // sets min to 5.
        if (dialog.ModalResult == frmEdit::kOK && (index == kCargoMin || index == kCargoMax)) {
            const auto min = cargo(kCargoMin);
            const auto max = cargo(kCargoMax);
            if (min && max && *min > *max) {
                const int32_t changed = index == kCargoMax ? kCargoMin : kCargoMax;
                if (m_document->SetValue(record, changed, record->Value(index)))
                    m_prompts.tell(mdlZorvShips::ShipFieldNames[changed] +
                                       QStringLiteral(" was modified to be equal to new ") +
                                       mdlZorvShips::ShipFieldNames[index] +
                                       QStringLiteral(" value."),
                                   PromptIcon::Information);
            }
        }
    } else {
        return;
    }
    // Changed is emitted only after OK, for the name dialog and the property dialog alike.
    if (dialog.ModalResult == frmEdit::kOK)
        Changed();
}

void ucShip::EditTurret() {
    if (m_readOnly || m_noShip || !m_turret || !ShipIsSound())
        return;
    frmTurretEdit dialog(window());
    // The dialog runs inside the document edit. Its ModalResult of 1 is what makes the edit count.
    if (EditShip([&](QString&) {
            dialog.ShowTurret(m_turret, m_ship, m_cockpits);
            return dialog.ModalResult == 1;
        })) {
        RefreshAll();
        Changed();
    }
}

void ucShip::EditGun() {
    if (m_readOnly || m_noShip || !m_gun || !m_gunGroup || !ShipIsSound())
        return;
    frmGunEdit dialog(window());
    if (EditShip([&](QString&) {
            dialog.ShowGun(m_gun, m_gunGroup);
            return dialog.ModalResult == 1;
        })) {
        ShowGunGroups();
        ShowGuns(m_gunGroup);
        ShowProperties();
        Changed();
    }
}

void ucShip::AddTurret() {
    if (m_readOnly || m_noShip || !ShipIsSound())
        return;
    // The count includes the front gun, so the message names one turret fewer than kMaxSections.
    if (m_ship->Turrets().count() >= clsShip::kMaxSections) {
        m_prompts.tell(QStringLiteral("Maximum number of turrets is %1 (+ front gun)")
                           .arg(clsShip::kMaxSections - 1),
                       PromptIcon::Information);
        return;
    }
    frmTurretEdit dialog(window());
    if (EditShip([&](QString&) {
            dialog.NewTurret(m_ship, m_cockpits);
            return dialog.ModalResult == 1;
        })) {
        RefreshAll();
        Changed();
    }
}

void ucShip::AddGun() {
    if (m_readOnly || m_noShip)
        return;
    // With no chosen gun group, a message appears only when the ship has no turrets at all;
    // otherwise nothing happens.
    if (!m_gunGroup) {
        if (m_ship->Turrets().isEmpty())
            m_prompts.tell(QStringLiteral("There are no turrets on this ship. You must first "
                                          "create a turret with Add Turret button."),
                           PromptIcon::Information);
        return;
    }
    if (!ShipIsSound())
        return;
    frmGunEdit dialog(window());
    if (EditShip([&](QString&) {
            dialog.NewGun(m_gunGroup);
            return dialog.ModalResult == 1;
        })) {
        ShowGunGroups();
        ShowGuns(m_gunGroup);
        ShowProperties();
        Changed();
    }
}

void ucShip::RemoveSelectedTurret() {
    if (m_readOnly || m_noShip || !m_turret || !ShipIsSound())
        return;
    // Only the last turret passes: with 3 turrets, index 3 may be deleted but index 2 is refused.
    if (m_ship->GetTurretIndex(*m_turret) < m_ship->Turrets().count()) {
        m_prompts.tell(QStringLiteral("You can only delete the last turret in the list."),
                       PromptIcon::Exclamation);
        return;
    }
    const QString question = QStringLiteral("Do you really want to delete the turret idx=%1 "
                                            "(position=%2) ?")
                                 .arg(m_turret->Index())
                                 .arg(m_turret->PositionName());
    if (!m_prompts.confirm(question, PromptIcon::Question))
        return;
    // A refused removal hands the ship's error back to EditLine.
    const bool removed = EditShip([this](QString& error) {
        if (m_ship->RemoveTurret(*m_turret))
            return true;
        error = m_ship->GetLastError();
        return false;
    });
    if (!removed)
        return;
    RefreshAll();
    Changed();
}

void ucShip::RemoveSelectedGun() {
    if (m_readOnly || m_noShip || !m_gunGroup || !m_gun || !ShipIsSound())
        return;
    if (m_gunGroup->GetGunIndex(*m_gun) < m_gunGroup->Guns().count()) {
        m_prompts.tell(QStringLiteral("You can only delete the last gun in the list."),
                       PromptIcon::Exclamation);
        return;
    }
    const QString question =
        QStringLiteral("Do you really want to delete the gun idx=%1?").arg(m_gun->Index());
    if (!m_prompts.confirm(question, PromptIcon::Question))
        return;
    // The removal is always reported as done.
    if (!EditShip([this](QString&) {
            m_gunGroup->RemoveGun(*m_gun);
            return true;
        }))
        return;
    ShowGunGroups();
    // SelectGunGroup refills the gun list without the removed gun and then reselects.
    SelectGunGroup();
    ShowProperties();
    Changed();
}

void ucShip::AddCompatibleLaser() {
    MoveLaser(true);
}

void ucShip::RemoveCompatibleLaser() {
    MoveLaser(false);
}

void ucShip::MoveLaser(bool compatible) {
    if (m_readOnly || m_noShip || !m_document)
        return;
    // Move returns true only after the mask was written.
    if (m_laserPage->Move(compatible, *m_lasers, *m_document, m_ship->Object, kLasers))
        Changed();
}

void ucShip::ShowViewerModel(const QString& folder, int32_t field) {
    if (m_noShip)
        return;
    // A model field that is not a number opens no viewer.
    if (const std::optional<int32_t> number = tfiles::ValueLong(m_ship->Value(field)))
        mdlCommon::ShowModel(this, folder, *number);
}

void ucShip::ShowBody() {
    ShowViewerModel(QStringLiteral("v"), 0);
}

void ucShip::ShowModel() {
    ShowViewerModel(QStringLiteral("cut"), kModelFile);
}

void ucShip::ShowCockpit() {
    ShowViewerModel(QStringLiteral("cut"), kCockpitFile);
}

bool ucShip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return EditingPanel::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool valueList = watched == m_globalView || watched == m_moreView;
    // Enter is consumed in every filtered list, including the gun-group list, where it does
    // nothing.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (valueList)
            EditProperty(static_cast<QTreeWidget*>(watched));
        else if (watched == m_turView)
            EditTurret();
        else if (watched == m_gunView)
            EditGun();
        return true;
    }
    // Ctrl+Insert copies the Value column of the chosen row in the two value lists.
    if (valueList && key->key() == Qt::Key_Insert && key->modifiers() & Qt::ControlModifier) {
        if (const QTreeWidgetItem* row = platform::ChosenItem(static_cast<QTreeWidget*>(watched)))
            QGuiApplication::clipboard()->setText(row->text(1));
        return true;
    }
    return EditingPanel::eventFilter(watched, event);
}
