// SPDX-License-Identifier: GPL-3.0-or-later
// Messages as data: the line of a message is a field, set by the reader where it
// reads the record (and by the calculation from the record's line), so the
// window, the batch tool and the tests never read it back from the text.

#include <gtest/gtest.h>
#include <regex>

#include "Hilfen.h"
#include "input/Einlesen.h"
#include "test_AnalyseHilfen.h"

using namespace fravo;
using namespace fravo::test;

namespace {

// A receiver written before messages had a line: only the two text entries.
class AlteMeldungen : public Meldungen {
  public:
    void eingabefehler(const std::string& tx1, const std::string& tx2, bool abbruch) override {
        texte.push_back((abbruch ? "F " : "W ") + tx1 + "|" + tx2);
    }
    void infos(const std::string& tx1, const std::string& tx2) override {
        texte.push_back("H " + tx1 + "|" + tx2);
    }
    std::vector<std::string> texte;
};

// The first "Zeile N" of the message text, else of the informative text: the
// line a reader of the message takes it to be about (0: none).
std::size_t genannteZeile(const Meldung& x) {
    static const std::regex muster("Zeile (\\d+)");
    for (const std::string* t : {&x.tx1, &x.tx2})
        if (std::smatch m; std::regex_search(*t, m, muster)) return std::stoul(m[1].str());
    return 0;
}

} // namespace

TEST(Meldungen, ZeileAlsFeldNebenDemText) {
    // the record checks know no line: the wrapper of the reader gives it to
    // every message, in its field and, as before, at the end of its text
    Meldungsliste liste;
    MeldungenMitZeile mz(liste, 12);
    meldeEingabefehler(mz, "Eingabefehler bei Knotendaten: \n", "Info", false);
    meldeInfos(mz, "Hinweis", "", 30); // a line of its own stays
    mz.eingabefehler("Warnung", "alter Weg", false);
    ASSERT_EQ(liste.liste.size(), 3u);
    EXPECT_EQ(liste.liste[0].art, Meldung::Art::Warnung);
    EXPECT_EQ(liste.liste[0].tx1, "Eingabefehler bei Knotendaten: (Zeile 12) \n");
    EXPECT_EQ(liste.liste[0].tx2, "Info");
    EXPECT_EQ(liste.liste[0].zeile, 12u);
    EXPECT_EQ(liste.liste[1].art, Meldung::Art::Hinweis);
    EXPECT_EQ(liste.liste[1].zeile, 30u);
    EXPECT_EQ(liste.liste[2].tx1, "Warnung (Zeile 12)");
    EXPECT_EQ(liste.liste[2].zeile, 12u);

    // an input error stops the command; the exception carries the line too
    try {
        meldeMitZeile(liste, 7, [](Meldungen& m) { meldeEingabefehler(m, "Kopf: \n", "Grund", true); });
        ADD_FAILURE() << "kein Abbruch";
    } catch (const Eingabeabbruch& e) {
        EXPECT_EQ(e.text, "Kopf: (Zeile 7) \n");
        EXPECT_EQ(e.zeile, 7u);
    }
    EXPECT_EQ(liste.liste.back().art, Meldung::Art::Fehler);
    EXPECT_EQ(liste.liste.back().zeile, 7u);
    EXPECT_EQ(liste.mitArt(Meldung::Art::Fehler).size(), 1u);

    // a receiver with only the text entries still gets every message
    AlteMeldungen alt;
    meldeEingabefehler(alt, "W1", "i", false, 5);
    meldeInfos(alt, "H1", "j");
    EXPECT_THROW(melde(alt, Meldung::fehler("F1", "k", 9)), Eingabeabbruch);
    meldeSpeichermangel(alt);
    EXPECT_EQ(alt.texte,
              (std::vector<std::string>{"W W1|i", "H H1|j", "F F1|k",
                                        std::string("F ") + kSpeichermangel + "|" + kSpeichermangelInfo}));
}

// Line numbers of the fixture kZweifeldtraeger: SYST line 3, KNOT: 4 (nodes 5
// to 7), MATE: 8, QUER: 10, STAB: 12 (bars 13, 14), LAFA: 15, SLAS: 18, KLAS:
// 21 (load 22), RBED: 23 (24 to 27), LAKO: 28 (29).
TEST(Meldungszeilen, DatensatzKenntDieZeileJedesSatzes) {
    AufzeichnendeMeldungen m;
    const auto d = pruefeEingabedaten(kZweifeldtraeger, m);
    using V = std::vector<std::size_t>;
    const Satzzeilen& z = d->zeilen;
    EXPECT_EQ(z.syst, 3u);
    EXPECT_EQ(z.k, (V{0, 5, 6, 7}));
    EXPECT_EQ(z.ws, (V{0, 9}));
    EXPECT_EQ(z.qs, (V{0, 11}));
    EXPECT_EQ(z.s, (V{0, 13, 14}));
    EXPECT_EQ(z.lafa, (V{0, 16, 17}));
    EXPECT_EQ(z.slast, (V{0, 19, 20}));
    EXPECT_EQ(z.klast, (V{0, 22}));
    EXPECT_EQ(z.rb, (V{0, 24, 25, 26, 27}));
    EXPECT_EQ(z.lako, (V{0, 29}));
    EXPECT_TRUE(z.imp.empty() && z.eav.empty() && z.efli.empty() && z.ewko.empty());
    EXPECT_EQ(Satzzeilen::von(z.rb, 4), 27u);
    EXPECT_EQ(Satzzeilen::von(z.rb, 5), 0u);
    EXPECT_EQ(Satzzeilen::von(z.eav, 1), 0u);
}

