// The queue of reports shared by the reporting and the listing: a ring of
// records in both directions through its head, ordered by position.
#ifndef WEBVL_RUNTIME_MESSAGE_QUEUE_H
#define WEBVL_RUNTIME_MESSAGE_QUEUE_H

#include "runtime/message.h"

struct msg {
    int severity;
    POSITION loc;
    int grammar;
    char const* Msgtext;
    msg* forward;
    msg* back;
};

// The head record: never printed; (0, 0) stops every walk back.
extern msg reports;
// The names of the four severities.
extern char const* const key[4];

#endif
