// The search dialogs over a million locations: each dialog's Open, and a
// "Contendo" search, until the grid has painted its first screen.
// Baseline, timed in the same iteration: the same statement, as the server
// maps it, run through SQLite's C API until it has given a screen of rows.
// Then the jumps in the grid, to the last row and to the middle, held
// against the keys read through SQLite's C API.
#include "bench/support/heap_in_use.h"
#include "bench/support/million_locations.h"
#include "module/Biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/sqlite/dialect.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "server/schema_connection.h"
#include "server/zepra_server.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kScreenRows = 20;

const QString kLocais = QStringLiteral("SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO");
const QString kLocaisOrdenados = kLocais + QStringLiteral(" ORDER BY DESCRICAO");

// The statement the dialogs wrap around a caller's text.
QString Esqueleto(const QString& caller, const QString& where = {}, const QString& orderBy = {})
{
    QString sql = QStringLiteral("SELECT * FROM (\n") + caller + QStringLiteral("\n)\n/* Clausula WHERE */\n");
    if (!where.isEmpty()) sql += where + u'\n';
    sql += QStringLiteral("/* Clausula ORDER BY */\n");
    if (!orderBy.isEmpty()) sql += orderBy + u'\n';
    return sql;
}

// The baseline's connection, opened as the server opens its own.
class Baseline {
public:
    explicit Baseline(const QString& dir) : connection_(dir, SqliteConnection::Schemas(), SchemaConnection::Files::MustExist) {}

    // Steps the statement until a screen of rows; returns the rows read.
    int FirstScreen(const QString& oracleSql, const QString& wordSearch = {}) const
    {
        const SqliteStatement statement = TranslateOracleSql(oracleSql, ServerRoutines()).statements.first();
        sqlite3_stmt* prepared = nullptr;
        const QByteArray text = statement.sql.toUtf8();
        sqlite3_prepare_v2(connection_.Handle(), text.constData(), -1, &prepared, nullptr);
        const QByteArray bound = wordSearch.toUtf8();
        for (int i = 0; i < statement.bindNames.size(); ++i)
            sqlite3_bind_text(prepared, i + 1, bound.constData(), -1, SQLITE_TRANSIENT);
        int rows = 0;
        while (rows < kScreenRows && sqlite3_step(prepared) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(prepared, 1));
            ++rows;
        }
        sqlite3_finalize(prepared);
        return rows;
    }

private:
    SchemaConnection connection_;
};

// Calls `painted` once, on the loop turn after the widget's next paint.
class NextPaint : public QObject {
public:
    NextPaint(QWidget* widget, std::function<void()> painted) : widget_(widget), painted_(std::move(painted))
    {
        widget_->installEventFilter(this);
    }
    ~NextPaint() override { widget_->removeEventFilter(this); }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && painted_) {
            QTimer::singleShot(0, this, std::move(painted_));
            painted_ = nullptr;
        }
        return false;
    }
    QWidget* widget_;
    std::function<void()> painted_;
};

// The library loaded and synchronised over the million-location server.
struct Library {
    Library() : baseline(MillionLocations::Instance().Directory())
    {
        ZepraServer::Install();
        host.SetDatabaseName(QStringLiteral("bench_host"));
        host.Params() = ZepraServer::DemoLogin(MillionLocations::Instance().Directory());
        host.Open();
        CarregaBiblioteca();
        const QByteArray parameters = host.Params().Text().toUtf8();
        DBSync(0, host.Handle(), parameters.constData());
    }
    ~Library()
    {
        LibExit();
        DescarregaBiblioteca();
    }
    TDatabase host{nullptr, Session()};
    Baseline baseline;
};

// One measured step against its baseline, iteration by iteration.
struct Ratio {
    double baselineSeconds = 0, dialogSeconds = 0;
    void Report(benchmark::State& state) const
    {
        const double iterations = static_cast<double>(state.iterations());
        state.counters["baseline_ms"] = baselineSeconds / iterations * 1000;
        state.counters["dialog_ms"] = dialogSeconds / iterations * 1000;
        state.counters["ratio"] = dialogSeconds / baselineSeconds;
    }
};

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// Made on first use, freed before the application.
std::unique_ptr<Library> theLibrary;

Library& TheLibrary()
{
    if (!theLibrary) {
        theLibrary = std::make_unique<Library>();
        qAddPostRoutine([] { theLibrary.reset(); });   // run as the application begins to go
    }
    return *theLibrary;
}

