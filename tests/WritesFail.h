#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, every write to a regular file of this process fails with
// EFBIG, as writes do on a full disk: a file-size limit of 0 refuses any
// write at any offset. Reads go on.
class WritesFail
{
public:
    WritesFail()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit none = m_before;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~WritesFail() { setrlimit(RLIMIT_FSIZE, &m_before); }
    WritesFail(const WritesFail&) = delete;
    WritesFail& operator=(const WritesFail&) = delete;

private:
    rlimit m_before{};
};
