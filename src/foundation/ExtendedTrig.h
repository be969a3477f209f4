#pragma once
// Sine, cosine and tangent in extended precision for the angles the projections meet (a few turns at
// most). glibc's sinl/cosl/tanl reduce every angle beyond a quarter turn through their arbitrary-precision
// path, which costs several times the rest of a projection; these reduce by a three-part pi/2 instead and
// hand the library only the reduced angle. Below a quarter turn they are the library's own results; above,
// they agree with it to the last bit or two.
#include "foundation/Numeric.h"

void SinCos(Extended X, Extended& Sin, Extended& Cos);
Extended Tan(Extended X);
