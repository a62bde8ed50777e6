// The two free-placement areas of the database box and the visits their
// list cells and ends share.
#ifndef WEBVL_VIEWS_DATABASE_AREAS_H
#define WEBVL_VIEWS_DATABASE_AREAS_H

#include "views/database/context.h"

namespace dbv {

// What differs between the two areas.
struct Area {
    int index;                  // in the context's areas
    char const* sizeName;       // the database's size attribute, asked of the scripts
    char const* containerName;  // of the database drawing
};
constexpr Area kDataSources{0, "setSize", "dataSources"};
constexpr Area kModifications{1, "modifySetSize", "modifications"};

// Cell visit 2: the box's far corner folded after the rest of the list;
// end visit 2: the fold starts at (0, 0).
void foldCorner(NODEPTR node, Context& c);
inline void startFold(Context& c) { c.extent = VLPoint(); }

}  // namespace dbv

#endif
