// The report writer: one line from the template for one individual, written
// to the latest-record file and appended to the output file.
#pragma once

#include "engine/Kromosom.h"

// False when no line was built: a stop was asked for, or the run is over.
bool IspisiJedinku(const KROMOSOM &c);
