// SPDX-License-Identifier: GPL-3.0-or-later
// The sine and cosine of one angle from one call of the C library's
// sincos. Its sine and cosine are bit for bit those of its sin and cos
// (glibc's and musl's share the argument reduction and the kernels, and
// take the same paths for small and huge angles), so the numbers stay
// those of std::sin and std::cos; the argument is reduced once instead of
// twice. GCC makes this one call of a sin and a cos of one angle by itself;
// clang does not for WebAssembly.
#pragma once
#include <cmath>  // sincos, which C++ compilers for glibc and for WebAssembly declare

namespace saturnchart {

struct SinCos {
  double sine;
  double cosine;
};

// std::sin(angle) and std::cos(angle), angle in radians.
inline SinCos sineAndCosine(double angle) {
  SinCos out;
  sincos(angle, &out.sine, &out.cosine);
  return out;
}

}  // namespace saturnchart
