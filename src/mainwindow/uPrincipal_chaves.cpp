// The key, foreign-key and table-options editors opened from the table's keys and foreign-keys
// tabs and the tables tool bar; after OK the keys and foreign keys (read from the table's DDL)
// or the table list are read again.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/ScreenCursor.h"
#include "core/uDados.h"
#include "db/Dataset.h"
#include "mainwindow/EditorDialogs.h"
#include "tabledesigner/ForeignKeyEditor.h"
#include "tabledesigner/KeyEditor.h"
#include "tabledesigner/TableOptionsEditor.h"

namespace {

// The table's fields with their types, in the field list's order.
QList<QPair<QString, QString>> camposComTipo(const db::Dataset *campos)
{
    // The pairs are (column 0, "tipo_campo") for each row in the list's order; a list without a
    // "tipo_campo" column gives every field an empty type instead of failing. For example, rows
    // id/int and nome/varchar(40) give {("id","int"), ("nome","varchar(40)")}.
    QList<QPair<QString, QString>> lista;
    // Looked up once: a negative index means the column is absent, and each type is then left
    // empty.
    const int tipo = campos->fieldIndex(QStringLiteral("tipo_campo"));
    for (int linha = 0; linha < campos->rowCount(); ++linha)
        lista.append({campos->text(linha, 0), tipo >= 0 ? campos->text(linha, tipo) : QString()});
    return lista;
}

// The field names only (column 0 of each row), for the foreign-key editor's choices; an empty
// field list gives no choices.
QStringList nomesDosCampos(const db::Dataset *campos)
{
    QStringList nomes;
    for (int linha = 0; linha < campos->rowCount(); ++linha)
        nomes << campos->text(linha, 0);
    return nomes;
}

} // namespace

// Buttons 2 and 3 open the key editor for a new key or the current one, 5 and 6 do the same for
// foreign keys, and the options button opens the table-options editor.
void TfrmInicial::ConectaAcoesChaves()
{
    connectHandler(ui->btNovaChave, &QToolButton::clicked, this, &TfrmInicial::ToolButton2Click);
    connectHandler(ui->btEditarChave, &QToolButton::clicked, this, &TfrmInicial::ToolButton3Click);
    connectHandler(ui->btNovoRelac, &QToolButton::clicked, this, &TfrmInicial::ToolButton5Click);
    connectHandler(ui->btEditarRelac, &QToolButton::clicked, this, &TfrmInicial::ToolButton6Click);
    connectHandler(ui->btEditarOpcoes, &QToolButton::clicked, this, &TfrmInicial::btEditarOpcoesTabelaClick);
}

// A new key needs a current table. The editor gets the table name, operation "I" and every field
// with its type before it is shown.
void TfrmInicial::ToolButton2Click()
{
    if (mTabelas->isEmpty())
        return;
    DialogoDeUmaVez<KeyEditor> chave(activeKeyEditor);
    chave.dialogo->tableName = mTabelas->fieldText(QStringLiteral("nome_tabela"));
    chave.dialogo->setWindowTitle(Idioma->value("nova_chave"));
    chave.dialogo->operation = QStringLiteral("I");
    chave.dialogo->loadFields(camposComTipo(mCampos));
    if (chave.dialogo->exec() != QDialog::Accepted)
        return;
    // After OK the keys and the DDL are read again, with mChaves as the list whose worked row is
    // restored.
    recarregaNaLinhaTrabalhada(mChaves, {}, [this] {
        AtualizaChavesTabela();
        AtualizaDDLTabela();
    });
}

// Edit needs a current key row; that row is handed over as data and its column 0 names the key in
// the title.
void TfrmInicial::ToolButton3Click()
{
    if (mChaves->isEmpty())
        return;
    DialogoDeUmaVez<KeyEditor> chave(activeKeyEditor);
    chave.dialogo->keyData = linhaComoDados(mChaves);
    chave.dialogo->tableName = mTabelas->fieldText(QStringLiteral("nome_tabela"));
    chave.dialogo->setWindowTitle(Idioma->value("editar_chave") + u' ' + mChaves->text(mChaves->recNo(), 0));
    chave.dialogo->operation = QStringLiteral("E");
    // The current key's "campos" text is passed with the field list, so the editor opens with this
    // key's fields.
    chave.dialogo->loadFields(camposComTipo(mCampos), mChaves->fieldText(QStringLiteral("campos")));
    if (chave.dialogo->exec() != QDialog::Accepted)
        return;
    recarregaNaLinhaTrabalhada(mChaves, {}, [this] {
        AtualizaChavesTabela();
        AtualizaDDLTabela();
    });
}

// Guarded on the table list, not the field list: a table without fields opens the editor with no
// choices.
void TfrmInicial::ToolButton5Click()
{
    if (mTabelas->isEmpty())
        return;
    DialogoDeUmaVez<ForeignKeyEditor> relac(activeForeignKeyEditor);
    relac.dialogo->tableName = mTabelas->fieldText(QStringLiteral("nome_tabela"));
    relac.dialogo->setWindowTitle(Idioma->value("novo_relac"));
    relac.dialogo->operation = QStringLiteral("I");
    relac.dialogo->loadChoices(nomesDosCampos(mCampos));
    if (relac.dialogo->exec() != QDialog::Accepted)
        return;
    // The same reload pair runs for foreign keys; only the list whose row is restored changes, to
    // mChavesEstr.
    recarregaNaLinhaTrabalhada(mChavesEstr, {}, [this] {
        AtualizaChavesTabela();
        AtualizaDDLTabela();
    });
}

void TfrmInicial::ToolButton6Click()
{
    if (mChavesEstr->isEmpty())
        return;
    DialogoDeUmaVez<ForeignKeyEditor> relac(activeForeignKeyEditor);
    // The current foreign-key row is handed over before the choices are loaded and the dialog
    // runs.
    relac.dialogo->foreignKeyData = linhaComoDados(mChavesEstr);
    relac.dialogo->tableName = mTabelas->fieldText(QStringLiteral("nome_tabela"));
    relac.dialogo->setWindowTitle(Idioma->value("editar_relac") + u' ' + mChavesEstr->text(mChavesEstr->recNo(), 0));
    relac.dialogo->operation = QStringLiteral("E");
    relac.dialogo->loadChoices(nomesDosCampos(mCampos));
    if (relac.dialogo->exec() != QDialog::Accepted)
        return;
    recarregaNaLinhaTrabalhada(mChavesEstr, {}, [this] {
        AtualizaChavesTabela();
        AtualizaDDLTabela();
    });
}

// The options editor receives the whole table list rather than one row. After OK the tables button
// is clicked, so the table list is reloaded the same way as a manual refresh.
void TfrmInicial::btEditarOpcoesTabelaClick()
{
    if (!mTabelas->active() || mTabelas->isEmpty())
        return;
    try {
        DialogoDeUmaVez<TableOptionsEditor> opcoes(activeTableOptionsEditor);
        opcoes.dialogo->tableList = mTabelas;
        if (opcoes.dialogo->exec() == QDialog::Accepted)
            ui->btAtualizaTabelas->click();
    } catch (const std::exception &e) {
        // Any std::exception from building or running the editor ends here; the cursor is reset
        // before the error message is shown.
        restoreDefaultCursor();
        showError(failureText("nao_possivel_acao_sql", QString::fromUtf8(e.what())));
    }
}
