#include "SettingsFixture.h"

#include "core/ProcessState.h"
#include "core/uDados.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QFile>

namespace fixture {

QString runtimeDir()
{
    return qEnvironmentVariable("QOVA_RUNTIME_DIR", QCoreApplication::applicationDirPath());
}

bool copySettingsTemplate(const QString &file)
{
    QFile::remove(file);
    if (!QFile::copy(runtimeDir() + QStringLiteral("/dididariv.db"), file))
        return false;
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool createDataModuleOn(const QString &file)
{
    if (!copySettingsTemplate(file))
        return false;
    ProcessState::start();
    dm->dbDIDIDariv->setDatabase(file);
    dm->dbDIDIDariv->connect();
    return true;
}

QStringList rows(db::Connection &conn, const QString &sql)
{
    db::Query q(&conn);
    q.setSQL(sql);
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells.append(q.isNull(q.recNo(), i) ? QStringLiteral("NULL") : q.text(q.recNo(), i));
        out.append(cells.join(QLatin1Char('|')));
    }
    return out;
}

} // namespace fixture
