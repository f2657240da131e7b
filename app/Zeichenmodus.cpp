// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Zeichenmodus.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/Eingabefeld.h"
#include "app/PlotCanvas.h"
#include "app/ZeichenmodusVorschau.h"
#include "base/Zahlformat.h"
#include "graphics/Darstellungen.h"
#include "graphics/Massstabwahl.h"
#include "graphics/Zeichnungen.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"

namespace fravo::gui {

namespace b = bearbeitung;

namespace {

// Turns mouse, keyboard and coordinate input on the canvas into edits of the input text, and draws
// the system again from that text. The pane's text is the source: wendeAn runs the edits on a
// copy, setzeText writes the result back, and aktualisiereModell reads it into modell_. zeichne
// then makes a base scene, at once or through the background calculation that ends in
// vorschauFertig; zeigeBasis keeps it in basis_ and ueberlagere adds grid, selection and the bar
// being dragged. Press, move and release share gedrueckt_, ziehen_ and the start values, so they
// have to come in that order.
constexpr double kKnotenPixel = 10.0; // a node is hit within this many pixels
constexpr double kStabPixel = 6.0;    // a bar within this many
constexpr double kZiehPixel = 4.0;    // a press moved further is a drag
const char* const kAuswahlfarbe = "#ff8c00";
const char* const kRasterfarbe = "#c4c4d8";

QString zahl(double v) {
    return QString::fromStdString(klartext(v));
}

// The tolerance of 1e-9 m lies far below the micrometre to which punktBei rounds, so two
// neighbouring rounded points still count as different, while noise from floating-point arithmetic
// does not.
bool gleich(const b::Punkt& a, const b::Punkt& c) {
    return std::abs(a.x - c.x) < 1e-9 && std::abs(a.z - c.z) < 1e-9;
}

// the line the edit changed, or the last one of a chain
std::size_t zeileVon(const b::Ergebnis& r, std::size_t bisher) {
    // An edit that reports no line (0) keeps the line of the edits before it, so a chain ends with
    // the last line that was reported.
    return r.zeile > 0 ? r.zeile : bisher;
}

} // namespace

Zeichenmodus::Zeichenmodus(Zeichenumgebung u, QWidget* fenster)
    : QObject(fenster), dialoge(standardZeichendialoge()), u_(std::move(u)) {
    // Like the dialogs, this is a replaceable function, because exec blocks until the menu is
    // closed.
    zeigeMenue = [](QMenu& m, const QPoint& wo) { return m.exec(wo); };

    aktZeichnen = new QAction("&Zeichnen", this);
    aktZeichnen->setCheckable(true);
    aktZeichnen->setShortcut(QKeySequence("F6"));
    aktZeichnen->setStatusTip("Das Tragwerk mit der Maus zeichnen: Knoten, Stäbe, Lager, Gelenke und Lasten");
    aktZeichnen->setToolTip("Zeichnen: Knoten und Stäbe mit der Maus setzen (Rechtsklick: Lager, Lasten, "
                            "Gelenke)");
    connect(aktZeichnen, &QAction::toggled, this, &Zeichenmodus::schalte);

    aktRaster = new QAction("&Raster ...", this);
    aktRaster->setStatusTip("Rasterabstand für das Einrasten neuer und verschobener Knoten");
    connect(aktRaster, &QAction::triggered, this, [this] {
        if (!dialoge.raster) return;
        if (const auto r = dialoge.raster(eltern(), raster_)) setzeRaster(*r);
    });
    aktQuerschnitt = new QAction("&Querschnitt neuer Stäbe ...", this);
    aktQuerschnitt->setStatusTip("Der Querschnitt, den neu gezeichnete Stäbe erhalten");
    connect(aktQuerschnitt, &QAction::triggered, this, [this] {
        if (!modell_ || !dialoge.querschnitt) return;
        // Bar number 0 asks for the section of the bars drawn next; no existing bar is changed
        // here.
        const auto q = dialoge.querschnitt(eltern(), *modell_, 0);
        if (!q) return;
        if (q->vorhanden > 0) {
            querschnitt_ = q->vorhanden;
            return;
        }
        const std::vector<b::Bearbeitung> kette = querschnittKette(*q);
        // The count is read before the edit, because wendeAn reads the model again and the count
        // then already includes the new section. The new section is taken to have the next number:
        // with 2 sections before, querschnitt_ becomes 3.
        const int vorher = modell_->syst.anzQuerschnitte;
        if (wendeAn(kette)) querschnitt_ = vorher + 1;
    });
    aktLastfaelle = new QAction("&Lastfälle und Kombinationen ...", this);
    aktLastfaelle->setStatusTip(
        "Lastfälle, Lastkombinationen und Einwirkungskombinationen anlegen oder löschen");
    connect(aktLastfaelle, &QAction::triggered, this, [this] {
        if (!modell_ || !dialoge.lastfaelle) return;
        if (const auto e = dialoge.lastfaelle(eltern(), *modell_)) wendeAn(*e);
    });
    aktLoeschen = new QAction("Auswahl &löschen\tEntf", this);
    aktLoeschen->setStatusTip(
        "Den gewählten Knoten (mit seinen Stäben, Lagern und Lasten) oder Stab löschen");
    connect(aktLoeschen, &QAction::triggered, this, &Zeichenmodus::loescheAuswahl);
    // These four need the drawing mode; schalte enables and disables them together with it.
    for (QAction* a : {aktRaster, aktQuerschnitt, aktLastfaelle, aktLoeschen})
        a->setEnabled(false);

    // in the status bar while drawing: where the pointer is, and a field for coordinates
    lblPosition = new QLabel(u_.leiste);
    lblPosition->setMinimumWidth(230);
    txtKoordinaten = new QLineEdit(u_.leiste);
    txtKoordinaten->setObjectName("txtKoordinaten");
    txtKoordinaten->setPlaceholderText("x z [m] ↵ Knoten, x1 z1 x2 z2 ↵ Stab");
    txtKoordinaten->setToolTip(
        "Koordinaten in m, durch Leerzeichen getrennt: zwei Zahlen setzen einen Knoten, "
        "vier einen Stab zwischen zwei Punkten");
    txtKoordinaten->setMinimumWidth(230);
    txtKoordinaten->setMaximumWidth(300);
    txtKoordinaten->setStyleSheet("background-color: white; color: black");
    connect(txtKoordinaten, &QLineEdit::returnPressed, this, &Zeichenmodus::koordinatenEingegeben);
    if (u_.leiste) {
        u_.leiste->addPermanentWidget(lblPosition);
        u_.leiste->addPermanentWidget(txtKoordinaten);
    }
    lblPosition->hide();
    txtKoordinaten->hide();

    vorschau_ = new Vorschaurechnung(this);
    connect(vorschau_, &Vorschaurechnung::fertig, this, &Zeichenmodus::vorschauFertig);

    u_.canvas->installEventFilter(this);
    if (u_.text) u_.text->installEventFilter(this);
    connect(u_.text, &QPlainTextEdit::textChanged, this, &Zeichenmodus::textGeaendert);
    // the cursor on a record line selects its node or bar (the other way of the link)
    connect(u_.text, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // During a press the selection belongs to the mouse, so cursor moves are ignored then.
        if (!aktiv_ || !modell_ || gedrueckt_) return;
        // blockNumber counts from 0, the record lines in zeilen from 1. Index 0 of the lists is
        // skipped below, since nodes and bars are numbered from 1.
        const std::size_t zeile = std::size_t(u_.text->textCursor().blockNumber() + 1);
        const auto& z = modell_->zeilen;
        for (std::size_t i = 1; i < z.k.size(); ++i)
            if (z.k[i] == zeile) return waehle({Auswahl::Art::knoten, int(i)});
        for (std::size_t i = 1; i < z.s.size(); ++i)
            if (z.s[i] == zeile) return waehle({Auswahl::Art::stab, int(i)});
    });
    // a zoom or pan by the toolbar or the wheel: the grid covers the new view
    rasterTimer_ = new QTimer(this);
    rasterTimer_->setSingleShot(true);
    rasterTimer_->setInterval(60);
    connect(rasterTimer_, &QTimer::timeout, this, [this] {
        if (aktiv_ && hatBasis_ && !gedrueckt_) zeigeBasis(basis_, angezeigt_);
    });
    connect(u_.canvas->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this] {
        // zeigeBasis sets zeichnetGerade_ while it changes the axes itself; without this check
        // each drawing would start the next one. A running timer is not started again, so during a
        // long pan the grid is renewed about every 60 ms and not just at its end.
        if (!aktiv_ || zeichnetGerade_ || rasterTimer_->isActive()) return;
        rasterTimer_->start();
    });
    textTimer_ = new QTimer(this);
    textTimer_->setSingleShot(true);
    // With interval 0 the timer fires once the event loop is reached again, so several textChanged
    // signals of one edit lead to one reading of the text.
    textTimer_->setInterval(0);
    connect(textTimer_, &QTimer::timeout, this, [this] {
        const std::string t = u_.text->toPlainText().toStdString();
        // setzeText has already stored its text in text_ and read the model, so a change made by
        // the mode itself ends here.
        if (t == text_) return;
        text_ = t;
        aktualisiereModell();
        zeichne();
    });
}

