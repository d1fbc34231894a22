/*
 * A panel that shows one galaxy object in three tabs: its raw properties, its formatted properties
 * with display options, and, for ware and ship types, the matching T-file record in a read-only
 * panel. ShowObject binds the panel to a document and listens to its ObjectChanged signal, so the
 * lists and the record follow changes made anywhere. Property edits from the context menu or the
 * keys go through the document; on success the panel emits OnObjectChanged, and on failure it
 * shows the document's last error. The record panels are created in Init, which also restores the
 * three display options from user settings, and Term stores those options back.
 */
#include "galaxy/widgets/ucGalObject.h"

#include "common/mdlCommonGlobals.h"
#include "common/widgets/mdlCommonWidgets.h"
#include "galaxy/GalaxyDocument.h"
#include "galaxy/mdlZorvGalaxy.h"
#include "galaxy/widgets/frmGalEdit.h"
#include "platform/widgets/KeyboardList.h"
#include "ships/widgets/ucShip.h"
#include "tfiles/clsArchive.h"
#include "tfiles/widgets/EditingPanel.h"
#include "tfiles/widgets/ucWare.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSectorType = 1;
constexpr int32_t kShipType = 7;
// Index of the third tab added in the constructor, the host of the record panels.
constexpr int kRecordTab = 2;

// The settings key under which Init and Term keep the name, unit and number-format options.
const QString kOptionsKey = QStringLiteral("GalObjectEditor");

QTreeWidget* ValueList(QWidget* parent, const QString& name) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->header()->setStretchLastSection(true);
    list->setColumnWidth(0, 170);
    platform::KeyboardList(list);
    return list;
}

// Makes one radio button per array slot, named by the prefix plus the index (rbHexa0, rbHexa1).
// captions needs at least N entries; tips may be shorter, and buttons past its end get no tooltip.
template <size_t N>
QGroupBox* OptionFrame(QWidget* parent, const QStringList& captions, const QStringList& tips,
                       const QString& name, std::array<QRadioButton*, N>& buttons) {
    auto* frame = new QGroupBox(parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    for (size_t i = 0; i < N; ++i) {
        buttons[i] = new QRadioButton(captions[static_cast<int>(i)], frame);
        buttons[i]->setObjectName(name + QString::number(i));
        if (static_cast<int>(i) < tips.size())
            buttons[i]->setToolTip(tips[static_cast<int>(i)]);
        layout->addWidget(buttons[i]);
    }
    return frame;
}

// Types whose record the ware panel shows; the ship panel shows type 7.
bool IsWareType(int32_t type) {
    return type == 5 || type == 6 || type == 8 || (type >= 10 && type <= 16);
}

// Keeps the selected position across the refill and falls back to index 1 when that position no
// longer exists. Updates are off while rows are added, so the list repaints once.
void FillList(QTreeWidget* list, const QList<mdlCommon::ListRow>& rows) {
    const int selected = mdlCommon::GetSelectedIndex(list);
    list->setUpdatesEnabled(false);
    list->clear();
    for (const auto& row : rows)
        mdlCommon::AddListRow(list, row.caption, row.value, row.tag);
    list->setUpdatesEnabled(true);
    if (!mdlCommon::SelectListIndex(list, selected))
        mdlCommon::SelectListIndex(list, 1);
}

} // namespace

