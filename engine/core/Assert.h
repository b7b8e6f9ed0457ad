#pragma once
// Programmer errors fail loudly; bad data at run time is logged and answered with a safe
// value by the caller instead (see Log.h).

#include <cstdio>
#include <cstdlib>

#define POLY_ASSERT(cond, msg)                                                                               \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg);      \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)
