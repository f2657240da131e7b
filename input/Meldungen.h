#pragma once
// Messages to the user. The window shows them as message boxes, the batch tool
// writes them to stderr, the tests record them.
//
// An input error (abbruch = true) is shown and then stops the command that raised
// it: meldeEingabefehler throws Eingabeabbruch, which the command's starting point
// catches. The program and the user's text live on.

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

// Fixed detailed texts of the message boxes.
inline constexpr const char* kDetailFehler = "Korrektur im Eingabefenster erforderlich.\n"
                                             "Die Prüfung der Eingabedaten wird fortgesetzt,\n"
                                             "der weitere Berechnungsprozess jedoch abgebrochen.";
inline constexpr const char* kDetailWarnung = "Der Datensatz enthält unübliche Zeilen.\n"
                                              "Die Rechenprozess wird fortgesetzt,\n";
inline constexpr const char* kDetailHinweis = "Allgemeiner Hinweis.\n";

} // namespace fravo
