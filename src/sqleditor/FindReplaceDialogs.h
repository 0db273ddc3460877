#pragma once
// Small non-modal find and replace dialogs for the SQL editors, over QScintilla's own search.
// They only gather what to look for; the editor window runs the search when they ask.
//
//   auto *find = new FindTextDialog(window);
//   connect(find, &FindTextDialog::findRequested, window, [=] { search(find->options()); });
//   find->setOptions({});   // direction up, no case, no whole word
//   find->show();
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct FindOptions {
    QString text;
    QString replacement;
    bool down = false; // else upwards from the caret
    bool matchCase = false;
    bool wholeWord = false;
};

// The parts both dialogs share: the text, the case and word options and the direction.
class FindTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindTextDialog(QWidget *parent = nullptr);

    FindOptions options() const;
    // Sets the direction and check boxes; the texts are kept.
    void setOptions(const FindOptions &options);
    void setFindText(const QString &text);
    // Says in the dialog that the text was not found; a search that found it clears that.
    void showOutcome(bool found);

    QLineEdit *findEdit() const { return m_find; }
    QLabel *outcomeLabel() const { return m_outcome; }
    QPushButton *findButton() const { return m_findNext; }

signals:
    void findRequested();

protected:
    // Adds a row above the options (the replacement text of the replace dialog).
    QLineEdit *addTextRow(const QString &label, const QString &objectName);
    void addButton(QPushButton *button);

private:
    QLineEdit *m_find;
    QLineEdit *m_replacement = nullptr;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QRadioButton *m_up;
    QRadioButton *m_down;
    QPushButton *m_findNext;
    QLabel *m_outcome;
    class QGridLayout *m_rows;
    class QVBoxLayout *m_buttons;
};

class ReplaceTextDialog : public FindTextDialog {
    Q_OBJECT
public:
    explicit ReplaceTextDialog(QWidget *parent = nullptr);
    QLineEdit *replacementEdit() const { return m_replacement; }
    QPushButton *replaceButton() const { return m_replace; }
    QPushButton *replaceAllButton() const { return m_replaceAll; }

signals:
    void replaceRequested();
    void replaceAllRequested();

private:
    QLineEdit *m_replacement;
    QPushButton *m_replace;
    QPushButton *m_replaceAll;
};