ucGalObject::ucGalObject(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ucGalObject"));
    MainTab = new QTabWidget(this);
    MainTab->setObjectName(QStringLiteral("MainTab"));
    RawView = ValueList(this, QStringLiteral("RawView"));
    PropView = ValueList(this, QStringLiteral("PropView"));

    auto* info = new QWidget(this);
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->addWidget(PropView, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(OptionFrame(
        info, {QStringLiteral("Name"), QStringLiteral("ID")},
        {QStringLiteral("Show names of objects"), QStringLiteral("Show IDs of objects")},
        QStringLiteral("rbName"), rbName));
    options->addWidget(OptionFrame(
        info, {QStringLiteral("Meters"), QStringLiteral("Game units"), QStringLiteral("Miles")}, {},
        QStringLiteral("rbDistUnits"), rbDistUnits));
    options->addWidget(OptionFrame(info, {QStringLiteral("Hexa"), QStringLiteral("Decadic")},
                                   {QStringLiteral("Show numbers in hexadecimal format"),
                                    QStringLiteral("Show numbers in decadic format")},
                                   QStringLiteral("rbHexa"), rbHexa));
    options->addStretch();
    infoLayout->addLayout(options);

    m_recordHost = new QWidget(this);
    m_recordHost->setObjectName(QStringLiteral("RecordHost"));
    auto* recordLayout = new QVBoxLayout(m_recordHost);
    recordLayout->setContentsMargins(0, 0, 0, 0);

    MainTab->addTab(RawView, QStringLiteral("Raw data"));
    MainTab->addTab(info, QStringLiteral("Object info"));
    // The record tab starts without a caption; ShowRecord names it after the record.
    MainTab->addTab(m_recordHost, QString());
    MainTab->setCurrentIndex(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MainTab);

    mnuProp = new QMenu(this);
    mnuPropEdit = mnuProp->addAction(QStringLiteral("Edit"), this, &ucGalObject::EditProperty);
    mnuProp->addSeparator();
    mnuPropAdd =
        mnuProp->addAction(QStringLiteral("Add property..."), this, &ucGalObject::AddProperty);
    mnuPropDelete = mnuProp->addAction(QStringLiteral("Remove property..."), this,
                                       &ucGalObject::DeleteProperty);
    mnuProp->addSeparator();
    mnuPropAddCoords =
        mnuProp->addAction(QStringLiteral("Add coordinates"), this, &ucGalObject::AddCoordinates);
    mnuPropRemoveCoords = mnuProp->addAction(QStringLiteral("Remove coordinates..."), this,
                                             &ucGalObject::RemoveCoordinates);
    mnuProp->setDefaultAction(mnuPropEdit);

    // The menu's enabled actions are worked out again before each popup. The event filter adds the
    // list's key commands.
    PropView->setContextMenuPolicy(Qt::CustomContextMenu);
    PropView->installEventFilter(this);
    connect(PropView, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        UpdateMenu();
        mnuProp->popup(PropView->viewport()->mapToGlobal(point));
    });
    connect(PropView, &QTreeWidget::itemDoubleClicked, this, &ucGalObject::EditProperty);
    for (auto* button : rbName)
        connect(button, &QRadioButton::clicked, this, &ucGalObject::ReadOptions);
    for (auto* button : rbDistUnits)
        connect(button, &QRadioButton::clicked, this, &ucGalObject::ReadOptions);
    for (auto* button : rbHexa)
        connect(button, &QRadioButton::clicked, this, &ucGalObject::ReadOptions);
    // Defaults are names, meters and hexadecimal, the same as the fallbacks in Init.
    ApplyOptions(true, 0, true);
}

ucGalObject::~ucGalObject() = default;

// Every panel is hidden here; ChooseRecordPanel shows at most one of them later.
void ucGalObject::Init() {
    m_panels = PanelClaims::CreatePanels(m_recordHost);
    for (EditingPanel* panel : m_panels) {
        m_recordHost->layout()->addWidget(panel);
        panel->hide();
        // A record shared by every window of the program is only looked at here.
        if (auto* ware = qobject_cast<ucWare*>(panel))
            ware->SetReadOnly(true);
        else if (auto* ship = qobject_cast<ucShip*>(panel))
            ship->SetReadOnly(true);
    }
    // openKey, not createKey, so reading creates nothing. A missing key or value gives the
    // fallback, and a stored unit out of range, say 5, becomes meters in ApplyOptions.
    const platform::RegKey key = mdlCommon::Settings().OpenRootHandleUserGE().openKey(kOptionsKey);
    const auto stored = [&key](const char* name, int32_t fallback) {
        return key.isValid() ? key.number(QString::fromLatin1(name)).value_or(fallback) : fallback;
    };
    ApplyOptions(stored("Name", 1) != 0, stored("Units", 0), stored("Hexa", 1) != 0);
}

void ucGalObject::Term() {
    // createKey, so the first save makes the key; when it cannot be opened, nothing is stored.
    const platform::RegKey key =
        mdlCommon::Settings().OpenRootHandleUserGE().createKey(kOptionsKey);
    if (!key.isValid())
        return;
    key.setNumber(QStringLiteral("Name"), m_options.names ? 1 : 0);
    key.setNumber(QStringLiteral("Units"), m_options.unit);
    key.setNumber(QStringLiteral("Hexa"), m_options.hexa ? 1 : 0);
}

// Sets the radios, then reads them back through ReadOptions, so m_options always matches what the
// buttons show.
void ucGalObject::ApplyOptions(bool names, int32_t unit, bool hexa) {
    rbName[names ? 0 : 1]->setChecked(true);
    rbDistUnits[unit >= 0 && unit < 3 ? unit : 0]->setChecked(true);
    rbHexa[hexa ? 0 : 1]->setChecked(true);
    ReadOptions();
}

void ucGalObject::ReadOptions() {
    m_options.names = rbName[0]->isChecked();
    // The unit follows the caption order: 0 meters, 1 game units, 2 miles.
    m_options.unit = rbDistUnits[2]->isChecked() ? 2 : rbDistUnits[1]->isChecked() ? 1 : 0;
    m_options.hexa = rbHexa[0]->isChecked();
    FillPropertyList();
}

