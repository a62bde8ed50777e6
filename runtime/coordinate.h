// The integer range of canvas coordinates. A script may hand any double
// (Tcl reads "Inf" and 1e300 as doubles) and layout arithmetic may leave
// the int range; both come back into it here, in one place, so that no
// conversion or sum is undefined.
#ifndef WEBVL_RUNTIME_COORDINATE_H
#define WEBVL_RUNTIME_COORDINATE_H

// A coordinate read as a double: truncated toward zero; NaN gives 0, and a
// value beyond the int range (also an infinity) gives the nearer int limit.
int coordFromDouble(double d);
// A result of coordinate arithmetic done in 64 bits, clamped to the int range.
int coordFromWide(long long v);

#endif
