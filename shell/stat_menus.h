// The statistics windows in the main window: the Statistics menu, the
// toolbar's statistics button, and the windows game over shows.
#pragma once

#include "stats/stats_recorder.h"

namespace pz {

class TfrmMain;

// Enables and connects the commands whose windows exist and attaches the
// game-won and hi-score windows to the recorder of game over.
void fnConnectStatisticsWindows(TfrmMain& w, StatsRecorder& recorder);

}  // namespace pz
