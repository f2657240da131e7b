// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/SzeneJson.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fravo {

namespace {

// Converts a Szene to JSON text and writes it to a file in one step that either succeeds
// completely or reports failure. The writer class appends numbers, escaped strings and keys to one
// string, and szeneAlsJson places the braces and commas between them by hand, so the order of the
// calls is the order of the output. Primitives are sorted into one list per kind; drawing order
// survives within a list but not between kinds. Hit objects and the auskunft callback are not
// written. schreibeSzeneJson finishes the text before it touches the file system.
class Schreiber {
  public:
    std::string t;

    void zahl(double v) {
        if (!std::isfinite(v)) {
            t += "null";
            return;
        }
        if (v == 0.0) v = 0.0; // no "-0"
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        t.append(buf, r.ptr);
    }
    void text(const std::string& s) {
        t += '"';
        for (unsigned char c : s) {
            switch (c) {
            case '"':
                t += "\\\"";
                break;
            case '\\':
                t += "\\\\";
                break;
            case '\n':
                t += "\\n";
                break;
            case '\t':
                t += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    t += buf;
                } else {
                    t += static_cast<char>(c);
                }
            }
        }
        t += '"';
    }
    void schluessel(const char* k) {
        text(k);
        t += ": ";
    }
    void punkt(double x, double z) {
        t += '[';
        zahl(x);
        t += ", ";
        zahl(z);
        t += ']';
    }
};

// The switch has no default, so a compiler can warn when a new marker kind lacks its name. The
// return after it serves values outside the enumeration.
const char* artText(Markerart a) {
    switch (a) {
    case Markerart::plus:
        return "plus";
    case Markerart::kreuz:
        return "kreuz";
    case Markerart::punkt:
        return "punkt";
    case Markerart::kreis:
        return "kreis";
    case Markerart::extrem:
        return "extrem";
    }
    return "plus";
}

const char* verhaeltnisText(Seitenverhaeltnis v) {
    switch (v) {
    case Seitenverhaeltnis::frei:
        return "frei";
    case Seitenverhaeltnis::gleich:
        return "gleich";
    case Seitenverhaeltnis::fest:
        return "fest";
    }
    return "frei";
}

// write may accept only part of the data, so the loop continues from the bytes already taken. An
// interrupted call is repeated; a result of 0 counts as failure, as it could otherwise loop
// forever. Empty data succeeds without a call.
bool schreibeAlles(int fd, const std::string& daten) {
    std::size_t geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        geschrieben += static_cast<std::size_t>(n);
    }
    return true;
}

