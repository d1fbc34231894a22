/*
 * Edits the records of the ware-like T-file kinds: shields, lasers, missiles, wares, factories,
 * docks, specials and bullets. A file is claimed by its title through WareValues. Each shown
 * record is laid out as a tree of named value rows, using the kind's layout from WareValues, with
 * a description taken from the description server's name page. A double-click or Enter on a row
 * opens frmEdit or the colour chooser, and the change is written through the TFileDocument. The
 * value naming and translation hooks at the end hand everything to WareValues, passing the
 * record's kind and line length. Init must run before any edit, and bullet names need
 * ZorvQueryInterfaceEx to have loaded the laser file.
 */
#include "tfiles/widgets/ucWare.h"

#include "common/mdlCommon.h"
#include "common/widgets/Viewer.h"
#include "common/widgets/mdlCommonWidgets.h"
#include "platform/Prompts.h"
#include "platform/widgets/ChosenRow.h"
#include "platform/widgets/KeyboardList.h"
#include "resources/clsDescServer.h"
#include "shell/mdlZorvConst.h"
#include "tfiles/TxtValue.h"
#include "tfiles/WareValues.h"
#include "tfiles/clsArchive.h"
#include "tfiles/widgets/frmEdit.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <initializer_list>

namespace {

using namespace WareValues::Kinds;

// The description-server page that holds ware texts. A record's name text ID picks its name there,
// and the ID after it picks its description.
constexpr int32_t kNamePage = 17;
// Layout index of the name text ID. WareValues::LineIndex maps it to the real position in a line
// of the record's kind.
constexpr int32_t kNameTextIndex = 6;
// Layout index where a shield's price values begin; AddWarePriceRows reads from that line
// position.
constexpr int32_t kShieldPriceIndex = 12;
// Layout index of the bullet value shown as "Unknown value". It is also that row's tag, so it
// edits like any other value row.
constexpr int32_t kUnknownBulletIndex = 23;
// Row tags: kNameTag opens the name editor and kColorTag opens the colour chooser. Integer tags
// are value indices for frmEdit::ShowProperty.
const QString kNameTag = QStringLiteral("name");
const QString kColorTag = QStringLiteral("color");

// Gives an empty string when the server has no text under that ID.
QString PageText(int32_t id) {
    const std::shared_ptr<clsString> text = DescServer().GetString(kNamePage, id);
    return text ? text->Text() : QString();
}

// Uses the record's own otype, not the panel's kind. It gives nullopt when the line is too short
// to hold index 6 or the value is not a whole number.
std::optional<int32_t> NameTextID(const clsTXTObject& record) {
    const std::optional<int32_t> at =
        WareValues::LineIndex(record.otype, kNameTextIndex, record.size());
    return at ? tfiles::ValueLong(record.Value(*at)) : std::nullopt;
}

} // namespace

// m_lasers starts as an empty parser, so bullet name lookups have a file to search before any
// bullets file is claimed.
ucWare::ucWare(QWidget* parent)
    : EditingPanel(parent), m_prompts(QStringLiteral("DIV Avuruz"), this),
      m_lasers(std::make_shared<clsTxtParser>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setObjectName(QStringLiteral("WareEdit"));
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("Bar"));
    QAction* body = m_bar->addAction(QStringLiteral("Body"));
    body->setToolTip(QStringLiteral("Show Body"));
    QAction* picture = m_bar->addAction(QStringLiteral("Picture"));
    picture->setToolTip(QStringLiteral("Show computer image"));
    // Body shows the model whose number is value 0; Picture uses value 1.
    connect(body, &QAction::triggered, this, [this] { ShowBody(0); });
    connect(picture, &QAction::triggered, this, [this] { ShowBody(1); });
    layout->addWidget(m_bar);

    m_propView = new QTreeWidget(this);
    m_propView->setObjectName(QStringLiteral("PropView"));
    m_propView->setRootIsDecorated(false);
    m_propView->setUniformRowHeights(true);
    m_propView->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("[offset]")});
    m_propView->header()->resizeSection(0, 180);
    m_propView->header()->resizeSection(1, 200);
    // Catches Enter and Ctrl+Insert before the tree handles them (see eventFilter).
    m_propView->installEventFilter(this);
    platform::KeyboardList(m_propView);
    connect(m_propView, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedRow(); });
    layout->addWidget(m_propView, 1);

    m_descEdit = new QPlainTextEdit(this);
    m_descEdit->setObjectName(QStringLiteral("DescEdit"));
    m_descEdit->setReadOnly(true);
    m_descEdit->setMaximumHeight(90);
    layout->addWidget(m_descEdit);

    // Kept as a replaceable function object that EditColor calls. An empty result means no colour
    // was chosen.
    m_colorEditor = [](QWidget* owner, int32_t color) {
        return platform::prompts().chooseColor(owner, color);
    };
}

