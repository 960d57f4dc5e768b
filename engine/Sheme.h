// The two selection schemes; each runs the generation loop on Populacija.
#pragma once

void SteadyState();
void Turnirska();
