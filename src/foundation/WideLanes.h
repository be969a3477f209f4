#pragma once
// Whether this machine has the 256-bit lanes (AVX2) the per-point kernels are written for. The program is
// built for every x86-64, so each kernel keeps its plain loop for machines without them.

inline bool HasWideLanes()
{
#if defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}
