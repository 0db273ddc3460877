#pragma once
// The foreign-key editor: creates a foreign key of a table or changes one from the local
// fields, the referenced table and its fields ticked in two grids and the update and delete
// rules; the DDL shows on the SQL page of the structure-editor frame (MySQL family only).
//
//   TfInserirAlterarChavesEstr dialog;
//   dialog.NomeTabela = "pedidos";
//   dialog.Operacao = "E";
//   dialog.DadosChaveEstr = {"nome=fk", "campos=b, a", "tabela_ref=p", "campos_ref=y, x", ...};
//   dialog.PreencheCampos({"id", "a", "b"});   // the table's fields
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
class TfInserirAlterarChavesEstr;
}
namespace db {
class Dataset;
}
namespace sql {
struct MySqlForeignKey;
}

class TfInserirAlterarChavesEstr : public StructureEditorFrame {
    Q_OBJECT
public:
    explicit TfInserirAlterarChavesEstr(QWidget *parent = nullptr);
    ~TfInserirAlterarChavesEstr() override;

    std::unique_ptr<Ui::TfInserirAlterarChavesEstr> ui;

    QString Operacao = QStringLiteral("I");
    // The foreign-key list's current row as name=value lines (empty for a new one).
    QStringList DadosChaveEstr;
    QString NomeTabela;
    db::Dataset *mCamposChave = nullptr;     // local fields: marca, campo
    db::Dataset *mCamposChaveEstr = nullptr; // referenced fields: marca, campo

    // The referenced-table choices: the tables and views of the current database.
    void CarregaTabelasRef();
    // The local fields; those of the stored list (as the table's DDL writes it) come first,
    // ticked, in its order.
    void CarregaCampos(const QStringList &campos, const QString &camposDaChave = {});
    // Chooses the referenced table and ticks its stored fields, first and in their order.
    void SelecionaTabelaRef(const QString &tabela, const QString &camposRef);
    // What the openers fill: the referenced-table choices and the local fields; for an edit
    // also the name, the stored fields of both tables ticked and the rules, from DadosChaveEstr.
    void PreencheCampos(const QStringList &camposTabela);

    QString MontaScriptMySQL() override;

    void FormShow() override;
    void ComboBox2Change();
    void TabSheet1Hide();

    QString dado(const QString &nome) const;

protected:
    bool executaScript(const QString &script) override;

private:
    sql::MySqlForeignKey chaveMySQL() const;
    // Splits a referenced table as the table's DDL writes it: "db.t" names a table of another
    // database unless the current database has a table of that very name.
    QPair<QString, QString> bancoETabela(const QString &referencia) const;
    void preencheCampos(db::Dataset *lista, const QStringList &campos, const QString &armazenados);

    QStringList m_tabelas;
};

extern TfInserirAlterarChavesEstr *fInserirAlterarChavesEstr;
