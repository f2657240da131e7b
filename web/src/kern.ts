// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the core: calls into the Web Worker, one after the other,
// each answered by its promise. Cancel sets the worker's flag where the page is
// cross-origin isolated (SharedArrayBuffer); elsewhere the worker is ended and
// a new one started, which then knows no data set until the next check.

export interface Meldung {
  art: 'Fehlermeldung' | 'Warnmeldung' | 'Hinweis';
  tx1: string;
  tx2: string;
  zeile: number;
  darstellung: string;
}

export interface Frage {
  text: string;
  einheit: string;
  bezug: string;
  toleranz: number;
  zeile: number;
  ohneLoesung: boolean;
}

export interface Laufergebnis {
  status: 'ok' | 'eingabefehler' | 'umgebung' | 'abgebrochen' | 'speicher' | 'unvollstaendig';
  bytes: Uint8Array; // the protocol, UTF-8
  meldungen: Meldung[];
  berechnet?: boolean;
  anzStaebe?: number;
  lastsituationen?: { name: string; gruppe: string }[];
  fragen?: Frage[];
  // read in the worker: where the protocol's lines start, and its outline
  anfaenge: Uint32Array;
  gliederung: { ebene: number; text: string; zeile: number }[];
}

export interface Katalogzeile {
  code: string;
  untermenue: string;
  eintrag: string;
  steuerung: number[]; // Format, Stab, Last, KG, VG, Maßstab
  sliderVorgabe: number;
  sliderZeichnet: boolean;
  formatVorgabe: number;
  brauchtErgebnisse: boolean;
  imSystem: boolean;
  nurZweiteOrdnung: boolean;
}

export interface Anzeige {
  code: string;
  formatIndex: number;
  stab: number;
  last: number;
  kg: number;
  vg: number;
  slider: number;
}

type Antwort = { id: number; ergebnis?: string; objekt?: unknown; fehler?: string; schritt?: { was: string; nummer: number; anzahl: number } };

export class Kern {
  private worker!: Worker;
  private naechste = 1;
  private offen = new Map<number, { gut: (t: any) => void; schlecht: (e: Error) => void }>();
  private flagge: Int32Array | null = null;
  bereit!: Promise<void>;
  onSchritt: (was: string, nummer: number, anzahl: number) => void = () => {};
  // the worker was replaced (after a cancel without shared memory)
  onNeustart: () => void = () => {};

  constructor() {
    this.starte();
  }

  private starte(): void {
    this.worker = new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });
    if (globalThis.crossOriginIsolated && typeof SharedArrayBuffer !== 'undefined')
      this.flagge = new Int32Array(new SharedArrayBuffer(4));
    this.worker.onmessage = (e: MessageEvent<Antwort>) => {
      const a = e.data;
      if (a.schritt) {
        this.onSchritt(a.schritt.was, a.schritt.nummer, a.schritt.anzahl);
        return;
      }
      const o = this.offen.get(a.id);
      if (!o) return;
      this.offen.delete(a.id);
      if (a.fehler !== undefined) o.schlecht(new Error(a.fehler));
      else o.gut(a.objekt ?? a.ergebnis ?? '');
    };
    this.bereit = this.roh('bereit').then(() => undefined);
  }

  private roh(art: string, ...args: unknown[]): Promise<any> {
    const id = this.naechste++;
    return new Promise((gut, schlecht) => {
      this.offen.set(id, { gut, schlecht });
      this.worker.postMessage({ id, art, args, flagge: this.flagge?.buffer });
    });
  }

  private async json<T>(art: string, ...args: unknown[]): Promise<T> {
    const r = await this.roh(art, ...args);
    return (typeof r === 'string' ? JSON.parse(r) : r) as T;
  }

  pruefe(text: string) { return this.json<Laufergebnis>('pruefe', text); }
  berechne(text: string) { return this.json<Laufergebnis>('berechne', text); }
  katalog() { return this.json<Katalogzeile[]>('katalog'); }
  // The drawing for a canvas of breite × hoehe pixels; anordnen: its labels
  // laid out, messen: with the widths of the page's font (else estimated, as
  // fravo-batch --bild … .json writes them).
  zeichne(a: Anzeige, sliderAnpassen: boolean, breite: number, hoehe: number, anordnen = true, messen = false) {
    return this.json<any>('zeichne', a.code, a.formatIndex, a.stab, a.last, a.kg, a.vg, a.slider,
      sliderAnpassen, breite, hoehe, anordnen, messen);
  }
  auskunft(x: number, z: number, tolX: number, tolZ: number) {
    return this.json<{ art?: string; nr?: number; x?: number; text?: string; frage?: string; satz?: string }>(
      'auskunft', x, z, tolX, tolZ);
  }
  bewerte(antworten: string[]) {
    return this.json<{ berechnet: boolean; marken: { marke: string; klasse: string }[]; richtig: number }>(
      'bewerteAntworten', antworten);
  }
  feldhinweis(text: string, zeile: number, spalte: number) {
    return this.json<{ text: string }>('feldhinweis', text, zeile, spalte);
  }
  loesung(i: number) {
    return this.json<{ text?: string; stab?: number; x?: number; knoten?: number; ort?: [number, number] }>('loesungZeigen', i);
  }

  // Cancels the running call; true when the worker was replaced.
  brichAb(): boolean {
    if (this.flagge) {
      Atomics.store(this.flagge, 0, 1);
      return false;
    }
    this.worker.terminate();
    for (const o of this.offen.values()) o.schlecht(new Error('abgebrochen'));
    this.offen.clear();
    this.starte();
    this.onNeustart();
    return true;
  }
}
