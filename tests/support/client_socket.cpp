// ::vltest::connect: a TCP client channel whose local port the kernel picks
// at connect time. Tcl's `socket` binds to the wildcard address and port 0
// first, which fails "address already in use" once every ephemeral port has
// a socket (TIME-WAIT ones too), though a connect may share a local port
// with other peers. With -myaddr the socket is bound to the address alone
// (IP_BIND_ADDRESS_NO_PORT), its port again left to the connect. The
// connect blocks: the tests connect to loopback only, where it ends at
// once; -async is accepted as the http package passes it.
#include "client_socket.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vltest {
namespace {

// The addresses of host and port (port may be null), or null, with the
// error left in interp.
addrinfo* resolve(Tcl_Interp* interp, char const* host, char const* port)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int const code = getaddrinfo(host, port, &hints, &found);
    if (code != 0) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("couldn't open socket: %s", gai_strerror(code)));
        return nullptr;
    }
    return found;
}

// A socket of the address's family, bound to myaddr (of that family, its
// port left to the connect) when given, connected to it: the descriptor, or -1 with errno set.
int connectTo(addrinfo const* to, addrinfo const* myaddr)
{
    int const fd = socket(to->ai_family, to->ai_socktype | SOCK_CLOEXEC, to->ai_protocol);
    if (fd < 0)
        return -1;
    int const on = 1;
    bool const ok = !myaddr
        || (setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on) == 0
            && bind(fd, myaddr->ai_addr, myaddr->ai_addrlen) == 0);
    if (ok && connect(fd, to->ai_addr, to->ai_addrlen) == 0)
        return fd;
    int const saved = errno;
    close(fd);
    errno = saved;
    return -1;
}

int connectCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    char const* myaddr = nullptr;
    int i = 1;
    for (; i < objc - 2; ++i) {
        char const* option = Tcl_GetString(objv[i]);
        if (std::strcmp(option, "-async") == 0)
            continue;
        if (std::strcmp(option, "-myaddr") == 0 && i + 1 < objc - 2) {
            myaddr = Tcl_GetString(objv[++i]);
            continue;
        }
        break;
    }
    if (i != objc - 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "?-async? ?-myaddr addr? host port");
        return TCL_ERROR;
    }
    addrinfo* to = resolve(interp, Tcl_GetString(objv[objc - 2]), Tcl_GetString(objv[objc - 1]));
    if (!to)
        return TCL_ERROR;
    addrinfo* from = myaddr ? resolve(interp, myaddr, nullptr) : nullptr;
    if (myaddr && !from) {
        freeaddrinfo(to);
        return TCL_ERROR;
    }
    int fd = -1;
    errno = EAFNOSUPPORT;  // where no address of myaddr's family is the host's
    for (addrinfo* a = to; a && fd < 0; a = a->ai_next) {
        for (addrinfo* m = from; m && fd < 0; m = m->ai_next) {
            if (m->ai_family == a->ai_family)
                fd = connectTo(a, m);
        }
        if (!from)
            fd = connectTo(a, nullptr);
    }
    int const failure = errno;
    freeaddrinfo(to);
    if (from)
        freeaddrinfo(from);
    if (fd < 0) {
        Tcl_SetErrno(failure);
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("couldn't open socket: %s", Tcl_PosixError(interp)));
        return TCL_ERROR;
    }
    Tcl_Channel channel = Tcl_MakeTcpClientChannel(reinterpret_cast<ClientData>(static_cast<intptr_t>(fd)));
    Tcl_RegisterChannel(interp, channel);
    Tcl_SetObjResult(interp, Tcl_NewStringObj(Tcl_GetChannelName(channel), -1));
    return TCL_OK;
}

}  // namespace

void addClientSocket(Tcl_Interp* interp)
{
    Tcl_CreateObjCommand(interp, "::vltest::connect", connectCmd, nullptr, nullptr);
}

}  // namespace vltest
