// SPDX-License-Identifier: GPL-3.0-or-later
// The page: input pane, protocol, drawings and the exercise pane around the
// core in its Web Worker. Everything the program computes, writes or draws
// comes from the core; the page shows it.

import { Kern, type Anzeige, type Katalogzeile, type Laufergebnis, type Meldung } from './kern';
import { baueEditor, geheZuZeile, markiere, setzeText } from './editor';
import { Protokollansicht } from './protokoll';
import { Ansicht, zeichneSvg, nachDaten, pixelmass, type Geometrie, type Szene } from './bild';

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

// ---- the bundled examples and help pages --------------------------------------

const beispieltexte = import.meta.glob('../../runtime/inputs/*.txt', { query: '?raw', import: 'default', eager: true }) as Record<string, string>;
const beispiele = Object.entries(beispieltexte)
  .map(([pfad, text]) => ({ name: pfad.split('/').pop()!, text }))
  .sort((a, b) => Number(a.name.replace(/\D/g, '')) - Number(b.name.replace(/\D/g, '')));
const vorlage = beispiele.find((b) => b.name === 'Beispiel0.txt')?.text ?? '';

const HILFE: [string, string][] = [
  ['Programmoberfläche', 'hf_Oberflaeche.html'], ['Dateneingabe', 'hf_Eingabe.html'],
  ['Systemberechnung', 'hf_Berechnung.html'], ['Darstellung', 'hf_Darstellung.html'],
  ['Ausgabe', 'hf_Ausgabe.html'], ['Allgemeine Hinweise', 'hf_Hinweise.html'],
  ['Übungen', 'hf_Uebungen.html'], ['Verifikation', 'hf_Verifikation.html'],
];

const FORMATE = ['Format: 1/3', 'Format: 1/2', 'Format: 2/3', 'Format: 1/1', 'Format: 3/2', 'Format: 2/1', 'Format: 3/1'];
const KG = ['N (x)    ', 'Vz (x)   ', 'My (x)   ', 'N-II (x) ', 'Vz-II (x)'];
const VG = ['u (x)   ', 'w (x)   ', '\u03c6 (x)   '];
const WIEDERHERSTELLUNG = 'fravo.wiederherstellung';

// ---- state ---------------------------------------------------------------------

const kern = new Kern();
let katalog: Katalogzeile[] = [];
let dateiname = 'Datensatz.txt';
let geprueft: Laufergebnis | null = null; // the last check or calculation of the text
let textStand = 0; // revision of the input text
let pruefStand = -1; // revision the last run was made of
let laufAktiv = false;
let geometrie: Geometrie | null = null;
let szene: Szene | null = null;
let ansicht: Ansicht | null = null;
let letzteAuskunft: { frage?: string } = {};
// the place of a revealed exercise value, marked in the drawings of the whole system
let stelle: [number, number] | null = null;
interface Protokolllauf {
  bytes: Uint8Array;
  anfaenge: Uint32Array;
  gliederung: { ebene: number; text: string; zeile: number }[];
  automatisch: boolean;
}
const protokollLaeufe: Protokolllauf[] = [];

const anzeige: Anzeige = { code: 'VGS', formatIndex: 3, stab: 0, last: 0, kg: 0, vg: 0, slider: 30 };

// ---- building the page -----------------------------------------------------------

let hinweisZeit = 0;
const editor = baueEditor($('editor'), '', () => {
  textStand++;
  sichereWiederherstellung();
  if (($('automatisch') as HTMLInputElement).checked) planeAutomatisch();
}, (zeile, spalte) => {
  // the hint for the field under the cursor, once the cursor rests
  clearTimeout(hinweisZeit);
  hinweisZeit = window.setTimeout(async () => {
    if (laufAktiv) return;
    const h = await kern.feldhinweis(editor.state.doc.toString(), zeile, spalte);
    zeigeFeldhinweis(h.text);
  }, 120);
});

// "KNOT: Nummer · x [m] · **z [m]** · Neigung [Grad]": the current field bold.
function zeigeFeldhinweis(text: string): void {
  const ziel = $('feldhinweis');
  ziel.replaceChildren();
  text.split('**').forEach((teil, i) => {
    if (!teil) return;
    if (i % 2 === 1) {
      const b = document.createElement('b');
      b.textContent = teil;
      ziel.appendChild(b);
    } else {
      ziel.appendChild(document.createTextNode(teil));
    }
  });
}
const protokoll = new Protokollansicht($('protokoll') as HTMLDivElement);

