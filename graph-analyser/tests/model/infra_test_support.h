#pragma once
// Helpers for the tests of files, settings and reports.

#include "model/app_paths.h"

namespace tavmap::testing {

// Points the program's folders somewhere else (a temporary folder) for one test.
class ScopedAppPaths {
public:
    explicit ScopedAppPaths(const AppPaths &paths) { SetCurrentAppPaths(paths); }
    ~ScopedAppPaths() { SetCurrentAppPaths(AppPaths::standard()); }
    ScopedAppPaths(const ScopedAppPaths &) = delete;
    ScopedAppPaths &operator=(const ScopedAppPaths &) = delete;
};

} // namespace tavmap::testing
