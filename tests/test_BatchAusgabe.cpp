// The batch tool and what it reads and writes: a folder is no data set, a file in
// another encoding is read as the window reads it, and output that cannot be
// written is a failure.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "Hilfen.h"

using namespace fravo::test;

namespace {

namespace fs = std::filesystem;

struct Aufruf {
    int status;
    std::string aus, fehler;
};

// Every test its own folder: the suite runs its tests in parallel processes.
fs::path ordner(const std::string& name) {
    const fs::path p = fs::current_path() / ("batch_ausgabe_" + name);
    fs::create_directories(p);
    return p;
}

Aufruf starte(const fs::path& dir, const std::string& argumente, const std::string& ziel = "") {
    const std::string aus = ziel.empty() ? (dir / "aus.txt").string() : ziel;
    const std::string err = (dir / "err.txt").string();
    const std::string cmd = "cd " + dir.string() + " && " + std::string(FRAVO_BIN) + "/fravo-batch " +
                            argumente + " >" + aus + " 2>" + err;
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ziel.empty() ? leseDatei(aus) : "", leseDatei(err)};
}

const std::string kBalken =
    "Tr\xE4ger (Latin-1)\nSYST:\nTr\xE4ger 2 1 1 1 1 0 1 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n"
    "2 6.0 0.0\nMATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
    "STAB:\n1 1 2 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n";

} // namespace

TEST(BatchAusgabe, OrdnerKodierungUndVolleAusgabe) {
    const fs::path dir = ordner("lesen");
    std::ofstream(dir / "latin1.txt", std::ios::binary) << kBalken;

    // a folder given as the data set cannot be read: a wrong call, exit 2
    const Aufruf o = starte(dir, dir.string());
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.fehler.find("kann nicht gelesen werden"), std::string::npos) << o.fehler;

    // Latin-1 is read as the window reads it: the protocol is UTF-8, with a note
    const Aufruf l = starte(dir, "--nur-pruefen latin1.txt");
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_NE(l.aus.find("Tr\xC3\xA4ger"), std::string::npos);
    EXPECT_EQ(l.aus.find("Tr\xE4g"), std::string::npos);
    EXPECT_NE(l.fehler.find("Hinweis:"), std::string::npos) << l.fehler;

    // a picture that cannot be written is reported, for every format
    for (const char* endung : {"svg", "pdf", "png", "json"}) {
        const Aufruf b = starte(dir, std::string("--bild SYO --datei ") + (dir / "fehlt" / "bild.").string() +
                                         endung + " latin1.txt");
        EXPECT_EQ(b.status, 2) << endung << ": " << b.fehler;
    }

    // a protocol that cannot be written is no success
    if (fs::exists("/dev/full")) {
        const Aufruf v = starte(dir, "latin1.txt", "/dev/full");
        EXPECT_EQ(v.status, 2);
        EXPECT_NE(v.fehler.find("nicht vollständig geschrieben"), std::string::npos) << v.fehler;
    }
}
