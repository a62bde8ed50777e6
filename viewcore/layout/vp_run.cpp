// The layout records of a view run: interfaces, placement records and
// transformations kept at fixed addresses until the run ends.
#include "viewcore/layout/vp_run.h"

VisContainerInterface2* VPRun::newInterface(VisIntVector preferedSize, VLObjectPointer const& handle)
{
    return &interfaces.emplace_back(preferedSize, handle);
}

VisContainerPosition2* VPRun::newPosition(VisContainerInterface2* element, char const* containerName)
{
    return &positions.emplace_back(element, containerName);
}

VisDrawingTrafo* VPRun::keep(std::unique_ptr<VisDrawingTrafo> trafo)
{
    trafos.push_back(std::move(trafo));
    return trafos.back().get();
}
