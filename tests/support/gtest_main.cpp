// GoogleTest entry: the headless interpreter is ready before any test runs.
#include "test_interp.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    vltest::interpreter(argv[0]);
    return RUN_ALL_TESTS();
}