// kind is written only when the title is claimed. For wares, the title's last letter is kept
// because addScriptID uses it to choose the script ID base.
bool ucWare::ZorvQueryInterfaceEx(const QString& title, int32_t& kind) {
    const std::optional<int32_t> claimed = WareValues::KindOfTitle(title);
    if (!claimed)
        return false;
    kind = *claimed;
    if (kind == kWares && !title.isEmpty())
        m_wareLetter = title.back();
    // The laser file is fetched again on each bullets claim. Each laser gets otype kLasers, so
    // GetResourceName reads its name with the laser layout.
    if (kind == kBullets) {
        // Bullets are named after the laser at the same file position.
        m_lasers = Archive().GetFile(QStringLiteral("TLaser"));
        // With no TLaser file in the archive, an empty parser keeps FindIndex usable; bullet names
        // are then empty.
        if (!m_lasers)
            m_lasers = std::make_shared<clsTxtParser>();
        for (const auto& laser : m_lasers->objects)
            laser->otype = kLasers;
    }
    return true;
}

QString ucWare::PageName(int32_t kind) {
    return WareValues::PageName(kind);
}

// EditSelectedRow does nothing while m_document is null, so this must come before any editing.
bool ucWare::Init(TFileDocument& document) {
    m_document = &document;
    Follow(&document);
    return true;
}

int32_t ucWare::ZorvQueryInfo(int32_t kind) {
    return WareValues::QueryInfo(kind);
}

bool ucWare::Validate(QString&) {
    return true;
}

QString ucWare::ObjectTypeName(int32_t kind) {
    return WareValues::ObjectTypeName(kind);
}

QString ucWare::GetResourceName(const clsTXTObject& record) {
    switch (record.otype) {
    case kShields:
    case kLasers:
    case kMissiles:
    case kWares:
    case kFactories:
    case kSpecials:
    case kDocks: {
        const std::optional<int32_t> id = NameTextID(record);
        return id ? PageText(*id) : QString();
    }
    case kBullets: {
        // A bullet is matched to the laser at the same index. For example, bullet 3 with laser 3
        // named "Gun" shows "Gun Bullet"; with no laser at that index the name is empty.
        const auto laser = m_lasers->FindIndex(record.Index());
        return laser ? GetResourceName(*laser) + QStringLiteral(" Bullet") : QString();
    }
    default:
        return {};
    }
}

QString ucWare::GetRace(const clsTXTObject& record) {
    // Works on a copy of the record in a fresh clsWare, so the shown m_ware is left untouched.
    clsWare ware;
    ware.Object = std::make_shared<clsTXTObject>(record);
    return ware.Race();
}

QString ucWare::GetClass(const clsTXTObject&) {
    return {};
}

