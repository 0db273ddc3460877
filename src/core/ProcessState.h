#pragma once
// The one owner of the process-wide objects: the data module `dataModule` and the shared objects of
// DataModule.h (`languageTexts`, `serverConnection`, `scriptProcessor`, `QueryMeta`, `QueryAux`, and
// `temporaryConnection` for the length of one use). The globals are non-owning pointers into it;
// each is nullptr while its object does not exist. Main thread only; needs a QApplication.
//
// The only places that create or free these objects, in the program's order:
//
//   ProcessState::start();          // the splash's timer: `dataModule`, whose creation handler
//                                   //   (DataModule::initialise) creates languageTexts, serverConnection,
//                                   //   scriptProcessor, QueryMeta and QueryAux in that order
//   ProcessState::releaseShared();  // MainWindow::tearDownWindow: `serverConnection` disconnected, then
//                                   //   languageTexts, serverConnection, scriptProcessor, QueryMeta, QueryAux freed
//   ProcessState::finish();         // end of the program: whatever is left, then `dataModule`
//
//   {
//       TemporaryConnection temporary;     // a new `temporaryConnection`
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
    // Creates `dataModule` (when it does not exist yet) and puts the connection-state globals
    // (`connectedState`, `serverFamily`, `currentConnectionKind`, ...) back to their initial values.
    static void start();
    static bool started();

    // Disconnects `serverConnection` and frees languageTexts, serverConnection, scriptProcessor, QueryMeta and QueryAux,
    // in that order. `dataModule` stays. Nothing happens when they are already gone.
    static void releaseShared();

    // Frees `temporaryConnection`, the shared objects (as releaseShared) and then `dataModule`.
    static void finish();

    // Called by DataModule::initialise only: languageTexts, serverConnection (read committed), scriptProcessor,
    // QueryMeta and QueryAux (both read-only), in that order.
    static void createSharedObjects();

    // Frees a `temporaryConnection` left from before and creates a new one.
    static db::Connection &newTemporaryConnection();
    static void freeTemporaryConnection();

private:
    struct Objects;
    static Objects &objects();
};

// `temporaryConnection` for one use: created with the guard, freed with it.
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
