// SPDX-License-Identifier: GPL-3.0-or-later
// The verification examples 11 to 14: their references against hand
// calculations, and the batch tool's --verifikation with its exit status.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sys/wait.h>

#include "Hilfen.h"
#include "analysis/Verifikation.h"

using namespace fravo;
using namespace fravo::test;

namespace {

namespace fs = std::filesystem;

const std::string kBeispiele = std::string(FRAVO_BIN) + "/inputs";

struct Lauf {
    int status;
    std::string aus, fehler;
};

// runs fravo-batch with the arguments in the folder dir
Lauf starte(const fs::path& dir, const std::string& argumente) {
    const fs::path hier = fs::current_path();
    const std::string aus = (hier / "verif_aus.txt").string(), err = (hier / "verif_err.txt").string();
    const std::string cmd = "cd " + dir.string() + " && " + std::string(FRAVO_BIN) + "/fravo-batch " +
                            argumente + " >" + aus + " 2>" + err;
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, leseDatei(aus), leseDatei(err)};
}

// a copy of the four examples in a folder of its own
fs::path kopie(const std::string& name) {
    const fs::path ziel = fs::current_path() / name;
    fs::remove_all(ziel);
    fs::create_directories(ziel);
    for (const auto& b : verifikationsbeispiele())
        fs::copy_file(fs::path(kBeispiele) / b, ziel / b);
    return ziel;
}

} // namespace

// The references of the table, from the examples' data, against values worked
// out by hand from the same textbook formulas.
TEST(Verifikation, ReferenzenWieVonHandGerechnet) {
    AufzeichnendeMeldungen m;
    const Verifikation v = verifiziere(kBeispiele, m);
    ASSERT_TRUE(v.fehler.empty()) << v.fehler.front();
    ASSERT_EQ(v.zeilen.size(), 11u);
    const double pi = std::numbers::pi;
    const double eiS = 21000.0 * 5696.0 / 1e4; // HEB 200, kNm²
    // Euler: P_krit = π²EI/(βL)², L = 5 m, P = 500 kN; β of case 3 = π/4.493409457909064
    const double euler = pi * pi * eiS / 25.0 / 500.0;
    const double beta3 = pi / 4.493409457909064;
    const double soll[] = {euler / 4.0, euler, euler / (beta3 * beta3), euler * 4.0,
                           // beam-column L = 6, q = 10, P = 1000: w0 = 5qL⁴/384EI, α = P·L²/(π²EI)
                           0.014107644462279292 / (1.0 - 1000.0 * 36.0 / (pi * pi * eiS)),
                           45.0 + 1000.0 * 0.014107644462279292 / (1.0 - 1000.0 * 36.0 / (pi * pi * eiS)),
                           0.02031887776360359, 65.3188777636036,
                           // Hetényi: EI = 540000, k = 20000, L = 12, P = 500 (λL = 3.7224194)
                           0.004212228673650644, 431.17927397073277,
                           // portal: ε·cot ε = −6·(8356/8)/(5696/5) gives ε = 2.6872081618579453
                           2.6872081618579453 * 2.6872081618579453 * eiS / 25.0 / 1000.0};
    for (std::size_t i = 0; i < v.zeilen.size(); ++i) {
        const auto& z = v.zeilen[i];
        EXPECT_NEAR(z.referenz, soll[i], 1e-9 * std::abs(soll[i])) << z.groesse;
        EXPECT_TRUE(z.ok) << z.groesse << ": " << z.fravo << " statt " << z.referenz;
    }
    EXPECT_TRUE(v.bestanden());
}

TEST(Verifikation, BatchDruecktDieTabelleUndMeldetUeberschreitungen) {
    // from inputs/ below the working directory, as the window reads them
    Lauf l = starte(FRAVO_BIN, "--verifikation");
    EXPECT_EQ(l.status, 0) << l.aus << l.fehler;
    EXPECT_NE(l.aus.find("Alle Abweichungen liegen innerhalb ihrer Toleranz."), std::string::npos);
    EXPECT_EQ(l.aus.find("ÜBERSCHRITTEN"), std::string::npos);
    EXPECT_NE(l.aus.find("  14  Portalrahmen seitlich: lambda_krit"), std::string::npos) << l.aus;

    // Column 4 with its head free to rotate is Euler case 3, not 4: the
    // reference β = 0.5 no longer holds.
    const fs::path ordner = kopie("verif_falsch");
    const std::string text = leseDatei((ordner / "Beispiel11.txt").string());
    std::ofstream((ordner / "Beispiel11.txt").string(), std::ios::binary)
        << ersetze(text, "\n15 20 3\n", "\n15 20 3 0.0\n");
    l = starte(fs::current_path(), "--verifikation --pfad " + ordner.string());
    EXPECT_EQ(l.status, 1) << l.aus << l.fehler;
    const auto zeile = l.aus.find("Euler 4");
    ASSERT_NE(zeile, std::string::npos);
    EXPECT_NE(l.aus.substr(zeile, l.aus.find('\n', zeile) - zeile).find("ÜBERSCHRITTEN"), std::string::npos);
    EXPECT_NE(l.aus.find("1 Abweichung(en) überschreiten ihre Toleranz."), std::string::npos);

    // a missing example is an unreadable file; wrong calls
    fs::remove(ordner / "Beispiel13.txt");
    l = starte(fs::current_path(), "--verifikation --pfad " + ordner.string());
    EXPECT_EQ(l.status, 2);
    EXPECT_NE(l.aus.find("Beispiel13.txt kann nicht gelesen werden."), std::string::npos) << l.aus;
    EXPECT_EQ(starte(fs::current_path(), "--pfad x").status, 2);
    EXPECT_EQ(starte(fs::current_path(), "--verifikation x.txt").status, 2);
}
