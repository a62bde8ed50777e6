// Geometry values: reading coordinates, writing points, region corners,
// growing, overlap, alignment, ray intersections, scaling, the outline.
#include "runtime/geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

// Pins the results of point, point-array and region operations as short texts. Most cases are
// table rows with a function that builds its values, works on them and returns a string; a loop
// compares that with the expected text. Coordinates printed here through getX and getY show how a
// value reads as numbers, whereas getStringRep shows the list text, and the two can differ for
// input such as "12.7 -3.5". The later tables repeat such operations on values held as plain
// coordinates, which must not be distinguishable from values held as lists.
std::string pt(VLPoint const& p)
{
    return std::to_string(p.getX()) + " " + std::to_string(p.getY());
}

// Prints position and size, although the region's own text is its two corners. The text "10 10 40
// 30" therefore appears here as "pos 10 10 size 30 20", and a second corner before the first gives
// a negative size.
std::string rg(VLRegion const& r)
{
    return "pos " + pt(r.getPos()) + " size " + pt(r.getSize());
}

// Takes width and height. The VLRegion constructor with four numbers takes two corners instead:
// region(1, 2, 3, 4) has the text "1 2 4 6", VLRegion(1, 2, 3, 4) the text "1 2 3 4".
VLRegion region(int x, int y, int w, int h)
{
    return VLRegion(VLPoint(x, y), VLPoint(w, h));
}

// The result is a function, so building the table computes nothing; a row runs when the loop
// reaches it, and a failure is reported under its text in what.
struct Case {
    char const* what;
    std::function<std::string()> result;
    char const* expected;
};

