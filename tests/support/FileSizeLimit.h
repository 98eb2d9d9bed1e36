#pragma once
// A disk that fills while a file is written, for a test: while a
// FileSizeLimit is alive, no file of this process grows past `bytes` (a
// write beyond fails as on a full disk, EFBIG instead of ENOSPC, and the
// signal the kernel sends for it is ignored).  Files already larger stay
// as they are; pipes are not limited.
#include <csignal>

#include <sys/resource.h>

namespace kvtest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds (the test cannot show anything otherwise).
    bool Set() const { return set_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
    bool set_ = false;
};

} // namespace kvtest
