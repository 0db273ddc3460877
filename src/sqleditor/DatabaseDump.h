#pragma once
// Writes the current database of `serverConnection` as an SQL script (see sql/DumpStatements.h for the
// script itself) into a device, streaming: each table's rows are read unbuffered and written
// as they arrive, so memory stays flat whatever the size of the tables. What it writes is read
// from the server as it starts, not from the lists the main window loaded, so an object created
// since by anyone is in the dump.
//
//   QSaveFile file(name);
//   file.open(QIODevice::WriteOnly);
//   const DumpSummary written = writeDatabaseDump(options, file);   // throws db::SqlException or DumpWriteError
//   file.commit();
//
// Any one thread, on the open MySQL connection `serverConnection`, which nothing else may use meanwhile.
// The session settings the dump changes (SQL mode, time zone, the four character-set
// variables and the client library's character set) are put back when it ends, also on
// failure.
#include "sql/DumpStatements.h"

#include <QString>
#include <QStringList>
#include <functional>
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
    sql::DumpHeaderInfo header;
};

// What a dump wrote: the tables (structure, rows or both) and their rows, and the other objects.
struct DumpSummary {
    int tables = 0;
    qint64 rows = 0;
    int views = 0;
    int routines = 0; // procedures and functions
    int triggers = 0;
    int events = 0;
};

// The device refused what was written to it.
class DumpWriteError : public std::runtime_error {
public:
    explicit DumpWriteError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The dump stopped because its progress hook asked it to.
class DumpCancelled : public std::runtime_error {
public:
    DumpCancelled();
};

// Where a dump stands: objects done of all it writes, the one being written, its rows so far
// and the server's estimate of its rows (0 when there is none; it may be off either way).
struct DumpProgress {
    int done = 0;
    int total = 0;
    QString object;
    qint64 rows = 0;
    qint64 expectedRows = 0;
};
// Called on the dump's thread as each object begins and every few thousand rows; returning
// false stops the dump with DumpCancelled (the session is put back as on any failure).
using DumpProgressHook = std::function<bool(const DumpProgress &)>;

DumpSummary writeDatabaseDump(const DumpOptions &options, QIODevice &out, const DumpProgressHook &progress = {});
