// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes on a QCustomPlot and in image files, and the image option of the batch
// tool. Pixels are only checked coarsely: the content is tested on the scenes.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>

#include "app/Bildexport.h"
#include "app/Programmordner.h"
#include "app/SzeneRenderer.h"
#include "graphics/Anzeige.h"
#include "graphics/Zeichnungen.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"

using namespace fravo;

namespace {

class StilleMeldungen : public Meldungen {
  public:
    void eingabefehler(const std::string&, const std::string&, bool) override {}
    void infos(const std::string&, const std::string&) override {}
};

std::string lese(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

const std::string kBeispiel1 = std::string(FRAVO_RUNTIME) + "/inputs/Beispiel1.txt";

std::unique_ptr<Datensatz> beispiel(const std::string& pfad = kBeispiel1) {
    StilleMeldungen m;
    return pruefeEingabedaten(lese(pfad), m);
}

Szene szene(const std::string& code, int stab = 0) {
    static auto d = beispiel();
    Anzeige a;
    a.auswahl = code;
    a.stab = stab;
    return *zeichneAuswahl(code, d.get(), nullptr, a).szene;
}

// Pixels per data unit on the screen, in x and in z.
std::pair<double, double> massstaebe(QCustomPlot& p) {
    const double sx = std::abs(p.xAxis->coordToPixel(1.0) - p.xAxis->coordToPixel(0.0));
    const double sz = std::abs(p.yAxis->coordToPixel(1.0) - p.yAxis->coordToPixel(0.0));
    return {sx, sz};
}

struct Lauf {
    int status;
    std::string aus, fehler;
};

Lauf batch(const QTemporaryDir& dir, const std::string& argumente) {
    const std::string aus = dir.filePath("aus.txt").toStdString(),
                      err = dir.filePath("err.txt").toStdString();
    const std::string cmd = "cd " + dir.path().toStdString() + " && " + FRAVO_BIN + "/fravo-batch " +
                            argumente + " >" + aus + " 2>" + err;
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, lese(aus), lese(err)};
}

} // namespace

TEST(Rendern, SystembildAlsPngIstNichtLeer) {
    QTemporaryDir dir;
    const std::string pfad = dir.filePath("system.png").toStdString();
    std::string fehler;
    ASSERT_TRUE(gui::speichereSzene(szene("SYM", 1), pfad, &fehler)) << fehler;

    QImage bild(QString::fromStdString(pfad));
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(bild.width(), 800); // 10 × 6 inches at 80 dpi
    EXPECT_EQ(bild.height(), 480);
    std::set<QRgb> farben;
    int gelb = 0, gruen = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            farben.insert(c.rgb());
            gelb += c.red() > 200 && c.green() > 200 && c.blue() < 80; // node labels
            gruen += c.green() > 100 && c.red() < 80 && c.blue() < 80; // support labels
        }
    EXPECT_GT(farben.size(), 20u);
    EXPECT_GT(gelb, 500);
    EXPECT_GT(gruen, 500);
}

TEST(Rendern, PdfUndUnbekanntesFormat) {
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("matrix.pdf").toStdString();
    ASSERT_TRUE(gui::speichereSzene(szene("MRB"), pdf));
    EXPECT_EQ(lese(pdf).rfind("%PDF", 0), 0u);

    std::string fehler;
    EXPECT_FALSE(gui::speichereSzene(szene("MRB"), dir.filePath("matrix.xyz").toStdString(), &fehler));
    EXPECT_NE(fehler.find("\"xyz\" wird nicht unterstützt"), std::string::npos) << fehler;
    EXPECT_FALSE(gui::speichereSzene(szene("MRB"), dir.filePath("fehlt/matrix.png").toStdString(), &fehler));
}