// From the call of Open (or, with `search`, from the search once the dialog
// is up) until the grid has painted; the dialog then cancels.
template <class Dialog>
void Measure(benchmark::State& state, Dialog* dialog, const std::function<void()>& open, const std::function<void()>& search,
             const QString& baselineSql, const QString& wordSearch = {})
{
    Library& library = TheLibrary();
    Ratio ratio;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (library.baseline.FirstScreen(baselineSql, wordSearch) == 0) state.SkipWithError("the baseline read no row");
        const auto middle = Clock::now();
        Clock::time_point from = middle, end;
        std::unique_ptr<NextPaint> paint;
        const auto finish = [&] {
            end = Clock::now();
            dialog->B_Cancela->Click();
        };
        paint = std::make_unique<NextPaint>(dialog->DBGrid1->viewport(), [&] {
            if (!search) return finish();
            // The dialog is up: now the search, to its own first paint.
            QTimer::singleShot(0, [&] {
                paint = std::make_unique<NextPaint>(dialog->DBGrid1->viewport(), finish);
                from = Clock::now();
                search();
                dialog->DBGrid1->viewport()->update();
            });
        });
        open();
        state.SetIterationTime(Seconds(from, end));
        ratio.dialogSeconds += Seconds(from, end);
        ratio.baselineSeconds += Seconds(start, middle);
    }
    ratio.Report(state);
}

}  // namespace

