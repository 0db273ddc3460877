#pragma once
// Running a DDL/DML script on `Conexao` inside the transaction statements of its family.
//
//   if (ExecutaSQL("ALTER TABLE `t` ADD `c` INT", false, true)) reload();
//
// ExecutaSQL shows the error box itself and returns false on failure; afterwards `Conexao`
// is in read-committed, auto-commit mode whatever happened.
#include <QString>
#include <QThread>
#include <memory>

namespace db {
class ScriptProcessor;
}

// Runs the script: true when it ran and was committed. TocarSom plays the success sound after
// a successful run. Sincrono runs the work on the calling thread (the main thread); otherwise
// the work runs on a worker thread while the main thread waits (see WorkerHandoff.h).
bool ExecutaSQL(const QString &SQL, bool TocarSom, bool Sincrono);

// The script and the outcome of the current run.
extern QString ScriptSQLThread;
extern bool SucessoSQLThread;

// The work of one ExecutaSQL run. Created suspended for a run on the calling thread, which
// then calls Execute() itself; otherwise started by ExecutaSQL on its own thread.
class TransactionScriptThread : public QThread {
    Q_OBJECT
public:
    explicit TransactionScriptThread(bool CreateSuspended);
    ~TransactionScriptThread() override;

    bool createdSuspended() const { return m_createSuspended; }
    void Execute();

protected:
    void run() override;

private:
    void reportFailure(const QString &message);

    bool m_createSuspended;
    std::unique_ptr<db::ScriptProcessor> m_processor;
};
