// Container lookup of a drawing specification and the report of a
// sub-element given to a container it does not declare.
#include "viewcore/drawing/vis_drawing.h"

#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/vis_container_interface.h"

#include <cstdio>
#include <cstring>
#include <string>

// Compares the text, not the pointers, so a name from another literal or buffer still matches.
int VisDrawing::getContainerId(char const* name) const
{
    for (int i = 0; i < containerNames.getSize(); ++i)
        if (std::strcmp(containerNames[i], name) == 0)
            return i;
    return -1;
}

// Searches a separate list, so a name found only here still gets -1 from getContainerId.
int VisDrawing::hasDummyContainer(char const* name) const
{
    for (int i = 0; i < dummyContainerNames.getSize(); ++i)
        if (std::strcmp(dummyContainerNames[i], name) == 0)
            return 1;
    return 0;
}

void VisDrawing::hideMissingContainer(char const* reporter, VisContainerInterface2* elem, char const* name) const
{
    if (!hasDummyContainer(name)) {
        vlError(VLString((std::string(reporter) + ": Container nicht gefunden VisAutoPatternCode").c_str()));
        std::printf("Container \"%s\" nicht gefunden! Vorhanden sind:\n", name);
        for (int i = 0; i < containerNames.getSize(); ++i)
            std::printf("%s\n", containerNames[i]);
        // Pushes the list out at once instead of leaving it in the output buffer.
        std::fflush(stdout);
    }
    // Only the position changes; size, align and buoy stay, so a later fit still shifts the
    // element from -20000.
    elem->position = VisIntVector(-20000, 0);
}
