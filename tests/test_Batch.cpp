// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool as a user calls it: exit status, stdout and stderr.

#include <gtest/gtest.h>

#include "bench/Grossdatensatz.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "Hilfen.h"
#include "input/Einlesen.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Protokoll.h"

using namespace fravo;
using namespace fravo::test;

namespace {

struct Lauf {
    int status;
    std::string aus, fehler;
};

// vorspann: shell commands before the call, such as a ulimit.
Lauf starte(const std::string& argumente, const std::string& vorspann = "") {
    namespace fs = std::filesystem;
    const fs::path dir = fs::current_path(); // one per test process
    const std::string aus = (dir / "aus.txt").string(), err = (dir / "err.txt").string();
    const std::string cmd = "cd " + dir.string() + " && " + vorspann + std::string(FRAVO_BIN) +
                            "/fravo-batch " + argumente + " >" + aus + " 2>" + err;
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, leseDatei(aus), leseDatei(err)};
}

std::string schreibe(const std::string& name, const std::string& text) {
    const auto pfad = std::filesystem::current_path() / name;
    std::ofstream(pfad, std::ios::binary) << text;
    return pfad.string();
}

TEST(Batch, PruefenSchreibtDasEchoNachStdout) {
    AufzeichnendeMeldungen m;
    TextProtokoll p;
    gebeEingabedatenAus(*pruefeEingabedaten(kZweifeldtraeger, m), p);

    auto l = starte("--nur-pruefen " + schreibe("fravo_gut.txt", kZweifeldtraeger));
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.aus, p.text() + "\n");
    EXPECT_EQ(l.fehler, "");
}

TEST(Batch, MeldungenUndStatus) {
    auto l = starte("--nur-pruefen " +
                    schreibe("fravo_q.txt", ersetze(kZweifeldtraeger, "1 1 q 2 5.0", "1 1 Q 2 5.0")));
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(l.fehler, "Fehlermeldung:\nEingabefehler bei Stablasten (SLAS): (Zeile 19) \n\nDie LastartQist "
                        "nicht definiert.\n\n");

    std::string t =
        ersetze(ersetze(kZweifeldtraeger, "2 4.0 0.0", "2 1.5 0.0"), "1 1 2 1\n", "1 1 2 1 000000 1 2 3\n");
    l = starte("--nur-pruefen " + schreibe("fravo_warn.txt", t));
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(
        l.fehler,
        "Warnmeldung:\nWarnung (Zeile 13)\nDer Stab 1 ist gebettet. Die Stablänge ist mit l = 1.5 m zu lang. "
        "Empfohlen ist max. 1,0 m.\n\n");

    EXPECT_EQ(starte("/nicht/da.txt").status, 2);
    EXPECT_EQ(starte("").status, 2);
    EXPECT_EQ(starte("--unbekannt x.txt").status, 2);
}

// A pinned bar under 0.4 π²EI/l² in action combination 1, a transverse load
// alone in action combination 2.
const std::string kKnickstab = R"(Knickstab
SYST:
Knickstab 2 1 1 1 2 0 2 0 3 0 0 0 2
KNOT:
1 0.0 0.0
2 4.0 0.0
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 28.5 1940 20
STAB:
1 1 2 1
LAFA:
1 Druck
2 Quer
KLAS:
1 2 1 1 -1005.23
2 2 3 2 1.0
RBED:
1 1 1
2 1 2
3 2 2
EWKO:
1 1.0 0.0
2 0.0 1.0
ENDE:
)";

} // namespace

// One line per action combination after the protocol: λ* ≈ 2.83 for the first
// (see the buckling tests), none for the one without axial force.
TEST(Batch, KnicklastenNachDemProtokoll) {
    auto l = starte("--knicklasten " + schreibe("fravo_knick.txt", kKnickstab));
    EXPECT_EQ(l.status, 0);
    const auto ende = l.aus.find("Uhr\n");
    ASSERT_NE(ende, std::string::npos);
    const std::string zeilen = l.aus.substr(ende + 4);
    EXPECT_EQ(zeilen.rfind("EK 1: lambda* = 2.83", 0), 0u) << zeilen;
    EXPECT_NE(zeilen.find("\nEK 2: lambda* = kein Knickversagen gefunden"), std::string::npos) << zeilen;

    EXPECT_EQ(starte("--knicklasten --nur-pruefen x.txt").status, 2);
}

