/*
 * Entry point that passes the fixed application record to Start and returns its exit status.
 */
#include "applicationinfo.h"
#include "platform.h"

int main()
{
    return Start(kApplicationInfo);
}
