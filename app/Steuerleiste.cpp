// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Steuerleiste.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "app/Lastauswahl.h"
#include "graphics/Darstellungen.h"
#include "graphics/Massstabwahl.h"

namespace fravo::gui {

// Builds a bar of five combo boxes and a scale slider and moves their state to and from an
// Anzeige. The constructor fills the controls first and connects them last; from then on a change
// in a box leaves as auswahlGeaendert and a slider change as sliderGeaendert. anzeige reads the
// controls and stelleEin writes them back. stelleEin, setzeSlider and setzeFormat block signals
// while they write, so the first two must also set the scale label themselves. ordne moves the
// scale controls between two row layouts, and breiteEinerZeile gives the width that a single row
// takes.
Steuerleiste::Steuerleiste(QWidget* parent) : QWidget(parent) {
    cboGrafikformat = new QComboBox(this);
    cboGrafikformat->setStyleSheet("background-color: white; color: blue");
    cboGrafikformat->addItems({"Format: 1/3", "Format: 1/2", "Format: 2/3", "Format: 1/1", "Format: 3/2",
                               "Format: 2/1", "Format: 3/1"});
    cboGrafikformat->setCurrentIndex(3);

    const char* stil = "background-color: white; color: black";
    cboStab = new QComboBox(this);
    cboStab->setStyleSheet(stil);
    cboStab->addItem("Stab 1  ");
    cboLast = new QComboBox(this);
    cboLast->setStyleSheet(stil);
    // The Lastsituation is stored as the item's data, so the box carries the value itself and not
    // just its text.
    cboLast->addItem("LF 1    ", QVariant::fromValue(Lastsituation::lf(1)));
    cboKG = new QComboBox(this);
    cboKG->setStyleSheet(stil);
    cboKG->addItems({"N (x)    ", "Vz (x)   ", "My (x)   ", "N-II (x) ", "Vz-II (x)"});
    cboVG = new QComboBox(this);
    cboVG->setStyleSheet(stil);
    cboVG->addItems({"u (x)   ", "w (x)   ", QString(QChar(0x03C6)) + " (x)   "});
    // Room for the longest items that a check appends ("EK 99-II"); the headings of
    // the load-situation groups are wider, they widen only the open list.
    cboStab->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboStab->setMinimumContentsLength(8);
    // This policy sizes the box by the minimum of 9 characters and not by its items, so a long
    // heading cannot widen the bar.
    cboLast->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboLast->setMinimumContentsLength(9);
    QFont fett = cboLast->font();
    fett.setBold(true);
    cboLast->view()->setMinimumWidth(QFontMetrics(fett).horizontalAdvance("Einwirkungskomb. II. Ordnung") +
                                     48);
    cboLast->setMaxVisibleItems(25);

    lblMS = new QLabel("Maßstab: 1:1  ", this);
    sliMS = new QSlider(Qt::Horizontal, this);
    sliMS->setMinimum(0);
    sliMS->setMaximum(60);
    sliMS->setValue(30);
    sliMS->setTickInterval(5);
    sliMS->setTickPosition(QSlider::TicksBelow);
    // a narrow window squeezes the labels, not the slider to nothing
    sliMS->setMinimumWidth(120);

    // Fits the scale to the values of the drawing on the canvas again.
    btnMassstab = new QPushButton("Maßstab anpassen", this);
    btnMassstab->setObjectName("btnMassstab");
    btnMassstab->setToolTip(
        "Schieberegler so stellen, dass die größte Ordinate etwa 12 % der Zeichnung einnimmt");

    // The controls in one row; where the drawing pane is narrower than that row
    // (a small screen, a wide input pane), the scale moves to a second row.
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    zeile1_ = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cboGrafikformat, cboStab, cboLast, cboKG, cboVG})
        zeile1_->addWidget(w);
    zeile2_ = new QHBoxLayout;
    spalte->addLayout(zeile1_);
    spalte->addLayout(zeile2_);
    ordne(true);

    // Items and start values stand before the signals are connected, so building
    // the bar reports nothing.
    connect(cboGrafikformat, &QComboBox::currentIndexChanged, this, [this] { emit auswahlGeaendert(false); });
    connect(cboStab, &QComboBox::currentIndexChanged, this, [this] { emit auswahlGeaendert(false); });
    for (QComboBox* c : {cboLast, cboKG, cboVG})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { emit auswahlGeaendert(true); });
    // valueChanged also fires when code calls setValue, which is why stelleEin and setzeSlider
    // block it. The label is set before the emit, so a receiver already finds the new text there.
    connect(sliMS, &QSlider::valueChanged, this, [this] {
        lblMS->setText(massstabText(sliMS->value()));
        emit sliderGeaendert();
    });
    connect(btnMassstab, &QPushButton::clicked, this, &Steuerleiste::massstabAnpassen);
}

