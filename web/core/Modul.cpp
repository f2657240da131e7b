// SPDX-License-Identifier: GPL-3.0-or-later
// The core for the browser page: one session (Sitzung) per Web Worker holds the
// data set of the last check and the results of the last calculation, as the
// window does, and answers the page in JSON texts: check, calculate (protocol
// text and messages with their lines), the catalogue of drawings, a drawing's
// display list (the JSON of fravo-batch --bild … .json), the values under the
// cursor and the exercise questions with their marks.
//
// Cancel: the page sets a flag in a SharedArrayBuffer (where the page is
// cross-origin isolated), which the run reads at every step; elsewhere the page
// ends the worker and starts a new one.

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "analysis/Berechnung.h"
#include "analysis/Ergebnis.h"
#include "analysis/Uebung.h"
#include "graphics/Anzeige.h"
#include "graphics/Beschriftungslayout.h"
#include "graphics/Darstellungen.h"
#include "graphics/Massstabwahl.h"
#include "graphics/SzeneJson.h"
#include "graphics/Treffer.h"
#include "graphics/Zeichnungen.h"
#include "input/Datensatz.h"
#include "input/Einlesen.h"
#include "input/Feldhinweise.h"
#include "input/Lastsituation.h"
#include "input/Meldungen.h"
#include "input/Uebungsfragen.h"
#include "protocol/Durchlauf.h"
#include "protocol/Protokoll.h"

// clang-format off
// The worker's cancel flag (an Int32Array on a SharedArrayBuffer) and its
// progress line; both are optional on the JavaScript side.
EM_JS(int, fravo_abbruch_verlangt, (), {
    const f = globalThis.fravoAbbruch;
    return f ? Atomics.load(f, 0) : 0;
});
// The width in pixels of a text as the page's font sets it (points at 80 dpi);
// negative where the page measures none.
EM_JS(double, fravo_textbreite, (const char* text, double punkte, int kursiv), {
    const f = globalThis.fravoTextbreite;
    return f ? f(UTF8ToString(text), punkte, kursiv !== 0) : -1;
});
EM_JS(void, fravo_melde_schritt, (const char* was, int nummer, int anzahl), {
    if (globalThis.fravoSchritt) globalThis.fravoSchritt(UTF8ToString(was), nummer, anzahl);
});
// clang-format on

namespace {

using namespace fravo;

// ---- JSON --------------------------------------------------------------------

void text(std::string& j, const std::string& s) {
    j += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            j += "\\\"";
            break;
        case '\\':
            j += "\\\\";
            break;
        case '\n':
            j += "\\n";
            break;
        case '\r':
            j += "\\r";
            break;
        case '\t':
            j += "\\t";
            break;
        default:
            if (c < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", c);
                j += b;
            } else {
                j += static_cast<char>(c);
            }
        }
    }
    j += '"';
}

void zahl(std::string& j, double v) {
    if (!std::isfinite(v)) {
        j += "null";
        return;
    }
    char b[32];
    std::snprintf(b, sizeof b, "%.17g", v);
    j += b;
}

void feld(std::string& j, const char* name) {
    if (j.back() != '{') j += ',';
    text(j, name);
    j += ':';
}

void meldungen(std::string& j, const std::vector<Meldung>& liste) {
    feld(j, "meldungen");
    j += '[';
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Meldung& m = liste[i];
        if (i) j += ',';
        j += '{';
        feld(j, "art");
        text(j, m.art == Meldung::Art::Fehler    ? "Fehlermeldung"
                : m.art == Meldung::Art::Warnung ? "Warnmeldung"
                                                 : "Hinweis");
        feld(j, "tx1");
        text(j, m.tx1);
        feld(j, "tx2");
        text(j, m.tx2);
        feld(j, "zeile");
        j += std::to_string(m.zeile);
        feld(j, "darstellung");
        text(j, m.darstellung);
        j += '}';
    }
    j += ']';
}

class Schritte : public Fortschritt {
  public:
    void schritt(const std::string& was, int nummer, int anzahl) override {
        fravo_melde_schritt(was.c_str(), nummer, anzahl);
    }
    bool abbrechen() const override { return fravo_abbruch_verlangt() != 0; }
};

// ---- the session -------------------------------------------------------------

class Sitzung {
  public:
    // Checks the text; with echo the input echo is the protocol, as the
    // window's "Prüfen" writes it.
    std::string pruefe(const std::string& eingabe) { return lauf(eingabe, Durchlaufart::Pruefen); }
    // Checks and calculates: the protocol as fravo-batch writes it to stdout.
    std::string berechne(const std::string& eingabe) { return lauf(eingabe, Durchlaufart::Berechnen); }

