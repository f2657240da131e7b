#pragma once
// The help pages: HTML files in helpfiles/ below the program's folder, opened in
// the user's browser.

#include <QString>
#include <functional>

class QUrl;

namespace fravo::gui {

inline constexpr const char* kHilfeOberflaeche = "hf_Oberflaeche.html";
inline constexpr const char* kHilfeEingabe = "hf_Eingabe.html";
inline constexpr const char* kHilfeBerechnung = "hf_Berechnung.html";
inline constexpr const char* kHilfeDarstellung = "hf_Darstellung.html";
inline constexpr const char* kHilfeAusgabe = "hf_Ausgabe.html";
inline constexpr const char* kHilfeHinweise = "hf_Hinweise.html";

// Opens appPath/helpfiles/seite. A missing page or a browser that cannot be
// started is reported through fehler (what failed, the path, the reason).
void oeffneHilfeseite(const QString& appPath, const QString& seite,
                      const std::function<bool(const QUrl&)>& oeffneUrl,
                      const std::function<void(const QString&, const QString&, const QString&)>& fehler);

} // namespace fravo::gui
