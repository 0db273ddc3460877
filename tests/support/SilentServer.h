#pragma once
// A TCP port on 127.0.0.1 that takes connections and never answers: a client waiting for a
// server's greeting waits until close() (which resets the waiting connections) or its own
// time-out.
//
//   SilentServer silent;                        // listening now
//   host.port = silent.port();
//   std::thread([&] { sleep(...); silent.close(); }).detach();
#include <atomic>

class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    // 0 when no port could be opened.
    int port() const { return m_port; }
    // Stops listening; the connections not taken yet are reset. Callable from any thread.
    void close();

private:
    std::atomic<int> m_socket{-1};
    int m_port = 0;
};