TEST(Rendern, PrimitiveAchsenUndTitel) {
    QCustomPlot plot;
    plot.resize(800, 480);
    plot.setViewport(QRect(0, 0, 800, 480));
    const Szene s = szene("SYM", 0);
    gui::rendereSzene(plot, s);
    EXPECT_EQ(plot.plottableCount(), static_cast<int>(s.alle<Linie>().size() + s.alle<Marker>().size()));
    // a label is its text and the point it hangs on, a moved one its leader
    // line too; a label without a free place near it is left out
    Szene gelegt = s;
    ordneBeschriftungenAn(gelegt, 800, 480, gui::gemesseneBreite());
    int fuehrungen = 0;
    for (const Beschriftung& b : gelegt.alle<Beschriftung>())
        fuehrungen += b.fuehrungslinie;
    EXPECT_EQ(plot.itemCount(), static_cast<int>(2 * gelegt.alle<Beschriftung>().size() +
                                                 s.alle<Rechteck>().size() + fuehrungen));
    EXPECT_TRUE(plot.yAxis->rangeReversed());
    EXPECT_EQ(plot.xAxis->label(), "globale x-Achse [m]");

    // drawing again reuses the title row
    gui::rendereSzene(plot, szene("MAT"));
    EXPECT_EQ(plot.plotLayout()->rowCount(), 2);
    auto* titel = qobject_cast<QCPTextElement*>(plot.plotLayout()->element(0, 0));
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->text(), "Belegung der Systemmatrix");
    EXPECT_FALSE(plot.xAxis->grid()->visible());
    const QVector<QString> marken = plot.xAxis->tickVectorLabels();
    EXPECT_TRUE(marken.contains("[1]") && marken.contains("[3]")) << marken.join(" ").toStdString();
    // equal scaling: the view widens to the plot area around the matrix
    EXPECT_LE(plot.xAxis->range().lower, 0.5);
    EXPECT_GE(plot.xAxis->range().upper, 3.5);
    EXPECT_NEAR(plot.xAxis->range().center(), 2.0, 1e-9);
}

TEST(Rendern, SeitenverhaeltnisBleibtBeiGroessenaenderung) {
    QCustomPlot plot;
    plot.setViewport(QRect(0, 0, 800, 480));
    Szene s;
    s.ansicht = Ansicht{0, 0, 10, 2};
    s.seitenverhaeltnis = Seitenverhaeltnis::gleich;
    s.linie(strecke(0, 0, 10, 2, "black", 1));
    gui::rendereSzene(plot, s);
    auto [sx, sz] = massstaebe(plot);
    EXPECT_NEAR(sx, sz, 0.02 * sx);
    // the view is widened to the shape of the plot area, the drawing centred:
    // the canvas is used, not a band in its middle
    EXPECT_DOUBLE_EQ(plot.xAxis->range().lower, 0.0);
    EXPECT_DOUBLE_EQ(plot.xAxis->range().upper, 10.0);
    EXPECT_NEAR(plot.yAxis->range().center(), 1.0, 1e-9);
    EXPECT_GT(plot.yAxis->range().size(), 2.0);
    EXPECT_GT(plot.axisRect()->width(), 700); // the whole width of the figure, less its margins

    for (const QRect r : {QRect(0, 0, 400, 700), QRect(0, 0, 1200, 300)}) {
        plot.setViewport(r);
        gui::setzeBereich(plot, *s.ansicht, s.seitenverhaeltnis);
        std::tie(sx, sz) = massstaebe(plot);
        EXPECT_NEAR(sx, sz, 0.02 * sx) << r.width() << " x " << r.height();
    }

    // a fixed ratio: a unit in z four times as long as one in x
    plot.setViewport(QRect(0, 0, 800, 480));
    gui::setzeBereich(plot, Ansicht{0, -1, 10, 1}, Seitenverhaeltnis::fest, 4.0);
    std::tie(sx, sz) = massstaebe(plot);
    EXPECT_NEAR(sz, 4.0 * sx, 0.02 * sz);
}

TEST(Rendern, BatchBild) {
    QTemporaryDir dir;
    const std::string bild = dir.filePath("sym.png").toStdString();
    Lauf l = batch(dir, "--bild SYM --stab 2 --format 3/1 --datei " + bild + " " + kBeispiel1);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    EXPECT_EQ(l.aus.rfind(" Stab 2 :\n --------\n", 0), 0u) << l.aus;
    const QImage png(QString::fromStdString(bild));
    EXPECT_EQ(png.size(), QSize(800, 480));

    l = batch(dir, "--bild MRB --datei " + dir.filePath("m.png").toStdString() + " " + kBeispiel1);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.aus, "");
    EXPECT_TRUE(QFile::exists(dir.filePath("m.png")));
}

