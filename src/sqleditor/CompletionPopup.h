#pragma once
// The completion popup of the SQL editors: a list under the caret whose items show their kind
// (table, keyword, type, function, field) by an icon, a kind text and a colour, with the item
// texts lined up in one column. It sits on the editor and takes the navigation keys from it
// while shown; other keys go on to the editor and move the selection to the typed word.
//
//   auto *popup = new CompletionPopup(editor);
//   popup->setKindOf([this](const QString &item) { return completionKind(m_lists, item); });
//   connect(popup, &CompletionPopup::accepted, this, [](const QString &item, QChar key) { ... });
//   popup->setItems(fullCompletionList(m_lists));
//   popup->popUp();
#include "sqleditor/SqlCompletion.h"

#include <QListWidget>
#include <functional>

class QsciScintilla;

class CompletionPopup : public QListWidget {
    Q_OBJECT
public:
    explicit CompletionPopup(QsciScintilla *editor);

    void setKindOf(std::function<CompletionKind(const QString &)> kindOf);
    CompletionKind kindOf(const QString &item) const;
    void setItems(const QStringList &items);
    QStringList items() const;

    // Rows shown at once (8 unless set).
    void setVisibleRows(int rows);

    // Shows the list below the caret with the first item that starts with the word before the
    // caret selected.
    void popUp();
    // The word between its start column and the caret.
    QString typedWord() const;
    // Accepts the selected item as if `key` had been pressed (Enter, Tab or ".").
    void acceptCurrent(QChar key);
    // Puts `text` in the place of the word before the caret.
    void replaceTypedWord(const QString &text);

    // Colour and kind text of a kind (the kind texts from the language file).
    static QColor kindColour(CompletionKind kind);
    static QString kindText(CompletionKind kind);

    // The characters that end a word and close the list.
    static QString endOfTokenCharacters();

signals:
    // The popup is hidden already; the receiver replaces the typed word.
    void accepted(const QString &item, QChar key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followTypedWord();
    QsciScintilla *m_editor;
    int m_visibleRows = 8;
    std::function<CompletionKind(const QString &)> m_kindOf;
};