    // The drawings of the "Darstellung" menu with their controls and presets.
    std::string katalog() const {
        std::string j = "[";
        for (const Darstellung& z : darstellungen()) {
            if (j.size() > 1) j += ',';
            j += '{';
            feld(j, "code");
            text(j, z.code);
            feld(j, "untermenue");
            text(j, z.untermenue);
            feld(j, "eintrag");
            text(j, z.eintrag);
            feld(j, "steuerung");
            const auto f = z.steuerung.flags();
            j += '[';
            for (std::size_t i = 0; i < f.size(); ++i)
                j += (i ? "," : "") + std::to_string(f[i]);
            j += ']';
            feld(j, "sliderVorgabe");
            j += std::to_string(z.sliderVorgabe);
            feld(j, "sliderZeichnet");
            j += z.sliderZeichnet ? "true" : "false";
            feld(j, "formatVorgabe");
            j += std::to_string(z.formatVorgabe);
            feld(j, "brauchtErgebnisse");
            j += z.brauchtErgebnisse ? "true" : "false";
            feld(j, "imSystem");
            j += z.imSystem ? "true" : "false";
            feld(j, "nurZweiteOrdnung");
            j += z.nurZweiteOrdnung ? "true" : "false";
            j += '}';
        }
        return j + "]";
    }

    // The drawing for the display state: its display list laid out for a
    // canvas of breite × hoehe pixels (as fravo-batch --groesse does; without
    // anordnen every label unplaced; with messen the text widths of the page's
    // font, else estimated as fravo-batch without Qt does), with the plot area
    // and the view there, or
    // the warning why it refuses the selection. The picture stays for the
    // values under the cursor.
    std::string zeichne(const std::string& code, int formatIndex, int stab, int last, int kg, int vg,
                        int slider, bool sliderAnpassen, int breite, int hoehe, bool anordnen, bool messen) {
        std::string j = "{";
        if (!daten_) {
            feld(j, "fehler");
            text(j, "Kein geprüfter Datensatz.");
            return j + "}";
        }
        const Darstellung* z = sucheDarstellung(code);
        const Ergebnis* e = ergebnis_ && ergebnis_->vollstaendig ? ergebnis_.get() : nullptr;
        if (!z || (z->brauchtErgebnisse && !e)) {
            feld(j, "fehler");
            text(j, !z ? "Unbekannter Darstellungscode \"" + code + "\"."
                       : "Für diese Darstellung muss das System zuerst berechnet werden.");
            return j + "}";
        }
        anzeige_ = Anzeige{};
        anzeige_.auswahl = z->code;
        anzeige_.formatIndex = z->formatVorgabe >= 0 ? z->formatVorgabe : formatIndex;
        anzeige_.stab = stab;
        anzeige_.last = lastsituation(daten_->syst, last);
        anzeige_.kg = kg;
        anzeige_.vg = vg;
        anzeige_.slider = slider;
        if (sliderAnpassen && z->sliderVorgabe >= 0)
            anzeige_.slider = passenderSliderwert(anzeige_.auswahl, *daten_, e, anzeige_);
        Zeichnung bild;
        try {
            bild = zeichneAuswahl(anzeige_.auswahl, daten_.get(), e, anzeige_);
        } catch (const std::bad_alloc&) {
            feld(j, "fehler");
            text(j, "Der Speicher reicht für diese Darstellung nicht aus.");
            return j + "}";
        }
        feld(j, "slider");
        j += std::to_string(anzeige_.slider);
        feld(j, "massstab");
        text(j, massstabText(anzeige_.slider));
        feld(j, "formatIndex");
        j += std::to_string(anzeige_.formatIndex);
        if (bild.warnung) {
            feld(j, "warnung");
            j += '{';
            feld(j, "tx1");
            text(j, bild.warnung->tx1);
            feld(j, "tx2");
            text(j, bild.warnung->tx2);
            j += '}';
        }
        feld(j, "stabinformation");
        text(j, bild.stabinformation);
        szene_.reset();
        if (bild.szene) {
            const double f = std::max(1.0, std::min(breite / 800.0, hoehe / 480.0));
            Textbreite mass;
            if (messen && fravo_textbreite("0", 10.0, 0) >= 0.0)
                mass = [](const std::string& t, double punkte, bool kursiv) {
                    return fravo_textbreite(t.c_str(), punkte, kursiv ? 1 : 0);
                };
            if (anordnen) ordneBeschriftungenAn(*bild.szene, breite / f, hoehe / f, mass);
            const Bildgeometrie g = bildgeometrie(*bild.szene, breite / f, hoehe / f, mass);
            feld(j, "geometrie");
            j += '{';
            feld(j, "faktor");
            zahl(j, f);
            feld(j, "breite");
            zahl(j, g.breite);
            feld(j, "hoehe");
            zahl(j, g.hoehe);
            feld(j, "raender");
            j += '[';
            for (double r : {g.raender.links, g.raender.oben, g.raender.rechts, g.raender.unten}) {
                if (j.back() != '[') j += ',';
                zahl(j, r);
            }
            j += ']';
            feld(j, "ansicht");
            j += '[';
            for (double r : {g.ansicht.minX, g.ansicht.minZ, g.ansicht.maxX, g.ansicht.maxZ}) {
                if (j.back() != '[') j += ',';
                zahl(j, r);
            }
            j += ']';
            feld(j, "zNachUnten");
            j += g.zNachUnten ? "true" : "false";
            feld(j, "titelzeilen");
            j += '[';
            for (const std::string& z : titelzeilen(bild.szene->titel, g.breite, mass)) {
                if (j.back() != '[') j += ',';
                text(j, z);
            }
            j += ']';
            for (const auto& [name, t] : {std::pair{"xTeilung", &bild.szene->xTeilung},
                                          std::pair{"zTeilung", &bild.szene->zTeilung}}) {
                feld(j, name);
                j += '{';
                feld(j, "abstand");
                zahl(j, t->abstand);
                feld(j, "nebenabstand");
                zahl(j, t->nebenabstand);
                feld(j, "format");
                text(j, t->format);
                feld(j, "von");
                zahl(j, t->von);
                feld(j, "bis");
                zahl(j, t->bis);
                j += '}';
            }
            feld(j, "gitter");
            j += bild.szene->gitter ? "true" : "false";
            j += '}';
            feld(j, "szene");
            j += szeneAlsJson(*bild.szene);
            szene_ = std::make_unique<Szene>(std::move(*bild.szene));
        }
        return j + "}";
    }

