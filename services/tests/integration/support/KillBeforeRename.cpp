// Preloaded into a program (LD_PRELOAD) by the kill test: when TESSEL_KILL_BEFORE_RENAME is N,
// the program kills itself with SIGKILL just before its N-th rename of a file.

#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

namespace
{
int renames = 0;

void KillWhenDue()
{
    const char* due = getenv("TESSEL_KILL_BEFORE_RENAME");
    if (due && ++renames == atoi(due))
    {
        raise(SIGKILL);
    }
}
} // namespace

extern "C" int rename(const char* from, const char* to)
{
    KillWhenDue();
    auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    KillWhenDue();
    auto real = reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned int)>(
        dlsym(RTLD_NEXT, "renameat2"));
    return real(fromDir, from, toDir, to, flags);
}