function fuelle(sel: HTMLSelectElement, texte: string[], wert = 0): void {
  sel.replaceChildren(...texte.map((t, i) => new Option(t, String(i))));
  sel.value = String(Math.min(wert, Math.max(0, texte.length - 1)));
}

fuelle($('format'), FORMATE, 3);
fuelle($('stab'), ['Stab 1  ']);
fuelle($('last'), ['LF 1    ']);
fuelle($('kg'), KG);
fuelle($('vg'), VG);
for (const b of beispiele) ($('beispiele') as HTMLSelectElement).add(new Option(b.name, b.name));
for (const [titel, datei] of HILFE) ($('hilfe') as HTMLSelectElement).add(new Option(titel, datei));

function status(text: string): void {
  $('status').textContent = text;
}

// ---- messages ---------------------------------------------------------------------

function zeigeMeldungen(liste: Meldung[]): void {
  const ul = $('meldungen');
  ul.replaceChildren();
  for (const m of liste) {
    const li = document.createElement('li');
    li.className = m.art === 'Fehlermeldung' ? 'fehler' : m.art === 'Warnmeldung' ? 'warnung' : 'hinweis';
    const kopf = document.createElement('strong');
    kopf.textContent = m.art + (m.zeile > 0 ? ` (Zeile ${m.zeile})` : '');
    const t1 = document.createElement('div');
    t1.textContent = m.tx1;
    const t2 = document.createElement('div');
    t2.className = 'info';
    t2.textContent = m.tx2;
    li.append(kopf, t1, t2);
    if (m.zeile > 0) {
      li.classList.add('mitZeile');
      li.title = 'Zur Zeile ' + m.zeile + ' des Datensatzes';
      li.addEventListener('click', () => geheZuZeile(editor, m.zeile));
    }
    ul.appendChild(li);
  }
  markiere(editor, liste.filter((m) => m.zeile > 0).map((m) => ({ zeile: m.zeile, art: m.art })));
  const erste = liste.find((m) => m.art === 'Fehlermeldung' && m.zeile > 0);
  if (erste) geheZuZeile(editor, erste.zeile);
}

// ---- runs ---------------------------------------------------------------------------

function setzeLaufAktiv(aktiv: boolean): void {
  laufAktiv = aktiv;
  ($('abbrechen') as HTMLButtonElement).disabled = !aktiv;
  for (const id of ['pruefen', 'berechnen']) ($(id) as HTMLButtonElement).disabled = aktiv;
  document.body.classList.toggle('laeuft', aktiv);
}

// Every run appends its protocol, as in the window; an automatic run replaces
// the output of the automatic run before it.
function zeigeProtokoll(r: Laufergebnis, automatisch: boolean): void {
  if (automatisch && protokollLaeufe.length && protokollLaeufe[protokollLaeufe.length - 1].automatisch)
    protokollLaeufe.pop();
  if (r.bytes.length) protokollLaeufe.push({ bytes: r.bytes, anfaenge: r.anfaenge, gliederung: r.gliederung, automatisch });
  let bytes: Uint8Array, anfaenge: Uint32Array;
  const eintraege: { ebene: number; text: string; zeile: number }[] = [];
  if (protokollLaeufe.length <= 1) {
    bytes = protokollLaeufe[0]?.bytes ?? new Uint8Array(0);
    anfaenge = protokollLaeufe[0]?.anfaenge ?? new Uint32Array([0]);
    eintraege.push(...(protokollLaeufe[0]?.gliederung ?? []));
  } else {
    bytes = new Uint8Array(protokollLaeufe.reduce((n, l) => n + l.bytes.length, 0));
    anfaenge = new Uint32Array(protokollLaeufe.reduce((n, l) => n + l.anfaenge.length - 1, 0) + 1);
    // each run's outline counts its own runs from 1; the window counts them
    // through the whole protocol
    let zeilen = 0, zeichen = 0, laeufe = 0;
    for (const l of protokollLaeufe) {
      bytes.set(l.bytes, zeichen);
      for (let i = 1; i < l.anfaenge.length; i++) anfaenge[zeilen + i] = l.anfaenge[i] + zeichen;
      for (const e of l.gliederung)
        eintraege.push({ ...e, text: e.ebene === 0 ? `Lauf ${++laeufe}` : e.text, zeile: e.zeile + zeilen });
      zeilen += l.anfaenge.length - 1;
      zeichen += l.bytes.length;
    }
  }
  protokoll.setze(bytes, anfaenge);
  zeigeGliederung(eintraege);
  if (r.bytes.length) protokoll.geheZu(protokoll.anzahlZeilen() - (r.anfaenge.length - 1));
}