Zeichenmodus::~Zeichenmodus() = default;

QWidget* Zeichenmodus::eltern() const {
    return qobject_cast<QWidget*>(parent());
}

void Zeichenmodus::fuelleMenue(QMenu* menue) {
    QAction* rueck = menue->addAction("&Rückgängig");
    rueck->setShortcut(QKeySequence("Ctrl+Z"));
    rueck->setStatusTip("Die letzte Änderung am Eingabetext zurücknehmen (auch eine gezeichnete)");
    // The undo and redo entries start disabled, as the pane's signals arrive when the availability
    // changes.
    rueck->setEnabled(false);
    connect(rueck, &QAction::triggered, this, [this] { nimmZurueck(true); });
    connect(u_.text, &QPlainTextEdit::undoAvailable, rueck, &QAction::setEnabled);
    QAction* vor = menue->addAction("&Wiederholen");
    vor->setShortcut(QKeySequence("Ctrl+Y"));
    vor->setStatusTip("Die zuletzt zurückgenommene Änderung wiederholen");
    vor->setEnabled(false);
    connect(vor, &QAction::triggered, this, [this] { nimmZurueck(false); });
    connect(u_.text, &QPlainTextEdit::redoAvailable, vor, &QAction::setEnabled);
    menue->addSeparator();
    menue->addAction(aktZeichnen);
    menue->addAction(aktRaster);
    menue->addAction(aktQuerschnitt);
    menue->addAction(aktLastfaelle);
    menue->addAction(aktLoeschen);
}

// Undo or redo one step. The cursor is put on the last changed character and
// the input pane shows its line (the record that came back, or where it was;
// the SYST: counts before it change too): after a drawn edit the document would
// leave the cursor at the start of the text, far from that record.
void Zeichenmodus::nimmZurueck(bool rueck) {
    QTextDocument* doc = u_.text->document();
    // Stays -1 when the step changed nothing; the cursor is then left where it is.
    int wo = -1;
    const auto verbindung =
        connect(doc, &QTextDocument::contentsChange, this,
                [&wo](int position, int, int neu) { wo = std::max(wo, position + std::max(neu, 1) - 1); });
    if (rueck)
        u_.text->undo();
    else
        u_.text->redo();
    // The lambda holds a reference to the local wo, so the connection must end before this method
    // returns; a later change of the document would otherwise write to a dead variable.
    disconnect(verbindung);
    if (wo < 0) return;
    QTextCursor c(doc);
    // characterCount includes the closing paragraph mark, so the last valid cursor position is one
    // less. After a deletion at the end of the text, wo may lie behind it.
    c.setPosition(std::clamp(wo, 0, std::max(0, doc->characterCount() - 1)));
    u_.text->setTextCursor(c);
    u_.text->ensureCursorVisible();
}

// Drops a perpendicular from p onto the axis of bar st and returns its foot. For a bar from (0, 0)
// to (4, 0) and p = (1, 0.3), ll is 16 and t is 4 / 16 = 0.25, which gives (1, 0). Without a
// model, with invalid numbers or with a bar of no length, p comes back unchanged.
b::Punkt Zeichenmodus::punktAufStab(int st, b::Punkt p) const {
    if (!modell_ || st < 1 || st >= int(modell_->s.size())) return p;
    const Datensatz& d = *modell_;
    const auto& s = d.s[std::size_t(st)];
    if (s.ak < 1 || s.ek < 1 || s.ak >= int(d.k.size()) || s.ek >= int(d.k.size())) return p;
    const double xa = d.k[std::size_t(s.ak)].x, za = d.k[std::size_t(s.ak)].z;
    const double dx = d.k[std::size_t(s.ek)].x - xa, dz = d.k[std::size_t(s.ek)].z - za;
    const double ll = dx * dx + dz * dz;
    // Written as a negation so that a length that is not a number is turned away too, before the
    // division.
    if (!(ll > 0.0)) return p;
    const double t = ((p.x - xa) * dx + (p.z - za) * dz) / ll;
    const b::Punkt fuss{xa + t * dx, za + t * dz};
    // a grid point on the axis (within 0.1 mm) stays as it is; + 0.0: no -0 in the menu
    if (std::hypot(fuss.x - p.x, fuss.z - p.z) < 1e-4) return {p.x + 0.0, p.z + 0.0};
    return {std::round(fuss.x * 1e6) / 1e6 + 0.0, std::round(fuss.z * 1e6) / 1e6 + 0.0};
}

// ---- on and off ----------------------------------------------------------------

