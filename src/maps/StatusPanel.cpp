/*
 * A label that keeps its whole text but shows only as much as fits its width, cut at the right
 * with an ellipsis. Its size hint asks for the whole text's width, and its minimum width is zero.
 */
#include "maps/StatusPanel.h"

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {}

void StatusPanel::SetText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    Cut();
    updateGeometry();
}

QSize StatusPanel::sizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(m_text) + margins.left() + margins.right() +
                2 * margin(),
            QLabel::sizeHint().height()};
}

QSize StatusPanel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void StatusPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Cut();
}

void StatusPanel::Cut() {
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, room);
    QLabel::setText(shown);
    // The tooltip carries the whole text only while it is cut, so an uncut label shows no tooltip.
    setToolTip(shown == m_text ? QString() : m_text);
}
