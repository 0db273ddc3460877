#pragma once
// The screen cursor as the connection actions use it: one hourglass for the whole window,
// set again as often as needed and put back to the default in one step.
#include <QApplication>
#include <QCursor>

inline void showHourglass()
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

inline void restoreDefaultCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
