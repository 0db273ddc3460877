#pragma once
// The foreign-key editor: creates a foreign key of a table or changes one from the local
// fields, the referenced table and its fields ticked in two grids and the update and delete
// rules; the DDL shows on the SQL page of the structure-editor frame (MySQL family only).
//
//   ForeignKeyEditor dialog;
//   dialog.tableName = "pedidos";
//   dialog.operation = "E";
//   dialog.foreignKeyData = {"nome=fk", "campos=b, a", "tabela_ref=p", "campos_ref=y, x", ...};
//   dialog.loadChoices({"id", "a", "b"});   // the table's fields
//   if (dialog.exec() == QDialog::Accepted) { /* reload the keys and the DDL */ }
//
// Pairs keep their stored order: the stored fields come first in both grids. A change that
// keeps the name drops the old key before adding the new one; when the add fails, the old key
// is created again and the user is told. Main thread only.
#include "tabledesigner/StructureEditorFrame.h"

#include <QPair>
#include <QStringList>
#include <memory>

namespace Ui {
class ForeignKeyEditor;
}
namespace db {
class Dataset;
}
namespace sql {
struct MySqlForeignKey;
}

class ForeignKeyEditor : public StructureEditorFrame {
    Q_OBJECT
public:
    explicit ForeignKeyEditor(QWidget *parent = nullptr);
    ~ForeignKeyEditor() override;

    std::unique_ptr<Ui::ForeignKeyEditor> ui;

    QString operation = QStringLiteral("I");
    // The foreign-key list's current row as name=value lines (empty for a new one).
    QStringList foreignKeyData;
    QString tableName;
    db::Dataset *keyFields = nullptr;        // local fields: marca, campo
    db::Dataset *referencedFields = nullptr; // referenced fields: marca, campo

    // The referenced-table choices: the tables of the current database (a foreign key references
    // no view).
    void loadReferencedTables();
    // The local fields; those of the stored list (as the table's DDL writes it) come first,
    // ticked, in its order.
    void loadFields(const QStringList &fields, const QString &keyColumns = {});
    // Chooses the referenced table and ticks its stored fields, first and in their order.
    void selectReferencedTable(const QString &table, const QString &referencedColumns);
    // What the openers fill: the referenced-table choices and the local fields; for an edit
    // also the name, the stored fields of both tables ticked and the rules, from foreignKeyData.
    void loadChoices(const QStringList &tableFields);

    QString buildMySqlScript() override;

    void prepare() override;
    void onReferencedTableChanged();
    void onForeignKeyPageLeft();

    QString dataValue(const QString &name) const;

protected:
    bool runScript(const QString &script) override;

private:
    sql::MySqlForeignKey mysqlForeignKey() const;
    // Splits a referenced table as the table's DDL writes it: "db.t" names a table of another
    // database unless the current database has a table of that very name.
    QPair<QString, QString> splitDatabaseAndTable(const QString &reference) const;
    void fillFieldList(db::Dataset *list, const QStringList &fields, const QString &stored);

    QStringList m_tables;
};

extern ForeignKeyEditor *activeForeignKeyEditor;
