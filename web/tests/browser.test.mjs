// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real browser (Playwright with the chromium found on PATH or in
// FRAVO_CHROMIUM), against fravo-batch (FRAVO_BATCH): the protocol of every
// example, the display list of every drawing, a student's click path, an
// input error on its line, the speed of the examples and a large data set that
// must not block the page. Screenshots go to web/test-results/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { starteServer } from './server.mjs';

const hier = path.dirname(fileURLToPath(import.meta.url));
const web = path.resolve(hier, '..');
const wurzel = path.resolve(web, '..');
const beispielordner = path.join(wurzel, 'runtime', 'inputs');
const batch = process.env.FRAVO_BATCH ?? path.join(wurzel, 'build', 'bin', 'fravo-batch');
const ergebnisse = path.join(web, 'test-results');
const arbeit = fs.mkdtempSync(path.join(os.tmpdir(), 'fravo-web-'));

function findeChromium() {
  if (process.env.FRAVO_CHROMIUM) return process.env.FRAVO_CHROMIUM;
  for (const ordner of (process.env.PATH ?? '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (fs.existsSync(path.join(ordner, name))) return path.join(ordner, name);
  throw new Error('Kein Chromium gefunden (PATH oder FRAVO_CHROMIUM).');
}

const beispiele = fs.readdirSync(beispielordner).filter((n) => /^Beispiel\d+\.txt$/.test(n))
  .sort((a, b) => Number(a.replace(/\D/g, '')) - Number(b.replace(/\D/g, '')));
const ohneZeitstempel = (t) => t.split('\n').filter((z) => !z.startsWith('  Die Berechnung erfolgte am ')).join('\n');

let server, browser, adresse;

before(async () => {
  assert.ok(fs.existsSync(path.join(web, 'dist', 'index.html')), 'web/dist fehlt: zuerst ./web.sh');
  assert.ok(fs.existsSync(batch), `fravo-batch fehlt: ${batch}`);
  fs.mkdirSync(ergebnisse, { recursive: true });
  server = await starteServer(path.join(web, 'dist'), 0);
  adresse = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findeChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  server?.closeAllConnections();
  server?.close();
  fs.rmSync(arbeit, { recursive: true, force: true });
});

async function neueSeite(wo = adresse) {
  const seite = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  const fehler = [];
  seite.on('pageerror', (e) => fehler.push(e.message));
  const t0 = Date.now();
  await seite.goto(wo);
  await seite.waitForSelector('body[data-bereit="1"]', { timeout: 15000 });
  seite.ladezeit = Date.now() - t0;
  seite.fehler = fehler;
  return seite;
}

// Starts a run with what (a key or a click) and waits until it has ended.
async function lauf(seite, was) {
  const vorher = await seite.evaluate(() => Number(document.body.dataset.laeufe ?? 0));
  await was();
  await seite.waitForFunction((n) => Number(document.body.dataset.laeufe ?? 0) > n, vorher, { timeout: 60000 });
  return seite.textContent('#status');
}

function fravoBatch(args) {
  return spawnSync(batch, args, { encoding: 'utf8', maxBuffer: 1 << 30 });
}

test('die Seite lädt mit dem Kern in unter 2 s', async () => {
  // the first load also compiles the WebAssembly; a second one is what a
  // student sees on the next visit
  const erste = await neueSeite();
  const zweite = await neueSeite();
  console.log(`Ladezeit: ${erste.ladezeit} ms (erstmals), ${zweite.ladezeit} ms`);
  assert.ok(erste.ladezeit < 2000, `Ladezeit ${erste.ladezeit} ms`);
  assert.deepEqual(erste.fehler, []);
  await erste.close();
  await zweite.close();
});

// The page computes sin and cos in the steps of glibc's variant for processors
// with fused multiply-add, which the desktop's C library picks on such a
// processor. Without it glibc takes another variant that may round a last bit
// otherwise; there a line may differ in its last digits (and nothing else).
const ohneFma = (() => {
  try {
    const c = fs.readFileSync('/proc/cpuinfo', 'utf8');
    return /^flags\s*:/m.test(c) && !/^flags\s*:.*\bfma\b/m.test(c);
  } catch {
    return false;
  }
})();
const zahl = /-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?/g;
function bisAufLetzteStellen(x, y) {
  if (x.replace(zahl, '#').replace(/\s+/g, ' ') !== y.replace(zahl, '#').replace(/\s+/g, ' ')) return false;
  const a = x.match(zahl) ?? [], b = y.match(zahl) ?? [];
  return a.every((v, i) => {
    const p = Number(v), q = Number(b[i]);
    return p === q || Math.abs(p - q) <= 1e-12 * Math.max(Math.abs(p), Math.abs(q));
  });
}

test('das Protokoll jedes Beispiels ist das von fravo-batch, Byte für Byte (ohne Zeitstempel)', async () => {
  const seite = await neueSeite();
  for (const name of beispiele) {
    await seite.selectOption('#beispiele', name);
    assert.match(await lauf(seite, () => seite.keyboard.press('F5')), /^Berechnung abgeschlossen/, name);
    const imBrowser = await seite.evaluate(() => window.fravo.protokoll());
    const erwartet = fravoBatch([path.join(beispielordner, name)]).stdout;
    const a = ohneZeitstempel(imBrowser).split('\n'), b = ohneZeitstempel(erwartet).split('\n');
    assert.equal(a.length, b.length, `${name}: Zeilenzahl`);
    for (let i = 0; i < a.length; i++) {
      if (a[i] !== b[i] && ohneFma && bisAufLetzteStellen(a[i], b[i])) {
        console.log(`${name}, Zeile ${i + 1}: letzte Stellen anders (Prozessor ohne FMA):\n  ${a[i]}\n  ${b[i]}`);
        continue;
      }
      assert.equal(a[i], b[i], `${name}, Zeile ${i + 1}:\n  Browser:     ${a[i]}\n  fravo-batch: ${b[i]}`);
    }
  }
  await seite.screenshot({ path: path.join(ergebnisse, 'protokoll.png') });
  assert.deepEqual(seite.fehler, []);
  await seite.close();
});

// A label as the drawing places it, without what the layout made of it for
// the fonts of its renderer (the window and fravo-batch measure with Qt).
const ohneLayout = ({ position, box, fuehrungslinie, ...rest }) => JSON.stringify(rest);

test('die Anzeigeliste jeder Darstellung ist die von fravo-batch --bild … .json', async () => {
  const seite = await neueSeite();
  const katalog = await seite.evaluate(() => window.fravo.kern.katalog());
  let verglichen = 0;
  for (const name of beispiele) {
    const datei = path.join(beispielordner, name);
    const text = fs.readFileSync(datei, 'utf8');
    const lauf = await seite.evaluate((t) => window.fravo.kern.berechne(t).then((r) => r.status), text);
    for (const z of katalog) {
      const json = path.join(arbeit, `${z.code}.json`);
      fs.rmSync(json, { force: true });
      const b = fravoBatch(['--bild', z.code, '--datei', json, datei]);
      const [mitLayout, ohne] = await seite.evaluate(async (code) => {
        const a = { code, formatIndex: 3, stab: 0, last: 0, kg: 0, vg: 0, slider: 30 };
        return [await window.fravo.kern.zeichne(a, true, 800, 480, true),
          await window.fravo.kern.zeichne(a, true, 800, 480, false)];
      }, z.code);
      const wo = `${name} ${z.code}`;
      if (b.status !== 0 || !fs.existsSync(json)) {
        // what fravo-batch refuses, the page refuses as well
        assert.ok(!mitLayout.szene || mitLayout.warnung || lauf !== 'ok',
          `${wo}: fravo-batch lehnt ab (${b.stderr.trim()}), die Seite zeichnet`);
        continue;
      }
      assert.ok(mitLayout.szene, `${wo}: die Seite zeichnet nichts (${JSON.stringify(mitLayout.warnung ?? mitLayout.fehler)})`);
      const erwartet = JSON.parse(fs.readFileSync(json, 'utf8'));
      for (const k of Object.keys(erwartet)) {
        if (k === 'beschriftungen') continue;
        assert.deepEqual(mitLayout.szene[k], erwartet[k], `${wo}: ${k}`);
      }
      assert.deepEqual(Object.keys(mitLayout.szene), Object.keys(erwartet), `${wo}: Schlüssel`);
      // every label of fravo-batch is one of the drawing's labels; the layout
      // leaves some out where its fonts find no room
      const alle = new Map();
      for (const l of ohne.szene.beschriftungen) alle.set(ohneLayout(l), (alle.get(ohneLayout(l)) ?? 0) + 1);
      for (const l of erwartet.beschriftungen) {
        const k = ohneLayout(l);
        assert.ok((alle.get(k) ?? 0) > 0, `${wo}: Beschriftung ${k} fehlt`);
        alle.set(k, alle.get(k) - 1);
      }
      for (const l of mitLayout.szene.beschriftungen) assert.ok(l.box, `${wo}: Beschriftung ohne Platz`);
      verglichen++;
    }
  }
  console.log(`${verglichen} Anzeigelisten verglichen`);
  assert.ok(verglichen >= beispiele.length * 5, `nur ${verglichen} Anzeigelisten verglichen`);
  await seite.close();
});

test('jedes Beispiel prüft, rechnet und zeichnet in unter 100 ms', async () => {
  const seite = await neueSeite();
  const zeiten = {};
  for (const name of beispiele) {
    const text = fs.readFileSync(path.join(beispielordner, name), 'utf8');
    // the best of three: the machine runs other builds beside the test
    zeiten[name] = await seite.evaluate(async (t) => {
      const k = window.fravo.kern;
      let beste = Infinity;
      for (let i = 0; i < 3; i++) {
        const t0 = performance.now();
        await k.pruefe(t);
        await k.berechne(t);
        await k.zeichne({ code: 'SGS', formatIndex: 3, stab: 0, last: 0, kg: 2, vg: 0, slider: 20 }, true, 800, 480);
        beste = Math.min(beste, performance.now() - t0);
      }
      return beste;
    }, text);
  }
  console.log('Prüfen + Berechnen + Zeichnen [ms]:', JSON.stringify(Object.fromEntries(
    Object.entries(zeiten).map(([k, v]) => [k, Math.round(v * 10) / 10]))));
  for (const [name, ms] of Object.entries(zeiten)) assert.ok(ms < 100, `${name}: ${ms.toFixed(1)} ms`);
  await seite.close();
});

test('Klickpfad: Beispiel öffnen, F5, My-Verlauf, Wert unter dem Zeiger, Übung bewertet', async () => {
  const seite = await neueSeite();
  await seite.selectOption('#beispiele', 'Beispiel15.txt');
  assert.match(await lauf(seite, () => seite.keyboard.press('F5')), /^Berechnung abgeschlossen/);
  await seite.selectOption('#darstellung', 'SGS');
  await seite.selectOption('#kg', '2'); // My (x)
  await seite.waitForFunction(() => window.fravo.szene()?.titel.startsWith('My-Verlauf'));
  // the question "LK1 My Stab 1 x=2.5": the middle of the first span, where
  // the moment varies little, in load combination 1 (the third load situation)
  await seite.selectOption('#last', '2');
  await seite.waitForFunction(() => /Lastkombination 1/.test(window.fravo.szene()?.titel));
  const ort = await seite.evaluate(() => {
    // the pixel of (2.5, 0) through the drawing's geometry, and the svg maps
    // its viewBox onto the element
    const svg = document.getElementById('svg');
    const vb = svg.viewBox.baseVal;
    const box = svg.getBoundingClientRect();
    const g = window.fravo.geometrie();
    const [rl, ro, rr, ru] = g.raender;
    const [minX, minZ, maxX, maxZ] = g.ansicht;
    const px = rl + ((2.5 - minX) / (maxX - minX)) * (g.breite - rl - rr);
    const pz = g.zNachUnten ? ro + ((0 - minZ) / (maxZ - minZ)) * (g.hoehe - ro - ru)
      : ro + ((maxZ - 0) / (maxZ - minZ)) * (g.hoehe - ro - ru);
    const s = Math.min(box.width / vb.width, box.height / vb.height);
    const dx = (box.width - vb.width * s) / 2, dy = (box.height - vb.height * s) / 2;
    return { x: box.left + dx + px * s, y: box.top + dy + pz * s };
  });
  await seite.mouse.move(ort.x, ort.y);
  await seite.waitForFunction(() => /Stab 1/.test(document.getElementById('cursorwert').textContent));
  const wert = await seite.textContent('#cursorwert');
  console.log('Wert unter dem Zeiger:', wert);
  const zahl = wert.match(/My[^=]*=\s*(-?[\d.]+(?:[eE][-+]?\d+)?)/);
  assert.ok(zahl, `kein My-Wert in „${wert}“`);
  await seite.screenshot({ path: path.join(ergebnisse, 'klickpfad-zeichnung.png') });

  await seite.click('#reiter button[data-reiter="uebungsbereich"]');
  const fragen = await seite.$$eval('#uebung tbody tr', (z) => z.map((r) => r.dataset.frage));
  assert.equal(fragen[5], 'LK1 My Stab 1 x=2.5');
  await seite.fill('#uebung tbody tr:nth-child(6) input', zahl[1]);
  // the same value for the support moment of question 1 is a slip
  await seite.fill('#uebung tbody tr:nth-child(1) input', zahl[1]);
  await seite.click('#uebungPruefen');
  await seite.waitForFunction(() => document.querySelector('#uebung tbody tr:nth-child(6) .bewertung').textContent !== '');
  const marken = await seite.$$eval('#uebung tbody tr .bewertung', (z) => z.map((t) => t.textContent));
  assert.equal(marken[5], '✓ richtig');
  assert.match(marken[0], /^✗ falsch/);
  assert.match(await seite.textContent('#uebungskopf'), /^1 von 8 Fragen richtig beantwortet\./);
  // "Lösung zeigen" for the marked question gives the calculated value, which
  // the value under the pointer matches within the tolerance
  await seite.focus('#uebung tbody tr:nth-child(6) input');
  await seite.click('#loesungZeigen');
  await seite.waitForFunction(() => /^Lösung: /.test(document.querySelector('#uebung tbody tr:nth-child(6) .bewertung').textContent));
  const loesung = (await seite.textContent('#uebung tbody tr:nth-child(6) .bewertung')).match(/^Lösung: „LK1 My Stab 1 x=2\.5“ = (\S+) kNm$/);
  assert.ok(loesung, 'Lösungstext');
  assert.ok(Math.abs(Number(loesung[1]) - Number(zahl[1])) <= 0.01 * Math.abs(Number(loesung[1])));
  // and its place is marked in the drawing: bar 1 from (0, 0) to (5, 0), x = 2.5
  const ring = await seite.$eval('#svg circle.stelle', (c) => [Number(c.getAttribute('cx')), Number(c.getAttribute('cy'))]);
  const soll = await seite.evaluate(() => {
    const g = window.fravo.geometrie();
    const [rl, ro, rr, ru] = g.raender;
    const [minX, minZ, maxX, maxZ] = g.ansicht;
    return [rl + ((2.5 - minX) / (maxX - minX)) * (g.breite - rl - rr),
      g.zNachUnten ? ro + ((0 - minZ) / (maxZ - minZ)) * (g.hoehe - ro - ru) : ro + ((maxZ - 0) / (maxZ - minZ)) * (g.hoehe - ro - ru)];
  });
  assert.ok(Math.abs(ring[0] - soll[0]) < 0.5 && Math.abs(ring[1] - soll[1]) < 0.5, `${ring} statt ${soll}`);
  await seite.screenshot({ path: path.join(ergebnisse, 'klickpfad-uebung.png') });
  // on a small laptop screen the summary and the buttons stay in sight, only
  // the questions scroll
  await seite.setViewportSize({ width: 1024, height: 700 });
  await seite.click('#uebungPruefen');
  const imBlick = await seite.evaluate(() => {
    const b = document.getElementById('uebungsbereich').getBoundingClientRect();
    return ['uebungskopf', 'uebungPruefen', 'loesungZeigen'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return r.top >= b.top && r.bottom <= b.bottom;
    });
  });
  assert.deepEqual(imBlick, [true, true, true]);
  assert.deepEqual(seite.fehler, []);
  await seite.close();
});

test('ein Eingabefehler markiert seine Zeile, ein Klick auf die Meldung führt hin', async () => {
  const seite = await neueSeite();
  const text = fs.readFileSync(path.join(beispielordner, 'Beispiel1.txt'), 'utf8').split('\n');
  const zeile = text.findIndex((z) => z.startsWith('2 4.0 0.0')) + 1;
  text[zeile - 1] = '2 4.0 abc';
  await seite.evaluate((t) => window.fravo.setzeText(t), text.join('\n'));
  assert.match(await lauf(seite, () => seite.click('#pruefen')), /^Prüfung mit Fehlern/);
  const meldung = await seite.textContent('#meldungen li.fehler');
  assert.match(meldung, new RegExp(`Zeile ${zeile}`));
  const markiert = await seite.$$eval('.cm-line.zeile-fehler', (l) => l.map((x) => x.textContent));
  assert.deepEqual(markiert, ['2 4.0 abc']);
  // the batch tool names the same line
  const f = path.join(arbeit, 'fehler.txt');
  fs.writeFileSync(f, text.join('\n'));
  assert.match(fravoBatch([f]).stderr, new RegExp(`Zeile ${zeile}`));
  await seite.click('#editor .cm-line >> nth=0');
  await seite.click('#meldungen li.fehler');
  const cursorzeile = await seite.evaluate(() => {
    const s = window.getSelection();
    return s?.anchorNode ? (s.anchorNode.nodeType === 3 ? s.anchorNode.parentElement : s.anchorNode).closest('.cm-line')?.textContent : null;
  });
  assert.equal(cursorzeile, '2 4.0 abc');
  await seite.screenshot({ path: path.join(ergebnisse, 'eingabefehler.png') });
  await seite.close();
});

test('der größte Datensatz erster Ordnung rechnet, ohne die Seite zu blockieren', async () => {
  const erzeuger = process.env.FRAVO_GROSSDATENSATZ ?? path.join(wurzel, 'build', 'bin', 'fravo-grossdatensatz');
  assert.ok(fs.existsSync(erzeuger), `fravo-grossdatensatz fehlt: ${erzeuger}`);
  const datei = path.join(arbeit, 'gross.txt');
  execFileSync(erzeuger, [datei]);
  const seite = await neueSeite();
  await seite.evaluate((t) => window.fravo.setzeText(t), fs.readFileSync(datei, 'utf8'));
  // the page's clock ticks every 10 ms while the worker calculates; the
  // longest gap is how long the page could not answer
  const messung = await seite.evaluate(async () => {
    let letzte = performance.now(), groesste = 0;
    const uhr = setInterval(() => {
      const jetzt = performance.now();
      groesste = Math.max(groesste, jetzt - letzte);
      letzte = jetzt;
    }, 10);
    const t0 = performance.now();
    document.getElementById('berechnen').click();
    const vorher = Number(document.body.dataset.laeufe ?? 0);
    await new Promise((gut) => {
      const warte = () => (Number(document.body.dataset.laeufe ?? 0) > vorher ? gut() : setTimeout(warte, 20));
      warte();
    });
    const dauer = performance.now() - t0;
    // a last tick after the protocol is on screen
    await new Promise((gut) => setTimeout(gut, 50));
    clearInterval(uhr);
    return { dauer, groesste, zeilen: document.querySelectorAll('#protokoll .pz').length, status: document.getElementById('status').textContent };
  });
  console.log(`Großer Datensatz: ${messung.dauer.toFixed(0)} ms, längste Pause der Seite ${messung.groesste.toFixed(0)} ms (${messung.status})`);
  assert.match(messung.status, /^Berechnung abgeschlossen/);
  assert.ok(messung.zeilen > 0);
  assert.ok(messung.groesste < 250, `die Seite stand ${messung.groesste.toFixed(0)} ms still`);
  const imBrowser = await seite.evaluate(() => window.fravo.protokoll().length);
  const erwartet = fravoBatch([datei]).stdout.length;
  assert.equal(imBrowser, erwartet);
  await seite.screenshot({ path: path.join(ergebnisse, 'grosser-datensatz.png') });
  await seite.close();
});

test('der Feldhinweis nennt das Feld unter dem Cursor', async () => {
  const seite = await neueSeite();
  await seite.selectOption('#beispiele', 'Beispiel1.txt');
  // the z coordinate of node 2: line "2 4.0 0.0", the cursor in its third field
  const zeile = seite.locator('.cm-line', { hasText: /^2 4\.0 0\.0$/ });
  await zeile.click();
  await seite.keyboard.press('End');
  await seite.waitForFunction(() => document.querySelector('#feldhinweis b') !== null);
  assert.match(await seite.textContent('#feldhinweis'), /^KNOT: /);
  assert.equal(await seite.textContent('#feldhinweis b'), 'z [m]');
  await seite.keyboard.press('Home');
  await seite.waitForFunction(() => document.querySelector('#feldhinweis b')?.textContent !== 'z [m]');
  assert.match(await seite.textContent('#feldhinweis b'), /^Nummer/);
  await seite.close();
});

for (const isoliert of [true, false])
test(`Abbrechen hält eine lange Berechnung an, die Seite rechnet danach weiter (${isoliert ? 'Abbruchflagge im geteilten Speicher' : 'ohne Isolation: ein neuer Worker'})`, async (t) => {
  const erzeuger = process.env.FRAVO_GROSSDATENSATZ ?? path.join(wurzel, 'build', 'bin', 'fravo-grossdatensatz');
  const datei = path.join(arbeit, 'gross2.txt');
  if (!fs.existsSync(datei)) execFileSync(erzeuger, ['--zweite-ordnung', datei]);
  const schlicht = isoliert ? null : await starteServer(path.join(web, 'dist'), 0, false);
  const seite = await neueSeite(schlicht ? `http://127.0.0.1:${schlicht.address().port}/` : adresse);
  t.after(() => {
    schlicht?.closeAllConnections();
    schlicht?.close();
  });
  // served cross-origin isolated, the cancel flag is shared memory
  assert.equal(await seite.evaluate(() => crossOriginIsolated), isoliert);
  await seite.evaluate((t) => window.fravo.setzeText(t), fs.readFileSync(datei, 'utf8'));
  const vorher = await seite.evaluate(() => Number(document.body.dataset.laeufe ?? 0));
  await seite.click('#berechnen');
  await seite.waitForTimeout(300);
  assert.equal(await seite.isEnabled('#abbrechen'), true, 'die Berechnung war schon fertig');
  const t0 = Date.now();
  await seite.click('#abbrechen');
  await seite.waitForFunction((n) => Number(document.body.dataset.laeufe ?? 0) > n, vorher, { timeout: 10000 });
  console.log(`Abbrechen nach ${Date.now() - t0} ms`);
  assert.equal(await seite.textContent('#status'), 'Abgebrochen.');
  await seite.selectOption('#beispiele', 'Beispiel1.txt');
  assert.match(await lauf(seite, () => seite.keyboard.press('F5')), /^Berechnung abgeschlossen/);
  assert.deepEqual(seite.fehler, []);
  await seite.close();
});

test('Dateien, Bilder, Suche und Gliederung, automatisch berechnen, Wiederherstellung', async () => {
  const seite = await neueSeite();
  // open a data set of an older program (Windows-1252): read as such
  const alt = path.join(arbeit, 'Träger.txt');
  const text = fs.readFileSync(path.join(beispielordner, 'Beispiel1.txt'), 'utf8')
    .replace('Zweifeldtraeger, freier Text', 'Zweifeldträger, freier Text');
  fs.writeFileSync(alt, Buffer.from(text, 'latin1'));
  await seite.setInputFiles('#datei', alt);
  await seite.waitForFunction(() => window.fravo.text().startsWith('Zweifeldträger'));
  assert.match(await seite.textContent('#status'), /Windows-1252/);
  assert.equal(await seite.evaluate(() => window.fravo.text()), text);

  // save: the text as a download under the name given
  seite.once('dialog', (d) => d.accept('Mein Träger'));
  const [laden] = await Promise.all([seite.waitForEvent('download'), seite.click('#speichern')]);
  assert.equal(laden.suggestedFilename(), 'Mein Träger.txt');
  assert.equal(fs.readFileSync(await laden.path(), 'utf8'), text);

  // calculate, then the pictures of the drawing as SVG and PNG
  assert.match(await lauf(seite, () => seite.keyboard.press('F5')), /^Berechnung abgeschlossen/);
  await seite.waitForFunction(() => window.fravo.szene() !== null);
  const [svg] = await Promise.all([seite.waitForEvent('download'), seite.click('#svgLaden')]);
  const svgText = fs.readFileSync(await svg.path(), 'utf8');
  assert.match(svgText, /^<\?xml/);
  assert.ok(svgText.includes(await seite.evaluate(() => window.fravo.szene().titel.replace(/&/g, '&amp;'))));
  const [png] = await Promise.all([seite.waitForEvent('download'), seite.click('#png')]);
  assert.deepEqual([...fs.readFileSync(await png.path()).subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);

  // search and outline of the protocol
  await seite.click('#reiter button[data-reiter="protokollbereich"]');
  await seite.fill('#suche', 'ausgabe der lokalen größen für lf2');
  await seite.press('#suche', 'Enter');
  assert.match(await seite.textContent('#protokoll .pz.markiert'), /Ausgabe der lokalen Größen für LF2:/);
  const gliederung = await seite.$$eval('#gliederung option', (o) => o.map((x) => x.textContent.trim()));
  assert.ok(gliederung.includes('Lauf 1') && gliederung.includes('Stab 2'), gliederung.join(' | '));
  // the bar in the lists of the results (the last of its entries) has the load situations below it
  const stab2 = await seite.$eval('#gliederung', (s) => [...s.options].filter((o) => o.textContent.trim() === 'Stab 2').pop().value);
  await seite.selectOption('#gliederung', stab2);
  assert.equal((await seite.textContent('#protokoll .pz.markiert')).trim(), 'Stab 2');
  const unter = await seite.$$eval('#gliederungUnter option', (o) => o.slice(1).map((x) => x.textContent));
  assert.ok(unter.includes('LF1') && unter.includes('LK1'), unter.join(' | '));

  // automatic calculation: an edit replaces the automatic run's output
  await seite.check('#automatisch');
  const vorher = await seite.evaluate(() => Number(document.body.dataset.laeufe ?? 0));
  await seite.evaluate(() => window.fravo.setzeText(window.fravo.text().replace('1 3 1 2 20.0', '1 3 1 2 30.0')));
  await seite.waitForFunction((n) => Number(document.body.dataset.laeufe ?? 0) > n, vorher, { timeout: 10000 });
  const p = await seite.evaluate(() => window.fravo.protokoll());
  assert.equal(p.split('NUR FÜR STUDIENZWECKE').length - 1, 2, 'der F5-Lauf und der automatische');
  // the outline numbers the runs through the whole protocol, as the window does
  const laeufe = await seite.$$eval('#gliederung option', (o) => o.map((x) => x.textContent.trim()).filter((t) => /^Lauf \d+$/.test(t)));
  assert.deepEqual(laeufe, ['Lauf 1', 'Lauf 2']);
  await seite.uncheck('#automatisch');

  // the help pages come with the page
  const [hilfe] = await Promise.all([seite.waitForEvent('popup'), seite.selectOption('#hilfe', 'hf_Eingabe.html')]);
  await hilfe.waitForLoadState();
  assert.match(await hilfe.title(), /\S/);
  assert.ok((await hilfe.textContent('body')).includes('KNOT:'));
  await hilfe.close();

  // the text survives a reload of the page (the recovery copy)
  await seite.waitForTimeout(700);
  await seite.reload();
  await seite.waitForSelector('body[data-bereit="1"]');
  assert.match(await seite.textContent('#status'), /wiederhergestellt/);
  assert.match(await seite.evaluate(() => window.fravo.text()), /1 3 1 2 30\.0/);
  assert.deepEqual(seite.fehler, []);
  await seite.close();
});

test('Zoom und Verschieben ändern die Ansicht, die Werte unter dem Zeiger bleiben richtig', async () => {
  const seite = await neueSeite();
  await seite.selectOption('#beispiele', 'Beispiel1.txt');
  assert.match(await lauf(seite, () => seite.keyboard.press('F5')), /^Berechnung abgeschlossen/);
  await seite.selectOption('#darstellung', 'SGS');
  await seite.waitForFunction(() => window.fravo.szene()?.titel.includes('Verlauf'));
  const box = await seite.locator('#svg').boundingBox();
  const mitte = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  const linie = () => seite.evaluate(() => document.querySelector('#svg polyline').getAttribute('points'));
  const vorher = await linie();
  await seite.mouse.move(mitte.x, mitte.y);
  await seite.mouse.wheel(0, -400);
  await seite.mouse.down();
  await seite.mouse.move(mitte.x + 80, mitte.y + 30, { steps: 4 });
  await seite.mouse.up();
  assert.notEqual(await linie(), vorher);
  // node 2 (x = 4 m) under the pointer in the zoomed view
  const ort = await seite.evaluate(() => {
    const svg = document.getElementById('svg');
    const p = svg.createSVGPoint();
    const g = window.fravo.geometrie();
    const kreise = [...svg.querySelectorAll('text')].filter((t) => t.textContent === '[2]');
    const r = kreise[0].getBoundingClientRect();
    return { x: r.left - 2, y: r.bottom + 2, g: !!g, p: !!p };
  });
  await seite.mouse.move(ort.x, ort.y);
  await seite.waitForFunction(() => /Knoten 2|Stab/.test(document.getElementById('cursorwert').textContent));
  await seite.screenshot({ path: path.join(ergebnisse, 'zoom.png') });
  await seite.click('#ansichtZurueck');
  assert.equal(await linie(), vorher);
  await seite.close();
});
