// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Temporaerdatei.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fravo {

namespace {

// Works through a list of candidate folders until one yields a file that vanishes with its
// descriptor. The list is built afresh on each call from TMPDIR and the system folders, and the
// replaceable system list is the only shared state, guarded by a mutex. Opening, the
// write-and-read-back round trip and the removal of leftovers all walk that same list. A failed
// step leaves its reason in errno, which the folder loops turn into an entry with folder, step and
// text before moving on.
struct Ordner {
    std::string pfad;
    bool ausTmpdir;
};

std::string ohneSchraegstrich(std::string p) {
    // The size check keeps the root folder: "/tmp//" becomes "/tmp", but "/" stays "/".
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// Held while the list is copied or replaced, so a caller never walks strings that another thread
// is exchanging.
std::mutex systemordnerSperre;
std::vector<std::string> systemordner; // empty: P_tmpdir and /tmp

std::vector<Ordner> kandidaten() {
    std::vector<Ordner> r;
    auto dazu = [&r](const char* p, bool ausTmpdir) {
        if (!p || !*p) return;
        std::string o = ohneSchraegstrich(p);
        // The first mention wins: with TMPDIR="/tmp/" the folder enters as "/tmp" marked as coming
        // from TMPDIR, and the later system entry "/tmp" is dropped.
        for (const Ordner& x : r)
            if (x.pfad == o) return;
        r.push_back({std::move(o), ausTmpdir});
    };
    dazu(std::getenv("TMPDIR"), true);
    {
        const std::lock_guard<std::mutex> sperre(systemordnerSperre);
        for (const std::string& o : systemordner)
            dazu(o.c_str(), false);
        // A list that was set replaces P_tmpdir and /tmp entirely; TMPDIR still comes before it.
        if (!systemordner.empty()) return r;
    }
#ifdef P_tmpdir
    dazu(P_tmpdir, false);
#endif
    dazu("/tmp", false);
    return r;
}

std::string fehlertext(int e) {
    return std::strerror(e);
}

bool schreibeAlles(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t rest = text.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, rest);
        // A signal arrived before anything was written, so the same rest is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write of 0 bytes sets no errno; without this exit the loop could spin forever and the
        // caller would have no reason to report.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        rest -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads the file from its start; false with errno set on a read error.
bool leseAlles(int fd, std::size_t erwartet, std::string& aus) {
    // Writing left the file offset at the end, so reading must first go back to the start.
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    aus.resize(erwartet);
    std::size_t gelesen = 0;
    while (gelesen < erwartet) {
        const ssize_t n = ::read(fd, aus.data() + gelesen, erwartet - gelesen);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        gelesen += static_cast<std::size_t>(n);
    }
    aus.resize(gelesen);
    // End of file before the expected size is not an error to read(), so errno is set here to give
    // the caller a reason.
    if (gelesen != erwartet) {
        errno = EIO;
        return false;
    }
    return true;
}

} // namespace

std::vector<std::string> ordnerFuerTemporaereDateien() {
    std::vector<std::string> r;
    for (Ordner& o : kandidaten())
        r.push_back(std::move(o.pfad));
    return r;
}

void setzeSystemordnerFuerTemporaereDateien(std::vector<std::string> ordner) {
    const std::lock_guard<std::mutex> sperre(systemordnerSperre);
    systemordner = std::move(ordner);
}

int oeffneNamenloseDatei(const std::string& ordner, std::string_view praefix) {
#ifdef O_TMPFILE
    const int fd = ::open(ordner.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // A file system without unnamed files (or an old kernel) answers with one of
    // these; anything else is the folder's own answer.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
#endif
    std::string muster = ordner + "/" + std::string(praefix) + "XXXXXX";
    // mkostemp overwrites the six X in muster with the name it chose, which is why the string must
    // be writable and why the unlink below finds the right file. The open descriptor keeps the
    // file usable after its name is gone.
    const int f = ::mkostemp(muster.data(), O_CLOEXEC);
    if (f < 0) return -1;
    ::unlink(muster.c_str());
    return f;
}

int oeffneTemporaereDatei(std::string_view praefix, std::vector<TemporaererVersuch>* versuche,
                          std::string* ordner) {
    for (const Ordner& o : kandidaten()) {
        const int fd = oeffneNamenloseDatei(o.pfad, praefix);
        if (fd >= 0) {
            if (ordner) *ordner = o.pfad;
            return fd;
        }
        if (versuche) versuche->push_back({o.pfad, o.ausTmpdir, "angelegt", fehlertext(errno)});
    }
    return -1;
}

bool durchTemporaereDatei(std::string_view text, std::string_view praefix, std::string& gelesen,
                          std::vector<TemporaererVersuch>& versuche) {
    for (const Ordner& o : kandidaten()) {
        const int fd = oeffneNamenloseDatei(o.pfad, praefix);
        if (fd < 0) {
            versuche.push_back({o.pfad, o.ausTmpdir, "angelegt", fehlertext(errno)});
            continue;
        }
        const char* schritt = nullptr;
        if (!schreibeAlles(fd, text))
            schritt = "geschrieben";
        else if (!leseAlles(fd, text.size(), gelesen))
            schritt = "gelesen";
        // Saved before close, which may overwrite errno.
        const int e = errno;
        ::close(fd);
        // On success versuche still holds the folders that failed earlier, so the return value
        // decides, not an empty list.
        if (!schritt) return true;
        versuche.push_back({o.pfad, o.ausTmpdir, schritt, fehlertext(e)});
    }
    // A failed read may have left part of the text here.
    gelesen.clear();
    return false;
}

std::string beschreibeVersuche(const std::vector<TemporaererVersuch>& versuche) {
    std::string s;
    for (const TemporaererVersuch& v : versuche) {
        if (!s.empty()) s += "\n";
        s += "  " + v.ordner + (v.ausTmpdir ? " (TMPDIR)" : "") + ": Die Datei kann nicht " + v.schritt +
             " werden (" + v.grund + ")";
    }
    return s;
}

int entferneAlteReste(std::string_view praefix, long alterSekunden) {
    int entfernt = 0;
    const std::time_t jetzt = std::time(nullptr);
    for (const Ordner& o : kandidaten()) {
        DIR* d = ::opendir(o.pfad.c_str());
        if (!d) continue;
        while (const dirent* e = ::readdir(d)) {
            const std::string_view name = e->d_name;
            // The length must match exactly: for a prefix of 6 characters only names of 12 pass,
            // so a longer name that merely starts alike is left alone.
            if (name.size() != praefix.size() + 6 || !name.starts_with(praefix)) continue;
            bool zufall = true;
            for (const char c : name.substr(praefix.size()))
                zufall = zufall && std::isalnum(static_cast<unsigned char>(c));
            if (!zufall) continue;
            struct stat st;
            // Not following links means a symbolic link is judged as itself and fails the
            // plain-file test below, whatever it points to.
            if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            // only plain files of this user, untouched for long: a running check
            // holds its file for a moment only
            if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || jetzt - st.st_mtime < alterSekunden)
                continue;
            if (::unlinkat(::dirfd(d), e->d_name, 0) == 0) ++entfernt;
        }
        ::closedir(d);
    }
    return entfernt;
}

} // namespace fravo
