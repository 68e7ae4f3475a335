#pragma once
// Caps the size of files this process writes (RLIMIT_FSIZE), as a full disk or `ulimit -f` would, with
// SIGXFSZ ignored as the programs ignore it; both are restored on leaving. Binds root too.

#include <sys/resource.h>

#include <csignal>

namespace zelt::testing {

class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit capped = previous_;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeCap(const FileSizeCap &) = delete;
    FileSizeCap &operator=(const FileSizeCap &) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace zelt::testing
