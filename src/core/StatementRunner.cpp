#include "core/StatementRunner.h"

#include "core/Messages.h"
#include "core/SecretTexts.h"
#include "core/ServerWait.h"
#include "core/DataModule.h"
#include "db/ScriptProcessor.h"
#include "sql/SessionStatements.h"
#include "desktop/Desktop.h"

#include <QApplication>
#include <QStringList>
#include <exception>

QString ScriptSQLThread;
bool scriptThreadSucceeded = false;

namespace {

// The head of the family's transaction statements runs with the script under the family's
// delimiter rule, the tail afterwards as statements of its own with ";", so a script that
// leaves another delimiter in force cannot swallow the COMMIT.
db::DelimiterType delimiterTypeFor(const QString &family)
{
    return family == QLatin1String("mysql") ? db::DelimiterType::Delimiter : db::DelimiterType::SetTerm;
}

void rollbackQuietly()
{
    try {
        serverConnection->rollback();
    } catch (...) {
        // The failure being reported matters more than a rollback on a broken connection.
    }
}

void restoreReadCommittedAutoCommit()
{
    if (!serverConnection)
        return;
    try {
        serverConnection->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
        serverConnection->setAutoCommit(true);
    } catch (...) {
        // A connection that cannot take these any more reports itself on the next statement.
    }
}

// The failure box of a run, with the arrow cursor while it shows.
void showFailure(const QString &message)
{
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::ArrowCursor);
    showError(failureText("nao_possivel_acao_sql", withoutSecrets(message)));
}

} // namespace

TransactionScriptRun::TransactionScriptRun()
    : m_processor(std::make_unique<db::ScriptProcessor>(serverConnection))
{
}

TransactionScriptRun::~TransactionScriptRun() = default;

void TransactionScriptRun::Execute()
{
    scriptThreadSucceeded = false;
    const sql::TransactionStatements wrapper = sql::transactionStatements(serverFamily);
    if (serverFamily == QLatin1String("sqlite"))
        serverConnection->reconnect();
    serverConnection->setTransactIsolation(db::TransactionIsolation::None);
    serverConnection->setAutoCommit(false);
    m_processor->setParamCheck(false);
    m_processor->setDelimiter(QStringLiteral(";"));
    m_processor->setDelimiterType(delimiterTypeFor(serverFamily));
    m_processor->setScript((wrapper.head + QStringList{ScriptSQLThread}).join(QLatin1Char('\n')));

    try {
        if (serverFamily == QLatin1String("sqlite")) {
            serverConnection->executeDirect(m_processor->script());
            serverConnection->executeDirect(wrapper.tail.join(QLatin1Char('\n')));
        } else {
            m_processor->execute();
            m_processor->setDelimiter(QStringLiteral(";"));
            m_processor->setScript(wrapper.tail.join(QLatin1Char('\n')));
            m_processor->execute();
        }
        serverConnection->commit();
    } catch (...) {
        // Nothing half-done stays: roll back before the failure is reported.
        rollbackQuietly();
        throw;
    }
    // Set here, on the worker: a call held back by the wait runs before runStatementScript goes on.
    scriptThreadSucceeded = true;

    if (serverFamily == QLatin1String("sqlite"))
        serverConnection->reconnect();
}

bool runStatementScript(const QString &SQL, bool playSound, bool synchronous)
{
    scriptThreadSucceeded = false;
    ScriptSQLThread = SQL;
    if (!serverConnection || !sql::transactionStatements(serverFamily).known || !serverConnection->connected()) {
        showFailure(languageTexts->value("precisa_conexao"));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::exception_ptr unexpected;
    {
        TransactionScriptRun script;
        try {
            ServerWait::run(*serverConnection, [&script] { script.Execute(); });
        } catch (const WaitCancelled &e) {
            // The user's own Cancel: said only when it cost the connection.
            scriptThreadSucceeded = false;
            if (e.connectionClosed())
                showFailure(e.message());
        } catch (const db::SqlException &e) {
            scriptThreadSucceeded = false;
            showFailure(e.message());
        } catch (...) {
            scriptThreadSucceeded = false;
            if (synchronous)
                unexpected = std::current_exception();
            else
                showFailure(currentFailureMessage());
        }
    }

    restoreReadCommittedAutoCommit();
    if (unexpected) {
        // Leaves to the caller, with the connection and the cursor as after any run.
        QApplication::restoreOverrideCursor();
        std::rethrow_exception(unexpected);
    }
    const bool result = scriptThreadSucceeded;
    QCoreApplication::processEvents();
    if (result && playSound)
        desktop::seam().playSuccessSound();
    QApplication::restoreOverrideCursor();
    return result;
}
