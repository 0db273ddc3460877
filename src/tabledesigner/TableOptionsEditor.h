#pragma once
// The table-options editor: changes the name, comment, default collation (optionally
// converting the data), engine, row format, checksum, next auto-increment value, average row
// length, maximum rows and the MERGE options of one table. The script holds only what the
// user changed against the values as loaded; it shows on the SQL page of the structure-editor
// frame.
//
//   TableOptionsEditor dialog;
//   dialog.tableList = tables;            // its current row is the table
//   if (dialog.exec() == QDialog::Accepted) { /* refresh the table list */ }
//
// Cancel, Escape and the close box ask before dropping changes. Main thread only.
#include "tabledesigner/StructureEditorFrame.h"

#include <QHash>
#include <QMap>
#include <memory>

namespace Ui {
class TableOptionsEditor;
}
namespace db {
class Dataset;
}

class TableOptionsEditor : public StructureEditorFrame {
    Q_OBJECT
public:
    explicit TableOptionsEditor(QWidget *parent = nullptr);
    ~TableOptionsEditor() override;

    std::unique_ptr<Ui::TableOptionsEditor> ui;

    // The main window's table list; its current row is the table to edit.
    db::Dataset *tableList = nullptr;
    // The table's name as loaded.
    QString currentTable;
    // The option values as loaded, name=value.
    QMap<QString, QString> originalOptions;

    QString buildSqliteScript() override;
    QString buildMySqlScript() override;
    QString buildFirebirdScript() override;

    void prepare() override;
    void loadMySql() override;
    void loadPostgres() override;
    void loadFirebird() override;
    void loadSqlite() override;
    void onEngineChanged();
    // Asks "dtbop_23" when the builder has something to run; false keeps the dialog open.
    bool canClose();

    void reject() override;

private:
    QString column(const char *name) const;
    // Keeps only the family's page and the SQL page; the kept page is captioned "dtbop_0".
    void keepPage(QWidget *page);

    QHash<QString, QString> m_charsets; // collation -> character set
};

extern TableOptionsEditor *activeTableOptionsEditor;
