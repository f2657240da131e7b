// SPDX-License-Identifier: GPL-3.0-or-later
// The check's temporary file: the folder it goes to when TMPDIR is unset, empty
// or of no use, what the check and the batch tool say when no folder takes it,
// and the leftovers of killed checks of earlier versions.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Hilfen.h"
#include "base/Temporaerdatei.h"
#include "input/Einlesen.h"
#include "protocol/Eingabeecho.h"
#include "protocol/Protokoll.h"

using namespace fravo;
using namespace fravo::test;

namespace {

namespace fs = std::filesystem;

// TMPDIR for the lifetime of the object: a value, or unset (nullopt).
class Tmpdir {
  public:
    explicit Tmpdir(const std::optional<std::string>& wert) {
        if (const char* alt = std::getenv("TMPDIR")) alt_ = alt;
        if (wert)
            ::setenv("TMPDIR", wert->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    ~Tmpdir() {
        if (alt_)
            ::setenv("TMPDIR", alt_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

  private:
    std::optional<std::string> alt_;
};

// The system's folders replaced for the lifetime of the object.
struct Systemordner {
    explicit Systemordner(std::vector<std::string> o) {
        setzeSystemordnerFuerTemporaereDateien(std::move(o));
    }
    ~Systemordner() { setzeSystemordnerFuerTemporaereDateien({}); }
};

std::string echo(const std::string& text, AufzeichnendeMeldungen& m) {
    TextProtokoll p;
    gebeEingabedatenAus(*pruefeEingabedaten(text, m), p);
    return p.text();
}

fs::path neuerOrdner(const std::string& name) {
    const fs::path p = fs::current_path() / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// The system's folders as the check tries them: P_tmpdir, then /tmp, each once.
std::vector<std::string> systemordner() {
    std::vector<std::string> r;
#ifdef P_tmpdir
    std::string p = P_tmpdir;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    r.push_back(p);
#endif
    if (r.empty() || r[0] != "/tmp") r.push_back("/tmp");
    return r;
}

} // namespace

TEST(Temporaerdatei, FolgeDerOrdner) {
    const std::vector<std::string> sys = systemordner();
    auto mit = [&](const std::string& vorn) {
        std::vector<std::string> r = {vorn};
        for (const std::string& o : sys)
            if (o != vorn) r.push_back(o);
        return r;
    };
    struct Fall {
        std::optional<std::string> tmpdir;
        std::vector<std::string> ordner;
    };
    const Fall faelle[] = {
        {std::nullopt, sys},
        {"", sys},
        {"/srv/tmp//", mit("/srv/tmp")},
        {"/tmp/", mit("/tmp")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tmpdir.value_or("(nicht gesetzt)"));
        const Tmpdir t(f.tmpdir);
        EXPECT_EQ(ordnerFuerTemporaereDateien(), f.ordner);
    }
}

// TMPDIR unset, empty, missing, a file or a folder nobody may write to (also
// root: /proc takes no files): the check takes the system's folder and gives
// the same data set as with a good TMPDIR.
TEST(Temporaerdatei, PruefungOhneBrauchbaresTmpdir) {
    const fs::path gut = neuerOrdner("tmp_gut");
    const fs::path datei = fs::current_path() / "tmp_eine_datei";
    std::ofstream(datei) << "kein Ordner";
    std::string soll;
    {
        const Tmpdir t(gut.string());
        AufzeichnendeMeldungen m;
        soll = echo(kZweifeldtraeger, m);
        EXPECT_TRUE(m.liste.empty());
    }
    ASSERT_NE(soll.find("Zweifeldtraeger"), std::string::npos);
    const std::optional<std::string> werte[] = {std::nullopt, "", "/nicht/vorhanden", datei.string(),
                                                "/proc"};
    for (const auto& w : werte) {
        SCOPED_TRACE(w.value_or("(nicht gesetzt)"));
        const Tmpdir t(w);
        AufzeichnendeMeldungen m;
        EXPECT_EQ(echo(kZweifeldtraeger, m), soll);
        EXPECT_TRUE(m.liste.empty());
    }
    EXPECT_TRUE(fs::is_empty(gut));
}

// No folder can make the file: the message names every folder with its reason
// and asks for no correction of the data set; the check ends with
// Umgebungsfehler (an Eingabeabbruch, so every command stops as after an input
// error).
TEST(Temporaerdatei, KeinOrdnerLegtDieDateiAn) {
    const fs::path datei = fs::current_path() / "tmp_keine_mappe";
    std::ofstream(datei) << "x";
    const Tmpdir t(datei.string());
    const Systemordner s({"/nicht/vorhanden"});
    AufzeichnendeMeldungen m;
    EXPECT_THROW(pruefeEingabedaten(kZweifeldtraeger, m), Umgebungsfehler);
    ASSERT_EQ(m.liste.size(), 1u);
    EXPECT_EQ(m.liste[0].art, "Fehler");
    EXPECT_EQ(m.liste[0].tx1, "Die temporäre Datei der Prüfung kann in keinem der Ordner " + datei.string() +
                                  " und /nicht/vorhanden angelegt und beschrieben werden.\n");
    const std::string& tx2 = m.liste[0].tx2;
    EXPECT_EQ(tx2.substr(0, tx2.find("\nDie Prüfung")),
              "  " + datei.string() + " (TMPDIR): Die Datei kann nicht angelegt werden (" +
                  std::strerror(ENOTDIR) + ")\n  /nicht/vorhanden: Die Datei kann nicht angelegt werden (" +
                  std::strerror(ENOENT) + ")");
    EXPECT_NE(tx2.find("am Datensatz liegt das nicht"), std::string::npos);
    EXPECT_EQ(tx2.find("Korrektur"), std::string::npos);

    // one folder only: the main text names it
    const Tmpdir leer("");
    AufzeichnendeMeldungen m1;
    EXPECT_THROW(pruefeEingabedaten(kZweifeldtraeger, m1), Eingabeabbruch);
    ASSERT_EQ(m1.liste.size(), 1u);
    EXPECT_EQ(m1.liste[0].tx1,
              "Die temporäre Datei der Prüfung kann im Ordner /nicht/vorhanden nicht angelegt werden.\n");
}

// A full folder: every write fails (a file size limit of 0 in a child process,
// which stops root as well; SIGXFSZ ignored, so write reports EFBIG). Both
// folders are tried and named with the step that failed. The child answers
// through a pipe: the limit stops writes to files, not to pipes.
TEST(Temporaerdatei, VolleOrdner) {
    const fs::path voll = neuerOrdner("tmp_voll");
    const Tmpdir t(voll.string());
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(rohr[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &r);
        AufzeichnendeMeldungen m;
        int code = 1;
        try {
            pruefeEingabedaten(kZweifeldtraeger, m);
        } catch (const Umgebungsfehler&) {
            code = m.liste.size() == 1 ? 0 : 3;
        } catch (...) {
            code = 4;
        }
        const std::string aus = m.liste.empty() ? "" : m.liste[0].tx1 + m.liste[0].tx2;
        if (::write(rohr[1], aus.data(), aus.size()) != ssize_t(aus.size())) code = 5;
        std::_Exit(code);
    }
    ::close(rohr[1]);
    std::string aus;
    char puffer[4096];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
        aus.append(puffer, size_t(n));
    ::close(rohr[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << aus;
    const std::string grund = std::strerror(EFBIG);
    EXPECT_EQ(
        aus.rfind("Die temporäre Datei der Prüfung kann in keinem der Ordner " + voll.string() + " und ", 0),
        0u)
        << aus;
    EXPECT_NE(aus.find("  " + voll.string() + " (TMPDIR): Die Datei kann nicht geschrieben werden (" + grund +
                       ")\n  " + systemordner()[0] + ": Die Datei kann nicht geschrieben werden (" + grund +
                       ")"),
              std::string::npos)
        << aus;
    EXPECT_TRUE(fs::is_empty(voll));
}

// The batch tool: a missing TMPDIR changes nothing; no folder that takes the
// file is exit status 2 (not 1, as for an input error), with the message.
TEST(Temporaerdatei, BatchOhneTemporaerenOrdner) {
    const fs::path dir = fs::current_path();
    const std::string daten = (dir / "tmp_batch.txt").string();
    std::ofstream(daten, std::ios::binary) << kZweifeldtraeger;
    auto starte = [&](const std::string& vorspann) {
        // through a pipe: a file size limit would stop writes to a file as well
        const std::string cmd = "cd " + dir.string() + " && " + vorspann + " " + FRAVO_BIN +
                                "/fravo-batch --nur-pruefen " + daten + " 2>&1";
        std::string aus;
        FILE* p = ::popen(cmd.c_str(), "r");
        char puffer[4096];
        while (const std::size_t n = std::fread(puffer, 1, sizeof puffer, p))
            aus.append(puffer, n);
        const int rc = ::pclose(p);
        return std::pair{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, aus};
    };
    AufzeichnendeMeldungen m;
    const std::string soll = echo(kZweifeldtraeger, m) + "\n";
    for (const char* v : {"TMPDIR=/nicht/vorhanden", "TMPDIR=", "unset TMPDIR;"}) {
        SCOPED_TRACE(v);
        const auto [status, aus] = starte(v);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(aus, soll);
    }
    const fs::path voll = neuerOrdner("tmp_batch_voll");
    const auto [status, aus] = starte("ulimit -f 0; trap '' XFSZ; TMPDIR=" + voll.string());
    EXPECT_EQ(status, 2);
    EXPECT_EQ(aus.rfind("Fehlermeldung:\nDie temporäre Datei der Prüfung kann in keinem der Ordner " +
                            voll.string() + " und ",
                        0),
              0u)
        << aus;
    EXPECT_NE(aus.find("  " + voll.string() + " (TMPDIR): Die Datei kann nicht geschrieben werden"),
              std::string::npos);
    EXPECT_EQ(aus.find("Korrektur"), std::string::npos);
}

// Files named like the check's file of earlier versions, left by a killed
// check: an old plain file of this user goes, anything else stays.
TEST(Temporaerdatei, AlteResteGekillterPruefungen) {
    const fs::path d = neuerOrdner("tmp_reste");
    const Tmpdir t(d.string());
    const Systemordner s({"/nicht/vorhanden"});
    auto lege = [&](const std::string& name, long alterSekunden, bool ordner = false) {
        const fs::path p = d / name;
        if (ordner)
            fs::create_directory(p);
        else
            std::ofstream(p) << "SYST:";
        const timespec zeit[2] = {{std::time(nullptr) - alterSekunden, 0},
                                  {std::time(nullptr) - alterSekunden, 0}};
        ::utimensat(AT_FDCWD, p.c_str(), zeit, 0);
    };
    lege("fravo-pruefung-a1B2c3", 7200);       // goes
    lege("fravo-pruefung-Zz9900", 60);         // a check running now
    lege("fravo-pruefung-a1B2c", 7200);        // not made by mkstemp
    lege("fravo-pruefung-a1B2c3.txt", 7200);   // neither
    lege("fravo-pruefung-q1w2e3", 7200, true); // a folder
    lege("andere-pruefung-a1B2c3", 7200);      // another program's
    fs::create_symlink(d / "fravo-pruefung-a1B2c", d / "fravo-pruefung-link01");
    const timespec alt[2] = {{std::time(nullptr) - 7200, 0}, {std::time(nullptr) - 7200, 0}};
    ::utimensat(AT_FDCWD, (d / "fravo-pruefung-link01").c_str(), alt, AT_SYMLINK_NOFOLLOW);
    EXPECT_EQ(entferneAlteReste("fravo-pruefung-", 3600), 1);
    std::set<std::string> uebrig;
    for (const auto& e : fs::directory_iterator(d))
        uebrig.insert(e.path().filename().string());
    EXPECT_EQ(uebrig, (std::set<std::string>{"fravo-pruefung-Zz9900", "fravo-pruefung-a1B2c",
                                             "fravo-pruefung-a1B2c3.txt", "fravo-pruefung-q1w2e3",
                                             "andere-pruefung-a1B2c3", "fravo-pruefung-link01"}));
}
