#include "engine/rules.h"