    // What lies under (x, z) of the last picture (drawing coordinates, the
    // tolerances in the same units): the text of the values, the hit, and the
    // exercise question for the value there.
    std::string auskunft(double x, double z, double tolX, double tolZ) const {
        std::string j = "{";
        if (!szene_ || !daten_) return j + "}";
        const Treffer t = sucheTreffer(*szene_, x, z, tolX, tolZ);
        feld(j, "art");
        text(j, t.art == Treffer::Art::stab ? "stab" : t.art == Treffer::Art::knoten ? "knoten" : "");
        feld(j, "nr");
        j += std::to_string(t.nr);
        feld(j, "x");
        zahl(j, t.x);
        feld(j, "text");
        text(j, t && szene_->auskunft ? szene_->auskunft(t) : std::string());
        if (t) {
            const Darstellung* dz = sucheDarstellung(anzeige_.auswahl);
            if (dz && dz->uebungsfrage)
                if (auto frage = dz->uebungsfrage(*daten_, anzeige_, t)) {
                    feld(j, "frage");
                    text(j, *frage);
                }
            const Satzverweis s = t.art == Treffer::Art::knoten ? satzDesKnotens(dz, *daten_, anzeige_, t.nr)
                                                                : satzDesStabs(dz, *daten_, anzeige_, t.nr);
            feld(j, "satz");
            text(j, s.block + std::to_string(s.nr));
        }
        return j + "}";
    }

