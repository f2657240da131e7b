#include "input/Einlesen.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "input/Meldungen.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Zahlformat.h"

namespace fravo {

const std::vector<std::string> kSchluesselwoerter = {
    "KNOT:", "MATE:", "QUER:", "STAB:", "LAFA:", "SLAS:", "KLAS:",
    "IMPF:", "RBED:", "VBED:", "LAKO:", "EFLI:", "EWKO:", "ENDE:"};

std::optional<std::size_t> sucheZeileAusEingabedaten(const std::vector<std::string>& data,
                                                     std::string_view suchwort) {
    for (std::size_t i = 0; i < data.size(); ++i)
        if (std::string_view(data[i]).starts_with(suchwort)) return i;
    return std::nullopt;
}

void pruefeString(const std::string& tx, const std::string& block, Meldungen& m) {
    for (const auto& kw : kSchluesselwoerter)
        if (tx == kw)
            meldeEingabefehler(
                m, "Die Eingabe bei " + block + " ist fehlerhaft.\n",
                "Die Anzahl der Nachfolgezeilen entspricht nicht der vorgegebenen Anzahl unter SYST: !",
                true);
}

std::vector<std::string> zusatzeintraegeStab(const Systemdaten& syst) {
    std::vector<std::string> items;
    for (int n = 2; n <= syst.anzStaebe; ++n)
        items.push_back("Stab " + std::to_string(n));
    return items;
}

std::vector<std::string> zusatzeintraegeLast(const Systemdaten& syst) {
    std::vector<std::string> items;
    for (int n = 2; n <= syst.anzLastfaelle; ++n)
        items.push_back("LF " + std::to_string(n));
    for (int n = 1; n <= syst.anzLastkomb; ++n)
        items.push_back("LK " + std::to_string(n));
    for (int n = 1; n <= syst.anzELinien; ++n)
        items.push_back("EL " + std::to_string(n));
    for (int n = 1; n <= syst.anzEinwKomb; ++n)
        items.push_back("EK " + std::to_string(n) + "-I");
    for (int n = 1; n <= syst.anzEinwKomb; ++n)
        items.push_back("EK " + std::to_string(n) + "-II");
    return items;
}

namespace {

std::vector<std::string> zerlege(const std::string& zeile) {
    std::vector<std::string> felder;
    std::size_t i = 0;
    const char* ws = " \t\r\n\f\v";
    while (true) {
        i = zeile.find_first_not_of(ws, i);
        if (i == std::string::npos) break;
        std::size_t j = zeile.find_first_of(ws, i);
        felder.push_back(zeile.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j;
    }
    return felder;
}

// Writes the text to the temporary file and reads its lines back.
std::vector<std::string> ueberTemporaereDatei(const std::string& text, const std::string& tmpDatei,
                                              Meldungen& m) {
    {
        std::ofstream aus(tmpDatei, std::ios::binary | std::ios::trunc);
        if (aus) aus << text;
        if (!aus || (aus.close(), aus.fail()))
            meldeEingabefehler(m, "Die temporäre Datei " + tmpDatei + " kann nicht geschrieben werden.\n",
                               "Das Arbeitsverzeichnis muss beschreibbar sein (" +
                                   std::string(std::strerror(errno)) + ").",
                               true);
    }
    std::ifstream ein(tmpDatei, std::ios::binary);
    if (!ein)
        meldeEingabefehler(
            m, "Die temporäre Datei " + tmpDatei + " kann nicht gelesen werden.\n",
            "Das Arbeitsverzeichnis muss lesbar sein (" + std::string(std::strerror(errno)) + ").", true);
    std::vector<std::string> zeilen;
    std::string z;
    while (std::getline(ein, z))
        zeilen.push_back(z);
    return zeilen;
}

// One block of the data set: the record lines after its keyword line.
class Leser {
  public:
    Leser(const std::vector<std::string>& zeilen, Meldungen& m) : zeilen_(zeilen), m_(m) {}

    void fehler(std::size_t zeile, const std::string& block, const std::string& info) {
        meldeEingabefehler(
            m_, "Die Eingabe bei " + block + " in Zeile " + std::to_string(zeile + 1) + " ist fehlerhaft.\n",
            info, true);
    }

    std::size_t sucheBlock(const std::string& kw) {
        auto pos = sucheZeileAusEingabedaten(zeilen_, kw);
        if (!pos)
            meldeEingabefehler(m_, "Der Block " + kw + " fehlt im Datensatz.\n",
                               "Nach den Angaben unter SYST: werden Zeilen unter " + kw +
                                   " erwartet. Das Schlüsselwort muss am Zeilenanfang stehen.",
                               true);
        return *pos;
    }

    // Record line i (1-based) of the block whose keyword line is kwZeile.
    std::vector<std::string> satz(std::size_t kwZeile, int i, const std::string& kw) {
        std::size_t z = kwZeile + static_cast<std::size_t>(i);
        if (z >= zeilen_.size())
            meldeEingabefehler(m_, "Die Eingabe bei " + kw + " ist unvollständig.\n",
                               "Der Datensatz endet nach Zeile " + std::to_string(zeilen_.size()) +
                                   ", bevor die " + std::to_string(i) + ". Zeile des Blocks " + kw +
                                   " gelesen werden konnte. Die Anzahl der Zeilen entspricht nicht der " +
                                   "vorgegebenen Anzahl unter SYST:.",
                               true);
        aktuelleZeile_ = z;
        aktuellerBlock_ = kw;
        auto felder = zerlege(zeilen_[z]);
        if (felder.empty())
            fehler(z, kw,
                   "Die Zeile ist leer. Die Datenzeilen eines Blocks müssen ohne Leer- oder Kommentarzeilen "
                   "direkt auf das Schlüsselwort folgen.");
        return felder;
    }

    int ganz(const std::vector<std::string>& f, std::size_t pos) {
        static const std::regex re(R"([+-]?[0-9]+)");
        const std::string& t = f[pos];
        if (std::regex_match(t, re)) {
            errno = 0;
            long long v = std::strtoll(t.c_str(), nullptr, 10);
            if (errno == 0 && v >= -1000000000LL && v <= 1000000000LL) return static_cast<int>(v);
        }
        fehler(aktuelleZeile_, aktuellerBlock_,
               "Feld " + std::to_string(pos + 1) + " (\"" + t +
                   "\") ist keine gültige ganze Zahl. Ganze Zahlen werden ohne Dezimalpunkt geschrieben.");
        return 0;
    }

    double reell(const std::vector<std::string>& f, std::size_t pos) {
        static const std::regex re(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
        const std::string& t = f[pos];
        if (std::regex_match(t, re)) {
            double v = std::strtod(t.c_str(), nullptr);
            if (std::isfinite(v)) return v;
        }
        fehler(aktuelleZeile_, aktuellerBlock_,
               "Feld " + std::to_string(pos + 1) + " (\"" + t +
                   "\") ist keine gültige Zahl. Zahlen werden mit Dezimalpunkt geschrieben, z. B. 2.5 oder "
                   "1.2e-05.");
        return 0.0;
    }

    std::size_t aktuelleZeile() const { return aktuelleZeile_; }
    void setzeZeile(std::size_t z, const std::string& block) {
        aktuelleZeile_ = z;
        aktuellerBlock_ = block;
    }

  private:
    const std::vector<std::string>& zeilen_;
    Meldungen& m_;
    std::size_t aktuelleZeile_ = 0;
    std::string aktuellerBlock_;
};

struct BlockTexte {
    std::string anzahl1, anzahl2; // count message (text prefix, informative text)
    std::string nummer1, nummer2; // number message
    std::string anzahlEnde;       // closes the count message after the line number
};

} // namespace

std::unique_ptr<Datensatz> pruefeEingabedaten(const std::string& text, Meldungen& m, Protokoll* echo,
                                              const std::string& tmpDatei) {
    const std::vector<std::string> zeilen = ueberTemporaereDatei(text, tmpDatei, m);
    Leser L(zeilen, m);
    auto ds = std::make_unique<Datensatz>();
    Datensatz& d = *ds;

    // SYST line
    auto systPos = sucheZeileAusEingabedaten(zeilen, "SYST:");
    if (!systPos)
        meldeEingabefehler(
            m, "Der Block SYST: fehlt im Datensatz.\n",
            "Ein Datensatz beginnt mit der Zeile SYST: am Zeilenanfang, gefolgt von einer Zeile mit "
            "dem Systemnamen und den 13 Anzahlen.",
            true);
    if (*systPos + 1 >= zeilen.size())
        meldeEingabefehler(
            m, "Die Eingabe bei SYST: ist unvollständig.\n",
            "Der Datensatz endet mit der Zeile SYST:; es fehlt die Zeile mit dem Systemnamen und den "
            "13 Anzahlen.",
            true);
    const auto sf = zerlege(zeilen[*systPos + 1]);
    L.setzeZeile(*systPos + 1, "SYST:");
    if (sf.size() != 14)
        meldeEingabefehler(
            m, " Fehler beim Einlesen der Systemdaten (SYST)",
            " Die Anzahl der erforderlichen Parameter ist 14, nicht " + std::to_string(sf.size()), true);
    std::array<int, 13> n{};
    for (std::size_t i = 0; i < 13; ++i) {
        n[i] = L.ganz(sf, i + 1);
        if (n[i] < 0)
            L.fehler(L.aktuelleZeile(), "SYST:",
                     "Die " + std::to_string(i + 1) + ". Anzahl (Feld " + std::to_string(i + 2) + ", \"" +
                         sf[i + 1] + "\") ist negativ. Anzahlen müssen >= 0 sein.");
    }
    d.syst = Systemdaten(sf[0], n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10], n[11], n[12]);
    const Systemdaten& sy = d.syst;

    struct Grenze {
        int anzahl;
        const char* t1;
        const char* t2;
    };
    const Grenze grenzen[] = {
        {sy.anzKnoten, "Die zulässige Anzahl der Knoten ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Knoten in SYST: und passen Sie die Anzahl der Zeilen unter KNOT: "
         "an."},
        {sy.anzStaebe, "Die zulässige Anzahl der Stäbe ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Stäbe in SYST: und passen Sie die Anzahl der Zeilen unter STAB: "
         "an."},
        {sy.anzLastfaelle, "Die zulässige Anzahl der Lastfälle ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Lastfälle in SYST: und passen Sie die Anzahl der Zeilen unter LAFA: "
         "an."},
        {sy.anzELinien, "Die zulässige Anzahl der E-Linien ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der E-Linien in SYST: und passen Sie die Anzahl der Zeilen unter EFLI: "
         "an."},
        {sy.anzEinwKomb, "Die zulässige Anzahl der Einwirkungskomb. ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Einw.-kombination in SYST: und passen Sie die Anzahl der Zeilen "
         "unter "
         "EWKO: an."},
        {sy.anzImperfektionen, "Die zulässige Anzahl der Imperfektionen ist auf 99 begrenzt.",
         "Korrigieren Sie die Anzahl der Imperfektionen in SYST: und passen Sie die Anzahl der Zeilen unter "
         "IMPE: an."},
    };
    for (const auto& g : grenzen)
        if (g.anzahl > 99) meldeEingabefehler(m, g.t1, g.t2, true);

    // Reads one block: keyword lookup, record lines, short-block test, field count,
    // record construction (with its own check), number test.
    auto lies = [&](const std::string& kw, int anzahl, const BlockTexte& bt,
                    std::initializer_list<std::size_t> erlaubt, auto&& baue) {
        if (anzahl <= 0) return;
        std::size_t kwZeile = L.sucheBlock(kw);
        for (int i = 1; i <= anzahl; ++i) {
            auto f = L.satz(kwZeile, i, kw);
            pruefeString(f[0], kw, m);
            if (erlaubt.size() > 0 && std::find(erlaubt.begin(), erlaubt.end(), f.size()) == erlaubt.end())
                meldeEingabefehler(m, bt.anzahl1 + std::to_string(i) + bt.anzahlEnde, bt.anzahl2, true);
            baue(f, i);
            if (!bt.nummer1.empty() && L.ganz(f, 0) != i)
                meldeEingabefehler(m, bt.nummer1 + std::to_string(i), bt.nummer2, true);
        }
    };
    auto opt = [&](std::size_t pos, const std::vector<std::string>& f) { return pos < f.size(); };

    d.k = {Knoten()};
    lies("KNOT:", sy.anzKnoten,
         {" Fehler beim Einlesen der Knotendaten (KNOT) für Knoten ",
          " Die Anzahl der Parameter ist mindestens 3 (und ein weiterer optional).",
          " Fehler beim Einlesen der Knotendaten (KNOT) bei Knoten ",
          " Die eingelesene Knotennummer entspricht nicht der erwarteten Knotennummer.", ""},
         {3, 4}, [&](const auto& f, int) {
             Knoten r(L.ganz(f, 0), L.reell(f, 1), L.reell(f, 2), opt(3, f) ? L.reell(f, 3) : 0.0);
             r.kontrolliereEingabe(d, m);
             d.k.push_back(r);
         });

    d.ws = {Werkstoff()};
    lies("MATE:", sy.anzWerkstoffe,
         {" Fehler beim Einlesen der Werkstoffdaten (MATE) für Werkstoff ",
          " Die Anzahl der erforderlichen Parameter ist mindestens 5 (und ein weiterer optional).",
          " Fehler beim Einlesen der Werkstoffdaten (MATE) bei Material ",
          " Die eingelesene Materialnummer entspricht nicht der erwarteten Materialnummer.", ""},
         {5, 6}, [&](const auto& f, int) {
             Werkstoff r(L.ganz(f, 0), f[1], L.reell(f, 2), L.reell(f, 3), L.reell(f, 4),
                         opt(5, f) ? L.reell(f, 5) : 0.0);
             r.kontrolliereEingabe(d, m);
             d.ws.push_back(r);
         });

    d.qs = {Querschnitt()};
    lies("QUER:", sy.anzQuerschnitte,
         {" Fehler beim Einlesen der Querschnittdaten (QUER) für Querschnitt",
          " Die Mindestanzahl der erforderlichen Parameter ist 5. Bei Querschnitten, die unsymmetrisch zur "
          "y-Achse sind, ist hu vorzugeben.",
          " Fehler beim Einlesen der Querschnittsdaten (QUER) bei Querschnitt ",
          " Die eingelesene Querschnittsnummer entspricht nicht der erwarteten Querschnittsnummer.", ""},
         {5, 6}, [&](const auto& f, int) {
             Querschnitt r(L.ganz(f, 0), L.ganz(f, 1), L.reell(f, 2), L.reell(f, 3), L.reell(f, 4),
                           opt(5, f) ? L.reell(f, 5) : 0.0);
             r.leiteWerteAb(d);
             r.kontrolliereEingabe(d, m);
             d.qs.push_back(r);
         });

    d.s = {Stabdaten()};
    lies("STAB:", sy.anzStaebe,
         {"Fehler beim Einlesen der Stabdaten (STAB) für Stab ",
          "Die Mindestanzahl der erforderlichen Parameter ist 4. Bei Vorgabe von Stabendgelenken ist 1 "
          "weiterer "
          "Parameter erforderlich. Bei Berücksichtigung der Bettung sind 3 weitere Parameter vorzugeben.",
          " Fehler beim Einlesen der Stabdaten (STAB) bei Stab ",
          " Die eingelesene Stabnummer entspricht nicht der erwarteten Stabnummer.", "."},
         {4, 5, 8}, [&](const auto& f, int i) {
             const bool gebettet = f.size() == 8;
             Stabdaten r(L.ganz(f, 0), L.ganz(f, 1), L.ganz(f, 2), L.ganz(f, 3), opt(4, f) ? f[4] : "000000",
                      gebettet ? L.reell(f, 5) : 0.0, gebettet ? L.reell(f, 6) : 0.0,
                      gebettet ? L.reell(f, 7) : 0.0);
             r.uebernehmeDaten(d);
             r.kontrolliereEingabe(d, m);
             d.s.push_back(r);
             if (gebettet && r.laenge() > 1.0)
                 meldeEingabefehler(m, "Warnung",
                                    "Der Stab " + std::to_string(i) +
                                        " ist gebettet. Die Stablänge ist mit l = " + klartext(r.laenge()) +
                                        " m zu lang. Empfohlen ist max. 1,0 m.",
                                    false);
         });

    d.lafa = {Lastfall()};
    lies("LAFA:", sy.anzLastfaelle,
         {" Fehler beim Einlesen der Lastfalldaten (LAFA) für Lastfall ",
          " Die Anzahl der erf. Parameter ist mindestens 2. Ein weiterer ist optional.",
          " Fehler beim Einlesen der Lastfalldaten (LAFA) bei Lastfall ",
          " Die eingelesene Nummer des Lastfalls entspricht nicht der erwarteten Nummer.", ""},
         {2, 3}, [&](const auto& f, int) {
             Lastfall r(L.ganz(f, 0), f[1], opt(2, f) ? L.reell(f, 2) : 1.0);
             r.kontrolliereEingabe(d, m);
             d.lafa.push_back(r);
         });

    d.slast = {Stablasten()};
    lies("SLAS:", sy.anzStablasten,
         {" Fehler beim Einlesen der Stablastdaten (SLAST) für Stablast ",
          " Die Anzahl der erforderlichen Parameter ist 5, ein weiterer ist optional.",
          " Fehler beim Einlesen der Stablastdaten (SLAS) bei Stablast ",
          " Die eingelesene Stablastnummer entspricht nicht der erwarteten Stablastnummer.", ""},
         {5, 6}, [&](const auto& f, int) {
             Stablasten r(L.ganz(f, 0), L.ganz(f, 1), f[2], L.ganz(f, 3), L.reell(f, 4),
                          opt(5, f) ? L.reell(f, 5) : Stablasten::kNichtGegeben);
             r.kontrolliereEingabe(d, m);
             d.slast.push_back(r);
         });

    d.klast = {Knotenlasten()};
    lies("KLAS:", sy.anzKnotenlasten,
         {" Fehler beim Einlesen der Knotenlastdaten (KLAS) für Knotenlast ",
          " Die Anzahl der erforderlichen Parameter ist 5.",
          " Fehler beim Einlesen der Knotenlastdaten (KLAS) bei Knotenlast ",
          " Die eingelesene Nummer der Knotenlast entspricht nicht der erwarteten Nummer.", ""},
         {5}, [&](const auto& f, int) {
             Knotenlasten r(L.ganz(f, 0), L.ganz(f, 1), L.ganz(f, 2), L.ganz(f, 3), L.reell(f, 4));
             r.kontrolliereEingabe(d, m);
             d.klast.push_back(r);
         });

    d.imp = {Imperfektion()};
    lies("IMPF:", sy.anzImperfektionen,
         {" Fehler beim Einlesen der Daten (IMPF) für Imperfektion ",
          " Die Anzahl der erforderlichen Parameter ist 6 oder optional 7",
          " Fehler beim Einlesen der Imperfektionen (IMPF) bei Imperfektion ",
          " Die eingelesene Nummer der Imperfektion entspricht nicht der erwarteten Nummer.", ""},
         {6, 7}, [&](const auto& f, int) {
             Imperfektion r(L.ganz(f, 0), L.ganz(f, 1), L.ganz(f, 2), L.reell(f, 3), L.reell(f, 4),
                            L.reell(f, 5), opt(6, f) ? L.reell(f, 6) : -100.0);
             r.kontrolliereEingabe(d, m);
             d.s[static_cast<std::size_t>(r.stNr)].impNr = r.nr;
             d.lafa[static_cast<std::size_t>(r.lastfall)].impLF = 1;
             r.berechneImperfektion(d); // the imperfect axis exists from the check on
             d.imp.push_back(r);
         });

    d.rb = {Auflager()};
    lies("RBED:", sy.anzRandbed,
         {" Fehler beim Einlesen der Randbedingungen (RBED) für Randbedingung ",
          " Die Anzahl der erf. Parameter ist mindesrens 3. Ein weiterer ist optional.",
          " Fehler beim Einlesen der Randbedingungen (RBED) bei Randbedingung ",
          " Die eingelesene Nummer der Randbedingung entspricht nicht der erwarteten Nummer.", ""},
         {3, 4}, [&](const auto& f, int) {
             Auflager r(L.ganz(f, 0), L.ganz(f, 1), L.ganz(f, 2), opt(3, f) ? L.reell(f, 3) : -1.0);
             r.kontrolliereEingabe(d, m);
             d.rb.push_back(r);
         });

    d.eav = {Auflagerverformungen()};
    lies("VBED:", sy.anzVerfbed,
         {" Fehler beim Einlesen der eingepr. Auflagerverschiebungen (VBED) für EAV ",
          " Die Anzahl der erforderlichen Parameter ist 5.",
          " Fehler beim Einlesen der eingeprägten Auflagerverschiebung (VBED) bei EAV ",
          " Die eingelesene Nummer der EAV entspricht nicht der erwarteten Nummer.", ""},
         {5}, [&](const auto& f, int) {
             Auflagerverformungen r(L.ganz(f, 0), L.ganz(f, 1), L.ganz(f, 2), L.ganz(f, 3), L.reell(f, 4));
             r.kontrolliereEingabe(d, m);
             d.eav.push_back(r);
         });

    d.efli = {Einflusslinie()};
    lies("EFLI:", sy.anzELinien,
         {" Fehler beim Einlesen der Einlusslininedaten (EFLI) für E-Linie ",
          " Die Anzahl der erforderlichen Parameter ist 3.",
          " Fehler beim Einlesen der Daten zur Einflusslinie (EFLI) bei EF-Linie ",
          " Die eingelesene Nummer der EF-Linie entspricht nicht der erwarteten Nummer.", ""},
         {3}, [&](const auto& f, int) {
             Einflusslinie r(L.ganz(f, 0), L.ganz(f, 1), f[2]);
             r.kontrolliereEingabe(d, m);
             d.efli.push_back(r);
         });

    // A combination line: number, then one factor per load case; more fields are ignored.
    auto kombination = [&](const std::vector<std::string>& f, const std::string& kw) {
        const auto noetig = static_cast<std::size_t>(1 + sy.anzLastfaelle);
        if (f.size() < noetig)
            L.fehler(L.aktuelleZeile(), kw,
                     "Die Zeile hat " + std::to_string(f.size()) +
                         " Felder; erwartet werden die Nummer der "
                         "Kombination und " +
                         std::to_string(sy.anzLastfaelle) + " Faktoren (einer je Lastfall), zusammen " +
                         std::to_string(noetig) + " Felder.");
        std::vector<double> fak(noetig, 0.0);
        for (std::size_t i = 1; i < noetig; ++i)
            fak[i] = L.reell(f, i);
        return Kombination(L.ganz(f, 0), std::move(fak));
    };

    d.lako = {Lastkombination()};
    lies("LAKO:", sy.anzLastkomb, {}, {}, [&](const auto& f, int) {
        Lastkombination r;
        static_cast<Kombination&>(r) = kombination(f, "LAKO:");
        r.kontrolliereEingabe(d, m);
        d.lako.push_back(r);
    });
    if (sy.anzLastkomb > 0) d.syst.berechneFaktorenFuerLK(d);

    d.ewko = {EWKombination()};
    lies("EWKO:", sy.anzEinwKomb,
         {"", "", " Fehler beim Einlesen der Einwirk.-kombination (EWKO) bei Kombinaton ",
          " Die eingelesene Nummer der Einwirkungskomb. entspricht nicht der erwarteten Nummer.", ""},
         {}, [&](const auto& f, int) {
             EWKombination r;
             static_cast<Kombination&>(r) = kombination(f, "EWKO:");
             r.kontrolliereEingabe(d, m);
             d.ewko.push_back(r);
         });
    if (sy.anzEinwKomb > 0) d.syst.berechneFaktorenFuerEK(d);

    if (echo) gebeEingabedatenAus(d, *echo);
    return ds;
}

} // namespace fravo
