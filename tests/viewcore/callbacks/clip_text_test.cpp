// Text clipping: the text as it is, its longest fitting prefix with "..",
// or nothing; one measurement per candidate.
#include "viewcore/callbacks/callbacks.h"

#include "tests/viewcore/recorder_fixture.h"

namespace {

class ClipTextTest : public RecorderTest {};

TEST_F(ClipTextTest, FitsShortensOrDrops)
{
    // The recorder measures 7 units per character, 14 high.
    struct Case {
        char const* text;
        int maxX, maxY;
        char const* result;
        int measurements;
    };
    std::vector<Case> const cases = {
        {"Hello", 100, 20, "Hello", 1},
        {"Hello", 35, 14, "Hello", 1},           // exactly fits
        {"Hello", 100, 13, "", 1},               // too high, though wide enough
        {"Hello World", 50, 20, "Hello..", 7},    // 77 wide: prefixes of 10 down to 5 characters
        {"Hello World", 13, 20, "", 12},         // not even ".." (14) fits
        {"Hello World", 14, 20, "..", 12},       // only ".." fits
        {"", 0, 20, "", 1},
        {"Grüße", 28, 20, "Gr..", 4},            // cut at characters, not bytes
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NO_FATAL_FAILURE(loadRecorder());
        VLString clipped = vlClipText(c.text, "Helvetica 10", VLPoint(c.maxX, c.maxY));
        EXPECT_STREQ(clipped.getStringRep(), c.result);
        EXPECT_EQ(eval("llength [::rec::calls ::vlDraw::measure]"), std::to_string(c.measurements));
    }
}

TEST_F(ClipTextTest, EachCandidateIsMeasuredWithTheFont)
{
    EXPECT_STREQ(vlClipText("abcd", "Courier 8", VLPoint(25, 20)).getStringRep(), "a..");
    EXPECT_EQ(calls(), "{::vlDraw::measure abcd {Courier 8}} {::vlDraw::measure abc.. {Courier 8}}"
                       " {::vlDraw::measure ab.. {Courier 8}} {::vlDraw::measure a.. {Courier 8}}");
}

}  // namespace
