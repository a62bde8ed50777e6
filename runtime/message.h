// Diagnostic reports of the generated modules: one line on the standard
// error stream per report, counts by severity, a queue ordered by source
// position, and the end of the process on a deadly report or on too many
// errors.
#ifndef WEBVL_RUNTIME_MESSAGE_H
#define WEBVL_RUNTIME_MESSAGE_H

#include <cstdio>

// Severities.
constexpr int NOTE = 0;
constexpr int WARNING = 1;
constexpr int ERROR = 2;
constexpr int DEADLY = 3;

// A source position; col counts from 1.
struct POSITION {
    int line;
    int col;
};

// The position (0, 0) of a report that carries none.
extern POSITION const NoCoord;

// Module state: reports so far per severity, the current source line (1 at
// start; only the listing changes it) and the three settings of ErrorInit.
extern int ErrorCount[4];
extern int LineNum;
extern int ImmediateOutput;
extern int GrammarLine;
extern int ErrorLimit;

// Reports Msgtext (kept, not copied) at source (null: NoCoord) with the
// grammar line grammar (printed when positive). Returns only when the report
// is neither deadly nor the one error too many; else the process ends with
// exit status 1.
void message(int severity, char const* Msgtext, int grammar, POSITION const* source);
// Sets the three settings and empties the queue; the counts stay.
void ErrorInit(int ImmOut, int AGout, int ErrLimit);
// True when p lies before q.
int earlier(POSITION const* p, POSITION const* q);
// Lists the queued reports of severity cutoff and above on stream, against
// the source file name (erronly: only the lines that have reports).
void lisedit(char const* name, FILE* stream, int cutoff, int erronly);

#endif
