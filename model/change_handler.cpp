// Change handlers: a script value evaluated on invoke().
#include "model/change_handler.h"

#include <utility>

ChangeHandler::ChangeHandler(VLValue aCmd) : cmd(std::move(aCmd)) {}

ChangeHandler::~ChangeHandler() = default;

void ChangeHandler::invoke()
{
    cmd.eval();
}