// A number field of 50000 digits is an input error like any other, not a crash.
TEST(Batch, LangesZahlenfeld) {
    const std::string text = "SYST:\nX " + std::string(50000, '1') + " 1 1 1 1 0 0 0 0 0 0 0 0\n";
    auto l = starte("--nur-pruefen " + schreibe("fravo_lang.txt", text));
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(l.fehler.rfind("Fehlermeldung:\nDie Eingabe bei SYST: in Zeile 2 ist fehlerhaft.\n", 0), 0u)
        << l.fehler.substr(0, 300);
}

// Memory that runs out is reported in German with exit status 1. A data set that
// is valid but large: 99 nodes, 98 bars and 5000 load combinations need more than
// the smallest limit within which an ordinary data set runs.
TEST(Batch, ArbeitsspeicherReichtNicht) {
// gcc names AddressSanitizer with a macro, clang with a feature test
#if defined(__SANITIZE_ADDRESS__)
#define FRAVO_MIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRAVO_MIT_ASAN 1
#endif
#endif
#ifdef FRAVO_MIT_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows.";
#endif
    // Every count is limited, so no data set needs more than a few hundred MB:
    // the limit is the smallest at which a small data set is still checked, and
    // the largest first-order data set needs more than that.
    std::string begrenzt;
    for (int mb = 10; mb <= 600 && begrenzt.empty(); mb += 10) {
        const std::string v = "ulimit -v " + std::to_string(mb * 1000) + "; ";
        if (starte("--nur-pruefen " + schreibe("fravo_klein.txt", kZweifeldtraeger), v).status == 0)
            begrenzt = v;
    }
    ASSERT_FALSE(begrenzt.empty());
    auto l = starte(schreibe("fravo_gross.txt", bench::grossdatensatz()), begrenzt);
    EXPECT_EQ(l.status, 1);
    EXPECT_NE(l.fehler.find("Fehlermeldung:\nFür diesen Datensatz reicht der Arbeitsspeicher nicht.\n"),
              std::string::npos)
        << l.fehler.substr(0, 300);
}

// A calculation that stops is no success: a beam without horizontal support is
// a mechanism; the run says so, exits with 1 and prints no buckling lines.
TEST(Batch, AbgebrocheneBerechnungEndetMitStatusEins) {
    const std::string ohneLager = ersetze(kZweifeldtraeger, "1 1 1\n", "");
    const std::string t = ersetze(ohneLager, "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0",
                                  "Zweifeldtraeger 3 1 1 2 2 2 1 0 3 0 1 0 0");
    auto l = starte("--knicklasten " + schreibe("fravo_instabil.txt", ersetze(t, "2 1 2\n3 2 2\n4 3 2\n",
                                                                              "1 1 2\n2 2 2\n3 3 2\n")));
    EXPECT_EQ(l.status, 1) << l.fehler;
    EXPECT_NE(l.fehler.find("Das System ist instabil."), std::string::npos) << l.fehler;
    EXPECT_EQ(l.aus.find("EK 1:"), std::string::npos);
}

// A block counted 0 under SYST: is not read; lines written under it are named in
// a Hinweis (block, line), and the run goes on.
TEST(Batch, BlockMitAnzahlNullUndDatenzeilen) {
    const std::string t = ersetze(kZweifeldtraeger, "Zweifeldtraeger 3 1 1 2 2 2 1 0 4 0 1 0 0",
                                  "Zweifeldtraeger 3 1 1 2 2 2 0 0 4 0 1 0 0");
    auto l = starte("--nur-pruefen " + schreibe("fravo_null.txt", t));
    EXPECT_EQ(l.status, 0);
    // KLAS: stands in line 21, its load in line 22; the counts of SYST: in line 3
    EXPECT_EQ(l.fehler,
              "Hinweis:\nUnter KLAS: stehen Datenzeilen, die nicht gelesen werden. (Zeile 22)\n"
              "Unter SYST: (Zeile 3) ist für KLAS: die Anzahl 0 angegeben. Sollen die Zeilen gelten, "
              "ist die Anzahl unter SYST: zu setzen.\n\n");
    // a block counted 0 without data lines, or with its keyword alone, says nothing
    const std::string ohne = ersetze(t, "KLAS:\n1 3 1 2 20.0\n", "KLAS:\n");
    l = starte("--nur-pruefen " + schreibe("fravo_null_leer.txt", ohne));
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.fehler, "");
}

