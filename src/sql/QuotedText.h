#pragma once
// Text routines that follow MySQL quoting ('...' and "..." with backslash escapes, `...` with
// the backquote doubled) and change only what stands outside quotes.
//
//   sql::wrapOutsideQuotes(ddl, 70, "(),", "\r\n    ");
#include <QString>
#include <vector>

namespace sql {

// For each character of text: true when it stands outside quotes (quote characters
// themselves count as inside).
std::vector<bool> outsideQuotesMask(const QString &text);

// Case-insensitive replacement of find (which holds no quote character) outside quotes; the
// first occurrence only unless all.
QString replaceOutsideQuotes(const QString &text, const QString &find, const QString &replacement,
                             bool all);

// Cuts text into segments, each ending right after the first of breakChars found beyond
// maxColumn characters from the segment's start (never inside '...', "..." or `...`), right
// after an occurrence of breakString, or at the end; every segment not already ending with
// breakString gets it appended. Other line breaks do not restart the count.
QString wrapOutsideQuotes(const QString &text, int maxColumn, const QString &breakChars,
                          const QString &breakString);

// Cuts text into lines of at most maxColumn characters, each ending right after the last of
// breakChars outside quotes that keeps it within maxColumn; a line with no such character
// within maxColumn runs on to the first one beyond it (or to the end). breakString goes
// between the lines, not after the last one. The generated statements of the main window.
//
//   sql::wrapWithinColumn("SELECT `a`,`b`,... FROM `t`", 70, ",", "\r\n");
QString wrapWithinColumn(const QString &text, int maxColumn, const QString &breakChars,
                         const QString &breakString);

} // namespace sql