// The outline in two boxes: runs, headings and bars in the first; the load
// situations of the bar chosen there in the second (a large data set has tens
// of thousands of them).
let unterpunkte = new Map<number, { text: string; zeile: number }[]>();
function zeigeGliederung(eintraege: { ebene: number; text: string; zeile: number }[]): void {
  const haupt: { ebene: number; text: string; zeile: number }[] = [];
  unterpunkte = new Map();
  for (const e of eintraege) {
    if (e.ebene <= 2 || haupt.length === 0) {
      haupt.push(e);
    } else {
      const kopf = haupt[haupt.length - 1].zeile;
      if (!unterpunkte.has(kopf)) unterpunkte.set(kopf, []);
      unterpunkte.get(kopf)!.push(e);
    }
  }
  ($('gliederung') as HTMLSelectElement).replaceChildren(new Option('Gliederung …', ''),
    ...haupt.map((e) => new Option('\u00a0\u00a0'.repeat(e.ebene) + e.text, String(e.zeile))));
  const unter = $('gliederungUnter') as HTMLSelectElement;
  unter.replaceChildren();
  unter.hidden = true;
}

async function lauf(art: 'pruefe' | 'berechne', automatisch = false): Promise<Laufergebnis | null> {
  if (laufAktiv) return null;
  const text = editor.state.doc.toString();
  if (!text.trim()) {
    status('Das Eingabefenster ist leer.');
    return null;
  }
  const stand = textStand;
  setzeLaufAktiv(true);
  status(art === 'pruefe' ? 'Plausibilitätsprüfung …' : 'Berechnung …');
  const t0 = performance.now();
  let r: Laufergebnis;
  try {
    r = art === 'pruefe' ? await kern.pruefe(text) : await kern.berechne(text);
  } catch {
    // the worker was ended (Abbrechen without shared memory)
    setzeLaufAktiv(false);
    status('Abgebrochen.');
    zaehleLauf();
    return null;
  }
  setzeLaufAktiv(false);
  const dauer = performance.now() - t0;
  zaehleLauf();
  zeigeMeldungen(r.meldungen);
  if (r.status === 'abgebrochen') {
    status('Abgebrochen.');
    return r;
  }
  if (r.status === 'umgebung') status('Die Prüfung konnte nicht laufen (siehe Meldung).');
  zeigeProtokoll(r, automatisch);
  geprueft = r.lastsituationen ? r : null;
  pruefStand = stand;
  if (geprueft) uebernehmeDatensatz(geprueft);
  const gut = r.status === 'ok';
  status((art === 'pruefe' ? (gut ? 'Prüfung ohne Fehler' : 'Prüfung mit Fehlern')
    : gut ? 'Berechnung abgeschlossen' : r.status === 'unvollstaendig' ? 'Berechnung unvollständig' : 'Berechnung abgebrochen')
    + ` (${dauer.toFixed(0)} ms)`);
  if (geprueft) {
    const z = katalog.find((k) => k.code === anzeige.code);
    if (!z || (z.brauchtErgebnisse && !r.berechnet)) waehle('SYO', true);
    else await zeichne(false);
  }
  return r;
}

// the number of runs that have ended, for whoever waits for one (the tests)
function zaehleLauf(): void {
  document.body.dataset.laeufe = String(Number(document.body.dataset.laeufe ?? 0) + 1);
}

let automatikZeit = 0;
function planeAutomatisch(): void {
  clearTimeout(automatikZeit);
  automatikZeit = window.setTimeout(async () => {
    // a run of an older text gives way
    if (laufAktiv) kern.brichAb();
    while (laufAktiv) await new Promise((gut) => setTimeout(gut, 20));
    await lauf('berechne', true);
  }, 600);
}

kern.onSchritt = (was, nummer, anzahl) => status(`${was}${anzahl > 0 ? ` (${nummer} von ${anzahl})` : ''}`);
kern.onNeustart = () => {
  geprueft = null;
  pruefStand = -1;
};

// ---- the controls of the drawing --------------------------------------------------

function uebernehmeDatensatz(r: Laufergebnis): void {
  const n = r.anzStaebe ?? 1;
  fuelle($('stab'), Array.from({ length: Math.max(1, n) }, (_, i) => `Stab ${i + 1}`), anzeige.stab);
  anzeige.stab = Number(($('stab') as HTMLSelectElement).value);
  const sel = $('last') as HTMLSelectElement;
  sel.replaceChildren();
  let gruppe: HTMLOptGroupElement | null = null;
  (r.lastsituationen ?? []).forEach((l, i) => {
    if (!gruppe || gruppe.label !== l.gruppe) {
      gruppe = document.createElement('optgroup');
      gruppe.label = l.gruppe;
      sel.appendChild(gruppe);
    }
    gruppe.appendChild(new Option(l.name, String(i)));
  });
  const anz = r.lastsituationen?.length ?? 1;
  if (anzeige.last >= anz) anzeige.last = 0;
  sel.value = String(anzeige.last);
  zeigeFragen(r);
}

