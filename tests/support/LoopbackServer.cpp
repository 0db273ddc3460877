#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

namespace {

// Waits until `socket` is readable; false when `timeoutMs` passes first.
bool waitReadable(int socket, int timeoutMs)
{
    pollfd p{socket, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

} // namespace

bool LoopbackServer::Peer::readSome(QByteArray &out, qsizetype size, int timeoutMs)
{
    out.clear();
    if (!waitReadable(m_socket, timeoutMs))
        return false;
    QByteArray buffer(size, Qt::Uninitialized);
    // When recv returns 0 (closed) or an error, `out` stays empty and the call still returns true;
    // callers take that as a closed connection.
    const ssize_t n = ::recv(m_socket, buffer.data(), static_cast<size_t>(size), 0);
    if (n > 0) {
        out = buffer.left(n);
        m_received += out;
    }
    return true;
}

QByteArray LoopbackServer::Peer::read(qsizetype size, int timeoutMs)
{
    QByteArray all;
    // Short reads are joined, each asking only for what is still missing: 4 wanted and 3 arrived
    // means a second call for 1.
    while (all.size() < size) {
        QByteArray part;
        if (!readSome(part, size - all.size(), timeoutMs))
            throw std::runtime_error("the client stayed silent");
        if (part.isEmpty())
            throw std::runtime_error("the client closed the connection");
        all += part;
    }
    return all;
}

QByteArray LoopbackServer::Peer::readRest(int quietMs)
{
    QByteArray all;
    for (;;) {
        QByteArray part;
        // Ends on the first silent gap of `quietMs` or on close and returns what came so far; it
        // never throws.
        if (!readSome(part, 65536, quietMs) || part.isEmpty())
            return all;
        all += part;
    }
}

void LoopbackServer::Peer::write(const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(m_socket, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent),
                                 MSG_NOSIGNAL);
        if (n <= 0)
            throw std::runtime_error("the client closed the connection");
        sent += n;
    }
}

LoopbackServer::LoopbackServer(Conversation conversation)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        throw std::runtime_error("no socket for the stand-in server");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname reads the chosen one back into
    // `address`.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 1) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(m_listener);
        throw std::runtime_error("the stand-in server could not listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    // The thread starts only after m_port is set, and it takes the conversation by move.
    m_thread = std::thread([this, conversation = std::move(conversation)] { run(conversation); });
}

LoopbackServer::~LoopbackServer() { finish(); }

void LoopbackServer::run(const Conversation &conversation)
{
    // Gives up when no client connects within 20 seconds and leaves the reason for finish().
    if (!waitReadable(m_listener, 20000)) {
        m_failure = QStringLiteral("no client connected");
        return;
    }
    const int socket = ::accept(m_listener, nullptr, nullptr);
    if (socket < 0) {
        m_failure = QStringLiteral("accept failed");
        return;
    }
    Peer peer(socket);
    try {
        conversation(peer);
    } catch (const std::exception &e) {
        m_failure = QString::fromUtf8(e.what());
    }
    // Copied even after a thrown failure, so received() shows what the client sent up to that
    // point.
    m_received = peer.received();
    ::close(socket);
}

QString LoopbackServer::finish()
{
    // Only the first call finds the thread joinable; later calls just return the same failure
    // text.
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0) {
        ::close(m_listener);
        m_listener = -1;
    }
    return m_failure;
}

} // namespace testsupport
