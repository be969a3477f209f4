#pragma once
// The numeric conventions every computation shares: "extended" is long double,
// Round is to nearest with ties to even, Trunc is toward zero, MulDiv rounds halves away from zero.
#include <cmath>
#include <cstdint>

using Extended = long double;

// Ties to even (the default rounding mode); the caller decides what range it needs.
// llrintl rounds in the current mode without nearbyint's save and restore of the FP environment,
// which costs more than the projection arithmetic around it.
inline int64_t Round(Extended x) { return static_cast<int64_t>(std::llrintl(x)); }
// Toward zero without truncl, which switches the x87 rounding mode twice per call: adding and taking away
// 2^63 rounds a smaller value to a whole number in the default mode, and one less undoes an overshoot.
inline Extended TruncExtended(Extended x)
{
    constexpr Extended TWO_63 = 9223372036854775808.0L;
    const Extended a = std::fabs(x);
    if (!(a < TWO_63)) return x;  // whole already, infinite or not a number
    Extended whole = (a + TWO_63) - TWO_63;
    if (whole > a) whole -= 1;
    return std::copysign(whole, x);
}
inline int64_t Trunc(Extended x) { return static_cast<int64_t>(std::llrintl(TruncExtended(x))); }
inline Extended Frac(Extended x) { return x - TruncExtended(x); }

// Round into 32 bits, saturating rather than wrapping when the value is out of range.
inline int32_t RoundClamp32(Extended x)
{
    if (!(x >= -2147483648.0L)) return x != x ? 0 : INT32_MIN;  // NaN gives 0
    if (x > 2147483647.0L) return INT32_MAX;
    return static_cast<int32_t>(std::llrintl(x));
}

inline int32_t Clamp32(int64_t v)
{
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

// A * B / C with the quotient rounded half away from zero; -1 when C is 0.
inline int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0) return -1;
    int64_t p = static_cast<int64_t>(a) * b;
    int64_t q = p / c, r = p % c;
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -static_cast<int64_t>(c) : c))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    return Clamp32(q);
}

constexpr Extended PI_EXT = 3.141592653589793238462643383279502884L;