// The rows on arrays fix the edges of indexing. Setting point 2 of an empty array fills points 0
// and 1 with zeros, and five numbers make 5 / 2 = 2 points with the last number ignored.
// removePoints takes a start and a count: a count past the end stops there and a start past the
// end removes nothing. A text with an unbalanced brace is no list, so it counts 0 points and
// changes leave it as it is.
TEST(Geometry, TableOfCases)
{
    // Reading a coordinate cuts towards zero, makes 0 of text that is no number, and clamps to the
    // int limits; sums, neg and div clamp likewise. scale works out the vector's length first: (3,
    // 4) has length 5, so scaling to 30 gives 18 and 24. For (-3, -4) the results -18 and -24
    // become -17 and -23, as when a half is added and the fraction cut. enlarge by 3 grows the
    // size by the full 3 but moves the position by 3 / 2 = 1.
    Case const cases[] = {
        {"point over 12.7 -3.5", [] { return pt(VLPoint(VLString("12.7 -3.5"))); }, "12 -3"},
        {"point over the empty text", [] { return pt(VLPoint(VLString(""))); }, "0 0"},
        {"point with no object", [] { return pt(VLPoint()); }, "0 0"},
        {"point over letters", [] { return pt(VLPoint(VLString("a 7"))); }, "0 7"},
        {"missing y", [] { return pt(VLPoint(VLString("5"))); }, "5 0"},
        {"hex and integer texts", [] { return pt(VLPoint(VLString("0x10 -8"))); }, "16 -8"},
        {"infinities and huge values clamp to the int limits",
         [] { return pt(VLPoint(VLString("Inf -Inf"))) + " " + pt(VLPoint(VLString("1e300 -1e300"))); },
         "2147483647 -2147483648 2147483647 -2147483648"},
        {"NaN is no number", [] { return pt(VLPoint(VLString("NaN 3"))); }, "0 3"},
        {"just beyond the int range",
         [] { return pt(VLPoint(VLString("2147483647.9 -2147483648.9"))); }, "2147483647 -2147483648"},
        {"default of a missing coordinate",
         [] { VLPointArray a(VLString("1 2")); return std::to_string(a.getX(1, 99)) + " " + std::to_string(a.getY(-1, 98)); },
         "99 98"},
        {"setXY grows with (0, 0)",
         [] { VLPointArray a; a.setXY(2, 5, 6); std::string s = a.getStringRep(); a.setXY(0, 7, 8); return s + " / " + a.getStringRep(); },
         "0 0 0 0 5 6 / 7 8 0 0 5 6"},
        {"append", [] { VLPointArray a(1, 2); a.append(VLPoint(3, 4)); a.append(5, 6); return std::string(a.getStringRep()); },
         "1 2 3 4 5 6"},
        {"five numbers are two points", [] { return std::to_string(VLPointArray(VLString("1 2 3 4 5")).getNumbPoints()); }, "2"},
        {"last of an empty array", [] { return pt(VLPointArray().getLast()); }, "0 0"},
        {"first and last", [] { VLPointArray a(1, 2, 3, 4); return pt(a.getFirst()) + " " + pt(a.getLast()); }, "1 2 3 4"},
        {"removePoints", [] { VLPointArray a(VLString("1 2 3 4 5 6 7 8")); a.removePoints(1, 2); VLPointArray b(VLString("1 2 3 4")); b.removePoints(1, 5); b.removePoints(4, 1); return std::string(a.getStringRep()) + " / " + b.getStringRep(); },
         "1 2 7 8 / 1 2"},
        {"a text that is no list stays unchanged",
         [] { VLPointArray a(VLString("{1 2")); a.setXY(0, 3, 4); a.removePoints(0, 1); return std::string(a.getStringRep()) + " " + std::to_string(a.getNumbPoints()); },
         "{1 2 0"},
        {"getValArgs", [] { char buf[32]; return std::string(VLPointArray(VLString("7.9 -2 4 4")).getValArgs(buf, sizeof buf)); }, "7 -2"},
        {"flip constructor and flip add", [] { return pt(VLPoint(1, 3, 4)) + " " + pt(VLPoint(0, 0).add(1, 5, 0)) + " " + pt(VLPoint(0, 3, 4)); }, "4 3 0 5 3 4"},
        {"flip getters", [] { VLPoint p(3, 4); return std::to_string(p.getX(1)) + " " + std::to_string(p.getY(1)) + " " + std::to_string(p.getX(0)); }, "4 3 3"},
        {"add sub neg max", [] { VLPoint a(1, 8), b(5, -2); return pt(a.add(b)) + " " + pt(a.sub(b)) + " " + pt(a.neg()) + " " + pt(vlMax(a, b)); },
         "6 6 -4 10 -1 -8 5 8"},
        {"div truncates toward zero", [] { return pt(VLPoint(5, 5).div(2)) + " " + pt(VLPoint(-5, 0).div(2)) + " " + pt(VLPoint(3, -3).div(-2)); }, "2 2 -2 0 -1 1"},
        {"sums clamp to the int range", [] { return pt(VLPoint(INT_MAX, INT_MIN).add(1, -1)) + " " + pt(VLPoint(INT_MIN, 0).neg()) + " " + pt(VLPoint(INT_MIN, 0).div(-1)); },
         "2147483647 -2147483648 2147483647 0 2147483647 0"},
        {"scale rounds, negative values too", [] { return pt(VLPoint(3, 4).scale(30)) + " " + pt(VLPoint(-3, -4).scale(30)); }, "18 24 -17 -23"},
        {"scale of the zero vector", [] { return pt(VLPoint(0, 0).scale(30)); }, "0 0"},
        {"scale of a huge vector", [] { return pt(VLPoint(INT_MAX, INT_MAX).scale(10)); }, "7 7"},
        {"getSquare", [] { return rg(VLPoint(10, 20).getSquare(3)); }, "pos 7 17 size 6 6"},
        {"equals and isZero", [] { return std::to_string(VLPoint(1, 2).equals(VLPoint(VLString("1.5 2")))) + std::to_string(VLPoint().isZero()) + std::to_string(VLPoint(0, 1).isZero()); }, "110"},
        {"region corners",
         [] { VLRegion r = region(10, 10, 30, 20); return pt(r.getPos2()) + " " + pt(r.getCenter()) + " " + pt(r.getPosNE()) + " " + pt(r.getPosSW()) + " " + pt(r.getPosN()) + " " + pt(r.getPosNW()) + " " + pt(r.getPosSE()); },
         "40 30 25 20 40 10 10 30 25 10 10 10 40 30"},
        {"region text is its two corners", [] { return std::string(region(10, 10, 30, 20).getStringRep()); }, "10 10 40 30"},
        {"region from points", [] { return rg(VLRegionFromPoints(VLPoint(5, 6), VLPoint(1, 2))); }, "pos 5 6 size -4 -4"},
        {"setPos keeps the second corner, setSize moves it",
         [] { VLRegion r = region(10, 10, 30, 20); r.setPos(VLPoint(0, 0)); std::string s = rg(r); r.setSize(VLPoint(5, 5)); r.setPos2(VLPoint(7, 8)); return s + " / " + rg(r); },
         "pos 0 0 size 40 30 / pos 0 0 size 7 8"},
        {"enlarge and shrink", [] { VLRegion r = region(10, 10, 30, 20); return rg(r.enlarge(VLPoint(3, 3))) + " / " + rg(r.shrink(VLPoint(3, 3))); },
         "pos 9 9 size 33 23 / pos 11 11 size 27 17"},
        {"doEnlargeR and doMove", [] { VLRegion r = region(10, 10, 30, 20); r.doEnlargeR(VLPoint(2, 3)); std::string s = rg(r); r.doMove(VLPoint(-10, 5)); return s + " / " + rg(r); },
         "pos 10 10 size 32 23 / pos 0 15 size 32 23"},
        {"region equals", [] { return std::to_string(region(1, 2, 3, 4).equals(VLRegionFromPoints(VLPoint(1, 2), VLPoint(4, 6)))) + std::to_string(region(1, 2, 3, 4).equals(region(1, 2, 3, 5))); }, "10"},
        {"touching regions do not intersect, one unit of overlap does",
         [] { VLRegion a = region(0, 0, 10, 10); return std::to_string(a.intersects(region(10, 0, 5, 5))) + std::to_string(a.intersects(region(0, 10, 5, 5))) + std::to_string(a.intersects(region(9, 9, 5, 5))) + std::to_string(a.intersects(region(-5, -5, 6, 6))) + std::to_string(a.intersects(region(2, 2, 1, 1))); },
         "00111"},
        {"align centre and bottom", [] { return rg(region(0, 0, 25, 40).align(VLPoint(10, 10), ALIGN_CENTER, ALIGN_BOTTOM)); }, "pos 7 30 size 10 10"},
        {"align scale", [] { return rg(region(0, 0, 25, 40).align(VLPoint(10, 10), ALIGN_SCALE, ALIGN_SCALE)); }, "pos 0 0 size 25 40"},
        {"align left and top", [] { return rg(region(5, 6, 25, 40).align(VLPoint(10, 10), ALIGN_LEFT, ALIGN_TOP)); }, "pos 5 6 size 10 10"},
        {"align right; a larger request sticks out", [] { return rg(region(0, 0, 25, 40).align(VLPoint(30, 50), ALIGN_RIGHT, ALIGN_CENTER)); }, "pos -5 -5 size 30 50"},
        {"ray with zero direction", [] { return pt(region(0, 0, 40, 20).getLineIntersectionPoint(VLPoint(0, 0))); }, "40 10"},
        {"ray to the right", [] { return pt(region(0, 0, 40, 20).getLineIntersectionPoint(VLPoint(10, 0))); }, "40 10"},
        {"ray upwards", [] { return pt(region(0, 0, 40, 20).getLineIntersectionPoint(VLPoint(0, -5))); }, "20 0"},
        {"ray diagonal", [] { return pt(region(0, 0, 40, 20).getLineIntersectionPoint(VLPoint(1, 1))); }, "30 20"},
        {"ray through a corner takes the side edge", [] { return pt(region(0, 0, 40, 20).getLineIntersectionPoint(VLPoint(-2, -1))); }, "0 0"},
        {"ray to the left and down", [] { return pt(region(0, 0, 40, 20).getLineIntersectionPoint(VLPoint(-4, 1))); }, "0 15"},
        {"vertical ray from a region of width 0", [] { return pt(region(0, 0, 0, 20).getLineIntersectionPoint(VLPoint(0, 7))); }, "0 20"},
        {"rays from a region of zero size", [] { VLRegion r = region(5, 5, 0, 0); return pt(r.getLineIntersectionPoint(VLPoint(0, 3))) + " " + pt(r.getLineIntersectionPoint(VLPoint(3, 0))) + " " + pt(r.getLineIntersectionPoint(VLPoint(1, 1))); },
         "5 5 5 5 5 5"},
        {"horizontal ray from a region of negative height", [] { return pt(region(0, 0, 10, -10).getLineIntersectionPoint(VLPoint(3, 0))); }, "10 -5"},
    };
    // Aligning 10 units centred in a width of 25 gives (25 - 10) / 2 = 7, and at the bottom of 40
    // gives 30; a request of 30 at the right gives 25 - 30 = -5. Rays start at the centre, (20,
    // 10) in the 40 by 20 region. Direction (1, 1) meets the lower edge after 10 units at (30,
    // 20), while (-4, 1) meets the left edge after 20 across and 5 down at (0, 15). A zero
    // direction acts like a ray to the right.
    for (Case const& c : cases)
        EXPECT_EQ(c.result(), c.expected) << c.what;
}

