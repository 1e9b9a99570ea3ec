#include "tableview/table_state.h"
