// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing's display list (the JSON of the core) as SVG: the plot area with
// its grid and axes, polylines, filled areas, rectangles, labels in their boxes
// with leader lines, markers, the title and the note of an empty drawing. The
// core has laid the labels out for the canvas and gives the plot area and the
// view; zoom and pan change only the view, text keeps its size.

import { SCHRIFT } from './schrift';

export interface Geometrie {
  faktor: number;
  breite: number;
  hoehe: number;
  raender: [number, number, number, number]; // links, oben, rechts, unten (px)
  ansicht: [number, number, number, number]; // minX, minZ, maxX, maxZ
  zNachUnten: boolean;
  titelzeilen: string[];
  xTeilung: Teilung;
  zTeilung: Teilung;
  gitter: boolean;
}

interface Teilung {
  abstand: number;
  nebenabstand: number;
  format: string;
  von: number;
  bis: number;
}

type P = [number, number];
export interface Szene {
  titel: string;
  xBeschriftung: string;
  zBeschriftung: string;
  hinweis: string;
  linien: { punkte: P[]; farbe: string; breite: number; stil: string; deckkraft: number }[];
  marker: { punkt: P; art: string; farbe: string; breite: number; deckkraft: number }[];
  beschriftungen: {
    text: string; anker: P; position: P; box: [number, number, number, number] | null;
    flaechenfarbe: string; deckkraft: number; rand: number; kursiv: boolean; fuehrungslinie: boolean;
  }[];
  rechtecke: { ecke: P; breite: number; hoehe: number; gefuellt: boolean; flaechenfarbe: string; randfarbe: string; deckkraft: number }[];
  flaechen: { punkte: P[]; farbe: string; deckkraft: number }[];
}

const NS = 'http://www.w3.org/2000/svg';
const PT = 80 / 72; // pixels per point, as the core lays out
const HINTERGRUND = 'rgb(234,234,242)';
const STANDARDFLAECHE = 'rgb(76,114,176)';

function farbe(name: string): string {
  return name === '' ? STANDARDFLAECHE : name;
}

function el(name: string, attr: Record<string, string | number>, eltern?: Element): SVGElement {
  const e = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attr)) e.setAttribute(k, String(v));
  if (eltern) eltern.appendChild(e);
  return e;
}

// Tick spacing 1, 2 or 5 × 10^n for about n ticks over the range.
function schritt(bereich: number, n: number): number {
  const roh = bereich / Math.max(1, n);
  const p = Math.pow(10, Math.floor(Math.log10(roh)));
  const m = roh / p;
  return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * p;
}

function teilstrichtext(v: number, t: Teilung, s: number): string {
  if (t.format) return t.format.replace(/%d/, String(Math.round(v)));
  const stellen = Math.max(0, -Math.floor(Math.log10(s) + 1e-9));
  return v.toFixed(stellen).replace(/^-0(\.0*)?$/, '0$1');
}

export class Ansicht {
  constructor(public minX: number, public minZ: number, public maxX: number, public maxZ: number) {}
  static aus(g: Geometrie): Ansicht {
    return new Ansicht(...g.ansicht);
  }
}

