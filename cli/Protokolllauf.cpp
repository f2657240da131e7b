// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Protokolllauf.h"

#include <iostream>
#include <new>

#include "analysis/Berechnung.h"
#include "analysis/Ergebnis.h"
#include "cli/Batchausgabe.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "protocol/Durchlauf.h"
#include "protocol/Ergebnisuebersicht.h"
#include "protocol/Protokoll.h"

namespace fravo::batch {

int schreibeProtokolllauf(const std::string& text, bool nurPruefen, bool knicklasten) {
    // The protocol goes to stdout as it grows; after it, with --knicklasten, one
    // line per action combination with its buckling load factor.
    StderrMeldungen meldungen;
    fravo::StreamProtokoll protokoll(std::cout);
    int status = 0;
    std::string knickzeilen;
    fravo::Durchlaufoptionen o;
    o.art = nurPruefen ? fravo::Durchlaufart::Pruefen : fravo::Durchlaufart::Berechnen;
    fravo::Durchlauf lauf(&protokoll, meldungen, o);
    try {
        lauf.fuehreAus(text);
        // a run stopped by an unstable system is no success: its protocol is cut short
        if (const auto& e = lauf.ergebnis(); e && !e->vollstaendig)
            status = 1;
        else if (e && knicklasten)
            knickzeilen = fravo::knicklastenZeilen(*e);
    } catch (const fravo::Umgebungsfehler&) {
        status = 2; // the check could not run: not an input error
    } catch (const fravo::Eingabeabbruch&) {
        status = 1;
    } catch (const std::bad_alloc&) {
        fravo::meldeSpeichermangel(meldungen);
        status = 1;
    }
    if (!protokoll.leer()) std::cout << '\n';
    std::cout << knickzeilen;
    return mitGeprueftemStdout(status);
}

int schreibeUebersicht(const std::string& text) {
    StderrMeldungen meldungen;
    try {
        fravo::Durchlauf lauf(nullptr, meldungen);
        lauf.fuehreAus(text);
        const fravo::Ergebnis& e = *lauf.ergebnis();
        if (!e.vollstaendig) return 1;
        std::cout << fravo::schreibeErgebnisuebersicht(*lauf.daten(), e).text();
        return mitGeprueftemStdout(0);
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
