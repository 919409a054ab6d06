#include "support/TestDisc.h"

#include <gtest/gtest.h>

// Font measurements and windows need the application object (offscreen unless the
// environment names a platform).
int main(int argc, char** argv)
{
    ombrix::test::TestApp();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
