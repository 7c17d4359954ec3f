#pragma once

#include <cstdint>

// Amounts come from the server: sums and products saturate instead of overflowing.
int64_t AddSaturated(int64_t a, int64_t b);
int64_t MulSaturated(int64_t a, int64_t b);
