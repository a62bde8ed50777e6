// ::vltest::spawn and ::vltest::ended: a server of a test started in the
// background and its end told by waitpid() alone. A process read from
// /proc reads as another program while it is in the middle of its execve,
// and Tcl reaps the children of `exec ... &` at its next exec, after which
// the pid may name another process. A child of spawn is never reaped by
// Tcl: its pid stays its own, a zombie once it has ended, until ended
// reaps it and keeps its status.
#include "child_process.h"

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vltest {
namespace {

// Each child of spawn: its status once reaped, "" while it runs.
std::map<pid_t, std::string> children;

int spawnCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    if (objc < 3) {
        Tcl_WrongNumArgs(interp, 1, objv, "out program ?arg ...?");
        return TCL_ERROR;
    }
    Tcl_DString path;
    if (!Tcl_TranslateFileName(interp, Tcl_GetString(objv[1]), &path))
        return TCL_ERROR;
    int const out = open(Tcl_DStringValue(&path), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    Tcl_DStringFree(&path);
    if (out < 0) {
        Tcl_SetErrno(errno);
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("couldn't write \"%s\": %s", Tcl_GetString(objv[1]),
            Tcl_PosixError(interp)));
        return TCL_ERROR;
    }
    std::vector<char*> argv;
    for (int i = 2; i < objc; ++i)
        argv.push_back(Tcl_GetString(objv[i]));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, out, 2);
    // Every signal as the system gives it to a program, as Tcl's exec does:
    // Tcl ignores SIGPIPE, which a program would inherit.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    int const failure = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(out);
    if (failure != 0) {
        Tcl_SetErrno(failure);
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("couldn't execute \"%s\": %s", argv[0], Tcl_PosixError(interp)));
        return TCL_ERROR;
    }
    children[pid] = "";
    Tcl_SetObjResult(interp, Tcl_NewIntObj(pid));
    return TCL_OK;
}

// The pid of the command's one argument, or an error.
bool pidArg(Tcl_Interp* interp, int objc, Tcl_Obj* const objv[], pid_t& pid)
{
    int value = 0;
    if (objc != 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "pid");
        return false;
    }
    if (Tcl_GetIntFromObj(interp, objv[1], &value) != TCL_OK)
        return false;
    pid = value;
    return true;
}

int endedCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    pid_t pid = 0;
    if (!pidArg(interp, objc, objv, pid))
        return TCL_ERROR;
    auto const child = children.find(pid);
    if (child == children.end()) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("process %d was not started by ::vltest::spawn", static_cast<int>(pid)));
        return TCL_ERROR;
    }
    std::string& ended = child->second;
    int status = 0;
    pid_t reaped = 0;
    while (ended.empty() && (reaped = waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (ended.empty() && reaped < 0) {
        Tcl_SetErrno(errno);
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("waitpid %d: %s", static_cast<int>(pid), Tcl_PosixError(interp)));
        return TCL_ERROR;
    }
    if (ended.empty() && reaped == pid)
        ended = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                  : std::string("signal ") + Tcl_SignalId(WTERMSIG(status));
    Tcl_SetObjResult(interp, Tcl_NewStringObj(ended.c_str(), -1));
    return TCL_OK;
}

int spawnedCmd(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[])
{
    pid_t pid = 0;
    if (!pidArg(interp, objc, objv, pid))
        return TCL_ERROR;
    Tcl_SetObjResult(interp, Tcl_NewBooleanObj(children.count(pid) > 0));
    return TCL_OK;
}

}  // namespace

void addChildProcess(Tcl_Interp* interp)
{
    Tcl_CreateObjCommand(interp, "::vltest::spawn", spawnCmd, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "::vltest::ended", endedCmd, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "::vltest::spawned", spawnedCmd, nullptr, nullptr);
}

}  // namespace vltest
