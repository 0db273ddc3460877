#pragma once
// The shared part of the views, routines, triggers and events pages: the page's list of the
// current database in its grid (clicks, multi-selection, double click to edit, right click for
// the pop-up), its prefix filter and refresh, the panel under the list that shows the current
// object's DDL (loaded only while shown), the DDL view's save / select all / copy, and the
// pop-up menu with the actions every such list has: refresh, new (a template in a new SQL
// editor tab), edit, drop, rename, comment, show / hide the panel, the CREATE and DROP
// scripts to a new editor tab or the clipboard. A subclass sets up its form, hands its
// widgets to setUpPage and writes what differs: the catalogue readers, the statements, the
// texts.
//
//   auto *page = new RoutinesPage(links, parent);
//   page->reload();             // after a connect or a database switch
//   page->clear();              // after a disconnect
#include "core/LanguageTexts.h"
#include "core/WebAddresses.h"
#include "mainwindow/ObjectGrid.h"
#include "mainwindow/RowIcons.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>

class QAction;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class QsciScintilla;
struct InterfaceText;
namespace db {
class Dataset;
}

class ObjectListPage : public QWidget {
    Q_OBJECT
public:
    // What a page needs from the rest of the window; the frame fills it in. Plain calls, not
    // signals: they run inside the page's own error handling (a server error of the data
    // tab's reset is reported by the refresh that asked for it), and one returns an answer.
    struct Links {
        // "May the data tab be reset?": false stops the action (the data tab keeps its edits).
        std::function<bool()> mayResetDataTab;
        // The data tab started afresh after its choice of tables and views changed.
        std::function<void()> resetDataTab;
        // The data tab's rows closed, before a drop reconnects.
        std::function<void()> closeDataTab;
        // The data tab opened on a table or view and brought to the front.
        std::function<void(const QString &)> showData;
        // Saves a DDL view's text to a file the user picks.
        std::function<void(QsciScintilla *)> saveDdl;
    };

    ~ObjectListPage() override;

    // The list's rows.
    db::Dataset *list() const { return m_list; }
    // Reads the list anew from the catalogue (MySQL family only), its filter emptied.
    // Failures of the reader propagate (db::SqlException).
    virtual void reload();
    // The refresh button: the list read again under the hourglass, then the panel loaded
    // once for the row it stands on; a server error is reported. A list that is one of the
    // data tab's choices asks the data tab first, starts it afresh and keeps its row number.
    void refresh();
    // Reads the current object's DDL into the DDL view (MySQL family only; empty when the
    // list is, or when the reader fails).
    void loadDdl();
    // The template of a new object in a new SQL editor tab.
    virtual void newObject() = 0;
    // After a disconnect: the list and the panel emptied.
    void clear();
    // After a disconnect: a shown panel hidden again, its button up.
    void hidePanel();
    // While false, moving through the list loads nothing: a reload of every list detaches
    // it and loads once at the end.
    void setFollowsSelection(bool follows);
    // What moving to the current row loads: the panel, when it is shown.
    void loadPanelForCurrentRow();
    // The tool bar laid out anew.
    void relayOutToolBar();
    // The page's texts in the language `texts`; the entries that found no widget.
    QStringList retranslate(const LanguageTexts &texts);

signals:
    // Enter in the filter.
    void filterReturnPressed();

protected:
    // The widgets of the subclass's form the shared part works on.
    struct Widgets {
        QTableView *grid;
        QLineEdit *filter;
        QWidget *toolBar;
        QToolButton *refreshButton, *editButton, *dropButton, *panelButton, *menuButton;
        // The panel under the list, in a splitter with it.
        QWidget *panel;
        QWidget *ddlToolBar;
        QsciScintilla *ddlView;
        QToolButton *saveDdlButton, *selectAllDdlButton, *copyDdlButton;
    };
    // What differs in the shared part.
    struct Kind {
        // The field that names an object.
        const char *nameField = nullptr;
        // The catalogue reader of the list.
        void (*readList)(QTableView *grid, db::Dataset *list) = nullptr;
        // The picture at the start of a row.
        RowIcon icon = RowIcon::Table;
        // The list's height when the panel first shows.
        int listHeight = 152;
        // Clicks change the selection mode only while the list is open.
        bool guardsClicks = false;
        // The comment item shows only for the families that keep a comment.
        bool commentWhereKept = false;
        // The scripts for the editor and the clipboard on every family, not the MySQL family only.
        bool everyFamily = false;
        // The list is one of the data tab's choices (the views): its refresh and drop ask
        // the data tab first.
        bool dataTabChoice = false;
        // The vendor's reference page item, when there is one.
        std::optional<web::ReferenceTopic> reference = std::nullopt;
        // The subclass's own texts.
        std::span<const InterfaceText> texts;
    };

    ObjectListPage(const Links &links, QWidget *parent);
    // Called by the subclass's constructor once its form is set up.
    void setUpPage(const Widgets &widgets, const Kind &kind);

    // The current object's DDL as the view shows it; failures of the reader propagate.
    virtual QString readDdl() const = 0;
    // What showing the panel loads, and hiding it empties.
    virtual void loadPanel();
    virtual void emptyPanel();
    // The actions of the tool bar and the pop-up.
    virtual void editObject() = 0;
    virtual void dropObjects() = 0;
    virtual void renameObject() = 0;
    virtual void editComment() = 0;
    // The current object's CREATE text (its DDL and ";") and its DROP statement.
    virtual QString createText() const = 0;
    virtual QString dropText() const = 0;
    // Items a subclass adds to the pop-up: after the comment item, and at the end of the
    // two scripts sub-menus.
    virtual void addItems(QMenu *popup);
    virtual void addScriptItems(QMenu *toEditor, QMenu *toClipboard);

    // The connection is of the MySQL family, the one whose catalogue the pages read.
    static bool isMySqlFamily();
    // The list has a current row to act on.
    bool hasCurrentRow() const;
    // The text of a field of the current row ("" without one).
    QString currentText(const char *field) const;
    // The list's filter emptied, before a reload.
    void clearFilter();
    // Asks for the new name of the current object; empty when the action ends (cancelled,
    // blank or the old name again).
    QString askNewName(const char *titleKey, const QString &oldName) const;
    // The comment of the current object edited in the memo editor, then the statement built
    // for it run (none when it is empty; a failure is reported), Firebird reconnected and the
    // list refreshed. Nothing when cancelled.
    void commentWith(const std::function<QString(const QString &comment)> &statement);
    // Asks which rows to drop and runs the script built from them; `many` and `one` are the
    // language keys of the questions, `success` of the box afterwards.
    void dropRows(const char *many, const char *one, const char *success,
                  const std::function<QString(const QList<int> &rows)> &script, bool reconnect);
    // The calls into the rest of the window.
    const Links &links() const { return m_links; }
    // Where the server replaces a routine or trigger in one statement, the edit text does so.
    static bool serverReplacesInOneStatement();

    void showEvent(QShowEvent *event) override;

private:
    void buildPopup();
    void connectDdl();
    void togglePanelShown();
    void filterChanged();
    void createToEditor();
    void dropToEditor();
    void createToClipboard();
    void dropToClipboard();

    Links m_links;
    db::Dataset *m_list = nullptr;
    // The selection handler: the panel loaded for the current row while shown.
    DataChangeLink m_selection;
    Widgets m_widgets{};
    Kind m_kind{};
    ObjectGrid *m_grid = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_commentAction = nullptr;
    QAction *m_panelAction = nullptr;
};