void Zeichenmodus::schalte(bool an) {
    if (an == aktiv_) return;
    if (an && beiLeeremText && u_.text->toPlainText().trimmed().isEmpty()) {
        // nothing to draw on yet: a new data set, as "Neu (zeichnen)" makes it
        beiLeeremText();
        // The callback may have switched the mode on itself. If it did not, the action is
        // unchecked again so that it does not show a mode that is off; the nested call of schalte
        // returns at its first line, since aktiv_ is already false.
        if (!aktiv_ && aktZeichnen->isChecked()) aktZeichnen->setChecked(false);
        return;
    }
    if (aktZeichnen->isChecked() != an) aktZeichnen->setChecked(an);
    aktiv_ = an;
    for (QAction* a : {aktRaster, aktQuerschnitt, aktLastfaelle, aktLoeschen})
        a->setEnabled(an);
    lblPosition->setVisible(an);
    txtKoordinaten->setVisible(an);
    // A drag that was under way when the mode changed is dropped, so a later release has nothing
    // to finish.
    gedrueckt_ = false;
    ziehen_ = Ziehen::nichts;
    auswahl_ = {};
    if (!an) {
        u_.canvas->setFocusPolicy(Qt::NoFocus);
        // the drawing without grid and selection, fitted again
        if (hatBasis_) u_.canvas->zeigeSzene(basis_);
        hatBasis_ = false;
        ansicht_.reset();
        u_.canvas->replot();
        if (u_.leiste) u_.leiste->showMessage("Zeichnen beendet.", 4000);
        return;
    }
    // The canvas needs the keyboard focus for Delete, Backspace and Escape to reach eventFilter;
    // switching off takes it away again.
    u_.canvas->setFocusPolicy(Qt::ClickFocus);
    // aktualisiereModell reads text_ and not the pane, so text_ has to be brought up to date
    // first.
    text_ = u_.text->toPlainText().toStdString();
    aktualisiereModell();
    ansicht_.reset();
    // a drawing of the whole system stays on the canvas (a result drawing only
    // when it is calculated automatically); any other gives way to the system
    const std::string code = aktuellerCode();
    // The chosen drawing is handed back before drawing, because aktuellerCode may have replaced it
    // by the system drawing and the rest of the window has to agree with the canvas.
    u_.waehleDarstellung(code);
    zeichne();
    if (u_.leiste)
        u_.leiste->showMessage(
            "Zeichnen: Klick setzt Knoten, Ziehen zeichnet Stäbe, Rechtsklick: Lager, Lasten, Gelenke; "
            "Entf löscht die Auswahl.",
            15000);
}

void Zeichenmodus::zeigeAlles() {
    if (!aktiv_ || !hatBasis_) return;
    passeAnsichtAn();
    // With einpassen_ set, zeigeBasis uses the view just computed. Without it, the present axis
    // ranges would be read back and the fitting would be lost.
    einpassen_ = true;
    zeigeBasis(basis_, angezeigt_);
    einpassen_ = false;
}

// Drops all that belongs to the drawing so far, without drawing anew or touching the text. With
// hatBasis_ false, the timer and the selection cannot bring the old scene back, and the next
// zeigeBasis fits its view afresh.
void Zeichenmodus::vergiss() {
    gedrueckt_ = false;
    ziehen_ = Ziehen::nichts;
    auswahl_ = {};
    hatBasis_ = false;
    basis_ = {};
    angezeigt_.reset();
    ansicht_.reset();
}

void Zeichenmodus::setzeRaster(double m) {
    // Zero, negative, infinite and non-numeric spacings all become 0, the value for no snapping;
    // punktBei divides by raster_ only when it is positive.
    raster_ = std::isfinite(m) && m > 0 ? m : 0.0;
    if (aktiv_ && hatBasis_) zeigeBasis(basis_, angezeigt_);
    if (u_.leiste)
        u_.leiste->showMessage(
            raster_ > 0 ? "Raster " + zahl(raster_) + " m." : "Raster aus: kein Einrasten.", 5000);
}

// The drawing to show while drawing. It falls back to "SYO" when the chosen code is unknown, does
// not show the whole system, or needs results while automatic calculation is off.
std::string Zeichenmodus::aktuellerCode() const {
    const std::string code = u_.anzeige ? u_.anzeige().auswahl : "SYO";
    const Darstellung* d = sucheDarstellung(code);
    if (!d || !d->imSystem) return "SYO";
    if (d->brauchtErgebnisse && !(u_.automatisch && u_.automatisch())) return "SYO";
    return code;
}

bool Zeichenmodus::brauchtRechnung(const std::string& code) const {
    const Darstellung* d = sucheDarstellung(code);
    return d && d->brauchtErgebnisse;
}

// ausMenue tells a choice by the user from a call by the program: only a menu choice explains why
// a drawing outside the whole system is refused, and only it may set the scale anew.
void Zeichenmodus::zeigeDarstellung(const std::string& code, bool ausMenue) {
    const Darstellung* d = sucheDarstellung(code);
    if (!d) return;
    std::string c = code;
    if (!d->imSystem) {
        if (ausMenue && u_.leiste)
            u_.leiste->showMessage("Beim Zeichnen zeigt die Zeichenfläche das Gesamtsystem: „" +
                                       QString::fromStdString(menuetext(*d)) +
                                       "“ erst nach „Bearbeiten → Zeichnen“ wieder ausschalten.",
                                   10000);
        return;
    }
    if (d->brauchtErgebnisse && !(u_.automatisch && u_.automatisch())) {
        if (u_.leiste)
            u_.leiste->showMessage("Beim Zeichnen folgen Ergebnisdarstellungen dem Text mit „Berechnung → "
                                   "Automatisch berechnen“; bis dahin zeigt die Zeichenfläche das System.",
                                   10000);
        c = "SYO";
    }
    // This comes before zeichne, which asks for the current choice again through aktuellerCode.
    u_.waehleDarstellung(c);
    // from the menu the scale fits the values, as outside the drawing mode
    massstabAnpassen_ = ausMenue && sucheDarstellung(c)->sliderVorgabe >= 0;
    zeichne();
}

// ---- the text and its data set --------------------------------------------------

void Zeichenmodus::textGeaendert() {
    if (!aktiv_) return;
    // an edit of the mode has set text_ already; typing and undo come here
    textTimer_->start();
}

// Reads text_ into modell_. If the text fails the check, modell_ is empty and modellmeldung_ holds
// the reason, which zeichne shows. The selection is left alone in that case, so it survives a
// moment in which a line is half typed.
void Zeichenmodus::aktualisiereModell() {
    Meldungsliste m;
    try {
        modell_ = pruefeEingabedaten(text_, m);
        modellmeldung_.clear();
    } catch (const Eingabeabbruch& e) {
        modell_.reset();
        modellmeldung_ = QString::fromStdString(e.text + " " + e.info).simplified();
    } catch (const std::exception& e) {
        modell_.reset();
        modellmeldung_ = QString::fromStdString(e.what());
    }
    // what was selected may be gone
    if (modell_) {
        // The selection is a bare number, so it is checked against the new counts. With node 7
        // selected and 6 nodes left, it is cleared.
        if (auswahl_.art == Auswahl::Art::knoten && auswahl_.nr > modell_->syst.anzKnoten) auswahl_ = {};
        if (auswahl_.art == Auswahl::Art::stab && auswahl_.nr > modell_->syst.anzStaebe) auswahl_ = {};
        // The section for new bars drops to the highest one that exists, and to 1 when the text
        // has none, so it never becomes 0 here.
        if (querschnitt_ > modell_->syst.anzQuerschnitte)
            querschnitt_ = std::max(1, modell_->syst.anzQuerschnitte);
    }
}

