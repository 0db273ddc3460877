#pragma once
// The data module `Tdm` (one instance, `dm`) and the process-wide state every window shares.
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
class TSqlScriptPainel;

class Tdm : public QObject {
    Q_OBJECT
public:

    // Settings database and its two tables.
    db::Connection *dbDIDIDariv = nullptr;
    db::Query *tbConfigs = nullptr;
    db::Query *tbHosts = nullptr;

    // The SQL highlighter shared by every SQL editor and DDL view.
    QsciLexerSQL *SynSQLSyn1 = nullptr;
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

    // Text and list routines (uDados_texto.cpp). The case routines change ASCII letters and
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

    // The group the settings routines work on ("" before the first selection: every group).
    QString grupoSelecionado() const { return m_grupo; }

private:
    // Created and freed by ProcessState only.
    friend class ProcessState;
    Tdm();
    ~Tdm() override;

    // PastaUsuario, then the shared objects (ProcessState::createSharedObjects).
    void DataModuleCreate();
    // Visible row of tbConfigs whose "nome" equals Nome without regard to case, or -1.
    int linhaConfig(const QString &Nome);

    QString m_grupo;
};

extern Tdm *dm;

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
extern QList<TSqlScriptPainel *> PaineisEditor;

extern const QString TiposMySQL;
extern const QString PalavrasChaveMySQL;
extern const QString FuncoesMySQL;

// The folder of the executable, ending with a separator: where "linguagens", "dididariv.db"
// and "master.db" are found.
QString executableFolder();
