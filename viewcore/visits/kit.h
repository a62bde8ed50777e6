// The visit kit: the templates the views' generated visit instances and
// hand-written visits are made of.
#ifndef WEBVL_VIEWCORE_VISITS_KIT_H
#define WEBVL_VIEWCORE_VISITS_KIT_H

#include "viewcore/visits/connection_line.h"
#include "viewcore/visits/dialog_field.h"
#include "viewcore/visits/draw_context.h"
#include "viewcore/visits/element_box.h"
#include "viewcore/visits/flow_row.h"
#include "viewcore/visits/flow_text.h"
#include "viewcore/visits/free_area.h"
#include "viewcore/visits/grid_slot.h"
#include "viewcore/visits/list_slot.h"
#include "viewcore/visits/placed_box.h"
#include "viewcore/visits/table_grid.h"
#include "viewcore/visits/text_slot.h"

#endif
