// SPDX-License-Identifier: GPL-3.0-or-later
// --version of every program: the version of project() in CMakeLists.txt and
// the licence, exit status 0, without a display and before any other work.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "Hilfen.h"

using namespace fravo::test;
namespace fs = std::filesystem;

namespace {

struct Lauf {
    int status;
    std::string aus, fehler;
};

// The program started as a user starts it, with no display in the environment.
Lauf starteOhneBildschirm(const std::string& programm, const std::string& argumente,
                          const std::string& ausgabe = "") {
    const fs::path dir = fs::current_path(); // one per test process
    const std::string aus = ausgabe.empty() ? (dir / "aus.txt").string() : ausgabe;
    const std::string err = (dir / "err.txt").string();
    std::remove(err.c_str());
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(FRAVO_BIN) +
                            "/" + programm + " " + argumente + " >" + aus + " 2>" + err + " </dev/null";
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ausgabe.empty() ? leseDatei(aus) : "", leseDatei(err)};
}

// The version as the build sets it: read from the top-level CMakeLists.txt,
// not from the header the programs include.
std::string versionAusCMake() {
    const fs::path quelle = fs::path(FRAVO_TESTDATEN).parent_path().parent_path();
    const std::string text = leseDatei((quelle / "CMakeLists.txt").string());
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"(project\(FRAVO\s+VERSION\s+([0-9.]+))"))) return "";
    return m[1];
}

std::vector<std::string> programme() {
    std::vector<std::string> p = {"fravo-batch", "fravo-benchmark", "fravo-grossdatensatz"};
    // the window exists in builds with the GUI only
    if (fs::exists(fs::path(FRAVO_BIN) / "fravo")) p.push_back("fravo");
    return p;
}

} // namespace

TEST(Programmversion, JedesProgrammNenntVersionUndLizenz) {
    const std::string version = versionAusCMake();
    ASSERT_TRUE(std::regex_match(version, std::regex(R"([0-9]+\.[0-9]+)"))) << version;
    for (const std::string& p : programme()) {
        const Lauf l = starteOhneBildschirm(p, "--version");
        EXPECT_EQ(l.status, 0) << p << "\n" << l.fehler;
        EXPECT_EQ(l.fehler, "") << p;
        EXPECT_EQ(l.aus.substr(0, l.aus.find('\n')), p + " (FRAVO) " + version) << p;
        EXPECT_NE(l.aus.find("Lizenz GPL-3.0-or-later"), std::string::npos) << p << "\n" << l.aus;

        // --version wins over the rest of the line, as --help does: the window
        // opens nothing, the benchmark runs nothing, no data set is written
        const Lauf mitDatei = starteOhneBildschirm(p, "--version gibt-es-nicht.txt");
        EXPECT_EQ(mitDatei.status, 0) << p << "\n" << mitDatei.fehler;
        EXPECT_EQ(mitDatei.aus, l.aus) << p;
        EXPECT_FALSE(fs::exists("gibt-es-nicht.txt")) << p;

        const Lauf hilfe = starteOhneBildschirm(p, "--help");
        EXPECT_EQ(hilfe.status, 0) << p;
        EXPECT_NE(hilfe.aus.find("--version"), std::string::npos) << p << "\n" << hilfe.aus;
    }
}

// A full disk is no success.
TEST(Programmversion, NichtGeschriebeneAusgabeIstKeinErfolg) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "/dev/full fehlt";
    for (const std::string& p : programme()) {
        const Lauf l = starteOhneBildschirm(p, "--version", "/dev/full");
        EXPECT_EQ(l.status, 2) << p;
        EXPECT_NE(l.fehler.find("konnte nicht geschrieben werden"), std::string::npos) << p << "\n"
                                                                                       << l.fehler;
    }
}
