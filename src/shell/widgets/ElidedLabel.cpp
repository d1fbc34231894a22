/*
 * Keeps the whole text in m_text and shows only a cut copy through QLabel::setText. SetText and
 * every resize cut it again to the current width, and the tool tip holds the whole text only when
 * the cut lost some of it.
 */
#include "shell/widgets/ElidedLabel.h"

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

void ElidedLabel::SetText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    Cut();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(m_text) + margins.left() + margins.right() +
                2 * margin(),
            QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Cut();
}

void ElidedLabel::Cut() {
    // The room leaves out the label's margin on both sides, the same margin sizeHint adds.
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, room);
    QLabel::setText(shown);
    setToolTip(shown == m_text ? QString() : m_text);
}