void Zeichenmodus::setzeText(const std::string& neu) {
    const QString alt = u_.text->toPlainText();
    const QString n = QString::fromStdString(neu);
    // only the part that differs is replaced (cursor and view stay where they
    // are), in one edit block: one step of Ctrl+Z
    const qsizetype kuerzer = std::min(alt.size(), n.size());
    // p counts the equal characters at the start, s those at the end. From "abcd" to "abXcd" both
    // are 2, so nothing is removed and "X" is inserted at position 2. The bound kuerzer - p keeps
    // the two parts from overlapping: from "aa" to "aaa", p is 2, s stays 0 and one "a" is added.
    qsizetype p = 0;
    while (p < kuerzer && alt[p] == n[p])
        ++p;
    // A character outside the basic plane takes two code units. If the equal start ends between
    // them, it is shortened by one, so that the pair is replaced as a whole; the equal end is
    // treated the same way below.
    if (p > 0 && alt[p - 1].isHighSurrogate()) --p;
    qsizetype s = 0;
    while (s < kuerzer - p && alt[alt.size() - 1 - s] == n[n.size() - 1 - s])
        ++s;
    if (s > 0 && alt[alt.size() - s].isLowSurrogate()) --s;
    // Set before the document changes, so that the textChanged signal of this edit finds no
    // difference to text_.
    text_ = neu;
    QTextCursor c(u_.text->document());
    c.beginEditBlock();
    c.setPosition(int(p));
    c.setPosition(int(alt.size() - s), QTextCursor::KeepAnchor);
    c.insertText(n.mid(p, n.size() - p - s));
    c.endEditBlock();
    // The model is read right here, because callers such as wendeAn draw straight afterwards and
    // cannot wait for the timer.
    textTimer_->stop();
    aktualisiereModell();
}

std::vector<b::Bearbeitung> Zeichenmodus::querschnittKette(const Querschnittswahl& q) {
    std::vector<b::Bearbeitung> kette;
    b::QuerschnittHinzufuegen neu = q.querschnitt;
    if (q.werkstoff) {
        kette.push_back(*q.werkstoff);
        // 0 is a placeholder: the number of the material is known only after its edit has run, and
        // wendeAn fills it in then. Without a new material the number from the dialog stays.
        neu.werkstoff = 0; // the material made just before
    }
    kette.push_back(neu);
    return kette;
}

bool Zeichenmodus::wendeAn(const b::Bearbeitung& e) {
    return wendeAn(std::vector<b::Bearbeitung>{e});
}

// Applies a chain of edits as a whole. Each one works on the text the last one returned, and the
// pane is written once at the end. If one fails, the method returns before that, so the pane keeps
// its text and no half-done chain is left; on success the chain is a single undo step.
bool Zeichenmodus::wendeAn(const std::vector<b::Bearbeitung>& liste) {
    // the text of the pane is the source, also when the model is behind it
    std::string t = u_.text->toPlainText().toStdString();
    std::size_t zeile = 0;
    int letzteNummer = 0;
    // Each edit is taken as a copy, since its placeholder may be filled in. In a chain of
    // material, section and assignment, the section with werkstoff 0 gets the number of the
    // material, and the assignment with querschnitt 0 that of the section.
    for (b::Bearbeitung e : liste) {
        // a section made in this chain: its number comes from the edit before
        if (auto* q = std::get_if<b::QuerschnittHinzufuegen>(&e); q && q->werkstoff == 0)
            q->werkstoff = letzteNummer;
        if (auto* q = std::get_if<b::QuerschnittSetzen>(&e); q && q->querschnitt == 0)
            q->querschnitt = letzteNummer;
        const b::Ergebnis r = b::bearbeite(t, e);
        if (!r.ok) {
            meldeFehler(QString::fromStdString(r.meldung));
            return false;
        }
        t = r.text;
        zeile = zeileVon(r, zeile);
        letzteNummer = r.nummer;
    }
    meldung_.clear();
    setzeText(t);
    // The line number refers to the new text, so the jump comes after setzeText.
    if (zeile > 0 && u_.zeigeZeile) u_.zeigeZeile(int(zeile));
    if (aktiv_) zeichne();
    return true;
}

void Zeichenmodus::meldeFehler(const QString& text) {
    meldung_ = text.isEmpty() ? QString("Diese Änderung ist nicht möglich.") : text;
    if (u_.leiste) u_.leiste->showMessage("Nicht möglich: " + meldung_, 12000);
}

// ---- selection -----------------------------------------------------------------

void Zeichenmodus::waehle(Auswahl a) {
    // Choosing the same thing again ends here, which saves a drawing and keeps the cursor link and
    // a mouse click from setting each other off.
    if (a == auswahl_) return;
    auswahl_ = a;
    // A new selection changes the overlay only, so the stored base scene is shown again without
    // building or calculating it.
    if (aktiv_ && hatBasis_) zeigeBasis(basis_, angezeigt_);
}

void Zeichenmodus::loescheAuswahl() {
    if (auswahl_.art == Auswahl::Art::knoten) {
        // The number is copied first, because wendeAn reads the model again and may clear auswahl_
        // on the way; the message still needs it.
        const int nr = auswahl_.nr;
        if (wendeAn(b::KnotenLoeschen{nr})) {
            auswahl_ = {};
            if (u_.leiste) u_.leiste->showMessage("Knoten " + QString::number(nr) + " gelöscht.", 5000);
        }
    } else if (auswahl_.art == Auswahl::Art::stab) {
        const int nr = auswahl_.nr;
        if (wendeAn(b::StabLoeschen{nr})) {
            auswahl_ = {};
            if (u_.leiste) u_.leiste->showMessage("Stab " + QString::number(nr) + " gelöscht.", 5000);
        }
    }
    // wendeAn drew while the old number was still selected. Drawing again after the clearing
    // removes that highlight.
    if (aktiv_) zeichne();
}

// ---- hits and points -----------------------------------------------------------

QPointF Zeichenmodus::pixelVon(double x, double z) const {
    return {u_.canvas->xAxis->coordToPixel(x), u_.canvas->yAxis->coordToPixel(z)};
}

// Finds what lies under the pointer, measured in pixels, so the reach of the mouse is the same at
// each zoom. A node within reach wins over a bar even if the bar is closer, since bars meet at
// nodes and would otherwise cover them.
Zeichenmodus::Ziel Zeichenmodus::zielBei(const QPointF& px) const {
    if (!modell_) return {};
    const Datensatz& d = *modell_;
    double best = kKnotenPixel;
    Ziel ziel;
    for (int i = 1; i <= d.syst.anzKnoten && i < int(d.k.size()); ++i) {
        const QPointF p = pixelVon(d.k[std::size_t(i)].x, d.k[std::size_t(i)].z);
        const double a = std::hypot(p.x() - px.x(), p.y() - px.y());
        if (a <= best) {
            best = a;
            ziel = {Ziel::Art::knoten, i, 0};
        }
    }
    if (ziel.art != Ziel::Art::keins) return ziel;
    best = kStabPixel;
    for (int i = 1; i <= d.syst.anzStaebe && i < int(d.s.size()); ++i) {
        const Stabdaten& s = d.s[std::size_t(i)];
        // A bar may name a node that does not exist in the data set; it is passed over so that the
        // lookups below stay within the list.
        if (s.ak < 1 || s.ek < 1 || s.ak >= int(d.k.size()) || s.ek >= int(d.k.size())) continue;
        const QPointF a = pixelVon(d.k[std::size_t(s.ak)].x, d.k[std::size_t(s.ak)].z);
        const QPointF e = pixelVon(d.k[std::size_t(s.ek)].x, d.k[std::size_t(s.ek)].z);
        const double lx = e.x() - a.x(), ly = e.y() - a.y();
        const double l2 = lx * lx + ly * ly;
        if (l2 <= 0) continue;
        // t is the position along the bar, limited to 0 to 1, so the distance is to the bar itself
        // and not to its endless extension.
        const double t = std::clamp(((px.x() - a.x()) * lx + (px.y() - a.y()) * ly) / l2, 0.0, 1.0);
        const double dist = std::hypot(a.x() + t * lx - px.x(), a.y() + t * ly - px.y());
        if (dist > best) continue;
        best = dist;
        // the end of a bar: its outer fifth, at most 30 pixels from the node
        const double l = std::sqrt(l2);
        const double rand = std::min(0.2 * l, 30.0);
        // On a bar of 100 pixels the end zones are 20 pixels long, on one of 400 pixels 30 and not
        // 80. The middle gives 0, and a click there means the whole bar.
        const int ende = t * l <= rand ? 1 : (1.0 - t) * l <= rand ? 2 : 0;
        ziel = {ende ? Ziel::Art::stabende : Ziel::Art::stab, i, ende};
    }
    return ziel;
}