void ucWare::ShowObject(const Record& record, int32_t kind) {
    // A null record is replaced by an empty object. m_ware.Object is therefore never null for
    // BuildRows, EditColor or ShowBody.
    m_ware.Object = record ? record : std::make_shared<clsTXTObject>();
    m_descEdit->clear();
    // Kinds without a layout leave the old rows in place; only the description is cleared.
    if (WareValues::LineSize(kind) == 0)
        return;
    // The selected row index is taken before the rebuild and restored after it, so the same
    // position stays selected when moving between records.
    const int selected = mdlCommon::GetSelectedIndex(m_propView);
    m_propView->setUpdatesEnabled(false);
    m_propView->clear();
    if (record && record->size() > 0) {
        BuildRows(kind);
        // Laid out here, not by the paint, which would paint the rows twice.
        m_propView->doItemsLayout();
        // Bullets have no description text of their own; their name comes from the laser.
        if (kind != kBullets)
            ShowDescription();
    }
    m_propView->setUpdatesEnabled(true);
    if (selected > 0)
        mdlCommon::SelectListIndex(m_propView, selected);
}

void ucWare::BuildRows(int32_t kind) {
    const clsTXTObject& record = *m_ware.Object;
    const int32_t size = record.size();
    // A value of the kind's layout, where the line holds it; a line too
    // short for it gets a row that says so, under the value's name.
    const auto addIndex = [&](int32_t index) {
        // Indices 0 and 1 use the common captions and later ones the kind's field names. This
        // keeps missing-value rows titled like real ones.
        if (const std::optional<int32_t> at = WareValues::LineIndex(kind, index, size))
            AddFieldRow(m_propView, record, *at);
        else
            mdlCommon::AddMissingValueRow(
                m_propView,
                index < 2 ? mdlCommon::GetArrayString(mdlZorvConst::CommonFieldCaptions, index)
                          : WareValues::FieldName(kind, index));
    };
    const auto addIndices = [&](std::initializer_list<int32_t> indices) {
        for (const int32_t index : indices)
            addIndex(index);
    };
    // The values of a row computed from several; nothing when one is missing.
    const auto valuesAt = [&](std::initializer_list<int32_t> indices) {
        QList<QVariant> values;
        for (const int32_t index : indices) {
            const std::optional<int32_t> at = WareValues::LineIndex(kind, index, size);
            if (!at)
                return std::optional<QList<QVariant>>();
            values << record.Value(*at);
        }
        return std::optional<QList<QVariant>>(values);
    };
    const auto addScriptID = [&] {
        // Computed in 64 bits so the base plus the index cannot overflow; for example, base 1000
        // and index 5 give "1005". A base of 0 means the kind has no script IDs and no row is
        // added.
        const int32_t base = WareValues::ScriptIDBase(record.otype, m_wareLetter);
        if (base)
            mdlCommon::AddListRow(m_propView, QStringLiteral("Script ID"),
                                  QString::number(int64_t{base} + record.Index()));
    };
    const auto addIdAndName = [&] {
        mdlCommon::AddListRow(m_propView, QStringLiteral("ID"), record.ObjectName(), kNameTag);
        mdlCommon::AddListRow(m_propView, QStringLiteral("Name"), GetResourceName(record));
    };

    switch (kind) {
    case kLasers:
    case kMissiles:
    case kShields:
        addIdAndName();
        // Lists layout indices 0 to LineSize-2. For example, a line size of 20 gives 19 rows,
        // indices 0 to 18.
        for (int32_t index = 0; index <= WareValues::LineSize(kind) - 2; ++index)
            addIndex(index);
        if (kind == kShields) {
            if (const auto price = WareValues::LineIndex(kind, kShieldPriceIndex, size))
                mdlCommon::AddWarePriceRows(m_propView, record, *price);
            else
                mdlCommon::AddMissingValueRow(m_propView, QStringLiteral("Price info"));
        }
        addScriptID();
        break;
    case kWares:
        mdlCommon::AddListRow(m_propView, QStringLiteral("Name"), record.ObjectName(), kNameTag);
        mdlCommon::AddCommonHeadRows(m_propView, record);
        addIndices({2, 3, 4, 5, 6});
        mdlCommon::AddCommonTailRows(m_propView, record);
        addScriptID();
        break;
    case kFactories:
    case kDocks:
        addIdAndName();
        // Rows follow this display order, not the numeric order of the indices.
        addIndices({6, 11, 14, 15, 13, 16, 17, 18, 19, 20});
        addScriptID();
        break;
    case kBullets:
        mdlCommon::AddListRow(m_propView, QStringLiteral("ID"), record.ObjectName(), kNameTag);
        addIndices({0, 6, 22, 7, 8, 10, 11});
        // Range is derived from values 10 and 11 together, so it needs both to be in the line.
        if (const auto range = valuesAt({10, 11}))
            mdlCommon::AddListRow(m_propView, QStringLiteral("Range"),
                                  WareValues::BulletRange((*range)[0], (*range)[1]));
        else
            mdlCommon::AddMissingValueRow(m_propView, QStringLiteral("Range"));
        addIndices({12, 24, 9, 20, 21, 2, 3, 4, 15, 14, 13});
        // The three colour components are shown as one row, tagged so that editing it opens the
        // colour chooser.
        if (const auto color = valuesAt({13, 14, 15}))
            mdlCommon::AddListRow(m_propView, QStringLiteral("Color (RGB)"),
                                  WareValues::ColorText(WareValues::BulletColor(
                                      (*color)[0], (*color)[1], (*color)[2])),
                                  kColorTag);
        else
            mdlCommon::AddMissingValueRow(m_propView, QStringLiteral("Color (RGB)"));
        addIndices({16, 17, 18, 19});
        if (const auto unknown = valuesAt({kUnknownBulletIndex}))
            mdlCommon::AddListRow(m_propView, QStringLiteral("Unknown value"),
                                  tfiles::ValueText(unknown->first()), kUnknownBulletIndex,
                                  QString::number(kUnknownBulletIndex));
        else
            mdlCommon::AddMissingValueRow(m_propView, QStringLiteral("Unknown value"));
        addIndices({25, 26});
        mdlCommon::AddCommonTailRows(m_propView, record);
        break;
    default:
        break;
    }
}

