// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of drawing by mouse, filled in as a user would: each starts from
// what the data set has and returns the edit its fields describe.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "app/Zeichendialoge.h"
#include "input/Einlesen.h"

namespace fravo::test {
namespace {

namespace b = bearbeitung;

// Two nodes, node 1 held in u and on a spring in w, one bar with a hinge at its
// end, one load of kind q, two load cases and a load combination.
const char* const kDatensatz = R"(SYST:
Traeger 2 1 1 1 2 1 0 0 2 0 1 0 0
KNOT:
1 0.0 0.0
2 5.0 0.0 30.0
MATE:
1 STAHL1 21000 23.5 1.2e-05
QUER:
1 1 28.5 1940 20
STAB:
1 1 2 1 000001
LAFA:
1 Eigen
2 Verkehr
SLAS:
1 1 q 2 4.0 6.0
RBED:
1 1 1
2 1 2 500.0
LAKO:
1 1.35 1.5
ENDE:
)";

// Parses kDatensatz afresh on each call, so no test sees another's data. The message list is local
// and goes away with the call: a text that does not parse reaches the caller as a null pointer
// without its reasons, which is why the tests assert on the pointer before they dereference it.
std::shared_ptr<const Datensatz> daten() {
    Meldungsliste m;
    return pruefeEingabedaten(kDatensatz, m);
}

// Runs the dialog; ausfuellen gets it once it is shown and decides (accept or reject).
template <class F> auto mitDialog(F&& oeffne, std::function<void(QDialog&)> ausfuellen) {
    bool gesehen = false;
    // Queued before oeffne(), because that call blocks in the modal event loop until the dialog
    // closes. The timer fires inside that nested loop, when the dialog is the active modal widget.
    // The captures by reference depend on this order: gesehen and ausfuellen live in this frame,
    // which is still there while oeffne() runs.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Set before ausfuellen runs, so a check that ends the filling early is not reported a
        // second time as a dialog that did not appear.
        gesehen = true;
        ausfuellen(*d);
    });
    auto r = oeffne();
    // EXPECT and not ASSERT: the function returns the dialog's result, and a fatal assertion works
    // only in a function returning void. That is also why the assertions inside the timer lambda
    // are allowed.
    EXPECT_TRUE(gesehen);
    return r;
}

// Collects the widgets of one type through the whole child tree, in the order in which the dialog
// holds them. The tests address fields by index in this list, so adding or moving a field in a
// dialog shifts the indices below; the size checks in the tests make such a shift visible.
template <class T> QList<T*> felder(QDialog& d) {
    return d.findChildren<T*>();
}

// Shared by the tests below. Its members are called with a null parent, the data set and, where
// needed, the numbers of the node, bar or load; what they return is tested for a value before it
// is dereferenced.
const gui::Zeichendialoge dlg = gui::standardZeichendialoge();

// Field order assumed here: cbo[0] is the template and cbo[1] to cbo[3] are u, w and phi, with
// index 0 free, 1 rigid and 2 spring; zahl[0] to zahl[2] are the matching stiffnesses and zahl[3]
// is the inclination. The RBED: row "2 1 2 500.0" therefore shows as cbo[2] at 2 and zahl[1] at
// 500.
TEST(Zeichendialoge, LagerZeigenDenKnotenUndSetzenVorlageFederUndNeigung) {
    const auto d = daten();
    ASSERT_NE(d, nullptr);
    const auto e = mitDialog([&] { return dlg.lagerung(nullptr, *d, 1); },
                             [](QDialog& w) {
                                 const auto cbo = felder<QComboBox>(w);
                                 const auto zahl = felder<QDoubleSpinBox>(w);
                                 ASSERT_EQ(cbo.size(), 4);
                                 ASSERT_EQ(zahl.size(), 4);
                                 // what node 1 has: u rigid, w a spring of 500, phi free
                                 EXPECT_EQ(cbo[1]->currentIndex(), 1);
                                 EXPECT_EQ(cbo[2]->currentIndex(), 2);
                                 EXPECT_EQ(zahl[1]->value(), 500.0);
                                 EXPECT_TRUE(zahl[1]->isEnabled());
                                 EXPECT_EQ(cbo[3]->currentIndex(), 0);
                                 EXPECT_FALSE(zahl[2]->isEnabled());
                                 EXPECT_TRUE(zahl[2]->suffix().contains("kNm/rad"));
                                 // "Einspannung", then w on a spring of 800 and 15° inclination
                                 cbo[0]->setCurrentIndex(4);
                                 // Choosing the template changes the boxes of the single
                                 // directions at once: phi goes from 0 (free) to 1 (rigid). The
                                 // spring for w has to be chosen after it, or the template would
                                 // replace that choice.
                                 EXPECT_EQ(cbo[3]->currentIndex(), 1);
                                 cbo[2]->setCurrentIndex(2);
                                 zahl[1]->setValue(800.0);
                                 zahl[3]->setValue(15.0);
                                 w.accept();
                             });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->knoten, 1);
    EXPECT_EQ(e->u.art, b::Lagerung::Art::starr);
    EXPECT_EQ(e->w.art, b::Lagerung::Art::feder);
    EXPECT_EQ(e->w.steifigkeit, 800.0);
    EXPECT_EQ(e->phi.art, b::Lagerung::Art::starr);
    // The inclination is optional in the edit. Node 1 has no angle on its KNOT: line, so 15 is a
    // change and is handed over.
    ASSERT_TRUE(e->neigung);
    EXPECT_EQ(*e->neigung, 15.0);
    // an unchanged inclination is left as it is; cancel gives nothing
    const auto f = mitDialog([&] { return dlg.lagerung(nullptr, *d, 2); },
                             [](QDialog& w) {
                                 EXPECT_EQ(felder<QDoubleSpinBox>(w)[3]->value(), 30.0);
                                 w.accept();
                             });
    ASSERT_TRUE(f);
    // Node 2 opens with its 30° and is accepted untouched. The empty optional means "leave as it
    // is", which differs from a value of 0.
    EXPECT_FALSE(f->neigung);
    EXPECT_EQ(f->u.art, b::Lagerung::Art::frei);
    EXPECT_FALSE(mitDialog([&] { return dlg.lagerung(nullptr, *d, 1); }, [](QDialog& w) { w.reject(); }));
}

