// What the generated ::c command procedures call: the model, the geometry
// and layout utilities, and the command template.
#ifndef WEBVL_TCLINTERFACE_COMMAND_OPERATIONS_H
#define WEBVL_TCLINTERFACE_COMMAND_OPERATIONS_H

#include "model/model.h"
#include "runtime/geometry.h"
#include "runtime/temporaries.h"
#include "tclinterface/command_template.h"
#include "viewcore/layout/line_coordinates.h"

#endif
