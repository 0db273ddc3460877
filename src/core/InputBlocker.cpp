/*
 * Filters every event of the application while an InputBlocker exists, swallowing spontaneous
 * close requests and, when asked, the user-input events listed in isUserInput. It records the
 * modal widget active at construction; while another modal widget is active, events pass
 * untouched, so a box opened afterwards stays usable.
 */
#include "core/InputBlocker.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

QWidget *activeModalWidget()
{
    // A plain QCoreApplication has no widgets, so no modal widget is reported.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::activeModalWidget()
                                                                      : nullptr;
}

} // namespace

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

InputBlocker::InputBlocker(bool dropInput) : m_dropInput(dropInput), m_modalBefore(activeModalWidget())
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker() { QCoreApplication::instance()->removeEventFilter(this); }

bool InputBlocker::eventFilter(QObject *, QEvent *event)
{
    // Only a spontaneous Close comes from the window system; a Close the program sends itself
    // passes.
    const bool closeRequest = event->type() == QEvent::Close && event->spontaneous();
    if (!closeRequest && !(m_dropInput && isUserInput(event->type())))
        return false;
    QWidget *modal = activeModalWidget();
    // Any modal widget other than the one recorded at construction gets its events, including one
    // opened after the blocker.
    if (modal && modal != m_modalBefore)
        return false;
    // Ignoring the event as well as filtering it marks a close request as refused.
    event->ignore();
    return true;
}
