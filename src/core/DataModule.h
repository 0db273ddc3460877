#pragma once
// The data module `DataModule` (one instance, `dm`) and the process-wide state every window shares.
//
// `dm` and the shared objects (`Idioma`, `Conexao`, ...) are owned by ProcessState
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
    db::Connection *dbDIDIDariv = nullptr;
    db::Query *tbConfigs = nullptr;
    db::Query *tbHosts = nullptr;

    // The SQL highlighter shared by every SQL editor and DDL view.
    QsciLexerSQL *sqlLexer = nullptr;
    // Character sets and collations; read only by the Firebird branches of the table designer.
    db::Dataset *CharCollations = nullptr;
    // Status icons of the connection and database lists.
    QList<QIcon> IconesStatus;

    // Pictures filled by the splash (index 0 of each list); built-in pictures until then.
    QPixmap imgAbertura;
    QPixmap imgVbanner;
    QPixmap imgLogo;
    QPixmap imgFundo;

    bool SelecionaGrupoConfig(const QString &Grupo);
    void ObtemConfig(const QString &Nome, bool UsaPadrao, QString &Valor);
    bool GravaConfig(const QString &Nome, const QString &Valor);

    static void ObtemCaminhoCurto(const QString &Caminho, QString &Resultado);

    // Copies every row of Origem (when it is open) into Destino; with CriaCampos, Destino first
    // takes Origem's field names and types. One reset of Destino for the whole copy.
    static void CopiaDataset(db::Dataset *Destino, db::Dataset *Origem, bool CriaCampos);

    // Text and list routines (DataModuleText.cpp). The case routines change ASCII letters and
    // the accented letters of Portuguese and Spanish only. Line-break styles: 0 CR LF, 1 LF,
    // 2 CR. None of them shows a message.
    static void ConverteMaiusculas(const QString &Texto, QString &Resultado);
    static void ConverteMinusculas(const QString &Texto, QString &Resultado);
    static void AlternaCaixa(const QString &Texto, QString &Resultado);
    static void ConverteQuebraLinha(const QString &Texto, int Tipo, QString &Resultado);
    static int DetectaQuebraLinha(const QString &Texto);
    // The names of ListaTabelas, then those of ListaVisoes.
    static void CarregaTabelasVisoes(QStringList &Lista);
    // The fields of a table of the current database, as "name :TYPE" entries with ComTipo;
    // a failure leaves the entries read so far.
    static void ListaCamposTabela(QStringList &Lista, const QString &Tabela, bool ComTipo);

    // Data tab queries (DataModuleQueries.cpp): each rewrites the SQL text of Consulta (the data
    // tab's query, bound to `Conexao`) with the builders of sql/DataQueries.h and reopens it.
    // Names are quoted for the connection's family and searched text is escaped on the live
    // connection.
    //
    // Orders by Campo, a quoted column optionally followed by " asc" or " desc"; a bare column
    // toggles the direction. Nothing happens unless Consulta is open and not empty; a failing
    // reopen throws db::SqlException.
    static void OrdenaConsulta(db::Query *Consulta, const QString &Campo);
    // Counts the rows of the table or view Tabela (unquoted), under the search condition
    // Condicao when one is given, on QueryAux: Total gets the count zero-padded to six digits
    // and TotalRegistros the count. Never throws: a failure gives "000000" and leaves
    // TotalRegistros as it was (and returns false). May run on a worker thread while the main
    // thread waits.
    static bool ContaRegistros(const QString &Tabela, QString &Total, const QString &Condicao = {});
    // The search condition over every column of the open Consulta for Texto ("" when Texto is
    // blank or no column can take it).
    static QString CondicaoPesquisa(const db::Query *Consulta, const QString &Texto);
    // Writes the search condition for Texto into Consulta, keeping its ordering and paging,
    // and reopens it; a blank Texto changes nothing. A failing reopen throws.
    static void PesquisaConsulta(db::Query *Consulta, const QString &Texto);
    // Drops the search condition from Consulta, keeping its ordering and paging, and reopens it.
    static void RemovePesquisaConsulta(db::Query *Consulta);
    // Drops the paging clause from Consulta and reopens it: every row.
    static void RemovePaginaConsulta(db::Query *Consulta);
    // Reopens Consulta on page Pagina (clamped to the pages Total rows fill, written back) of
    // PorPagina (at least 1) rows. A failing open puts the old text back, leaves Consulta
    // closed and throws nothing.
    static void PaginaConsulta(db::Query *Consulta, int PorPagina, qint64 &Pagina, qint64 Total);

    // The group the settings routines work on ("" before the first selection: every group).
    QString grupoSelecionado() const { return m_grupo; }

private:
    // Created and freed by ProcessState only.
    friend class ProcessState;
    DataModule();
    ~DataModule() override;

    // PastaUsuario, then the shared objects (ProcessState::createSharedObjects).
    void DataModuleCreate();
    // Visible row of tbConfigs whose "nome" equals Nome without regard to case, or -1.
    int linhaConfig(const QString &Nome);

    QString m_grupo;
};

extern DataModule *dm;

// The current value of a setting of the selected group ("" when there is none).
QString currentConfig(const QString &name);

// Owned by ProcessState. The one server connection: a stable object, reset (not destroyed)
// on disconnect.
extern db::Connection *Conexao;
extern db::Connection *ConexaoTemporaria;
extern db::ScriptProcessor *ProcessadorSQL;
extern db::Query *QueryMeta;
extern db::Query *QueryAux;
extern LanguageTexts *Idioma;

extern QString PastaUsuario;
inline const QString PastaConfig = QStringLiteral(".dididariv");
extern QString TipoBanco;
extern QString TipoConexao;
extern QString Conectado;
extern QString VersaoServidor;
extern QString ConjCaracConexao;
extern QString ColacaoConexao;
extern int LinhaBancoAtual;
extern qint64 TotalRegistros;
extern QString ListaTabelas, ListaVisoes, ListaCampos, ListaGatilhos, ListaFuncoes,
    ListaProcedimentos, ListaEventos, ListaColacoes;
extern QList<SqlEditorTab *> PaineisEditor;

extern const QString TiposMySQL;
extern const QString PalavrasChaveMySQL;
extern const QString FuncoesMySQL;

// The folder of the executable, ending with a separator: where "linguagens", "dididariv.db"
// and "master.db" are found.
QString executableFolder();
