#pragma once
// Writes the current database of `Conexao` as an SQL script (see sql/DumpStatements.h for the
// script itself) into a device, streaming: each table's rows are read unbuffered and written
// as they arrive, so memory stays flat whatever the size of the tables.
//
//   QSaveFile file(name);
//   file.open(QIODevice::WriteOnly);
//   writeDatabaseDump(options, file);   // throws db::SqlException or DumpWriteError
//   file.commit();
//
// Main thread, on the open MySQL connection `Conexao`, which nothing else may use meanwhile.
// The session settings the dump changes (SQL mode, time zone, the four character-set
// variables and the client library's character set) are put back when it ends, also on
// failure.
#include "sql/DumpStatements.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

class QIODevice;

struct DumpOptions {
    bool tables = true;
    bool views = true;
    bool procedures = true;
    bool functions = true;
    bool triggers = true;
    bool events = true;
    bool data = true;
    bool createDatabase = false;
    sql::InsertKind insertKind = sql::InsertKind::Insert;
    // The database's defaults, for CREATE DATABASE; checked against the server's lists.
    QString charset;
    QString collation;
    QStringList tableNames;
    QStringList viewNames;
    QStringList procedureNames;
    QStringList functionNames;
    QStringList eventNames;
    QStringList triggerNames;
    sql::DumpHeaderInfo header;
};

// The device refused what was written to it.
class DumpWriteError : public std::runtime_error {
public:
    explicit DumpWriteError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

void writeDatabaseDump(const DumpOptions &options, QIODevice &out);
