// SPDX-License-Identifier: GPL-3.0-or-later
// The input pane: CodeMirror 6 with line numbers, the block keywords of a data
// set highlighted, and the messages of the last check marked on their lines.

import { EditorState, StateEffect, StateField, RangeSetBuilder } from '@codemirror/state';
import { EditorView, Decoration, DecorationSet, keymap, lineNumbers, highlightActiveLine,
  highlightActiveLineGutter, drawSelection } from '@codemirror/view';
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import { searchKeymap, highlightSelectionMatches } from '@codemirror/search';
import { StreamLanguage, syntaxHighlighting, HighlightStyle } from '@codemirror/language';
import { tags } from '@lezer/highlight';

export const SCHLUESSELWOERTER = ['SYST:', 'KNOT:', 'MATE:', 'QUER:', 'STAB:', 'LAFA:', 'SLAS:', 'KLAS:', 'RBED:',
  'VBED:', 'LAKO:', 'EFLI:', 'EWKO:', 'IMPF:', 'ENDE:'];

const datensatz = StreamLanguage.define<{ vorSyst: boolean }>({
  startState: () => ({ vorSyst: true }),
  token(stream, zustand) {
    if (stream.sol()) {
      for (const w of SCHLUESSELWOERTER)
        if (stream.match(w)) {
          if (w === 'SYST:') zustand.vorSyst = false;
          return 'keyword';
        }
      if (zustand.vorSyst && (stream.match('FRAGE:') || stream.match('UEBUNG:') || stream.match('ANTWORT:')))
        return 'keyword';
      if (zustand.vorSyst) {
        stream.skipToEnd();
        return 'comment';
      }
    }
    if (stream.match(/^-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?(?=\s|$)/)) return 'number';
    stream.next();
    return null;
  },
});

const stil = HighlightStyle.define([
  { tag: tags.keyword, color: '#0000c0', fontWeight: 'bold' },
  { tag: tags.comment, color: '#707070', fontStyle: 'italic' },
  { tag: tags.number, color: '#006000' },
]);

export interface Markierung {
  zeile: number;
  art: 'Fehlermeldung' | 'Warnmeldung' | 'Hinweis';
}

const setzeMarken = StateEffect.define<Markierung[]>();
const markenFeld = StateField.define<DecorationSet>({
  create: () => Decoration.none,
  update(marken, tr) {
    marken = marken.map(tr.changes);
    for (const e of tr.effects)
      if (e.is(setzeMarken)) {
        const b = new RangeSetBuilder<Decoration>();
        const zeilen = [...e.value].filter((m) => m.zeile >= 1 && m.zeile <= tr.state.doc.lines)
          .sort((a, c) => a.zeile - c.zeile);
        let vorige = 0;
        for (const m of zeilen) {
          if (m.zeile === vorige) continue;
          vorige = m.zeile;
          const l = tr.state.doc.line(m.zeile);
          b.add(l.from, l.from, Decoration.line({
            attributes: { class: m.art === 'Fehlermeldung' ? 'zeile-fehler' : m.art === 'Warnmeldung' ? 'zeile-warnung' : 'zeile-hinweis' },
          }));
        }
        marken = b.finish();
      }
    return marken;
  },
  provide: (f) => EditorView.decorations.from(f),
});

// geaendert: the text changed; cursor: the cursor moved (line 1-based, byte of
// the line 0-based, as the core counts).
export function baueEditor(eltern: HTMLElement, text: string, geaendert: () => void,
  cursor: (zeile: number, spalte: number) => void = () => {}): EditorView {
  return new EditorView({
    parent: eltern,
    state: EditorState.create({
      doc: text,
      extensions: [
        lineNumbers(), highlightActiveLineGutter(), highlightActiveLine(), drawSelection(), history(),
        highlightSelectionMatches(), datensatz, syntaxHighlighting(stil), markenFeld,
        keymap.of([...defaultKeymap, ...historyKeymap, ...searchKeymap]),
        EditorView.updateListener.of((u) => {
          if (u.docChanged) geaendert();
          if (u.docChanged || u.selectionSet) {
            const kopf = u.state.selection.main.head;
            const l = u.state.doc.lineAt(kopf);
            cursor(l.number, new TextEncoder().encode(l.text.slice(0, kopf - l.from)).length);
          }
        }),
        EditorView.theme({ '&': { height: '100%' }, '.cm-scroller': { fontFamily: 'monospace' } }),
      ],
    }),
  });
}

export function markiere(v: EditorView, marken: Markierung[]): void {
  v.dispatch({ effects: setzeMarken.of(marken) });
}

// Puts the cursor on the line and shows it.
export function geheZuZeile(v: EditorView, zeile: number): void {
  const n = Math.max(1, Math.min(zeile, v.state.doc.lines));
  const l = v.state.doc.line(n);
  v.dispatch({ selection: { anchor: l.from, head: l.to }, effects: EditorView.scrollIntoView(l.from, { y: 'center' }) });
  v.focus();
}

export function setzeText(v: EditorView, text: string): void {
  v.dispatch({ changes: { from: 0, to: v.state.doc.length, insert: text } });
}