void ucWare::ShowDescription() {
    const std::optional<int32_t> id = NameTextID(*m_ware.Object);
    // The description is the text after the name, for example name ID 100 gives text 101. The
    // guard stops the +1 from overflowing; without an ID the text is empty but keeps its label.
    const QString text =
        id && *id < std::numeric_limits<int32_t>::max() ? PageText(*id + 1) : QString();
    m_descEdit->setPlainText(QStringLiteral("Description: ") + mdlCommon::UnescapeText(text));
}

void ucWare::EditSelectedRow() {
    QTreeWidgetItem* row = platform::ChosenItem(m_propView);
    // A read-only panel or a panel without a document ignores edit requests.
    if (!row || m_readOnly || !m_document)
        return;
    const QVariant tag = row->data(0, mdlCommon::kRowTagRole);
    // Holds the record itself, so it stays alive while a dialog runs even if another record is
    // shown meanwhile.
    const Record record = m_ware.Object;
    try {
        if (tag.typeId() == QMetaType::QString) {
            if (tag.toString() == kColorTag)
                return EditColor();
            if (tag.toString() == mdlCommon::kMissingValueTag)
                return m_prompts.tell(
                    QStringLiteral("The line holds only %1 values, too few to have a \"%2\".")
                        .arg(record->size())
                        .arg(row->text(0)),
                    platform::PromptIcon::Information);
            // Other string tags, and rows with no tag such as Name or Script ID, do nothing.
            if (tag.toString() != kNameTag)
                return;
            frmEdit dialog(*m_document, window());
            dialog.ShowName(record, m_document->Parser().objects);
            if (dialog.ModalResult == frmEdit::kOK)
                RecordChanged();
        } else if (tag.isValid()) {
            frmEdit dialog(*m_document, window());
            dialog.ShowProperty(this, record, record->otype, tag.toInt());
            if (dialog.ModalResult == frmEdit::kOK)
                RecordChanged();
        }
    } catch (const std::exception& error) {
        m_prompts.tell(QStringLiteral("Error editing value: ") + QString::fromUtf8(error.what()),
                       platform::PromptIcon::Critical);
    }
}

