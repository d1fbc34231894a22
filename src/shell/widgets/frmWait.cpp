/*
 * A single shared wait window shows a status hint, and a busy list blocks input and close requests
 * for the windows whose long operation runs. ShowWait creates the window or moves it to a new
 * owner, marks the owner busy, centres the window and runs pending events so it paints. HideWait
 * deletes the window and unmarks the owner. BusyGuard is installed on the application only while
 * at least one owner is listed. The wait window hides while any modal window is open, so a
 * question asked mid-operation is not covered. WaitScope pairs ShowWait with HideWait over a
 * scope.
 */
#include "shell/widgets/frmWait.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Room beside the hint: 200 twips.
constexpr int kHintMargin = 200 / 15;

// Guarded, so a deletion by HideWait or by its parent's destruction leaves null, and ShowWait then
// makes a new window.
QPointer<frmWait> g_wait;

// The windows whose long operation runs, one entry per ShowWait.
std::vector<QPointer<QWidget>> g_busyOwners;

// Actions and shortcuts count as their parent widget, so triggering one is blocked like a click on
// that widget.
QWidget* targetWidget(QObject* object) {
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget;
    if (auto* action = qobject_cast<QAction*>(object))
        return qobject_cast<QWidget*>(action->parent());
    if (auto* shortcut = qobject_cast<QShortcut*>(object))
        return qobject_cast<QWidget*>(shortcut->parent());
    return nullptr;
}

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Keeps input and close requests away from busy windows while pending events
// run, so a command cannot start twice nor its window go away under it.
class BusyGuard : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Paint, timer and other events pass, so busy windows still redraw while pending events
        // run.
        if (type != QEvent::Close && !isUserInput(type))
            return false;
        const QWidget* widget = targetWidget(watched);
        if (!widget || !mdlCommon::IsBusy(widget))
            return false;
        // An ignored Close leaves the window open, and returning true keeps the blocked event from
        // its receiver.
        event->ignore();
        return true;
    }
};

BusyGuard* busyGuard() {
    // Made once and parented to the application, so it dies with it; the same object is installed
    // and removed as the list fills and empties.
    static BusyGuard* guard = [] {
        auto* created = new BusyGuard;
        created->setParent(qApp);
        return created;
    }();
    return guard;
}

void markBusy(QWidget* owner) {
    // Installed on the first entry only. A repeated owner adds another entry, so nested ShowWait
    // calls on one window need as many HideWait calls to clear it.
    if (g_busyOwners.empty())
        qApp->installEventFilter(busyGuard());
    g_busyOwners.emplace_back(owner);
    owner->setCursor(Qt::WaitCursor);
}

// The owner may be gone by now: only the guarded pointers are touched.
void unmarkBusy(const QWidget* owner) {
    // Only live entries match, because a destroyed owner's entry is null even if its address was
    // reused.
    const auto same = [owner](const QPointer<QWidget>& entry) { return entry && entry == owner; };
    const auto found = std::find_if(g_busyOwners.begin(), g_busyOwners.end(), same);
    if (found != g_busyOwners.end()) {
        const QPointer<QWidget> window = *found;
        g_busyOwners.erase(found);
        // The cursor comes back only when no entry for that window is left; two ShowWait calls on
        // one window keep the wait cursor after the first HideWait.
        if (std::none_of(g_busyOwners.begin(), g_busyOwners.end(), same))
            window->unsetCursor();
    }
    // Entries of destroyed windows are dropped, so a window that dies while busy stops counting
    // and the filter can still be removed.
    std::erase_if(g_busyOwners, [](const QPointer<QWidget>& entry) { return entry.isNull(); });
    if (g_busyOwners.empty())
        qApp->removeEventFilter(busyGuard());
}

} // namespace

