#include "analysis/Refine.h"
