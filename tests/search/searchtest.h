#pragma once
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "tests/support/libraryfixture.h"

#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The library loaded and synchronised over a fresh demo server (20
// locations, codes 1 to 20); failures that reach the application's
// exception hook are collected in `errors`.
class SearchTest : public LibraryTest {
protected:
    SearchTest();

    // Runs `steps` once `dialog` is up and active, before `open` returns.
    static void WhenUp(QWidget* dialog, std::function<void()> steps);
    // The statement as its lines.
    static QStringList Lines(TQuery* query);
    // The values of one grid column, as shown.
    static QStringList Column(const TCustomDBGrid* grid, int column);
    // Clicks a column title with the mouse.
    static void ClickTitle(TCustomDBGrid* grid, int column);
    // Replaces the text of an edit box as a user types it.
    static void Type(QWidget* box, const QString& text);

    QStringList errors;
};
