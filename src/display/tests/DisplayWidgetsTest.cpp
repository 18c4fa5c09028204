#include "display/CentsGauge.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"

#include <gtest/gtest.h>
