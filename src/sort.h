// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// Puts a[0..n) into ascending order in place by selection.
void sort(std::int32_t* a, std::int32_t n);
