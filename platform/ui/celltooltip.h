#pragma once

class QAbstractItemView;
class QHelpEvent;

// A cell whose text its column cuts (or the window's edge, or a line break)
// shows its whole text as a tooltip when the mouse rests on it; a cell shown
// whole shows none. For a view's tooltip event; always handles it.
void ShowCutCellText(const QAbstractItemView& view, const QHelpEvent& event);
