/*
 * Editing commands and changed-line markers for a QScintilla editor. toggleComment adds or removes
 * "-- " on each line the selection covers, in stream, line or rectangular mode. It then restores
 * the selection around the shifted text. indent, unindent, changeSelectionCase, clearAll and
 * toggleComment each group their edits in one UndoStep. showChangedLines sets up a margin with two
 * markers and updates them from SCN_MODIFIED; the remaining functions move, clear or test those
 * same two markers.
 */
#include "sqleditor/EditorTools.h"

#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <climits>

namespace editortools {

namespace {

const QString kPrefix = QStringLiteral("-- ");
// Must equal kPrefix's length. It is the count removed when uncommenting and the shift applied to
// the selection's ends.
constexpr int kPrefixLength = 3;

// A line's text without its line end.
QString lineText(QsciScintilla *editor, int line)
{
    QString text = editor->text(line);
    // Trailing '\n' and '\r' are dropped, so lengths and the last-character test count only the
    // line's own text.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

bool isBlank(QChar c)
{
    // Only space and tab count as blanks; any other whitespace is treated as text.
    return c == u' ' || c == u'\t';
}

// Returns -1 when the line is empty or blank from `from` on.
int firstNonBlank(const QString &text, int from = 0)
{
    for (int i = from; i < text.size(); ++i)
        if (!isBlank(text.at(i)))
            return i;
    return -1;
}

// Everything done while it lives is one undo action. The destructor closes the action even when
// the scope is left early.
class UndoStep {
public:
    explicit UndoStep(QsciScintilla *editor) : m_editor(editor) { m_editor->beginUndoAction(); }
    ~UndoStep() { m_editor->endUndoAction(); }

private:
    QsciScintilla *m_editor;
};

// index is a character index in stream and line selections, and a screen column in column
// selections.
struct Point {
    int line;
    int index;
};

using Sci = QsciScintilla;

// Screen columns (tabs expanded, virtual space included) of a rectangular selection's ends.
struct ScreenPoint {
    int line;
    int column;
};

ScreenPoint screenPoint(QsciScintilla *editor, long position, long virtualSpace)
{
    // SCI_GETCOLUMN expands tabs; adding the virtual space counts columns past a line's end.
    return {int(editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, position)),
            int(editor->SendScintilla(Sci::SCI_GETCOLUMN, position) + virtualSpace)};
}

// The document position at a screen column of a line, and the virtual space past its end.
std::pair<long, long> positionOfColumn(QsciScintilla *editor, int line, int column)
{
    const long position = editor->SendScintilla(Sci::SCI_FINDCOLUMN, line, column);
    const long reached = editor->SendScintilla(Sci::SCI_GETCOLUMN, position);
    // Past a line's end, the remainder becomes virtual space. For example, column 10 on a
    // 6-character line with no tabs gives the position after the sixth character and 4 virtual
    // spaces.
    return {position, std::max(0L, column - reached)};
}

int indexOfPosition(QsciScintilla *editor, long position)
{
    int line = 0, index = 0;
    editor->lineIndexFromPosition(int(position), &line, &index);
    return index;
}

// A line's prefix: where "-- " goes (after `padding` blanks that bring a short line up to a
// column selection), and where an existing one is looked for.
struct LinePrefix {
    // insertAt is a line index. padding is the number of spaces put before the prefix. prefixAt is
    // where "-- " is checked for and removed. commented records that it is there.
    int insertAt;
    int padding = 0;
    int prefixAt;
    bool commented;
};

} // namespace

void toggleComment(QsciScintilla *editor)
{
    // A read-only editor is left untouched, selection included.
    if (editor->isReadOnly())
        return;
    const long mode = editor->SendScintilla(Sci::SCI_GETSELECTIONMODE);
    const bool lineMode = mode == Sci::SC_SEL_LINES;
    const bool columnMode = mode == Sci::SC_SEL_RECTANGLE || mode == Sci::SC_SEL_THIN;
    // A thin rectangle is empty, yet it counts as a selection, so a column caret spanning several
    // lines handles each of them.
    const bool hasSelection = columnMode ? !editor->SendScintilla(Sci::SCI_GETSELECTIONEMPTY) || mode == Sci::SC_SEL_THIN
                                         : editor->hasSelectedText();

    // The ends as (line, index), or as (line, screen column) in a column selection.
    Point caret{}, anchor{};
    // Column selections are read from the rectangular anchor and caret, with their virtual space,
    // as screen columns. Other modes read the caret and anchor as line and index.
    if (columnMode) {
        const ScreenPoint c = screenPoint(editor, editor->SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONCARET),
                                          editor->SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE));
        const ScreenPoint a = screenPoint(editor, editor->SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONANCHOR),
                                          editor->SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE));
        caret = {c.line, c.column};
        anchor = {a.line, a.column};
    } else {
        editor->getCursorPosition(&caret.line, &caret.index);
        editor->lineIndexFromPosition(int(editor->SendScintilla(Sci::SCI_GETANCHOR)), &anchor.line, &anchor.index);
    }
    // With no selection only the caret's line is handled.
    if (!hasSelection)
        anchor = caret;
    const auto before = [](Point p, Point q) { return p.line < q.line || (p.line == q.line && p.index < q.index); };
    // from and to order the two ends, while caret and anchor keep their roles, so the selection
    // comes back facing the same way.
    const Point from = before(anchor, caret) ? anchor : caret;
    const Point to = before(anchor, caret) ? caret : anchor;

    const int first = from.line;
    int last = to.line;
    if (hasSelection && last > first && to.index == 0 && !lineMode)
        --last;

    // Where each line's prefix goes.
    QList<LinePrefix> lines;
    int indent = 0;
    // In stream mode every prefix goes at the smallest indent among the non-blank lines, so the
    // markers line up in one column. For example, lines indented 4 and 2 both get it at 2. A blank
    // first line sets the indent to 0.
    if (!lineMode && !columnMode) {
        indent = INT_MAX;
        for (int line = first; line <= last; ++line) {
            const int column = firstNonBlank(lineText(editor, line));
            if (column >= 0)
                indent = std::min(indent, column);
            else if (line == first)
                indent = 0;
        }
        // If all lines are blank, the indent stays at 0.
        if (indent == INT_MAX)
            indent = 0;
    }
    bool allCommented = true;
    for (int line = first; line <= last; ++line) {
        const QString text = lineText(editor, line);
        const int length = int(text.size());
        LinePrefix prefix{};
        if (columnMode) {
            // In a column selection each line's insert point is the rectangle's left edge, found
            // by screen column. A line ending short of it gets the missing columns as padding.
            const auto [position, padding] = positionOfColumn(editor, line, std::min(from.index, to.index));
            prefix.insertAt = indexOfPosition(editor, position);
            prefix.padding = int(padding);
            // An existing prefix is looked for at the first non-blank at or after the edge. If the
            // rest is blank, or that is the last character, the check moves to the last character.
            // There mid() yields at most one character, so such a line never counts as commented.
            prefix.prefixAt = firstNonBlank(text, prefix.insertAt);
            if (prefix.prefixAt < 0 || prefix.prefixAt == length - 1)
                prefix.prefixAt = std::max(0, length - 1);
        } else {
            // Line mode inserts at column 0; stream mode inserts at the shared indent, cut to the
            // length of a shorter line.
            prefix.insertAt = std::min(lineMode ? 0 : indent, length);
            prefix.prefixAt = firstNonBlank(text, prefix.insertAt);
            // A blank remainder is checked at the insert point itself.
            if (prefix.prefixAt < 0)
                prefix.prefixAt = prefix.insertAt;
        }
        // The check wants the exact "-- ", so "--" without the space does not count.
        prefix.commented = text.mid(prefix.prefixAt, kPrefixLength) == kPrefix;
        // One uncommented line makes the command add prefixes everywhere; they are removed only
        // when every line has one.
        allCommented = allCommented && prefix.commented;
        lines << prefix;
    }

    // All edits and selection changes from here on form one undo step.
    const UndoStep step(editor);
    editor->SendScintilla(Sci::SCI_SETSELECTIONMODE, Sci::SC_SEL_STREAM);
    editor->SendScintilla(Sci::SCI_CANCEL);
    // A point on a changed line after the change moves with the text.
    auto moved = [&](Point p, int line, int at, int delta) {
        if (p.line == line && p.index > at)
            p.index = delta > 0 ? p.index + delta : std::max(at, p.index + delta);
        return p;
    };
    // Works bottom to top; lines[line - first] is the LinePrefix computed for this line above.
    for (int line = last; line >= first; --line) {
        const LinePrefix &prefix = lines[line - first];
        // Column selections count screen columns, the others characters of the line.
        const auto column = [&](int index) {
            return columnMode ? int(editor->SendScintilla(Sci::SCI_GETCOLUMN, editor->positionFromLineIndex(line, index)))
                                    + (index == prefix.insertAt ? prefix.padding : 0)
                              : index;
        };
        if (!allCommented) {
            const int at = column(prefix.insertAt);
            // The padding fills what was virtual space, so screen columns past it move only by the
            // prefix length.
            editor->insertAt(QString(prefix.padding, u' ') + kPrefix, line, prefix.insertAt);
            caret = moved(caret, line, at, kPrefixLength);
            anchor = moved(anchor, line, at, kPrefixLength);
        } else {
            const int at = column(prefix.prefixAt);
            // Removal selects the three prefix characters and deletes them.
            editor->setSelection(line, prefix.prefixAt, line, prefix.prefixAt + kPrefixLength);
            editor->removeSelectedText();
            caret = moved(caret, line, at, -kPrefixLength);
            anchor = moved(anchor, line, at, -kPrefixLength);
        }
    }

    // The rectangle is rebuilt from the shifted screen columns, with virtual space wherever a line
    // is now shorter.
    if (columnMode) {
        const auto [anchorPosition, anchorSpace] = positionOfColumn(editor, anchor.line, anchor.index);
        const auto [caretPosition, caretSpace] = positionOfColumn(editor, caret.line, caret.index);
        editor->SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONANCHOR, anchorPosition);
        editor->SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, anchorSpace);
        editor->SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONCARET, caretPosition);
        editor->SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, caretSpace);
    } else if (hasSelection) {
        // Setting a selection makes it a stream; the line mode comes back afterwards.
        editor->setSelection(anchor.line, anchor.index, caret.line, caret.index);
        if (lineMode)
            editor->SendScintilla(Sci::SCI_SETSELECTIONMODE, Sci::SC_SEL_LINES);
    } else {
        // With no selection only the caret is placed, shifted with its line's prefix.
        editor->setCursorPosition(caret.line, caret.index);
    }
}