function baueDarstellungsmenue(): void {
  const sel = $('darstellung') as HTMLSelectElement;
  sel.replaceChildren();
  let gruppe: HTMLOptGroupElement | null = null;
  for (const z of katalog) {
    if (!gruppe || gruppe.label !== z.untermenue) {
      gruppe = document.createElement('optgroup');
      gruppe.label = z.untermenue;
      sel.appendChild(gruppe);
    }
    gruppe.appendChild(new Option(z.eintrag, z.code));
  }
  sel.value = anzeige.code;
}

function setzeSteuerung(z: Katalogzeile | undefined): void {
  const ids = ['format', 'stab', 'last', 'kg', 'vg', 'slider'];
  ids.forEach((id, i) => (($(id) as HTMLSelectElement).disabled = !z || z.steuerung[i] === 0));
  $('massstab').classList.toggle('aus', !z || z.steuerung[5] === 0);
}

function waehle(code: string, ausMenue: boolean): void {
  const z = katalog.find((k) => k.code === code);
  if (!z) return;
  anzeige.code = code;
  ($('darstellung') as HTMLSelectElement).value = code;
  if (ausMenue && z.sliderVorgabe >= 0) anzeige.slider = z.sliderVorgabe;
  void zeichne(ausMenue && z.sliderVorgabe >= 0);
}

function markierteStelle(): [number, number] | null {
  return stelle && katalog.find((k) => k.code === anzeige.code)?.imSystem ? stelle : null;
}

function leinwandgroesse(): [number, number] {
  const r = $('leinwand').getBoundingClientRect();
  return [Math.max(200, Math.min(3840, Math.round(r.width))), Math.max(120, Math.min(2160, Math.round(r.height)))];
}

let zeichenLauf = 0;
async function zeichne(sliderAnpassen: boolean): Promise<void> {
  const z = katalog.find((k) => k.code === anzeige.code);
  setzeSteuerung(z);
  if (!geprueft || laufAktiv) return;
  const nr = ++zeichenLauf;
  const [b, h] = leinwandgroesse();
  const r = await kern.zeichne(anzeige, sliderAnpassen, b, h, true, true);
  if (nr !== zeichenLauf) return;
  const w = $('warnung');
  if (r.fehler || r.warnung) {
    w.hidden = false;
    w.textContent = r.fehler ?? `${r.warnung.tx1}\n${r.warnung.tx2}`;
  } else {
    w.hidden = true;
  }
  if (typeof r.slider === 'number') {
    anzeige.slider = r.slider;
    ($('slider') as HTMLInputElement).value = String(r.slider);
    $('massstab').textContent = r.massstab;
  }
  const info = $('stabinformation');
  info.hidden = !r.stabinformation;
  info.textContent = r.stabinformation ?? '';
  if (!r.szene) return;
  szene = r.szene as Szene;
  geometrie = r.geometrie as Geometrie;
  ansicht = Ansicht.aus(geometrie);
  zeichneSvg($('svg') as unknown as SVGSVGElement, szene, geometrie, ansicht, markierteStelle());
}

($('darstellung') as HTMLSelectElement).addEventListener('change', (e) => waehle((e.target as HTMLSelectElement).value, true));
for (const [id, feld] of [['format', 'formatIndex'], ['stab', 'stab'], ['last', 'last'], ['kg', 'kg'], ['vg', 'vg']] as const)
  $(id).addEventListener('change', (e) => {
    anzeige[feld] = Number((e.target as HTMLSelectElement).value);
    void zeichne(false);
  });
$('slider').addEventListener('input', (e) => {
  anzeige.slider = Number((e.target as HTMLInputElement).value);
  void zeichne(false);
});
$('massstabAnpassen').addEventListener('click', () => void zeichne(true));
$('ansichtZurueck').addEventListener('click', () => {
  if (!geometrie || !szene) return;
  ansicht = Ansicht.aus(geometrie);
  zeichneSvg($('svg') as unknown as SVGSVGElement, szene, geometrie, ansicht, markierteStelle());
});
let groessenZeit = 0;
new ResizeObserver(() => {
  clearTimeout(groessenZeit);
  groessenZeit = window.setTimeout(() => void zeichne(false), 150);
}).observe($('leinwand'));

