// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Uebungen.h"

#include <iostream>
#include <new>

#include "analysis/Ergebnis.h"
#include "analysis/Uebung.h"
#include "cli/Batchausgabe.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "protocol/Durchlauf.h"

namespace fravo::batch {

// Marks an answer file against the values calculated for a data set, in two passes: a check-only
// run reads the text and yields the data with its questions, then a second run calculates from
// those data. Both files are read before the first pass, so an unreadable one ends the call before
// any work is done.
int bewerteUebung(const std::string& antwortdatei, const std::string& datei) {
    const auto text = leseDatei(datei);
    if (!text) return unlesbar(datei);
    const auto antworten = leseDatei(antwortdatei);
    if (!antworten) return unlesbar(antwortdatei);
    StderrMeldungen meldungen;
    try {
        fravo::Durchlaufoptionen pruefen;
        pruefen.art = fravo::Durchlaufart::Pruefen;
        fravo::Durchlauf pruefung(nullptr, meldungen, pruefen);
        pruefung.fuehreAus(*text);
        const fravo::Datensatz& d = *pruefung.daten();
        // Asked before the calculation, so that a data set without questions is refused without
        // solving it.
        if (d.fragen.empty()) {
            StderrMeldungen::schreibe(
                "Fehlermeldung:", "Der Datensatz " + datei + " enthält keine Übungsfragen.",
                "Übungsfragen stehen vor SYST: als Zeilen „FRAGE: LF1 My Stab 2 x=3.0“.");
            return 1;
        }
        fravo::Durchlauf rechnung(nullptr, meldungen);
        // The second run takes the data of the check and not the text, which is therefore read in
        // only once.
        rechnung.fuehreAus(pruefung.daten());
        const fravo::Uebungsauswertung a =
            fravo::werteUebungAus(d, *rechnung.ergebnis(), fravo::leseAntwortdatei(*antworten));
        std::cout << "Übung " << datei << ", Antworten " << antwortdatei << "\n\n" << a.tabelle;
        return mitGeprueftemStdout(a.richtig == a.gesamt ? 0 : 1);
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
