#include "analysis/Module2.h"
#include <gtest/gtest.h>