// A copy may share its object with the source until one of them is changed; a change must then
// give the changed value an object of its own.
TEST(Geometry, ChangesArePrivate)
{
    VLPoint a(1, 2);
    VLPoint b = a;
#if WEBVL_PLAIN_ALLOC
    EXPECT_FALSE(b.holds(a.getObj()));  // no table of shared points: each copy its own object
#else
    EXPECT_TRUE(b.holds(a.getObj()));  // the copy shares the point's object
#endif
    // Point 0 is overwritten, so the array stays one point long; a still holds 1 2 only if b
    // stopped sharing before the write.
    b.setXY(0, 3, 4);
    EXPECT_EQ(pt(a), "1 2");
    EXPECT_EQ(pt(b), "3 4");
    VLRegion r = region(0, 0, 10, 10);
    VLRegion copy = r;
    // The same rule for regions. Moving shifts both corners, so the copy reads 1 1 11 11 while the
    // source keeps its text.
    copy.doMove(VLPoint(1, 1));
    EXPECT_STREQ(r.getStringRep(), "0 0 10 10");
    EXPECT_STREQ(copy.getStringRep(), "1 1 11 11");
}

TEST(Geometry, InvalidAlignmentIsAProgrammingError)
{
    int pos = 0, size = 0;
    // Expects the process to end with a message naming the source file and the alignment code,
    // instead of a result computed from an unknown code. The call runs in a child process, so the
    // remaining tests go on.
    EXPECT_DEATH(VLRegion::doAlign(0, 10, 5, 4, &pos, &size), "region.cpp.*alignment code");
}