// ---- values under the cursor, zoom and pan -------------------------------------------

const svg = $('svg') as unknown as SVGSVGElement;
function svgPunkt(e: MouseEvent): [number, number] {
  const p = svg.createSVGPoint();
  p.x = e.clientX;
  p.y = e.clientY;
  const q = p.matrixTransform(svg.getScreenCTM()!.inverse());
  return [q.x, q.y];
}

let auskunftOffen = false;
let auskunftNaechste: MouseEvent | null = null;
async function frageAuskunft(e: MouseEvent): Promise<void> {
  if (!geometrie || !ansicht) return;
  if (auskunftOffen) {
    auskunftNaechste = e;
    return;
  }
  auskunftOffen = true;
  const [x, y] = svgPunkt(e);
  const [dx, dz] = nachDaten(geometrie, ansicht, x, y);
  const [mx, mz] = pixelmass(geometrie, ansicht);
  const a = await kern.auskunft(dx, dz, 8 * Math.abs(mx), 8 * Math.abs(mz));
  letzteAuskunft = a;
  $('cursorwert').textContent = a.text ?? '';
  auskunftOffen = false;
  if (auskunftNaechste) {
    const n = auskunftNaechste;
    auskunftNaechste = null;
    void frageAuskunft(n);
  }
}

let ziehen: { x: number; y: number; a: Ansicht } | null = null;
svg.addEventListener('mousemove', (e) => {
  if (ziehen && geometrie && ansicht) {
    const [x, y] = svgPunkt(e);
    const [mx, mz] = pixelmass(geometrie, ziehen.a);
    const ddx = (x - ziehen.x) * mx, ddz = (y - ziehen.y) * mz * (geometrie.zNachUnten ? 1 : -1);
    ansicht = new Ansicht(ziehen.a.minX - ddx, ziehen.a.minZ - ddz, ziehen.a.maxX - ddx, ziehen.a.maxZ - ddz);
    zeichneSvg(svg, szene!, geometrie, ansicht, markierteStelle());
    return;
  }
  void frageAuskunft(e);
});
svg.addEventListener('mousedown', (e) => {
  if (e.button !== 0 || !ansicht) return;
  const [x, y] = svgPunkt(e);
  ziehen = { x, y, a: ansicht };
});
window.addEventListener('mouseup', () => (ziehen = null));
svg.addEventListener('wheel', (e) => {
  if (!geometrie || !ansicht || !szene) return;
  e.preventDefault();
  const [x, y] = svgPunkt(e);
  const [dx, dz] = nachDaten(geometrie, ansicht, x, y);
  const f = Math.exp(e.deltaY * 0.0015);
  const v = ansicht;
  ansicht = new Ansicht(dx + (v.minX - dx) * f, dz + (v.minZ - dz) * f, dx + (v.maxX - dx) * f, dz + (v.maxZ - dz) * f);
  zeichneSvg(svg, szene, geometrie, ansicht, markierteStelle());
}, { passive: false });
svg.addEventListener('contextmenu', async (e) => {
  await frageAuskunft(e);
  if (!letzteAuskunft.frage) return;
  e.preventDefault();
  const m = $('kontextmenue');
  m.style.left = e.clientX + 'px';
  m.style.top = e.clientY + 'px';
  m.hidden = false;
  m.dataset.frage = letzteAuskunft.frage;
});
window.addEventListener('click', (e) => {
  const m = $('kontextmenue');
  if (!m.hidden && !(e.target instanceof Node && m.contains(e.target))) m.hidden = true;
});
$('alsFrage').addEventListener('click', () => {
  const m = $('kontextmenue');
  m.hidden = true;
  const frage = m.dataset.frage;
  if (!frage) return;
  // into the free text, just above SYST: (the reader skips it; the check reads it)
  const doc = editor.state.doc;
  let pos = 0;
  for (let i = 1; i <= doc.lines; i++)
    if (doc.line(i).text.startsWith('SYST:')) {
      pos = doc.line(i).from;
      break;
    }
  editor.dispatch({ changes: { from: pos, insert: 'FRAGE: ' + frage + '\n' } });
  status('Übungsfrage übernommen: ' + frage + ' (vor SYST:)');
});

// ---- downloads ---------------------------------------------------------------------------

