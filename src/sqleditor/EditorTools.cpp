#include "sqleditor/EditorTools.h"

#include <Qsci/qsciscintilla.h>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

namespace editortools {

namespace {

const QString kPrefix = QStringLiteral("-- ");
constexpr int kPrefixLength = 3;

// A line's text without its line end.
QString lineText(QsciScintilla *editor, int line)
{
    QString text = editor->text(line);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

int firstNonBlank(const QString &text, int from = 0)
{
    for (int i = from; i < text.size(); ++i)
        if (!isBlank(text.at(i)))
            return i;
    return -1;
}

class UndoStep {
public:
    explicit UndoStep(QsciScintilla *editor) : m_editor(editor) { m_editor->beginUndoAction(); }
    ~UndoStep() { m_editor->endUndoAction(); }

private:
    QsciScintilla *m_editor;
};

struct Point {
    int line;
    int index;
};

} // namespace

void toggleComment(QsciScintilla *editor)
{
    if (editor->isReadOnly())
        return;
    Point caret{};
    editor->getCursorPosition(&caret.line, &caret.index);
    Point from{}, to{};
    const bool hasSelection = editor->hasSelectedText();
    editor->getSelection(&from.line, &from.index, &to.line, &to.index);
    const long mode = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONMODE);
    const bool lineMode = mode == QsciScintilla::SC_SEL_LINES;
    const bool columnMode = mode == QsciScintilla::SC_SEL_RECTANGLE || mode == QsciScintilla::SC_SEL_THIN;
    if (!hasSelection)
        from = to = caret;

    const int first = from.line;
    int last = to.line;
    if (hasSelection && last > first && to.index == 0 && !lineMode)
        --last;

    // Where each line's prefix goes.
    QList<int> insertAt;
    if (lineMode) {
        insertAt.fill(0, last - first + 1);
    } else if (columnMode) {
        insertAt.fill(std::min(from.index, to.index), last - first + 1);
    } else {
        int indent = INT_MAX;
        for (int line = first; line <= last; ++line) {
            const int column = firstNonBlank(lineText(editor, line));
            if (column >= 0)
                indent = std::min(indent, column);
            else if (line == first)
                indent = std::min(indent, 0);
        }
        insertAt.fill(indent == INT_MAX ? 0 : indent, last - first + 1);
    }

    // Commented when "-- " stands at the first non-blank at or after the insert position.
    bool allCommented = true;
    QList<int> prefixAt;
    for (int line = first; line <= last; ++line) {
        const QString text = lineText(editor, line);
        int column = firstNonBlank(text, std::min(insertAt[line - first], int(text.size())));
        if (column < 0)
            column = std::min(insertAt[line - first], int(text.size()));
        prefixAt << column;
        if (text.mid(column, kPrefixLength) != kPrefix)
            allCommented = false;
    }

    const UndoStep step(editor);
    auto moved = [&](Point p, int line, int at, int delta) {
        if (p.line == line && p.index > at)
            p.index = delta > 0 ? p.index + delta : std::max(at, p.index + delta);
        return p;
    };
    for (int line = last; line >= first; --line) {
        if (!allCommented) {
            const int at = std::min(insertAt[line - first], int(lineText(editor, line).size()));
            editor->insertAt(kPrefix, line, at);
            caret = moved(caret, line, at, kPrefixLength);
            from = moved(from, line, at, kPrefixLength);
            to = moved(to, line, at, kPrefixLength);
        } else {
            const int at = prefixAt[line - first];
            editor->setSelection(line, at, line, at + kPrefixLength);
            editor->removeSelectedText();
            caret = moved(caret, line, at, -kPrefixLength);
            from = moved(from, line, at, -kPrefixLength);
            to = moved(to, line, at, -kPrefixLength);
        }
    }
    if (hasSelection) {
        editor->SendScintilla(QsciScintilla::SCI_SETSELECTIONMODE, mode);
        editor->setSelection(from.line, from.index, to.line, to.index);
    } else {
        editor->setCursorPosition(caret.line, caret.index);
    }
}

void indent(QsciScintilla *editor)
{
    if (editor->hasSelectedText()) {
        editor->SendScintilla(QsciScintilla::SCI_TAB);
        return;
    }
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    const UndoStep step(editor);
    editor->insertAt(QStringLiteral("  "), line, 0);
    editor->setCursorPosition(line, index + 2);
}

void unindent(QsciScintilla *editor)
{
    if (editor->hasSelectedText()) {
        editor->SendScintilla(QsciScintilla::SCI_BACKTAB);
        return;
    }
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    static const QRegularExpression leading(QStringLiteral("^(\\s\\s)?(.*)$"));
    const QString text = lineText(editor, line);
    const QRegularExpressionMatch match = leading.match(text);
    const QString rest = match.captured(2);
    if (rest.isEmpty() || rest.size() == text.size())
        return;
    const int removed = int(text.size() - rest.size());
    const UndoStep step(editor);
    editor->setSelection(line, 0, line, removed);
    editor->removeSelectedText();
    editor->setCursorPosition(line, std::max(0, index - removed));
}

void changeSelectionCase(QsciScintilla *editor, CaseConversion convert)
{
    if (!editor->hasSelectedText())
        return;
    int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0;
    editor->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
    QString converted;
    convert(editor->selectedText(), converted);
    const UndoStep step(editor);
    editor->replaceSelectedText(converted);
    editor->setSelection(fromLine, fromIndex, toLine, toIndex);
}

} // namespace editortools
