#include "analysis/SoundFile.h"
