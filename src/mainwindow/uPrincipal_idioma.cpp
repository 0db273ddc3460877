// The nine language handlers and the texts of the main window.
#include "mainwindow/uPrincipal.h"

#include "core/LibraryTranslations.h"
#include "core/Messages.h"
#include "core/RegionalSettings.h"
#include "core/uDados.h"
#include "ui_uPrincipal.h"

#include <QCoreApplication>

void TfrmInicial::mPortuguesClick()
{
    trocaIdioma(ui->mPortugues, {"portugues_brasil.dat", "pt_BR", "portugues", 32}, true);
}

void TfrmInicial::mInglesClick()
{
    trocaIdioma(ui->mIngles, {"ingles.dat", "en", "ingles", 32}, false);
}

void TfrmInicial::mEspanholClick()
{
    trocaIdioma(ui->mEspanhol, {"espanhol.dat", "es", "espanhol", 32}, false);
}

void TfrmInicial::mAlemaoClick()
{
    trocaIdioma(ui->mAlemao, {"alemao.dat", "de", "alemao", 50}, false);
}

void TfrmInicial::mRussoClick()
{
    trocaIdioma(ui->mRusso, {"russo.dat", "ru", "russo", 50}, false);
}

void TfrmInicial::mFrancesClick()
{
    trocaIdioma(ui->mFrances, {"frances.dat", "fr", "frances", 50}, false);
}

void TfrmInicial::mItalianoClick()
{
    trocaIdioma(ui->mItaliano, {"italiano.dat", "it", "italiano", 50}, false);
}

// Qt's own texts stay English for Japanese, as the forms library's did.
void TfrmInicial::mJaponesClick()
{
    trocaIdioma(ui->mJapones, {"japones.dat", "en", "japones", 50}, false);
}

void TfrmInicial::mChinesClick()
{
    trocaIdioma(ui->mChines, {"chines.dat", "zh_CN", "chines", 40}, false);
}

void TfrmInicial::trocaIdioma(QAction *item, const LanguageEntry &idioma, bool portuguesBrasil)
{
    if (Conexao && Conexao->connected()) {
        if (!askYesNo(Idioma->value("desc_para_alt_idioma")))
            return;
        ui->btConDesc->click();
        // A tool window that refused to close keeps the connection, and the language.
        if (Conexao && Conexao->connected())
            return;
    }

    // A language that could not be loaded is neither put in force nor saved.
    if (!Idioma->loadFromFile(executableFolder() + QStringLiteral("linguagens/")
                              + QString::fromLatin1(idioma.arquivo))) {
        showWarning(Idioma->value("nao_possivel_carregar_idioma"));
        return;
    }
    try {
        CarregaTraducoesBibliotecas(QString::fromLatin1(idioma.codigoQt));
        TraduzInterface();
        ui->btIrParaPagina->setFixedWidth(idioma.larguraIrParaPagina);
        for (QAction *outro : itensIdioma())
            outro->setChecked(outro == item);
    } catch (...) {
        showWarning(Idioma->value("nao_possivel_carregar_idioma"));
    }

    if (Tag == 0)
        return;
    bool gravado = false;
    try {
        gravado = dm->GravaConfig(QStringLiteral("idioma_atual"), QString::fromLatin1(idioma.palavra));
    } catch (...) {
        gravado = false;
    }
    if (!gravado)
        showWarning(Idioma->value("nao_possivel_salvar_conf_idioma"));

    if (askYesNo(Idioma->value("msg_at_conf_reg_idioma_at"))) {
        bool aplicado = false;
        try {
            aplicado = AplicaPadroesRegionaisIdioma(portuguesBrasil);
        } catch (...) {
            aplicado = false;
        }
        if (!aplicado)
            showWarning(Idioma->value("nao_possivel_rest_conf_reg_idioma"));
    }
}

