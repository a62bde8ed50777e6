// The frames in table cells of both views, one template (frames.h).
#include "views/page/frames.h"
#include "views/page/globalFrameView_nodes.gen.h"
#include "views/page/webPageView_nodes.gen.h"

void _VS1rule_150(NODEPTR n, void* cp) { pg::sizeCellFrame<_TPrule_150>(n, cp); }
void _VS2rule_150(NODEPTR n, void* cp) { pg::placeCellFrame<_TPrule_150>(n, cp); }
void _VS1rule_128(NODEPTR n, void* cp) { pg::sizeCellFrame<_TPrule_128>(n, cp); }
void _VS2rule_128(NODEPTR n, void* cp) { pg::placeCellFrame<_TPrule_128>(n, cp); }