// The picture export is loaded from the program's own folder only: beside it (the
// build tree) or from the library folder of an install, never from the working
// directory or along LD_LIBRARY_PATH. Without it --bild fails and leaves an older
// picture as it was; the protocol needs no module.
TEST(Rendern, BildexportAusDemOrdnerDesProgramms) {
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const fs::path wurzel = dir.path().toStdString();
    const fs::path bin = wurzel / "prefix/bin", fremd = wurzel / "fremd";
    const fs::path modul = fs::path(FRAVO_BIN) / kBildexportModul;
    fs::create_directories(bin);
    fs::create_directories(fremd);
    fs::copy_file(fs::path(FRAVO_BIN) / "fravo-batch", bin / "fravo-batch");
    fs::copy_file(modul, fremd / kBildexportModul); // a decoy where a careless search would look
    const fs::path bild = fremd / "bild.png";
    std::ofstream(bild) << "alt";
    const auto lauf = [&](const std::string& argumente) {
        const std::string cmd = "cd " + fremd.string() + " && LD_LIBRARY_PATH=" + fremd.string() + " " +
                                (bin / "fravo-batch").string() + " " + argumente + " >aus.txt 2>err.txt";
        const int rc = std::system(cmd.c_str());
        return Lauf{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, lese((fremd / "aus.txt").string()),
                    lese((fremd / "err.txt").string())};
    };
    const std::string zeichne = "--bild SYO --datei " + bild.string() + " " + kBeispiel1;

    Lauf l = lauf(zeichne);
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.fehler.rfind("fravo-batch: Das Bild " + bild.string() +
                                 " kann nicht gezeichnet werden. Der Bildexport libfravo_bildexport.so fehlt",
                             0),
              0u)
        << l.fehler;
    EXPECT_EQ(lese(bild.string()), "alt");
    EXPECT_EQ(lauf(kBeispiel1).status, 0); // the protocol

    // installed: the library folder seen from bin/
    const fs::path lib = (bin / kModulordnerRelativ).lexically_normal();
    fs::create_directories(lib);
    fs::copy_file(modul, lib / kBildexportModul);
    l = lauf(zeichne);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(QImage(QString::fromStdString(bild.string())).size(), QSize(800, 480));

    // a module beside the program that cannot be loaded is reported, not passed over
    std::ofstream(bin / kBildexportModul) << "kein Modul";
    l = lauf(zeichne);
    EXPECT_EQ(l.status, 2);
    EXPECT_NE(l.fehler.find("lässt sich nicht laden"), std::string::npos) << l.fehler;
}

TEST(Rendern, BildgroesseUndAnzeigeliste) {
    QTemporaryDir dir;
    // a slide picture: the asked size, with the drawing scaled up, not shrunk
    Lauf l = batch(dir, "--bild SYO --groesse 1920x1080 --datei " + dir.filePath("gross.png").toStdString() +
                            " " + kBeispiel1);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(QImage(dir.filePath("gross.png")).size(), QSize(1920, 1080));
    l = batch(dir, "--bild SYO --groesse 1920x1080 --datei " + dir.filePath("gross.pdf").toStdString() + " " +
                       kBeispiel1);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(lese(dir.filePath("gross.pdf").toStdString()).rfind("%PDF", 0), 0u);

    // the display list: labels with anchor and box, and the fitted scale in the title
    l = batch(dir, "--bild AGS --datei " + dir.filePath("ags.json").toStdString() + " " + kBeispiel1);
    EXPECT_EQ(l.status, 0) << l.fehler;
    const std::string j = lese(dir.filePath("ags.json").toStdString());
    EXPECT_EQ(j.rfind("{\n  \"titel\": \" Auflagerreaktionen [kN] bzw. [kNm] (", 0), 0u) << j;
    EXPECT_NE(j.find("\"beschriftungen\": [\n    {\"text\": "), std::string::npos) << j;
    EXPECT_NE(j.find("\"box\": ["), std::string::npos) << j;
    EXPECT_EQ(j.find("\"box\": null"), std::string::npos) << j;
}

