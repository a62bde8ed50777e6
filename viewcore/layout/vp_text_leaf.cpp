// Measuring a text leaf, its interface for the parent's container, and the
// centred text item with its font and colour.
#include "viewcore/layout/vp_text_leaf.h"

#include "runtime/coordinate.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/vis_alignment.h"

namespace {

// The last font the scripts answered: an equal answer is held as its
// object, so that the text leaves of a tree share one object per font
// instead of each keeping an answer of its own (one object kept for the
// process; with WEBVL_PLAIN_ALLOC each leaf keeps its answer).
VLString const& sharedFont(VLString const& answer)
{
#if WEBVL_PLAIN_ALLOC
    return answer;
#else
    static VLString* const last = new VLString;
    if (!answer.equals(*last))
        *last = answer;
    return *last;
#endif
}

}  // namespace

void VPTextLeaf::setFont(char const* fontName) { askFont(VLString(fontName)); }

void VPTextLeaf::askFont(VLString const& fontDescr) { font = sharedFont(vlGetFont(fontDescr)); }

void VPTextLeaf::measure(VPRun& run, VLString const& value, char const* defaultText, char const* containerName,
                         VLPoint const& pad)
{
    text = value.isNull() ? VLString(defaultText) : value;
    box.pad = pad;
    // Held as its coordinates: the measure's list goes at once.
    box.size(vlMeasure(text, font).getFirst());
    VLPoint asked = box.oPreferedSize;
    interface = run.newInterface(VisIntVector(asked.getX(), asked.getY()), visNoNode());
    interface->align = VisIntVector(VisAlignScale, VisAlignScale);
    position = run.newPosition(interface, containerName);
}

void VPTextLeaf::draw(VLString const& color, VLObjectPointer const& handle)
{
    VLPoint size = interface->getSize_point();
    draw(interface->getPosition_point(), size, color, handle);
}

void VPTextLeaf::draw(VLPoint const& oPosition, VLPoint const& oActualSize, VLString const& color,
                      VLObjectPointer const& handle)
{
    box.place(oPosition, oActualSize);
    box.drawBackground(handle);
    // The position plus half the size, on ints as the point operations do it.
    int pos[2], size[2];
    box.iPosition.readCoords(pos, 2);
    box.iActualSize.readCoords(size, 2);
    VLPoint centre(coordFromWide(pos[0] + 0LL + size[0] / 2), coordFromWide(pos[1] + 0LL + size[1] / 2));
    vlCreateObject(handle, VL_WORD("text"), centre,
                   vlList(VL_WORD("-text"), text, VL_WORD("-anchor"), VL_WORD("c"), VL_WORD("-font"), font,
                          VL_WORD("-fill"), color));
}
