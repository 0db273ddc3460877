#include "core/ProcessState.h"

#include "core/LanguageTexts.h"
#include "core/DataModule.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"

struct ProcessState::Objects {
    DataModule *dataModule = nullptr;
    std::unique_ptr<LanguageTexts> idioma;
    std::unique_ptr<db::Connection> conexao;
    std::unique_ptr<db::ScriptProcessor> processador;
    std::unique_ptr<db::Query> queryMeta;
    std::unique_ptr<db::Query> queryAux;
    std::unique_ptr<db::Connection> temporaria;
};

ProcessState::Objects &ProcessState::objects()
{
    static Objects owned;
    return owned;
}

namespace {

void resetConnectionState()
{
    TipoBanco.clear();
    TipoConexao.clear();
    Conectado = QStringLiteral("nao");
    VersaoServidor.clear();
    ConjCaracConexao.clear();
    ColacaoConexao.clear();
    LinhaBancoAtual = 0;
    TotalRegistros = 0;
    for (QString *list : {&ListaTabelas, &ListaVisoes, &ListaCampos, &ListaGatilhos, &ListaFuncoes,
                          &ListaProcedimentos, &ListaEventos, &ListaColacoes})
        list->clear();
    PaineisEditor.clear();
}

} // namespace

void ProcessState::start()
{
    Objects &o = objects();
    if (o.dataModule)
        return;
    resetConnectionState();
    o.dataModule = new DataModule;
    dm = o.dataModule;
    dm->DataModuleCreate();
}

bool ProcessState::started()
{
    return objects().dataModule != nullptr;
}

void ProcessState::createSharedObjects()
{
    Objects &o = objects();
    releaseShared();
    o.idioma = std::make_unique<LanguageTexts>();
    Idioma = o.idioma.get();
    o.conexao = std::make_unique<db::Connection>();
    Conexao = o.conexao.get();
    o.processador = std::make_unique<db::ScriptProcessor>();
    ProcessadorSQL = o.processador.get();
    o.queryMeta = std::make_unique<db::Query>();
    o.queryMeta->setReadOnly(true);
    QueryMeta = o.queryMeta.get();
    o.queryAux = std::make_unique<db::Query>();
    o.queryAux->setReadOnly(true);
    QueryAux = o.queryAux.get();
    Conexao->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
}

void ProcessState::releaseShared()
{
    Objects &o = objects();
    if (o.conexao)
        o.conexao->disconnect();
    // A global a test pointed elsewhere is left alone; one pointing into the owner is cleared.
    auto release = [](auto &owned, auto *&global) {
        if (global == owned.get())
            global = nullptr;
        owned.reset();
    };
    release(o.idioma, Idioma);
    release(o.conexao, Conexao);
    release(o.processador, ProcessadorSQL);
    release(o.queryMeta, QueryMeta);
    release(o.queryAux, QueryAux);
}

void ProcessState::finish()
{
    Objects &o = objects();
    freeTemporaryConnection();
    releaseShared();
    DataModule *dataModule = o.dataModule;
    o.dataModule = nullptr;
    if (dm == dataModule)
        dm = nullptr;
    delete dataModule;
}

db::Connection &ProcessState::newTemporaryConnection()
{
    Objects &o = objects();
    freeTemporaryConnection();
    o.temporaria = std::make_unique<db::Connection>();
    ConexaoTemporaria = o.temporaria.get();
    return *o.temporaria;
}

void ProcessState::freeTemporaryConnection()
{
    Objects &o = objects();
    if (ConexaoTemporaria == o.temporaria.get())
        ConexaoTemporaria = nullptr;
    o.temporaria.reset();
}

TemporaryConnection::TemporaryConnection() : m_connection(&ProcessState::newTemporaryConnection()) {}

TemporaryConnection::~TemporaryConnection()
{
    ProcessState::freeTemporaryConnection();
}
