#pragma once
// The data module `Tdm` (one instance, `dm`) and the process-wide state every window shares.
#include "core/LanguageTexts.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

class QsciLexerSQL;
class TSqlScriptPainel;

class Tdm : public QObject {
    Q_OBJECT
public:
    explicit Tdm(QObject *parent = nullptr);
    ~Tdm() override;

    // Settings database and its two tables.
    db::Connection *dbDIDIDariv = nullptr;
    db::Query *tbConfigs = nullptr;
    db::Query *tbHosts = nullptr;

    // Pictures filled by the splash (index 0 of each list).
    QPixmap imgAbertura;
    QPixmap imgVbanner;
    QPixmap imgLogo;
    QPixmap imgFundo;

    bool SelecionaGrupoConfig(const QString &Grupo);
    void ObtemConfig(const QString &Nome, bool UsaPadrao, QString &Valor);
    bool GravaConfig(const QString &Nome, const QString &Valor);

    static void ObtemCaminhoCurto(const QString &Caminho, QString &Resultado);

private:
    void DataModuleCreate();
};

extern Tdm *dm;

// The one server connection: a stable object, reset (not destroyed) on disconnect.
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
