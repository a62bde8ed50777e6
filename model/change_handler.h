// A Tcl script that runs after changes of the nodes it is attached to.
#ifndef WEBVL_MODEL_CHANGE_HANDLER_H
#define WEBVL_MODEL_CHANGE_HANDLER_H

#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"

class ChangeHandler : public Tclinter_Object {
public:
    // Keeps the script value itself (shares its Tcl object).
    explicit ChangeHandler(VLValue aCmd);
    ~ChangeHandler() override;

    // Evaluates the script at global level and discards the result; a
    // script error throws "Error while executing command: " + the message.
    void invoke();
    VLValue const& getCmd() const { return cmd; }

private:
    VLValue cmd;
};

#endif
