#include "say.h"
#include "scan.h"
#include "sort.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

// The one way out: whatever went before, the output must reach its file.
int finish(int status)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        if (status == 0) {
            complain(stderr, "write", errno);
        }
        return 1;
    }
    return status;
}

}  // namespace

int main()
{
    constexpr int n = 10;
    std::int32_t v[n];
    prompt(stdout);
    // Nobody saw a prompt that failed: skip to the write error.
    if (std::ferror(stdout) == 0) {
        const scanned got = scan(stdin, v, n);
        if (got.what != scanned::ok) {
            complain(stderr, got, n);
            return finish(1);
        }
        sort(v, n);
        show(stdout, v, n);
    }
    return finish(0);
}
