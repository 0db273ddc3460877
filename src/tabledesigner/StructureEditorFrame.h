#pragma once
// The frame the structure dialogs share (field, key, foreign-key and table-options editors):
// their own pages, then the SQL page with the DDL the dialog would run, a tool bar that saves,
// selects and copies it, a box that lets the user edit it by hand, and below the pages
// Execute and Cancel.
//
//   class KeyEditor : public StructureEditorFrame {
//       QString buildMySqlScript() override;       // the DDL of the controls, "" for nothing
//   };
//   // after setupUi: the dialog's QTabWidget gets the SQL page, the dialog the buttons
//   buildFrame(ui->pages, kFrameTexts);
//
// Execute runs the builder's text through runStatementScript on the calling thread; a hand-edited
// text runs only while the SQL page is the page shown. Main thread only.
#include <QDialog>
#include <QList>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QsciScintilla;

// The language keys that differ between the four dialogs.
struct StructureEditorTexts {
    const char *execute;
    const char *cancel;
    const char *save;
    const char *selectAll;
    const char *copy;
    const char *editBox;
    const char *saveTitle;
    const char *discardQuestion;
    const char *nothingToRun;
    const char *success;
};

class StructureEditorFrame : public QDialog {
    Q_OBJECT
public:
    explicit StructureEditorFrame(QWidget *parent = nullptr);
    ~StructureEditorFrame() override;

    // The editor's builder: the DDL for the controls as they are, "" when there is nothing to
    // run. It calls the builder of the current family (`serverFamily`, tested in the order
    // sqlite, postgresql, mysql, firebird); a family an editor builds nothing for gives "".
    virtual QString buildScript();
    virtual QString buildSqliteScript() { return {}; }
    virtual QString buildPostgresScript() { return {}; }
    virtual QString buildMySqlScript() { return {}; }
    virtual QString buildFirebirdScript() { return {}; }
    // The editor's loaders, one per family, chosen by `serverFamily` in the builders' order; a
    // family an editor loads nothing for does nothing.
    void loadData();
    virtual void loadSqlite() {}
    virtual void loadPostgres() {}
    virtual void loadMySql() {}
    virtual void loadFirebird() {}
    // Sets the editor's texts and runs its family loader; called once, when the dialog is
    // first shown. What it throws reaches the application-wide handler and the dialog shows
    // with what was loaded.
    virtual void prepare() {}

    QTabWidget *pages = nullptr;
    QWidget *sqlPage = nullptr;
    QToolBar *sqlToolBar = nullptr;
    QToolButton *saveSqlButton = nullptr;
    QToolButton *selectSqlButton = nullptr;
    QToolButton *copySqlButton = nullptr;
    QCheckBox *editByHandCheck = nullptr;
    QsciScintilla *sqlEditor = nullptr;
    QMenu *sqlMenu = nullptr;
    QAction *saveSqlAction = nullptr;
    QAction *selectSqlAction = nullptr;
    QAction *copySqlAction = nullptr;
    QWidget *buttonPanel = nullptr;
    QPushButton *executeButton = nullptr;
    QPushButton *cancelButton = nullptr;

    void onSqlPageShown();
    // Leaving the SQL page (or another page the editor names): without hand changes the text
    // goes back to generated, rebuilt on the next visit.
    void onSqlPageLeft();
    void onEditByHandToggled();
    void updateSqlActions();
    void onSaveSql();
    void onSelectSql();
    void onCopySql();
    void onExecute();
    void onCancel();

protected:
    // Adds the SQL page as the last page of tabs and the button panel below the dialog's
    // layout, binds the handlers and makes the first page current. resetPages: further pages
    // whose leaving resets the edit box.
    void buildFrame(QTabWidget *tabs, const StructureEditorTexts &texts, QList<QWidget *> resetPages = {});
    // The frame's captions and the save dialog's title from the language texts.
    void applyFrameTexts();
    // Runs the script of Execute: runStatementScript on the calling thread, without the success sound.
    // True when it ran.
    virtual bool runScript(const QString &script);
    // Puts a text into sqlEditor that counts as no hand change.
    void showScript(const QString &text);
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onPageChanged(int index);
    bool hasHandChanges() const;

    StructureEditorTexts m_texts{};
    QString m_saveTitle;
    QList<QWidget *> m_resetPages;
    QWidget *m_previousPage = nullptr;
    bool m_ignoreEditToggle = false;
    bool m_shown = false;
};

// The value of a name=value line of an editor's input list ("" when there is none).
QString lineValue(const QStringList &lines, const QString &name);
