#include "persistence/KLFile.h"
