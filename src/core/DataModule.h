#pragma once
// The data module `DataModule` (one instance, `dataModule`) and the process-wide state every window shares.
//
// `dataModule` and the shared objects (`languageTexts`, `serverConnection`, ...) are owned by ProcessState
// (core/ProcessState.h), which creates and frees them; the globals below point into it. Main
// thread only; needs a QApplication (the highlighter and the pictures).
#include "core/LanguageTexts.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

class QsciLexerSQL;
class SqlEditorTab;

class DataModule : public QObject {
    Q_OBJECT
public:

    // Settings database and its two tables.
    db::Connection *settingsDatabase = nullptr;
    db::Query *settingsTable = nullptr;
    db::Query *hostsTable = nullptr;

    // The SQL highlighter shared by every SQL editor and DDL view.
    QsciLexerSQL *sqlLexer = nullptr;
    // Character sets and collations; read only by the Firebird branches of the table designer.
    db::Dataset *charsetCollationRows = nullptr;
    // Status icons of the connection and database lists.
    QList<QIcon> statusIcons;

    // Pictures filled by the splash (index 0 of each list); built-in pictures until then.
    QPixmap splashPicture;
    QPixmap bannerPicture;
    QPixmap logoPicture;
    QPixmap backgroundPicture;

    bool selectSettingsGroup(const QString &group);
    void readSetting(const QString &name, bool useDefault, QString &value);
    bool writeSetting(const QString &name, const QString &value);

    static void shortPath(const QString &path, QString &result);

    // Copies every row of `source` (when it is open) into `target`; with `createFields`, `target`
    // first takes the field names and types of `source`. One reset of `target` for the whole copy.
    static void copyDataset(db::Dataset *target, db::Dataset *source, bool createFields);

    // Text and list routines (DataModuleText.cpp). The case routines change ASCII letters and
    // the accented letters of Portuguese and Spanish only. Line-break styles: 0 CR LF, 1 LF,
    // 2 CR. None of them shows a message.
    static void toUpperText(const QString &text, QString &result);
    static void toLowerText(const QString &text, QString &result);
    static void toggleCase(const QString &text, QString &result);
    static void convertLineBreaks(const QString &text, int type, QString &result);
    static int detectLineBreaks(const QString &text);
    // The names of tableNameList, then those of viewNameList.
    static void tableAndViewNames(QStringList &list);
    // The fields of a table of the current database, as "name :TYPE" entries with `withType`;
    // a failure leaves the entries read so far.
    static void tableFieldNames(QStringList &list, const QString &table, bool withType);

    // Data tab queries (DataModuleQueries.cpp): each rewrites the SQL text of `query` (the
    // data tab's query, bound to `serverConnection`) with the builders of sql/DataQueries.h and reopens it.
    // Names are quoted for the connection's family and searched text is escaped on the live
    // connection.
    //
    // Orders by `field`, a quoted column optionally followed by " asc" or " desc"; a bare column
    // toggles the direction. Nothing happens unless `query` is open and not empty; a failing
    // reopen throws db::SqlException.
    static void orderQuery(db::Query *query, const QString &field);
    // Counts the rows of the table or view `table` (unquoted), under the search `condition`
    // when one is given, on QueryAux: `paddedTotal` gets the count zero-padded to six digits
    // and countedRows the count. Never throws: a failure gives "000000" and leaves
    // countedRows as it was (and returns false). May run on a worker thread while the main
    // thread waits.
    static bool countTableRows(const QString &table, QString &paddedTotal, const QString &condition = {});
    // The search condition over every column of the open `query` for `text` ("" when `text` is
    // blank or no column can take it).
    static QString querySearchCondition(const db::Query *query, const QString &text);
    // Writes the search condition for `text` into `query`, keeping its ordering and paging,
    // and reopens it; a blank `text` changes nothing. A failing reopen throws.
    static void searchQuery(db::Query *query, const QString &text);
    // Drops the search condition from `query`, keeping its ordering and paging, and reopens it.
    static void removeQuerySearch(db::Query *query);
    // Drops the paging clause from `query` and reopens it: every row.
    static void removeQueryPaging(db::Query *query);
    // Reopens `query` on page `page` (clamped to the pages `total` rows fill, written back) of
    // `perPage` (at least 1) rows. A failing open puts the old text back, leaves `query`
    // closed and throws nothing.
    static void pageQuery(db::Query *query, int perPage, qint64 &page, qint64 total);

    // The group the settings routines work on ("" before the first selection: every group).
    QString selectedGroup() const { return m_group; }

private:
    // Created and freed by ProcessState only.
    friend class ProcessState;
    DataModule();
    ~DataModule() override;

    // userFolder, then the shared objects (ProcessState::createSharedObjects).
    void initialise();
    // Visible row of settingsTable whose "nome" equals `name` without regard to case, or -1.
    int settingRow(const QString &name);

    QString m_group;
};

extern DataModule *dataModule;

// The current value of a setting of the selected group ("" when there is none).
QString currentSetting(const QString &name);

// Owned by ProcessState. The one server connection: a stable object, reset (not destroyed)
// on disconnect.
extern db::Connection *serverConnection;
extern db::Connection *temporaryConnection;
extern db::ScriptProcessor *scriptProcessor;
extern db::Query *QueryMeta;
extern db::Query *QueryAux;
extern LanguageTexts *languageTexts;

extern QString userFolder;
inline const QString settingsFolderName = QStringLiteral(".dididariv");
extern QString serverFamily;
extern QString currentConnectionKind;
extern QString connectedState;
extern QString serverVersionText;
extern QString connectionCharset;
extern QString connectionCollation;
extern int currentDatabaseRow;
extern qint64 countedRows;
extern QString tableNameList, viewNameList, fieldNameList, triggerNameList, functionNameList,
    procedureNameList, eventNameList, collationNameList;
extern QList<SqlEditorTab *> openEditorTabs;

extern const QString mySqlTypeNames;
extern const QString mySqlKeywords;
extern const QString mySqlFunctionNames;

// The folder of the executable, ending with a separator: where "linguagens", "dididariv.db"
// and "master.db" are found.
QString executableFolder();
