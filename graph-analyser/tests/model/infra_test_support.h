#pragma once
// Helpers for the tests of files, settings and reports.

#include "model/app_paths.h"
#include "model/file_writing.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace tavmap::testing {

// Points the program's folders somewhere else (a temporary folder) for one test.
class ScopedAppPaths {
public:
    explicit ScopedAppPaths(const AppPaths &paths) { SetCurrentAppPaths(paths); }
    ~ScopedAppPaths() { SetCurrentAppPaths(AppPaths::standard()); }
    ScopedAppPaths(const ScopedAppPaths &) = delete;
    ScopedAppPaths &operator=(const ScopedAppPaths &) = delete;
};

// A file-size limit (ulimit -f) of `bytes` for the test process, with SIGXFSZ ignored as the program
// ignores it; both are restored afterwards.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        sigaction(SIGXFSZ, nullptr, &handler_);
        IgnoreFileSizeSignal();
        struct sigaction now {};
        sigaction(SIGXFSZ, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN) << "a write past the limit would end the program";
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, &handler_, nullptr);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

private:
    rlimit saved_{};
    struct sigaction handler_ {};
};

} // namespace tavmap::testing