// Every program answers --help with its usage on stdout, exit status 0, and does
// nothing else (fravo-grossdatensatz once wrote a data set into a file "--help").
TEST(Batch, HilfeJedesProgramms) {
    namespace fs = std::filesystem;
    for (const char* programm :
         {"fravo-batch", "fravo-grossdatensatz", "fravo-benchmark", "fravo", "fravo-protokollansicht"}) {
        const fs::path pfad = fs::path(FRAVO_BIN) / programm;
        if (!fs::exists(pfad)) continue; // the window's programs are not built without Qt
        for (const char* option : {"--help", "-h"}) {
            const std::string cmd = "cd " + fs::current_path().string() +
                                    " && env -u DISPLAY -u WAYLAND_DISPLAY " + pfad.string() + " " + option +
                                    " >aus.txt 2>err.txt";
            const int rc = std::system(cmd.c_str());
            ASSERT_TRUE(WIFEXITED(rc)) << programm;
            EXPECT_EQ(WEXITSTATUS(rc), 0) << programm << " " << option;
            const std::string aus = leseDatei("aus.txt");
            EXPECT_EQ(aus.rfind("Aufruf: " + std::string(programm), 0) == 0 ||
                          aus.find("\nAufruf: " + std::string(programm)) != std::string::npos,
                      true)
                << programm << ": " << aus;
            EXPECT_EQ(leseDatei("err.txt"), "") << programm;
            EXPECT_FALSE(fs::exists(option)) << programm << " wrote a file " << option;
        }
    }
}

// A protocol run starts without any GUI library: Qt comes only with the picture
// export, which --bild loads. Seen through glibc's loader trace (LD_DEBUG=libs on
// stderr names every library looked up, linked or dlopen-ed), which needs no tool
// beyond the C library; where the loader does not trace, the test is skipped.
TEST(Batch, ProtokolllaufLaedtKeinQt) {
    const std::string datei = schreibe("fravo_ohne_qt.txt", kZweifeldtraeger);
    const Lauf l = starte(datei, "LD_DEBUG=libs ");
    EXPECT_EQ(l.status, 0) << l.fehler;
    if (l.fehler.find("find library=") == std::string::npos) GTEST_SKIP() << "Der Lader protokolliert nicht.";
    EXPECT_EQ(l.fehler.find("libQt"), std::string::npos) << l.fehler;

    // the same trace sees Qt where a picture is drawn (builds with the picture export)
    if (!std::filesystem::exists(std::string(FRAVO_BIN) + "/libfravo_bildexport.so")) return;
    const Lauf b = starte("--bild SYO --datei fravo_ohne_qt.png " + datei, "LD_DEBUG=libs ");
    EXPECT_EQ(b.status, 0) << b.fehler;
    EXPECT_NE(b.fehler.find("libQt6Widgets"), std::string::npos);
}

// The buckling drawings need the second-order state of an action combination.
// The window asks for it in its combo box; the batch tool names its option and
// the numbers it takes: after LF 1, LF 2 and the first-order states 3 and 4
// come EK1-II = 5 and EK2-II = 6 (with one action combination, EK1-II = 4).
TEST(Batch, KnickbilderNennenDieNummerFuerLast) {
    const std::string zwei = schreibe("fravo_knickbild.txt", kKnickstab);
    const std::string eine = schreibe(
        "fravo_knickbild1.txt", ersetze(ersetze(kKnickstab, "0 0 0 2\n", "0 0 0 1\n"), "2 0.0 1.0\n", ""));
    const std::string hinweisZwei = "Geben Sie mit --last die Nummer einer Einwirkungskombination nach "
                                    "Theorie II. Ordnung an: 5 (EK1-II) bis "
                                    "6 (EK2-II).";
    const std::string hinweisEine = "Geben Sie mit --last die Nummer einer Einwirkungskombination nach "
                                    "Theorie II. Ordnung an: 4 (EK1-II).";
    const struct {
        std::string aufruf;
        int status;
        std::string hinweis; // empty: drawn
    } faelle[] = {
        {"--bild KLA --datei k.json " + zwei, 1, hinweisZwei},
        {"--bild KFG --datei k.json " + zwei, 1, hinweisZwei},
        {"--bild KLA --last 3 --datei k.json " + zwei, 1, hinweisZwei},
        {"--bild KFG --last 4 --datei k.json " + zwei, 1, hinweisZwei},
        {"--bild KLA --last 5 --datei k.json " + zwei, 0, ""},
        {"--bild KFG --last 5 --datei k.json " + zwei, 0, ""},
        {"--bild KLA --last 6 --datei k.json " + zwei, 0, ""},
        {"--bild KLA --datei k.json " + eine, 1, hinweisEine},
        {"--bild KFG --last 3 --datei k.json " + eine, 1, hinweisEine},
        {"--bild KLA --last 4 --datei k.json " + eine, 0, ""},
    };
    for (const auto& f : faelle) {
        const Lauf l = starte(f.aufruf);
        EXPECT_EQ(l.status, f.status) << f.aufruf << "\n" << l.fehler;
        EXPECT_EQ(l.fehler.find("Kombinationsfeld"), std::string::npos) << f.aufruf;
        if (!f.hinweis.empty()) {
            EXPECT_NE(l.fehler.find("\n" + f.hinweis + "\n"), std::string::npos) << f.aufruf << "\n"
                                                                                 << l.fehler;
        }
    }
}

