#pragma once
// The texts the script runner writes into its wait dialog: one block per failing statement
// and the closing summary, both SQL comments so the report reads as a script.
//
//   report += scriptErrorBlock(texts, 1, "DROP TABLE nada", "SQL Error: Unknown table 'nada'");
//   report += scriptSummary(texts, failures > 0 ? ScriptOutcome::Failed : ScriptOutcome::Succeeded);
#include <QString>

// The language texts the report needs, read on the main thread before the run.
struct ScriptReportTexts {
    QString statementWithError; // "dtred_6"
    QString error;              // "dtred_7"
    QString withErrors;         // "dtred_8"
    QString withoutErrors;      // "dtred_9"
    QString stopped;            // "dtred_parado"
    QString nothingRun;         // "dtred_nada"
};

// How a run ended, as its summary tells it. A run that ran no statement did not succeed.
enum class ScriptOutcome { Succeeded,
                           Failed,
                           Stopped,
                           NothingRun };

// Breaks text into lines of at least maxColumn characters, each ending at the first space or
// comma from that column on; quoted text ('...' or "...") is never broken and a line break
// already in the text starts a new line. Breaks are "\r\n".
QString wrapReportText(const QString &text, int maxColumn = 50);

// The block for the statement numbered n (from 1): the statement, then the message without the
// statement it may quote, wrapped at column 50 and closed by a row of asterisks.
QString scriptErrorBlock(const ScriptReportTexts &texts, int n, const QString &statement, const QString &message);

// The three framed lines that close the report: whether any statement failed, that the user
// stopped the script before its end, or that it held no statement.
QString scriptSummary(const ScriptReportTexts &texts, ScriptOutcome outcome);
