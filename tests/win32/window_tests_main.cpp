// The window tests run on one thread set up as the program sets up its own.

#include "applicationinfo.h"
#include "win32platform.h"

#include <gtest/gtest.h>

#include <objbase.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    PreparePlatform(kApplicationInfo);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = RUN_ALL_TESTS();
    CoUninitialize();
    return status;
}
