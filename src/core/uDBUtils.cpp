#include "core/uDBUtils.h"

#include "core/Messages.h"
#include "core/SecretTexts.h"
#include "core/WorkerHandoff.h"
#include "core/uDados.h"
#include "db/ScriptProcessor.h"
#include "sql/SessionStatements.h"
#include "desktop/Desktop.h"

#include <QApplication>
#include <QStringList>
#include <exception>

QString ScriptSQLThread;
bool SucessoSQLThread = false;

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
        Conexao->rollback();
    } catch (...) {
        // The failure being reported matters more than a rollback on a broken connection.
    }
}

void restoreReadCommittedAutoCommit()
{
    if (!Conexao)
        return;
    try {
        Conexao->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
        Conexao->setAutoCommit(true);
    } catch (...) {
        // A connection that cannot take these any more reports itself on the next statement.
    }
}

} // namespace

TransactionScriptThread::TransactionScriptThread(bool CreateSuspended)
    : m_createSuspended(CreateSuspended)
    , m_processor(std::make_unique<db::ScriptProcessor>(Conexao))
{
}

TransactionScriptThread::~TransactionScriptThread()
{
    wait();
}

void TransactionScriptThread::run()
{
    try {
        Execute();
    } catch (...) {
        // Not a server error (those Execute reports itself): the same box, and no success.
        SucessoSQLThread = false;
        reportFailure(currentFailureMessage());
    }
}

void TransactionScriptThread::reportFailure(const QString &message)
{
    WorkerHandoff::runOnMainThread([&message] {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::ArrowCursor);
        showError(failureText("nao_possivel_acao_sql", withoutSecrets(message)));
    });
}

void TransactionScriptThread::Execute()
{
    SucessoSQLThread = false;
    const sql::TransactionStatements wrapper = sql::transactionStatements(TipoBanco);
    if (!Conexao || !wrapper.known || !Conexao->connected()) {
        reportFailure(Idioma->value("precisa_conexao"));
        return;
    }

    try {
        if (TipoBanco == QLatin1String("sqlite"))
            Conexao->reconnect();
        Conexao->setTransactIsolation(db::TransactionIsolation::None);
        Conexao->setAutoCommit(false);
        m_processor->setParamCheck(false);
        m_processor->setDelimiter(QStringLiteral(";"));
        m_processor->setDelimiterType(delimiterTypeFor(TipoBanco));
        m_processor->setScript((wrapper.head + QStringList{ScriptSQLThread}).join(QLatin1Char('\n')));

        try {
            if (TipoBanco == QLatin1String("sqlite")) {
                Conexao->executeDirect(m_processor->script());
                Conexao->executeDirect(wrapper.tail.join(QLatin1Char('\n')));
            } else {
                m_processor->execute();
                m_processor->setDelimiter(QStringLiteral(";"));
                m_processor->setScript(wrapper.tail.join(QLatin1Char('\n')));
                m_processor->execute();
            }
            Conexao->commit();
            SucessoSQLThread = true;
        } catch (const db::SqlException &e) {
            SucessoSQLThread = false;
            rollbackQuietly();
            reportFailure(e.message());
        } catch (const std::exception &e) {
            // Nothing half-done stays: roll back before the caller (or run()) reports it.
            SucessoSQLThread = false;
            rollbackQuietly();
            throw;
        }

        if (TipoBanco == QLatin1String("sqlite"))
            Conexao->reconnect();
    } catch (const db::SqlException &e) {
        SucessoSQLThread = false;
        reportFailure(e.message());
    }
}

bool ExecutaSQL(const QString &SQL, bool TocarSom, bool Sincrono)
{
    SucessoSQLThread = false;
    ScriptSQLThread = SQL;
    auto thread = std::make_unique<TransactionScriptThread>(Sincrono);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    if (Sincrono) {
        try {
            thread->Execute();
        } catch (...) {
            // Leaves to the caller, with the connection and the cursor as after any run.
            thread.reset();
            restoreReadCommittedAutoCommit();
            QApplication::restoreOverrideCursor();
            throw;
        }
    } else {
        WorkerHandoff(thread.get()).startAndWait();
    }
    thread.reset();

    restoreReadCommittedAutoCommit();
    const bool result = SucessoSQLThread;
    QCoreApplication::processEvents();
    if (result && TocarSom)
        desktop::seam().playSuccessSound();
    QApplication::restoreOverrideCursor();
    return result;
}