namespace {

void BM_PesquisaGlobalOpen(benchmark::State& state)
{
    const QString sql = kLocais + QStringLiteral(" WHERE DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO");
    TheLibrary();
    Measure(state, F_PesquisaGlobal.data(), [&] {
        F_PesquisaGlobal->Query->SQL().Clear();
        F_PesquisaGlobal->Query->SQL().Add(sql);
        F_PesquisaGlobal->ColunaRetorno = 1;
        F_PesquisaGlobal->ExibePesquisa = true;
        F_PesquisaGlobal->Open();
    }, nullptr, sql, QStringLiteral("%%"));
}

void BM_PesquisaGlobal2Open(benchmark::State& state)
{
    TheLibrary();
    Measure(state, F_PesquisaGlobal2.data(), [] { F_PesquisaGlobal2->Open(kLocaisOrdenados, 1, 2, 1, true); }, nullptr,
            Esqueleto(kLocaisOrdenados));
}

void BM_PesquisaGlobal5Open(benchmark::State& state)
{
    const QString caller = QStringLiteral("SELECT ROWID, CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO");
    TheLibrary();
    Measure(state, F_PesquisaGlobal5.data(), [&] { F_PesquisaGlobal5->Open(caller, 2, 3, 3, true, QStringLiteral("DESCRICAO")); },
            nullptr, Esqueleto(caller, {}, QStringLiteral("ORDER BY \"DESCRICAO\"")));
}

// A value held by 11 of the million locations: the server reads them all.
const QString kValor = QStringLiteral("Local 99999");

void BM_PesquisaGlobal2Contendo(benchmark::State& state)
{
    TheLibrary();
    TF_PesquisaGlobal2* dialog = F_PesquisaGlobal2;
    Measure(state, dialog, [&] { dialog->Open(kLocais, 1, 2, 1, true); },
            [&] {
                dialog->RadioIdentico->SetChecked(true);
                dialog->Word_Search->SetText(kValor);
                dialog->B_Pesquisa->Click();
            },
            Esqueleto(kLocais, QStringLiteral("WHERE \"DESCRICAO\" LIKE '%") + kValor + QStringLiteral("%' ")));
}

void BM_PesquisaGlobal5Contendo(benchmark::State& state)
{
    TheLibrary();
    TF_PesquisaGlobal5* dialog = F_PesquisaGlobal5;
    Measure(state, dialog, [&] { dialog->Open(kLocais, 1, 2, 3, true, QString()); },
            [&] {
                dialog->RadioMaiuscula->SetChecked(true);
                dialog->Word_Search->SetText(kValor);
                try {
                    dialog->B_Localiza->Click();
                } catch (const EAbort&) {   // eleven rows: the silent stop
                }
            },
            Esqueleto(kLocais, QStringLiteral("WHERE Upper(\"DESCRICAO\") LIKE '%LOCAL 99999%' ")));
}

// Runs each step in turn once the dialog's grid has painted, each timed
// from its start to the grid's next paint; then `done` and the dialog cancels.
template <class Dialog>
QVector<double> StepsUntilPainted(Dialog* dialog, const std::function<void()>& open, const QVector<std::function<void()>>& steps,
                                  const std::function<void()>& done)
{
    QWidget* viewport = dialog->DBGrid1->viewport();
    QVector<double> seconds;
    Clock::time_point from;
    std::unique_ptr<NextPaint> paint;
    std::function<void(int)> after = [&](int step) {
        paint = std::make_unique<NextPaint>(viewport, [&, step] {
            if (step > 0) seconds.append(Seconds(from, Clock::now()));
            if (step == steps.size()) {
                done();
                dialog->B_Cancela->Click();
                return;
            }
            QTimer::singleShot(0, [&, step] {
                after(step + 1);
                from = Clock::now();
                steps[step]();
                viewport->update();
            });
        });
    };
    after(0);
    open();
    return seconds;
}


// Ctrl+End in the dialog's grid once its first screen is up, to the painted
// last row, then the scrollbar moved to the middle, to its painted rows;
// each held against the keys read through SQLite's C API. The memory is
// what the heap holds more with the dialog open at the middle than before
// its Open, per row of the result.
void MeasureJumps(benchmark::State& state, const QString& caller)
{
    TheLibrary();
    TF_PesquisaGlobal2* dialog = F_PesquisaGlobal2;
    TCustomDBGrid* grid = dialog->DBGrid1;
    double keysSeconds = 0, lastSeconds = 0, middleSeconds = 0, bytesPerRow = 0;
    bool firstScreenCounted = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(MillionLocations::Instance().ReadKeysThroughSqlite());
        keysSeconds += Seconds(start, Clock::now());
        malloc_trim(0);
        const size_t before = HeapInUse();
        const QVector<double> seconds = StepsUntilPainted(
            dialog, [&] { dialog->Open(caller, 1, 2, 1, true); },
            {[&] {
                 firstScreenCounted = firstScreenCounted && grid->Rows() == MillionLocations::Rows();
                 QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                 QApplication::sendEvent(grid, &end);
             },
             [&] {
                 if (dialog->Query->RecNo() != MillionLocations::Rows()) state.SkipWithError("Ctrl+End did not reach the last row");
                 grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
             }},
            [&] {
                const int shown = grid->rowAt(grid->viewport()->height() / 2);
                const int middle = grid->verticalScrollBar()->value() + shown;
                if (qAbs(middle - MillionLocations::Rows() / 2) > 100 || grid->model()->data(grid->model()->index(shown, 0)).toString().isEmpty())
                    state.SkipWithError("the middle rows are not shown");
                // the largest: the first time, the grid's header grows its sections too
                bytesPerRow = qMax(bytesPerRow, static_cast<double>(HeapInUse() - before) / MillionLocations::Rows());
            });
        if (seconds.size() != 2) return state.SkipWithError("the dialog did not paint each step");
        state.SetIterationTime(seconds[0]);
        lastSeconds += seconds[0];
        middleSeconds += seconds[1];
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["keys_ms"] = keysSeconds / iterations * 1000;
    state.counters["last_row_ms"] = lastSeconds / iterations * 1000;
    state.counters["middle_ms"] = middleSeconds / iterations * 1000;
    state.counters["last_row_ratio"] = lastSeconds / keysSeconds;
    state.counters["middle_ratio"] = middleSeconds / keysSeconds;
    state.counters["bytes_per_row"] = bytesPerRow;
    state.counters["first_screen_counted"] = firstScreenCounted ? 1 : 0;   // 1: the first screen knew every row
}

// The caller's statement as it comes: the server gives its first rows at
// once, so the rows far away are counted and read by their position.
void BM_PesquisaGlobal2Last(benchmark::State& state) { MeasureJumps(state, kLocais); }

// Sorted by a column without an index: every restart sorts again, so the
// query steps its cursor to the rows instead.
void BM_PesquisaGlobal2LastOrdenado(benchmark::State& state) { MeasureJumps(state, kLocaisOrdenados); }

}  // namespace

BENCHMARK(BM_PesquisaGlobal2Last)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PesquisaGlobal2LastOrdenado)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PesquisaGlobalOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PesquisaGlobal2Open)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PesquisaGlobal5Open)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PesquisaGlobal2Contendo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PesquisaGlobal5Contendo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
