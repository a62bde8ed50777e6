// The model: tree nodes, change handlers, element-type descriptors and the
// generated element classes ME<type>.
#ifndef WEBVL_MODEL_MODEL_H
#define WEBVL_MODEL_MODEL_H

#include "model/change_handler.h"
#include "model/element_types.h"
#include "model/elements.gen.h"
#include "model/language_object.h"
#include "model/relation_object.h"
#include "model/structure_object.h"
#include "model/type_descriptor.h"

#endif
