// A label that shows as much of its text as its room holds, cut with an
// ellipsis, so that a long text never widens its window; the whole text is
// then its tool tip.
#pragma once

#include <QLabel>
#include <QString>

class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return m_text; }

    // Room for the whole text when there is some; no room is asked for.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Cut();

    QString m_text;
};
