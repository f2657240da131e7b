#pragma once
// Messages to the user. The window shows them as message boxes, the batch tool
// writes them to stderr, the tests record them.
//
// An input error (abbruch = true) is shown and then stops the command that raised
// it: meldeEingabefehler throws Eingabeabbruch, which the command's starting point
// catches. The program and the user's text live on.
//
// A message about one line of the data set names it as "Zeile N" (1-based). The
// window looks for the first "Zeile N" in the message text, then in the
// informative text, and puts the cursor of the input pane on that line.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace fravo {

class Meldungen {
  public:
    virtual ~Meldungen() = default;
    // abbruch = true: "Fehlermeldung" (input error), false: "Warnmeldung"
    virtual void eingabefehler(const std::string& tx1, const std::string& tx2, bool abbruch) = 0;
    // "Hinweis"
    virtual void infos(const std::string& tx1, const std::string& tx2) = 0;
};

// Thrown after a fatal input message has been shown; ends the running command.
class Eingabeabbruch : public std::runtime_error {
  public:
    Eingabeabbruch(std::string tx1, std::string tx2)
        : std::runtime_error(tx1 + tx2), text(std::move(tx1)), info(std::move(tx2)) {}
    std::string text;
    std::string info;
};

// Shows the message; for an input error, stops the running command afterwards.
void meldeEingabefehler(Meldungen& m, const std::string& tx1, const std::string& tx2, bool bAbbruch);
void meldeInfos(Meldungen& m, const std::string& tx1, const std::string& tx2);

// The message text tx1 with the location " (Zeile N)" added at its end, before
// any trailing blanks and line breaks ("Eingabefehler bei Knotendaten: \n" becomes
// "Eingabefehler bei Knotendaten: (Zeile 5) \n"). A text that already names a
// line is returned unchanged.
std::string mitZeile(std::string tx1, std::size_t zeile);
// True when the text names a line: "Zeile" followed by a blank and a digit.
bool nenntZeile(const std::string& tx);

// Passes every message on with the data-set line added to its message text.
// The record checks know nothing of lines; the reader wraps them in this.
class MeldungenMitZeile : public Meldungen {
  public:
    MeldungenMitZeile(Meldungen& innen, std::size_t zeile) : innen_(innen), zeile_(zeile) {}
    void eingabefehler(const std::string& tx1, const std::string& tx2, bool abbruch) override {
        innen_.eingabefehler(mitZeile(tx1, zeile_), tx2, abbruch);
    }
    void infos(const std::string& tx1, const std::string& tx2) override {
        innen_.infos(mitZeile(tx1, zeile_), tx2);
    }

  private:
    Meldungen& innen_;
    std::size_t zeile_;
};

// Runs pruefung(Meldungen&) with every message, and the Eingabeabbruch that ends
// it, naming the data-set line zeile.
template <class F> void meldeMitZeile(Meldungen& m, std::size_t zeile, F&& pruefung) {
    MeldungenMitZeile mz(m, zeile);
    try {
        pruefung(static_cast<Meldungen&>(mz));
    } catch (const Eingabeabbruch& e) {
        throw Eingabeabbruch(mitZeile(e.text, zeile), e.info);
    }
}

// Reports that the memory does not suffice for the data set (after a
// std::bad_alloc): an input error box. The caller has already stopped its
// command, so this does not throw.
void meldeSpeichermangel(Meldungen& m);
inline constexpr const char* kSpeichermangel = "Für diesen Datensatz reicht der Arbeitsspeicher nicht.";
inline constexpr const char* kSpeichermangelInfo =
    "Die Prüfung bzw. Berechnung wurde abgebrochen. Verkleinern Sie den Datensatz (weniger Knoten, "
    "Stäbe, Lastfälle oder Kombinationen) oder schließen Sie andere Programme.";

// Fixed detailed texts of the message boxes. An input error stops the running
// check or calculation; the program and the text in the input pane stay.
inline constexpr const char* kDetailFehler = "Korrektur im Eingabefenster erforderlich.\n"
                                             "Die Prüfung bzw. Berechnung wird abgebrochen;\n"
                                             "der Datensatz bleibt zur Korrektur im Eingabefenster stehen.";
inline constexpr const char* kDetailWarnung = "Der Datensatz enthält unübliche Zeilen.\n"
                                              "Die Prüfung bzw. Berechnung wird fortgesetzt.\n";
inline constexpr const char* kDetailHinweis = "Allgemeiner Hinweis.\n";

} // namespace fravo
