// The tests' client sockets: connected without a bind of their own.
#ifndef WEBVL_TESTS_CLIENT_SOCKET_H
#define WEBVL_TESTS_CLIENT_SOCKET_H

#include <tcl.h>

namespace vltest {
// Adds ::vltest::connect ?-async? ?-myaddr ADDR? HOST PORT, a client
// channel as `socket` opens it, the http package's socket command.
void addClientSocket(Tcl_Interp* interp);
}  // namespace vltest

#endif