TEST(Geometry, RoundedRectangleOutline)
{
    // The arguments are two corners and a radius. The 20 points run along the top edge to the
    // right, down the right side, back along the bottom and up the left side, five to a side. On
    // the top edge they are the small inset 4, the radius 10, the middle 50, and the mirrored 90
    // and 96. Code that picks points by index depends on this order.
    EXPECT_STREQ(roundedRectanglePoints(0, 0, 100, 50, 10).getStringRep(),
                 "4 0 10 0 50 0 90 0 96 0 100 4 100 10 100 25 100 40 100 46 "
                 "96 50 90 50 50 50 10 50 4 50 0 46 0 40 0 25 0 10 0 4");
    // Radius 40 exceeds half the height: r = hh - 1 = 24, c = 9.
    VLPointArray high = roundedRectanglePoints(0, 0, 100, 50, 40);
    // The reduced radius changes positions but never the number of points, here still 4 * 5.
    EXPECT_EQ(high.getNumbPoints(), 20);
    // Point 8 is the fourth on the right side, at 50 - 24 = 26. It shows that the reduced radius
    // is used along the height as well as on the top edge.
    EXPECT_EQ(pt(high.getPoint(0)) + " " + pt(high.getPoint(1)) + " " + pt(high.getPoint(8)),
              "9 0 24 0 100 26");
    // The width test sees the result of the height test: hh = 50 keeps 40,
    // then hw = 10 gives r = 9, c = 3.
    VLPointArray narrow = roundedRectanglePoints(10, 20, 30, 120, 40);
    // The box reaches from x 10 to 30 and y 20 to 120. Point 0 lies at 10 + 3 = 13, point 3 at 30
    // - 9 = 21, and point 17, the middle of the left side, at 20 + 50 = 70.
    EXPECT_EQ(pt(narrow.getPoint(0)) + " " + pt(narrow.getPoint(3)) + " " + pt(narrow.getPoint(17)),
              "13 20 21 20 10 70");
}

}  // namespace

