// The integer range of canvas coordinates. A script may hand any double
// (Tcl reads "Inf" and 1e300 as doubles) and layout arithmetic may leave
// the int range; both come back into it here, in one place, so that no
// conversion or sum is undefined.
#ifndef WEBVL_RUNTIME_COORDINATE_H
#define WEBVL_RUNTIME_COORDINATE_H

#include <climits>

// A coordinate read as a double: truncated toward zero; NaN gives 0, and a
// value beyond the int range (also an infinity) gives the nearer int limit.
inline int coordFromDouble(double d)
{
    if (d != d)  // NaN
        return 0;
    if (d >= 2147483648.0)
        return INT_MAX;
    if (d <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(d);  // in range: truncates toward zero
}

// A result of coordinate arithmetic done in 64 bits, clamped to the int range;
// one comparison when it is in range (the narrowing is modular, exact there).
inline int coordFromWide(long long v)
{
    int const r = static_cast<int>(v);
    if (__builtin_expect(r == v, 1))
        return r;
    return v > 0 ? INT_MAX : INT_MIN;
}

#endif
