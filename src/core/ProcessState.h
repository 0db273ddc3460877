#pragma once
// The one owner of the process-wide objects: the data module `dm` and the shared objects of
// DataModule.h (`Idioma`, `Conexao`, `ProcessadorSQL`, `QueryMeta`, `QueryAux`, and
// `ConexaoTemporaria` for the length of one use). The globals are non-owning pointers into it;
// each is nullptr while its object does not exist. Main thread only; needs a QApplication.
//
// The only places that create or free these objects, in the program's order:
//
//   ProcessState::start();          // the splash's timer: `dm`, whose creation handler
//                                   //   (DataModule::DataModuleCreate) creates Idioma, Conexao,
//                                   //   ProcessadorSQL, QueryMeta and QueryAux in that order
//   ProcessState::releaseShared();  // MainWindow::FormDestroy: `Conexao` disconnected, then
//                                   //   Idioma, Conexao, ProcessadorSQL, QueryMeta, QueryAux freed
//   ProcessState::finish();         // end of the program: whatever is left, then `dm`
//
//   {
//       TemporaryConnection temporary;     // a new `ConexaoTemporaria`
//       temporary->setProtocol("mysql-5"); // ...
//   }                                      // freed here, whatever happened
//
// Tests build the state the same way (start, then finish in cleanup).
#include <memory>

class DataModule;
class LanguageTexts;
namespace db {
class Connection;
class Query;
class ScriptProcessor;
} // namespace db

class ProcessState {
public:
    // Creates `dm` (when it does not exist yet) and puts the connection-state globals
    // (`Conectado`, `TipoBanco`, `TipoConexao`, ...) back to their initial values.
    static void start();
    static bool started();

    // Disconnects `Conexao` and frees Idioma, Conexao, ProcessadorSQL, QueryMeta and QueryAux,
    // in that order. `dm` stays. Nothing happens when they are already gone.
    static void releaseShared();

    // Frees `ConexaoTemporaria`, the shared objects (as releaseShared) and then `dm`.
    static void finish();

    // Called by DataModule::DataModuleCreate only: Idioma, Conexao (read committed), ProcessadorSQL,
    // QueryMeta and QueryAux (both read-only), in that order.
    static void createSharedObjects();

    // Frees a `ConexaoTemporaria` left from before and creates a new one.
    static db::Connection &newTemporaryConnection();
    static void freeTemporaryConnection();

private:
    struct Objects;
    static Objects &objects();
};

// `ConexaoTemporaria` for one use: created with the guard, freed with it.
class TemporaryConnection {
public:
    TemporaryConnection();
    ~TemporaryConnection();
    TemporaryConnection(const TemporaryConnection &) = delete;
    TemporaryConnection &operator=(const TemporaryConnection &) = delete;

    db::Connection &operator*() const { return *m_connection; }
    db::Connection *operator->() const { return m_connection; }

private:
    db::Connection *m_connection;
};