namespace {

// The editor's own selection flag lags behind typing over a selection.
bool hasSelection(QsciScintilla *editor)
{
    return !editor->SendScintilla(Sci::SCI_GETSELECTIONEMPTY);
}

// Every line the selection touches (not a last one it reaches only at column 0) one indent step
// in or out; the selection keeps its text.
void shiftSelectedLines(QsciScintilla *editor, bool inward)
{
    int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
    editor->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
    const int last = toIndex == 0 && toLine > fromLine ? toLine - 1 : toLine;
    const UndoStep step(editor);
    // With a selection, lines move by QScintilla's own indent and unindent, which use the editor's
    // indentation width.
    for (int line = fromLine; line <= last; ++line) {
        if (inward)
            editor->indent(line);
        else
            editor->unindent(line);
    }
}

} // namespace

void indent(QsciScintilla *editor)
{
    if (hasSelection(editor)) {
        shiftSelectedLines(editor, true);
        return;
    }
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    const UndoStep step(editor);
    // Without a selection, two spaces go at the line's start and the caret moves right with its
    // text: index 7 becomes 9.
    editor->insertAt(QStringLiteral("  "), line, 0);
    editor->setCursorPosition(line, index + 2);
}

void unindent(QsciScintilla *editor)
{
    if (hasSelection(editor)) {
        shiftSelectedLines(editor, false);
        return;
    }
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    // Up to two leading blanks go; a line of blanks only stays as it is.
    const QString text = lineText(editor, line);
    int removed = 0;
    // For example, a tab, two spaces, then x loses the tab and one space; a single space then x
    // loses the space.
    while (removed < 2 && removed < text.size() && isBlank(text.at(removed)))
        ++removed;
    if (removed == 0 || removed == text.size())
        return;
    const UndoStep step(editor);
    editor->setSelection(line, 0, line, removed);
    editor->removeSelectedText();
    // The caret moves left with the text, but never past column 0.
    editor->setCursorPosition(line, std::max(0, index - removed));
}

