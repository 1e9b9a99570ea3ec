// Table set-up and the view-state record.
#pragma once
