#pragma once
// Listings of one bar: its end quantities, the distributions of its state
// quantities, and its element data before the system calculation.

namespace fravo {

class Protokoll;
class Meldungen;
class Stab2D;
class System;
struct Datensatz;

// Stiffness, end displacements and end forces after the first-order solution.
void gebeStabzustandsgroessenAus(const Stab2D& st, const System& sy, Protokoll& p);
// One table of the 13 points per load-vector column.
void gebeVerlaeufeZustandsgroessenAus(const Stab2D& st, const System& sy, Protokoll& p);
// Element data of one bar; recomputes the bar's matrices on the way.
void gebeStabdatenAus(Stab2D& st, const Datensatz& d, Protokoll& p, Meldungen& m);

} // namespace fravo
