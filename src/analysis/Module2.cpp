#include "analysis/Module2.h"
