// The report writer: one line from the template for one individual, written
// to the latest-record file and appended to the output file.
#pragma once

#include "Kromosom.h"

void IspisiJedinku(const KROMOSOM &c);
