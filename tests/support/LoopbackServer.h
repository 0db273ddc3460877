#pragma once
// A stand-in server for tests that play the server's side of a wire protocol: it listens on a
// free port of 127.0.0.1, accepts one client and runs the conversation on a thread of its own,
// so the client under test may block in its connect or query calls meanwhile.
//
//   testsupport::LoopbackServer server([](testsupport::LoopbackServer::Peer &peer) {
//       peer.write(greeting);
//       const QByteArray answer = peer.read(4);
//   });
//   connectTo("127.0.0.1", server.port());
//   QCOMPARE(server.finish(), QString()); // what went wrong in the conversation, if anything
#include <QByteArray>
#include <QString>

#include <functional>
#include <thread>

namespace testsupport {

class LoopbackServer {
public:
    class Peer {
    public:
        explicit Peer(int socket) : m_socket(socket) {}
        // Exactly `size` bytes; throws std::runtime_error when the client closes or stays
        // silent for `timeoutMs`.
        QByteArray read(qsizetype size, int timeoutMs = 10000);
        // Whatever arrives until the client closes or stays silent for `quietMs`.
        QByteArray readRest(int quietMs);
        void write(const QByteArray &bytes);
        // Every byte the client sent so far.
        const QByteArray &received() const { return m_received; }

    private:
        // Up to `size` bytes into `out` (left empty when the client closed); false on time-out.
        bool readSome(QByteArray &out, qsizetype size, int timeoutMs);
        int m_socket;
        QByteArray m_received;
    };
    using Conversation = std::function<void(Peer &)>;

    explicit LoopbackServer(Conversation conversation);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    int port() const { return m_port; }
    // Waits for the conversation to end (the client gone or the conversation done) and gives
    // what failed in it; empty when nothing did.
    QString finish();
    // Every byte the client sent; call after finish().
    const QByteArray &received() const { return m_received; }

private:
    void run(const Conversation &conversation);

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    QString m_failure;
    QByteArray m_received;
};

} // namespace testsupport
