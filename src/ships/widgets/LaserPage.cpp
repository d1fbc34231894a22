/*
 * Builds the laser page's two lists and its two buttons, fills them from the laser table and turns
 * a chosen row into a new mask value. Fill walks the table by line index, and each line's index is
 * its bit in the mask. Move finds the chosen laser again through the row key, toggles its bit in
 * the mask it rereads from the record, and writes the result through TFileDocument::SetValue. The
 * page keeps no ship: its owner passes the table, the document and the record on every call.
 */
#include "ships/widgets/LaserPage.h"

#include "platform/widgets/ChosenRow.h"
#include "shell/mdlComFunctions.h"
#include "ships/ShipValues.h"
#include "ships/widgets/ShipLists.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The mask is an int32_t, so only bits 0 to 31 exist. Fill stops there, and Move refuses a laser
// whose index lies outside that range.
constexpr int32_t kMaskBits = 32;

QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* NamedButton(QWidget* parent, const QString& name, const QString& caption,
                         const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

} // namespace

// Row 0 holds the two captions, and row 1 holds the compatible list, the button column and the
// available list. A double click on a list does what the button pointing away from it does.
LaserPage::LaserPage(QWidget* parent) : QWidget(parent), m_prompts(platform::kProgramTitle, this) {
    auto* layout = new QGridLayout(this);
    const QStringList columns{QStringLiteral("Line"), QStringLiteral("Name")};
    m_laserView = ShipLists::NewList(this, QStringLiteral("LaserView"), columns);
    m_availView = ShipLists::NewList(this, QStringLiteral("AvailView"), columns);
    m_btnAddLaser = NamedButton(this, QStringLiteral("btnAddLaser"), QStringLiteral("<<"),
                                QStringLiteral("Add laser to ship"));
    m_btnRemoveLaser = NamedButton(this, QStringLiteral("btnRemoveLaser"), QStringLiteral(">>"),
                                   QStringLiteral("Remove laser from ship"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnAddLaser);
    buttons->addWidget(m_btnRemoveLaser);
    buttons->addStretch();
    layout->addWidget(
        NamedLabel(this, QStringLiteral("Label1"), QStringLiteral("Compatible lasers")), 0, 0);
    layout->addWidget(
        NamedLabel(this, QStringLiteral("lblAvailLasers"), QStringLiteral("Available lasers")), 0,
        2);
    layout->addWidget(m_laserView, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(m_availView, 1, 2);

    connect(m_availView, &QTreeWidget::itemDoubleClicked, this,
            [this] { emit MoveRequested(true); });
    connect(m_btnAddLaser, &QPushButton::clicked, this, [this] { emit MoveRequested(true); });
    connect(m_laserView, &QTreeWidget::itemDoubleClicked, this,
            [this] { emit MoveRequested(false); });
    connect(m_btnRemoveLaser, &QPushButton::clicked, this, [this] { emit MoveRequested(false); });
}

void LaserPage::Clear() {
    m_laserView->clear();
    m_availView->clear();
}

// The row shows the laser's line and its resolved name. Its key lets Move find the laser again,
// and the bit rides along as the row tag.
void LaserPage::AddRow(QTreeWidget* list, const clsTXTObject& laser, int32_t bit) {
    ShipLists::AddKeyedRow(
        list,
        {QString::number(laser.Index()), ShipValues::RecordName(laser, ShipLists::DescLookups())},
        laser.Key(), bit);
}

void LaserPage::Fill(const clsTxtParser& lasers, int32_t mask) {
    Clear();
    for (int32_t bit = 0; bit < kMaskBits; ++bit) {
        const auto laser = lasers.FindIndex(bit);
        // The walk ends at the first index the table lacks. A table of 5 lasers lists bits 0 to 4;
        // a table of 40 lists only bits 0 to 31.
        if (!laser)
            break;
        AddRow(mdlComFunctions::IsBitSet(mask, bit) ? m_laserView : m_availView, *laser, bit);
    }
}

bool LaserPage::Move(bool compatible, const clsTxtParser& lasers, TFileDocument& document,
                     const TFileDocument::Record& record, int32_t maskField) {
    // Adding takes the row from the available list, and removing takes it from the compatible
    // list.
    QTreeWidget* from = compatible ? m_availView : m_laserView;
    QTreeWidgetItem* row = platform::ChosenItem(from);
    // With no chosen row or no record, the method returns false without any message.
    if (!row || !record)
        return false;
    const auto laser = lasers.FindKey(ShipLists::RowKey(row));
    if (!laser)
        return false;
    const int32_t bit = laser->Index();
    // The mask is reread from the record, not taken from the value given to Fill, so a change made
    // since the lists were filled is the one toggled.
    const std::optional<int32_t> mask = ShipValues::LaserMask(record->Value(maskField));
    if (!mask || bit < 0 || bit >= kMaskBits) {
        m_prompts.tell(QStringLiteral("The value \"Possible lasers\" is no 32-bit number; "
                                      "correct it first."),
                       platform::PromptIcon::Exclamation);
        return false;
    }
    // Example: with mask 5 (bits 0 and 2), adding laser 1 gives 7, and removing laser 2 gives 1.
    const int32_t changed =
        compatible ? mdlComFunctions::SetBit(*mask, bit) : mdlComFunctions::ClearBit(*mask, bit);
    if (document.SetValue(record, maskField, changed))
        return true;
    m_prompts.tell(document.LastError(), platform::PromptIcon::Critical);
    return false;
}
