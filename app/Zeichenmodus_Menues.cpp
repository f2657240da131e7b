// SPDX-License-Identifier: GPL-3.0-or-later
// The context menus of the drawing mode: what can be set at a node, a bar end,
// a bar and on the free plane; each entry is one edit of the text.
#include <QAction>
#include <QMenu>

#include "app/Zeichenmodus.h"
#include "base/Zahlformat.h"

namespace fravo::gui {

namespace b = bearbeitung;

namespace {

QString zahl(double v) {
    return QString::fromStdString(klartext(v));
}

// Each art other than 1 and 2 is named as a moment; menueKnoten goes with this by showing kNm for
// art 3 and kN otherwise.
const char* knotenlastName(int art) {
    return art == 1 ? "Fx" : art == 2 ? "Fz" : "My";
}

// The first line of a context menu: what it is about (the style may show no section titles).
void titel(QMenu& m, const QString& text) {
    QAction* a = m.addAction(text);
    // Disabled, so the heading cannot be picked with the mouse; it also has no handler in
    // aktionen_.
    a->setEnabled(false);
    QFont f = a->font();
    f.setBold(true);
    a->setFont(f);
}

} // namespace

// ---- context menus -------------------------------------------------------------

void Zeichenmodus::zeigeKontextmenue(const QPointF& px, const QPoint& global) {
    // The menu builders dereference modell_ without asking, so no menu is built while the text has
    // no valid data set.
    if (!modell_) {
        meldeFehler("Der Text besteht die Prüfung nicht: " + modellmeldung_);
        return;
    }
    const Ziel z = zielBei(px);
    // Kept before the menu opens, because the pointer moves on to reach an entry; menueStab and
    // menueFlaeche read the point from here.
    klickpunkt_ = punktBei(px);
    QMenu m(eltern());
    if (z.art == Ziel::Art::knoten) {
        waehle({Auswahl::Art::knoten, z.nr});
        menueKnoten(m, z.nr);
    } else if (z.art == Ziel::Art::stab || z.art == Ziel::Art::stabende) {
        // A bar end has no selection kind of its own: the whole bar is selected, and only z.ende
        // tells menueStab which end was hit.
        waehle({Auswahl::Art::stab, z.nr});
        menueStab(m, z.nr, z.ende);
    } else {
        menueFlaeche(m);
    }
    QAction* a = zeigeMenue ? zeigeMenue(m, global) : nullptr;
    // Looked up with count, since operator[] would insert an empty handler for an action of the
    // window, which then could not be told from an entry of this menu.
    if (a && aktionen_.count(a)) {
        // the menu and its actions go when m goes: copy the handler first
        const auto f = aktionen_[a];
        aktionen_.clear();
        f();
    } else if (a) {
        a->trigger(); // an action of the menu "Bearbeiten"
    }
    // Needed also when nothing was chosen: the keys point to actions that die with m, and a later
    // action could get the same address and find an old handler.
    aktionen_.clear();
}

// The handler is not connected to the action's signal. It is only stored under the action's
// pointer and runs when zeigeMenue returns that action to zeigeKontextmenue. The action belongs to
// m, which may be a submenu.
QAction* Zeichenmodus::eintrag(QMenu& m, const QString& text, std::function<void()> f) {
    QAction* a = m.addAction(text);
    aktionen_[a] = std::move(f);
    return a;
}

// The handlers take k and record numbers by value, not the reference d, and those with a dialog
// read modell_ again when they run, since d is only good while this data set is held.
void Zeichenmodus::menueKnoten(QMenu& m, int k) {
    const Datensatz& d = *modell_;
    titel(m, "Knoten " + QString::number(k));
    QMenu* lager = m.addMenu("Lager");
    for (const Lagervorlage& v : kLagervorlagen) {
        eintrag(*lager, v.name, [this, k, v] {
            b::LagerungSetzen e;
            e.knoten = k;
            // Each flag of the template becomes rigid or free: u and w set and phi not set gives a
            // support that holds both displacements and lets the node rotate.
            e.u = v.u ? b::Lagerung::starr() : b::Lagerung::frei();
            e.w = v.w ? b::Lagerung::starr() : b::Lagerung::frei();
            e.phi = v.phi ? b::Lagerung::starr() : b::Lagerung::frei();
            wendeAn(e);
        });
    }
    lager->addSeparator();
    eintrag(*lager, "Lager, Federn und Neigung ...", [this, k] {
        if (!dialoge.lagerung || !modell_) return;
        if (const auto e = dialoge.lagerung(eltern(), *modell_, k)) wendeAn(*e);
    });
    eintrag(m, "Knotenlast hinzufügen ...", [this, k] {
        if (!dialoge.knotenlast || !modell_) return;
        // The last argument 0 asks for a new load; the change entry below passes the record number
        // instead. An empty answer leaves the text as it is.
        if (const auto e = dialoge.knotenlast(eltern(), *modell_, k, 0)) wendeAn(*e);
    });
    // Records count from 1, so element 0 is passed over. The second condition keeps the index
    // inside the vector: with a count of 3 and a size of 3, only records 1 and 2 are listed.
    for (int i = 1; i <= d.syst.anzKnotenlasten && i < int(d.klast.size()); ++i) {
        const Knotenlasten& l = d.klast[std::size_t(i)];
        if (l.knNr != k) continue;
        QMenu* u = m.addMenu(QString("Knotenlast %1: %2 = %3 %4, LF %5")
                                 .arg(i)
                                 .arg(knotenlastName(l.art))
                                 .arg(zahl(l.lastgroesse))
                                 .arg(l.art == 3 ? "kNm" : "kN")
                                 .arg(l.lastfall));
        eintrag(*u, "ändern ...", [this, k, i] {
            if (!dialoge.knotenlast || !modell_) return;
            // The dialog answers with the same kind of edit as for a new load; only its art, load
            // case and value are carried over to record i.
            if (const auto e = dialoge.knotenlast(eltern(), *modell_, k, i))
                wendeAn(b::KnotenlastAendern{i, e->art, e->lastfall, e->wert});
        });
        eintrag(*u, "löschen", [this, i] { wendeAn(b::KnotenlastLoeschen{i}); });
    }
    eintrag(m, "Eingeprägte Verschiebung hinzufügen ...", [this, k] {
        if (!dialoge.verformung || !modell_) return;
        if (const auto e = dialoge.verformung(eltern(), *modell_, k)) wendeAn(*e);
    });
    for (int i = 1; i <= d.syst.anzVerfbed && i < int(d.eav.size()); ++i) {
        const Auflagerverformungen& v = d.eav[std::size_t(i)];
        if (v.knNr != k) continue;
        eintrag(m,
                QString("Verschiebung %1 löschen (%2 = %3 %4, LF %5)")
                    .arg(i)
                    .arg(v.art == 1   ? "u"
                         : v.art == 2 ? "w"
                                      : "φ")
                    .arg(zahl(v.verformungswert))
                    .arg(v.art == 3 ? "rad" : "m")
                    .arg(v.lastfall),
                [this, i] { wendeAn(b::VerformungLoeschen{i}); });
    }
    m.addSeparator();
    eintrag(m, "Knoten löschen", [this, k] {
        // loescheAuswahl takes no number and works on auswahl_, so the node of this menu is put
        // there first.
        auswahl_ = {Auswahl::Art::knoten, k};
        loescheAuswahl();
    });
}

// ende is 1 for the start of the bar, 2 for its end and 0 when the bar was hit between them; with
// 0 the entries for a single end are left out.
void Zeichenmodus::menueStab(QMenu& m, int st, int ende) {
    const Datensatz& d = *modell_;
    // A code that does not have six characters is replaced by one without hinges, so the indices 2
    // and 5 used below are always in range.
    const std::string code = st < int(d.s.size()) && d.s[std::size_t(st)].stabendgelenke.size() == 6
                                 ? d.s[std::size_t(st)].stabendgelenke
                                 : std::string("000000");
    if (ende) {
        const int knoten = ende == 1 ? d.s[std::size_t(st)].ak : d.s[std::size_t(st)].ek;
        titel(m, QString("Stab %1, %2 (Knoten %3)").arg(st).arg(ende == 1 ? "Anfang" : "Ende").arg(knoten));
        // The moment hinge stands at index 2 for the start and 5 for the end. At the end of a bar,
        // "000000" becomes "000001", and choosing the entry again turns it back.
        const std::size_t i = ende == 1 ? 2 : 5;
        QAction* a = eintrag(m, "Momentengelenk", [this, st, code, i] {
            std::string c = code;
            c[i] = c[i] == '1' ? '0' : '1';
            wendeAn(b::GelenkeSetzen{st, c});
        });
        a->setCheckable(true);
        a->setChecked(code[i] == '1');
        eintrag(m, "Gelenke an diesem Stabende ...", [this, st, ende] {
            if (!dialoge.gelenke || !modell_) return;
            if (const auto c = dialoge.gelenke(eltern(), *modell_, st, ende))
                wendeAn(b::GelenkeSetzen{st, *c});
        });
        m.addSeparator();
    }
    titel(m, "Stab " + QString::number(st));
    eintrag(m, "Stablast hinzufügen ...", [this, st] {
        if (!dialoge.stablast || !modell_) return;
        if (const auto e = dialoge.stablast(eltern(), *modell_, st, 0)) wendeAn(*e);
    });
    for (int i = 1; i <= d.syst.anzStablasten && i < int(d.slast.size()); ++i) {
        const Stablasten& l = d.slast[std::size_t(i)];
        if (l.stNr != st) continue;
        QString werte = zahl(l.a_wert);
        // Two different end values are shown as a range, equal ones as a single number; for T and
        // t only a_wert is shown.
        if (l.e_wert != l.a_wert && l.art != "T" && l.art != "t") werte += " … " + zahl(l.e_wert);
        QMenu* u = m.addMenu(QString("Stablast %1: %2 = %3, LF %4")
                                 .arg(i)
                                 .arg(QString::fromStdString(l.art), werte)
                                 .arg(l.lastfall));
        eintrag(*u, "ändern ...", [this, st, i] {
            if (!dialoge.stablast || !modell_) return;
            if (const auto e = dialoge.stablast(eltern(), *modell_, st, i))
                wendeAn(b::StablastAendern{i, 0, e->art, e->lastfall, e->werte});
        });
        eintrag(*u, "löschen", [this, i] { wendeAn(b::StablastLoeschen{i}); });
    }
    eintrag(m, "Querschnitt und Werkstoff ...", [this, st] {
        if (!dialoge.querschnitt || !modell_) return;
        const auto q = dialoge.querschnitt(eltern(), *modell_, st);
        if (!q) return;
        if (q->vorhanden > 0) {
            wendeAn(b::QuerschnittSetzen{st, q->vorhanden});
            return;
        }
        std::vector<b::Bearbeitung> kette = querschnittKette(*q);
        // The number of the new section is not known here, so 0 is passed, and this edit has to
        // come after the one that creates the section. wendeAn takes the whole chain as one undo
        // step.
        kette.push_back(b::QuerschnittSetzen{st, 0});
        wendeAn(kette);
    });
    eintrag(m, "Gelenke ...", [this, st] {
        if (!dialoge.gelenke || !modell_) return;
        if (const auto c = dialoge.gelenke(eltern(), *modell_, st, 0)) wendeAn(b::GelenkeSetzen{st, *c});
    });
    // Worked out while the menu is built, so the label and the edit use the same point. For a bar
    // along z = 0, a click point at x = 2, z = 0.5 gives the division at x = 2, z = 0.
    const b::Punkt teilung = punktAufStab(st, klickpunkt_);
    eintrag(
        m, "Stab hier teilen (neuer Knoten bei x = " + zahl(teilung.x) + " m, z = " + zahl(teilung.z) + " m)",
        [this, st, teilung] {
            wendeAn(b::StabTeilen{st, teilung});
        });
    m.addSeparator();
    eintrag(m, "Stab löschen", [this, st] {
        auswahl_ = {Auswahl::Art::stab, st};
        loescheAuswahl();
    });
}

void Zeichenmodus::menueFlaeche(QMenu& m) {
    const b::Punkt p = klickpunkt_;
    eintrag(m, "Knoten hier setzen (x = " + zahl(p.x) + " m, z = " + zahl(p.z) + " m)",
            [this, p] { wendeAn(b::KnotenHinzufuegen{p}); });
    m.addSeparator();
    // These actions belong to the window and outlive m. They are not in aktionen_, so
    // zeigeKontextmenue triggers them instead of calling a handler.
    m.addAction(aktLastfaelle);
    m.addAction(aktQuerschnitt);
    m.addAction(aktRaster);
}

} // namespace fravo::gui