// The last argument of stablast() picks the load: 1 opens the existing first load of the bar, 0
// starts a new one. Kind and load case are read from the item data and not from the index, so the
// checks hold whatever order the entries have.
TEST(Zeichendialoge, StablastUndTemperaturMitIhrenEinheiten) {
    const auto d = daten();
    ASSERT_NE(d, nullptr);
    // changing load 1: its kind, load case and values stand in the fields
    const auto e = mitDialog([&] { return dlg.stablast(nullptr, *d, 1, 1); },
                             [](QDialog& w) {
                                 const auto cbo = felder<QComboBox>(w);
                                 const auto zahl = felder<QDoubleSpinBox>(w);
                                 ASSERT_EQ(cbo.size(), 2);
                                 EXPECT_EQ(cbo[0]->currentData().toString(), "q");
                                 EXPECT_EQ(cbo[1]->currentData().toInt(), 2);
                                 EXPECT_EQ(zahl[0]->value(), 4.0);
                                 EXPECT_EQ(zahl[1]->value(), 6.0);
                                 EXPECT_EQ(zahl[0]->suffix(), " kN/m");
                                 w.accept();
                             });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->art, "q");
    EXPECT_EQ(e->lastfall, 2);
    EXPECT_EQ(e->werte, (std::vector<double>{4.0, 6.0}));
    // a temperature has one value in °C
    const auto t = mitDialog([&] { return dlg.stablast(nullptr, *d, 1, 0); },
                             [](QDialog& w) {
                                 const auto cbo = felder<QComboBox>(w);
                                 const auto zahl = felder<QDoubleSpinBox>(w);
                                 cbo[0]->setCurrentIndex(cbo[0]->findData("T"));
                                 EXPECT_EQ(zahl[0]->suffix(), " °C");
                                 // The disabled second field must also drop out of the result:
                                 // werte has one element for "T", against two for "q".
                                 EXPECT_FALSE(zahl[1]->isEnabled());
                                 zahl[0]->setValue(30.0);
                                 w.accept();
                             });
    ASSERT_TRUE(t);
    EXPECT_EQ(t->art, "T");
    // No load case was chosen for the new load, so this is the preset of the dialog.
    EXPECT_EQ(t->lastfall, 1);
    EXPECT_EQ(t->werte, std::vector<double>{30.0});
}

