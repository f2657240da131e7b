// SPDX-License-Identifier: GPL-3.0-or-later
// The files beside the program (examples, help pages, icons) are found from the
// folder of the executable, in the build tree and in an installed tree, whatever
// the working directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "Hilfen.h"
#include "app/Programmordner.h"

namespace fs = std::filesystem;

namespace {

struct Baum {
    Baum() : wurzel(fs::current_path() / "baum") { fs::create_directories(wurzel); }
    ~Baum() {
        std::error_code ec;
        fs::remove_all(wurzel, ec);
    }
    fs::path ordner(const std::string& rel) const {
        fs::create_directories(wurzel / rel);
        return wurzel / rel;
    }
    fs::path wurzel;
};

int fuehreAus(const std::string& cmd) {
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

} // namespace

TEST(Programmordner, DatenordnerNebenDemProgrammOderImShareOrdner) {
    const Baum b;
    // build tree: inputs/ beside the programs
    const fs::path bau = b.ordner("build/bin");
    fs::create_directories(bau / "inputs");
    EXPECT_EQ(fravo::datenordner(bau), bau);
    // installed: prefix/bin/fravo finds prefix/share/fravo
    const fs::path bin = b.ordner("prefix/bin");
    fs::create_directories(b.wurzel / "prefix/share/fravo/inputs");
    EXPECT_EQ(fs::weakly_canonical(fravo::datenordner(bin)),
              fs::weakly_canonical(b.wurzel / "prefix/share/fravo"));
    // neither: the program's folder, so messages name a place beside it
    const fs::path leer = b.ordner("leer/bin");
    EXPECT_EQ(fravo::datenordner(leer), leer);
}

TEST(Programmordner, ProgrammordnerAusArgv0) {
    // /proc/self/exe names this test program, whatever argv[0] says
    const fs::path selbst = fravo::programmordner("irgendwas");
    EXPECT_TRUE(fs::exists(selbst / "fravo_tests")) << selbst;
}

// The verification examples come from inputs/ beside the program: in the build
// tree and in an installed tree, started from a folder that has none.
TEST(Programmordner, VerifikationAusFremdemOrdner) {
    const Baum b;
    const std::string fremd = b.ordner("fremd").string();
    const std::string ruf = " --verifikation >aus.txt 2>err.txt";
    EXPECT_EQ(fuehreAus("cd " + fremd + " && " + std::string(FRAVO_BIN) + "/fravo-batch" + ruf), 0)
        << fravo::test::leseDatei(fremd + "/aus.txt") << fravo::test::leseDatei(fremd + "/err.txt");
    EXPECT_NE(
        fravo::test::leseDatei(fremd + "/aus.txt").find("Alle Abweichungen liegen innerhalb ihrer Toleranz."),
        std::string::npos);

    // an installed tree: prefix/bin/fravo-batch and its examples in the share folder
    const fs::path bin = b.ordner("prefix/bin");
    const fs::path daten = (bin / fravo::kDatenordnerRelativ).lexically_normal();
    fs::create_directories(daten);
    fs::copy_file(fs::path(FRAVO_BIN) / "fravo-batch", bin / "fravo-batch");
    fs::copy(fs::path(FRAVO_BIN) / "inputs", daten / "inputs", fs::copy_options::recursive);
    EXPECT_EQ(fuehreAus("cd " + fremd + " && " + (bin / "fravo-batch").string() + ruf), 0)
        << fravo::test::leseDatei(fremd + "/aus.txt") << fravo::test::leseDatei(fremd + "/err.txt");
    // and through PATH, as a user types it
    EXPECT_EQ(fuehreAus("cd " + fremd + " && PATH=" + bin.string() + ":$PATH fravo-batch" + ruf), 0);
}

// The desktop entry hands a file to the window and claims the file type that the
// MIME description defines for *.fravo; the icon it names is the one installed.
TEST(Programmordner, DesktopeintragUndDateityp) {
    const fs::path desktop = fs::path(FRAVO_TESTDATEN) / "../../runtime/desktop";
    const std::string eintrag = fravo::test::leseDatei((desktop / "fravo.desktop").string());
    const std::string mime = fravo::test::leseDatei((desktop / "fravo-mime.xml").string());
    EXPECT_NE(eintrag.find("\nExec=fravo %f\n"), std::string::npos);
    EXPECT_NE(eintrag.find("\nIcon=fravo\n"), std::string::npos);
    EXPECT_NE(eintrag.find("\nMimeType=application/x-fravo;\n"), std::string::npos);
    EXPECT_NE(mime.find("<mime-type type=\"application/x-fravo\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.fravo\"/>"), std::string::npos);
    EXPECT_NE(mime.find("<comment xml:lang=\"de\">FRAVO-Datensatz</comment>"), std::string::npos);
}