// Turns a pixel into a point of the system: a node within reach gives its exact coordinates,
// otherwise the point goes to the grid. ohneKnoten leaves out the node being moved, which would
// otherwise hold the pointer at its own old place; 0 leaves out none.
b::Punkt Zeichenmodus::punktBei(const QPointF& px, int ohneKnoten) const {
    if (modell_) {
        const Datensatz& d = *modell_;
        double best = kKnotenPixel;
        int treffer = 0;
        for (int i = 1; i <= d.syst.anzKnoten && i < int(d.k.size()); ++i) {
            if (i == ohneKnoten) continue;
            const QPointF p = pixelVon(d.k[std::size_t(i)].x, d.k[std::size_t(i)].z);
            const double a = std::hypot(p.x() - px.x(), p.y() - px.y());
            if (a <= best) {
                best = a;
                treffer = i;
            }
        }
        if (treffer) return {d.k[std::size_t(treffer)].x, d.k[std::size_t(treffer)].z};
    }
    double x = u_.canvas->xAxis->pixelToCoord(px.x());
    double z = u_.canvas->yAxis->pixelToCoord(px.y());
    if (raster_ > 0) {
        // With a spacing of 0.5 m, x = 1.3 gives 2.6, rounded 3, and so 1.5.
        x = std::round(x / raster_) * raster_;
        z = std::round(z / raster_) * raster_;
    }
    // to the micrometre, as the text takes it; no "-0.0"
    x = std::round(x * 1e6) / 1e6 + 0.0;
    z = std::round(z * 1e6) / 1e6 + 0.0;
    return {x, z};
}

// ---- drawing -------------------------------------------------------------------

void Zeichenmodus::zeichne() {
    if (!aktiv_) return;
    const std::string code = aktuellerCode();
    if (modell_ && brauchtRechnung(code)) {
        // the result drawing of the text as it stands, calculated beside the window
        vorschau_->starte(text_, true);
        // The canvas is left as it is until vorschauFertig brings the result, so the previous
        // drawing stays visible meanwhile.
        return;
    }
    if (!modell_) {
        if (u_.leiste && !modellmeldung_.isEmpty())
            u_.leiste->showMessage("Der Text besteht die Prüfung nicht: " + modellmeldung_, 12000);
        // With a text that cannot be read, the last base scene stays on the canvas and just its
        // grid and selection are renewed.
        if (hatBasis_) zeigeBasis(basis_, angezeigt_);
        return;
    }
    const Zeichnung z = zeichneAuswahl(code, modell_.get(), nullptr, u_.anzeige ? u_.anzeige() : Anzeige{});
    Szene s;
    if (z.szene) {
        s = *z.szene;
    } else {
        // a data set without nodes: an empty plane with the grid
        s.titel = "Systemdarstellung (" + modell_->syst.systemname + ")";
        s.xBeschriftung = "globale x-Achse [m]";
        s.zBeschriftung = "globale z-Achse [m]";
        s.zNachUnten = true;
        s.seitenverhaeltnis = Seitenverhaeltnis::gleich;
    }
    // The data set goes along with the scene, so that the selection is later looked up in the same
    // data the scene was made from.
    zeigeBasis(std::move(s), modell_);
}

void Zeichenmodus::passeAnsichtAn() {
    // the nodes with a margin and the origin, at least 12 m × 8 m
    double x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    if (modell_)
        for (int i = 1; i <= modell_->syst.anzKnoten && i < int(modell_->k.size()); ++i) {
            const Knoten& k = modell_->k[std::size_t(i)];
            x0 = std::min(x0, k.x);
            x1 = std::max(x1, k.x);
            z0 = std::min(z0, k.z);
            z1 = std::max(z1, k.z);
        }
    // Also true for a single node at the origin, as the ranges start at 0.
    if (x0 == x1 && z0 == z1) {
        // nothing drawn yet: the origin near the left, room for a beam to the right
        ansicht_ = Ansicht{-1.5, -4.0, 10.5, 4.0};
        return;
    }
    // For nodes from x = 0 to 6 at z = 0 the margin is max(2, 0.9) = 2, which gives 10 m × 4 m.
    // The minimum then widens this to 12 m × 8 m around the centre (3, 0), so the view runs from
    // -3 to 9 and from -4 to 4.
    const double rand = std::max(2.0, 0.15 * std::max(x1 - x0, z1 - z0));
    x0 -= rand;
    x1 += rand;
    z0 -= rand;
    z1 += rand;
    const double mx = 0.5 * (x0 + x1), mz = 0.5 * (z0 + z1);
    const double bx = std::max(x1 - x0, 12.0), bz = std::max(z1 - z0, 8.0);
    ansicht_ = Ansicht{mx - 0.5 * bx, mz - 0.5 * bz, mx + 0.5 * bx, mz + 0.5 * bz};
}