// The unit of the value field follows the kind: kN for a force, kNm for a
// moment; m for a displacement, rad for a rotation.
TEST(Zeichendialoge, KnotenlastUndVerschiebungMitIhrenEinheiten) {
    const auto d = daten();
    ASSERT_NE(d, nullptr);
    const auto k = mitDialog([&] { return dlg.knotenlast(nullptr, *d, 2, 0); },
                             [](QDialog& w) {
                                 const auto cbo = felder<QComboBox>(w);
                                 const auto zahl = felder<QDoubleSpinBox>(w);
                                 ASSERT_EQ(cbo.size(), 2);
                                 ASSERT_EQ(zahl.size(), 1);
                                 EXPECT_EQ(cbo[0]->currentIndex(), 1); // Fz
                                 EXPECT_EQ(zahl[0]->suffix(), " kN");
                                 // Index and result differ by one: the box counts from 0, art from
                                 // 1. Fz at index 1 would be art 2, and the moment at index 2
                                 // gives the art 3 checked below. The same holds for the
                                 // displacement dialog.
                                 cbo[0]->setCurrentIndex(2);
                                 EXPECT_EQ(zahl[0]->suffix(), " kNm");
                                 cbo[0]->setCurrentIndex(0);
                                 EXPECT_EQ(zahl[0]->suffix(), " kN");
                                 cbo[0]->setCurrentIndex(2);
                                 cbo[1]->setCurrentIndex(1);
                                 // A QDoubleSpinBox starts at 0 by default and setValue() clamps
                                 // to the range, so the -12.5 expected below also checks that the
                                 // field admits negative loads.
                                 zahl[0]->setValue(-12.5);
                                 w.accept();
                             });
    ASSERT_TRUE(k);
    EXPECT_EQ(k->knoten, 2);
    EXPECT_EQ(k->art, 3);
    EXPECT_EQ(k->lastfall, 2);
    EXPECT_EQ(k->wert, -12.5);
    const auto v = mitDialog([&] { return dlg.verformung(nullptr, *d, 1); },
                             [](QDialog& w) {
                                 const auto cbo = felder<QComboBox>(w);
                                 const auto zahl = felder<QDoubleSpinBox>(w);
                                 ASSERT_EQ(zahl.size(), 1);
                                 EXPECT_EQ(cbo[0]->currentIndex(), 1); // w
                                 EXPECT_EQ(zahl[0]->suffix(), " m");
                                 cbo[0]->setCurrentIndex(2);
                                 EXPECT_EQ(zahl[0]->suffix(), " rad");
                                 // setValue() rounds to the decimals of the field. With Qt's
                                 // default of two, 0.002 would become 0, so the check of v->wert
                                 // also guards the precision.
                                 zahl[0]->setValue(0.002);
                                 w.accept();
                             });
    ASSERT_TRUE(v);
    EXPECT_EQ(v->art, 3);
    EXPECT_EQ(v->wert, 0.002);
}

// The six boxes stand for the six digits of the hinge code in the STAB: line: k[0] to k[2] for one
// end, k[3] to k[5] for the other. The last argument of gelenke() selects the end whose boxes can
// be changed.
TEST(Zeichendialoge, GelenkeNurAmGewaehltenEnde) {
    const auto d = daten();
    ASSERT_NE(d, nullptr);
    const auto c = mitDialog([&] { return dlg.gelenke(nullptr, *d, 1, 1); },
                             [](QDialog& w) {
                                 const auto k = felder<QCheckBox>(w);
                                 ASSERT_EQ(k.size(), 6);
                                 EXPECT_TRUE(k[5]->isChecked()); // the hinge at the end
                                 EXPECT_TRUE(k[2]->isEnabled());
                                 EXPECT_FALSE(k[5]->isEnabled()); // the other end is not offered
                                 k[2]->setChecked(true);
                                 w.accept();
                             });
    ASSERT_TRUE(c);
    // The third digit comes from the box just checked, the sixth from the disabled box. The code
    // replaces that of the whole bar, so the hinge at the end not offered has to be carried along.
    EXPECT_EQ(*c, "001001");
}