// The bytes through a temporary file beside the target that replaces it only
// when every byte is on the disk: a full disk or a killed run leaves an earlier
// file of the name as it was (and no half file). A symbolic link is followed, so
// the link stays and its target is replaced; the target keeps its permissions.
// A target that exists but is no regular file (a named pipe, a device) is
// written to directly.
bool schreibeErsetzend(const std::string& pfad, const std::string& daten) {
    namespace fs = std::filesystem;
    // The filesystem calls with an error_code report failure through it instead of throwing, so a
    // path that cannot be examined does not end in an exception.
    std::error_code ec;
    fs::path ziel = pfad;
    if (fs::is_symlink(ziel, ec)) {
        const fs::path aufgeloest = fs::canonical(ziel, ec);
        if (!ec) ziel = aufgeloest;
    }
    struct stat alt {};
    const bool vorhanden = ::stat(ziel.c_str(), &alt) == 0;
    // Replacing a pipe or device by rename would put a regular file in its place. It is therefore
    // opened without O_CREAT and written directly, while a directory is refused. Opening a named
    // pipe this way waits until a reader has it open.
    if (vorhanden && !S_ISREG(alt.st_mode)) {
        if (S_ISDIR(alt.st_mode)) return false;
        const int fd = ::open(ziel.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return false;
        const bool ok = schreibeAlles(fd, daten);
        // close stands first so that it runs even after a failed write; behind ok the short
        // circuit would leak the descriptor.
        return ::close(fd) == 0 && ok;
    }

    // A name of its own in the target's folder (rename does not cross file
    // systems); O_EXCL never reuses an existing file, mode 0666 is narrowed by
    // the umask as for any new file.
    static std::atomic<unsigned> zaehler{0};
    const std::string basis = ziel.filename().string();
    fs::path temp;
    int fd = -1;
    // Only a name that is already taken leads to another attempt, up to 100 of them. Other errors,
    // such as a folder without write permission, would repeat and end the function at once.
    for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
        // The static atomic counter gives calls in the same clock tick different inputs, also
        // across threads, and the process number in the name separates concurrent processes. A
        // collision that still happens is caught by O_EXCL.
        const auto zufall =
            static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                            (zaehler.fetch_add(1) * 2654435761u));
        // For "bild.json" without a folder parent_path is empty, and the hidden temporary file
        // lands in the working directory, beside the target.
        temp = ziel.parent_path() / ("." + basis + "." + std::to_string(::getpid()) + "." +
                                     std::to_string(zufall % 1000000007ull) + ".tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = schreibeAlles(fd, daten);
    // The old mode is set on the temporary file before the rename, so the target never appears
    // with other permissions. A new target keeps what open gave it.
    if (ok && vorhanden) ok = ::fchmod(fd, alt.st_mode & 07777) == 0;
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete content.
    ok = ok && ::fsync(fd) == 0;
    // Again close comes first, so the descriptor is released even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), ziel.c_str()) == 0;
    // A failure in any step above removes the temporary file and leaves the target alone.
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

} // namespace

std::string szeneAlsJson(const Szene& s) {
    Schreiber w;
    // t is a reference to the writer's own string, so direct appends and calls on w interleave in
    // one text.
    std::string& t = w.t;
    t += "{\n  ";
    w.schluessel("titel");
    w.text(s.titel);
    t += ",\n  ";
    w.schluessel("xBeschriftung");
    w.text(s.xBeschriftung);
    t += ",\n  ";
    w.schluessel("zBeschriftung");
    w.text(s.zBeschriftung);
    t += ",\n  ";
    w.schluessel("ansicht");
    // A view that is not set becomes null, which a reader can tell from a view with zeros.
    if (s.ansicht) {
        t += "{\"minX\": ";
        w.zahl(s.ansicht->minX);
        t += ", \"minZ\": ";
        w.zahl(s.ansicht->minZ);
        t += ", \"maxX\": ";
        w.zahl(s.ansicht->maxX);
        t += ", \"maxZ\": ";
        w.zahl(s.ansicht->maxZ);
        t += "}";
    } else {
        t += "null";
    }
    t += ",\n  ";
    w.schluessel("zNachUnten");
    t += s.zNachUnten ? "true" : "false";
    t += ",\n  ";
    w.schluessel("seitenverhaeltnis");
    w.text(verhaeltnisText(s.seitenverhaeltnis));
    t += ",\n  ";
    w.schluessel("verhaeltnis");
    w.zahl(s.verhaeltnis);
    t += ",\n  ";
    w.schluessel("gitter");
    t += s.gitter ? "true" : "false";
    t += ",\n  ";
    w.schluessel("hinweis");
    w.text(s.hinweis);

    // Goes through all primitives once per kind. eintrag returns true only if it wrote an entry,
    // and erster stays true until then, so skipped primitives of other kinds leave no stray comma.
    // A kind without entries comes out as "[]".
    const auto liste = [&](const char* name, auto eintrag) {
        t += ",\n  ";
        w.schluessel(name);
        t += "[";
        bool erster = true;
        for (const auto& e : s.elemente)
            if (eintrag(e, erster)) erster = false;
        t += erster ? "]" : "\n  ]";
    };
    const auto beginne = [&](bool erster) { t += erster ? "\n    {" : ",\n    {"; };

    liste("linien", [&](const Primitiv& e, bool erster) {
        const auto* l = std::get_if<Linie>(&e);
        if (!l) return false;
        beginne(erster);
        w.schluessel("punkte");
        t += "[";
        // Stops at the shorter of the two coordinate vectors, so a point is written only when it
        // has both values.
        for (std::size_t i = 0; i < l->x.size() && i < l->z.size(); ++i) {
            if (i) t += ", ";
            w.punkt(l->x[i], l->z[i]);
        }
        t += "], ";
        w.schluessel("farbe");
        w.text(l->farbe);
        t += ", ";
        w.schluessel("breite");
        w.zahl(l->breite);
        t += ", ";
        w.schluessel("stil");
        w.text(l->stil == Linienstil::gestrichelt ? "gestrichelt" : "durchgezogen");
        t += ", ";
        w.schluessel("deckkraft");
        w.zahl(l->deckkraft);
        t += "}";
        return true;
    });
    liste("marker", [&](const Primitiv& e, bool erster) {
        const auto* m = std::get_if<Marker>(&e);
        if (!m) return false;
        beginne(erster);
        w.schluessel("punkt");
        w.punkt(m->x, m->z);
        t += ", ";
        w.schluessel("art");
        w.text(artText(m->art));
        t += ", ";
        w.schluessel("farbe");
        w.text(m->farbe);
        t += ", ";
        w.schluessel("breite");
        w.zahl(m->breite);
        t += ", ";
        w.schluessel("deckkraft");
        w.zahl(m->deckkraft);
        t += "}";
        return true;
    });
    liste("beschriftungen", [&](const Primitiv& e, bool erster) {
        const auto* b = std::get_if<Beschriftung>(&e);
        if (!b) return false;
        beginne(erster);
        w.schluessel("text");
        w.text(b->text);
        t += ", ";
        w.schluessel("anker");
        w.punkt(b->x, b->z);
        t += ", ";
        w.schluessel("position");
        // anker is always the point the label belongs to, position where its text starts. Until
        // the label layout has placed it both are the same, and the box below is null because its
        // corners are not known yet.
        if (b->platziert)
            w.punkt(b->px, b->pz);
        else
            w.punkt(b->x, b->z);
        t += ", ";
        w.schluessel("box");
        if (b->platziert) {
            t += "[";
            for (int i = 0; i < 4; ++i) {
                if (i) t += ", ";
                w.zahl(b->box[i]);
            }
            t += "]";
        } else {
            t += "null";
        }
        t += ", ";
        w.schluessel("flaechenfarbe");
        w.text(b->flaechenfarbe);
        t += ", ";
        w.schluessel("deckkraft");
        w.zahl(b->deckkraft);
        t += ", ";
        w.schluessel("rand");
        w.zahl(b->rand);
        t += ", ";
        w.schluessel("kursiv");
        t += b->kursiv ? "true" : "false";
        t += ", ";
        w.schluessel("fuehrungslinie");
        t += b->fuehrungslinie ? "true" : "false";
        t += "}";
        return true;
    });
    liste("rechtecke", [&](const Primitiv& e, bool erster) {
        const auto* r = std::get_if<Rechteck>(&e);
        if (!r) return false;
        beginne(erster);
        w.schluessel("ecke");
        w.punkt(r->x, r->z);
        t += ", ";
        w.schluessel("breite");
        w.zahl(r->breite);
        t += ", ";
        w.schluessel("hoehe");
        w.zahl(r->hoehe);
        t += ", ";
        w.schluessel("gefuellt");
        t += r->gefuellt ? "true" : "false";
        t += ", ";
        w.schluessel("flaechenfarbe");
        w.text(r->flaechenfarbe);
        t += ", ";
        w.schluessel("randfarbe");
        w.text(r->randfarbe);
        t += ", ";
        w.schluessel("deckkraft");
        w.zahl(r->deckkraft);
        t += "}";
        return true;
    });
    liste("flaechen", [&](const Primitiv& e, bool erster) {
        const auto* f = std::get_if<Flaeche>(&e);
        if (!f) return false;
        beginne(erster);
        w.schluessel("punkte");
        t += "[";
        // The outline is written as stored; the first point is not repeated, so a reader has to
        // close the polygon.
        for (std::size_t i = 0; i < f->x.size() && i < f->z.size(); ++i) {
            if (i) t += ", ";
            w.punkt(f->x[i], f->z[i]);
        }
        t += "], ";
        w.schluessel("farbe");
        w.text(f->farbe);
        t += ", ";
        w.schluessel("deckkraft");
        w.zahl(f->deckkraft);
        t += "}";
        return true;
    });
    t += "\n}\n";
    return t;
}

// The message is set only on failure, and fehler may be null if the caller needs just the result.
// After success *fehler keeps its former content.
bool schreibeSzeneJson(const Szene& s, const std::string& pfad, std::string* fehler) {
    if (schreibeErsetzend(pfad, szeneAlsJson(s))) return true;
    if (fehler) *fehler = "Die Datei " + pfad + " konnte nicht geschrieben werden.";
    return false;
}

} // namespace fravo