// Works on its own copy of the scene, so basis_ stays free of grid and selection and can be
// overlaid again with another state.
Szene Zeichenmodus::ueberlagere(Szene s) const {
    Ansicht v = ansicht_ ? *ansicht_ : s.ansicht.value_or(Ansicht{-2, -4, 12, 4});
    s.ansicht = v;
    s.seitenverhaeltnis = Seitenverhaeltnis::gleich;
    s.zNachUnten = true;
    // the grid below everything: lines at the spacing, fewer when they would crowd
    double g = raster_ > 0 ? raster_ : 1.0;
    // beyond the view on every side: the canvas widens one direction to keep the
    // metre equally long both ways
    const double rand = std::max(v.maxX - v.minX, v.maxZ - v.minZ);
    const Ansicht r{v.minX - rand, v.minZ - rand, v.maxX + rand, v.maxZ + rand};
    const double breite = std::max(r.maxX - r.minX, r.maxZ - r.minZ);
    // Doubling keeps the lines on multiples of the spacing. A view of 12 m × 8 m is widened to 36
    // m × 32 m; at 0.1 m that would be 360 steps, so lines are drawn every 0.2 m, which makes 180.
    // Only the drawing is thinned, and snapping still uses raster_.
    while (breite / g > 200)
        g *= 2;
    // One polyline for all lines of a direction, winding to and fro along the
    // outer edge (off the screen): two curves draw much faster than hundreds.
    Linie senkrecht, waagerecht;
    senkrecht.farbe = waagerecht.farbe = kRasterfarbe;
    senkrecht.breite = waagerecht.breite = 0.5;
    bool hin = true;
    // Starting at a multiple of g keeps the lines fixed to the system: they pass through the
    // origin and do not shift with the view. hin turns the direction at each line, so the
    // connecting pieces run along the outer edge.
    for (double x = std::ceil(r.minX / g) * g; x <= r.maxX; x += g, hin = !hin) {
        senkrecht.x.insert(senkrecht.x.end(), {x, x});
        senkrecht.z.insert(senkrecht.z.end(), {hin ? r.minZ : r.maxZ, hin ? r.maxZ : r.minZ});
    }
    hin = true;
    for (double z = std::ceil(r.minZ / g) * g; z <= r.maxZ; z += g, hin = !hin) {
        waagerecht.x.insert(waagerecht.x.end(), {hin ? r.minX : r.maxX, hin ? r.maxX : r.minX});
        waagerecht.z.insert(waagerecht.z.end(), {z, z});
    }
    // the global axes a little stronger
    std::vector<Primitiv> unten{senkrecht, waagerecht};
    if (r.minX < 0 && r.maxX > 0) unten.emplace_back(strecke(0, r.minZ, 0, r.maxZ, kRasterfarbe, 1.0));
    if (r.minZ < 0 && r.maxZ > 0) unten.emplace_back(strecke(r.minX, 0, r.maxX, 0, kRasterfarbe, 1.0));
    // Put in front of the scene's own elements, which are then drawn over the grid; the scene's
    // built-in grid is switched off below, since this one replaces it.
    s.elemente.insert(s.elemente.begin(), unten.begin(), unten.end());
    s.gitter = false;

    // the selection above, on the data set the drawing shows
    const Datensatz* d = angezeigt_ ? angezeigt_.get() : modell_.get();
    // Gives no node for numbers outside the data set, because the selection can be newer than the
    // drawing shown.
    const auto knoten = [&](int i) -> const Knoten* {
        return d && i >= 1 && i < int(d->k.size()) && i <= d->syst.anzKnoten ? &d->k[std::size_t(i)]
                                                                             : nullptr;
    };
    if (auswahl_.art == Auswahl::Art::knoten)
        if (const Knoten* k = knoten(auswahl_.nr)) {
            // The radius is a share of the view, 0.144 m for a width of 12 m, so the ring looks
            // equally large at each zoom. It has 24 steps of 15°, and the 25th point closes it.
            const double r = 0.012 * std::max(v.maxX - v.minX, v.maxZ - v.minZ);
            Linie l;
            for (int i = 0; i <= 24; ++i) {
                l.x.push_back(k->x + r * std::cos(i * M_PI / 12));
                l.z.push_back(k->z + r * std::sin(i * M_PI / 12));
            }
            l.farbe = kAuswahlfarbe;
            l.breite = 3.0;
            s.linie(l);
        }
    if (auswahl_.art == Auswahl::Art::stab && d && auswahl_.nr >= 1 && auswahl_.nr < int(d->s.size()) &&
        auswahl_.nr <= d->syst.anzStaebe) {
        const Stabdaten& st = d->s[std::size_t(auswahl_.nr)];
        const Knoten* a = knoten(st.ak);
        const Knoten* e = knoten(st.ek);
        if (a && e)
            s.linie(strecke(a->x, a->z, e->x, e->z, kAuswahlfarbe, 6.0, Linienstil::durchgezogen, 0.6));
    }
    // the bar being drawn
    if (gedrueckt_ && ziehen_ == Ziehen::stab) {
        s.linie(strecke(startPunkt_.x, startPunkt_.z, jetztPunkt_.x, jetztPunkt_.z, kAuswahlfarbe, 2.5,
                        Linienstil::gestrichelt));
        s.marker({jetztPunkt_.x, jetztPunkt_.z, Markerart::plus, kAuswahlfarbe, 2.0, 1.0});
    }
    return s;
}

void Zeichenmodus::zeigeBasis(Szene s, std::shared_ptr<const Datensatz> daten) {
    // the view the user has now (zoomed, panned) stays
    if (hatBasis_ && !einpassen_) {
        // The ranges are read from the axes because zoom and pan change them there and not in
        // ansicht_.
        ansicht_ = Ansicht{u_.canvas->xAxis->range().lower, u_.canvas->yAxis->range().lower,
                           u_.canvas->xAxis->range().upper, u_.canvas->yAxis->range().upper};
    } else if (!ansicht_) {
        passeAnsichtAn();
    }
    if (&s != &basis_) basis_ = std::move(s);
    // Must be set before ueberlagere runs, which looks up the selected node or bar in angezeigt_.
    angezeigt_ = std::move(daten);
    hatBasis_ = true;
    zeichnetGerade_ = true;
    u_.canvas->zeigeSzene(ueberlagere(basis_));
    zeichnetGerade_ = false;
    emit gezeichnet();
}

// Takes the finished calculation and draws it. It can arrive after the mode was switched off, and
// is then dropped.
void Zeichenmodus::vorschauFertig() {
    auto a = vorschau_->nimm();
    if (!a || !aktiv_) return;
    const std::string code = aktuellerCode();
    // Without a data set there is nothing to draw, so the message is shown and the last drawing
    // stays.
    if (!a->daten) {
        if (u_.leiste && !a->meldung.empty())
            u_.leiste->showMessage("Nicht berechenbar: " + QString::fromStdString(a->meldung), 8000);
        return;
    }
    Anzeige anz = u_.anzeige ? u_.anzeige() : Anzeige{};
    if (massstabAnpassen_ && a->ergebnis && u_.setzeSlider) {
        // The flag is cleared before the slider is set, so one choice from the menu fits the scale
        // once and later edits keep the scale.
        massstabAnpassen_ = false;
        const int v = passenderSliderwert(code, *a->daten, a->ergebnis.get(), anz);
        if (v >= 0) {
            // anz was read before the slider moved, so the new value is entered here as well;
            // otherwise this drawing would still use the old scale. A negative value leaves the
            // slider alone.
            anz.slider = v;
            u_.setzeSlider(v);
        }
    }
    Zeichnung z = zeichneAuswahl(code, a->daten.get(), a->ergebnis.get(), anz);
    if (!z.szene) {
        // no results (a system that cannot stand yet): the system as it is
        if (u_.leiste && !a->meldung.empty())
            u_.leiste->showMessage("Nicht berechenbar: " + QString::fromStdString(a->meldung), 8000);
        z = zeichneAuswahl("SYO", a->daten.get(), nullptr, anz);
        if (!z.szene) return;
    }
    zeigeBasis(std::move(*z.szene), a->daten);
    if (gedrueckt_ && ziehen_ == Ziehen::verschieben) {
        // Counts the pictures that arrive during the moving of a node, with the time since the
        // drag began.
        ++bildrate_.bilder;
        bildrate_.sekunden =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - ziehBeginn_).count();
    }
}

bool Zeichenmodus::vorschauLaeuft() const {
    return vorschau_->beschaeftigt();
}

