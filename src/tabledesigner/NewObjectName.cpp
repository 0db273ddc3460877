#include "tabledesigner/NewObjectName.h"

#include <QDateTime>
#include <QTimeZone>

QString nomeComDataHora(const QString &prefixo)
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime origem(QDate(1899, 12, 30), QTime(0, 0), agora.timeZone());
    const double dias = static_cast<double>(origem.msecsTo(agora)) / 86400000.0;
    return prefixo + QString::number(dias, 'g', 15).remove(QLatin1Char('.'));
}
