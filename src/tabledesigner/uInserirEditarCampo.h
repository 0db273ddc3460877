#pragma once
// The field editor: adds a field (column) to a table or changes one, on a page per database
// family, and shows the DDL on the SQL page of the structure-editor frame.
//
//   TfInserirEditarCampo dialog;
//   dialog.NomeTabela = "clientes";
//   dialog.Operacao = "E";
//   dialog.DadosCampo = {"nome_campo=id", "tipo_campo=int", ...};   // the field list's row
//   if (dialog.exec() == QDialog::Accepted) { /* reload the fields and the DDL */ }
//
// The loader of the current family (`TipoBanco`) runs when the dialog is shown; in edit mode
// the MySQL loader also reads what the field list lacks (ColumnDetails.h) so that an edit of
// one property writes every other one back unchanged. Main thread only.
#include "sql/FieldStatements.h"
#include "tabledesigner/StructureEditorFrame.h"

#include <QStringList>
#include <memory>

namespace Ui {
class TfInserirEditarCampo;
}
namespace db {
class Dataset;
}

class TfInserirEditarCampo : public StructureEditorFrame {
    Q_OBJECT
public:
    explicit TfInserirEditarCampo(QWidget *parent = nullptr);
    ~TfInserirEditarCampo() override;

    std::unique_ptr<Ui::TfInserirEditarCampo> ui;

    // "I" new field, "E" edit an existing field.
    QString Operacao = QStringLiteral("I");
    // The field list's current row as name=value lines (empty for a new field).
    QStringList DadosCampo;
    QString NomeTabela;
    // SQLite, edit only: the main window's field list, its current row the field edited.
    db::Dataset *Campos = nullptr;
    // The MySQL clause of the field as loaded (edit only): Execute without a change runs nothing.
    QString ScriptReferencia;

    QString MontaScriptMySQL() override;
    QString MontaScriptFirebird() override;

    void FormShow() override;
    void CarregaDadosMySQL() override;
    void CarregaDadosPostgreSQL() override;
    void CarregaDadosSQLite() override;
    void CarregaDadosFirebird() override;

    void cbMyTipoChange();
    void cbPgTipoChange();
    void cbSqTipoChange();
    void cbFbTipoChange();
    void cbFbSubTipoChange();
    void cbFbTabCaracteresChange();
    void cbFbDominiosChange();
    void rbFbTipoBasicoChange();
    void rbFbDominioChange();
    void rbFbProcessadoChange();
    void RadioButton1Change();
    void RadioButton3Change();
    void CheckBox1Change();
    void CheckBox2Change();
    void CheckBox3Change();
    void CheckBox4Change();
    void CheckBox5Change();
    void CheckBox6Change();
    void TabSheet8Show();
    void TabSheet11Show();

    // The value of a DadosCampo line ("" when there is none).
    QString dado(const QString &nome) const;

private:
    sql::MySqlField camposMySQL() const;
    sql::FirebirdField camposFirebird() const;
    // The name of a new field: "new_field", or with a date-time suffix when the table has one.
    QString nomeNovoCampo() const;
    // Copies the values the Firebird kinds share from the notebook page being left.
    void copiaValoresFirebird(int destino);

    int m_paginaFirebird = 0;
    // Edit, MySQL: what the field list lacks, read from the server.
    QString m_padraoExpressao;
    // The default as loaded when the server holds it as a string literal.
    QString m_padraoLiteral;
    bool m_padraoEhLiteral = false;
    QString m_funcaoOnUpdate;
    QString m_expressaoGerada;
    QString m_tipoGerada;
    bool m_invisivel = false;
    bool m_comprimida = false;
    QString m_srid;
    QString m_check;
};

// The dialog while it is open.
extern TfInserirEditarCampo *fInserirEditarCampo;
