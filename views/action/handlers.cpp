// Action handlers: the success page at the foot of the action, drawn as a
// page box, and the error exits in the operations' columns, drawn as a
// pale box behind a red arrow labelled "error"; each shows its target
// page's name above its parameter rows (a drawn list element, a row of
// webActionView_visits.tbl, as are the operations).
#include "viewcore/drawing/drawings.gen.h"
#include "views/action/context.h"

namespace av {

// The drawing of a handler: reads the flag of the handler column being
// visited (Context::isError); writes nothing; an error exit's drawing, or
// the page box for the success page.
VisDrawing& handlerDrawing(MEActionHandler*, kit::DrawContext& c)
{
    int const* isError = static_cast<Context&>(c).isError;
    return isError && *isError ? static_cast<VisDrawing&>(ActionHandlerDrawing)
                               : static_cast<VisDrawing&>(WebPagerootViewDrawing);
}

}  // namespace av
