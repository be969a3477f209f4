#pragma once
// Sine and cosine in extended precision for the angles the projections meet (a few turns at most). glibc's
// sinl/cosl reduce every angle beyond a quarter turn through their arbitrary-precision path, which costs
// several times the rest of a projection; this reduces by a three-part pi/2 instead and hands the library
// only the reduced angle. Below a quarter turn the results are the library's own; above, they agree with
// it to the last bit.
#include "foundation/Numeric.h"

void SinCos(Extended X, Extended& Sin, Extended& Cos);
