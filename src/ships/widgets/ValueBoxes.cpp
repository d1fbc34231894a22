/*
 * Creates one captioned QLineEdit per field in a grid and reads the texts back as 32-bit whole
 * numbers. The first `locked` boxes are read-only and take the focus only on a click. They are
 * painted in the window colour so that they look inert. wholeNumbers checks the remaining boxes in
 * order and stops at the first bad one. DialogButtons builds the OK/Cancel row.
 */
#include "ships/widgets/ValueBoxes.h"

#include "common/widgets/mdlCommonWidgets.h"
#include "shell/widgets/mdlComFunctionsWidgets.h"
#include "ships/ShipValues.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <cmath>

ValueBoxes::ValueBoxes(QWidget* parent, QGridLayout* grid, const QStringList& captions, int locked)
    : QObject(parent) {
    for (int index = 0; index < captions.size(); ++index) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("ValEdit%1").arg(index));
        // The base colour is switched to the window colour so that a locked box looks different
        // from the boxes that can be edited.
        if (index < locked) {
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::ClickFocus);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            box->setPalette(palette);
        }
        mdlComFunctions::SelectAllOnFocus(box);
        grid->addWidget(new QLabel(captions[index], parent), index, 0);
        grid->addWidget(box, index, 1);
        // The list index is also the grid row and the number in the box's object name.
        m_boxes << box;
    }
}

void ValueBoxes::clear() {
    for (QLineEdit* box : m_boxes)
        box->clear();
}

std::optional<int32_t> ValueBoxes::wholeNumber(int index) const {
    const std::optional<double> number = ShipValues::TextNumber(m_boxes.value(index)->text());
    return number ? ShipValues::WholeNumber(std::floor(*number)) : std::nullopt;
}

std::optional<QList<int32_t>> ValueBoxes::wholeNumbers(int first) const {
    // Boxes before `first` stay 0, so callers can index the result by box number.
    QList<int32_t> values(count(), 0);
    for (int index = first; index < count(); ++index) {
        const std::optional<int32_t> value = wholeNumber(index);
        if (!value) {
            // The message is parented on the box's window, and the focus then goes to the box that
            // failed.
            mdlCommon::ShowInvalidNumber(m_boxes[index]->window());
            m_boxes[index]->setFocus();
            return std::nullopt;
        }
        values[index] = *value;
    }
    return values;
}

QHBoxLayout* DialogButtons(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}
