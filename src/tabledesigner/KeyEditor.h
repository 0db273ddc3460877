#pragma once
// The key and index editor: creates a key or index of a table, or changes one, from the fields
// ticked in a grid and the key's kind; the DDL shows on the SQL page of the structure-editor
// frame (only the MySQL family builds any).
//
//   KeyEditor dialog;
//   dialog.tableName = "clientes";
//   dialog.operation = "E";
//   dialog.keyData = {"nome=k", "indice_unico=False", "campos=n DESC,email(20)", ...};
//   dialog.loadFields({{"id", "int"}, {"email", "varchar"}, {"n", "int"}}, "n DESC,email(20)");
//   if (dialog.exec() == QDialog::Accepted) { /* reload the keys and the DDL */ }
//
// An edited key's fields come first in the grid, in the key's order, with their prefix
// lengths and sort orders, so that Execute without a change sends nothing; what the editor
// does not show (the key's COMMENT, IGNORED, KEY_BLOCK_SIZE ...) is read from the table's DDL
// when the MySQL loader runs and written back with the changed key. Main thread only.
#include "tabledesigner/StructureEditorFrame.h"

#include <QPair>
#include <QStringList>
#include <memory>

namespace Ui {
class KeyEditor;
}
namespace db {
class Dataset;
}

class KeyEditor : public StructureEditorFrame {
    Q_OBJECT
public:
    explicit KeyEditor(QWidget *parent = nullptr);
    ~KeyEditor() override;

    std::unique_ptr<Ui::KeyEditor> ui;

    // "I" new key, "E" edit.
    QString operation = QStringLiteral("I");
    // The key list's current row as name=value lines; the MySQL loader adds the values it
    // shows (nome, tipo, algoritmo, comentario) as the reference for an unchanged key.
    QStringList keyData;
    QString tableName;
    // The key's fields: marca, campo, tamanho, permitir, ordem.
    db::Dataset *keyFields = nullptr;

    // Fills the grid with the table's fields (name, type as the field list gives it); the
    // fields of keyColumns (the stored column list) come first, ticked, in its order.
    void loadFields(const QList<QPair<QString, QString>> &fields, const QString &keyColumns = {});

    QString buildMySqlScript() override;

    void prepare() override;
    void loadMySql() override;
    void loadPostgres() override;
    void loadFirebird() override;
    void loadSqlite() override;
    void onKeyFieldPosting();
    void onMoveUp();
    void onMoveDown();
    void onTickAll();
    void onUntickAll();
    void onPrimaryKeyToggled();

    QString dataValue(const QString &name) const;

private:
    void setDataValue(const QString &name, const QString &value);

    // Edit, MySQL: the stored key's options the editor does not show, read from the table's DDL.
    QString m_options;
};

extern KeyEditor *activeKeyEditor;
