// The code-output window sink; no view uses it. The pending line is a Tcl
// object held in the sink's destination.
#include "codegen/zat_window.h"

#include "codegen/zat_output.h"
#include "viewcore/callbacks/callbacks.h"

#include <cstring>

namespace {

VLValue* out_window = nullptr;

void append(ZatFilePtr sink, char const* text, int length)
{
    auto* line = static_cast<Tcl_Obj*>(sink->destinfo);
    if (!line) {
        line = Tcl_NewStringObj(text, length);
        Tcl_IncrRefCount(line);
        sink->destinfo = line;
    } else {
        Tcl_AppendToObj(line, text, length);
    }
}

void sendPending(ZatFilePtr sink)
{
    auto* line = static_cast<Tcl_Obj*>(sink->destinfo);
    if (!line)
        return;
    sink->destinfo = nullptr;
    SendOutput(VLValue(line));
    Tcl_DecrRefCount(line);
}

}  // namespace

void ZatOutPrintString(ZatFilePtr sink, char const* text)
{
    for (;;) {
        char const* lf = std::strchr(text, '\n');
        int length = static_cast<int>(lf ? lf - text : std::strlen(text));
        append(sink, text, length);
        if (!lf)
            return;
        sendPending(sink);
        text = lf + 1;
    }
}

void ZatOutPrintChar(ZatFilePtr sink, char c)
{
    if (c == '\n')
        sendPending(sink);
    else
        append(sink, &c, 1);
}

int SendOutput(VLValue line)
{
    try {
        return vlAddCodeOutputLine(out_window ? *out_window : VLValue(), line);
    } catch (VLString const&) {
        vlError(VLString("Error in CodeOutputWindow.fw"));
        return -1;
    }
}

void ZATOutWindow_i(_SZAT0* root, char const* title, VLValue rootElement)
{
    VLValue window = vlOpenCodeOutput(VLString(title), rootElement);
    out_window = &window;
    ZatFile_s* sink = NewZatFile(nullptr, &ZatOutPrintString);
    sink->PrintChar = &ZatOutPrintChar;
    ZATProcess(sink, root);
    out_window = nullptr;
    if (auto* pending = static_cast<Tcl_Obj*>(sink->destinfo))
        Tcl_DecrRefCount(pending);  // a line left at the end is not sent
    FreeZatFile(sink);
}

_SZAT0* ZATOutWindow(char const* title, _SZAT0* root)
{
    _SZAT0* node = ZATAddNL(root);
    VLString dest = vlGetParam(VLString("dest"));
    if (!isEmptyString(dest.getTempCharPtr()))
        ZATOutFile(dest.getTempCharPtr(), node);
    else
        ZATOutWindow_i(node, title, vlGetRootNode());
    return node;
}
