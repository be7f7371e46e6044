#pragma once
#include <QPixmap>

// Small button pictures drawn at run time, as two-part pictures (normal,
// then disabled) side by side, each part size × size pixels.
enum class TStockGlyph { New, Edit, Delete, Print, Filter, Exit, Ok, Cancel };

QPixmap StockGlyph(TStockGlyph glyph, int size);
