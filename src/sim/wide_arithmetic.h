#pragma once

namespace orbyx {

// True when this processor runs the pair loops in their AVX2 and fused multiply-add form,
// which the schemes then select (results differ from the baseline form by rounding only).
inline bool hasWideArithmetic() {
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return wide;
#else
    return false;
#endif
}

}  // namespace orbyx
