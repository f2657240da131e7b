// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool and what it reads and writes: a folder is no data set, a file in
// another encoding is read as the window reads it, and output that cannot be
// written is a failure.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Hilfen.h"
#include "input/Datensatzdatei.h"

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

// vorspann: shell commands before the call (a ulimit, a timeout).
Aufruf starte(const fs::path& dir, const std::string& argumente, const std::string& ziel = "",
              const std::string& vorspann = "") {
    const std::string aus = ziel.empty() ? (dir / "aus.txt").string() : ziel;
    const std::string err = (dir / "err.txt").string();
    const std::string cmd = "cd " + dir.string() + " && " + vorspann + std::string(FRAVO_BIN) +
                            "/fravo-batch " + argumente + " >" + aus + " 2>" + err;
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ziel.empty() ? leseDatei(aus) : "", leseDatei(err)};
}

const std::string kBalken =
    "Tr\xE4ger (Latin-1)\nSYST:\nTr\xE4ger 2 1 1 1 1 0 1 0 3 0 0 0 0\nKNOT:\n1 0.0 0.0\n"
    "2 6.0 0.0\nMATE:\n1 STAHL1 21000 23.5 1.2e-05 0.0\nQUER:\n1 1 100 10000 30\n"
    "STAB:\n1 1 2 1\nLAFA:\n1 P\nKLAS:\n1 2 2 1 10.0\nRBED:\n1 1 1\n2 1 2\n3 2 2\nENDE:\n";

bool istZeichengeraet(const char* pfad) {
    struct stat st {};
    return ::stat(pfad, &st) == 0 && S_ISCHR(st.st_mode);
}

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

    // A protocol that cannot be written is no success, and neither are the help
    // and the verification table. /dev/full is the device whose every write
    // fails; where it is missing (or a plain file stands in its place) the
    // case cannot be made.
    if (!istZeichengeraet("/dev/full")) GTEST_SKIP() << "/dev/full ist hier kein Zeichengerät.";
    for (const std::string& aufruf : {std::string("latin1.txt"), std::string("--help"),
                                      "--verifikation --pfad " + (fs::path(FRAVO_BIN) / "inputs").string()}) {
        const Aufruf v = starte(dir, aufruf, "/dev/full");
        EXPECT_EQ(v.status, 2) << aufruf;
        EXPECT_NE(v.fehler.find("nicht vollständig geschrieben"), std::string::npos)
            << aufruf << ": " << v.fehler;
    }
}

// The formats the picture export of this build writes: all of them with Qt,
// the display list alone without it.
std::vector<std::string> bildformate() {
    if (!fs::exists(fs::path(FRAVO_BIN) / "libfravo_bildexport.so")) return {"json"};
    return {"png", "jpg", "svg", "pdf", "json"};
}

// A full disk in the middle of a picture: the run fails, says so in German
// alone (no note of the image library), and the earlier picture of the name is
// kept byte for byte, with no temporary file left beside it. The full disk is
// a file size limit of 1 to 2 KB (RLIMIT_FSIZE, in 512- or 1024-byte blocks
// depending on the shell) with SIGXFSZ ignored, so a write beyond it fails with
// EFBIG; it binds root as well.
TEST(BatchAusgabe, VolleFestplatteBehaeltDasFruehereBild) {
    const fs::path dir = ordner("voll");
    std::ofstream(dir / "balken.txt", std::ios::binary) << kBalken;
    const std::string voll = "trap '' XFSZ; ulimit -f 2; ";
    for (const std::string& endung : bildformate()) {
        SCOPED_TRACE(endung);
        const std::string bild = "bild." + endung;
        fs::remove(dir / bild);
        // the earlier picture, written without the limit: far larger than it
        const Aufruf erst = starte(dir, "--bild SYO --datei " + bild + " balken.txt");
        if (endung == "svg" && erst.status == 2 && erst.fehler.find("nicht unterstützt") != std::string::npos)
            continue; // a build without Qt's SVG module
        ASSERT_EQ(erst.status, 0) << erst.fehler;
        const std::string frueher = leseDatei((dir / bild).string());
        ASSERT_GT(frueher.size(), 4096u);

        // another drawing of the same name, with the disk full
        const Aufruf b =
            starte(dir, "--bild SYM --groesse 1600x960 --datei " + bild + " balken.txt", "", voll);
        EXPECT_EQ(b.status, 2) << b.fehler;
        EXPECT_NE(b.fehler.find("konnte nicht"), std::string::npos) << b.fehler;
        EXPECT_EQ(b.fehler.find("libpng"), std::string::npos) << b.fehler;
        EXPECT_EQ(b.fehler.find("rror"), std::string::npos) << b.fehler;
        EXPECT_TRUE(leseDatei((dir / bild).string()) == frueher) << "the earlier picture was damaged";

        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(dir))
            namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        EXPECT_EQ(namen, (std::vector<std::string>{"aus.txt", "balken.txt", bild, "err.txt"}));

        // without the limit the new drawing replaces the earlier one
        const Aufruf neu = starte(dir, "--bild SYM --groesse 1600x960 --datei " + bild + " balken.txt");
        EXPECT_EQ(neu.status, 0) << neu.fehler;
        EXPECT_FALSE(leseDatei((dir / bild).string()) == frueher);
        fs::remove(dir / bild);
    }
}

