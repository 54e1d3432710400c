#pragma once

// Qt tells a screen reader of every caret that moves, also in a field that has
// no focus, such as a field that the clear command empties. Orca, handling its
// events a moment later, finds the field focused by then and moves its own focus
// there quietly, taking the caret for the focus; the focus that follows into
// the field then goes unspoken. A caret is shown only where the focus is, so
// only that one is told.
void InstallCaretFilter();
