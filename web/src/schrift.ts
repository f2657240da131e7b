// SPDX-License-Identifier: GPL-3.0-or-later
// The font of the drawings: the worker measures label widths with it, the SVG
// draws with it.
export const SCHRIFT = '"DejaVu Sans", "Liberation Sans", Arial, sans-serif';
