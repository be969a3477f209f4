#include "foundation/ExtendedTrig.h"

#include <cmath>

namespace {

// pi/2 as P1 + P2 + P3: P1 and P2 short enough that their products with a quadrant count are exact.
constexpr Extended PIO2_1 = 0x6487ed51p-30L;
constexpr Extended PIO2_2 = 0x85a308dp-61L;
constexpr Extended PIO2_3 = 0xc4c6628b80dc1cd1p-127L;
constexpr Extended TWO_OVER_PI = 0x517cc1b727220a95p-63L;
// Quadrant counts up to here keep P1's and P2's products exact.
constexpr Extended REDUCIBLE = 1 << 20;

// A + B as their rounded sum and its exact error.
void TwoSum(Extended A, Extended B, Extended& Sum, Extended& Error)
{
    Sum = A + B;
    const Extended b = Sum - A;
    Error = (A - (Sum - b)) + (B - b);
}

// N, the nearest count of quarter turns, and X - N pi/2 as Head + Tail.
int64_t Reduce(Extended X, Extended& Head, Extended& Tail)
{
    const int64_t n = std::llrintl(X * TWO_OVER_PI);
    const Extended quadrants = static_cast<Extended>(n);
    const Extended t = X - quadrants * PIO2_1;  // exact: the product is a near multiple of X's last bit
    Extended y, e;
    TwoSum(t, -quadrants * PIO2_2, y, e);
    TwoSum(y, e - quadrants * PIO2_3, Head, Tail);
    return n;
}

// Within a quarter turn the library needs no reduction; far out (or not a number) it does its own.
bool LibraryReduces(Extended X)
{
    const Extended a = std::fabs(X);
    return !(a < REDUCIBLE) || a * TWO_OVER_PI < 0.5L;
}

}  // namespace

void SinCos(Extended X, Extended& Sin, Extended& Cos)
{
    if (LibraryReduces(X)) {
        Sin = std::sin(X);
        Cos = std::cos(X);
        return;
    }
    Extended head, tail;
    const int64_t n = Reduce(X, head, tail);
    const Extended s = std::sin(head), c = std::cos(head);
    // The tail's first-order share: it is far below the head's last bit.
    const Extended sinY = s + tail * c, cosY = c - tail * s;
    switch (n & 3) {
    case 0: Sin = sinY; Cos = cosY; break;
    case 1: Sin = cosY; Cos = -sinY; break;
    case 2: Sin = -sinY; Cos = -cosY; break;
    default: Sin = -cosY; Cos = sinY; break;
    }
}
