// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Bilder.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <tuple>
#include <vector>

#include "analysis/Ergebnis.h"
#include "cli/Aufruf.h"
#include "cli/Batchausgabe.h"
#include "graphics/Anzeige.h"
#include "graphics/Bericht.h"
#include "graphics/Beschriftungslayout.h"
#include "graphics/Darstellungen.h"
#include "graphics/Massstabwahl.h"
#include "graphics/SzeneJson.h"
#include "graphics/Zeichnungen.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"
#include "protocol/Durchlauf.h"

#ifdef FRAVO_MIT_BILDERN
#include "app/Bildexport.h"
#include "cli/Bildexportmodul.h"
#endif

namespace fravo::batch {

namespace {

// Produces the files fravo-batch can write: a single drawing, or the report as PDF. For a drawing,
// the code and the option values are checked first, then the data set is read and checked, the
// selection is held against what it contains, results are calculated if the drawing needs them,
// and the scene is exported. The report takes a shorter way: read, calculate, build, write. Both
// entry points return the exit status, 1 for faulty data or an impossible selection and 2 for a
// wrong call, an unreadable file or a failed export.
std::string alleCodes() {
    std::string t;
    for (const auto& c : fravo::darstellungen())
        t += (t.empty() ? "" : ", ") + std::string(c.code);
    return t;
}

// Which numbers --last takes for the buckling drawings (at least one action combination).
std::string lastFuerKnicken(const fravo::Systemdaten& sy) {
    using fravo::Lastsituation;
    const Lastsituation erste = Lastsituation::ekII(1), letzte = Lastsituation::ekII(sy.anzEinwKomb);
    // --last counts the load situations from 1, as the box lists them
    const auto nummer = [&](Lastsituation s) {
        // The column counts from 0 and --last from 1; zeichneBild takes the 1 off again when it
        // looks up the situation.
        return std::to_string(fravo::spalte(sy, s) + 1) + " (" + s.kuerzel() + ")";
    };
    const std::string t =
        "Geben Sie mit --last die Nummer einer Einwirkungskombination nach Theorie II. Ordnung an: ";
    // With a single combination both ends are equal, so one number is named instead of a range.
    if (letzte == erste) return t + nummer(erste) + ".";
    return t + nummer(erste) + " bis " + nummer(letzte) + ".";
}

} // namespace

// The picture file is not touched before the export near the end, so an earlier failure leaves an
// existing picture as it was.
int zeichneBild(const Bildaufruf& b, const std::string& datei) {
    const bool json = endetAuf(b.bilddatei, ".json");
#ifndef FRAVO_MIT_BILDERN
    if (!json) {
        std::cerr << "fravo-batch: Diese Version wurde ohne Qt gebaut (FRAVO_GUI=OFF) und kann keine Bilder "
                     "zeichnen (nur die Anzeigeliste als .json).\n";
        return 2;
    }
#endif
    const fravo::Darstellung* code = fravo::sucheDarstellung(b.code);
    if (!code)
        return auswahlfehler("Unbekannter Darstellungscode \"" + b.code + "\".",
                             "Mögliche Codes: " + alleCodes());

    // Numbers first: a malformed value is a wrong call, not a selection.
    std::map<std::string, int> zahl;
    int breite = 800, hoehe = 480; // the standard figure, 10 x 6 inches at 80 dpi
    if (auto it = b.werte.find("--groesse"); it != b.werte.end()) {
        const auto g = groesse(it->second);
        if (!g)
            return aufruffehler("Die Option --groesse erwartet BREITExHOEHE in Pixeln, nicht \"" +
                                it->second + "\".");
        std::tie(breite, hoehe) = *g;
        // groesse accepts any two integers, even negative ones, so the limits are applied here.
        // Both ends are allowed: 200x120 passes, 199x120 does not.
        if (breite < 200 || hoehe < 120 || breite > 3840 || hoehe > 2160)
            return auswahlfehler("Unmögliche Auswahl: Die Bildgröße " + it->second + " gibt es nicht.",
                                 "Möglich ist 200x120 bis 3840x2160 Pixel.");
    }
    // Every option except the two skipped here must be an integer. A new option with a text value
    // has to be added to the exceptions, or it is refused as a wrong call.
    for (const auto& [option, text] : b.werte) {
        if (option == "--format" || option == "--groesse") continue;
        const auto z = ganzzahl(text);
        if (!z)
            return aufruffehler("Die Option " + option + " erwartet eine ganze Zahl, nicht \"" + text +
                                "\".");
        zahl[option] = *z;
    }

    const auto text = leseDatei(datei);
    if (!text) return unlesbar(datei);

    StderrMeldungen meldungen;
    fravo::Durchlaufoptionen pruefen;
    // Checking is enough to learn how many members and load situations there are, which the
    // selection is tested against. The calculation comes later, and only for drawings that need
    // it.
    pruefen.art = fravo::Durchlaufart::Pruefen;
    fravo::Durchlauf pruefung(nullptr, meldungen, pruefen);
    try {
        pruefung.fuehreAus(*text);
    } catch (const fravo::Umgebungsfehler&) {
        return 2;
    } catch (const fravo::Eingabeabbruch&) {
        return 1;
    }
    const std::shared_ptr<const fravo::Datensatz>& d = pruefung.daten();
    const fravo::Systemdaten& sy = d->syst;

    fravo::Anzeige a;
    a.auswahl = code->code;
    // A negative preset means the drawing has none, and the default of Anzeige stays.
    if (code->sliderVorgabe >= 0) a.slider = code->sliderVorgabe;
    if (code->formatVorgabe >= 0) a.formatIndex = code->formatVorgabe;

    // Gives an empty optional when the option is absent, so the default stays, and throws when the
    // value lies outside min to max, both included. Throwing lets all the checks below share one
    // handler. With 5 members, --stab 7 is answered with "Möglich ist 1 bis 5".
    const auto bereich = [&](const char* option, int min, int max,
                             const std::string& was) -> std::optional<int> {
        auto it = zahl.find(option);
        if (it == zahl.end()) return std::nullopt;
        if (it->second < min || it->second > max)
            throw fravo::Eingabeabbruch(
                "Unmögliche Auswahl: " + was + " " + std::to_string(it->second) + " gibt es nicht.",
                "Möglich ist " + std::to_string(min) + " bis " + std::to_string(max) + ".");
        return it->second;
    };
    try {
        // Numbers count from 1 on the command line and from 0 in Anzeige: --stab 3 is stored as 2.
        // The same holds for --kg and --vg, but --skala is taken as it is.
        if (auto v = bereich("--stab", 1, sy.anzStaebe, "Stab")) a.stab = *v - 1;
        // as the box lists them: after every column the envelopes (Grenzlinien LK, EK-II)
        const std::vector<fravo::Lastsituation> situationen = fravo::auswahlsituationen(sy);
        if (auto v = bereich("--last", 1, static_cast<int>(situationen.size()), "Lastsituation"))
            a.last = situationen[static_cast<std::size_t>(*v - 1)];
        if (auto v = bereich("--kg", 1, 5, "Schnittgröße")) a.kg = *v - 1;
        if (auto v = bereich("--vg", 1, 3, "Verformungsgröße")) a.vg = *v - 1;
        if (auto v = bereich("--skala", fravo::kSliderMin, fravo::kSliderMax, "Schiebereglerwert"))
            a.slider = *v;
    } catch (const fravo::Eingabeabbruch& e) {
        return auswahlfehler(e.text, e.info);
    }
    if (auto it = b.werte.find("--format"); it != b.werte.end()) {
        // The format is looked up even for a drawing with a fixed one, so an unknown format is an
        // error there too.
        const int i = fravo::formatIndex(it->second);
        if (i < 0)
            return auswahlfehler("Unmögliche Auswahl: Das Grafikformat \"" + it->second + "\" gibt es nicht.",
                                 "Möglich sind 1/3, 1/2, 2/3, 1/1, 3/2, 2/1 und 3/1.");
        // The matrix drawing always uses 1/1, as in the window.
        if (code->formatVorgabe < 0) a.formatIndex = i;
    }

    // Declared outside the if because the result pointer taken below is still used for the scale
    // and the drawing.
    fravo::Durchlauf rechnung(nullptr, meldungen);
    if (code->brauchtErgebnisse) {
        try {
            rechnung.fuehreAus(d);
            // An incomplete calculation ends the run here, so no drawing is made from partial
            // results.
            if (!rechnung.ergebnis()->vollstaendig) return 1;
        } catch (const fravo::Eingabeabbruch&) {
            return 1;
        }
    }
    const fravo::Ergebnis* ergebnis = rechnung.ergebnis().get();

    // Without --skala the scale fits the values, as the menu presets it.
    if (zahl.find("--skala") == zahl.end() && code->sliderVorgabe >= 0)
        a.slider = fravo::passenderSliderwert(a.auswahl, *d, ergebnis, a);

    fravo::Zeichnung z = fravo::zeichneAuswahl(a.auswahl, d.get(), ergebnis, a);
    if (z.warnung) {
        // The buckling drawings ask the window's user to pick a combination in
        // the combo box; here the combination is the number given with --last.
        const std::string tx2 = code->nurZweiteOrdnung && sy.anzEinwKomb > 0 && !a.last.istZweiteOrdnung()
                                    ? lastFuerKnicken(sy)
                                    : z.warnung->tx2;
        meldungen.eingabefehler(z.warnung->tx1, tx2, false);
        return 1;
    }
    // Reached when there is neither a scene nor a warning, so the message has to name the likely
    // reasons itself. The export below dereferences the scene and relies on this check.
    if (!z.szene)
        return auswahlfehler("Die Darstellung \"" + b.code + "\" (" + fravo::menuetext(*code) +
                                 ") kann für diese Auswahl nicht gezeichnet werden.",
                             "Sie braucht eine passende Lastsituation und einen vorhandenen Stab.");

    // a drawing with nothing to show for this selection says so
    if (!z.szene->hinweis.empty()) meldungen.infos(z.szene->hinweis, "Das Bild zeigt nur das System.");

#ifdef FRAVO_MIT_BILDERN
    // Pictures, and the display list laid out with the fonts the pictures are
    // drawn with, come from the picture export.
    std::string ladefehler;
    // The function is looked up by name at run time, so the compiler cannot check its signature:
    // FravoBildexport and the exported function must be changed together.
    const auto exportiere =
        reinterpret_cast<FravoBildexport>(ladeBildexport(fravo::kBildexportFunktion, ladefehler));
    if (!exportiere) {
        std::cerr << "fravo-batch: Das Bild " << b.bilddatei << " kann nicht gezeichnet werden. "
                  << ladefehler << "\n";
        return 2;
    }
    // A null pointer means success; otherwise the returned text is the reason. The scene is passed
    // by address and stays owned by z.
    if (const char* fehler =
            exportiere(fravo::kBildexportVersion, &*z.szene, b.bilddatei.c_str(), breite, hoehe)) {
        if (json)
            std::cerr << "fravo-batch: " << fehler << "\n";
        else
            std::cerr << "fravo-batch: Das Bild " << b.bilddatei << " konnte nicht gespeichert werden. "
                      << fehler << "\n";
        return 2;
    }
#else
    // the display list with its labels laid out for the picture's size, their
    // widths estimated: this build has no fonts to measure them with
    const double f = std::max(1.0, std::min(breite / 800.0, hoehe / 480.0));
    // The layout area never falls below the picture's proportions: 1600x960 gives f = 2 and is
    // laid out as 800x480, while 400x240 would give 0.5, is held at 1 and keeps its size.
    fravo::ordneBeschriftungenAn(*z.szene, breite / f, hoehe / f);
    std::string fehler;
    if (!fravo::schreibeSzeneJson(*z.szene, b.bilddatei, &fehler)) {
        std::cerr << "fravo-batch: " << fehler << "\n";
        return 2;
    }
#endif
    // The window shows this text in its "Stabinformation" box.
    if (!z.stabinformation.empty()) std::cout << z.stabinformation;
    // The picture is already written here, yet the run still returns 2 if the text did not reach
    // stdout.
    return mitGeprueftemStdout(0);
}

int schreibeBericht(const std::string& berichtdatei, const std::string& datei,
                    const std::optional<std::string>& antwortdatei) {
#ifndef FRAVO_MIT_BILDERN
    (void)berichtdatei;
    (void)datei;
    (void)antwortdatei;
    std::cerr << "fravo-batch: Diese Version wurde ohne Qt gebaut (FRAVO_GUI=OFF) und kann keinen Bericht "
                 "schreiben.\n";
    return 2;
#else
    const auto text = leseDatei(datei);
    if (!text) return unlesbar(datei);
    std::optional<std::string> antworten;
    // The answers are read before the calculation, so an unreadable file ends the run before that
    // work is done.
    if (antwortdatei) {
        antworten = leseDatei(*antwortdatei);
        if (!antworten) return unlesbar(*antwortdatei);
    }
    StderrMeldungen meldungen;
    // Lives outside the try block because it is written after lauf and its results are gone. A
    // Bericht must therefore not refer to either of them.
    std::optional<fravo::Bericht> bericht;
    try {
        fravo::Durchlauf lauf(nullptr, meldungen);
        lauf.fuehreAus(*text);
        const fravo::Ergebnis& e = *lauf.ergebnis();
        if (!e.vollstaendig) return 1;
        // Only the file name goes into the report: "daten/rahmen.txt" becomes "rahmen.txt". A null
        // pointer for the answers means no exercise was asked for.
        bericht = fravo::baueBericht(*lauf.daten(), e, std::filesystem::path(datei).filename().string(),
                                     antworten ? &*antworten : nullptr);
    } catch (const fravo::Umgebungsfehler&) {
        return 2;
    } catch (const fravo::Eingabeabbruch&) {
        return 1;
    } catch (const std::bad_alloc&) {
        // Covers building the report as well as the calculation, since both run in this try block.
        fravo::meldeSpeichermangel(meldungen);
        return 1;
    }
    std::string ladefehler;
    const auto schreibe = reinterpret_cast<FravoBericht>(ladeBildexport(fravo::kBerichtFunktion, ladefehler));
    if (!schreibe) {
        std::cerr << "fravo-batch: Der Bericht " << berichtdatei << " kann nicht geschrieben werden. "
                  << ladefehler << "\n";
        return 2;
    }
    // As with the picture export, null means success and a text gives the reason for a failure.
    if (const char* fehler = schreibe(fravo::kBildexportVersion, &*bericht, berichtdatei.c_str())) {
        std::cerr << "fravo-batch: Der Bericht " << berichtdatei << " konnte nicht gespeichert werden. "
                  << fehler << "\n";
        return 2;
    }
    return 0;
#endif
}

} // namespace fravo::batch
