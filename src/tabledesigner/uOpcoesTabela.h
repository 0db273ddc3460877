#pragma once
// The table-options editor: changes the name, comment, default collation (optionally
// converting the data), engine, row format, checksum, next auto-increment value, average row
// length, maximum rows and the MERGE options of one table. The script holds only what the
// user changed against the values as loaded; it shows on the SQL page of the structure-editor
// frame.
//
//   TfOpcoesTabela dialog;
//   dialog.Tabelas = mTabelas;            // its current row is the table
//   if (dialog.exec() == QDialog::Accepted) { /* refresh the table list */ }
//
// Cancel, Escape and the close box ask before dropping changes. Main thread only.
#include "tabledesigner/StructureEditorFrame.h"

#include <QHash>
#include <QMap>
#include <memory>

namespace Ui {
class TfOpcoesTabela;
}
namespace db {
class Dataset;
}

class TfOpcoesTabela : public StructureEditorFrame {
    Q_OBJECT
public:
    explicit TfOpcoesTabela(QWidget *parent = nullptr);
    ~TfOpcoesTabela() override;

    std::unique_ptr<Ui::TfOpcoesTabela> ui;

    // The main window's table list; its current row is the table to edit.
    db::Dataset *Tabelas = nullptr;
    // The table's name as loaded.
    QString TabelaAtual;
    // The option values as loaded, name=value.
    QMap<QString, QString> OpcoesOriginais;

    QString MontaScriptSQLite() override;
    QString MontaScriptMySQL() override;
    QString MontaScriptFirebird() override;

    void FormShow() override;
    void CarregaDadosMySQL() override;
    void CarregaDadosPostgreSQL() override;
    void CarregaDadosFirebird() override;
    void CarregaDadosSQLite() override;
    void cbMyEngineChange();
    // Asks "dtbop_23" when the builder has something to run; false keeps the dialog open.
    bool FormCloseQuery();

    void reject() override;

private:
    QString coluna(const char *nome) const;
    // Keeps only the family's page and the SQL page; the kept page is captioned "dtbop_0".
    void mantemPagina(QWidget *pagina);

    QHash<QString, QString> m_conjuntos; // collation -> character set
};

extern TfOpcoesTabela *fOpcoesTabela;
