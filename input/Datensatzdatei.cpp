// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/Datensatzdatei.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fravo {

namespace {

// In whole megabytes, rounded up (a file a byte above 64 MB is "65 MB");
// below one megabyte in bytes.
std::string groesseInMB(unsigned long long bytes) {
    constexpr unsigned long long mb = 1ull << 20;
    if (bytes < mb) return std::to_string(bytes) + " Bytes";
    return std::to_string((bytes + mb - 1) / mb) + " MB";
}

std::string grund(int fehlernummer) {
    switch (fehlernummer) {
    case ENOENT:
        return "Die Datei existiert nicht.";
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Ordner.";
    case EACCES:
    case EPERM:
        return "Die Datei darf nicht gelesen werden (fehlende Berechtigung).";
    case ELOOP:
        return "Der Pfad enthält zu viele symbolische Verknüpfungen.";
    case EISDIR:
        return "Die Datei ist ein Ordner.";
    default:
        return std::string("Die Datei kann nicht gelesen werden (") + std::strerror(fehlernummer) + ").";
    }
}

// A file that is no text file: named by its kind.
std::string art(mode_t modus) {
    if (S_ISDIR(modus)) return "Die Datei ist ein Ordner.";
    if (S_ISFIFO(modus)) return "Die Datei ist eine benannte Pipe (FIFO), keine gewöhnliche Datei.";
    if (S_ISCHR(modus) || S_ISBLK(modus)) return "Die Datei ist ein Gerät, keine gewöhnliche Datei.";
    if (S_ISSOCK(modus)) return "Die Datei ist ein Socket, keine gewöhnliche Datei.";
    return "Die Datei ist keine gewöhnliche Datei.";
}

std::string zuGross(unsigned long long bytes, std::size_t grenze) {
    return "Die Datei ist mit " + groesseInMB(bytes) + " zu groß für einen Datensatz (höchstens " +
           groesseInMB(grenze) + ").";
}

} // namespace

Dateiinhalt leseDatensatzdatei(const std::string& pfad, std::size_t grenze) {
    Dateiinhalt erg;
    // O_NONBLOCK: opening a named pipe returns at once instead of waiting for a
    // writer; the type is then checked on the open file, so nothing can be
    // swapped in between. For a regular file the flag changes nothing.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        erg.fehler = grund(errno);
        return erg;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        erg.fehler = grund(errno);
    } else if (!S_ISREG(st.st_mode)) {
        erg.fehler = art(st.st_mode);
    } else if (static_cast<unsigned long long>(st.st_size) > grenze) {
        erg.fehler = zuGross(static_cast<unsigned long long>(st.st_size), grenze);
    } else {
        // Read up to one byte past the limit: a file that grew since fstat is
        // caught as well.
        std::string daten(static_cast<std::size_t>(st.st_size) + 1, '\0');
        std::size_t gelesen = 0;
        for (;;) {
            if (gelesen == daten.size()) {
                if (daten.size() > grenze) break;
                daten.resize(std::min(grenze + 1, 2 * daten.size() + 4096));
            }
            const ssize_t n = ::read(fd, daten.data() + gelesen, daten.size() - gelesen);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                erg.fehler = grund(errno);
                break;
            }
            if (n == 0) break;
            gelesen += static_cast<std::size_t>(n);
        }
        if (erg.fehler.empty() && gelesen > grenze)
            erg.fehler =
                "Die Datei ist größer als " + groesseInMB(grenze) + " und damit zu groß für einen Datensatz.";
        if (erg.fehler.empty()) {
            daten.resize(gelesen);
            erg.bytes = std::move(daten);
        }
    }
    ::close(fd);
    return erg;
}

} // namespace fravo