// A picture is never written over the data set it is drawn from: not under the
// same name, not through another spelling of the path, a symbolic or a hard
// link. The run stops before drawing (exit 2) and the data set stays.
TEST(BatchAusgabe, BildNichtUeberDenDatensatz) {
    const fs::path dir = ordner("selbst");
    const std::string endung = bildformate().front();
    const std::string ds = "ds." + endung;
    std::ofstream(dir / ds, std::ios::binary) << kBalken;
    fs::create_directories(dir / "unter");
    fs::create_symlink(dir / ds, dir / ("verknuepft." + endung));
    fs::create_hard_link(dir / ds, dir / ("hart." + endung));
    const struct {
        const char* fall;
        std::string bild;
    } faelle[] = {
        {"derselbe Name", ds},
        {"mit ./", "./" + ds},
        {"über einen Umweg", "unter/../" + ds},
        {"absolut", (dir / ds).string()},
        {"symbolische Verknüpfung", "verknuepft." + endung},
        {"harte Verknüpfung", "hart." + endung},
    };
    for (const auto& f : faelle) {
        const Aufruf b = starte(dir, "--bild SYO --datei " + f.bild + " " + ds);
        EXPECT_EQ(b.status, 2) << f.fall << ": " << b.fehler;
        EXPECT_NE(b.fehler.find("ist der Datensatz " + ds + " selbst und würde ihn ersetzen"),
                  std::string::npos)
            << f.fall << ": " << b.fehler;
        EXPECT_EQ(leseDatei((dir / ds).string()), kBalken) << f.fall;
    }
    // another name in the same folder is drawn
    const Aufruf anders = starte(dir, "--bild SYO --datei bild." + endung + " " + ds);
    EXPECT_EQ(anders.status, 0) << anders.fehler;
    EXPECT_EQ(leseDatei((dir / ds).string()), kBalken);
}

// Only a regular file of a data set's size is read: a device, a named pipe
// without a writer and a file of gigabytes are refused at once with their
// reason (exit 2), instead of filling the memory or waiting for ever. The
// timeout turns a hanging run into a failure (status 124).
TEST(BatchAusgabe, NurGewoehnlicheDateienBegrenzterGroesse) {
    const fs::path dir = ordner("begrenzt");
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    { std::ofstream gross(dir / "gross.txt", std::ios::binary); }
    fs::resize_file(dir / "gross.txt", fravo::kMaxDatensatzBytes + 1); // sparse: no disk space taken
    std::ofstream(dir / "balken.txt", std::ios::binary) << kBalken;
    fs::create_symlink(dir / "pipe.txt", dir / "zur_pipe.txt");

    const struct {
        std::string datei;
        const char* grund;
    } faelle[] = {
        {"pipe.txt", "Die Datei ist eine benannte Pipe (FIFO), keine gewöhnliche Datei."},
        {"zur_pipe.txt", "Die Datei ist eine benannte Pipe (FIFO), keine gewöhnliche Datei."},
        {"gross.txt", "Die Datei ist mit 65 MB zu groß für einen Datensatz (höchstens 64 MB)."},
        {dir.string(), "Die Datei ist ein Ordner."},
        {"fehlt.txt", "Die Datei existiert nicht."},
        {"/dev/zero", "Die Datei ist ein Gerät, keine gewöhnliche Datei."},
    };
    for (const auto& f : faelle) {
        if (f.datei == "/dev/zero" && !istZeichengeraet("/dev/zero")) continue;
        for (const std::string modus :
             {"", "--nur-pruefen ", "--bild SYO --datei b.json ", "--uebung balken.txt "}) {
            const Aufruf a = starte(dir, modus + f.datei, "", "timeout 60 ");
            EXPECT_EQ(a.status, 2) << modus << f.datei << ": " << a.fehler;
            EXPECT_EQ(a.fehler,
                      "fravo-batch: Die Datei " + f.datei + " kann nicht gelesen werden. " + f.grund + "\n")
                << modus;
        }
    }
    // the answer file of --uebung is read the same way
    const Aufruf u = starte(dir, "--uebung pipe.txt balken.txt", "", "timeout 60 ");
    EXPECT_EQ(u.status, 2) << u.fehler;
}

// The reader itself, also as the window's "Öffnen" uses it: content exact,
// refused files with a reason and nothing read.
TEST(BatchAusgabe, DatensatzdateiLesen) {
    const fs::path dir = ordner("lesefunktion");
    std::ofstream(dir / "zehn.txt", std::ios::binary) << std::string("ab\0\r\ncd\xE4\n\n", 10);
    std::ofstream(dir / "elf.txt", std::ios::binary) << "12345678901";
    std::ofstream(dir / "leer.txt", std::ios::binary) << "";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const struct {
        std::string pfad;
        std::string inhalt, fehler;
    } faelle[] = {
        {"zehn.txt", std::string("ab\0\r\ncd\xE4\n\n", 10), ""},
        {"elf.txt", "", "Die Datei ist mit 11 Bytes zu groß für einen Datensatz (höchstens 10 Bytes)."},
        {"leer.txt", "", ""},
        {"pipe", "", "Die Datei ist eine benannte Pipe (FIFO), keine gewöhnliche Datei."},
        {".", "", "Die Datei ist ein Ordner."},
        {"fehlt", "", "Die Datei existiert nicht."},
        {"zehn.txt/x", "", "Ein Teil des Pfades ist kein Ordner."},
    };
    for (const auto& f : faelle) {
        // a limit of ten bytes: the eleven-byte file is one too many
        const fravo::Dateiinhalt d = fravo::leseDatensatzdatei((dir / f.pfad).string(), 10);
        EXPECT_EQ(d.bytes, f.inhalt) << f.pfad;
        if (f.fehler.empty()) {
            EXPECT_TRUE(d.ok()) << f.pfad << ": " << d.fehler;
        } else {
            EXPECT_EQ(d.fehler, f.fehler) << f.pfad;
        }
    }
}
