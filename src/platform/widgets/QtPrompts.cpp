/*
 * Shows the platform's prompts with modal Qt dialogs: message boxes, file and folder choosers and
 * a color chooser, each parented to the owner when the owner is a widget. PromptAnswer values map
 * to QMessageBox standard buttons and back, so ask answers with one of the offered buttons.
 * chooseFile reads and writes a FileChoice in place, with the filter index counted from 1 and the
 * file name in native separators.
 */
#include "platform/widgets/QtPrompts.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

namespace platform {
namespace {

// Null when the owner is not a widget, and the dialog then has no parent window.
QWidget* ownerWidget(QObject* owner) {
    return qobject_cast<QWidget*>(owner);
}

// The chosen name filter's position from 1, 0 for none. A chooser that shows
// the filters without their patterns may give the description alone.
int filterPosition(const QStringList& filters, const QString& chosen) {
    for (qsizetype i = 0; i < filters.size(); ++i) {
        // The description is the text before the last '(', simplified: 'Text files (*.txt)' shows
        // as 'Text files'. A filter without '(' gives lastIndexOf -1, and left(-1) keeps the whole
        // string. Example: filters ['Text files (*.txt)', 'All (*)'] with chosen 'All' gives 2.
        const QString shown = filters[i].left(filters[i].lastIndexOf(u'(')).simplified();
        if (filters[i] == chosen || shown == chosen)
            return static_cast<int>(i) + 1;
    }
    // No filter matched, by full text or by description.
    return 0;
}

// PromptIcon::None and any value outside the listed ones give no icon.
QMessageBox::Icon boxIcon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// PromptAnswer::None, or an unlisted value, gives NoButton.
QMessageBox::StandardButton boxButton(PromptAnswer answer) {
    switch (answer) {
    case PromptAnswer::OK:
        return QMessageBox::Ok;
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    case PromptAnswer::Abort:
        return QMessageBox::Abort;
    case PromptAnswer::Retry:
        return QMessageBox::Retry;
    case PromptAnswer::Ignore:
        return QMessageBox::Ignore;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    case PromptAnswer::None:
        break;
    }
    return QMessageBox::NoButton;
}

} // namespace

PromptAnswer QtPrompts::ask(const Message& message) {
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::NoButton,
                    ownerWidget(message.owner));
    // Buttons appear in the order buttonAnswers gives, and defaultButton indexes that list. An
    // index out of range falls back to the first button: with [Yes, No, Cancel] and defaultButton
    // 5, Yes is the default.
    const QList<PromptAnswer> answers = buttonAnswers(message.buttons);
    for (const PromptAnswer answer : answers)
        box.addButton(boxButton(answer));
    box.setDefaultButton(boxButton(answers.value(message.defaultButton, answers.first())));
    // exec gives the pressed standard button, which is matched back to its answer.
    const int pressed = box.exec();
    for (const PromptAnswer answer : answers)
        if (boxButton(answer) == pressed)
            return answer;
    // Closed without a button: the box's escape answer.
    return answers.contains(PromptAnswer::Cancel) ? PromptAnswer::Cancel : answers.last();
}

bool QtPrompts::chooseFile(FileChoice& choice) {
    const QStringList filters = nameFilters(choice.filter);
    QFileDialog dialog(ownerWidget(choice.owner), choice.title);
    // Saving accepts any name; opening needs a file that exists.
    dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The descriptions name their patterns already; the chooser shows them as written.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Whether to replace is the editor's question (it also knows a catalog
    // named here is gone into, not replaced); asking here would ask twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    // Sizes, types and dates show whole, the names take the room left.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // filterIndex counts from 1. A value of 0 or one past the list keeps the dialog's first
    // filter; 2 selects filters[1].
    if (choice.filterIndex >= 1 && choice.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[choice.filterIndex - 1]);
    if (!choice.initDir.isEmpty())
        dialog.setDirectory(choice.initDir);
    if (!choice.fileName.isEmpty())
        dialog.selectFile(choice.fileName);
    // Cancel, or an accept with no file, leaves choice untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // On success both fields are rewritten; filterIndex becomes 0 when the chosen filter matches
    // none of filters.
    choice.fileName = QDir::toNativeSeparators(dialog.selectedFiles().first());
    choice.filterIndex = filterPosition(filters, dialog.selectedNameFilter());
    return true;
}

// Cancelling gives an empty string, since getExistingDirectory returns one.
QString QtPrompts::chooseFolder(QObject* owner, const QString& title) {
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(
        ownerWidget(owner), title, QString(), QFileDialog::ShowDirsOnly));
}

// Colors travel as 0xRRGGBB in the low 24 bits: fromRgb ignores the alpha byte of initial, and the
// result's alpha is masked off, so pure red comes back as 0xFF0000. A cancelled dialog gives an
// invalid color, hence nullopt.
std::optional<int32_t> QtPrompts::chooseColor(QObject* owner, int32_t initial) {
    const QColor chosen =
        QColorDialog::getColor(QColor::fromRgb(static_cast<QRgb>(initial)), ownerWidget(owner));
    if (!chosen.isValid())
        return std::nullopt;
    return static_cast<int32_t>(chosen.rgb() & 0xFFFFFF);
}

} // namespace platform
