// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Lastzugregler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

#include "analysis/Ergebnis.h"
#include "analysis/Lastzugauswertung.h"
#include "input/Datensatz.h"

namespace fravo::gui {

namespace {
// Lets the user move a load train along its path with a slider, or return to the governing
// positions. passeAn derives the range von_ to bis_ from data set and results; the slider's
// handler maps its steps onto that range, stores stellung_, updates the text and emits
// stellungGeaendert. NaN in stellung_ stands for the governing positions. passeAn changes the
// state without emitting the signal, so its caller has to see to any redrawing.
constexpr int kSchritte = 1000; // slider steps over the range of positions
}

Lastzugregler::Lastzugregler(QWidget* eltern) : QDockWidget(" LASTZUG", eltern) {
    setObjectName("Lastzug");
    auto* inhalt = new QWidget(this);
    auto* zeile = new QHBoxLayout(inhalt);
    regler = new QSlider(Qt::Horizontal, inhalt);
    regler->setRange(0, kSchritte);
    regler->setToolTip("Verschiebt den Lastzug entlang seines Weges");
    regler->setMinimumWidth(240);
    anzeige = new QLabel(inhalt);
    anzeige->setMinimumWidth(anzeige->fontMetrics().horizontalAdvance("Stellung s = -000.000 m") + 10);
    massgebend = new QPushButton("Maßgebende Stellungen", inhalt);
    massgebend->setToolTip("Zeigt den Lastzug wieder in den Stellungen für Maximum und Minimum");
    zeile->addWidget(new QLabel("Stellung der ersten Last:", inhalt));
    zeile->addWidget(regler, 1);
    zeile->addWidget(anzeige);
    zeile->addWidget(massgebend);
    setWidget(inhalt);

    connect(regler, &QSlider::valueChanged, this, [this](int v) {
        // The product is formed in double before the division, so no step is lost to integer
        // arithmetic. From -4 to 16, step 250 gives -4 + 20 * 250 / 1000 = 1.
        stellung_ = von_ + (bis_ - von_) * v / kSchritte;
        zeigeText();
        emit stellungGeaendert();
    });
    connect(massgebend, &QPushButton::clicked, this, [this] {
        // The slider stays where it is, so its value and stellung_ no longer correspond;
        // setzeStellung allows for that.
        stellung_ = std::numeric_limits<double>::quiet_NaN();
        zeigeText();
        emit stellungGeaendert();
    });
    passeAn(nullptr, nullptr);
}

void Lastzugregler::passeAn(const Datensatz* d, const Ergebnis* e) {
    double von = 0.0, bis = 0.0;
    if (d && e && d->lastzug) {
        const Lastweg w = baueLastweg(*d, *e, d->lastzug->weg);
        if (!w.stuecke.empty()) {
            // With vorn() = 1, hinten() = 6 and a path of 20 the range runs from -1 to 26. A path
            // without pieces leaves it at 0 to 0, as does a missing load train.
            von = -d->lastzug->vorn();
            bis = w.laenge + d->lastzug->hinten();
        }
    }
    // If a new run yields exactly the same range, the position chosen is kept.
    const bool neu = von != von_ || bis != bis_;
    von_ = von;
    bis_ = bis;
    regler->setEnabled(hatLastzug());
    massgebend->setEnabled(hatLastzug());
    // another path: the governing positions again, the slider at its start
    if (neu || !hatLastzug()) {
        stellung_ = std::numeric_limits<double>::quiet_NaN();
        // Without the blocker, moving the slider to 0 would run its handler, which would overwrite
        // the NaN with von_ and emit the signal.
        const QSignalBlocker sperre(regler);
        regler->setValue(0);
    }
    zeigeText();
}

void Lastzugregler::setzeStellung(double s) {
    if (!hatLastzug()) return;
    // Rounds to the nearest step, so the position shown can differ slightly from s: from -4 to 16,
    // s = 1.013 gives step 251 and thus 1.02.
    const int v = static_cast<int>(std::lround((s - von_) / (bis_ - von_) * kSchritte));
    // setValue sends no signal for an unchanged value, so the handler's work is done here. This
    // matters after a return to the governing positions, when the slider may already stand on the
    // wanted step.
    if (v == regler->value()) {
        stellung_ = von_ + (bis_ - von_) * v / kSchritte;
        zeigeText();
        emit stellungGeaendert();
    } else {
        regler->setValue(v);
    }
}

void Lastzugregler::zeigeText() {
    if (!hatLastzug())
        anzeige->setText("kein Lastzug");
    else if (std::isnan(stellung_))
        anzeige->setText("maßgebend (max/min)");
    else
        anzeige->setText(QString("Stellung s = %1 m").arg(stellung_, 0, 'f', 3));
}

} // namespace fravo::gui
