/*
 * Widget-side helpers: 1-based selection in QTreeWidget lists, adding rows whose tag is stored
 * under kRowTagRole, adding the rows that mdlCommon builds, filling combos from bounded arrays,
 * opening help, starting programs, and telling about refused field values. Messages go through
 * WindowPrompts.
 */
#include "common/widgets/mdlCommonWidgets.h"

#include "common/mdlCommon.h"
#include "common/mdlCommonGlobals.h"
#include "platform/HelpPages.h"
#include "platform/Processes.h"
#include "platform/Prompts.h"
#include "shell/mdlComFunctions.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QTreeWidget>

namespace mdlCommon {
namespace {

void AddRows(QTreeWidget* list, const QList<ListRow>& rows) {
    for (const ListRow& row : rows)
        AddListRow(list, row.caption, row.value, row.tag, row.third);
}

} // namespace

// Returns the 1-based position of the first selected top-level row, or -1 when the list is null or
// nothing is selected.
int GetSelectedIndex(const QTreeWidget* list) {
    if (!list)
        return -1;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            return i + 1;
    }
    return -1;
}

bool SelectListIndex(QTreeWidget* list, int index) {
    if (!list)
        return false;
    // topLevelItem gives null for a position out of range, so index 0 or one past the end clears
    // the selection.
    QTreeWidgetItem* row = list->topLevelItem(index - 1);
    if (index < 1 || !row) {
        list->clearSelection();
        return false;
    }
    list->setCurrentItem(row);
    list->scrollToItem(row);
    return true;
}

void AddListRow(QTreeWidget* list, const QString& caption, const QString& value,
                const QVariant& tag, const QString& third) {
    if (!list)
        return;
    // The columns are caption, value and third, and the tag is kept in column 0.
    auto* row = new QTreeWidgetItem(list, {caption, value, third});
    row->setData(0, kRowTagRole, tag);
}

void AddWarePriceRows(QTreeWidget* list, const clsTXTObject& object, int32_t index) {
    AddRows(list, {WarePriceRow(object, index)});
}

void AddCommonHeadRows(QTreeWidget* list, const clsTXTObject& object) {
    AddRows(list, CommonHeadRows(object));
}

void AddCommonTailRows(QTreeWidget* list, const clsTXTObject& object) {
    AddRows(list, CommonTailRows(object));
}

void AddMissingValueRow(QTreeWidget* list, const QString& caption) {
    AddRows(list, {MissingValueRow(caption)});
}

void FillComboFromArray(QComboBox* combo, const platform::BoundedArray<QString>& table) {
    if (!combo)
        return;
    combo->clear();
    for (int32_t i = table.lower(); i <= table.upper(); ++i)
        combo->addItem(table[i], i);
}

void ShowComboValue(QComboBox* combo, int entry, const QString& text) {
    // The edit text is set after the index because changing the index replaces the text shown.
    combo->setCurrentIndex(entry);
    combo->setEditText(text);
}

void ShowHelp(const platform::WindowPrompts& prompts, const QString& topic) {
    const QUrl page = platform::HelpPageUrl(Settings().HelpPath(), topic);
    // The message shows the page as a local file path.
    if (!QDesktopServices::openUrl(page))
        prompts.tell(QStringLiteral("Cannot show the help page \"%1\": no program to open web "
                                    "pages was found.")
                         .arg(page.toLocalFile()),
                     platform::PromptIcon::Exclamation);
}

void RunProgram(const platform::WindowPrompts& prompts, const QString& path) {
    if (path.isEmpty())
        return;
    QString error;
    // The program starts in its own folder.
    if (!platform::StartDetached(path, {}, error, mdlComFunctions::GetFileDir(path)))
        prompts.tell(QStringLiteral("Error starting program:\n\n") + error,
                     platform::PromptIcon::Critical);
}

void RunGame(const platform::WindowPrompts& prompts) {
    const QString path = Settings().ZorvEXEPath();
    // An empty path means no game executable is set.
    if (path.isEmpty())
        prompts.tell(
            QStringLiteral("Program cannot found registry entry of the Zorv - Tessarine. You will "
                           "have to specify path to the game executable in the Settings window."),
            platform::PromptIcon::Exclamation);
    else
        RunProgram(prompts, path);
}

void ShowInvalidNumber(QWidget* owner, const QString& fieldName, const QString& reason) {
    QString text =
        QStringLiteral("Entered value is incorrect. ") +
        (reason.isEmpty() ? QStringLiteral("It must be whole or decimal number.") : reason);
    if (!fieldName.isEmpty())
        text.prepend(fieldName + QStringLiteral(": "));
    // This builds its own prompts on the owner rather than taking a caller's.
    platform::WindowPrompts(platform::kProgramTitle, owner)
        .tell(text, platform::PromptIcon::Exclamation);
}

void RefuseField(const platform::WindowPrompts& prompts, const QString& text, QWidget* field) {
    prompts.tell(text, platform::PromptIcon::Exclamation);
    TakeKeysToTypeOver(field);
}

void TakeKeysToTypeOver(QWidget* field) {
    // A line edit, or an editable combo's line edit, gets all its text selected so the next key
    // types over it. Other widgets, including a combo that cannot be edited, only get focus.
    auto* box = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field))
        box = combo->lineEdit();
    if (box)
        mdlComFunctions::SelectAllText(box);
    else
        field->setFocus();
}

} // namespace mdlCommon