void ucGalObject::ShowObject(GalaxyDocument* document, const clsGalaxyObject::Ptr& object) {
    // Connects again only when the document changes, so one document is never connected twice;
    // without a document the object is dropped too.
    if (document != m_document) {
        if (m_document)
            disconnect(m_document, nullptr, this, nullptr);
        if (document)
            connect(document, &GalaxyDocument::ObjectChanged, this,
                    &ucGalObject::Document_ObjectChanged);
    }
    m_document = document;
    m_object = document ? object : nullptr;
    // ShowKind picks the record panel that ShowRecord then fills, so it must come first.
    ShowKind();
    FillRawList();
    FillPropertyList();
    ShowRecord();
}

// The caption and the record panel of the object's type and subtype.
void ucGalObject::ShowKind() {
    // The kind shown is remembered so Document_ObjectChanged can tell when the record panel has to
    // be chosen again.
    m_shownKind = m_object ? Kind{m_object->otype(), m_object->subtype()} : Kind{};
    ChooseRecordPanel();
    MainTab->setTabText(1, m_object ? m_object->ObjectTypeName() + QStringLiteral(" info")
                                    : QStringLiteral("Object info"));
}

void ucGalObject::FillRawList() {
    FillList(RawView, m_object ? GalPropertyRows::RawRows(*m_object) : QList<mdlCommon::ListRow>());
}

void ucGalObject::FillPropertyList() {
    // The property rows need the document's parser, so without a document the list is simply
    // emptied.
    if (!m_object || !m_document) {
        PropView->clear();
        return;
    }
    FillList(PropView, GalPropertyRows::PropertyRows(*m_document->parser(), m_object, m_options));
}

void ucGalObject::ChooseRecordPanel() {
    m_recordPanel = nullptr;
    const int32_t type = m_object ? m_object->otype() : 0;
    // Only ware and ship types have a record panel, claimed by the T-file name of the type. Every
    // other panel is hidden, and with none claimed the tab is disabled and loses its caption.
    if (IsWareType(type) || type == kShipType) {
        int32_t kind = 0;
        m_recordPanel = PanelClaims::Claim(m_panels, mdlZorvGalaxy::GalTypeTFiles[type], kind);
    }
    for (EditingPanel* panel : m_panels)
        panel->setVisible(panel == m_recordPanel);
    MainTab->setTabEnabled(kRecordTab, m_recordPanel != nullptr);
    if (!m_recordPanel)
        MainTab->setTabText(kRecordTab, QString());
}

void ucGalObject::ShowRecord() {
    // A panel is chosen only for a type read from a non-null object, so m_object is set past this
    // point.
    if (!m_recordPanel)
        return;
    const int32_t type = m_object->otype();
    const auto table = Archive().GetFile(mdlZorvGalaxy::GalTypeTFiles[type]);
    // The record is looked up in the type's table with the subtype as its index.
    const auto record = table ? table->FindIndex(m_object->subtype()) : nullptr;
    MainTab->setTabText(kRecordTab, record ? record->ObjectName() : QString());
    // Without a record of its own the panel would go on showing another
    // object's.
    if (!record || !HandShipTable(table)) {
        m_recordPanel->hide();
        MainTab->setTabEnabled(kRecordTab, false);
        return;
    }
    // The record belongs to the shared T-file cache: its kind goes to the
    // panel as an argument, the record itself stays untouched.
    m_recordPanel->ShowObject(record, mdlZorvGalaxy::GalTypeTFileKinds[type]);
}

// The ship panel finds a record among the ships of the table it was given,
// so it is given the table the record comes from.
bool ucGalObject::HandShipTable(const std::shared_ptr<clsTxtParser>& table) {
    // Panels other than the ship panel need no table.
    auto* ship = qobject_cast<ucShip*>(m_recordPanel);
    if (!ship)
        return true;
    // InitTable runs only when the table changes, and its result is kept: two ships from the same
    // table load it once, and a table that failed to load is not retried until another table comes
    // along.
    if (table != m_shipTable) {
        m_shipTable = table;
        m_shipTableLoaded = ship->InitTable(*table);
    }
    return m_shipTableLoaded;
}

std::shared_ptr<clsProperty> ucGalObject::CurrentProperty() const {
    if (!m_object)
        return nullptr;
    // Only a current row that is also selected counts; its tag holds the property name, and a row
    // without a tag gives null.
    const QTreeWidgetItem* row = PropView->currentItem();
    if (!row || !row->isSelected())
        return nullptr;
    const QVariant tag = row->data(0, mdlCommon::kRowTagRole);
    return tag.isValid() ? m_object->Property(tag.toString()) : nullptr;
}

