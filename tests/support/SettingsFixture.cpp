/*
 * Helpers that copy the settings template, turn a query's rows into text, and stage a clash
 * between cached updates in one session and a direct statement run in another.
 */
#include "SettingsFixture.h"

#include "db/Query.h"

#include <QCoreApplication>
#include <QFile>

namespace fixture {

QString runtimeDir()
{
    // When the variable is set it wins over the folder of the running executable.
    return qEnvironmentVariable("QOVA_RUNTIME_DIR", QCoreApplication::applicationDirPath());
}

bool copySettingsTemplate(const QString &file)
{
    // QFile::copy does not overwrite an existing file, so the old one is removed first.
    QFile::remove(file);
    if (!QFile::copy(runtimeDir() + QStringLiteral("/dididariv.db"), file))
        return false;
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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

QString applyAfterAnotherSession(db::Query &query, const QString &ours, db::Connection &other, const QString &theirs)
{
    query.setCachedUpdates(true);
    if (ours == u"delete") {
        query.deleteCurrent();
    } else {
        query.setFieldValue(ours.section(u'=', 0, 0), ours.section(u'=', 1));
        query.post();
    }
    // `ours` has to be staged before this, because locate moves the current row away from the row
    // it edited.
    if (!query.locate(QStringLiteral("id"), 2))
        return QStringLiteral("no row with id 2");
    query.setFieldValue(QStringLiteral("nome"), QStringLiteral("b2")); // written only with the rest
    query.post();
    other.executeDirect(theirs);
    try {
        // The cached rows are written only now, after `theirs` has changed the table under them.
        query.applyUpdates();
    } catch (const db::SqlException &e) {
        return e.message();
    }
    return {};
}

} // namespace fixture
