// The heap policy of the process, set at its start: it holds for every
// allocation, so it is set once, before the first, by each program's entry.
#ifndef WEBVL_RUNTIME_HEAP_POLICY_H
#define WEBVL_RUNTIME_HEAP_POLICY_H

// The heap keeps the memory that view runs free for the runs after them:
// blocks up to 32 MiB come from the heap, not from mappings of their own,
// and its top goes back to the system only beyond 64 MiB free, so that a
// repeated run touches no fresh pages (BM_ViewsInTurn and the views'
// second_run_faults count them). Those counters, at 1000 to 100 000
// elements, are the same without it: the heap's own moving threshold
// keeps such blocks after the first one freed; the policy holds from the
// start instead.
void keepRunMemory();

#endif
