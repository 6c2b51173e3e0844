#pragma once
// The legend of the analysis' values, shown on the status line the first time
// the analysis is switched on in a run, until the next move: what "+5", "=",
// "-3" and "?" under the columns mean, in wordings for shorter lines.
#include "status_wording.h"

#include <vector>

std::vector<StatusWording> analysis_legend_wordings();
