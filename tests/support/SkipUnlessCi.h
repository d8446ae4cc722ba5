#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// A test that cannot run on this machine (no Xvfb, no window manager) skips, saying why,
// except under CI (the CI variable set), where the machine is set up for every test and a
// skip would pass a fault unseen. A macro, as both ends return from the test's function.
#define TARNWICK_SKIP_UNLESS_CI(why)                                       \
    do {                                                                   \
        if (std::getenv("CI") != nullptr) {                                \
            FAIL() << why << " (CI is set, where nothing may be skipped)"; \
        } else {                                                           \
            GTEST_SKIP() << why;                                           \
        }                                                                  \
    } while (false)
