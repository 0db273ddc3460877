/*
 * Polls for the active modal widget with chained 10 ms single-shot timers, which also fire inside
 * the dialog's exec() loop; after 201 empty tries it stops silently.
 */
#include "ModalDialogs.h"

#include <QApplication>
#include <QTimer>

namespace {

void pollForModal(const std::function<void(QWidget *)> &act, int triesLeft)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (QWidget *modal = QApplication::activeModalWidget())
            act(modal);
        else if (triesLeft > 0)
            pollForModal(act, triesLeft - 1);
    });
}

} // namespace

void whenModalShows(const std::function<void(QWidget *)> &act)
{
    pollForModal(act, 200);
}
