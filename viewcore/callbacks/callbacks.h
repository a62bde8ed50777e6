// The script call-back layer: every call from a view into the editor's
// scripts. Each wrapper builds a list of the command word and its
// arguments, one element each, evaluates it at global level and wraps the
// result; a failing script throws "Error while executing command: …".
// The plain wrappers are generated from viewcore/callbacks/callbacks.tbl; the line,
// text clipping and key wrappers are written out here.
#ifndef WEBVL_VIEWCORE_CALLBACKS_H
#define WEBVL_VIEWCORE_CALLBACKS_H

#include "runtime/deftable.h"
#include "runtime/geometry.h"
#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"

#include "viewcore/callbacks/callbacks.gen.h"

// Message levels of vlMessage.
constexpr int VL_NOTE = 0;
constexpr int VL_WARNING = 1;
constexpr int VL_ERROR = 2;

// Draws a connection line between two canvas regions, through the
// intermediate points held by the value attribute anchorPointsContext
// (relative to zeroPos; none when it is null), and the handles that edit
// them. Equal regions get a loop below the box. Returns the line's points.
VLPointArray vlCreateLine(VLObjectPointer const& treeContext, VLRegion const& fromRegion,
                          VLRegion const& toRegion, VLList const& attributes, VLPoint const& zeroPos,
                          VLObjectPointer const& anchorPointsContext);

// The text, or its longest prefix followed by ".." that fits maxSize, or
// the empty text.
VLString vlClipText(VLString const& text, VLString const& font, VLPoint const& maxSize);

// The element's definition-table key: the one stored in its "KEY" property
// when this process issued it, else a new key, stored there. Throws
// "Invalid pointer value: " and the text when "KEY" holds no pointer text.
DefTableKey vlKey(VLObjectPointer const& obj);

#endif
