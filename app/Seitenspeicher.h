#pragma once
// The text of the protocol pane, in pages of 1 MiB.
//
// Up to a limit the pages stay in memory. Beyond it every full page goes into a
// temporary file of the system's temporary folder and is read back on demand into
// a small cache: a protocol of gigabytes (an evening of runs) then holds a few
// megabytes of the process's memory, and the file goes when the text is cleared.
// The file has no name from the start (it is unlinked once opened), so nothing is
// left behind even when the program is killed. A page that cannot be written (disk
// full) stays in memory: nothing of the text is lost.

#include <QtGlobal>
#include <memory>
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

    qint64 groesse() const { return groesse_; }
    void anhaengen(const char* p, qint64 n);
    // Keeps the first n bytes.
    void kuerzeAuf(qint64 n);
    void leeren();

    // The bytes of page p. The view stays valid until kCacheSeiten - 1 other pages
    // have been read, or the text changes.
    std::string_view seite(qint64 p) const;
    char byteAn(qint64 o) const { return seite(o / kSeite)[size_t(o % kSeite)]; }

    // Text held beyond which full pages go to the file.
    void setzeGrenze(qint64 imSpeicher) { imSpeicher_ = imSpeicher; }
    // Bytes of text and cache in memory.
    qint64 speicherbedarf() const;
    // Bytes of text in the file.
    qint64 aufDatei() const;

  private:
    void seiteVoll(qint64 p);
    bool lagereAus(qint64 p);
    bool oeffneDatei();
    void schliesseDatei();

    std::vector<std::unique_ptr<char[]>> seiten_; // nullptr: the page is in the file
    qint64 groesse_ = 0;
    qint64 imSpeicher_;
    qint64 ausgelagertBis_ = 0; // pages before it are in the file (or stayed in memory)
    int datei_ = -1;
    bool dateiDefekt_ = false;

    struct Platz {
        qint64 seite = -1;
        quint64 benutzt = 0;
        std::unique_ptr<char[]> daten;
    };
    mutable std::vector<Platz> cache_;
    mutable quint64 uhr_ = 0;
};

} // namespace fravo::gui