function lade(name: string, blob: Blob): void {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}
const bildname = (endung: string) => dateiname.replace(/\.[^.]*$/, '') + '_' + anzeige.code + endung;
function svgText(): string {
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg);
}
$('svgLaden').addEventListener('click', () => lade(bildname('.svg'), new Blob([svgText()], { type: 'image/svg+xml' })));
$('png').addEventListener('click', () => {
  if (!geometrie) return;
  const bild = new Image();
  const massstab = 2;
  bild.onload = () => {
    const c = document.createElement('canvas');
    c.width = geometrie!.breite * massstab;
    c.height = geometrie!.hoehe * massstab;
    const g = c.getContext('2d')!;
    g.drawImage(bild, 0, 0, c.width, c.height);
    c.toBlob((b) => b && lade(bildname('.png'), b), 'image/png');
  };
  bild.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svgText());
});
$('protokollSpeichern').addEventListener('click', () =>
  lade(dateiname.replace(/\.[^.]*$/, '') + '_Protokoll.txt', new Blob([protokoll.roh() as BlobPart], { type: 'text/plain;charset=utf-8' })));

// ---- files, examples, recovery copy --------------------------------------------------------

// A new data set clears the window, as the window's reset does: both panes,
// the canvas, the boxes of bars and load situations; no drawing is chosen.
function setzeZurueck(): void {
  protokollLaeufe.length = 0;
  protokoll.setze(new Uint8Array(0), new Uint32Array([0]));
  zeigeGliederung([]);
  svg.replaceChildren();
  szene = null;
  geometrie = null;
  ansicht = null;
  $('cursorwert').textContent = '';
  $('warnung').hidden = true;
  $('stabinformation').hidden = true;
  anzeige.code = 'NEW';
  stelle = null;
  anzeige.stab = 0;
  anzeige.last = 0;
  fuelle($('stab'), ['Stab 1']);
  fuelle($('last'), ['LF 1']);
  ($('darstellung') as HTMLSelectElement).value = '';
  geprueft = null;
  pruefStand = -1;
  markiere(editor, []);
  $('meldungen').replaceChildren();
  zeigeFragen({ status: 'ok', meldungen: [], fragen: [], bytes: new Uint8Array(0), anfaenge: new Uint32Array([0]), gliederung: [] }, false);
}

function oeffneText(name: string, text: string): void {
  setzeZurueck();
  dateiname = name;
  setzeText(editor, text);
  document.title = `FRAVO – ${name}`;
  status(`${name} geöffnet.`);
}

$('neu').addEventListener('click', () => oeffneText('Neu.txt', vorlage));
$('beispiele').addEventListener('change', (e) => {
  const s = e.target as HTMLSelectElement;
  const b = beispiele.find((x) => x.name === s.value);
  if (b) oeffneText(b.name, b.text);
  s.value = '';
});
$('oeffnen').addEventListener('click', () => $('datei').click());
$('datei').addEventListener('change', async (e) => {
  const f = (e.target as HTMLInputElement).files?.[0];
  if (!f) return;
  const bytes = new Uint8Array(await f.arrayBuffer());
  let text: string;
  let umgewandelt = false;
  try {
    text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    // data sets of older programs are Latin-1 (Windows-1252)
    text = new TextDecoder('windows-1252').decode(bytes);
    umgewandelt = true;
  }
  oeffneText(f.name, text);
  if (umgewandelt) status(`${f.name} geöffnet (kein UTF-8, als Windows-1252 gelesen).`);
  (e.target as HTMLInputElement).value = '';
});
$('speichern').addEventListener('click', () => {
  const name = prompt('Dateiname des Datensatzes:', dateiname);
  if (!name) return;
  dateiname = name.endsWith('.txt') ? name : name + '.txt';
  lade(dateiname, new Blob([editor.state.doc.toString()], { type: 'text/plain;charset=utf-8' }));
  status(`${dateiname} gespeichert (Download).`);
});
$('hilfe').addEventListener('change', (e) => {
  const s = e.target as HTMLSelectElement;
  if (s.value) window.open('hilfe/' + s.value, '_blank', 'noopener');
  s.value = '';
});

let sicherungZeit = 0;
function sichereWiederherstellung(): void {
  clearTimeout(sicherungZeit);
  sicherungZeit = window.setTimeout(() => {
    try {
      localStorage.setItem(WIEDERHERSTELLUNG, JSON.stringify({ name: dateiname, text: editor.state.doc.toString(), zeit: Date.now() }));
    } catch {
      status('Die Wiederherstellungskopie konnte nicht im Browser gespeichert werden.');
    }
  }, 500);
}

// ---- buttons and keys ---------------------------------------------------------------------