TEST(Rendern, BatchBildFehler) {
    QTemporaryDir dir;
    const std::string ziel = " --datei " + dir.filePath("x.png").toStdString() + " " + kBeispiel1;
    struct Fall {
        std::string argumente;
        int status;
        std::string anfang; // of stderr
    };
    const Fall faelle[] = {
        {"--bild XYZ" + ziel, 1,
         "Fehlermeldung:\nUnbekannter Darstellungscode \"XYZ\".\nMögliche Codes: SYO, SYM"},
        {"--bild SYM --stab 3" + ziel, 1, "Fehlermeldung:\nUnmögliche Auswahl: Stab 3 gibt es nicht.\n"},
        {"--bild SYM --stab 0" + ziel, 1, "Fehlermeldung:\nUnmögliche Auswahl: Stab 0 gibt es nicht.\n"},
        {"--bild SYO --last 4" + ziel, 1,
         "Fehlermeldung:\nUnmögliche Auswahl: Lastsituation 4 gibt es nicht.\n"},
        {"--bild SYO --skala 61" + ziel, 1, "Fehlermeldung:\nUnmögliche Auswahl: Schiebereglerwert 61"},
        {"--bild SYO --format 4/1" + ziel, 1, "Fehlermeldung:\nUnmögliche Auswahl: Das Grafikformat \"4/1\""},
        {"--bild KLA" + ziel, 1, "Warnmeldung:\nKnicklasten werden nur für Einwirkungskombinationen"},
        {"--bild SYO --groesse 5000x100" + ziel, 1, "Fehlermeldung:\nUnmögliche Auswahl: Die Bildgröße"},
        {"--bild SYO --groesse breit" + ziel, 2, "fravo-batch: Die Option --groesse erwartet"},
        {"--bild SYO --skala abc" + ziel, 2, "fravo-batch: Die Option --skala erwartet eine ganze Zahl"},
        {"--bild SYO " + kBeispiel1, 2, "fravo-batch: --bild braucht --datei"},
        {"--stab 1 " + kBeispiel1, 2, "fravo-batch: Die Optionen --last"},
        {"--bild SYO --datei " + dir.filePath("fehlt/x.png").toStdString() + " " + kBeispiel1, 2,
         "fravo-batch: Das Bild"},
    };
    for (const auto& f : faelle) {
        const Lauf l = batch(dir, f.argumente);
        EXPECT_EQ(l.status, f.status) << f.argumente << "\n" << l.fehler;
        EXPECT_EQ(l.fehler.rfind(f.anfang, 0), 0u) << f.argumente << "\n" << l.fehler;
        EXPECT_EQ(l.aus, "") << f.argumente;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

TEST(Rendern, LeereZeichnungSagtEsAufDerLeinwandUndImBatch) {
    QTemporaryDir dir;
    // Beispiel1 has no prescribed displacements: the picture is written, with
    // a note on the canvas and a "Hinweis:" on stderr
    Lauf l = batch(dir, "--bild EAV --datei " + dir.filePath("eav.json").toStdString() + " " + kBeispiel1);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.fehler.rfind("Hinweis:\nKeine eingeprägten Verschiebungen in Lastfall 1.\n", 0), 0u)
        << l.fehler;
    EXPECT_NE(lese(dir.filePath("eav.json").toStdString())
                  .find("\"hinweis\": \"Keine eingeprägten Verschiebungen in Lastfall 1.\""),
              std::string::npos);
    l = batch(dir, "--bild EAV --datei " + dir.filePath("eav.png").toStdString() + " " + kBeispiel1);
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_NE(l.fehler.find("Hinweis:"), std::string::npos);

    QCustomPlot plot;
    plot.resize(800, 480);
    plot.setViewport(QRect(0, 0, 800, 480));
    Szene s = szene("SYO");
    s.hinweis = "Keine Stablasten in Lastfall 1.";
    gui::rendereSzene(plot, s);
    const QCPItemText* hinweis = nullptr;
    for (int i = 0; i < plot.itemCount(); ++i)
        if (auto* t = qobject_cast<QCPItemText*>(plot.item(i));
            t && t->text() == "Keine Stablasten in Lastfall 1.")
            hinweis = t;
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(hinweis->position->type(), QCPItemPosition::ptAxisRectRatio);
    EXPECT_EQ(hinweis->position->coords(), QPointF(0.5, kHinweisHoehe));
}

TEST(Rendern, AnzeigelisteBeschreibtDasBildMitDenMassenDerSchrift) {
    // the labels laid out with the renderer's text widths: no box on another in
    // the picture, every box inside the plot area, near its anchor or tied to it
    for (int i = 1; i <= 14; ++i) {
        const auto d = beispiel(std::string(FRAVO_RUNTIME) + "/inputs/Beispiel" + std::to_string(i) + ".txt");
        ASSERT_TRUE(d) << i;
        for (const char* code : {"SYO", "SYM", "STL", "KNL"}) {
            Anzeige a;
            a.auswahl = code;
            const Zeichnung z = zeichneAuswahl(code, d.get(), nullptr, a);
            if (!z.szene) continue;
            Szene s = *z.szene;
            const auto mass = gui::gemesseneBreite();
            ordneBeschriftungenAn(s, 800, 480, mass);
            const Bildgeometrie g = bildgeometrie(s, 800, 480, mass);
            std::vector<Pixelbox> boxen;
            for (const Beschriftung& b : s.alle<Beschriftung>()) {
                ASSERT_TRUE(b.platziert);
                const Pixelbox k = beschriftungsbox(b, g.nachPixelX(b.px), g.nachPixelZ(b.pz), mass);
                for (Pixelbox a : boxen) {
                    a.l += 0.01;
                    a.r -= 0.01;
                    a.o += 0.01;
                    a.u -= 0.01;
                    EXPECT_FALSE(a.schneidet(k)) << "Beispiel" << i << " " << code << ": " << b.text;
                }
                boxen.push_back(k);
                const double ax = g.nachPixelX(b.x), az = g.nachPixelZ(b.z);
                EXPECT_TRUE(b.fuehrungslinie || abstandZurBox(k, ax, az) <= kNahAbstand)
                    << "Beispiel" << i << " " << code << ": " << b.text;
            }
        }
    }
}
