#pragma once

#include "scan.h"

#include <cstdint>
#include <cstdio>

// Everything the program writes. A failed write shows in ferror(out).

void prompt(std::FILE* out);
void show(std::FILE* out, const std::int32_t* v, int n);

// One line each, as "sort10: what: why".
void complain(std::FILE* err, const scanned& s, int n);
void complain(std::FILE* err, const char* what, int error);