    // The marks of the answers (one per question, in the order of the
    // questions; empty: not answered), as the "Übung" pane writes them.
    std::string bewerteAntworten(const std::vector<std::string>& antworten) const {
        std::string j = "{";
        const bool mit = daten_ && ergebnis_ && ergebnis_->vollstaendig;
        feld(j, "berechnet");
        j += mit ? "true" : "false";
        feld(j, "marken");
        j += '[';
        int richtig = 0;
        const std::size_t n = daten_ ? daten_->fragen.size() : 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (i) j += ',';
            const Uebungsfrage& f = daten_->fragen[i];
            const std::string eingabe = i < antworten.size() ? antworten[i] : std::string();
            std::string marke, klasse;
            if (eingabe.find_first_not_of(" \t") == std::string::npos || !mit) {
            } else {
                std::string fehler;
                const auto wert = leseAntwortwert(eingabe, f, fehler);
                const auto l = loesung(f, *daten_, *ergebnis_);
                if (!wert) {
                    marke = "? „" + fehler + "“";
                    klasse = "unklar";
                } else if (!l) {
                    marke = "? Für diese Frage gibt es kein berechnetes Ergebnis.";
                    klasse = "unklar";
                } else {
                    const Bewertung b = bewerte(*wert, *l);
                    richtig += b.richtig;
                    marke = b.richtig ? "✓ richtig"
                                      : "✗ falsch" +
                                            (b.fehlerart.empty() ? std::string() : ": „" + b.fehlerart + "“");
                    klasse = b.richtig ? "richtig" : "falsch";
                }
            }
            j += '{';
            feld(j, "marke");
            text(j, marke);
            feld(j, "klasse");
            text(j, klasse);
            j += '}';
        }
        j += ']';
        feld(j, "richtig");
        j += std::to_string(richtig);
        return j + "}";
    }

    // "Lösung zeigen" for question i: the text and where the value stands.
    std::string loesungZeigen(int i) const {
        std::string j = "{";
        if (!daten_ || !ergebnis_ || !ergebnis_->vollstaendig || i < 0 ||
            static_cast<std::size_t>(i) >= daten_->fragen.size())
            return j + "}";
        const Uebungsfrage& f = daten_->fragen[static_cast<std::size_t>(i)];
        if (f.loesungVerborgen) {
            feld(j, "text");
            text(j, "Bei dieser Übung werden keine Lösungen gezeigt.");
            return j + "}";
        }
        const auto l = loesung(f, *daten_, *ergebnis_);
        // rounding noise of a zero is shown as the zero it is
        const auto gerundet = [&](double v) {
            char b[40];
            std::snprintf(b, sizeof b, "%.6g", std::abs(v) <= l->rauschgrenze ? 0.0 : v);
            return std::string(b);
        };
        std::string t = "Für „" + f.normalform() + "“ gibt es kein berechnetes Ergebnis.";
        if (l) {
            std::string werte = gerundet(l->wert) + " " + f.einheit();
            // at a point load the value jumps: both sides count as right, so both are shown
            if (l->nachLastpunkt && std::abs(*l->nachLastpunkt - l->wert) > l->rauschgrenze)
                werte = gerundet(l->wert) + " " + f.einheit() + " vor dem Lastpunkt, " +
                        gerundet(*l->nachLastpunkt) + " " + f.einheit() + " dahinter";
            t = "Lösung: „" + f.normalform() + "“ = " + werte;
        }
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        feld(j, "text");
        text(j, t);
        if (l) {
            feld(j, "stab");
            j += std::to_string(f.objekt == Uebungsfrage::Objekt::Stab ? f.nummer : 0);
            feld(j, "x");
            zahl(j, f.x);
            feld(j, "knoten");
            j += std::to_string(f.objekt == Uebungsfrage::Objekt::Knoten ? f.nummer : 0);
            // the place in the drawings of the whole system (metres, x to the
            // right, z down): along the straight bar, or the node
            const auto knoten = [&](int nr) -> const Knoten* {
                return nr >= 1 && static_cast<std::size_t>(nr) < daten_->k.size() ? &daten_->k[nr] : nullptr;
            };
            const Knoten* a = nullptr;
            const Knoten* e = nullptr;
            if (f.objekt == Uebungsfrage::Objekt::Knoten) {
                a = e = knoten(f.nummer);
            } else if (f.objekt == Uebungsfrage::Objekt::Stab && f.nummer >= 1 &&
                       static_cast<std::size_t>(f.nummer) < daten_->s.size()) {
                a = knoten(daten_->s[f.nummer].ak);
                e = knoten(daten_->s[f.nummer].ek);
            }
            if (a && e) {
                const double L = std::hypot(e->x - a->x, e->z - a->z);
                const double t = L > 0.0 && a != e ? std::clamp(f.x / L, 0.0, 1.0) : 0.0;
                feld(j, "ort");
                j += '[';
                zahl(j, a->x + t * (e->x - a->x));
                j += ',';
                zahl(j, a->z + t * (e->z - a->z));
                j += ']';
            }
        }
        return j + "}";
    }

    // The hint for the field under the cursor: line zeile (1-based), byte
    // spalte (0-based) of that line; empty text where the line is no record.
    std::string feldhinweisText(const std::string& eingabe, int zeile, int spalte) const {
        std::string j = "{";
        const auto h = zeile > 0 && spalte >= 0 ? feldhinweis(eingabe, static_cast<std::size_t>(zeile),
                                                              static_cast<std::size_t>(spalte))
                                                : std::nullopt;
        feld(j, "text");
        text(j, h ? h->text() : std::string());
        return j + "}";
    }

    // The protocol of the last check or calculation as UTF-8 bytes: a view of
    // the session's memory, valid until the next call (the worker copies it).
    emscripten::val protokoll() const {
        return emscripten::val(emscripten::typed_memory_view(
            protokoll_.size(), reinterpret_cast<const unsigned char*>(protokoll_.data())));
    }
    // The protocol is no longer needed here (the page holds it).
    void gibProtokollFrei() { std::string().swap(protokoll_); }

  private:
    std::string lauf(const std::string& eingabe, Durchlaufart art) {
        Meldungsliste liste;
        TextProtokoll protokoll;
        Schritte schritte;
        Durchlaufoptionen o;
        o.art = art;
        o.fortschritt = &schritte;
        Durchlauf d(&protokoll, liste, o);
        std::string status = "ok";
        try {
            d.fuehreAus(eingabe);
        } catch (const Umgebungsfehler&) {
            status = "umgebung";
        } catch (const Eingabeabbruch&) {
            status = "eingabefehler";
        } catch (const Berechnungsabbruch&) {
            status = "abgebrochen";
        } catch (const std::bad_alloc&) {
            meldeSpeichermangel(liste);
            status = "speicher";
        }
        // a cancelled run keeps what the session had, as the window does
        if (status == "abgebrochen") {
            std::string j = "{";
            feld(j, "status");
            text(j, status);
            meldungen(j, liste.liste);
            return j + "}";
        }
        daten_ = d.daten();
        ergebnis_ = art == Durchlaufart::Berechnen ? d.ergebnis() : nullptr;
        szene_.reset();
        if (status == "ok" && ergebnis_ && !ergebnis_->vollstaendig) status = "unvollstaendig";

        std::string j = "{";
        feld(j, "status");
        text(j, status);
        // fravo-batch's stdout: the blocks, then a line break; the page takes
        // it as bytes (protokoll()), without a copy into the JSON
        protokoll_ = protokoll.leer() ? std::string() : protokoll.text() + '\n';
        meldungen(j, liste.liste);
        feld(j, "berechnet");
        j += ergebnis_ && ergebnis_->vollstaendig ? "true" : "false";
        if (daten_) datensatz(j);
        return j + "}";
    }

    // What the controls of the page need of the checked data set.
    void datensatz(std::string& j) const {
        const Systemdaten& sy = daten_->syst;
        feld(j, "anzStaebe");
        j += std::to_string(sy.anzStaebe);
        feld(j, "lastsituationen");
        j += '[';
        const std::vector<Lastsituation> alle = alleLastsituationen(sy);
        for (std::size_t i = 0; i < alle.size(); ++i) {
            if (i) j += ',';
            j += '{';
            feld(j, "name");
            text(j, alle[i].kurzname());
            feld(j, "gruppe");
            text(j, alle[i].gruppe());
            j += '}';
        }
        j += ']';
        feld(j, "fragen");
        j += '[';
        for (std::size_t i = 0; i < daten_->fragen.size(); ++i) {
            const Uebungsfrage& f = daten_->fragen[i];
            if (i) j += ',';
            j += '{';
            feld(j, "text");
            text(j, f.normalform());
            feld(j, "einheit");
            text(j, f.einheit());
            feld(j, "bezug");
            text(j, f.bezug);
            feld(j, "toleranz");
            zahl(j, f.toleranzProzent);
            feld(j, "zeile");
            j += std::to_string(f.zeile);
            feld(j, "ohneLoesung");
            j += f.loesungVerborgen ? "true" : "false";
            j += '}';
        }
        j += ']';
    }

    std::shared_ptr<const Datensatz> daten_;
    std::shared_ptr<const Ergebnis> ergebnis_;
    std::unique_ptr<Szene> szene_;
    Anzeige anzeige_;
    std::string protokoll_;
};

} // namespace

int main() {
    return 0;
}

EMSCRIPTEN_BINDINGS(fravo) {
    emscripten::register_vector<std::string>("Texte");
    emscripten::class_<Sitzung>("Sitzung")
        .constructor<>()
        .function("pruefe", &Sitzung::pruefe)
        .function("berechne", &Sitzung::berechne)
        .function("katalog", &Sitzung::katalog)
        .function("zeichne", &Sitzung::zeichne)
        .function("auskunft", &Sitzung::auskunft)
        .function("bewerteAntworten", &Sitzung::bewerteAntworten)
        .function("loesungZeigen", &Sitzung::loesungZeigen)
        .function("feldhinweis", &Sitzung::feldhinweisText)
        .function("protokoll", &Sitzung::protokoll)
        .function("gibProtokollFrei", &Sitzung::gibProtokollFrei);
}