TEST(Zeichendialoge, NeuerQuerschnittMitNeuemWerkstoff) {
    const auto d = daten();
    ASSERT_NE(d, nullptr);
    const auto q = mitDialog([&] { return dlg.querschnitt(nullptr, *d, 1); },
                             [](QDialog& w) {
                                 const auto cbo = felder<QComboBox>(w);
                                 const auto zahl = felder<QDoubleSpinBox>(w);
                                 ASSERT_EQ(cbo.size(), 3);
                                 EXPECT_EQ(cbo[0]->currentData().toInt(), 1); // the bar's section
                                 // While an existing section is selected its values are locked;
                                 // they become input with the entry for a new one.
                                 EXPECT_FALSE(zahl[0]->isEnabled());
                                 cbo[0]->setCurrentIndex(cbo[0]->count() - 1); // "neuer Querschnitt"
                                 cbo[1]->setCurrentIndex(cbo[1]->count() - 1); // "neuer Werkstoff"
                                 cbo[2]->setCurrentText("BETONE");
                                 // A, I, h, hu, E, fy, gamma
                                 zahl[0]->setValue(1200.0);
                                 // Qt's default upper limit is 99.99 and larger values are
                                 // clamped, so the area of 1200 and this 160000 also test the
                                 // ranges of the fields.
                                 zahl[1]->setValue(160000.0);
                                 zahl[2]->setValue(40.0);
                                 // zahl[3], the field for hu, is skipped and keeps its preset; the
                                 // check of achsabstand at the end depends on that.
                                 zahl[4]->setValue(3000.0);
                                 zahl[5]->setValue(2.0);
                                 zahl[6]->setValue(25.0);
                                 // Looked up by object name, because spin boxes contain a
                                 // QLineEdit of their own and an index among the line edits would
                                 // count those too.
                                 w.findChild<QLineEdit*>("alphaT")->setText("1e-05");
                                 w.accept();
                             });
    ASSERT_TRUE(q);
    // 0 stands for "no existing section": the edit then carries the new values in querschnitt, and
    // in werkstoff if the material is new as well.
    EXPECT_EQ(q->vorhanden, 0);
    ASSERT_TRUE(q->werkstoff);
    EXPECT_EQ(q->werkstoff->art, "BETONE");
    EXPECT_EQ(q->werkstoff->emodul, 3000.0);
    EXPECT_EQ(q->werkstoff->fliessgrenze, 2.0);
    EXPECT_EQ(q->werkstoff->alphaT, 1e-05);
    EXPECT_EQ(q->werkstoff->gamma, 25.0);
    EXPECT_EQ(q->querschnitt.flaeche, 1200.0);
    EXPECT_EQ(q->querschnitt.traegheitsmoment, 160000.0);
    EXPECT_EQ(q->querschnitt.hoehe, 40.0);
    EXPECT_FALSE(q->querschnitt.achsabstand); // 0: h/2, not written
}

TEST(Zeichendialoge, LastfaelleUndKombinationen) {
    const auto d = daten();
    ASSERT_NE(d, nullptr);
    const auto k = mitDialog([&] { return dlg.lastfaelle(nullptr, *d); },
                             [](QDialog& w) {
                                 auto* liste = felder<QListWidget>(w).value(0);
                                 ASSERT_NE(liste, nullptr);
                                 // Two load cases from LAFA: and one combination from LAKO:, in
                                 // that order, so row 1 is load case 2.
                                 ASSERT_EQ(liste->count(), 3);
                                 EXPECT_EQ(liste->item(0)->text(), "Lastfall 1 Eigen");
                                 EXPECT_EQ(liste->item(2)->text(), "Lastkombination 1: 1.35 1.5");
                                 felder<QComboBox>(w)[0]->setCurrentIndex(2); // action combination
                                 // The two blanks between the factors must not yield an empty
                                 // third one. There are two factors, as in the LAKO: line, for the
                                 // two load cases.
                                 w.findChild<QLineEdit*>("faktoren")->setText("1.0  1.2");
                                 w.accept();
                             });
    ASSERT_TRUE(k);
    // The result is an optional holding a variant of edits. get_if gives null if the dialog
    // returned another kind of edit, so the test fails cleanly instead of throwing.
    const auto* e = std::get_if<b::KombinationHinzufuegen>(&*k);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->einwirkung);
    EXPECT_EQ(e->faktoren, (std::vector<double>{1.0, 1.2}));
    // a factor with a comma is no number: nothing is done
    EXPECT_FALSE(mitDialog([&] { return dlg.lastfaelle(nullptr, *d); },
                           [](QDialog& w) {
                               felder<QComboBox>(w)[0]->setCurrentIndex(1);
                               w.findChild<QLineEdit*>("faktoren")->setText("1,35");
                               // The dialog is accepted and not cancelled, so the empty result
                               // comes from the unreadable factor. Reading "1,35" as 1 or as two
                               // factors would fail here.
                               w.accept();
                           }));
    // deleting the chosen entry
    const auto l = mitDialog([&] { return dlg.lastfaelle(nullptr, *d); },
                             [](QDialog& w) {
                                 felder<QListWidget>(w)[0]->setCurrentRow(1);
                                 felder<QComboBox>(w)[0]->setCurrentIndex(3);
                                 w.accept();
                             });
    ASSERT_TRUE(l);
    ASSERT_NE(std::get_if<b::LastfallLoeschen>(&*l), nullptr);
    // The list row counts from 0, the load case number from 1: row 1 deletes load case 2.
    EXPECT_EQ(std::get<b::LastfallLoeschen>(*l).nr, 2);
}

} // namespace
} // namespace fravo::test
