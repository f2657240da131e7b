// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Textbearbeitung.h"

namespace fravo::bearbeitung {

const char* const kZaehlerBlock[13] = {"KNOT:", "MATE:", "QUER:", "STAB:", "LAFA:", "SLAS:", "KLAS:",
                                       "IMPF:", "RBED:", "VBED:", "LAKO:", "EFLI:", "EWKO:"};

Ergebnis bearbeite(const std::string& text, const Bearbeitung&) {
    Ergebnis e;
    e.text = text;
    e.meldung = "Diese Bearbeitung ist noch nicht möglich.";
    return e;
}

Zaehlerergebnis setzeZaehler(const std::string& text) {
    Zaehlerergebnis e;
    e.text = text;
    e.meldung = "Das Setzen der Anzahlen ist noch nicht möglich.";
    return e;
}

} // namespace fravo::bearbeitung
