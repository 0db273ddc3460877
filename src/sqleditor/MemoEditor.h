#pragma once
// The memo editor (instance `memoEditorWindow` while it lives): a modal
// dialog that edits one text with a choice of line ending (Windows CR LF, Unix LF, Mac CR),
// case changes of the selection, word wrap, and loading from or saving to a text file. It
// serves memo cells of the data grids and object comments.
//
//   MemoEditor editor(this);
//   editor.memoText = cellText;
//   if (editor.exec() == QDialog::Accepted)
//       use(editor.memoText); // converted to the chosen ending
//
// Cancel (or Escape) leaves memoText as the caller set it.
#include <QDialog>
#include <memory>

class QAction;
class QMenu;
namespace Ui {
class MemoEditor;
}

class MemoEditor : public QDialog {
    Q_OBJECT
public:
    explicit MemoEditor(QWidget *parent = nullptr);
    ~MemoEditor() override;

    std::unique_ptr<Ui::MemoEditor> ui;
    // The text: set by the caller before the dialog shows; on OK the edited text with every
    // line break converted to the checked line ending.
    QString memoText;

    QMenu *lineEndingMenu = nullptr;
    QAction *crLfAction = nullptr; // Windows (CR LF)
    QAction *lfAction = nullptr;   // Unix (LF)
    QAction *crAction = nullptr;   // Mac (CR)

    // The checked line ending: 0 CR LF, 1 LF, 2 CR.
    int lineEnding() const;

    void setUpWindow();
    void onShown();
    void onCrLf();
    void onLf();
    void onCr();
    void onLineEndingButton();
    void onOpenFile();
    void onSaveFile();
    void onWordWrap();
    void onUpperCase();
    void onLowerCase();
    void onSwapCase();
    void onOk();
    void onCancel();
    void onClosing();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void checkLineEnding(QAction *item);
    void convertSelection(QString (*convert)(const QString &));
    bool m_shown = false;
};

extern MemoEditor *memoEditorWindow;

// Case changes of the memo editor: upper and lower case touch the ASCII letters only (accented
// letters keep their case); swapping changes every letter.
QString toAsciiUpper(const QString &memoValue);
QString toAsciiLower(const QString &memoValue);
QString swapLetterCase(const QString &memoValue);
