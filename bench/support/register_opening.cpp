/*
 * Times how long the location register takes to open. Setup runs once: the server hook, a host
 * database logged in with the given parameters, the module's library, and the DBSync against that
 * host. Each iteration runs the baseline, opens the register, and spins the event loop until
 * GridPaint sees the grid's viewport painted. It then checks the row count and destroys the
 * window. Only the opening span becomes the iteration time, and both spans also feed the averaged
 * counters.
 */
#include "bench/support/register_opening.h"

#include "location/U_Localizacao_Novo.h"
#include "module/Biblioteca.h"
#include "platform/db/database.h"
#include "server/zepra_server.h"

#include <QApplication>
#include <chrono>

namespace {

// Tells when the list's grid has been painted.
class GridPaint : public QObject {
public:
    GridPaint() { qApp->installEventFilter(this); }
    ~GridPaint() override { qApp->removeEventFilter(this); }
    bool painted = false;

private:
    // Returns false so the paint still reaches the viewport and is only noted. The null test
    // covers paints that arrive before the register window exists.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The filter runs before the paint; the loop turn that delivered it
        // returns once the paint is done.
        if (event->type() == QEvent::Paint && F_Localizacao_Novo && object == F_Localizacao_Novo->DBGrid_Table->viewport())
            painted = true;
        return false;
    }
};

}  // namespace

void MeasureRegisterOpening(benchmark::State& state, const NameValueList& login, int rows, const std::function<size_t()>& baseline)
{
    ZepraServer::Install();
    TDatabase host(nullptr, Session());
    host.SetDatabaseName(QStringLiteral("bench_host"));
    host.Params() = login;
    host.Open();
    CarregaBiblioteca();
    // The parameter text is kept in a local QByteArray so the pointer passed to DBSync stays valid
    // during the call.
    const QByteArray parameters = host.Params().Text().toUtf8();
    DBSync(0, host.Handle(), parameters.constData());

    using Clock = std::chrono::steady_clock;
    double baselineSeconds = 0, openingSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(baseline());
        const auto middle = Clock::now();
        // Made fresh each iteration, after the baseline has run, so a paint from an earlier window
        // can never count.
        GridPaint grid;
        executa_localizacao(0, 0);
        while (!grid.painted) QCoreApplication::processEvents(QEventLoop::AllEvents);
        const auto end = Clock::now();

        if (F_Localizacao_Novo->TB_Localizacao->RecordCount() != rows) state.SkipWithError("the register does not hold every location");
        delete F_Localizacao_Novo.data();
        // Flushing deferred deletes here ends the window's cleanup inside this iteration, so
        // nothing is left over when the next one starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const double seconds = std::chrono::duration<double>(end - middle).count();
        // Only the span from the call to the first paint is reported, so the baseline does not
        // affect the benchmark's own time.
        state.SetIterationTime(seconds);
        openingSeconds += seconds;
        baselineSeconds += std::chrono::duration<double>(middle - start).count();
    }
    LibExit();
    DescarregaBiblioteca();

    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = baselineSeconds / iterations * 1000;
    state.counters["opening_ms"] = openingSeconds / iterations * 1000;
    // For example, 300 ms to open against a 150 ms baseline gives a ratio of 2.
    state.counters["ratio"] = openingSeconds / baselineSeconds;
}
