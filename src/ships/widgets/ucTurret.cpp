/*
 * The editing panel for turret lines. ShowObject puts the given record into m_ware and fills two
 * tabs: a property list with the ID string and values 7 and 8, and a laser page. The laser page is
 * built from the "TLaser" table that Init loads once, marked by the mask read from value 8. Double
 * click or Enter on the property list edits a row in a frmEdit dialog, and the laser page's
 * MoveRequested goes through LaserPage::Move. Each change that is confirmed emits OnTurretChanged.
 * Init must come before any edit: until it runs m_document is null, and every edit returns without
 * acting.
 */
#include "ships/widgets/ucTurret.h"

#include "common/mdlCommon.h"
#include "platform/widgets/ChosenRow.h"
#include "ships/ShipValues.h"
#include "ships/widgets/LaserPage.h"
#include "ships/widgets/ShipLists.h"
#include "tfiles/TxtValue.h"
#include "tfiles/clsArchive.h"
#include "tfiles/mdlZorvCockpits.h"
#include "tfiles/widgets/frmEdit.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace ShipLists;

// PageName, ObjectTypeName and CreateObject give turret results only for this kind, and ShowObject
// stamps it on each real record it shows.
constexpr int32_t kTurretKind = 9;
// Number of values CreateObject asks for on a new turret line.
constexpr int32_t kTurretTypeSize = 15;
constexpr int32_t kUnknownValue = 7;
// Index of the laser mask value. A line needs more values than this before ShowLasers fills the
// laser page.
constexpr int32_t kLaserMask = 8;
// Tag of the ID row, so EditSelectedRow can tell it from value rows, which are tagged with their
// index.
const QString kNameTag = QStringLiteral("name");

} // namespace