$('pruefen').addEventListener('click', () => void lauf('pruefe'));
$('berechnen').addEventListener('click', () => void lauf('berechne'));
$('abbrechen').addEventListener('click', () => {
  // with shared memory the run stops at its next step and answers; else the
  // worker is ended and the run's promise fails (lauf says so)
  kern.brichAb();
});
$('automatisch').addEventListener('change', (e) => {
  const an = (e.target as HTMLInputElement).checked;
  localStorage.setItem('fravo.automatisch', an ? '1' : '0');
  if (an && pruefStand !== textStand) planeAutomatisch();
});
window.addEventListener('keydown', (e) => {
  if (e.key === 'F5') {
    e.preventDefault();
    void lauf('berechne');
  } else if (e.ctrlKey && !e.shiftKey && e.key.toLowerCase() === 'p') {
    e.preventDefault();
    void lauf('pruefe');
  } else if (e.ctrlKey && e.key.toLowerCase() === 'o') {
    e.preventDefault();
    $('datei').click();
  } else if (e.ctrlKey && e.key.toLowerCase() === 's') {
    e.preventDefault();
    $('speichern').click();
  } else if (e.key === 'Escape' && laufAktiv) {
    $('abbrechen').click();
  }
});

// protocol search and outline
$('suche').addEventListener('keydown', (e) => {
  if (e.key !== 'Enter') return;
  const was = (e.target as HTMLInputElement).value;
  if (!protokoll.suche(was, e.shiftKey)) status(`„${was}“ wurde im Protokoll nicht gefunden.`);
});
$('gliederung').addEventListener('change', (e) => {
  const v = (e.target as HTMLSelectElement).value;
  if (v === '') return;
  protokoll.geheZu(Number(v));
  const unter = $('gliederungUnter') as HTMLSelectElement;
  const liste = unterpunkte.get(Number(v)) ?? [];
  unter.replaceChildren(new Option('Lastsituation …', ''), ...liste.map((u) => new Option(u.text, String(u.zeile))));
  unter.hidden = liste.length === 0;
});
$('gliederungUnter').addEventListener('change', (e) => {
  const v = (e.target as HTMLSelectElement).value;
  if (v !== '') protokoll.geheZu(Number(v));
});
for (const b of document.querySelectorAll<HTMLButtonElement>('#reiter button'))
  b.addEventListener('click', () => {
    for (const x of document.querySelectorAll<HTMLButtonElement>('#reiter button')) {
      x.classList.toggle('aktiv', x === b);
      $(x.dataset.reiter!).hidden = x !== b;
    }
  });

// ---- the exercise pane -------------------------------------------------------------------------

function zeigeFragen(r: Laufergebnis, geprueftesDatensatz = true): void {
  const fragen = r.fragen ?? [];
  const tbody = document.querySelector('#uebung tbody')!;
  const alt = new Map<string, string>();
  for (const tr of tbody.querySelectorAll('tr')) alt.set(tr.dataset.frage!, (tr.querySelector('input') as HTMLInputElement).value);
  tbody.replaceChildren();
  fragen.forEach((f) => {
    const tr = document.createElement('tr');
    tr.dataset.frage = f.text;
    const angaben = [f.einheit, f.bezug, f.toleranz > 0 ? `Toleranz ${String(f.toleranz).replace('.', ',')} %` : ''].filter(Boolean);
    const td1 = document.createElement('td');
    td1.textContent = `„${f.text}“` + (angaben.length ? `  [${angaben.join(', ')}]` : '');
    const td2 = document.createElement('td');
    const inp = document.createElement('input');
    inp.value = alt.get(f.text) ?? '';
    inp.setAttribute('aria-label', 'Antwort zu ' + f.text);
    inp.addEventListener('focus', () => {
      for (const x of tbody.querySelectorAll('tr')) x.classList.toggle('gewaehlt', x === tr);
    });
    td2.appendChild(inp);
    const td3 = document.createElement('td');
    td3.className = 'bewertung';
    tr.append(td1, td2, td3);
    tbody.appendChild(tr);
  });
  const kopf = $('uebungskopf');
  kopf.textContent = !geprueftesDatensatz
    ? 'Die Fragen eines Datensatzes erscheinen hier, sobald er geprüft ist (Plausibilitätsprüfung, Berechnung oder Berechnung / Übung).'
    : fragen.length === 0
    ? 'Dieser Datensatz enthält keine Übungsfragen. Fragen stehen vor SYST: als Zeilen „FRAGE: LF1 My Stab 2 x=3.0“ (siehe Hilfe, Übungen).'
    : `${fragen.length === 1 ? 'Eine Frage' : fragen.length + ' Fragen'}: Werte eintragen (mit oder ohne Einheit), dann „Prüfen“.`
      + (fragen.some((f) => f.ohneLoesung) ? ' Lösungen werden bei dieser Übung nicht gezeigt.' : '');
  ($('loesungZeigen') as HTMLButtonElement).hidden = fragen.some((f) => f.ohneLoesung);
}