void changeSelectionCase(QsciScintilla *editor, CaseConversion convert)
{
    // With no selected text the command does nothing.
    if (!editor->hasSelectedText())
        return;
    int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
    editor->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
    QString converted;
    // convert writes its result into `converted`. The old selection's lines and indexes are set
    // again after the replacement.
    convert(editor->selectedText(), converted);
    const UndoStep step(editor);
    editor->replaceSelectedText(converted);
    editor->setSelection(fromLine, fromIndex, toLine, toIndex);
}

void clearAll(QsciScintilla *editor)
{
    // Select all and delete form one undo step, so a single Undo brings the whole text back.
    const UndoStep step(editor);
    editor->selectAll();
    editor->removeSelectedText();
}

namespace {
// The two marker numbers. The margin mask and every marker test below use the bit 1 << number.
constexpr int kChangedMarker = 20;
constexpr int kSavedMarker = 21;
} // namespace

void showChangedLines(QsciScintilla *editor, int margin)
{
    editor->setMarginType(margin, QsciScintilla::SymbolMargin);
    // A narrow symbol margin that shows only these two markers, as bars filling its width.
    editor->setMarginWidth(margin, 4);
    editor->setMarginMarkerMask(margin, (1 << kChangedMarker) | (1 << kSavedMarker));
    editor->markerDefine(QsciScintilla::FullRectangle, kChangedMarker);
    editor->setMarkerBackgroundColor(QColor(0xFC, 0xE9, 0x00), kChangedMarker);
    editor->markerDefine(QsciScintilla::FullRectangle, kSavedMarker);
    editor->setMarkerBackgroundColor(QColor(0x00, 0x80, 0x00), kSavedMarker);
    QObject::connect(editor, &QsciScintilla::SCN_MODIFIED, editor,
                     [editor](int position, int type, const char *, int, int added, int, int, int, int, int) {
                         if (!(type & (QsciScintilla::SC_MOD_INSERTTEXT | QsciScintilla::SC_MOD_DELETETEXT)))
                             return;
                         const int first = int(editor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, position));
                         for (int line = first; line <= first + std::max(0, added); ++line) {
                             // Stops at the document's last line.
                             if (line >= editor->lines())
                                 break;
                             const unsigned markers = editor->markersAtLine(line);
                             // A saved line that changes again loses its saved mark and takes the
                             // changed one.
                             if (markers & (1 << kSavedMarker))
                                 editor->markerDelete(line, kSavedMarker);
                             if (!(markers & (1 << kChangedMarker)))
                                 editor->markerAdd(line, kChangedMarker);
                         }
                     });
}

void markChangedLinesSaved(QsciScintilla *editor)
{
    // Every changed mark becomes a saved mark; lines without a changed mark keep whatever they
    // had.
    for (int line = 0; line < editor->lines(); ++line)
        if (editor->markersAtLine(line) & (1 << kChangedMarker)) {
            editor->markerDelete(line, kChangedMarker);
            editor->markerAdd(line, kSavedMarker);
        }
}

void clearChangedLines(QsciScintilla *editor)
{
    // Removes both marks from every line.
    editor->markerDeleteAll(kChangedMarker);
    editor->markerDeleteAll(kSavedMarker);
}

bool lineChanged(QsciScintilla *editor, int line)
{
    // Tests the changed-marker bit on one line.
    return editor->markersAtLine(line) & (1 << kChangedMarker);
}

bool lineSaved(QsciScintilla *editor, int line)
{
    // Tests the saved-marker bit on one line.
    return editor->markersAtLine(line) & (1 << kSavedMarker);
}

} // namespace editortools