// ---- the mouse -----------------------------------------------------------------

bool Zeichenmodus::eventFilter(QObject* objekt, QEvent* e) {
    // Returning true stops an event here, false lets it go on to its target. In the pane only undo
    // and redo are taken over, so that they place the cursor as nimmZurueck does; other keys work
    // as usual.
    if (objekt == u_.text && e->type() == QEvent::KeyPress) {
        // Ctrl+Z / Ctrl+Y in the input pane: the same step as from the menu
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) {
            nimmZurueck(k->matches(QKeySequence::Undo));
            return true;
        }
        return false;
    }
    if (!aktiv_ || objekt != u_.canvas) return QObject::eventFilter(objekt, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        // A right press is swallowed, since the menu opens through the ContextMenu event; other
        // buttons pass on to the canvas.
        if (m->button() != Qt::LeftButton) return m->button() == Qt::RightButton;
        // the pan and zoom tools of the toolbar keep the mouse
        if (u_.canvas->modus() != PlotCanvas::Modus::Keiner) return false;
        u_.canvas->setFocus(Qt::MouseFocusReason);
        drueckeMaus(m->position(), m->modifiers());
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        // A drag already begun goes on even if a pan or zoom tool has become active meanwhile.
        if (u_.canvas->modus() != PlotCanvas::Modus::Keiner && !gedrueckt_) return false;
        bewegeMaus(m->position(), gedrueckt_);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton || !gedrueckt_) return m->button() == Qt::RightButton;
        loeseMaus(m->position());
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // Qt sends the second press of a double click as this event. Swallowing it keeps
        // gedrueckt_ false, so the following release does not act as a second click.
        return true;
    case QEvent::ContextMenu: {
        auto* c = static_cast<QContextMenuEvent*>(e);
        zeigeKontextmenue(c->pos(), c->globalPos());
        return true;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) {
            loescheAuswahl();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            // Remembered before it is cleared: during a drag the base may be a preview of a moved
            // node, so zeichne has to draw from the text again. Without a drag, taking away the
            // highlight is enough. With gedrueckt_ false, the coming release does nothing.
            const bool zog = gedrueckt_;
            gedrueckt_ = false;
            ziehen_ = Ziehen::nichts;
            auswahl_ = {};
            if (zog)
                zeichne();
            else if (hatBasis_)
                zeigeBasis(basis_, angezeigt_);
            return true;
        }
        return false;
    }
    default:
        return QObject::eventFilter(objekt, e);
    }
}

// Records the start of a press and decides nothing yet, since only the movement tells a click from
// a drag. Target, point and Shift count as they were at this moment, even if the pointer or the
// key changes later.
void Zeichenmodus::drueckeMaus(const QPointF& px, Qt::KeyboardModifiers mod) {
    gedrueckt_ = true;
    ziehen_ = Ziehen::nichts;
    startPixel_ = px;
    startZiel_ = zielBei(px);
    startPunkt_ = punktBei(px);
    jetztPunkt_ = startPunkt_;
    shift_ = mod & Qt::ShiftModifier;
}

void Zeichenmodus::bewegeMaus(const QPointF& px, bool gedrueckt) {
    const b::Punkt p0 = punktBei(px, ziehen_ == Ziehen::verschieben ? startZiel_.nr : 0);
    QString wo = "x = " + zahl(p0.x) + " m, z = " + zahl(p0.z) + " m";
    if (!gedrueckt) {
        // what a click or a right click would reach
        const Ziel t = zielBei(px);
        if (t.art == Ziel::Art::knoten) wo = "Knoten " + QString::number(t.nr) + ": " + wo;
        if (t.art == Ziel::Art::stab) wo = "Stab " + QString::number(t.nr) + ": " + wo;
        if (t.art == Ziel::Art::stabende)
            wo = "Stab " + QString::number(t.nr) + (t.ende == 1 ? ", Anfang: " : ", Ende: ") + wo;
        lblPosition->setText(wo);
        return;
    }
    if (ziehen_ == Ziehen::stab)
        wo +=
            ", L = " + zahl(std::round(std::hypot(p0.x - startPunkt_.x, p0.z - startPunkt_.z) * 1e6) / 1e6) +
            " m";
    lblPosition->setText(wo);
    if (ziehen_ == Ziehen::nichts) {
        // Small jitters of the hand below 4 pixels still count as a click.
        if (std::hypot(px.x() - startPixel_.x(), px.y() - startPixel_.y()) < kZiehPixel) return;
        const bool knoten = startZiel_.art == Ziel::Art::knoten;
        // A node that is selected, or pressed with Shift, is moved; any other node becomes the
        // start of a new bar.
        if (knoten && (shift_ || auswahl_ == Auswahl{Auswahl::Art::knoten, startZiel_.nr})) {
            ziehen_ = Ziehen::verschieben;
            auswahl_ = {Auswahl::Art::knoten, startZiel_.nr};
            vorschauText_.clear();
            bildrate_ = {};
            ziehBeginn_ = std::chrono::steady_clock::now();
        } else if (knoten || startZiel_.art == Ziel::Art::keins) {
            ziehen_ = Ziehen::stab;
        } else {
            // ziehen_ stays at nichts, so the release is treated as a click and selects the bar.
            return; // a drag from a bar draws nothing
        }
    }
    const b::Punkt p = punktBei(px, ziehen_ == Ziehen::verschieben ? startZiel_.nr : 0);
    // Many mouse moves snap to the same point, and repeating the work for them would change
    // nothing. The exception is a moved node away from its start for which no edit has succeeded
    // yet: it is tried again.
    if (gleich(p, jetztPunkt_) &&
        !(ziehen_ == Ziehen::verschieben && vorschauText_.empty() && !gleich(p, startPunkt_)))
        return;
    jetztPunkt_ = p;
    if (ziehen_ == Ziehen::stab) {
        if (hatBasis_) zeigeBasis(basis_, angezeigt_);
        return;
    }
    // the node follows the pointer: the text the move would make, checked and
    // (for a result drawing) calculated beside the window, drawn when it is there
    const b::Ergebnis r = b::bearbeite(text_, b::KnotenVerschieben{startZiel_.nr, p});
    if (!r.ok) {
        if (u_.leiste) u_.leiste->showMessage("Nicht möglich: " + QString::fromStdString(r.meldung), 4000);
        return;
    }
    // A text in here also tells loeseMaus that at least one position of this drag was possible.
    vorschauText_ = r.text;
    vorschau_->starte(r.text, brauchtRechnung(aktuellerCode()));
}