async function mitBerechnung(): Promise<boolean> {
  if (geprueft?.berechnet && pruefStand === textStand) return true;
  $('uebungskopf').textContent = 'Die Übung wird berechnet – die Bewertung folgt.';
  const r = await lauf('berechne');
  if (!r || !r.berechnet) {
    $('uebungskopf').textContent = 'Die Berechnung hat kein Ergebnis geliefert (siehe die Meldung) – es wurde nichts bewertet. Nach der Korrektur noch einmal „Prüfen“.';
    return false;
  }
  return true;
}

$('uebungPruefen').addEventListener('click', async () => {
  if (!(await mitBerechnung())) return;
  const zeilen = [...document.querySelectorAll<HTMLTableRowElement>('#uebung tbody tr')];
  const r = await kern.bewerte(zeilen.map((tr) => (tr.querySelector('input') as HTMLInputElement).value));
  zeilen.forEach((tr, i) => {
    const td = tr.querySelector('.bewertung') as HTMLElement;
    td.textContent = r.marken[i]?.marke ?? '';
    td.className = 'bewertung ' + (r.marken[i]?.klasse ?? '');
  });
  $('uebungskopf').textContent = `${r.richtig} von ${zeilen.length} Fragen richtig beantwortet.`;
});
$('loesungZeigen').addEventListener('click', async () => {
  const zeilen = [...document.querySelectorAll<HTMLTableRowElement>('#uebung tbody tr')];
  const i = zeilen.findIndex((tr) => tr.classList.contains('gewaehlt'));
  if (i < 0) {
    $('uebungskopf').textContent = 'Markieren Sie zuerst die Frage, deren Lösung Sie sehen wollen.';
    return;
  }
  if (!(await mitBerechnung())) return;
  const l = await kern.loesung(i);
  const td = zeilen[i].querySelector('.bewertung') as HTMLElement;
  td.textContent = l.text ?? '';
  td.className = 'bewertung loesung';
  if (l.stab && l.stab > 0) {
    anzeige.stab = l.stab - 1;
    ($('stab') as HTMLSelectElement).value = String(anzeige.stab);
  }
  // where the value stands, in the drawing (of the whole system) on the canvas
  stelle = l.ort ?? null;
  if (szene && geometrie && ansicht) zeichneSvg(svg, szene, geometrie, ansicht, markierteStelle());
});
$('antwortenSpeichern').addEventListener('click', () => {
  const zeilen = [...document.querySelectorAll<HTMLTableRowElement>('#uebung tbody tr')];
  const t = zeilen.map((tr) => {
    const v = (tr.querySelector('input') as HTMLInputElement).value.trim();
    return v ? `ANTWORT: „${tr.dataset.frage}“ = ${v}\n` : '';
  }).join('');
  lade(dateiname.replace(/\.[^.]*$/, '') + '.antworten.txt', new Blob([t], { type: 'text/plain;charset=utf-8' }));
});

// ---- start ----------------------------------------------------------------------------------

async function start(): Promise<void> {
  ($('automatisch') as HTMLInputElement).checked = localStorage.getItem('fravo.automatisch') === '1';
  const t0 = performance.now();
  await kern.bereit;
  katalog = await kern.katalog();
  baueDarstellungsmenue();
  setzeSteuerung(katalog.find((k) => k.code === anzeige.code));
  let gesichert: { name: string; text: string } | null = null;
  try {
    gesichert = JSON.parse(localStorage.getItem(WIEDERHERSTELLUNG) ?? 'null');
  } catch {
    gesichert = null;
  }
  if (gesichert && gesichert.text && gesichert.text !== vorlage) {
    oeffneText(gesichert.name, gesichert.text);
    status(`Der Text der letzten Sitzung (${gesichert.name}) wurde wiederhergestellt.`);
  } else {
    oeffneText('Neu.txt', vorlage);
    status(`Bereit (Kern geladen in ${(performance.now() - t0).toFixed(0)} ms).`);
  }
  document.body.dataset.bereit = '1';
}

// for the browser tests: what the page holds
(window as unknown as { fravo: unknown }).fravo = {
  protokoll: () => protokoll.inhalt(),
  szene: () => szene,
  geometrie: () => geometrie,
  kern,
  anzeige,
  text: () => editor.state.doc.toString(),
  setzeText: (t: string) => setzeText(editor, t),
};

void start();
