#pragma once
// Follows what a script's SET statements do to the session's NO_BACKSLASH_ESCAPES mode, so a
// script can be split before it runs:
//
//   SET sql_mode = 'ANSI,NO_BACKSLASH_ESCAPES'      SET SESSION sql_mode = DEFAULT
//   SET @@session.sql_mode = @saved                 /*!40101 SET @OLD=@@SQL_MODE, SQL_MODE='' */
//
// Values it cannot work out without a server (expressions, unknown variables) leave the mode
// as it was.
#include <QHash>
#include <QString>

namespace db {

class SqlModeTracker {
public:
    // backslashEscapes: the session's mode before the script; DEFAULT goes back to it.
    explicit SqlModeTracker(bool backslashEscapes);

    bool backslashEscapes() const { return m_current; }
    void setBackslashEscapes(bool on) { m_current = on; }
    // Takes note of one statement of the script (without its delimiter).
    void apply(const QString &statement);

private:
    bool m_start;
    bool m_current;
    QHash<QString, bool> m_variables; // user variables (lower case) holding a known sql_mode
};

} // namespace db