// Every message of the reader about a line carries it, and where its text
// names a line, the field is that line.
TEST(Meldungszeilen, JedeMeldungDesLesersTraegtIhreZeile) {
    const std::string Z = kZweifeldtraeger;
    const struct {
        const char* fall;
        std::string text;
        Meldung::Art art;
        std::size_t zeile;
    } faelle[] = {
        {"Komma in Knotenzeile", ersetze(Z, "2 4.0 0.0", "2 4,0 0.0"), Meldung::Art::Fehler, 6},
        {"SYST mit 13 Feldern", ersetze(Z, "2 1 0 4 0 1 0 0", "2 1 0 4 0 1 0"), Meldung::Art::Fehler, 3},
        {"100 Knoten", ersetze(Z, "Zweifeldtraeger 3 1", "Zweifeldtraeger 100 1"), Meldung::Art::Fehler, 3},
        {"KNOT: zu kurz", ersetze(Z, "3 8.0 0.0\n", ""), Meldung::Art::Fehler, 4},
        {"Prüfung des Querschnitts", ersetze(Z, "1 1 28.5 1940 20", "1 2 28.5 1940 20"), Meldung::Art::Fehler,
         11},
        {"Knotennummer falsch", ersetze(Z, "2 4.0 0.0", "3 4.0 0.0"), Meldung::Art::Fehler, 6},
        {"gebetteter Stab zu lang", ersetze(Z, "1 1 2 1\n", "1 1 2 1 000000 1.0 1.0 1.0\n"),
         Meldung::Art::Warnung, 13},
        {"RBED: klein geschrieben", ersetze(Z, "RBED:", "Rbed:"), Meldung::Art::Fehler, 23},
        {"RBED: fehlt ganz", ersetze(Z, "RBED:", "XXXX"), Meldung::Art::Fehler, 3},
        {"Knotenzeile zu viel", ersetze(Z, "3 8.0 0.0\n", "3 8.0 0.0\n4 12.0 0.0\n"), Meldung::Art::Warnung,
         8},
        {"Knoten ohne Stab",
         ersetze(ersetze(Z, "Zweifeldtraeger 3 1", "Zweifeldtraeger 4 1"), "3 8.0 0.0\n",
                 "3 8.0 0.0\n4 12.0 0.0\n"),
         Meldung::Art::Warnung, 8},
        {"Randbedingung doppelt", ersetze(Z, "4 3 2\n", "4 2 2\n"), Meldung::Art::Warnung, 27},
        {"KLAS: mit Anzahl 0", ersetze(Z, "2 2 2 1 0 4", "2 2 2 0 0 4"), Meldung::Art::Hinweis, 22},
        {"Übungsangabe unbekannt", ersetze(Z, "Zweifeldtraeger, freier", "UEBUNG: mit Lösung\nfreier"),
         Meldung::Art::Warnung, 1},
        {"SYST: klein geschrieben", ersetze(Z, "SYST:", "Syst:"), Meldung::Art::Fehler, 2},
        {"SYST: am Ende", "Titel\nSYST:\n", Meldung::Art::Fehler, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        AufzeichnendeMeldungen m;
        try {
            pruefeEingabedaten(f.text, m);
        } catch (const Eingabeabbruch& e) {
            EXPECT_EQ(e.zeile, f.zeile);
        }
        ASSERT_FALSE(m.liste.empty());
        // the message the case is about: the first of its kind
        const auto vonDerArt = m.mitArt(f.art);
        ASSERT_FALSE(vonDerArt.empty());
        EXPECT_EQ(vonDerArt.front().zeile, f.zeile) << vonDerArt.front().tx1 << vonDerArt.front().tx2;
        for (const Meldung& x : m.liste) {
            if (const std::size_t genannt = genannteZeile(x); genannt > 0) {
                EXPECT_EQ(x.zeile, genannt) << x.tx1 << x.tx2;
            }
        }
    }
}

// A prescribed displacement without a rigid support is found by the
// calculation: the message names and carries the line of the VBED record
// (line 21), not its place in the block.
TEST(Meldungszeilen, AuflagerverformungOhneStarresLagerNenntIhreZeile) {
    const std::string text = "Auflagerverformung an einer Feder\n"
                             "SYST:\nV 2 1 1 1 1 0 0 0 3 2 0 0 0\nKNOT:\n1 0.0 0.0\n2 4.0 0.0\n"
                             "MATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
                             "STAB:\n1 1 2 1\nLAFA:\n1 L\nRBED:\n1 1 1\n2 1 2\n3 2 2 100.0\n"
                             "VBED:\n1 1 2 1 0.01\n2 2 2 1 0.01\nENDE:\n";
    auto r = rechne(text);
    ASSERT_TRUE(r->abgebrochen);
    const auto fehler = r->m.mitArt(Meldung::Art::Fehler);
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].zeile, 21u);
    EXPECT_EQ(fehler[0].tx1, "Eingabefehler bei eingeprägten Auflagerverformungen (VBED): \n");
    EXPECT_EQ(fehler[0].tx2.rfind("Die Auflagerverformung 2 (Zeile 21: Knoten 2, Art 2) ist an einem "
                                  "Freiheitsgrad ohne starres Auflager vorgegeben.",
                                  0),
              0u)
        << fehler[0].tx2;
}