frmWait::frmWait(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint),
      Fram(new QFrame(this)), lblStatus(new QLabel(Fram)) {
    setObjectName(QStringLiteral("frmWait"));
    Fram->setObjectName(QStringLiteral("Fram"));
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    Fram->setFrameShape(QFrame::Panel);
    Fram->setFrameShadow(QFrame::Raised);
    lblStatus->setAlignment(Qt::AlignCenter);
    auto* frameLayout = new QVBoxLayout(Fram);
    frameLayout->addWidget(lblStatus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Fram);
    // 4200 by 900 twips at 15 twips per pixel, which gives 280 by 60.
    resize(4200 / 15, 900 / 15);
    // Watches the Show and Hide of every object in the application; Qt removes the filter when
    // this window is deleted.
    qApp->installEventFilter(this);
}

bool frmWait::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched != this &&
        watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        // Only top-level modal windows count, and the wait window's own show and hide are left out
        // so they cannot feed back.
        if (window->isWindow() && window->isModal())
            StepAside(window, type == QEvent::Show);
    }
    return QWidget::eventFilter(watched, event);
}

void frmWait::StepAside(QWidget* question, bool shown) {
    // Each modal window is listed once, and destroyed ones are dropped, so a window that vanished
    // without a Hide no longer hides the wait window.
    std::erase_if(m_questions, [question](const QPointer<QWidget>& entry) {
        return entry.isNull() || entry == question;
    });
    if (shown)
        m_questions.emplace_back(question);
    // Visible only while no modal window is listed; a question box shown and then hidden gives one
    // entry and then none, so the window hides and comes back.
    setVisible(m_questions.empty());
}

QString frmWait::WaitHint() const {
    return lblStatus->text();
}

void frmWait::SetWaitHint(const QString& hint) {
    lblStatus->setText(hint);
    const int needed = lblStatus->sizeHint().width() + Fram->frameWidth() * 2 +
                       Fram->layout()->contentsMargins().left() +
                       Fram->layout()->contentsMargins().right();
    // Only widens, keeping the margin beside the hint. With width 280, margin 13 and needed 300,
    // 280 − 13 = 267 < 300, so the width becomes 313.
    if (width() - kHintMargin < needed) {
        setMinimumWidth(needed + kHintMargin);
        resize(needed + kHintMargin, height());
    }
}

namespace mdlCommon {

void ShowWait(const QString& hint, QWidget* owner) {
    if (!g_wait)
        g_wait = new frmWait(owner);
    else if (owner && g_wait->parentWidget() != owner) {
        g_wait->setParent(owner, g_wait->windowFlags());
    }
    g_wait->SetWaitHint(hint);
    if (owner)
        markBusy(owner);
    // Over the owner's window, or in the middle of the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area =
        owner ? owner->window()->geometry() : (screen ? screen->availableGeometry() : QRect());
    g_wait->move(area.center() - g_wait->rect().center());
    g_wait->show();
    g_wait->raise();
    // Lets the window paint before the caller's work starts. When an owner was given, BusyGuard is
    // already installed, so input arriving now cannot reach it.
    QCoreApplication::processEvents();
}

void SetWaitHint(const QString& hint) {
    if (g_wait)
        g_wait->SetWaitHint(hint);
}

void HideWait(QWidget* owner) {
    // Deleting null does nothing, so a repeated HideWait only unmarks the owner.
    delete g_wait.data();
    unmarkBusy(owner);
    QCoreApplication::processEvents();
}

frmWait* WaitWindow() {
    return g_wait.data();
}

bool IsBusy(const QWidget* window) {
    if (!window)
        return false;
    // A window is busy when it, or any widget in the same top-level window, was marked; marking a
    // dialog's button makes the whole dialog busy.
    const QWidget* top = window->window();
    for (const QPointer<QWidget>& owner : g_busyOwners)
        if (owner && (owner == window || owner->window() == top))
            return true;
    return false;
}

WaitScope::WaitScope(const QString& hint, QWidget* owner) : m_owner(owner) {
    ShowWait(hint, owner);
}

// m_owner is guarded, so a destroyed owner reaches HideWait as null; then only the wait window and
// dead entries are removed.
WaitScope::~WaitScope() {
    HideWait(m_owner.data());
}

} // namespace mdlCommon
