// Reporting: the line on the standard error stream, the counts, the queue
// by position, and the end of the process.
#include "runtime/message.h"

#include "runtime/message_queue.h"
#include "runtime/source_buffer.h"

#include <cstdlib>

// Prints a report at once when ImmediateOutput is set, counts it by severity and links it into the
// ring headed by reports, where a listing finds it. Only then does message() test the error limit
// and the deadly severity, so that stop() can list the report that ends the process too. ErrorInit
// sets the switches these steps read and frees the queued records.
POSITION const NoCoord = {0, 0};
int ErrorCount[4] = {0, 0, 0, 0};
int LineNum = 1;
int ImmediateOutput = 1;
int GrammarLine = 1;
int ErrorLimit = 1;

char const* const key[4] = {"NOTE", "WARNING", "ERROR", "DEADLY"};
// Linked to itself while the queue is empty, so enqueue needs no special case.
msg reports = {DEADLY, {0, 0}, 0, "", &reports, &reports};

namespace {

// Used when no storage can be had for a record; queued at most once.
msg emergency;
bool emergencyQueued = false;

char const* sourceName()
{
    char const* name = SrcBufName();
    return name ? name : ".";
}

// Searches from the back for the last record not later than m and links m after it, so reports at
// equal positions keep their order of arrival: with 3:1 and 5:2 queued, a second 3:1 goes between
// them.
void enqueue(msg* m)
{
    msg* after = reports.back;
    while (after != &reports && earlier(&m->loc, &after->loc))
        after = after->back;
    m->back = after;
    m->forward = after->forward;
    after->forward->back = m;
    after->forward = m;
}

[[noreturn]] void stop()
{
    // With ImmediateOutput set, the reports have already been written one by one.
    if (!ImmediateOutput) {
        bool named = SrcBuffer && SrcBuffer->fd != 0;
        lisedit(named ? SrcBuffer->name : "", stderr, 0, 1);
    }
    std::exit(1);
}

}  // namespace

int earlier(POSITION const* p, POSITION const* q)
{
    return p->line < q->line || (p->line == q->line && p->col < q->col);
}

void message(int severity, char const* Msgtext, int grammar, POSITION const* source)
{
    char const* text = Msgtext ? Msgtext : "";
    char const* name = sourceName();
    // Checked before severity indexes key and ErrorCount, which have four entries; an invalid code
    // counts as DEADLY and so ends the process.
    if (severity < NOTE || severity > DEADLY) {
        std::fprintf(stderr, "Invalid severity code %d for \"%s\"\n", severity, text);
        severity = DEADLY;
    }
    POSITION loc = source ? *source : NoCoord;
    if (ImmediateOutput) {
        std::fprintf(stderr, "\"%s\", line %d:%d %s: %s", name, loc.line, loc.col, key[severity], text);
        if (grammar > 0 && GrammarLine)
            std::fprintf(stderr, " AG=%d\n", grammar);
        else
            std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    ++ErrorCount[severity];

    msg* m = static_cast<msg*>(std::malloc(sizeof(msg)));
    if (!m) {
        std::fputs("No storage for error report at", stderr);
        // A second failure while the emergency record is queued leaves the
        // report unqueued: its line has been written.
        if (!emergencyQueued) {
            m = &emergency;
            emergencyQueued = true;
        }
    }
    if (m) {
        m->severity = severity;
        m->loc = loc;
        m->grammar = grammar;
        m->Msgtext = text;
        enqueue(m);
    }

    if (ErrorLimit && ErrorCount[ERROR] > LineNum / 20 + 10) {
        std::fprintf(stderr, "\"%s\", line %d:%d %s: %s\n", name, loc.line, loc.col, "DEADLY",
                     "Too many ERRORs");
        stop();
    }
    if (severity == DEADLY)
        stop();
}

void ErrorInit(int ImmOut, int AGout, int ErrLimit)
{
    ImmediateOutput = ImmOut;
    GrammarLine = AGout;
    ErrorLimit = ErrLimit;
    for (msg* m = reports.forward; m != &reports;) {
        msg* next = m->forward;
        // The emergency record is static storage, not from malloc.
        if (m != &emergency)
            std::free(m);
        m = next;
    }
    emergencyQueued = false;
    reports = msg{DEADLY, {0, 0}, 0, "", &reports, &reports};
}