// A point held as its coordinates gives the same texts and lists as one
// held as a list: at and beyond the range held so, sliced to a value,
// read as a list, grown and emptied.
TEST(Geometry, HeldPointsAreTheirLists)
{
    // The first rows stand on either side of the limits 2^30 - 1 and -2^30, where the way of
    // holding a point changes and the text must not. Calling getObj() in the middle of a row makes
    // the object first, so the reads after it go through that object. Where keep holds the same
    // object, growing p must leave keep at "1 2". The arithmetic row reads 1.5 as 1: 10 + 1 - 3 =
    // 8 and 20 + 2 - 3 = 19.
    Case const cases[] = {
        {"limits of the held range", [] { return std::string(VLPoint((1 << 30) - 1, -(1 << 30)).getStringRep()); }, "1073741823 -1073741824"},
        {"just beyond", [] { return std::string(VLPoint(1 << 30, -(1 << 30) - 1).getStringRep()); }, "1073741824 -1073741825"},
        {"int limits", [] { return pt(VLPoint(INT_MAX, INT_MIN)); }, "2147483647 -2147483648"},
        {"x over the whole int range", [] { VLPoint p(INT_MIN, -1); VLPoint q(INT_MAX, -1); return std::string(p.getStringRep()) + " " + std::to_string(p.getX()) + " " + pt(q.sub(VLPoint(1, 0))); }, "-2147483648 -1 -2147483648 2147483646 -1"},
        {"y over the whole int range", [] { VLPoint p(-1, INT_MIN); VLPoint q(-1, INT_MAX); return std::string(p.getStringRep()) + " " + std::to_string(p.getY()) + " " + pt(q.sub(VLPoint(0, 1))); }, "-1 -2147483648 -2147483648 -1 2147483646"},
        {"as a value", [] { VLValue v = VLPoint(-5, 7); return std::string(v.getStringRep()); }, "-5 7"},
        {"as a list", [] { VLList l = VLPoint(3, -4); return std::to_string(l.getLength()) + " " + l.getIndex(1).getStringRep(); }, "2 -4"},
        {"in a call list", [] { return std::string(vlList(VLString("f"), VLPoint(1, 2), VLRegion(1, 2, 3, 4)).getStringRep()); }, "f {1 2} {1 2 3 4}"},
        {"grown", [] { VLPoint p(1, 2); VLPoint q = p; q.setXY(1, 3, 4); return std::string(p.getStringRep()) + " / " + q.getStringRep(); }, "1 2 / 1 2 3 4"},
        {"emptied", [] { VLPoint p(1, 2); p.removePoints(0, 1); return std::to_string(p.getNumbPoints()) + "[" + p.getStringRep() + "]"; }, "0[]"},
        {"arithmetic", [] { return pt(VLPoint(10, 20).add(VLPoint(VLString("1.5 2"))).sub(VLPoint(3, 3))); }, "8 19"},
        {"its object made, then read", [] { VLPoint p(3, -4); p.getObj(); return std::string(p.getStringRep()) + " " + std::to_string(p.getNumbPoints()) + " " + std::to_string(p.getX(1, -7)) + " " + pt(p); }, "3 -4 1 -7 3 -4"},
        {"its object shared, then grown", [] { VLPoint p(1, 2); p.getObj(); VLValue keep = p; p.setXY(1, 3, 4); return std::string(keep.getStringRep()) + " / " + p.getStringRep(); }, "1 2 / 1 2 3 4"},
        {"its object used as a list, then read", [] { VLPoint p(5, 6); VLList l = p; return std::to_string(l.getLength()) + " " + l.getIndex(0).getStringRep() + " " + pt(p); }, "2 5 5 6"},
        {"its object emptied", [] { VLPoint p(1, 2); p.getObj(); p.removePoints(0, 1); return std::to_string(p.getNumbPoints()) + "[" + p.getStringRep() + "]"; }, "0[]"},
    };
    // Expected texts are compared character by character, so a different spacing or number format
    // in one of the two forms fails as well as a wrong value.
    for (Case const& c : cases)
        EXPECT_EQ(c.result(), c.expected) << c.what;
}

