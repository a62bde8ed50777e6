// The drawing wrappers with steps of their own: connection lines with their
// anchor handles, and text clipping.
#include "viewcore/callbacks/callbacks.h"

// Works in three steps: it picks the route, draws it as one "line" object, then creates the
// handles. The returned points include the two border points as well as the anchors between them.
VLPointArray vlCreateLine(VLObjectPointer const& treeContext, VLRegion const& fromRegion,
                          VLRegion const& toRegion, VLList const& attributes, VLPoint const& zeroPos,
                          VLObjectPointer const& anchorPointsContext)
{
    VLPointArray points;
    bool withHandles = !anchorPointsContext.isNull();
    VLPointArray anchors;
    if (withHandles)
        anchors = VLPointArray(vlGetValue(anchorPointsContext));

    if (fromRegion.equals(toRegion)) {
        // A loop below the box; anchors are ignored and get no handles.
        VLPoint sw = fromRegion.getPosSW();
        // Half the width from the bottom-left corner gives the middle of the lower edge. For a box
        // from x 100 to 160, the loop runs through x 120, 110, 150 and 140.
        VLPoint c = sw.add(fromRegion.getSize().getX() / 2, 0);
        points.append(c.add(-10, 0));
        points.append(c.add(-20, 20));
        points.append(c.add(20, 20));
        points.append(c.add(10, 0));
        // The loop's inner points are not anchors, so handles on them would pass the scripts
        // indexes that match nothing drawn.
        withHandles = false;
    } else {
        VLPoint fromCenter = fromRegion.getCenter();
        VLPoint toCenter = toRegion.getCenter();
        int n = anchors.getNumbPoints();
        // Zero anchors also covers a non-null context whose list is empty; withHandles then stays
        // true, and the single segment still gets its handle for adding a point.
        if (n == 0) {
            // Centre to centre: the two points as one object at once.
            points = VLPointArray(fromRegion.getLineIntersectionPoint(toCenter.sub(fromCenter)),
                                  toRegion.getLineIntersectionPoint(fromCenter.sub(toCenter)));
        } else {
            // Stored anchors are relative to zeroPos, while the regions are in canvas coordinates,
            // so the shift must come before the directions below are formed.
            VLPointArray intermediate;
            for (int i = 0; i < n; ++i)
                intermediate.append(anchors.getPoint(i).add(zeroPos));
            // The direction runs from the box's centre to its nearest anchor, so the line leaves
            // the border towards that anchor and not towards the other box.
            points.append(fromRegion.getLineIntersectionPoint(intermediate.getFirst().sub(fromCenter)));
            for (int i = 0; i < n; ++i)
                points.append(intermediate.getPoint(i));
            points.append(toRegion.getLineIntersectionPoint(intermediate.getLast().sub(toCenter)));
        }
    }

    VLList select = vlList(VL_WORD("-width"), VL_WORD("2"), VL_WORD("-fill"), vlGetCfg(VL_WORD("selectionColor")));
    vlCreateObject(treeContext, VL_WORD("line"), points, attributes, select);

    if (withHandles) {
        int n = points.getNumbPoints();
        // Points 0 and n - 1 lie on the borders, so point i is anchor i - 1. Two anchors give n =
        // 4, and i = 1 and 2 name anchors 0 and 1.
        for (int i = 1; i <= n - 2; ++i) {
            VLList fkt = vlList(VL_WORD("vlDraw::attrRepositionFkt_adjustIntermediate"), zeroPos,
                                anchorPointsContext, VLInt(i - 1));
            VLList options = vlList(VL_WORD("-onDoubleClick"),
                                    vlList(VL_WORD("vlDraw::onDoubleClick_removeIntermediate"),
                                           anchorPointsContext, VLInt(i - 1)));
            vlCreateAttrReposition(anchorPointsContext, points.getPoint(i).getSquare(3), fkt, options);
        }
        // One handle per segment, at its middle. Index i equals the number of anchors before that
        // segment: with two anchors, the segments pass 0, 1 and 2.
        for (int i = 0; i <= n - 2; ++i) {
            VLPoint middle = VLRegionFromPoints(points.getPoint(i), points.getPoint(i + 1)).getCenter();
            VLList fkt = vlList(VL_WORD("vlDraw::attrRepositionFkt_addIntermediate"), zeroPos,
                                anchorPointsContext, VLInt(i));
            vlCreateAttrReposition(anchorPointsContext, middle.getSquare(2), fkt, VLList());
        }
    }
    return points;
}

// Height is tested once, on the whole text, because shortening is only meant to gain width.
VLString vlClipText(VLString const& text, VLString const& font, VLPoint const& maxSize)
{
    VLPoint size = vlMeasure(text, font);
    if (size.getY() > maxSize.getY())
        return VLString("");
    if (size.getX() <= maxSize.getX())
        return text;
    // Starts one character short, since the whole text was already too wide, and ends with ".."
    // alone at length 0. Going downwards makes the first fit the longest.
    for (int length = text.getLength() - 1; length >= 0; --length) {
        VLString candidate(text.getSubstring(0, length), VLString(".."));
        if (vlMeasure(candidate, font).getX() <= maxSize.getX())
            return candidate;
    }
    return VLString("");
}
