// The image fragment's size and its one "image" item: centred across its
// row, on the row's top edge.
#include "views/page/fragments.h"

namespace pg {

VLPoint imageSize(VLString const& image)
{
    VLPointArray size = vlMeasureImage(image);
    return VLPoint(size.getX(0, 0), size.getY(0, 0));
}

void drawImage(VLObjectPointer const& handle, VLString const& image, VLPoint const& size,
               VPDistributedListElement const& place)
{
    VPBox box;
    box.pad = VLPoint(0, 0);
    box.size(size);
    box.alignX = ALIGN_CENTER;
    box.alignY = ALIGN_SCALE;
    box.place(place.oPosition, place.oActualSize);
    vlCreateObject(handle, VL_WORD("image"), box.iPosition,
                   vlList(VL_WORD("-anchor"), VL_WORD("nw"), VL_WORD("-image"), image));
}

}  // namespace pg