void ucGalObject::UpdateMenu() {
    mnuPropEdit->setEnabled(CurrentProperty() != nullptr);
    mnuPropAdd->setEnabled(m_object != nullptr);
    mnuPropDelete->setEnabled(m_object != nullptr);
    // Counts which of x, y and z the object has: adding stays enabled while fewer than 3 exist,
    // removing while at least one does; with only x, both are enabled.
    int coordinates = 0;
    for (const char* name : {"x", "y", "z"})
        coordinates += m_object && m_object->Property(QString::fromLatin1(name)) ? 1 : 0;
    mnuPropAddCoords->setEnabled(m_object && coordinates < 3);
    mnuPropRemoveCoords->setEnabled(m_object && coordinates > 0);
}

void ucGalObject::Document_ObjectChanged(const clsGalaxyObject::Ptr& object) {
    // Changes to other objects are ignored. The lists are refreshed on every change, but the
    // record only when the type or subtype differs from the kind shown.
    if (!m_object || object != m_object)
        return;
    FillRawList();
    FillPropertyList();
    if (Kind{m_object->otype(), m_object->subtype()} != m_shownKind) {
        ShowKind();
        ShowRecord();
    }
}

// Returns true when the document refused, so callers can return at once. It reads m_document, so
// each caller checks the document before calling it.
bool ucGalObject::Refused(bool done) {
    if (!done)
        m_prompts.tell(m_document->LastError(), platform::PromptIcon::Exclamation);
    return !done;
}

void ucGalObject::EditProperty() {
    const auto current = CurrentProperty();
    if (!m_object || !current || !m_document)
        return;
    // The type property of a sector cannot be edited here.
    if (m_object->otype() == kSectorType && current->Name.compare(QLatin1String("t")) == 0) {
        m_prompts.tell(QStringLiteral("You cannot change type of object \"sector\"."),
                       platform::PromptIcon::Exclamation);
        return;
    }
    // The dialog edits a clone, so a cancelled edit leaves the object's property as it was; a
    // change takes effect only through SetProperty.
    const auto edited = current->Clone();
    frmGalEdit dialog(window());
    dialog.ShowProperty(*m_document->parser(), m_object, edited);
    if (dialog.ModalResult != 1 ||
        Refused(m_document->SetProperty(m_object, edited->Name, edited->Value)))
        return;
    emit OnObjectChanged(m_object);
}

void ucGalObject::AddProperty() {
    if (!m_object || !m_document)
        return;
    // The dialog fills an empty property, which reaches the object only through the document.
    const auto added = std::make_shared<clsProperty>();
    frmGalEdit dialog(window());
    dialog.NewProperty(*m_document->parser(), m_object, added);
    if (dialog.ModalResult != 1 ||
        Refused(m_document->SetProperty(m_object, added->Name, added->Value)))
        return;
    emit OnObjectChanged(m_object);
}

void ucGalObject::DeleteProperty() {
    const auto current = CurrentProperty();
    // The document is asked first, so the person is never asked to confirm a removal it would
    // refuse; RemoveProperty can still refuse afterwards.
    if (!current || !m_document || Refused(m_document->MayRemoveProperty(m_object, current->Name)))
        return;
    const QString question = QStringLiteral("Do you really want to delete property \"") +
                             GalPropertyRows::Caption(current->Name) + QStringLiteral("\" ?");
    if (!m_prompts.confirm(question, platform::PromptIcon::Question))
        return;
    if (Refused(m_document->RemoveProperty(m_object, current->Name)))
        return;
    emit OnObjectChanged(m_object);
}

void ucGalObject::AddCoordinates() {
    if (!m_object || !m_document || Refused(m_document->AddCoordinates(m_object)))
        return;
    emit OnObjectChanged(m_object);
}

void ucGalObject::RemoveCoordinates() {
    // As with properties, the check comes before the question.
    if (!m_object || !m_document || Refused(m_document->MayRemoveCoordinates(m_object)))
        return;
    if (!m_prompts.confirm(QStringLiteral("Do you really want to remove coordinates from this "
                                          "object?"),
                           platform::PromptIcon::Question))
        return;
    if (Refused(m_document->RemoveCoordinates(m_object)))
        return;
    emit OnObjectChanged(m_object);
}

void ucGalObject::CopyValue() {
    const QTreeWidgetItem* row = PropView->currentItem();
    if (!row || !row->isSelected())
        return;
    // Copies the value column of the selected row.
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(row->text(1));
}

bool ucGalObject::eventFilter(QObject* watched, QEvent* event) {
    // Handles key presses on the property list only. Enter edits, Insert adds, Ctrl+Insert copies
    // the value and Delete removes; these return true so the list does not handle them too, and
    // other keys pass on.
    if (watched != PropView || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool control = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditProperty();
        return true;
    case Qt::Key_Insert:
        if (control)
            CopyValue();
        else
            AddProperty();
        return true;
    case Qt::Key_Delete:
        DeleteProperty();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
