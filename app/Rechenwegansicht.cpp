// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Rechenwegansicht.h"

#include <cmath>

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/Ergebnis.h"
#include "app/PlotCanvas.h"
#include "graphics/Anzeige.h"
#include "input/Datensatz.h"

namespace fravo::gui {

namespace {

// Fills a window with the steps of a calculation, its coloured system matrix and a drawing of the
// degrees of freedom. zeige is the entry: it keeps data set and result alive by shared pointers,
// derives rw_ from them and rebuilds list, matrix and drawing. Row changes then lead to
// zeigeSchritt and cell clicks to waehleZelle, which read rw_. The drawing follows hervor_, so
// zeichne has to run after each change of it.
QString u8(const std::string& t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace

// The step of 137.508 degrees keeps neighbouring bar numbers far apart in hue: bar 1 gets 37, bar
// 2 174, bar 3 312 and bar 4 89 (449.524 less 360). For bars from 1 on the remainder stays below
// 360, the range fromHsv takes.
QColor Rechenwegansicht::stabfarbe(int stab) {
    // light, well distinguished hues one after the other (golden angle)
    const int farbton = static_cast<int>(std::fmod(37.0 + 137.508 * (stab - 1), 360.0));
    const QColor c = QColor::fromHsv(farbton, 90, 245);
    // in 8-bit RGB, as the mixed cells are
    return QColor(c.red(), c.green(), c.blue());
}

Rechenwegansicht::Rechenwegansicht(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("Rechenweg");
    schritte = new QListWidget;
    schritte->setMaximumWidth(320);
    // a title longer than the list is wide wraps to a second line (whatever the font)
    schritte->setWordWrap(true);
    schritte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    schritte->setTextElideMode(Qt::ElideNone);
    text = new QPlainTextEdit;
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::TypeWriter);
    text->setFont(f);
    matrix = new QTableWidget;
    matrix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    matrix->setSelectionMode(QAbstractItemView::SingleSelection);
    matrix->horizontalHeader()->setDefaultSectionSize(64);
    matrix->setFont(f);
    zelleninfo =
        new QLabel("Eine Zelle der Systemmatrix anklicken: ihre Stäbe und Freiheitsgrade leuchten in "
                   "der Zeichnung rot auf.");
    zelleninfo->setWordWrap(true);
    zeichnung = new PlotCanvas;
    zeichnung->setMinimumSize(360, 260);

    // The widgets are created without a parent; the splitters and layouts they are added to take
    // them over, and the last layout hangs on this window, so Qt deletes them all with it.
    auto* rechts = new QSplitter(Qt::Vertical);
    auto* oben = new QWidget;
    auto* ol = new QVBoxLayout(oben);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->addWidget(new QLabel("Systemmatrix K vor den Randbedingungen, Zellen nach Stäben gefärbt:"));
    ol->addWidget(matrix);
    legende = new QLabel;
    ol->addWidget(legende);
    ol->addWidget(zelleninfo);
    rechts->addWidget(oben);
    rechts->addWidget(zeichnung);

    auto* teilung = new QSplitter(Qt::Horizontal);
    teilung->addWidget(schritte);
    teilung->addWidget(text);
    teilung->addWidget(rechts);
    teilung->setSizes({280, 540, 540});
    auto* l = new QHBoxLayout(this);
    l->addWidget(teilung);
    resize(1350, 820);

    // Clearing the list also reports a row change, with row -1; zeigeSchritt has to put up with
    // that.
    connect(schritte, &QListWidget::currentRowChanged, this, &Rechenwegansicht::zeigeSchritt);
    connect(matrix, &QTableWidget::cellClicked, this, &Rechenwegansicht::waehleZelle);
}

void Rechenwegansicht::zeige(std::shared_ptr<const Datensatz> d, std::shared_ptr<const Ergebnis> e) {
    d_ = std::move(d);
    e_ = std::move(e);
    // The old selection holds row numbers and bars of the former matrix, which may mean something
    // else or not exist in the new one.
    hervor_ = {};
    schritte->clear();
    legende->clear();
    // QTableWidget::clear drops cells and headers but keeps the dimensions, hence the two explicit
    // zeros after it.
    matrix->clear();
    matrix->setRowCount(0);
    matrix->setColumnCount(0);
    // a calculation that stopped at a singular system still has its DOFs (and says why it stops)
    if (!d_ || !e_) {
        // With an empty Rechenweg the range checks in zeigeSchritt and waehleZelle turn every
        // index away, so neither gets as far as the missing result.
        rw_ = {};
        text->setPlainText(
            !d_ ? "Noch kein geprüfter Datensatz: erst prüfen und berechnen (F5)."
                : "Noch keine Lösung des geprüften Datensatzes: erst das System berechnen (F5). Endete die "
                  "Berechnung an einem instabilen System, zeigt Darstellung → System → Mechanismus, wie es "
                  "sich bewegt.");
        zeichnung->leeren();
        zeichnung->replot();
        return;
    }
    rw_ = erstelleRechenweg(*d_, *e_);
    for (const Rechenschritt& s : rw_.schritte) {
        schritte->addItem(u8(s.titel));
        schritte->item(schritte->count() - 1)->setToolTip(u8(s.titel));
    }
    fuelleMatrix();
    zeichne();
    // The cleared list has no current row, so choosing row 0 is a change and brings the first text
    // through zeigeSchritt. rw_ has to be complete by then.
    schritte->setCurrentRow(0);
}

// Rows outside the steps are ignored, among them the -1 of an empty list. The heading with the
// system name goes before step 0 only.
void Rechenwegansicht::zeigeSchritt(int i) {
    if (i < 0 || i >= static_cast<int>(rw_.schritte.size())) return;
    const std::string kopf =
        i == 0 ? "Rechenweg des Weggrößenverfahrens: " + rw_.systemname + "\n\n" : std::string();
    text->setPlainText(u8(kopf + schritttext(rw_.schritte[static_cast<std::size_t>(i)])));
}

// Needs e_ as well as rw_, since the legend counts its bars from e_->s. Row i, column i and entry
// i of freiheitsgrade belong together; a held degree of freedom carries a star in both headers.
void Rechenwegansicht::fuelleMatrix() {
    const Eigen::MatrixXd& k = rw_.systemmatrix;
    const int n = static_cast<int>(k.rows());
    matrix->setRowCount(n);
    matrix->setColumnCount(n);
    QStringList koepfe;
    for (const Freiheitsgrad& g : rw_.freiheitsgrade)
        koepfe << QString::number(g.nummer) + " " + u8(g.name()) + (g.gehalten ? "*" : "");
    QString farben;
    // Bars count from 1, so a size of 4 gives legend entries for bars 1 to 3.
    for (int s = 1; s < static_cast<int>(e_->s.size()); ++s)
        farben += QString("<span style=\"background-color:%1\">&nbsp;Stab %2&nbsp;</span> ")
                      .arg(stabfarbe(s).name())
                      .arg(s);
    legende->setText(farben + "– eine Zelle mehrerer Stäbe in der Mischfarbe, grau: gestrichen");
    matrix->setHorizontalHeaderLabels(koepfe);
    matrix->setVerticalHeaderLabels(koepfe);
    // The limit passed to festkomma scales with the largest entry: 2e8 gives 0.02. An empty matrix
    // has no largest entry and takes 0 instead.
    const double grenze = k.size() ? 1e-10 * k.cwiseAbs().maxCoeff() : 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            auto* it = new QTableWidgetItem(u8(festkomma(k(i, j), grenze)));
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const auto& st = rw_.staebeAn(i, j);
            if (!st.empty()) {
                // a cell of several bars takes the mean of their colours
                int r = 0, g = 0, b = 0;
                QStringList namen;
                for (int s : st) {
                    const QColor c = stabfarbe(s);
                    r += c.red();
                    g += c.green();
                    b += c.blue();
                    namen << QString::number(s);
                }
                // At least 1 here because empty cells were skipped, so the division is defined. It
                // cuts off the fraction: red values 200 and 101 give 150.
                const int m = static_cast<int>(st.size());
                it->setBackground(QColor(r / m, g / m, b / m));
                it->setToolTip((m == 1 ? "Stab " : "Stäbe ") + namen.join(", "));
            }
            // One held degree of freedom is enough, as striking it removes both its row and its
            // column.
            const bool gehalten = rw_.freiheitsgrade[static_cast<std::size_t>(i)].gehalten ||
                                  rw_.freiheitsgrade[static_cast<std::size_t>(j)].gehalten;
            // what the supports strike out stands in grey
            if (gehalten) it->setForeground(QColor(150, 150, 150));
            // The table takes ownership of the item and deletes it when the table is cleared.
            matrix->setItem(i, j, it);
        }
}

// Serves clicks and direct calls alike, so the indices are checked here. Past the check the matrix
// has at least one entry, which maxCoeff below relies on.
void Rechenwegansicht::waehleZelle(int zeile, int spalte) {
    const int n = static_cast<int>(rw_.systemmatrix.rows());
    if (zeile < 0 || spalte < 0 || zeile >= n || spalte >= n) return;
    // A diagonal cell names one degree of freedom, not the same one twice: cell (2,2) gives {2},
    // cell (2,5) gives {2,5}.
    hervor_.freiheitsgrade = {zeile};
    if (spalte != zeile) hervor_.freiheitsgrade.push_back(spalte);
    hervor_.staebe = rw_.staebeAn(zeile, spalte);
    const Freiheitsgrad& a = rw_.freiheitsgrade[static_cast<std::size_t>(zeile)];
    const Freiheitsgrad& b = rw_.freiheitsgrade[static_cast<std::size_t>(spalte)];
    QStringList st;
    for (int s : hervor_.staebe)
        st << QString::number(s);
    zelleninfo->setText(
        "K[" + QString::number(a.nummer) + "," + QString::number(b.nummer) + "] (" + u8(a.name()) + ", " +
        u8(b.name()) + ") = " +
        u8(festkomma(rw_.systemmatrix(zeile, spalte), 1e-10 * rw_.systemmatrix.cwiseAbs().maxCoeff())) +
        (st.isEmpty() ? QString(": kein Stab verbindet die beiden Freiheitsgrade.")
                      : (st.size() == 1 ? ": aus Stab " : ": aus den Stäben ") + st.join(", ")) +
        (a.gehalten || b.gehalten ? QString(" – nach den Randbedingungen gestrichen.") : QString()));
    // Marks the cell when the call came from code. It raises no cellClicked, so it does not lead
    // back here.
    matrix->setCurrentCell(zeile, spalte);
    zeichne();
}

// Draws the whole scene anew with the present hervor_: empty after zeige, the chosen cell's bars
// and degrees of freedom after waehleZelle.
void Rechenwegansicht::zeichne() {
    if (!d_) return;
    Anzeige a;
    a.auswahl = "FHG";
    zeichnung->zeigeSzene(zeichneFreiheitsgrade(*d_, e_.get(), a, hervor_));
}

} // namespace fravo::gui
