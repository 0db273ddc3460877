/*
 * Opens a loopback socket that listens on a port the system picks and never accepts, so incoming
 * connections wait in the backlog until close() runs, which the destructor also calls.
 */
#include "SilentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

SilentServer::SilentServer()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose, and getsockname reads back the port it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // The sockets API takes the address through its generic type.
    auto *generic = reinterpret_cast<sockaddr *>(&address);
    if (::bind(fd, generic, length) != 0 || ::listen(fd, 8) != 0 || ::getsockname(fd, generic, &length) != 0) {
        ::close(fd);
        return;
    }
    m_port = ntohs(address.sin_port);
    m_socket = fd;
}

SilentServer::~SilentServer()
{
    close();
}

void SilentServer::close()
{
    // The exchange makes a second close(), from the destructor or another thread, see -1 and do
    // nothing.
    const int fd = m_socket.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}