// Control characters as visible characters of the same width: C0 but tab and
// line break as their control pictures, DEL as "␡", C1 as U+FFFD; everything
// else, umlauts and the no-break space included, as it is.
TEST(Batch, SteuerzeichenWerdenSichtbar) {
    const struct {
        std::string ein, aus;
    } faelle[] = {
        {"Zwei\x1b[2Jfeld", "Zwei\u241b[2Jfeld"},
        {"\x07", "\u2407"},
        {std::string("a\0b", 3), "a\u2400b"},
        {"\r\x1f\x7f", "\u240d\u241f\u2421"},
        {"Tab\tund\nZeile", "Tab\tund\nZeile"},
        {"Träger €\xC2\xA0", "Träger €\xC2\xA0"},
        {"\xC2\x9B"
         "2J\xC2\x80",
         "\uFFFD2J\uFFFD"},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ohneSteuerzeichen(f.ein), f.aus) << f.ein;
}

// A data set whose names carry ESC and BEL: the protocol and the messages on
// stderr show them as control pictures and no control character reaches the
// terminal; the tables keep their width (the name line is as long as the frame).
TEST(Batch, SteuerzeichenInNamenErreichenDasTerminalNicht) {
    std::string t = ersetze(kZweifeldtraeger, "Zweifeldtraeger 3 1", "Zwei\x1b[2Jfeld\x07 3 1");
    t = ersetze(t, "1 Eigenlast 1.0", "1 Eigen\x1b[31mlast 1.0");
    const Lauf l = starte(schreibe("fravo_steuerzeichen.txt", t));
    // a load kind that does not exist, quoted in the message
    const Lauf f =
        starte(schreibe("fravo_steuerzeichen_f.txt", ersetze(t, "1 1 q 2 5.0", "1 1 q\x1b]0;x\x07 2 5.0")));
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(f.status, 1);
    for (const std::string* text : {&l.aus, &l.fehler, &f.aus, &f.fehler}) {
        const auto steuer = std::find_if(text->begin(), text->end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 && c != '\n';
        });
        EXPECT_TRUE(steuer == text->end())
            << text->substr(std::max<std::ptrdiff_t>(0, steuer - text->begin() - 40), 80);
    }
    EXPECT_NE(l.aus.find("SYST: Zwei\u241b[2Jfeld\u2407 "), std::string::npos) << l.aus;
    EXPECT_NE(l.aus.find("Eigen\u241b[31mlast"), std::string::npos) << l.aus;
    EXPECT_NE(f.fehler.find("q\u241b]0;x\u2407"), std::string::npos) << f.fehler;

    // the name's row as wide as the next row of the table, counted in characters
    const auto zeichen = [](const std::string& z) {
        return std::count_if(z.begin(), z.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    const auto zeileBei = [&](std::size_t pos) {
        const auto anfang = l.aus.rfind('\n', pos) + 1;
        return l.aus.substr(anfang, l.aus.find('\n', pos) - anfang);
    };
    const auto name = l.aus.find("SYST: Zwei"), knoten = l.aus.find("| Anzahl der Knoten");
    ASSERT_NE(name, std::string::npos);
    ASSERT_NE(knoten, std::string::npos);
    EXPECT_EQ(zeichen(zeileBei(name)), zeichen(zeileBei(knoten))) << zeileBei(name) << "\n"
                                                                  << zeileBei(knoten);
}
