/*
 * Returns prefix followed by the days since 1899-12-30 at local midnight, written with up to 15
 * significant digits and the point removed. Example: 45000.25 days gives prefix + "4500025".
 */
#include "tabledesigner/NewObjectName.h"

#include <QDateTime>
#include <QTimeZone>

QString newObjectName(const QString &prefix)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), now.timeZone());
    const double days = static_cast<double>(epoch.msecsTo(now)) / 86400000.0;
    return prefix + QString::number(days, 'g', 15).remove(QLatin1Char('.'));
}
