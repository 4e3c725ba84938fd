/*
 * Flushes each output layer, then ends the process without running any destructors.
 */
#include "ProcessExit.h"

#include <cstdio>
#include <cstdlib>

void ExitNow(int AStatus, QTextStream& AOut)
{
    AOut.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(AStatus);
}