void ucWare::EditColor() {
    const Record record = m_ware.Object;
    // Reads the components at line positions 13 to 15 directly.
    const int32_t color =
        WareValues::BulletColor(record->Value(13), record->Value(14), record->Value(15));
    const std::optional<int32_t> edited = m_colorEditor(this, color);
    // A cancelled choice, or the same colour, writes nothing.
    if (!edited || *edited == color)
        return;
    const std::array<int32_t, 3> components = WareValues::BulletColorComponents(*edited);
    // All three components go to the document in one call. On failure the document's LastError is
    // shown and no change is signalled.
    if (!m_document->SetValues(record,
                               {{13, components[0]}, {14, components[1]}, {15, components[2]}})) {
        m_prompts.tell(QStringLiteral("Error editing value: ") + m_document->LastError(),
                       platform::PromptIcon::Critical);
        return;
    }
    RecordChanged();
}

// The record was shown again as the document told of its change.
void ucWare::RecordChanged() {
    // Listeners receive the shared record, not a copy.
    emit OnWareChanged(m_ware.Object);
}

void ucWare::CopySelectedValue() {
    if (const QTreeWidgetItem* row = platform::ChosenItem(m_propView))
        QGuiApplication::clipboard()->setText(row->text(1));
}

void ucWare::ShowBody(int32_t index) {
    // Nothing is shown when that value is not a whole number.
    if (const std::optional<int32_t> number = tfiles::ValueLong(m_ware.Object->Value(index)))
        mdlCommon::ShowModel(this, QStringLiteral("v"), *number);
}

bool ucWare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_propView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EditSelectedRow();
            // Handled keys are consumed; every other key and object goes to the base filter.
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() & Qt::ControlModifier) {
            CopySelectedValue();
            return true;
        }
    }
    return EditingPanel::eventFilter(watched, event);
}

EditingPanel::Record ucWare::CreateObject(int32_t kind, TFileDocument& document,
                                          const Record& before) {
    // The new line gets the kind's full layout length, so every named value has a place.
    return document.InsertObject(before, kind, WareValues::LineSize(kind));
}

QString ucWare::ZorvGetPropertyName(const clsTXTObject& record, int32_t index) {
    QString caption;
    // Captions shared by all kinds win over the kind's own field name.
    if (mdlCommon::GetCommonFieldCaption(record, index, caption))
        return caption;
    return WareValues::FieldName(record.otype, index);
}

int32_t ucWare::ZorvSupportValueTranslate(const clsTXTObject& record, int32_t index) {
    return WareValues::SupportValueTranslate(record.otype, index, record.size());
}

QStringList ucWare::ZorvGetPropertyValues(const clsTXTObject& record, int32_t index) {
    return WareValues::PropertyValues(record.otype, index, record.size());
}

QString ucWare::ZorvGetValueUnit(const clsTXTObject& record, int32_t index) {
    return WareValues::ValueUnit(record.otype, index, record.size());
}

bool ucWare::ZorvTranslateValue(const clsTXTObject& record, int32_t index, QString& text,
                                bool unitsLeftOut) {
    const std::optional<QString> translated = WareValues::TranslateValue(
        record.otype, index, record.size(), record.Value(index), unitsLeftOut);
    // When WareValues cannot translate, text is left as it was and false is returned.
    if (translated)
        text = *translated;
    return translated.has_value();
}

bool ucWare::ZorvTranslateValueBack(const clsTXTObject& record, const QString& text, int32_t index,
                                    double& value) {
    const std::optional<double> back =
        WareValues::TranslateValueBack(record.otype, index, record.size(), text);
    // value is written only on success, so callers must check the result first.
    if (back)
        value = *back;
    return back.has_value();
}

QString ucWare::ZorvTranslateValueBackProblem(const clsTXTObject& record, const QString& text,
                                              int32_t index) {
    return WareValues::TranslateValueBackProblem(record.otype, index, record.size(), text);
}
