// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control bar under the canvas: graphics format, bar, load situation,
// internal force and deformation, and the scale slider with its label and
// "Maßstab anpassen". It turns its controls into the Anzeige a drawing reads
// and back, enables the controls a drawing uses, and lists the bars and load
// situations of the data set (app/Lastauswahl.h). The window decides what a
// change draws; the bar only says what changed.

#include <QWidget>

#include "graphics/Anzeige.h"
#include "input/Systemdaten.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;

namespace fravo {
struct Steuerzustand;
}

namespace fravo::gui {

class Steuerleiste : public QWidget {
    Q_OBJECT
  public:
    explicit Steuerleiste(QWidget* parent = nullptr);

    // The state of the controls for the drawing with selection code auswahl.
    Anzeige anzeige(const std::string& auswahl) const;
    // Puts every control to a, without change signals.
    void stelleEin(const Anzeige& a);
    // Enables the controls the drawing uses and greys out the others.
    void gebeFrei(const Steuerzustand& s);
    // The slider (and its label) or the format box to a preset, without change signal.
    void setzeSlider(int wert);
    void setzeFormat(int index);
    // After a check: the bar and load-situation boxes list what the data set has,
    // the choices kept by their names where they exist.
    void fuelle(const Systemdaten& sy);
    // Without a data set: "Stab 1" and "LF 1".
    void leere();

    // The scale controls beside the combo boxes (eineZeile) or in a row below them.
    void ordne(bool eineZeile);
    // The width one row needs: the boxes, the scale label and button and a slider of usable length.
    int breiteEinerZeile() const;

    // Text of the scale label for a slider value.
    static QString massstabText(int wert);

    QComboBox* cboGrafikformat;
    QComboBox* cboStab;
    QComboBox* cboLast;
    QComboBox* cboKG;
    QComboBox* cboVG;
    QLabel* lblMS;
    QSlider* sliMS;
    QPushButton* btnMassstab;

  signals:
    // The user chose in a box; wechsel: another load situation or quantity
    // (the scale may be fitted to it).
    void auswahlGeaendert(bool wechsel);
    // The slider moved (its label already follows).
    void sliderGeaendert();
    // "Maßstab anpassen"
    void massstabAnpassen();

  private:
    QHBoxLayout* zeile1_;
    QHBoxLayout* zeile2_;
};

} // namespace fravo::gui
