#pragma once
// The completion popup of the SQL editors: a list under the caret whose items show their kind
// (table, keyword, type, function, field) by an icon, a kind text and a colour, with the item
// texts lined up in one column. It sits on the editor and takes the navigation keys from it
// while shown; other keys go on to the editor and move the selection to the typed word (or, when
// it narrows, keep only the items that begin with it). Return, Enter and Tab accept only a list
// arranged for the word as it stands: typed faster than the list followed, they go to the editor.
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
    // Every item the list may offer; items() are those it offers for the typed word.
    void setItems(const QStringList &items);
    QStringList items() const;
    // Offer only the items that begin with the typed word (without regard to case), and close
    // when none does. Off: every item, the first that begins with the word selected.
    void setNarrowsToTypedWord(bool on);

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
    // Arranges the list for the typed word; false when a narrowing list has nothing to offer.
    bool followTypedWord();
    void showItems(const QStringList &items);
    QsciScintilla *m_editor;
    QStringList m_allItems;
    bool m_narrows = false;
    // The word the list was last arranged for.
    QString m_arrangedFor;
    int m_visibleRows = 8;
    std::function<CompletionKind(const QString &)> m_kindOf;
};
