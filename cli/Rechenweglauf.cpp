// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Rechenweglauf.h"

#include <iostream>
#include <new>

#include "analysis/Ergebnis.h"
#include "cli/Batchausgabe.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "protocol/Durchlauf.h"
#include "protocol/Rechenweg.h"

namespace fravo::batch {

// Calculates a data-set text with no protocol attached, turns the result into solution steps and
// prints them in one piece, with the exceptions caught here mapped to an exit status.
int schreibeRechenweg(const std::string& text) {
    StderrMeldungen meldungen;
    try {
        fravo::Durchlauf lauf(nullptr, meldungen);
        lauf.fuehreAus(text);
        const auto& e = lauf.ergebnis();
        // The result is optional: without one there is nothing to build steps from, and stdout
        // stays empty.
        if (!e) return 1;
        std::cout << fravo::rechenwegText(fravo::erstelleRechenweg(*lauf.daten(), *e));
        return mitGeprueftemStdout(e->vollstaendig ? 0 : 1);
    } catch (const fravo::Umgebungsfehler&) {
        return 2;
    } catch (const fravo::Eingabeabbruch&) {
        return 1;
    } catch (const std::bad_alloc&) {
        fravo::meldeSpeichermangel(meldungen);
        return 1;
    }
}

} // namespace fravo::batch
