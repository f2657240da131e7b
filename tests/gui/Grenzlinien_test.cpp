// SPDX-License-Identifier: GPL-3.0-or-later
// The envelopes in the window: chosen in the load-situation box after every
// other situation, drawn by the internal-force drawing, refused with a warning
// by a drawing without an envelope form.
#include <QFile>
#include <qcustomplot.h>

#include "../Hilfen.h"
#include "Fenster.h"
#include "app/Lastauswahl.h"
#include "app/PlotCanvas.h"

using namespace fravo;
using namespace fravo::test;

namespace {

class Grenzlinienfenster : public FensterTest {
  protected:
    QAction* eintrag(const QString& menue, const QString& text) {
        for (QAction* m : w->paintMenu->actions())
            if (m->menu() && m->menu()->title() == menue)
                for (QAction* e : m->menu()->actions())
                    if (e->text() == text) return e;
        return nullptr;
    }
    QString titel() {
        if (w->canvas->plotLayout()->rowCount() < 2) return {};
        auto* t = qobject_cast<QCPTextElement*>(w->canvas->plotLayout()->element(0, 0));
        return t ? t->text().replace('\n', ' ') : QString();
    }
};

} // namespace

TEST_F(Grenzlinienfenster, AuswahlZeichnungUndWarnung) {
    tippe(QString::fromStdString(leseDatei(std::string(FRAVO_RUNTIME) + "/inputs/Beispiel19.txt")));
    w->clickCalc();
    ASSERT_TRUE(w->paintMenu->isEnabled());
    // 5 load cases, 3 combinations, 4 influence lines, 2 × 2 action combinations, then both envelopes
    const QStringList s = gui::lastsituationen(w->cboLast);
    ASSERT_EQ(s.size(), 18);
    EXPECT_EQ(s[16].trimmed(), "Grenzlinien LK");
    EXPECT_EQ(s[17].trimmed(), "Grenzlinien EK-II");

    ASSERT_TRUE(gui::waehleLastsituation(w->cboLast, Lastsituation::grenzLK()));
    w->cboKG->setCurrentIndex(2); // My
    eintrag("Zustandsgrößen am Gesamtsystem", "Schnittgrößen")->trigger();
    EXPECT_EQ(w->auswahl, "SGS");
    EXPECT_TRUE(a.boxen.empty());
    EXPECT_TRUE(titel().startsWith("Grenzlinien My [kNm]")) << titel().toStdString();
    EXPECT_TRUE(titel().contains("Grenzlinien der Lastkombinationen")) << titel().toStdString();

    // the utilisation has no envelope: it says so and the drawing stays
    eintrag("Zustandsgrößen am Gesamtsystem", "Ausnutzungsgrad")->trigger();
    ASSERT_EQ(a.boxen.size(), 1u);
    EXPECT_EQ(a.boxen[0].text, "Diese Darstellung zeigt keine Grenzlinien.");
    EXPECT_EQ(w->auswahl, "SGS");
    EXPECT_TRUE(titel().startsWith("Grenzlinien My [kNm]"));

    // the second-order envelope in the same drawing
    ASSERT_TRUE(gui::waehleLastsituation(w->cboLast, Lastsituation::grenzEKII()));
    EXPECT_TRUE(titel().contains("Grenzlinien der Einwirkungskombinationen (Th. II. Ord.)"))
        << titel().toStdString();
}
