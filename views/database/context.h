// The working values of one database-view run: the drawing views' shared
// values (kit::DrawContext: the nearest elements, grants and offers, the
// list and the free area being visited, the lines' start region and
// origin) and the database box's title line between its two visits.
#ifndef WEBVL_VIEWS_DATABASE_CONTEXT_H
#define WEBVL_VIEWS_DATABASE_CONTEXT_H

#include "viewcore/visits/kit.h"
#include "views/database/dataBaseView_nodes.gen.h"

namespace dbv {

struct Context : kit::DrawContext {
    // The database box's title text and its line.
    VLString const* title = nullptr;
    VPTextLeaf titleLine;
};

inline Context& ctxOf(void* c) { return static_cast<Context&>(kit::ctxOf(c)); }

}  // namespace dbv

#endif
