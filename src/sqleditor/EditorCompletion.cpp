/*
 * Keeps one editor's completion lists and decides what the popup offers. load fills m_lists and
 * m_fullList. execute picks the list for the word at the caret; it is reached from Ctrl+Space
 * through the event filter, or from the single-shot timer that a typed '.' starts. accept puts the
 * chosen item in and may restart the same timer. Because of the 1 ms timer, execute runs from the
 * event loop and not inside the editor's character notification.
 */
#include "sqleditor/EditorCompletion.h"

#include "core/Handlers.h"
#include "core/DataModule.h"
#include "core/MariaDbDdl.h"
#include "db/Query.h"
#include "sql/CatalogueStatements.h"
#include "sqleditor/CompletionPopup.h"

#include <Qsci/qsciscintilla.h>
#include <QKeyEvent>
#include <QTimer>

namespace {

// The tables and views of the database `name` (MySQL); empty when it names none, or none that
// can be read.
QStringList tablesOfDatabase(const QString &name)
{
    QStringList tables;
    // Only a connected MySQL server is asked. Otherwise, and on any query error, the list comes
    // back empty and execute falls back to the full list.
    if (!serverConnection || !serverConnection->connected() || serverConnection->family() != db::Family::MySQL)
        return tables;
    try {
        db::Query query(serverConnection);
        query.setReadOnly(true);
        query.setSQL(sql::completionTablesStatement(name, mysqlLiteral));
        query.open();
        // Each row gives one name, from its first column.
        for (int line = 0; line < query.rowCount(); ++line)
            tables << query.text(line, 0);
    } catch (const std::exception &) {
        // The list simply stays the full one.
    }
    return tables;
}

} // namespace

EditorCompletion::EditorCompletion(QsciScintilla *editor)
    : QObject(editor), m_editor(editor), m_popup(new CompletionPopup(editor)), m_timer(new QTimer(this))
{
    // The popup asks this for each item's kind, checked against the lists as they stand at that
    // moment, including fields set by execute.
    m_popup->setKindOf([this](const QString &value) { return completionKind(m_lists, value); });
    m_popup->setNarrowsToTypedWord(true);
    connectHandler(m_popup, &CompletionPopup::accepted, this, &EditorCompletion::accept);
    m_timer->setSingleShot(true);
    m_timer->setInterval(1);
    connectHandler(m_timer, &QTimer::timeout, this, &EditorCompletion::execute);
    editor->installEventFilter(this);
    // Only a typed '.' opens the popup by itself; any other character leaves it to Ctrl+Space.
    connect(editor, &QsciScintilla::SCN_CHARADDED, this, [this](int character) {
        if (character == '.')
            m_timer->start();
    });
}

void EditorCompletion::load()
{
    // Starting from empty lists also drops the fields and other tables left by an earlier execute.
    m_lists = CompletionLists{};
    DataModule::tableAndViewNames(m_lists.tables);
    // Other families get the tables and views only, with no keywords, types or functions.
    if (serverFamily == u"mysql") {
        m_lists.keywords = mySqlKeywords.split(QLatin1Char(','), Qt::SkipEmptyParts);
        m_lists.types = mySqlTypeNames.split(QLatin1Char(','), Qt::SkipEmptyParts);
        m_lists.functions = mySqlFunctionNames.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    // The full list is kept apart from m_lists so execute can return to it after showing fields or
    // another database's tables.
    m_fullList = fullCompletionList(m_lists);
    m_popup->setItems(m_fullList);
}

void EditorCompletion::execute()
{
    m_timer->stop();
    int line = 0, column = 0;
    m_editor->getCursorPosition(&line, &column);
    const QString text = m_editor->text(line);
    const int start = wordStartColumn(text, column);
    // In column 0 or on a blank line, the popup opens with whatever items it last had.
    if (start > 0 && !text.trimmed().isEmpty()) {
        // With a '.' just before the word, the name is the word before that dot; without one, the
        // name is empty.
        const QString name = text.at(start - 1) == u'.' ? nameBeforeDot(text, start - 1) : QString();
        const QString table = tableNamed(m_lists, name);
        // Both per-word lists are emptied on every run, so the kind lookup never sees an earlier
        // word's fields.
        m_lists.fields.clear();
        m_lists.otherTables.clear();
        // A known table wins over a database of the same name: its fields are shown and no query
        // is sent.
        if (!table.isEmpty()) {
            DataModule::tableFieldNames(m_lists.fields, table, true);
            m_popup->setItems(m_lists.fields);
        } else {
            // The server is asked only when a name stands before the dot. A name with no tables
            // leaves the full list.
            if (!name.isEmpty())
                m_lists.otherTables = tablesOfDatabase(name);
            m_popup->setItems(m_lists.otherTables.isEmpty() ? m_fullList : m_lists.otherTables);
        }
    }
    m_popup->popUp();
}

void EditorCompletion::accept(const QString &value, QChar key)
{
    // acceptedText sets reopen when the accepted item should open a field list next. The timer
    // then reruns execute after the word has been replaced.
    bool reopen = false;
    m_popup->replaceTypedWord(acceptedText(m_lists, value, key, serverFamily, &reopen));
    if (reopen)
        m_timer->start();
}

bool EditorCompletion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // This matches Ctrl with no other modifier. The key press is consumed, so the editor never
        // receives it.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier) {
            try {
                execute();
            } catch (...) {
                // An exception from execute goes to handleUnhandledException here instead of
                // leaving the event filter.
                handleUnhandledException(std::current_exception());
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
