// Printing the location listing of 10,000 rows to a PDF, against the code one
// would write without the report engine (the baseline): walk the same table
// and draw the same texts with QPdfWriter directly.
#include "location/U_Relatorio_Localizacao.h"
#include "platform/base/datetime.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/report/printers.h"
#include "server/zepra_server.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both the seeded rows and the items counted per iteration come from this value, since the INSERT
// below takes it as its upper bound.
constexpr int kRows = 10000;
// With 10,000 rows that makes 213 pages: 212 full pages take 9,964 rows and the last holds 36.
constexpr int kRowsPerPage = 47;   // what fits between the listing's header and footer

// The temporary directory is declared first, so it is built before the database and table and
// destroyed after them.
struct Server {
    QTemporaryDir dir;
    TDatabase database;
    TTable table;

    Server()
    {
        ZepraServer::Install();
        ZepraServer::CreateDemo(dir.path(), false);
        database.SetDatabaseName("data_base");
        database.Params() = ZepraServer::DemoLogin(dir.path());
        // The accounting rows are cleared before the locations themselves.
        Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO_CONTABIL");   // the accounting would refuse the wipe
        Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO");
        // The recursive CTE counts 1 to kRows; row 7, for instance, gets code 7 and its
        // description ends in 7.
        Execute(QString("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) "
                        "WITH RECURSIVE n(i) AS (SELECT 1 FROM DUAL UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "SELECT i, 'Localização de pneus ' || i FROM n")
                    .arg(kRows));
        table.SetDatabaseName("Data_Base");
        table.SetTableName("ZEPRA_FRO.LOCALIZACAO");
        // Opened once here and shared by every iteration of both benchmarks; the direct writer
        // rewinds it with First.
        table.Open();
        // Names a file inside the temporary directory, so it is removed with the directory.
        qputenv("ZEPRA_PDF_PRINTER", dir.filePath("listagem.pdf").toUtf8());
    }

    // Each call builds its own TQuery on the named database and runs the statement without reading
    // any result.
    void Execute(const QString& sql)
    {
        TQuery query;
        query.SetDatabaseName("Data_Base");
        query.SQL().Add(sql);
        query.ExecSQL();
    }
};

// A function-local static, so the seeding happens once, on the first call from whichever benchmark
// runs first.
Server& TheServer()
{
    static Server server;
    return server;
}

void BM_ListingReport(benchmark::State& state)
{
    Server& server = TheServer();
    // Makes the printer list empty for every Print that follows.
    Printers::SetSystemSource([] { return SystemPrinterList{}; });
    for (auto _ : state) {
        // A new report per iteration, so building it is inside the timing.
        TF_Relatorio_Localizacao relatorio(&server.table);
        relatorio.Print();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
// Registers the report benchmark, which prints through TF_Relatorio_Localizacao over the same open
// table that BM_DirectPdfWriter draws by hand.
BENCHMARK(BM_ListingReport)->Unit(benchmark::kMillisecond);

QFont ReportFont(const char* family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

// The same texts at the same places, pages and fonts, drawn by hand.
void BM_DirectPdfWriter(benchmark::State& state)
{
    Server& server = TheServer();
    const QString path = server.dir.filePath("direto.pdf");
    const QFont title = ReportFont("Tahoma", 14);
    const QFont text = ReportFont("Arial", 10);
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        // Device units per millimetre; at 1200 dpi one millimetre is about 47.24 units.
        const double mm = writer.resolution() / 25.4;
        // Measured on the writer, so widths come out in the same units as mm.
        const QFontMetricsF metrics(text, &writer);
        TTable& table = server.table;
        int row = 0;
        // Each iteration rewinds the shared table, which the previous one left at Eof.
        for (table.First(); !table.Eof(); table.Next(), ++row) {
            const int line = row % kRowsPerPage;
            if (line == 0) {
                // No newPage before the first row, because the writer already starts with a page.
                if (row > 0)
                    writer.newPage();
                painter.setFont(title);
                painter.drawText(QPointF(120 * mm, 20 * mm), "Relatório Localização Agregados  ");
                painter.setFont(text);
                painter.drawText(QPointF(10.79 * mm, 31 * mm), "Código");
                painter.drawText(QPointF(22.7 * mm, 31 * mm), "Descrição");
                painter.drawText(QPointF(9.47 * mm, 278 * mm), "Rezuraredi Zuvivi Vudozirared");
                painter.drawText(QPointF(138.85 * mm, 278 * mm), "Emissão:");
                // The clock is read again on every page.
                painter.drawText(QPointF(154.46 * mm, 278 * mm), FormatDateTimeGeneral(ToDateTime(Clock::Now())));
                painter.drawText(QPointF(187.27 * mm, 278 * mm), "Página:");
                painter.drawText(QPointF(198 * mm, 278 * mm), QString::number(row / kRowsPerPage + 1));
            }
            // The last line of a page, 46, sits at 37 + 46 × 5.03 = 268.38 mm, above the footer at
            // 278 mm.
            const double y = (37 + line * 5.03) * mm;
            const QString code = table.FieldByName("CODIGO_LOCALIZACAO")->AsString();
            // Right-aligns the code so that it ends at 21.11 mm, by subtracting its width.
            painter.drawText(QPointF(21.11 * mm - metrics.horizontalAdvance(code), y), code);
            painter.drawText(QPointF(23.76 * mm, y), table.FieldByName("DESCRICAO")->AsString());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DirectPdfWriter)->Unit(benchmark::kMillisecond);

}
