// placeholder until the difficulty walk is written
#include <gtest/gtest.h>
