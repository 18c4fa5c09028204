#include "analysis/NoteNaming.h"
