// Answers the real modal windows a call opens, as a person at the screen
// would: each kind of window scripted here gets its step the first time it
// comes up, every message box is noted and answered with Enter (its default
// button), and a window that is still up after its step, or that no step
// was given for, is closed as by its close button. It watches while it lives.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <string>

namespace testsupport {

class ModalDriver : public QObject {
public:
    ModalDriver() { Watch(); }

    // The step for the first window of the class W.
    template <class W> void OnFirst(std::function<void(W&)> step) {
        m_steps[W::staticMetaObject.className()] = [step](QWidget& window) {
            step(static_cast<W&>(window));
        };
    }

    // The text of every message box, in the order they came up.
    QStringList boxes;
    // Looks at each message box while it is up, before it is answered.
    std::function<void(QMessageBox&)> onBox;

private:
    // A fresh single shot each time: a step's own nested event loop (a box
    // the window opens) must see the next look.
    void Watch() {
        QTimer::singleShot(5, this, [this] {
            Watch();
            Look();
        });
    }

    bool Seen(const QWidget* window) const {
        for (const QPointer<QWidget>& seen : m_seen)
            if (seen == window)
                return true;
        return false;
    }

    void Look() {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        if (Seen(window)) {
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && !m_inStep)
                dialog->reject();
            return;
        }
        m_seen << window;
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            boxes << box->text();
            if (onBox) {
                ++m_inStep;
                onBox(*box);
                --m_inStep;
            }
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        const auto step = m_steps.find(window->metaObject()->className());
        if (step == m_steps.end()) {
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            return;
        }
        const auto handler = step->second;
        m_steps.erase(step);
        ++m_inStep;
        handler(*window);
        --m_inStep;
    }

    std::map<std::string, std::function<void(QWidget&)>> m_steps;
    QList<QPointer<QWidget>> m_seen;
    int m_inStep = 0;
};

} // namespace testsupport
