/*
 * Formats the build's version text as exactly four dot-separated numbers, or gives a fixed notice
 * when the build defines no version.
 */
#include "core/BuildVersion.h"

#include <QStringList>

QString fileVersionText()
{
#ifdef QOVA_VERSION_TEXT
    const QStringList parts = QStringLiteral(QOVA_VERSION_TEXT).split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 4; ++i)
        numbers << QString::number(i < parts.size() ? parts[i].toInt() : 0);
    return numbers.join(QLatin1Char('.'));
#else
    return QStringLiteral("No build information available");
#endif
}