void TfrmInicial::TraduzInterface()
{
    // 1. Month and day names of the format settings.
    AplicaNomesMesesDias();

    // 2. Main tool bar.
    ui->btConDesc->setText(Idioma->value("gerenciar"));
    ui->btConDesc->setToolTip(Idioma->value("gerenciar_hint"));
    ui->btScript->setText(Idioma->value("scriptssql"));
    ui->btNbanco->setText(Idioma->value("novo_banco"));
    ui->btNtabela->setText(Idioma->value("nova_tabela"));
    ui->btNvisao->setText(Idioma->value("nova_visao"));
    ui->btNrotina->setText(Idioma->value("nova_rotina"));
    ui->btNgatilho->setText(Idioma->value("novo_gatilho"));
    ui->btNevento->setText(Idioma->value("novo_evento"));
    ui->btNusuario->setText(Idioma->value("novo_usuario"));
    ui->btOutros->setText(Idioma->value("outros"));

    // Main menu.
    ui->mnArquivo->setTitle(Idioma->value("arquivo"));
    ui->mnExibir->setTitle(Idioma->value("exibir"));
    ui->mnFerramentas->setTitle(Idioma->value("ferramentas"));
    ui->MenuItem19->setText(Idioma->value("opcoes"));
    ui->mnAjuda->setTitle(Idioma->value("ajuda"));
    ui->MenuItem32->setText(Idioma->value("exec_admin"));
    ui->MenuItem35->setText(Idioma->value("barra_fer_normal"));
    ui->MenuItem34->setText(Idioma->value("barra_fer_reduzida"));
    ui->MenuItem36->setText(Idioma->value("exibir_painel_lateral"));
    ui->mnEditorScripts->setText(Idioma->value("ed_cons_scripts"));
    ui->MenuItem20->setTitle(Idioma->value("linguagem"));
    ui->mPortugues->setText(Idioma->value("pt_br"));
    ui->mIngles->setText(Idioma->value("ingles"));
    ui->mEspanhol->setText(Idioma->value("espanhol"));
    ui->mAlemao->setText(Idioma->value("alemao"));
    ui->mChines->setText(Idioma->value("chines"));
    ui->mFrances->setText(Idioma->value("frances"));
    ui->mItaliano->setText(Idioma->value("italiano"));
    ui->mJapones->setText(Idioma->value("japones"));
    ui->mRusso->setText(Idioma->value("russo"));
    ui->MenuItem8->setText(Idioma->value("manual"));
    ui->MenuItem11->setText(Idioma->value("web_site"));
    ui->MenuItem12->setText(Idioma->value("forum"));
    ui->MenuItem14->setText(Idioma->value("sobre"));
    ui->MenuItem204->setText(Idioma->value("lg_conexao"));
    ui->MenuItem17->setText(Idioma->value("conectar"));
    ui->MenuItem211b->setText(Idioma->value("reconectar"));
    ui->MenuItem212->setText(Idioma->value("desconectar"));
    ui->mnCriarNovo->setTitle(Idioma->value("criar_novo"));
    ui->mnNovoBanco->setText(Idioma->value("novo_banco"));
    ui->mnNovaTabela->setText(Idioma->value("nova_tabela"));
    ui->mnNovaVisao->setText(Idioma->value("nova_visao"));
    ui->mnNovaRotina->setText(Idioma->value("nova_rotina"));
    ui->mnNovoGatilho->setText(Idioma->value("novo_gatilho"));
    ui->mnNovoEvento->setText(Idioma->value("novo_evento"));
    ui->mnNovoUsuario->setText(Idioma->value("novo_usuario"));
    ui->mnExcluirBancos->setText(Idioma->value("exc_bancos"));
    ui->MenuItem231->setText(Idioma->value("exporta_db"));
    ui->mnAnotacoes->setText(Idioma->value("panotacoes"));
    ui->MenuItem82->setText(Idioma->value("ver_nova_versao"));
    ui->MenuItem27->setText(Idioma->value("sair"));

    // Pages and their tool buttons.
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->AbaInicio), Idioma->value("inicial"));
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->AbaTabelas), Idioma->value("tabelas"));
    ui->pgcPropTabela->setTabText(ui->pgcPropTabela->indexOf(ui->AbaCampos), Idioma->value("campos"));
    ui->pgVisoesProp->setTabText(ui->pgVisoesProp->indexOf(ui->AbaCamposVisoes), Idioma->value("campos"));
    ui->pgcPropTabela->setTabText(ui->pgcPropTabela->indexOf(ui->AbaChaves), Idioma->value("chaves"));
    ui->pgcPropTabela->setTabText(ui->pgcPropTabela->indexOf(ui->AbaRelacionamentos), Idioma->value("relacionamentos"));
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->AbaVisoes), Idioma->value("visoes"));
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->AbaRotinas), Idioma->value("rotinas"));
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->AbaGatilhos), Idioma->value("gatilhos"));
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->AbaEventos), Idioma->value("eventos"));
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->AbaUsuarios), Idioma->value("usuarios"));
    ui->PageControl1->setTabText(ui->PageControl1->indexOf(ui->AbaDados), Idioma->value("dados"));
    ui->pgBancosEsquemasConexoes->setTabText(ui->pgBancosEsquemasConexoes->indexOf(ui->TabSheet3), Idioma->value("servidor"));
    ui->pgBancosEsquemasConexoes->setTabText(ui->pgBancosEsquemasConexoes->indexOf(ui->TabSheet7), Idioma->value("conexoes"));
    ui->pgcPropTabela->setTabText(ui->pgcPropTabela->indexOf(ui->TabSheet8), QStringLiteral("DDL"));
    ui->pgVisoesProp->setTabText(ui->pgVisoesProp->indexOf(ui->AbaDDLVisao), QStringLiteral("DDL"));
    for (QToolButton *refrescar :
         {ui->btAtualizaBancos, ui->btAtualizaTabelas, ui->btAtualizarCampos, ui->btAtualizarChaves,
          ui->btAtualizarIndices, ui->btAtualizarRelac, ui->btAtualizarValidadores, ui->btAtualizaVisoes,
          ui->btAtualizaRotinas, ui->btAtualizarGatilhos, ui->btAtualizarEventos, ui->btAtualizarUsuarios,
          ui->btAtualizaGridDados})
        refrescar->setText(Idioma->value("refrescar"));
    ui->btExcluirBancos->setText(Idioma->value("excluir_bancos"));
    ui->btExcluirEsquemas->setText(Idioma->value("excluir_esquemas"));
    ui->btVerOcultProp->setText(Idioma->value("vo_propriedades"));
    ui->btVerOcultPropVisoes->setText(Idioma->value("vo_propriedades"));
    ui->btExcluirTabela->setText(Idioma->value("excluir_tabelas"));
    ui->btEditarOpcoes->setText(Idioma->value("editar_opcoes"));
    ui->btNovoCampo->setText(Idioma->value("novo_campo"));
    ui->btEditarCampo->setText(Idioma->value("editar_campo"));
    ui->btExcluirCampos->setText(Idioma->value("excluir_campos"));
    ui->btNovaChave->setText(Idioma->value("nova_chave"));
    ui->btEditarChave->setText(Idioma->value("editar_chave"));
    ui->btExcluirChaves->setText(Idioma->value("excluir_chaves"));
    ui->btNovoRelac->setText(Idioma->value("novo_relac"));
    ui->btEditarRelac->setText(Idioma->value("editar_relac"));
    ui->btExcluirRelac->setText(Idioma->value("excluir_relac"));
    ui->btEditarVisao->setText(Idioma->value("editar_visao"));
    ui->btExcluirVisao->setText(Idioma->value("excluir_visao"));
    ui->btEditarRotina->setText(Idioma->value("editar_rotina"));
    ui->btExcluirRotinas->setText(Idioma->value("excluir_rotinas"));
    ui->btVerOcultRotinaDDL->setText(Idioma->value("vo_ddl"));
    ui->btEditarGatilho->setText(Idioma->value("editar_gatilho"));
    ui->btExcluirGatilhos->setText(Idioma->value("excluir_gatilhos"));
    ui->btVerOcultGatilhoDDL->setText(Idioma->value("vo_ddl"));
    ui->btEditarEvento->setText(Idioma->value("editar_evento"));
    ui->btExcluirEventos->setText(Idioma->value("excluir_eventos"));
    ui->btVerOcultEventoDDL->setText(Idioma->value("vo_ddl"));
    ui->btEditarUsuario->setText(Idioma->value("editar_usuario"));
    ui->btExcluirUsuarios->setText(Idioma->value("excluir_usuarios"));
    for (QToolButton *menu : {ui->btMenuTabelas, ui->btMenuVisoes, ui->btMenuRotinas, ui->btMenuGatilhos,
                              ui->btMenuEventos, ui->btMenuUsuarios})
        menu->setText(Idioma->value("menu"));

    // Start page.
    ui->lbStatusInicial->setText(Idioma->value("status_con"));
    ui->lbInfoBd->setText(Idioma->value("info_bd"));
    ui->lbInfoCon->setText(Idioma->value("info_con"));
    ui->lbInfoRecursos->setText(Idioma->value("info_recursos"));
    ui->lbInfoRecTitulo1->setText(Idioma->value("info_rec_titulo1"));
    ui->lbInfoRecTexto1->setText(Idioma->value("info_rec_texto1"));
    ui->lbInfoRecTitulo2->setText(Idioma->value("info_rec_titulo2"));
    ui->lbInfoRecTexto2->setText(Idioma->value("info_rec_texto2"));
    ui->lbInfoRecTitulo3->setText(Idioma->value("info_rec_titulo3"));
    ui->lbInfoRecTexto3->setText(Idioma->value("info_rec_texto3"));
    ui->SpeedButton43->setText(Idioma->value("manual"));
    ui->SpeedButton4->setText(Idioma->value("web_site"));
    ui->SpeedButton42->setText(Idioma->value("forum"));

    // Data tab.
    ui->LabelTabelasVisoes->setText(Idioma->value("tabelas_visoes"));
    ui->LabelLT->setText(Idioma->value("total_de_reg"));
    ui->LabelRegPorPg->setText(Idioma->value("reg_por_pg"));
    ui->cbLimitarRegistros->setText(Idioma->value("Limitar"));
    ui->btIrParaPagina->setText(Idioma->value("ir"));
    ui->edFiltrar->setToolTip(Idioma->value("filtrar"));
    ui->btExportarDados->setToolTip(Idioma->value("exportar"));
    ui->btImprimirDados->setToolTip(Idioma->value("imprimir"));
    ui->btAplicaFiltro->setToolTip(Idioma->value("aplicar_filtro"));
    ui->btRemoveFiltro->setToolTip(Idioma->value("remover_filtro"));
    ui->btNovoGridDados->setToolTip(Idioma->value("inserir"));
    ui->btEditarGridDados->setToolTip(Idioma->value("editar"));
    ui->btSalvarGridDados->setToolTip(Idioma->value("salvar"));
    ui->btCancelarGridDados->setToolTip(Idioma->value("cancelar"));
    ui->btExcluirGridDados->setToolTip(Idioma->value("excluir"));
    ui->btCommitGridDados->setToolTip(Idioma->value("gravar_trans"));
    ui->btRollbackGridDados->setToolTip(Idioma->value("anular_trans"));
    ui->btCampoImagem->setToolTip(Idioma->value("vo_campo_blob"));
    ui->btCampoMemo->setToolTip(Idioma->value("vo_campo_memo"));
    ui->btOrdemAsc->setToolTip(Idioma->value("ordem_asc"));
    ui->btOrdemDesc->setToolTip(Idioma->value("ordem_desc"));
    ui->btCorAternaLinha->setToolTip(Idioma->value("cor_alt_grid"));
    const QStringList navegador = Idioma->value("bd_navegador").split(QLatin1Char(','));
    const QList<QToolButton *> botoesNavegador = {ui->btNavPrimeiro, ui->btNavAnterior, ui->btNavProximo,
                                                  ui->btNavUltimo,   ui->btNavInserir,  ui->btNavExcluir,
                                                  ui->btNavEditar,   ui->btNavGravar,   ui->btNavCancelar,
                                                  ui->btNavAtualizar};
    for (int i = 0; i < botoesNavegador.size(); ++i)
        botoesNavegador[i]->setToolTip(i < navegador.size() ? navegador[i].trimmed() : QString());

    // Connections page.
    if (ui->ComboBox1->count() > 0)
        ui->ComboBox1->setItemText(0, Idioma->value("todos"));
    m_tituloNome = Idioma->value("gcon_nome");
    m_tituloBanco = Idioma->value("gcon_banco");
    m_tituloTipo = Idioma->value("gcon_tipo");
    configuraGridConexoes();

    // Pop-up menus.
    MenuItem89->setText(Idioma->value("conectar"));
    MenuItem214->setText(Idioma->value("conectar"));
    MenuItem205->setText(Idioma->value("at_conexoes"));
    MenuItem234->setText(Idioma->value("exc_conexao"));
    MenuItem211c->setText(Idioma->value("reconectar"));
    MenuItem212c->setText(Idioma->value("desconectar"));
    MenuItem204c->setText(Idioma->value("abr_gerenc"));
    MenuItem211s->setText(Idioma->value("reconectar"));
    MenuItem212s->setText(Idioma->value("desconectar"));
    MenuItem204s->setText(Idioma->value("abr_gerenc"));
    MenuItemNovoBancoConexoes->setText(Idioma->value("criar_nbanco"));
    MenuItemNovoBancoServidor->setText(Idioma->value("criar_nbanco"));
    MenuItemAtBancos->setText(Idioma->value("at_bancos"));
    MenuItemManutencoes->setText(Idioma->value("manutencoes"));
    MenuItem1->setText(Idioma->value("salvar_sql"));
    MenuItem3->setText(Idioma->value("selecionar_tudo"));
    MenuItem4->setText(Idioma->value("copiar"));
    MenuItem41->setText(Idioma->value("mostrar_dados"));
    MenuItemExcluirDados->setText(Idioma->value("excluir_dados"));
    MenuItemScriptEditor->setText(Idioma->value("script_para_editor"));
    MenuItemScriptArea->setText(Idioma->value("script_para_area"));
    MenuItemRenomear->setText(Idioma->value("renomear"));
    MenuItemEditComent->setText(Idioma->value("edit_coment"));
    MenuItemVoDDL->setText(Idioma->value("vo_ddl"));
    MenuItem29->setText(Idioma->value("copiar"));
    MenuItem210->setText(Idioma->value("colar"));
    MenuItem211->setText(Idioma->value("valor_null"));

    // 3. The reduced tool bar lays its buttons out again with the new captions.
    QCoreApplication::processEvents();
    if (ui->MenuItem34->isChecked())
        ui->MenuItem34->trigger();

    // 4. Lay the window out anew. Only a window already on screen: at start-up this would
    // show the window early and run its first-show work.
    if (isVisible()) {
        hide();
        QCoreApplication::processEvents();
        show();
        QCoreApplication::processEvents();
    }
}
