// The heading's font by its level.
#include "views/page/components.h"

namespace pg {

// Maps a heading level to a Courier font: 0 to 4 give size 20 - 2 * level, so 3 gives 14; others,
// negatives included, give 10.
VLString const& headingFont(int level)
{
    switch (level) {
    case 0:
        return VL_WORD("courier -size 20");
    case 1:
        return VL_WORD("courier -size 18");
    case 2:
        return VL_WORD("courier -size 16");
    case 3:
        return VL_WORD("courier -size 14");
    case 4:
        return VL_WORD("courier -size 12");
    default:
        return VL_WORD("courier -size 10");
    }
}

}  // namespace pg