void Zeichenmodus::loeseMaus(const QPointF& px) {
    // The state is saved and cleared before any edit, because the edits draw: a drawing with the
    // old state would still show the dashed bar, and cursor moves would be ignored.
    const Ziehen war = ziehen_;
    gedrueckt_ = false;
    ziehen_ = Ziehen::nichts;
    if (war == Ziehen::verschieben) {
        const int nr = startZiel_.nr;
        if (!vorschauText_.empty() && !gleich(jetztPunkt_, startPunkt_)) {
            // the same edit as the live drawing, now into the text as one step
            if (wendeAn(b::KnotenVerschieben{nr, jetztPunkt_}) && u_.leiste)
                u_.leiste->showMessage("Knoten " + QString::number(nr) + " nach x = " + zahl(jetztPunkt_.x) +
                                           " m, z = " + zahl(jetztPunkt_.z) + " m verschoben.",
                                       5000);
        } else {
            // The node was put back to its start or could not be moved, so the text stays and the
            // preview is replaced by the drawing of the text.
            zeichne();
        }
        vorschauText_.clear();
        return;
    }
    if (war == Ziehen::stab) {
        const Ziel ende = zielBei(px);
        const b::Punkt p = punktBei(px);
        // Start and end snapped to the same point would make a bar of no length, so only the
        // dashed line is removed.
        if (gleich(p, startPunkt_)) {
            if (hatBasis_) zeigeBasis(basis_, angezeigt_);
            return;
        }
        b::StabHinzufuegen e;
        // An end on a node is passed by number, so the bar joins that node; on free space the
        // coordinates are passed.
        e.anfang =
            startZiel_.art == Ziel::Art::knoten ? b::Knotenwahl{startZiel_.nr} : b::Knotenwahl{startPunkt_};
        e.ende = ende.art == Ziel::Art::knoten ? b::Knotenwahl{ende.nr} : b::Knotenwahl{p};
        e.querschnitt = querschnitt_;
        std::vector<b::Bearbeitung> kette;
        if (ende.art == Ziel::Art::stab || ende.art == Ziel::Art::stabende) {
            // dropped on a bar: the bar is split there and the new bar joins it
            const b::Punkt q = punktAufStab(ende.nr, p);
            // The split stands first in the chain, so that the new bar is added to a text in which
            // the other bar already ends at q. Both use the same q, projected onto the axis, as
            // the snapped point may lie beside it.
            kette.push_back(b::StabTeilen{ende.nr, q});
            e.ende = b::Knotenwahl{q};
        }
        kette.push_back(e);
        // On failure the text is unchanged and nothing has been drawn, so the dashed line has to
        // be cleared here.
        if (!wendeAn(kette) && hatBasis_) zeigeBasis(basis_, angezeigt_);
        return;
    }
    // a click: select what lies there, or a new node on free space
    switch (startZiel_.art) {
    case Ziel::Art::knoten:
        waehle({Auswahl::Art::knoten, startZiel_.nr});
        // A result of 0 means that no line is known for the record, and the pane then stays where
        // it is.
        if (modell_ && u_.zeigeZeile)
            if (const std::size_t z = Satzzeilen::von(modell_->zeilen.k, startZiel_.nr))
                u_.zeigeZeile(int(z));
        return;
    case Ziel::Art::stab:
    case Ziel::Art::stabende:
        waehle({Auswahl::Art::stab, startZiel_.nr});
        if (modell_ && u_.zeigeZeile)
            if (const std::size_t z = Satzzeilen::von(modell_->zeilen.s, startZiel_.nr))
                u_.zeigeZeile(int(z));
        return;
    case Ziel::Art::keins:
        // Cleared directly and not through waehle, because the drawing after the new node follows
        // anyway; if the edit fails, the base is shown again so that the old highlight goes.
        auswahl_ = {};
        if (!wendeAn(b::KnotenHinzufuegen{startPunkt_}) && hatBasis_) zeigeBasis(basis_, angezeigt_);
        return;
    }
}

void Zeichenmodus::koordinatenEingegeben() {
    bool ok = true;
    std::vector<double> w;
    for (const QString& t : txtKoordinaten->text().split(QRegularExpression("[\\s;]+"), Qt::SkipEmptyParts)) {
        bool gut = false;
        // The C locale makes the decimal point valid whatever the language of the system.
        const double v = QLocale::c().toDouble(t, &gut);
        // One bad entry spoils the whole input; infinite values and NaN count as bad too.
        ok = ok && gut && std::isfinite(v);
        w.push_back(v);
    }
    if (!ok || (w.size() != 2 && w.size() != 4)) {
        meldeFehler(
            "Bitte zwei Zahlen (x z) für einen Knoten oder vier (x1 z1 x2 z2) für einen Stab eingeben, "
            "mit Dezimalpunkt.");
        return;
    }
    bool gelungen;
    if (w.size() == 2) {
        // Typed coordinates are used as they are, without snapping to the grid or to a node here:
        // "2 3" asks for a node at x = 2, z = 3, and "0 0 4 0" for a bar from (0, 0) to (4, 0).
        gelungen = wendeAn(b::KnotenHinzufuegen{{w[0], w[1]}});
    } else {
        b::StabHinzufuegen e;
        e.anfang = b::Punkt{w[0], w[1]};
        e.ende = b::Punkt{w[2], w[3]};
        e.querschnitt = querschnitt_;
        gelungen = wendeAn(e);
    }
    // After a failure the entry stays in the field, where it can be corrected.
    if (gelungen) txtKoordinaten->clear();
}

// ---- "Neu (zeichnen)" ------------------------------------------------------------

std::string Zeichenmodus::leererDatensatz(const std::string& vorlage) {
    // the first record line under a keyword of the template
    std::istringstream ein(vorlage);
    std::string zeile, mate, quer, lafa;
    std::string* ziel = nullptr;
    while (std::getline(ein, zeile)) {
        // Templates with Windows line ends leave a carriage return after getline; it would
        // otherwise end up inside the new record.
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        while (!zeile.empty() && (zeile.back() == ' ' || zeile.back() == '\t'))
            zeile.pop_back();
        // ziel is set by a keyword and points to the string that the next line fills. After
        // "MATE:" the following line goes to mate, and ziel is empty again, so just one record is
        // taken.
        if (ziel) {
            *ziel = zeile;
            ziel = nullptr;
            continue;
        }
        // rfind with position 0 tests whether the line begins with the keyword. The check for
        // empty makes the first filled block win over later ones of the same name.
        if (zeile.rfind("MATE:", 0) == 0 && mate.empty()) ziel = &mate;
        if (zeile.rfind("QUER:", 0) == 0 && quer.empty()) ziel = &quer;
        if (zeile.rfind("LAFA:", 0) == 0 && lafa.empty()) ziel = &lafa;
    }
    // Built-in records stand in for those the template lacks, so that the new text has a material,
    // a section and a load case, and bars can be drawn at once.
    if (mate.empty()) mate = "1 STAHL1 21000 23.5 1.2e-05";
    if (quer.empty()) quer = "1 1 28.5 1940 20";
    if (lafa.empty()) lafa = "1 Lastfall1";
    std::string t = "Neuer Datensatz, mit der Maus gezeichnet (Bearbeiten → Zeichnen).\n"
                    "Werkstoff und Querschnitt stammen aus der Vorlage; Knoten, Stäbe, Lager und Lasten\n"
                    "entstehen beim Zeichnen.\n"
                    "SYST:\n"
                    "Tragwerk 0 1 1 0 1 0 0 0 0 0 0 0 0\n"
                    "KNOT:\n"
                    "MATE:\n" +
                    mate + "\nQUER:\n" + quer + "\nSTAB:\nLAFA:\n" + lafa + "\nRBED:\nENDE:\n";
    // the counts as the blocks have them (one material, one section, one load case)
    const b::Zaehlerergebnis z = b::setzeZaehler(t);
    // If the counts cannot be set, the text goes out with the counts written above.
    return z.ok ? z.text : t;
}

} // namespace fravo::gui