// Draws the scene into the svg element for the geometry and the view; stelle:
// a place to mark (the revealed value of an exercise), in drawing units.
export function zeichneSvg(svg: SVGSVGElement, s: Szene, g: Geometrie, v: Ansicht, stelle?: [number, number] | null): void {
  svg.replaceChildren();
  const B = g.breite, H = g.hoehe;
  const [rl, ro, rr, ru] = g.raender;
  const fb = B - rl - rr, fh = H - ro - ru;
  svg.setAttribute('viewBox', `0 0 ${B} ${H}`);
  svg.setAttribute('font-family', SCHRIFT);
  const px = (x: number) => rl + ((x - v.minX) / (v.maxX - v.minX)) * fb;
  const pz = (z: number) =>
    g.zNachUnten ? ro + ((z - v.minZ) / (v.maxZ - v.minZ)) * fh : ro + ((v.maxZ - z) / (v.maxZ - v.minZ)) * fh;
  // the scale of the view the labels were laid out for
  const b0 = Ansicht.aus(g);
  const sx = (b0.maxX - b0.minX) / fb, sz = (b0.maxZ - b0.minZ) / fh;

  el('rect', { x: 0, y: 0, width: B, height: H, fill: 'white' }, svg);
  const clipId = 'flaeche' + Math.random().toString(36).slice(2);
  const defs = el('defs', {}, svg);
  el('rect', { x: rl, y: ro, width: fb, height: fh }, el('clipPath', { id: clipId }, defs));
  el('rect', { x: rl, y: ro, width: fb, height: fh, fill: HINTERGRUND }, svg);

  // grid and tick labels
  const achsen = el('g', { 'font-size': 9 * PT, fill: 'rgb(60,60,60)' }, svg);
  const teile = (t: Teilung, min: number, max: number, pixel: number, waagrecht: boolean) => {
    let s0 = t.abstand > 0 ? t.abstand : schritt(max - min, pixel / 90);
    // a fixed spacing is thinned to fit
    while ((max - min) / s0 > pixel / 18) s0 *= 2;
    const lo = Math.ceil(min / s0 - 1e-9), hi = Math.floor(max / s0 + 1e-9);
    for (let i = lo; i <= hi && hi - lo < 500; i++) {
      const w = i * s0;
      const p = waagrecht ? px(w) : pz(w);
      if (g.gitter)
        el('line', waagrecht ? { x1: p, y1: ro, x2: p, y2: ro + fh } : { x1: rl, y1: p, x2: rl + fb, y2: p },
          achsen).setAttribute('stroke', 'white');
      if (w < t.von - 1e-9 || w > t.bis + 1e-9) continue;
      const txt = el('text', waagrecht
        ? { x: p, y: ro + fh + 14, 'text-anchor': 'middle' }
        : { x: rl - 5, y: p + 4, 'text-anchor': 'end' }, achsen);
      txt.textContent = teilstrichtext(w, t, s0);
    }
  };
  teile(g.xTeilung, v.minX, v.maxX, fb, true);
  teile(g.zTeilung, Math.min(v.minZ, v.maxZ), Math.max(v.minZ, v.maxZ), fh, false);
  const xl = el('text', { x: rl + fb / 2, y: H - 8, 'text-anchor': 'middle', 'font-size': 10 * PT }, svg);
  xl.textContent = s.xBeschriftung;
  const zl = el('text', { x: 14, y: ro + fh / 2, 'text-anchor': 'middle', 'font-size': 10 * PT,
    transform: `rotate(-90 14 ${ro + fh / 2})` }, svg);
  zl.textContent = s.zBeschriftung;

  const inhalt = el('g', { 'clip-path': `url(#${clipId})` }, svg);
  const punkte = (ps: P[]) => ps.map(([x, z]) => `${px(x).toFixed(2)},${pz(z).toFixed(2)}`).join(' ');
  for (const f of s.flaechen)
    el('polygon', { points: punkte(f.punkte), fill: farbe(f.farbe), 'fill-opacity': f.deckkraft }, inhalt);
  for (const r of s.rechtecke) {
    const x1 = px(r.ecke[0]), x2 = px(r.ecke[0] + r.breite);
    const z1 = pz(r.ecke[1]), z2 = pz(r.ecke[1] + r.hoehe);
    el('rect', {
      x: Math.min(x1, x2), y: Math.min(z1, z2), width: Math.abs(x2 - x1), height: Math.abs(z2 - z1),
      fill: r.gefuellt ? farbe(r.flaechenfarbe) : 'none', 'fill-opacity': r.deckkraft,
      stroke: r.randfarbe === '' ? 'none' : r.randfarbe, 'stroke-opacity': r.deckkraft,
    }, inhalt);
  }
  for (const l of s.linien) {
    el('polyline', {
      points: punkte(l.punkte), fill: 'none', stroke: farbe(l.farbe), 'stroke-width': l.breite * PT,
      'stroke-opacity': l.deckkraft, 'stroke-linejoin': 'round',
      ...(l.stil === 'gestrichelt' ? { 'stroke-dasharray': `${4 * l.breite * PT} ${2 * l.breite * PT}` } : {}),
    }, inhalt);
  }
  // labels: their box as laid out, in pixels of the original view, at the place
  // the text starts now
  for (const b of s.beschriftungen) {
    if (!b.box) continue;
    const bw = Math.abs(b.box[2] - b.box[0]) / sx, bh = Math.abs(b.box[3] - b.box[1]) / sz;
    const links = px(Math.min(b.box[0], b.box[2]));
    const oben = g.zNachUnten ? pz(Math.min(b.box[1], b.box[3])) : pz(Math.max(b.box[1], b.box[3]));
    const gr = el('g', {}, inhalt);
    if (b.fuehrungslinie) {
      const ax = px(b.anker[0]), az = pz(b.anker[1]);
      const cx = Math.max(links, Math.min(ax, links + bw)), cz = Math.max(oben, Math.min(az, oben + bh));
      el('line', { x1: ax, y1: az, x2: cx, y2: cz, stroke: 'rgb(80,80,80)', 'stroke-opacity': 0.8, 'stroke-width': 1 }, gr);
    }
    el('rect', { x: links, y: oben, width: bw, height: bh, fill: b.flaechenfarbe, 'fill-opacity': b.deckkraft,
      stroke: 'black', 'stroke-opacity': b.deckkraft, 'stroke-width': 1 }, gr);
    const zeilen = b.text.split('\n');
    const rand = b.rand * PT;
    const zh = (bh - 2 * rand) / zeilen.length;
    const t = el('text', { x: links + rand, 'font-size': 10 * PT, ...(b.kursiv ? { 'font-style': 'italic' } : {}) }, gr);
    zeilen.forEach((z, i) => {
      const ts = el('tspan', { x: links + rand + 1, y: oben + rand + zh * (i + 1) - zh * 0.22 }, t);
      ts.textContent = z;
    });
  }
  for (const m of s.marker) {
    const x = px(m.punkt[0]), z = pz(m.punkt[1]);
    const c = farbe(m.farbe), w = m.breite * PT, r = 3.5 * PT;
    const st = { stroke: c, 'stroke-width': w, 'stroke-opacity': m.deckkraft };
    if (m.art === 'plus') el('path', { d: `M${x - r},${z}H${x + r}M${x},${z - r}V${z + r}`, ...st }, inhalt);
    else if (m.art === 'kreuz') el('path', { d: `M${x - r},${z - r}L${x + r},${z + r}M${x - r},${z + r}L${x + r},${z - r}`, ...st }, inhalt);
    else if (m.art === 'kreis') el('circle', { cx: x, cy: z, r, fill: 'white', ...st }, inhalt);
    else if (m.art === 'extrem') el('circle', { cx: x, cy: z, r: 0.7 * r, fill: c, 'fill-opacity': m.deckkraft, ...st }, inhalt);
    else el('rect', { x: x - 0.5, y: z - 0.5, width: 1, height: 1, fill: c }, inhalt);
  }
  if (stelle)
    el('circle', { cx: px(stelle[0]), cy: pz(stelle[1]), r: 9, fill: 'none', stroke: 'red', 'stroke-width': 2.5,
      class: 'stelle' }, inhalt);
  // title (one or two lines) and the note of an empty drawing
  g.titelzeilen.forEach((z, i) => {
    const t = el('text', { x: rl + fb / 2, y: 18 + i * 16, 'text-anchor': 'middle', 'font-size': 13 * PT * 0.9 }, svg);
    t.textContent = z;
  });
  if (s.hinweis) {
    const t = el('text', { x: rl + fb / 2, y: ro + fh * 0.125, 'text-anchor': 'middle', 'font-size': 12 * PT }, svg);
    t.textContent = s.hinweis;
  }
  el('rect', { x: rl, y: ro, width: fb, height: fh, fill: 'none', stroke: 'rgb(200,200,210)' }, svg);
}

// The view point of a pixel of the svg element's viewBox.
export function nachDaten(g: Geometrie, v: Ansicht, x: number, y: number): [number, number] {
  const [rl, ro, rr, ru] = g.raender;
  const fb = g.breite - rl - rr, fh = g.hoehe - ro - ru;
  const dx = v.minX + ((x - rl) / fb) * (v.maxX - v.minX);
  const dz = g.zNachUnten ? v.minZ + ((y - ro) / fh) * (v.maxZ - v.minZ) : v.maxZ - ((y - ro) / fh) * (v.maxZ - v.minZ);
  return [dx, dz];
}

// The data units of a pixel in x and z.
export function pixelmass(g: Geometrie, v: Ansicht): [number, number] {
  const [rl, ro, rr, ru] = g.raender;
  return [(v.maxX - v.minX) / (g.breite - rl - rr), (v.maxZ - v.minZ) / (g.hoehe - ro - ru)];
}
