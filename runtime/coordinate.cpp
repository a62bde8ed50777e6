// Conversion of script doubles and wide sums to int coordinates.
#include "runtime/coordinate.h"

#include <climits>
#include <cmath>

int coordFromDouble(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= 2147483648.0)
        return INT_MAX;
    if (d <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(d);  // in range: truncates toward zero
}

int coordFromWide(long long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}