// Four coordinates held as their integers give the texts and lists of the
// list of those integers: read, changed in place and when shared, used as
// a list, grown and shortened; a region given as plain text reads as ever.
TEST(Geometry, HeldRegionsAreTheirLists)
{
    // A region's text may already have been made when it is changed, so doMove and setPos must not
    // leave the old one in place. The rows copy the earlier text into a std::string first, which
    // keeps the comparison independent of the old buffer. Corners are not sorted: (1, 2) and (-3,
    // 4) stay in that order. Setting the second corner of an empty region fills the first with 0
    // 0. Moving the plain text "1 2.5 3 4" by (1, 0) writes whole numbers back, so 2.5 becomes 2.
    Case const cases[] = {
        {"int limits", [] { return std::string(VLRegion(INT_MIN, -1, 0, INT_MAX).getStringRep()); }, "-2147483648 -1 0 2147483647"},
        {"from two points", [] { return std::string(VLRegionFromPoints(VLPoint(1, 2), VLPoint(-3, 4)).getStringRep()); }, "1 2 -3 4"},
        {"second corner on nothing", [] { VLRegion r; r.setPos2(VLPoint(3, 4)); return std::string(r.getStringRep()); }, "0 0 3 4"},
        {"beyond the corners", [] { VLRegion r(1, 2, 3, 4); return std::to_string(r.getX(2, -7)) + " " + std::to_string(r.getNumbPoints()); }, "-7 2"},
        {"text made again after a change", [] { VLRegion r(1, 2, 3, 4); std::string before = r.getStringRep(); r.doMove(VLPoint(1, 1)); return before + " / " + r.getStringRep(); }, "1 2 3 4 / 2 3 4 5"},
        {"shared, then changed", [] { VLRegion r(1, 2, 3, 4); VLValue keep = r; r.setPos(VLPoint(0, 0)); return std::string(keep.getStringRep()) + " / " + r.getStringRep(); }, "1 2 3 4 / 0 0 3 4"},
        {"used as a list, then read", [] { VLRegion r(1, -2, 3, 4); VLList l = r; std::string n = std::to_string(l.getLength()) + " " + l.getIndex(3).getStringRep(); return n + " / " + rg(r); }, "4 4 / pos 1 -2 size 2 6"},
        {"a third point", [] { VLPointArray a(1, 2, 3, 4); a.append(5, 6); return std::to_string(a.getNumbPoints()) + " " + a.getStringRep(); }, "3 1 2 3 4 5 6"},
        {"a point removed", [] { VLPointArray a(1, 2, 3, 4); a.removePoints(0, 1); return std::string(a.getStringRep()); }, "3 4"},
        {"plain text moved", [] { VLRegion r(VLString("1 2.5 3 4")); r.doMove(VLPoint(1, 0)); return std::string(r.getStringRep()); }, "2 2 4 4"},
    };
    // A failed row does not end the loop, so one run shows which operations differ between the two
    // ways of holding a region.
    for (Case const& c : cases)
        EXPECT_EQ(c.result(), c.expected) << c.what;
}
