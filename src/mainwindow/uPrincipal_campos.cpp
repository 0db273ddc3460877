// The field editor opened from the table's fields tab: a new field, editing the current one,
// and the reload of the fields and the DDL after OK.
#include "mainwindow/uPrincipal.h"

#include "core/Handlers.h"
#include "core/LanguageTexts.h"
#include "core/Messages.h"
#include "core/uDados.h"
#include "db/Dataset.h"
#include "mainwindow/EditorDialogs.h"
#include "tabledesigner/FieldEditor.h"

#include <QScopeGuard>

void TfrmInicial::ConectaAcoesCampos()
{
    connectHandler(ui->btNovoCampo, &QToolButton::clicked, this, &TfrmInicial::btNovoCampoClick);
    connectHandler(ui->btEditarCampo, &QToolButton::clicked, this, &TfrmInicial::btEditarCampoClick);
}

void TfrmInicial::btNovoCampoClick()
{
    if (mTabelas->isEmpty())
        return;
    DialogoDeUmaVez<FieldEditor> campo(activeFieldEditor);
    const QString tabela = mTabelas->fieldText(QStringLiteral("nome_tabela"));
    campo.dialogo->tableName = tabela;
    campo.dialogo->setWindowTitle(formatPercentS(Idioma->value("titulo_inc_novo_campo"), {tabela}));
    campo.dialogo->operation = QStringLiteral("I");
    if (campo.dialogo->exec() != QDialog::Accepted)
        return;
    recarregaNaLinhaTrabalhada(mCampos, {}, [this] {
        AtualizaCamposTabela();
        AtualizaDDLTabela();
    });
    tbDadosTag = 1;
}

void TfrmInicial::btEditarCampoClick()
{
    if (mCampos->isEmpty())
        return;
    DialogoDeUmaVez<FieldEditor> campo(activeFieldEditor);
    const bool sqlite = TipoBanco == QLatin1String("sqlite");
    if (sqlite)
        campo.dialogo->fieldList = mCampos;
    else
        campo.dialogo->fieldData = linhaComoDados(mCampos);
    const QString tabela = mTabelas->fieldText(QStringLiteral("nome_tabela"));
    campo.dialogo->tableName = tabela;
    campo.dialogo->setWindowTitle(Idioma->value("editar") + u' ' + tabela + u'.' + mCampos->text(mCampos->recNo(), 0));
    campo.dialogo->operation = QStringLiteral("E");
    const int linha = mCampos->recNo();
    // Whatever the result, the field list returns to the row that was edited.
    const auto volta = qScopeGuard([this, linha, sqlite] {
        if (sqlite) {
            AtualizaCamposTabela();
            AtualizaDDLTabela();
        }
        if (linha >= 0 && linha < mCampos->rowCount())
            mCampos->setRecNo(linha);
    });
    if (campo.dialogo->exec() != QDialog::Accepted)
        return;
    if (!sqlite)
        AtualizaCamposTabela();
    AtualizaDDLTabela();
    // The data tab shows the table as it was: it starts again from no table (unless the user
    // keeps its pending changes).
    if (!PodeReabrirDados())
        return;
    GridDadosColEnterLigado = false;
    const auto religa = qScopeGuard([this] { GridDadosColEnterLigado = true; });
    tbDados->close();
    ui->edFiltrar->clear();
    tbDados->setFilter(QString());
    ui->cbTabelas->setCurrentIndex(-1);
}
