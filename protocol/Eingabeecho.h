#pragma once
#include "input/Datensatz.h"

namespace fravo {
class Protokoll;
// Banner and one framed table per record kind of the data set.
void gebeEingabedatenAus(const Datensatz& d, Protokoll& p);
} // namespace fravo
