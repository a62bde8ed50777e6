// The common parts of every ::c command procedure: argument conversion,
// result conversion and the fixed wording of failures. The procedures
// themselves are generated from tclinterface/commands.tbl.
#ifndef WEBVL_TCLINTERFACE_COMMAND_TEMPLATE_H
#define WEBVL_TCLINTERFACE_COMMAND_TEMPLATE_H

#include "runtime/memo_cast.h"
#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"

#include <tcl.h>

namespace cmd {

// "Function '<name>' needs <n> parameters." as a static result.
int countError(Tcl_Interp* interp, char const* text);

// "Parameter <errorpos> is invalid: " or "Error during function execution: "
// followed by the thrown text.
int failure(Tcl_Interp* interp, int errorpos, char const* message);

// An object argument: a handle of a live object of class T (or derived).
[[noreturn]] void invalidType(Tcl_Obj* arg);
template <typename T>
T* objectParam(Tcl_Obj* arg)
{
    Tclinter_Object* object = VLObjectPointer::liveObject(arg);
    T* typed = memoDynamicCast<T>(object);
    if (!typed)
        invalidType(arg);
    return typed;
}

// Result conversions. A handle result takes over the interpreter's
// result object when nothing else holds it (the usual case). The object's
// own handle (Tclinter_Object::handle) is made at the same time, at the
// latest when a script makes the object, not by the first view run that
// shows it: made there, the handles stayed alive for the process beside
// the next views' runs, and the root view's first run after the page
// view's needed Tcl objects beyond all it had (BM_ViewsInTurn/10000:
// 10 400, 103 fresh pages). Giving the shared handle as the result instead
// takes getParent from 1.074 to 1.066 times the instructions of a bare
// command, with few and with 1 000 000 live objects.
inline void pointerResult(Tcl_Interp* interp, Tclinter_Object* object)
{
    if (object)
        object->handle();
    Tcl_Obj* result = Tcl_GetObjResult(interp);
    if (Tcl_IsShared(result))
        Tcl_SetObjResult(interp, TclVP_NewVoidPointerObj(object));
    else
        TclVP_SetVoidPointerObj(result, object);
}
template <typename T>
void handleResult(Tcl_Interp* interp, T* object)
{
    pointerResult(interp, object);  // the handle is the Tclinter_Object part
}
inline void booleanResult(Tcl_Interp* interp, bool b) { Tcl_SetObjResult(interp, Tcl_NewBooleanObj(b)); }
inline void integerResult(Tcl_Interp* interp, int i) { Tcl_SetObjResult(interp, Tcl_NewIntObj(i)); }
inline void stringResult(Tcl_Interp* interp, char const* s) { Tcl_SetObjResult(interp, Tcl_NewStringObj(s, -1)); }
inline void stringResult(Tcl_Interp* interp, VLValue const& v) { stringResult(interp, v.getStringRep()); }
// The returned value's own object, not a copy.
inline void valueResult(Tcl_Interp* interp, VLValue const& v) { Tcl_SetObjResult(interp, v.getObj()); }

}  // namespace cmd

#endif
