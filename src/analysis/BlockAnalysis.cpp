#include "analysis/BlockAnalysis.h"
