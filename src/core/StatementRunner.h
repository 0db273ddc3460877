#pragma once
// Running a DDL/DML script on `serverConnection` inside the transaction statements of its family.
//
//   if (runStatementScript("ALTER TABLE `t` ADD `c` INT", false, true)) reload();
//
// runStatementScript shows the error box itself and returns false on failure; afterwards `serverConnection`
// is in read-committed, auto-commit mode whatever happened.
#include <QString>
#include <memory>

namespace db {
class ScriptProcessor;
}

// Runs the script: true when it ran and was committed. `playSound` plays the success sound after
// a successful run. The script runs on a worker thread under ServerWait (core/ServerWait.h): the
// windows repaint and after a moment a Cancel is offered; a cancelled run returns false, rolled
// back, with no box unless the connection had to be closed. `synchronous`: an exception other than a
// server error reaches the caller; otherwise it is shown in the same box as a server error.
bool runStatementScript(const QString &SQL, bool playSound, bool synchronous);

// The script and the outcome of the current run.
extern QString ScriptSQLThread;
extern bool scriptThreadSucceeded;

// The work of one runStatementScript run, on the thread that runStatementScript's wait gives it.
class TransactionScriptRun {
public:
    TransactionScriptRun();
    ~TransactionScriptRun();

    // Runs ScriptSQLThread in the family's transaction statements and sets scriptThreadSucceeded once
    // it is committed. A failure is rolled back and thrown (db::SqlException from the server).
    void Execute();

private:
    std::unique_ptr<db::ScriptProcessor> m_processor;
};
