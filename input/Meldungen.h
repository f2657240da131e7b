// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Messages to the user. The window shows them as message boxes, the batch tool
// writes them to stderr, the tests record them.
//
// An input error (abbruch = true) is shown and then stops the command that raised
// it: meldeEingabefehler throws Eingabeabbruch, which the command's starting point
// catches. The program and the user's text live on.
//
// A message about one line of the data set carries that line (1-based) as a
// field, set where the line is known: the reader knows the line of every record.
// The window puts the cursor of the input pane on it. Most texts also name the
// line as "Zeile N"; that is for the reader of the text, nobody parses it back.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace fravo {

// One message: its kind, the text and informative text of its box, and the
// line of the data-set text it is about.
struct Meldung {
    enum class Art {
        Fehler,  // input error: "Fehlermeldung", stops the command
        Warnung, // "Warnmeldung", the work goes on
        Hinweis, // "Hinweis"
    };
    Art art = Art::Hinweis;
    std::string tx1;       // the message text
    std::string tx2;       // the informative text
    std::size_t zeile = 0; // 1-based line of the data-set text; 0: none
    // The selection code of a drawing that shows what the message is about
    // ("KIN": the mechanism); the window offers it in the box. Empty: none.
    std::string darstellung;

    static Meldung fehler(std::string tx1, std::string tx2, std::size_t zeile = 0) {
        return {Art::Fehler, std::move(tx1), std::move(tx2), zeile, {}};
    }
    static Meldung warnung(std::string tx1, std::string tx2, std::size_t zeile = 0) {
        return {Art::Warnung, std::move(tx1), std::move(tx2), zeile, {}};
    }
    static Meldung hinweis(std::string tx1, std::string tx2, std::size_t zeile = 0) {
        return {Art::Hinweis, std::move(tx1), std::move(tx2), zeile, {}};
    }
    // abbruch as meldeEingabefehler takes it: true an input error, false a warning
    static Meldung eingabefehler(std::string tx1, std::string tx2, bool abbruch, std::size_t zeile = 0) {
        return {abbruch ? Art::Fehler : Art::Warnung, std::move(tx1), std::move(tx2), zeile, {}};
    }
};

class Meldungen {
  public:
    virtual ~Meldungen() = default;
    // Takes one message (shows, writes or keeps it; never throws for it). The
    // default hands it to the two entries below, without its line: a receiver
    // that has a use for the line overrides this, best through
    // Meldungsempfaenger.
    virtual void melde(const Meldung& x);
    // abbruch = true: "Fehlermeldung" (input error), false: "Warnmeldung"
    virtual void eingabefehler(const std::string& tx1, const std::string& tx2, bool abbruch) = 0;
    // "Hinweis"
    virtual void infos(const std::string& tx1, const std::string& tx2) = 0;
};

// A receiver that takes every message as a Meldung: what arrives through the
// two text entries comes to melde as a message without a line.
class Meldungsempfaenger : public Meldungen {
  public:
    void melde(const Meldung& x) override = 0;
    void eingabefehler(const std::string& tx1, const std::string& tx2, bool abbruch) final {
        melde(Meldung::eingabefehler(tx1, tx2, abbruch));
    }
    void infos(const std::string& tx1, const std::string& tx2) final { melde(Meldung::hinweis(tx1, tx2)); }
};

// Keeps every message in the order it came: the messages of a run on the
// worker thread, which the window shows when the run has ended, and the
// messages a test looks at.
class Meldungsliste : public Meldungsempfaenger {
  public:
    void melde(const Meldung& x) override { liste.push_back(x); }
    std::vector<Meldung> mitArt(Meldung::Art art) const;
    std::vector<Meldung> liste;
};

// Thrown after a fatal input message has been shown; ends the running command.
class Eingabeabbruch : public std::runtime_error {
  public:
    Eingabeabbruch(std::string tx1, std::string tx2, std::size_t zeile = 0)
        : std::runtime_error(tx1 + tx2), text(std::move(tx1)), info(std::move(tx2)), zeile(zeile) {}
    std::string text;
    std::string info;
    std::size_t zeile; // the line of the message, 0: none
};

// Shows the message; for an input error, stops the running command afterwards.
void melde(Meldungen& m, const Meldung& x);
// The same for a message built from its parts; zeile: the line it is about.
void meldeEingabefehler(Meldungen& m, const std::string& tx1, const std::string& tx2, bool bAbbruch,
                        std::size_t zeile = 0);
void meldeInfos(Meldungen& m, const std::string& tx1, const std::string& tx2, std::size_t zeile = 0);

// The message text tx1 with the location " (Zeile N)" added at its end, before
// any trailing blanks and line breaks ("Eingabefehler bei Knotendaten: \n" becomes
// "Eingabefehler bei Knotendaten: (Zeile 5) \n"). A text that already names a
// line is returned unchanged.
std::string mitZeile(std::string tx1, std::size_t zeile);
// True when the text names a line: "Zeile" followed by a blank and a digit.
bool nenntZeile(const std::string& tx);

// Passes every message on about the data-set line zeile: that line as its field
// (where it has none yet) and in its message text. The record checks know
// nothing of lines; the reader wraps them in this.
class MeldungenMitZeile : public Meldungsempfaenger {
  public:
    MeldungenMitZeile(Meldungen& innen, std::size_t zeile) : innen_(innen), zeile_(zeile) {}
    void melde(const Meldung& x) override;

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
        throw Eingabeabbruch(mitZeile(e.text, zeile), e.info, e.zeile > 0 ? e.zeile : zeile);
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
