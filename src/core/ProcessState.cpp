/*
 * Owning pointers live in one function-local Objects reached through objects(); the named globals
 * only point into it. Each function here sets or clears the owner and its global together, and
 * clears a global only while it still points at the owned object.
 */
#include "core/ProcessState.h"

#include "core/LanguageTexts.h"
#include "core/DataModule.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/ScriptProcessor.h"

struct ProcessState::Objects {
    DataModule *dataModule = nullptr;
    std::unique_ptr<LanguageTexts> language;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::ScriptProcessor> processor;
    std::unique_ptr<db::Query> queryMeta;
    std::unique_ptr<db::Query> queryAux;
    std::unique_ptr<db::Connection> temporary;
};

ProcessState::Objects &ProcessState::objects()
{
    // Built on first use and destroyed at exit; unique_ptr members still set then free their
    // objects, but dataModule is a raw pointer and is freed only by finish().
    static Objects owned;
    return owned;
}

namespace {

void resetConnectionState()
{
    serverFamily.clear();
    currentConnectionKind.clear();
    connectedState = QStringLiteral("nao");
    serverVersionText.clear();
    connectionCharset.clear();
    connectionCollation.clear();
    currentDatabaseRow = 0;
    countedRows = 0;
    for (QString *list : {&tableNameList, &viewNameList, &fieldNameList, &triggerNameList, &functionNameList,
                          &procedureNameList, &eventNameList, &collationNameList})
        list->clear();
    openEditorTabs.clear();
}

} // namespace

void ProcessState::start()
{
    Objects &o = objects();
    // A second start keeps the existing module and leaves the connection globals untouched.
    if (o.dataModule)
        return;
    resetConnectionState();
    o.dataModule = new DataModule;
    // Set before initialise, so code run inside it already finds the global.
    dataModule = o.dataModule;
    dataModule->initialise();
}

bool ProcessState::started()
{
    return objects().dataModule != nullptr;
}

void ProcessState::createSharedObjects()
{
    Objects &o = objects();
    // Frees any earlier set first, so the old connection is disconnected and the globals cleared
    // before the replacements are made.
    releaseShared();
    o.language = std::make_unique<LanguageTexts>();
    languageTexts = o.language.get();
    o.connection = std::make_unique<db::Connection>();
    serverConnection = o.connection.get();
    o.processor = std::make_unique<db::ScriptProcessor>();
    scriptProcessor = o.processor.get();
    o.queryMeta = std::make_unique<db::Query>();
    o.queryMeta->setReadOnly(true);
    QueryMeta = o.queryMeta.get();
    o.queryAux = std::make_unique<db::Query>();
    o.queryAux->setReadOnly(true);
    QueryAux = o.queryAux.get();
    serverConnection->setTransactIsolation(db::TransactionIsolation::ReadCommitted);
}

void ProcessState::releaseShared()
{
    Objects &o = objects();
    if (o.connection)
        o.connection->disconnect();
    // A global a test pointed elsewhere is left alone; one pointing into the owner is cleared.
    auto release = [](auto &owned, auto *&global) {
        if (global == owned.get())
            global = nullptr;
        owned.reset();
    };
    release(o.language, languageTexts);
    release(o.connection, serverConnection);
    release(o.processor, scriptProcessor);
    release(o.queryMeta, QueryMeta);
    release(o.queryAux, QueryAux);
}

void ProcessState::finish()
{
    Objects &o = objects();
    freeTemporaryConnection();
    releaseShared();
    // The slot is cleared before delete, so started() already returns false while the module's
    // destructor runs.
    DataModule *owned = o.dataModule;
    o.dataModule = nullptr;
    if (dataModule == owned)
        dataModule = nullptr;
    delete owned;
}

db::Connection &ProcessState::newTemporaryConnection()
{
    Objects &o = objects();
    // Freeing first means the old object is gone before the new one is made, so at most one owned
    // temporary connection exists.
    freeTemporaryConnection();
    o.temporary = std::make_unique<db::Connection>();
    temporaryConnection = o.temporary.get();
    return *o.temporary;
}

void ProcessState::freeTemporaryConnection()
{
    Objects &o = objects();
    if (temporaryConnection == o.temporary.get())
        temporaryConnection = nullptr;
    o.temporary.reset();
}

// The stored pointer stays valid only until the next newTemporaryConnection or
// freeTemporaryConnection, from anywhere.
TemporaryConnection::TemporaryConnection() : m_connection(&ProcessState::newTemporaryConnection()) {}

TemporaryConnection::~TemporaryConnection()
{
    ProcessState::freeTemporaryConnection();
}