ucTurret::ucTurret(QWidget* parent)
    : EditingPanel(parent), m_lasers(std::make_shared<clsTxtParser>()) {
    setObjectName(QStringLiteral("TurretEdit"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_mainTab = new QTabWidget(this);
    m_mainTab->setObjectName(QStringLiteral("MainTab"));
    layout->addWidget(m_mainTab);

    auto* info = new QWidget(m_mainTab);
    auto* infoLayout = new QVBoxLayout(info);
    m_propView = NewValueList(info, QStringLiteral("PropView"));
    infoLayout->addWidget(m_propView);
    m_mainTab->addTab(info, QStringLiteral("Info"));

    m_laserPage = new LaserPage(m_mainTab);
    m_mainTab->addTab(m_laserPage, QStringLiteral("Lasers"));

    // The filter lets Return or Enter on the list edit the selected row, as a double click does.
    m_propView->installEventFilter(this);
    connect(m_propView, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedRow(); });
    connect(m_laserPage, &LaserPage::MoveRequested, this,
            [this](bool compatible) { MoveLaser(compatible); });
}

bool ucTurret::ZorvQueryInterfaceEx(const QString& title, int32_t& kind) {
    // Only titles containing "TCockpits", in any case, are claimed, and kind is set only then.
    if (!title.contains(QStringLiteral("TCockpits"), Qt::CaseInsensitive))
        return false;
    kind = kTurretKind;
    return true;
}

QString ucTurret::PageName(int32_t kind) {
    return kind == kTurretKind ? QStringLiteral("Turret info") : QString();
}

QString ucTurret::ObjectTypeName(int32_t kind) {
    return kind == kTurretKind ? QStringLiteral("Turrets") : QString();
}

bool ucTurret::Init(TFileDocument& document) {
    // The laser table is fetched once per panel. The flag is set either way, so a failed fetch
    // keeps the empty parser and is not tried again.
    if (!m_lasersLoaded) {
        if (auto lasers = Archive().GetFile(QStringLiteral("TLaser")))
            m_lasers = std::move(lasers);
        m_lasersLoaded = true;
    }
    m_document = &document;
    Follow(&document);
    return true;
}

int32_t ucTurret::ZorvQueryInfo(int32_t) {
    return 1;
}

bool ucTurret::Validate(QString&) {
    return true;
}

QString ucTurret::GetResourceName(const clsTXTObject&) {
    return {};
}

QString ucTurret::GetRace(const clsTXTObject&) {
    return {};
}

QString ucTurret::GetClass(const clsTXTObject&) {
    return {};
}

EditingPanel::Record ucTurret::CreateObject(int32_t kind, TFileDocument& document,
                                            const Record& before) {
    // A turret kind gives a 15-value line. Any other kind asks for 0 values, which InsertObject
    // refuses with a null record.
    return document.InsertObject(before, kind, kind == kTurretKind ? kTurretTypeSize : 0);
}

QString ucTurret::ZorvGetPropertyName(const clsTXTObject& record, int32_t index) {
    QString caption;
    // Common field captions win. Any other index is named from the cockpit field name list.
    if (mdlCommon::GetCommonFieldCaption(record, index, caption))
        return caption;
    return mdlCommon::GetArrayString(mdlZorvCockpits::CockpitFieldNames, index);
}

int32_t ucTurret::ZorvSupportValueTranslate(const clsTXTObject&, int32_t) {
    return kPlain;
}

bool ucTurret::HasRecord() const {
    // ShowObject never leaves m_ware.Object null; for a null record it holds an empty object, so
    // this is false.
    return m_ware.Object->size() > 0;
}

void ucTurret::ShowObject(const Record& record, int32_t) {
    // A null record is replaced by an empty object so the pages can dereference m_ware.Object.
    // Only a real record gets the turret kind.
    m_ware.Object = record ? record : std::make_shared<clsTXTObject>();
    if (record)
        record->otype = kTurretKind;
    ShowInfo();
    ShowLasers();
}

void ucTurret::ShowInfo() {
    Refill(m_propView, [this] {
        // With no record shown, no rows are added.
        if (!HasRecord())
            return;
        mdlCommon::AddListRow(m_propView, QStringLiteral("ID"), m_ware.Object->ObjectName(),
                              kNameTag);
        ShowProp(kUnknownValue);
        ShowProp(kLaserMask);
    });
}

void ucTurret::ShowProp(int32_t index) {
    const clsTXTObject& record = *m_ware.Object;
    // A short line skips the row. A line with exactly 8 values shows value 7 but no mask row.
    if (index >= record.size())
        return;
    const QVariant value = record.Value(index);
    // Only index 8 is read as a laser mask. When LaserMask gives a number it is shown in decimal;
    // otherwise the raw value text is shown, as for every other index.
    const std::optional<int32_t> mask =
        index == kLaserMask ? ShipValues::LaserMask(value) : std::nullopt;
    mdlCommon::AddListRow(m_propView, ZorvGetPropertyName(record, index),
                          mask ? QString::number(*mask) : tfiles::ValueText(value), index,
                          QString::number(index));
}

void ucTurret::ShowLasers() {
    // A line of 8 or fewer values has no mask, so the page is cleared. A mask that does not read
    // as a number fills the page through value_or(0), with no laser marked.
    if (!HasRecord() || m_ware.Object->size() <= kLaserMask) {
        m_laserPage->Clear();
        return;
    }
    m_laserPage->Fill(*m_lasers, ShipValues::LaserMask(m_ware.Value(kLaserMask)).value_or(0));
}

void ucTurret::AddLaser() {
    MoveLaser(true);
}

void ucTurret::RemoveLaser() {
    MoveLaser(false);
}

void ucTurret::MoveLaser(bool compatible) {
    // Nothing moves before Init has given a document, or while no line is shown.
    if (!HasRecord() || !m_document)
        return;
    // compatible is true from AddLaser and false from RemoveLaser. The signal is emitted only when
    // Move reports a change.
    if (m_laserPage->Move(compatible, *m_lasers, *m_document, m_ware.Object, kLaserMask))
        emit OnTurretChanged(m_ware.Object);
}

void ucTurret::EditSelectedRow() {
    const QTreeWidgetItem* row = platform::ChosenItem(m_propView);
    if (!row || !HasRecord() || !m_document)
        return;
    const QVariant tag = row->data(0, mdlCommon::kRowTagRole);
    frmEdit dialog(*m_document, window());
    // A QString tag equal to "name" edits the ID string. Any other valid tag is read as a value
    // index. A row without a tag returns before any dialog is shown.
    if (tag.typeId() == QMetaType::QString && tag.toString() == kNameTag)
        dialog.ShowName(m_ware.Object, m_document->Parser().objects);
    else if (tag.isValid())
        dialog.ShowProperty(this, m_ware.Object, kTurretKind, tag.toInt());
    else
        return;
    // Only a dialog closed with OK counts as a change.
    if (dialog.ModalResult == frmEdit::kOK)
        RecordChanged();
}

// The record was shown again as the document told of its change.
void ucTurret::RecordChanged() {
    emit OnTurretChanged(m_ware.Object);
}

bool ucTurret::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_propView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both Enter keys edit. Returning true keeps the key from reaching the tree. Every other
        // event goes to the base filter.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EditSelectedRow();
            return true;
        }
    }
    return EditingPanel::eventFilter(watched, event);
}
