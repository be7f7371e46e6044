// The tire location register over a million locations, from the call of
// executa_localizacao: its first painted screen, then (the window being up
// and the rest of the keys still being read) Ctrl+End to the last row, and
// the scrollbar dragged to the middle, each to its painted screen.
// Baselines, timed in the same iteration: the locations' keys read straight
// through SQLite's C API, and what a Qt developer would assemble instead,
// QSqlTableModel + QTableView over the same table, to its first paint.
// On a shared PostgreSQL server: the first screen beside the same keys read
// through libpq.
#include "bench/support/heap_in_use.h"
#include "bench/support/million_locations.h"
#include "bench/support/million_locations_postgres.h"
#include "bench/support/register_opening.h"
#include "location/U_Localizacao_Novo.h"
#include "module/Biblioteca.h"
#include "platform/db/database.h"
#include "server/zepra_server.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlTableModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }


// Runs the event loop until a widget has been painted after `act`; returns
// the time that took, `act` included.
double UntilPainted(const std::function<QWidget*()>& act)
{
    struct Paint : QObject {
        QWidget* widget = nullptr;
        bool painted = false;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            // The filter runs before the paint; the loop turn that delivered
            // it returns once the paint is done.
            if (event->type() == QEvent::Paint && widget && object == widget) painted = true;
            return false;
        }
    } paint;
    qApp->installEventFilter(&paint);
    const auto start = Clock::now();
    paint.widget = act();
    while (!paint.painted) QCoreApplication::processEvents(QEventLoop::AllEvents);
    const double seconds = Seconds(start, Clock::now());
    qApp->removeEventFilter(&paint);
    return seconds;
}

// QSqlTableModel + QTableView over the locations, to their first paint.
double QtFirstScreen(const QString& serverDir)
{
    const QString name = QStringLiteral("qt_baseline");
    double seconds = 0;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(QDir(serverDir).filePath(QStringLiteral("ZEPRA_FRO.db")));
        QTableView* view = nullptr;
        QSqlTableModel* model = nullptr;
        seconds = UntilPainted([&] {
            database.open();
            model = new QSqlTableModel(nullptr, database);
            model->setTable(QStringLiteral("LOCALIZACAO"));
            model->setSort(0, Qt::AscendingOrder);
            model->select();
            view = new QTableView;
            view->setModel(model);
            view->resize(640, 480);
            view->show();
            return view->viewport();
        });
        delete view;
        delete model;
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return seconds;
}

void BM_ExecutaLocalizacao(benchmark::State& state)
{
    const MillionLocations& server = MillionLocations::Instance();
    ZepraServer::Install();
    TDatabase host(nullptr, Session());
    host.SetDatabaseName(QStringLiteral("bench_host"));
    host.Params() = ZepraServer::DemoLogin(server.Directory());
    host.Open();
    CarregaBiblioteca();
    const QByteArray parameters = host.Params().Text().toUtf8();
    DBSync(0, host.Handle(), parameters.constData());

    double keysSeconds = 0, qtSeconds = 0, openSeconds = 0, lastSeconds = 0, middleSeconds = 0;
    double bytesPerRow = 0;
    bool stillReading = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(server.ReadKeysThroughSqlite());
        keysSeconds += Seconds(start, Clock::now());
        qtSeconds += QtFirstScreen(server.Directory());

        const size_t heapBefore = HeapInUse();
        const double open = UntilPainted([] {
            executa_localizacao(0, 0);
            return F_Localizacao_Novo->DBGrid_Table->viewport();
        });
        TTable* table = F_Localizacao_Novo->TB_Localizacao;
        QTableView* grid = F_Localizacao_Novo->DBGrid_Table;
        // the first screen knows every row: the count, and the scrollbar's range
        const QScrollBar* bar = grid->verticalScrollBar();
        if (table->RecordCount() != MillionLocations::Rows() || bar->maximum() + bar->pageStep() != MillionLocations::Rows())
            state.SkipWithError("the first screen does not know every location");
        stillReading = stillReading && table->ReadingKeys();

        lastSeconds += UntilPainted([grid] {
            QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QApplication::sendEvent(grid, &end);
            return grid->viewport();
        });
        if (table->RecNo() != MillionLocations::Rows()) state.SkipWithError("Ctrl+End did not reach the last row");
        middleSeconds += UntilPainted([grid] {
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
            return grid->viewport();
        });
        while (table->ReadingKeys()) QCoreApplication::processEvents();
        bytesPerRow = static_cast<double>(HeapInUse() - heapBefore) / table->RecordCount();

        delete F_Localizacao_Novo.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.SetIterationTime(open);
        openSeconds += open;
    }
    LibExit();
    DescarregaBiblioteca();

    const double iterations = static_cast<double>(state.iterations());
    state.counters["keys_ms"] = keysSeconds / iterations * 1000;
    state.counters["qt_ms"] = qtSeconds / iterations * 1000;
    state.counters["opening_ms"] = openSeconds / iterations * 1000;
    state.counters["last_row_ms"] = lastSeconds / iterations * 1000;
    state.counters["middle_ms"] = middleSeconds / iterations * 1000;
    state.counters["ratio_to_keys"] = openSeconds / keysSeconds;
    state.counters["ratio_to_qt"] = openSeconds / qtSeconds;
    state.counters["last_row_ratio"] = lastSeconds / keysSeconds;
    state.counters["middle_ratio"] = middleSeconds / keysSeconds;
    state.counters["bytes_per_row"] = bytesPerRow;
    state.counters["keys_still_read"] = stillReading ? 1 : 0;   // 1: the jumps ran before the keys were all read
}

void BM_ExecutaLocalizacaoPostgres(benchmark::State& state)
{
    const MillionLocationsPostgres& server = MillionLocationsPostgres::Instance();
    if (!server.Why().isEmpty()) {
        state.SkipWithError(server.Why().toStdString().c_str());
        return;
    }
    MeasureRegisterOpening(state, server.Login(), MillionLocationsPostgres::kRows, [&] { return server.ReadKeysThroughLibpq(); });
}

}  // namespace

BENCHMARK(BM_ExecutaLocalizacao)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ExecutaLocalizacaoPostgres)->UseManualTime()->Unit(benchmark::kMillisecond);
