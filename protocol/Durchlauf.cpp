// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Durchlauf.h"

#include "analysis/Ergebnis.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Protokoll.h"
#include "protocol/Rechenprotokoll.h"

namespace fravo {

namespace {

// Writes nothing: the sink of a run without protocol.
class KeinProtokoll : public Protokoll {
  public:
    void anhaengen(const std::string&) override {}
};

} // namespace

// Keeps the pointer p and a reference to m without owning them: both must outlive this object.
Durchlauf::Durchlauf(Protokoll* p, Meldungen& m, Durchlaufoptionen o) : p_(p), m_(m), o_(std::move(o)) {}

void Durchlauf::fuehreAus(const std::string& text) {
    if (o_.fortschritt) o_.fortschritt->schritt("Plausibilitätsprüfung", 0, 1);
    daten_ = pruefeEingabedaten(text, m_);
    // The echo comes before the cancel check, so a run cancelled here has already written it, and
    // daten_ stays readable.
    if (o_.echo && p_) gebeEingabedatenAus(*daten_, *p_);
    if (o_.fortschritt && o_.fortschritt->abbrechen()) throw Berechnungsabbruch{};
    arbeite();
}

void Durchlauf::fuehreAus(std::shared_ptr<const Datensatz> geprueft) {
    daten_ = std::move(geprueft);
    arbeite();
}

void Durchlauf::arbeite() {
    // Stands in where a step needs a Protokoll reference but the caller gave none. It lives only
    // during this call.
    KeinProtokoll kein;
    Protokoll& p = p_ ? *p_ : kein;
    // Pruefen matches neither branch: its work was done by the check.
    if (o_.art == Durchlaufart::Elementdaten) {
        if (o_.fortschritt) o_.fortschritt->schritt("Elementdaten", 0, 1);
        gebeElementdatenAus(*daten_, p, m_);
    } else if (o_.art == Durchlaufart::Berechnen) {
        auto e = std::make_shared<Ergebnis>(berechne(*daten_, m_, o_.uhr, o_.fortschritt));
        // Stored before the protocol is written, so the results stay readable if writing throws.
        ergebnis_ = e;
        if (o_.fortschritt) o_.fortschritt->schritt("Protokoll", 0, 1);
        if (p_) schreibeProtokoll(*daten_, *e, *p_);
    }
}

} // namespace fravo
