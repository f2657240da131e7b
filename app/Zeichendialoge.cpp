// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Zeichendialoge.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace fravo::gui {

namespace {

// A dialog with a sentence that says what it does, a form of fields and OK /
// Abbrechen.
struct Formular {
    // Parent of the widgets below and destroyed together with the Formular on the caller's stack,
    // so a dialog function must read its fields before it returns; no widget pointer may leave the
    // function.
    QDialog dlg;
    QVBoxLayout* spalte;
    QFormLayout* form;

    // The explanation takes index 0 of spalte and the form index 1. frageLastfaelle relies on this
    // order when it inserts its list between the two.
    Formular(QWidget* eltern, const QString& titel, const QString& erklaerung) : dlg(eltern) {
        dlg.setWindowTitle(titel);
        spalte = new QVBoxLayout(&dlg);
        auto* text = new QLabel(erklaerung, &dlg);
        text->setWordWrap(true);
        // Without this Qt guesses the format from the text; plain text keeps the line breaks and
        // shows characters such as < as they are.
        text->setTextFormat(Qt::PlainText);
        spalte->addWidget(text);
        form = new QFormLayout;
        spalte->addLayout(form);
    }
    // Call it once and last: it appends the buttons below whatever spalte holds by then, and a
    // second call would add a second row of them. exec() blocks until the dialog closes;
    // Abbrechen, Esc and closing the window all give false.
    bool frage() {
        auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
        QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        spalte->addWidget(knoepfe);
        return dlg.exec() == QDialog::Accepted;
    }
    // A number field with its unit; the decimal point as in the data set.
    QDoubleSpinBox* zahl(const QString& name, double wert, const QString& einheit, double min = -1e9,
                         double max = 1e9, int stellen = 3) {
        auto* f = new QDoubleSpinBox(&dlg);
        f->setLocale(QLocale::c());
        // Range and decimals must be set before the value. A fresh spin box ends at 99.99 and
        // rounds to 2 decimals, so setValue(1940.0) would be cut to 99.99 if it came first. The
        // value read back later is rounded to stellen decimals as well.
        f->setRange(min, max);
        f->setDecimals(stellen);
        f->setValue(wert);
        if (!einheit.isEmpty()) f->setSuffix(" " + einheit);
        form->addRow(name, f);
        return f;
    }
    // The load cases of the data set.
    QComboBox* lastfall(const Datensatz& d, int wert) {
        // Each item carries its load case number as data, so callers read currentData() and do not
        // depend on the row, which starts at 0 while load cases start at 1.
        auto* c = new QComboBox(&dlg);
        for (int i = 1; i <= d.syst.anzLastfaelle; ++i)
            c->addItem(lastfallText(d, i), i);
        // A data set without load cases still offers number 1; otherwise currentData() would be
        // empty and read as load case 0.
        if (c->count() == 0) c->addItem("1 (neuer Lastfall)", 1);
        // findData() gives -1 for a number that is not in the list, and max() turns that into the
        // first row: wert 3 with two load cases selects load case 1.
        c->setCurrentIndex(std::max(0, c->findData(wert)));
        form->addRow("Lastfall:", c);
        return c;
    }
};

// Up to 8 significant digits without trailing zeros: 1940.0 becomes "1940", 28.5 stays "28.5". The
// C locale keeps the decimal point, so zahlenAus can read the text again.
QString zahlText(double v) {
    return QLocale::c().toString(v, 'g', 8);
}

// A list of numbers typed with blanks ("1.35 1.5").
std::vector<double> zahlenAus(const QString& text, bool* ok) {
    // An unreadable part is still added to the list and only clears *ok, so the result counts only
    // when *ok is true. Empty text is no error: it gives an empty list and *ok stays true.
    std::vector<double> r;
    *ok = true;
    for (const QString& t : text.split(' ', Qt::SkipEmptyParts)) {
        bool gut = false;
        const double v = QLocale::c().toDouble(t, &gut);
        // A text that parses to infinity or NaN counts as unreadable too, so no such factor
        // reaches the data set.
        if (!gut || !std::isfinite(v)) *ok = false;
        r.push_back(v);
    }
    return r;
}

// Fills the fields from the supports the node has now and returns the wanted state of all three
// directions, not just the changed ones. Abbrechen gives nullopt.
std::optional<bearbeitung::LagerungSetzen> frageLagerung(QWidget* eltern, const Datensatz& d, int knoten) {
    Formular f(eltern, "Lager am Knoten " + QString::number(knoten),
               "Jede Richtung des Knotens ist frei, starr gehalten oder elastisch gelagert (Feder). "
               "Die Richtungen gelten in den Achsen des Knotens: u waagerecht, w senkrecht (nach unten "
               "positiv), φ Verdrehung. Eine Neigung ungleich 0° dreht die Knotenachsen (geneigtes "
               "Lager); Lager, Knotenlasten und eingeprägte Verschiebungen wirken dann in diesen Achsen.\n"
               "Federsteifigkeit: kN/m für u und w, kNm/rad für φ.");
    auto* vorlage = new QComboBox(&f.dlg);
    // This row stands for no template, so row k of the box belongs to kLagervorlagen[k - 1].
    vorlage->addItem("(wie unten eingestellt)");
    for (const Lagervorlage& v : kLagervorlagen)
        vorlage->addItem(v.name);
    f.form->addRow("Lagerart:", vorlage);
    // the current supports of the node
    struct Richtung {
        QComboBox* art;
        QDoubleSpinBox* feder;
    };
    // Index 0 is u, 1 is w and 2 is φ; namen, einheiten and ziel below use the same order, and a
    // support in the data set has art = index + 1.
    Richtung r[3];
    const char* namen[3] = {"u (waagerecht):", "w (senkrecht):", "φ (Verdrehung):"};
    const char* einheiten[3] = {"kN/m", "kN/m", "kNm/rad"};
    for (int i = 0; i < 3; ++i) {
        auto* zeile = new QWidget(&f.dlg);
        auto* h = new QHBoxLayout(zeile);
        h->setContentsMargins(0, 0, 0, 0);
        r[i].art = new QComboBox(zeile);
        r[i].art->addItems({"frei", "starr", "Feder"});
        r[i].feder = new QDoubleSpinBox(zeile);
        r[i].feder->setLocale(QLocale::c());
        r[i].feder->setRange(0.0, 1e12);
        r[i].feder->setDecimals(2);
        // Start value for a direction that has no spring yet; the loop below replaces it when the
        // node has one.
        r[i].feder->setValue(1000.0);
        r[i].feder->setSuffix(QString(" ") + einheiten[i]);
        h->addWidget(r[i].art);
        h->addWidget(r[i].feder, 1);
        f.form->addRow(namen[i], zeile);
        // Supports are counted from 1 and entry 0 is skipped. Both limits are checked, so neither
        // a count larger than the vector nor surplus entries are read. If a direction occurs
        // twice, the later entry decides what is shown.
        for (std::size_t j = 1; j < d.rb.size() && int(j) <= d.syst.anzRandbed; ++j) {
            const Auflager& a = d.rb[j];
            if (a.knNr != knoten || a.art != i + 1) continue;
            // A negative stiffness marks a rigid support; zero and above is a spring with that
            // stiffness.
            if (a.federsteifigkeit < 0) {
                r[i].art->setCurrentIndex(1);
            } else {
                r[i].art->setCurrentIndex(2);
                r[i].feder->setValue(a.federsteifigkeit);
            }
        }
        // Set by hand because the connection is made only afterwards, so the setCurrentIndex()
        // calls above have not reached the spring field.
        r[i].feder->setEnabled(r[i].art->currentIndex() == 2);
        QObject::connect(r[i].art, &QComboBox::currentIndexChanged, r[i].feder,
                         [feder = r[i].feder](int k) { feder->setEnabled(k == 2); });
    }
    // A template knows only free and rigid, so it never selects a spring. Its setCurrentIndex()
    // calls run the handlers connected above, which lock the spring fields again. Capturing r by
    // reference works because the dialog runs inside this function, while r exists.
    QObject::connect(vorlage, &QComboBox::currentIndexChanged, &f.dlg, [&r](int k) {
        if (k < 1) return;
        const Lagervorlage& v = kLagervorlagen[k - 1];
        r[0].art->setCurrentIndex(v.u ? 1 : 0);
        r[1].art->setCurrentIndex(v.w ? 1 : 0);
        r[2].art->setCurrentIndex(v.phi ? 1 : 0);
    });
    double phi = 0.0;
    // A node number outside the data set starts with a slope of 0°. Entry 0 is not a node.
    if (knoten >= 1 && knoten < int(d.k.size())) phi = d.k[std::size_t(knoten)].phi;
    auto* neigung = f.zahl("Neigung des Knotens:", phi, "°", -360.0, 360.0, 2);
    if (!f.frage()) return std::nullopt;
    bearbeitung::LagerungSetzen e;
    e.knoten = knoten;
    bearbeitung::Lagerung* ziel[3] = {&e.u, &e.w, &e.phi};
    for (int i = 0; i < 3; ++i) {
        // Row 1 is rigid, row 2 a spring with the value of its field, and the rest is free; the
        // spring value of a direction in row 0 or 1 is ignored.
        const int k = r[i].art->currentIndex();
        *ziel[i] = k == 1   ? bearbeitung::Lagerung::starr()
                   : k == 2 ? bearbeitung::Lagerung::feder(r[i].feder->value())
                            : bearbeitung::Lagerung::frei();
    }
    // The slope goes into the edit only if the field differs from the node's phi: a node at 0°
    // whose field still shows 0 leaves e.neigung untouched.
    if (neigung->value() != phi) e.neigung = neigung->value();
    return e;
}

// alt is the number of the load to change, counted from 1, or 0 for a new one. It only chooses the
// title and the start values; it is not part of the result, so the caller has to remember which
// load is replaced.
std::optional<bearbeitung::KnotenlastHinzufuegen> frageKnotenlast(QWidget* eltern, const Datensatz& d,
                                                                  int knoten, int alt) {
    bearbeitung::KnotenlastHinzufuegen e;
    e.knoten = knoten;
    if (alt >= 1 && alt < int(d.klast.size())) {
        e.art = d.klast[std::size_t(alt)].art;
        e.lastfall = d.klast[std::size_t(alt)].lastfall;
        e.wert = d.klast[std::size_t(alt)].lastgroesse;
    } else {
        e.wert = 10.0;
    }
    Formular f(eltern,
               alt ? "Knotenlast " + QString::number(alt) + " ändern"
                   : "Knotenlast am Knoten " + QString::number(knoten),
               "Eine Einzelkraft oder ein Einzelmoment am Knoten, in den Achsen des Knotens: Fx waagerecht "
               "(nach rechts positiv), Fz senkrecht (nach unten positiv), beide in kN; My in kNm "
               "(positiv im Drehsinn von x nach z). Der Wert wird mit dem Faktor des Lastfalls "
               "multipliziert.");
    auto* art = new QComboBox(&f.dlg);
    art->addItems({"Fx – Kraft in x [kN]", "Fz – Kraft in z [kN]", "My – Moment [kNm]"});
    // Kinds 1 to 3 become rows 0 to 2, and line by line the reading below adds the 1 again. The
    // clamp keeps a kind outside that range from leaving the box without a selection: art 0 shows
    // Fx, art 7 shows My.
    art->setCurrentIndex(std::clamp(e.art, 1, 3) - 1);
    f.form->addRow("Art:", art);
    auto* lf = f.lastfall(d, e.lastfall);
    // The unit stays empty here since passeAn sets it from the kind.
    auto* wert = f.zahl("Wert:", e.wert, "");
    // the unit follows the kind: a force in kN, a moment in kNm
    const auto passeAn = [=](int i) { wert->setSuffix(i == 2 ? " kNm" : " kN"); };
    // Needed once by hand: the row was chosen before the connection, so no signal sets the first
    // unit. The handler copies the pointers, not the local variables by reference.
    passeAn(art->currentIndex());
    QObject::connect(art, &QComboBox::currentIndexChanged, &f.dlg, passeAn);
    if (!f.frage()) return std::nullopt;
    e.art = art->currentIndex() + 1;
    e.lastfall = lf->currentData().toInt();
    e.wert = wert->value();
    return e;
}

// Unlike frageKnotenlast this has no alt: it asks for a new displacement each time and starts with
// the w direction.
std::optional<bearbeitung::VerformungHinzufuegen> frageVerformung(QWidget* eltern, const Datensatz& d,
                                                                  int knoten) {
    Formular f(eltern, "Eingeprägte Verschiebung am Knoten " + QString::number(knoten),
               "Eine vorgegebene Verschiebung (Stützensenkung) oder Verdrehung des Knotens in seinen "
               "Achsen: u und w in m, φ in rad. Sie wirkt in der Richtung eines starren Lagers des "
               "Knotens und wird mit dem Faktor des Lastfalls multipliziert.");
    auto* art = new QComboBox(&f.dlg);
    art->addItems({"u – Verschiebung in x [m]", "w – Verschiebung in z [m]", "φ – Verdrehung [rad]"});
    art->setCurrentIndex(1);
    f.form->addRow("Richtung:", art);
    auto* lf = f.lastfall(d, 1);
    // Six decimals since the value is in metres: three would allow no step finer than 1 mm.
    auto* wert = f.zahl("Wert:", 0.01, "", -1e6, 1e6, 6);
    // a displacement in m, a rotation in rad
    const auto passeAn = [=](int i) { wert->setSuffix(i == 2 ? " rad" : " m"); };
    passeAn(art->currentIndex());
    QObject::connect(art, &QComboBox::currentIndexChanged, &f.dlg, passeAn);
    if (!f.frage()) return std::nullopt;
    bearbeitung::VerformungHinzufuegen e;
    e.knoten = knoten;
    e.art = art->currentIndex() + 1;
    e.lastfall = lf->currentData().toInt();
    e.wert = wert->value();
    return e;
}

// ende says which end may be edited: 1 the start, 2 the end, 0 both. The result is the whole
// six-digit code for both ends.
std::optional<std::string> frageGelenke(QWidget* eltern, const Datensatz& d, int stab, int ende) {
    std::string code = "000000";
    // A code of another length is replaced by "000000", so the indices 0 to 5 below exist in any
    // case.
    if (stab >= 1 && stab < int(d.s.size()) && d.s[std::size_t(stab)].stabendgelenke.size() == 6)
        code = d.s[std::size_t(stab)].stabendgelenke;
    Formular f(eltern, "Stabendgelenke von Stab " + QString::number(stab),
               "Ein Gelenk löst am Stabende die Verbindung mit dem Knoten in einer Richtung des Stabs: "
               "Normalkraftgelenk (u, längs), Querkraftgelenk (w, quer), Momentengelenk (φ). "
               "Im Datensatz ist es die Gelenkkennung aus 6 Ziffern 0/1: u w φ am Anfang, u w φ am Ende. "
               "Nicht erlaubt (der Stab wäre verschieblich): u an beiden Enden, w an beiden Enden, "
               "w und φ am Anfang mit φ am Ende, φ am Anfang mit w und φ am Ende.");
    QCheckBox* k[6];
    const char* namen[3] = {"Normalkraftgelenk (u)", "Querkraftgelenk (w)", "Momentengelenk (φ)"};
    for (int e = 0; e < 2; ++e) {
        auto* gruppe = new QGroupBox(
            e == 0 ? "Stabanfang (Knoten " +
                         QString::number(stab < int(d.s.size()) ? d.s[std::size_t(stab)].ak : 0) + ")"
                   : "Stabende (Knoten " +
                         QString::number(stab < int(d.s.size()) ? d.s[std::size_t(stab)].ek : 0) + ")",
            &f.dlg);
        auto* v = new QVBoxLayout(gruppe);
        for (int i = 0; i < 3; ++i) {
            // Box 3 * e + i is also the digit's place in the code: the moment hinge (i = 2) at the
            // end (e = 1) is digit 5, the last one.
            k[3 * e + i] = new QCheckBox(namen[i], gruppe);
            k[3 * e + i]->setChecked(code[std::size_t(3 * e + i)] == '1');
            v->addWidget(k[3 * e + i]);
        }
        // The locked end stays visible, and its boxes keep their ticks. They are read below like
        // the others, so with ende 1 and code "001001", clearing φ at the start gives "000001" and
        // leaves the far end alone.
        gruppe->setEnabled(ende == 0 || ende == e + 1);
        f.spalte->addWidget(gruppe);
    }
    if (!f.frage()) return std::nullopt;
    for (int i = 0; i < 6; ++i)
        code[std::size_t(i)] = k[i]->isChecked() ? '1' : '0';
    return code;
}

// alt works as in frageKnotenlast: above 0 it is the load whose values fill the fields, and 0 asks
// for a new load starting at 10 along the bar.
std::optional<bearbeitung::StablastHinzufuegen> frageStablast(QWidget* eltern, const Datensatz& d, int stab,
                                                              int alt) {
    bearbeitung::StablastHinzufuegen e;
    e.stab = stab;
    e.werte = {10.0, 10.0};
    if (alt >= 1 && alt < int(d.slast.size())) {
        const Stablasten& s = d.slast[std::size_t(alt)];
        e.art = s.art;
        e.lastfall = s.lastfall;
        e.werte = {s.a_wert, s.e_wert};
    }
    Formular f(eltern,
               alt ? "Stablast " + QString::number(alt) + " ändern"
                   : "Stablast auf Stab " + QString::number(stab),
               "Eine Streckenlast, ein Streckenmoment oder eine Temperatur am Stab. Der Wert am Anfang gilt "
               "am Anfangsknoten, der am Ende am Endknoten; dazwischen verläuft die Last linear (gleiche "
               "Werte: konstant). Positive Werte wirken in Richtung der positiven Achse (lokal z zeigt zur "
               "gestrichelten Faserlinie). Die Temperaturlasten T und t haben nur einen Wert in °C. Alle "
               "Werte werden mit dem Faktor des Lastfalls multipliziert.");
    auto* art = new QComboBox(&f.dlg);
    // The rows follow kStablastarten in order, so a row number is also an index into that table;
    // passeAn and the reading after OK depend on it.
    for (const Stablastart& a : kStablastarten)
        art->addItem(a.text, a.art);
    // A kind missing from the table falls back to the first row.
    art->setCurrentIndex(std::max(0, art->findData(QString::fromStdString(e.art))));
    f.form->addRow("Art:", art);
    auto* lf = f.lastfall(d, e.lastfall);
    auto* anfang = f.zahl("Wert am Anfang:", e.werte[0], "");
    auto* ende = f.zahl("Wert am Ende:", e.werte.size() > 1 ? e.werte[1] : e.werte[0], "");
    const auto passeAn = [=](int i) {
        // The clamp keeps the index inside the table even for -1, which a combo box reports when
        // nothing is selected.
        const Stablastart& a = kStablastarten[std::clamp(i, 0, int(std::size(kStablastarten)) - 1)];
        anfang->setSuffix(QString(" ") + a.einheit);
        ende->setSuffix(QString(" ") + a.einheit);
        ende->setEnabled(a.zweiWerte);
    };
    passeAn(art->currentIndex());
    QObject::connect(art, &QComboBox::currentIndexChanged, &f.dlg, passeAn);
    if (!f.frage()) return std::nullopt;
    const Stablastart& a = kStablastarten[std::size_t(art->currentIndex())];
    e.art = a.art;
    e.lastfall = lf->currentData().toInt();
    // The list is built anew, and a second value is added only for kinds with two values and only
    // if it differs: 10 and 10 give {10}, 10 and 4 give {10, 4}. A value left in the locked end
    // field is dropped.
    e.werte = {anfang->value()};
    if (a.zweiWerte && ende->value() != anfang->value()) e.werte.push_back(ende->value());
    return e;
}

// stab 0 asks for the section of bars still to be drawn. The answer is either the number of an
// existing section in vorhanden, or 0 there with the data of a new section and, if that is new as
// well, its material.
std::optional<Querschnittswahl> frageQuerschnitt(QWidget* eltern, const Datensatz& d, int stab) {
    Formular f(eltern, stab ? "Querschnitt von Stab " + QString::number(stab) : "Querschnitt neuer Stäbe",
               "Ein Querschnitt aus dem Block QUER: oder ein neuer. Ein neuer braucht seinen Werkstoff (aus "
               "MATE: oder neu) und die Querschnittswerte: Fläche A in cm², Trägheitsmoment I in cm⁴, "
               "Höhe h in cm und den Abstand hu der Schwerachse vom unteren Rand in cm (0: h/2). "
               "Ein neuer Werkstoff braucht E-Modul und Fließgrenze in kN/cm², die Wärmedehnzahl in 1/K "
               "und die Wichte in kN/m³ (größer 0: Eigengewicht im Lastfall 1).");
    auto* wahl = new QComboBox(&f.dlg);
    // 0 when there is no such bar, which is also the data of the "neuer Querschnitt" row, so
    // findData() below preselects that row.
    int aktuell = stab >= 1 && stab < int(d.s.size()) ? d.s[std::size_t(stab)].qsNr : 0;
    for (int i = 1; i <= d.syst.anzQuerschnitte && i < int(d.qs.size()); ++i) {
        const Querschnitt& q = d.qs[std::size_t(i)];
        wahl->addItem(QString("Querschnitt %1: Werkstoff %2, A = %3 cm², I = %4 cm⁴, h = %5 cm")
                          .arg(i)
                          .arg(q.wsNr)
                          .arg(zahlText(q.flaeche), zahlText(q.traegheitsmoment), zahlText(q.hoehe)),
                      i);
    }
    // Data 0 means "new" in both boxes; real sections and materials are numbered from 1.
    wahl->addItem("neuer Querschnitt", 0);
    wahl->setCurrentIndex(std::max(0, wahl->findData(aktuell)));
    f.form->addRow("Querschnitt:", wahl);
    auto* werkstoff = new QComboBox(&f.dlg);
    for (int i = 1; i <= d.syst.anzWerkstoffe && i < int(d.ws.size()); ++i) {
        const Werkstoff& w = d.ws[std::size_t(i)];
        werkstoff->addItem(QString("Werkstoff %1: %2, E = %3 kN/cm²")
                               .arg(i)
                               .arg(QString::fromStdString(w.art), zahlText(w.emodul)),
                           i);
    }
    werkstoff->addItem("neuer Werkstoff", 0);
    f.form->addRow("Werkstoff:", werkstoff);
    auto* A = f.zahl("Fläche A:", 28.5, "cm²", 0.0, 1e9, 3);
    auto* I = f.zahl("Trägheitsmoment I:", 1940.0, "cm⁴", 0.0, 1e12, 3);
    auto* h = f.zahl("Höhe h:", 20.0, "cm", 0.0, 1e6, 3);
    auto* hu = f.zahl("Abstand hu (0: h/2):", 0.0, "cm", 0.0, 1e6, 3);
    auto* wsArt = new QComboBox(&f.dlg);
    wsArt->addItems({"STAHL1", "BETONE", "LINELA", "LINPLA", "XXXXXX"});
    f.form->addRow("Werkstoffart:", wsArt);
    auto* E = f.zahl("E-Modul:", 21000.0, "kN/cm²", 0.0, 1e9, 1);
    auto* fy = f.zahl("Fließgrenze fy:", 23.5, "kN/cm²", 0.0, 1e6, 2);
    // A text field because the number is tiny: a spin box with a few decimals would round 1.2e-05
    // to 0.
    auto* aT = new QLineEdit("1.2e-05", &f.dlg);
    aT->setObjectName("alphaT");
    f.form->addRow("Wärmedehnzahl αT [1/K]:", aT);
    auto* gamma = f.zahl("Wichte γ (0: ohne Eigengewicht):", 0.0, "kN/m³", 0.0, 1e4, 2);
    // Two steps: the section fields are open only for a new section, the material fields only if
    // its material is new too. Choosing an existing section therefore locks both groups, whatever
    // the material box shows.
    const auto passeAn = [=] {
        const bool neu = wahl->currentData().toInt() == 0;
        const bool neuerWs = neu && werkstoff->currentData().toInt() == 0;
        for (QWidget* w : std::initializer_list<QWidget*>{werkstoff, A, I, h, hu})
            w->setEnabled(neu);
        for (QWidget* w : std::initializer_list<QWidget*>{wsArt, E, fy, aT, gamma})
            w->setEnabled(neuerWs);
    };
    passeAn();
    QObject::connect(wahl, &QComboBox::currentIndexChanged, &f.dlg, passeAn);
    QObject::connect(werkstoff, &QComboBox::currentIndexChanged, &f.dlg, passeAn);
    if (!f.frage()) return std::nullopt;
    Querschnittswahl q;
    q.vorhanden = wahl->currentData().toInt();
    // With an existing section the rest of the form has no meaning and is not read.
    if (q.vorhanden > 0) return q;
    q.querschnitt.werkstoff = werkstoff->currentData().toInt();
    q.querschnitt.flaeche = A->value();
    q.querschnitt.traegheitsmoment = I->value();
    q.querschnitt.hoehe = h->value();
    // 0 stands for h/2 in the form, so the distance is left unset and not passed on as a real 0.
    if (hu->value() > 0) q.querschnitt.achsabstand = hu->value();
    if (q.querschnitt.werkstoff == 0) {
        bearbeitung::WerkstoffHinzufuegen w;
        w.art = wsArt->currentText().toStdString();
        w.emodul = E->value();
        w.fliessgrenze = fy->value();
        bool ok = false;
        const double a = QLocale::c().toDouble(aT->text().trimmed(), &ok);
        // Only a finite number is taken over; otherwise alphaT keeps the value the new material
        // starts with.
        if (ok && std::isfinite(a)) w.alphaT = a;
        if (gamma->value() > 0) w.gamma = gamma->value();
        q.werkstoff = w;
    }
    return q;
}

// One dialog for four actions, and each OK yields at most one edit: a new load case, a new
// combination, or the removal of either. Bearbeitung holds whichever of them applies.
std::optional<bearbeitung::Bearbeitung> frageLastfaelle(QWidget* eltern, const Datensatz& d) {
    Formular f(eltern, "Lastfälle und Kombinationen",
               "Ein Lastfall fasst Lasten zusammen; sein Faktor (Standard 1.0) multipliziert alle seine "
               "Lasten. Eine Lastkombination (LAKO:) überlagert die Ergebnisse der Lastfälle nach Theorie "
               "I. Ordnung, eine Einwirkungskombination (EWKO:) wird nach Theorie I. und II. Ordnung "
               "berechnet. Die Faktoren einer Kombination stehen je Lastfall in dessen Reihenfolge, "
               "durch Leerzeichen getrennt (z. B. 1.35 1.5); fehlende sind 0.");
    auto* liste = new QListWidget(&f.dlg);
    struct Eintrag {
        int art; // 0 load case, 1 LAKO, 2 EWKO
        int nr;
    };
    // Runs parallel to the rows of liste: each addItem() needs its push_back() in the same order,
    // since deleting looks up the selected row here.
    std::vector<Eintrag> eintraege;
    for (int i = 1; i <= d.syst.anzLastfaelle; ++i) {
        liste->addItem("Lastfall " + lastfallText(d, i));
        eintraege.push_back({0, i});
    }
    const auto faktoren = [](const Kombination& k) {
        QStringList t;
        // Factor i belongs to load case i, and entry 0 is unused, so it must not appear in the
        // text.
        for (std::size_t i = 1; i < k.faktoren.size(); ++i)
            t << zahlText(k.faktoren[i]);
        return t.join(' ');
    };
    for (int i = 1; i <= d.syst.anzLastkomb && i < int(d.lako.size()); ++i) {
        liste->addItem("Lastkombination " + QString::number(i) + ": " + faktoren(d.lako[std::size_t(i)]));
        eintraege.push_back({1, i});
    }
    for (int i = 1; i <= d.syst.anzEinwKomb && i < int(d.ewko.size()); ++i) {
        liste->addItem("Einwirkungskombination " + QString::number(i) + ": " +
                       faktoren(d.ewko[std::size_t(i)]));
        eintraege.push_back({2, i});
    }
    // Position 1 puts the list between the explanation and the form.
    f.spalte->insertWidget(1, liste);
    auto* aktion = new QComboBox(&f.dlg);
    aktion->addItems({"Lastfall hinzufügen", "Lastkombination hinzufügen",
                      "Einwirkungskombination hinzufügen", "Gewählten Eintrag löschen"});
    f.form->addRow("Aktion:", aktion);
    // Proposes the next number: with two load cases the field starts with "Lastfall3".
    auto* name = new QLineEdit("Lastfall" + QString::number(d.syst.anzLastfaelle + 1), &f.dlg);
    name->setObjectName("name");
    f.form->addRow("Name des Lastfalls (ein Wort):", name);
    auto* faktor = f.zahl("Faktor des Lastfalls:", 1.0, "", -1e6, 1e6, 3);
    auto* kombi = new QLineEdit(&f.dlg);
    kombi->setObjectName("faktoren");
    kombi->setPlaceholderText("Faktoren je Lastfall, z. B. 1.35 1.5");
    f.form->addRow("Faktoren der Kombination:", kombi);
    // Deleting (row 3) locks all three inputs, since it needs only the row selected in the list.
    const auto passeAn = [=](int i) {
        name->setEnabled(i == 0);
        faktor->setEnabled(i == 0);
        kombi->setEnabled(i == 1 || i == 2);
    };
    passeAn(0);
    QObject::connect(aktion, &QComboBox::currentIndexChanged, &f.dlg, passeAn);
    if (!f.frage()) return std::nullopt;
    switch (aktion->currentIndex()) {
    case 0: {
        bearbeitung::LastfallHinzufuegen e;
        e.name = name->text().trimmed().toStdString();
        // 1.0 is the standard factor and is left unset. The exact comparison holds because the
        // field shows 1.000 and gives back exactly 1.0.
        if (faktor->value() != 1.0) e.faktor = faktor->value();
        return e;
    }
    case 1:
    case 2: {
        bool ok = false;
        bearbeitung::KombinationHinzufuegen e;
        e.einwirkung = aktion->currentIndex() == 2;
        // The typed factors start at index 0, so "1.35 1.5" gives {1.35, 1.5} with load case 1
        // first, unlike the stored combinations with their unused entry 0.
        e.faktoren = zahlenAus(kombi->text(), &ok);
        // A single unreadable factor stops the whole edit, as Abbrechen does, so no combination
        // with a wrong number is created.
        if (!ok) return std::nullopt;
        return e;
    }
    default: {
        const int i = liste->currentRow();
        // currentRow() is -1 while the list has no current row; there is nothing to delete then.
        if (i < 0 || i >= int(eintraege.size())) return std::nullopt;
        const Eintrag& e = eintraege[std::size_t(i)];
        if (e.art == 0) return bearbeitung::LastfallLoeschen{e.nr};
        return bearbeitung::KombinationLoeschen{e.art == 2, e.nr};
    }
    }
}

// 0 and nullopt differ: 0 is an answer that turns snapping off, nullopt means the user cancelled.
std::optional<double> frageRaster(QWidget* eltern, double aktuell) {
    Formular f(eltern, "Raster",
               "Neue und verschobene Knoten rasten auf diesem Raster ein (Abstand in m). 0 schaltet das "
               "Einrasten aus; ein vorhandener Knoten in der Nähe des Mauszeigers wird immer getroffen.");
    auto* abstand = f.zahl("Rasterabstand:", aktuell, "m", 0.0, 1000.0, 3);
    if (!f.frage()) return std::nullopt;
    return abstand->value();
}

} // namespace

// The number followed by the name, such as "2 Wind"; the number alone when the data set has no
// entry for it. Entries count from 1.
QString lastfallText(const Datensatz& d, int lf) {
    QString t = QString::number(lf);
    if (lf >= 1 && lf < int(d.lafa.size())) t += " " + QString::fromStdString(d.lafa[std::size_t(lf)].lfname);
    return t;
}

// The dialog functions are local to this source file, so other code reaches them only through the
// table filled here.
Zeichendialoge standardZeichendialoge() {
    Zeichendialoge z;
    z.lagerung = frageLagerung;
    z.knotenlast = frageKnotenlast;
    z.verformung = frageVerformung;
    z.gelenke = frageGelenke;
    z.stablast = frageStablast;
    z.querschnitt = frageQuerschnitt;
    z.lastfaelle = frageLastfaelle;
    z.raster = frageRaster;
    return z;
}

} // namespace fravo::gui
