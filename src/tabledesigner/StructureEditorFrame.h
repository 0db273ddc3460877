#pragma once
// The frame the structure dialogs share (field, key, foreign-key and table-options editors):
// their own pages, then the SQL page with the DDL the dialog would run, a tool bar that saves,
// selects and copies it, a box that lets the user edit it by hand, and below the pages
// Execute and Cancel.
//
//   class TfInserirEditarChave : public StructureEditorFrame {
//       QString MontaScriptMySQL() override;       // the DDL of the controls, "" for nothing
//   };
//   // after setupUi: the dialog's QTabWidget gets the SQL page, the dialog the buttons
//   montaMoldura(ui->PageControl1, kChaveKeys);
//
// Execute runs the builder's text through ExecutaSQL on the calling thread; a hand-edited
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

// The language keys and object names that differ between the four dialogs.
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
    // Object names of the save / select-all / copy buttons and context-menu items.
    const char *saveButton = "btSalvarDDL";
    const char *selectButton = "btSelDDL";
    const char *copyButton = "btCopyDDL";
    const char *saveItem = "MenuItem1";
    const char *selectItem = "MenuItem3";
    const char *copyItem = "MenuItem4";
};

class StructureEditorFrame : public QDialog {
    Q_OBJECT
public:
    explicit StructureEditorFrame(QWidget *parent = nullptr);
    ~StructureEditorFrame() override;

    // The editor's builder: the DDL for the controls as they are, "" when there is nothing to
    // run. It calls the builder of the current family (`TipoBanco`, tested in the order
    // sqlite, postgresql, mysql, firebird); a family an editor builds nothing for gives "".
    virtual QString MontaScript();
    virtual QString MontaScriptSQLite() { return {}; }
    virtual QString MontaScriptPostgreSQL() { return {}; }
    virtual QString MontaScriptMySQL() { return {}; }
    virtual QString MontaScriptFirebird() { return {}; }
    // The editor's loaders, one per family, chosen by `TipoBanco` in the builders' order; a
    // family an editor loads nothing for does nothing.
    void CarregaDados();
    virtual void CarregaDadosSQLite() {}
    virtual void CarregaDadosPostgreSQL() {}
    virtual void CarregaDadosMySQL() {}
    virtual void CarregaDadosFirebird() {}
    // Sets the editor's texts and runs its family loader; called once, when the dialog is
    // first shown. What it throws reaches the application-wide handler and the dialog shows
    // with what was loaded.
    virtual void FormShow() {}

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet5 = nullptr; // the SQL page
    QToolBar *ToolBar5 = nullptr;
    QToolButton *btSalvarDDL = nullptr;
    QToolButton *btSelDDL = nullptr;
    QToolButton *btCopyDDL = nullptr;
    QCheckBox *CheckBox7 = nullptr;
    QsciScintilla *ScriptSQL = nullptr;
    QMenu *PopupDDL = nullptr;
    QAction *MenuItem1 = nullptr; // save
    QAction *MenuItem3 = nullptr; // select all
    QAction *MenuItem4 = nullptr; // copy
    QWidget *Panel1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // Execute
    QPushButton *BitBtn2 = nullptr; // Cancel

    void TabSheet5Show();
    // Leaving the SQL page (or another page the editor names): without hand changes the text
    // goes back to generated, rebuilt on the next visit.
    void TabSheet5Hide();
    void CheckBox7Change();
    void ScriptSQLPaint();
    void btSalvarDDLClick();
    void btSelDDLClick();
    void btCopyDDLClick();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    // Adds the SQL page as the last page of pages and the button panel below the dialog's
    // layout, binds the handlers and makes the first page current. resetPages: further pages
    // whose leaving resets the edit box.
    void montaMoldura(QTabWidget *pages, const StructureEditorTexts &texts, QList<QWidget *> resetPages = {});
    // The frame's captions and the save dialog's title from the language texts.
    void aplicaTextosMoldura();
    // Runs the script of Execute: ExecutaSQL on the calling thread, without the success sound.
    // True when it ran.
    virtual bool executaScript(const QString &script);
    // Puts a text into ScriptSQL that counts as no hand change.
    void mostraScript(const QString &text);
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paginaTrocada(int index);
    bool temAlteracoesManuais() const;

    StructureEditorTexts m_texts{};
    QString m_saveTitle;
    QList<QWidget *> m_resetPages;
    QWidget *m_paginaAnterior = nullptr;
    bool m_ignorarCheckBox = false;
    bool m_mostrado = false;
};

// The value of a name=value line of an editor's input list ("" when there is none).
QString valorDaLinha(const QStringList &linhas, const QString &nome);
