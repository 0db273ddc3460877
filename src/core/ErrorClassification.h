#pragma once
// Which box a failure that no handler caught is shown in, by the text of its message:
//
//   switch (classifyFailure(message)) {
//   case FailureKind::Network:    ... error box "nao_possivel_conectar" ...
//   case FailureKind::DataAccess: ... error box "erro_acesso_dados" ...
//   case FailureKind::Unexpected: ... the unexpected-error window ...
//   }
//
// Both tests are on fixed English texts and letter case counts: a message that holds "sql"
// only in lower case is unexpected.
#include <QString>

enum class FailureKind {
    Network,    // "Unable to complete network request" (a client library's network failure)
    DataAccess, // "SQL" anywhere: every server error ("SQL Error: ...")
    Unexpected, // anything else
};

FailureKind classifyFailure(const QString &message);