QString Steuerleiste::massstabText(int wert) {
    // The prefix fravo:: is needed: a bare massstabText would find this method itself instead of
    // the free function.
    return QString::fromStdString(fravo::massstabText(wert));
}

Anzeige Steuerleiste::anzeige(const std::string& auswahl) const {
    Anzeige a;
    a.auswahl = auswahl;
    a.formatIndex = cboGrafikformat->currentIndex();
    a.stab = cboStab->currentIndex();
    // Read as a Lastsituation and not as an index, since the list also has group headings and a
    // row number would not identify a situation.
    a.last = gewaehlteLastsituation(cboLast);
    a.kg = cboKG->currentIndex();
    a.vg = cboVG->currentIndex();
    a.slider = sliMS->value();
    return a;
}

void Steuerleiste::stelleEin(const Anzeige& a) {
    // The blockers last until the method returns, so a receiver never sees a half-set mixture of
    // old and new choices.
    const QSignalBlocker s1(cboStab), s2(cboLast), s3(cboKG), s4(cboVG), s5(cboGrafikformat), s6(sliMS);
    cboStab->setCurrentIndex(a.stab);
    waehleLastsituation(cboLast, a.last);
    cboKG->setCurrentIndex(a.kg);
    cboVG->setCurrentIndex(a.vg);
    cboGrafikformat->setCurrentIndex(a.formatIndex);
    sliMS->setValue(a.slider);
    lblMS->setText(massstabText(a.slider));
}

void Steuerleiste::gebeFrei(const Steuerzustand& s) {
    // Both arrays use the same order, format box first; the loop pairs them by index and relies on
    // i == 0 for the blue text. A further box needs an entry in each array and a higher loop
    // bound.
    const bool an[] = {s.format, s.stab, s.last, s.kg, s.vg};
    QComboBox* boxen[] = {cboGrafikformat, cboStab, cboLast, cboKG, cboVG};
    for (int i = 0; i < 5; ++i) {
        boxen[i]->setEnabled(an[i]);
        // A style sheet colour without a state applies to a disabled box too, so the grey look has
        // to be set explicitly and undone when the box is enabled again.
        if (!an[i])
            boxen[i]->setStyleSheet("color: white; background-color: lightgrey");
        else if (i == 0)
            boxen[i]->setStyleSheet("color: blue; background-color: white");
        else
            boxen[i]->setStyleSheet("color: black; background-color: white");
    }
    sliMS->setEnabled(s.skala);
    btnMassstab->setEnabled(s.skala);
    lblMS->setEnabled(s.skala);
    lblMS->setStyleSheet(s.skala ? "color: black" : "color: grey");
}

// wert should lie within the slider's range of 0 to 60, because setValue clamps and the label does
// not: with 70 the slider would stand at 60 beside the text for 70.
void Steuerleiste::setzeSlider(int wert) {
    const QSignalBlocker sperre(sliMS);
    sliMS->setValue(wert);
    lblMS->setText(massstabText(wert));
}

void Steuerleiste::setzeFormat(int index) {
    const QSignalBlocker sperre(cboGrafikformat);
    cboGrafikformat->setCurrentIndex(index);
}

void Steuerleiste::fuelle(const Systemdaten& sy) {
    fuelleStabauswahl(cboStab, sy.anzStaebe);
    fuelleLastsituationen(cboLast, auswahlsituationen(sy));
}

void Steuerleiste::leere() {
    cboStab->clear();
    cboStab->addItem("Stab 1");
    cboLast->clear();
    fuelleLastsituationen(cboLast, {Lastsituation::lf(1)});
}

int Steuerleiste::breiteEinerZeile() const {
    // The slider counts with its minimum width, since it can shrink to that; the fixed part is 120
    // + 48 + 24 = 192 pixels. The other seven widgets add their size hints, so the result does not
    // depend on the row the scale is in.
    int b = sliMS->minimumWidth() + 8 * 6 + 24;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboGrafikformat, cboStab, cboLast, cboKG, cboVG, lblMS, btnMassstab})
        b += w->sizeHint().width();
    return b;
}

void Steuerleiste::ordne(bool eineZeile) {
    QHBoxLayout* ziel = eineZeile ? zeile1_ : zeile2_;
    QHBoxLayout* quelle = eineZeile ? zeile2_ : zeile1_;
    // Nothing to do when the scale is already in the wanted row, so repeated calls are cheap. In
    // the constructor the slider is in neither row, and the removals below find nothing to remove.
    if (ziel->indexOf(sliMS) >= 0) return;
    for (QWidget* w :
         {static_cast<QWidget*>(lblMS), static_cast<QWidget*>(sliMS), static_cast<QWidget*>(btnMassstab)})
        quelle->removeWidget(w);
    ziel->addWidget(lblMS);
    // Stretch 1 gives the spare width of the row to the slider, while label and button keep
    // theirs.
    ziel->addWidget(sliMS, 1);
    ziel->addWidget(btnMassstab);
}

} // namespace fravo::gui
