// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of the protocol pane, in pages of 1 MiB.
//
// Up to a limit the pages stay in memory. Beyond it every full page goes into a
// temporary file (TMPDIR, else the system's temporary folder) and is read back
// on demand into a small cache: a protocol of gigabytes (an evening of runs)
// then holds a few megabytes of the process's memory, and the file goes when the
// text is cleared. The file has no name (base/Temporaerdatei.h), so nothing is
// left behind even when the program is killed.
//
// Bytes are counted from the start of the text as it was first written, also
// after the front of the text was given up (entferneBis): the positions of what
// stays never change. A page given up frees its place in the file for the pages
// that come; pages cut off at the end shrink the file.
//
// A page that cannot be written (folder full, no folder at all) stays in memory:
// nothing of the text is lost. The store then asks for no new room in its folder
// and writes pages only into places of its file that come free; it says so
// (schreibfehler) until it is cleared.

#include <QtGlobal>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fravo::gui {

class Seitenspeicher {
  public:
    static constexpr qint64 kSeite = qint64(1) << 20;
    static constexpr int kCacheSeiten = 8;

    explicit Seitenspeicher(qint64 imSpeicher = qint64(32) << 20);
    ~Seitenspeicher();
    Seitenspeicher(const Seitenspeicher&) = delete;
    Seitenspeicher& operator=(const Seitenspeicher&) = delete;

    // The position after the last byte.
    qint64 groesse() const { return groesse_; }
    void anhaengen(const char* p, qint64 n);
    // Keeps the bytes before position n.
    void kuerzeAuf(qint64 n);
    // Gives up the pages that lie wholly before position n; the bytes from n on stay.
    void entferneBis(qint64 n);
    // Replaces the bytes from position o on (all of them held).
    void ueberschreibe(qint64 o, std::string_view s);
    void leeren();

    // The bytes of page p (a page not given up). The view stays valid until
    // kCacheSeiten - 1 other pages have been read, or the text changes.
    std::string_view seite(qint64 p) const;
    char byteAn(qint64 o) const { return seite(o / kSeite)[size_t(o % kSeite)]; }

    // Text held beyond which full pages go to the file.
    void setzeGrenze(qint64 imSpeicher) { imSpeicher_ = imSpeicher; }
    qint64 grenze() const { return imSpeicher_; }
    // Bytes of text and cache in memory.
    qint64 speicherbedarf() const;
    // Bytes of text in the file.
    qint64 aufDatei() const;
    // Bytes the file takes in its folder (pages held and places free for new ones).
    qint64 dateigroesse() const { return anzPlaetze_ * kSeite; }
    // Free bytes in the folder of the file (-1 without a file); asked of the
    // system at most every 64 MiB the file grows.
    qint64 freierPlatz();
    // The folder of the file ("" while there is none).
    const std::string& ordner() const { return ordner_; }

    // Why a page could not go to the file (empty while all could): the folder is
    // full, or no folder takes a file. Stays until the store is cleared.
    const std::string& schreibfehler() const { return schreibfehler_; }
    // The bytes the file held when its folder took no more (-1: not so far).
    qint64 vollBei() const { return vollBei_; }

    // For tests: the file takes at most this many pages, as if its folder were
    // full then (negative: no limit).
    void setzeDateikapazitaet(qint64 seiten) { kapazitaet_ = seiten; }

  private:
    struct Seite {
        std::unique_ptr<char[]> daten; // null: in the file, or given up
        qint64 platz = -1;             // the page's place in the file
    };
    void seiteVoll(qint64 p);
    void lagereAusBis(qint64 p);
    bool lagereAus(qint64 p);
    bool oeffneDatei();
    void schliesseDatei();
    void gibPlatzFrei(qint64 platz);
    void vergissCache(qint64 p) const;

    std::vector<Seite> seiten_; // index: page number from the first byte written
    qint64 ersteSeite_ = 0;     // pages before it are given up
    qint64 groesse_ = 0;
    qint64 imSpeicher_;
    qint64 ausgelagertBis_ = 0; // pages before it are in the file (or stayed in memory)
    int datei_ = -1;
    std::string ordner_;
    qint64 anzPlaetze_ = 0;         // pages the file has room for
    std::set<qint64> freiePlaetze_; // places below anzPlaetze_ that hold no page
    std::string schreibfehler_;
    qint64 vollBei_ = -1;
    bool keinOrdner_ = false; // no folder took a file: not asked again until cleared
    qint64 kapazitaet_ = -1;
    qint64 freiBei_ = -1; // file size when the free space was last asked
    qint64 frei_ = -1;

    struct Platz {
        qint64 seite = -1;
        quint64 benutzt = 0;
        std::unique_ptr<char[]> daten;
    };
    mutable std::vector<Platz> cache_;
    mutable quint64 uhr_ = 0;
};

} // namespace fravo::gui
