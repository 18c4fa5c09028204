#include "display/DisplayGeometry.h"

#include <gtest/gtest.h>
