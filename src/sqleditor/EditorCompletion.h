#pragma once
// The word completion of one SQL editor: Ctrl+Space opens it, and so does a typed "." shortly
// after. The list holds the tables and views of the current database and the family's word
// lists; after "table." it holds that table's fields with their types, after "database." that
// database's tables and views. It offers only the items that begin with the typed word.
//
//   auto *completion = new EditorCompletion(editor);
//   completion->load();   // again when the current database or its tables may have changed
#include "sqleditor/SqlCompletion.h"

#include <QObject>

class CompletionPopup;
class QsciScintilla;
class QTimer;

class EditorCompletion : public QObject {
    Q_OBJECT
public:
    explicit EditorCompletion(QsciScintilla *editor);

    CompletionPopup *popup() const { return m_popup; }
    // The short wait between a typed "." and the popup.
    QTimer *timer() const { return m_timer; }
    const CompletionLists &lists() const { return m_lists; }
    const QStringList &fullList() const { return m_fullList; }

    // The tables and views of the current database and, for MySQL, its keywords, types and
    // functions; the field list is emptied.
    void load();
    // Opens the popup: the fields of the table named before a "." at the caret, else the tables
    // of the database so named, the full list after any other word; on an empty line or in
    // column 0 the list stays as it was.
    void execute();
    // An accepted item in the place of the typed word (a table quoted for the family, a field
    // by its bare name); a table accepted by "." opens its field list next.
    void accept(const QString &value, QChar key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QsciScintilla *m_editor;
    CompletionPopup *m_popup;
    QTimer *m_timer;
    CompletionLists m_lists;
    QStringList m_fullList;
};
