/*
 * Describes the demo server's contents as a list of DemoRows, one per table, and writes them into
 * an SQLite database. Each Fill helper appends its tables in the fixed order that DemoData
 * returns. FillDemoData builds one numbered-bind INSERT per table with DemoRows::Insert and runs
 * it for every row. All of this happens inside a single transaction that is rolled back and
 * rethrown on any failure. Dates are computed from Clock::Now() when DemoData runs.
 */
#include "server/demo_data.h"

#include "platform/base/datetime.h"
#include "server/company_logo.h"
#include "server/sql_runner.h"

#include <QDateTime>
#include <sqlite3.h>

namespace ZepraServer {

namespace {

void FillSettings(QVector<DemoRows>& into)
{
    // Each entry is {schema, table, columns, rows}. The column list comes from splitting the text
    // on ', ', so the names must be separated by exactly a comma and one space.
    into.append({"ZEPRA", "SERVIDOR_PARAMETRO", QStringLiteral("NOME, VALOR").split(QStringLiteral(", ")),
               {{"EMPRESA_CORRENTE", "1"}, {"RELOGIO_DESLOCAMENTO_SEGUNDOS", "0"}}});
    // The single account row uses the demo user and password constants from demo_data.h.
    into.append({"ZEPRA", "CONTA_SERVIDOR", QStringLiteral("USUARIO, SENHA").split(QStringLiteral(", ")),
               {{kDemoUser, kDemoPassword}}});
}

// Patterns are regular expressions searched in the technical message; %1..%9
// in the text take the pattern's captures.
void FillUserMessages(QVector<DemoRows>& into)
{
    // Matches three double-quoted names joined by dots and captures only the third. For
    // "ZEPRA_FRO"."LOCALIZACAO"."DESCRICAO" the message's %1 is DESCRICAO.
    const QString column = QStringLiteral(R"re("[^"]*"\."[^"]*"\."([^"]*)")re");
    // Row 4 captures three groups (column, actual and maximum length) for %1 to %3, and row 5's
    // [34] matches both 03113 and 03114. An ORA-01031 message such as 'SELECT on table X' matches
    // rows 17, 21 and 22 alike, and the narrower patterns carry the lower SEQUENCIA numbers. In
    // row 21, 'DROP on owner of table X' gives %1 DROP and %2 X.
    into.append({"ZEPRA", "MENSAGEM_ERRO", QStringLiteral("SEQUENCIA, PADRAO, MENSAGEM").split(QStringLiteral(", ")),
        {
            {1, "ORA-00001", "Registro já cadastrado: já existe um registro com este código."},
            {2, QStringLiteral(R"(ORA-01400: cannot insert NULL into \()") + column, "O campo %1 é obrigatório e não foi preenchido."},
            {3, QStringLiteral(R"(ORA-01407: cannot update \()") + column, "O campo %1 é obrigatório e não foi preenchido."},
            {4, QStringLiteral("ORA-12899: value too large for column ") + column + QStringLiteral(R"( \(actual: (\d+), maximum: (\d+)\))"),
             "O valor informado para o campo %1 é grande demais: tem %2 caracteres e o máximo permitido é %3."},
            {5, "ORA-0311[34]",
             "A conexão com o servidor foi perdida. O que foi digitado continua na tela: tente de novo; "
             "o sistema volta a se conectar assim que o servidor responder."},
            {6, "ORA-02292", "Este registro não pode ser excluído porque existem outros registros que dependem dele."},
            {7, "ORA-02291", "O registro relacionado não foi encontrado. Verifique os códigos informados."},
            {8, "ORA-00054", "O registro está em uso por outro usuário. Aguarde alguns instantes e tente novamente."},
            {9, "ORA-01722", "Valor numérico inválido: informe apenas números."},
            {10, "ORA-01861", "Data inválida."},
            {11, "ORA-01017", "Usuário ou senha inválidos."},
            {12, "Field '(.*)' must have a value", "O campo %1 deve ser preenchido."},
            {13, "Record/Key deleted", "Este registro não existe mais: outro usuário o excluiu ou mudou o seu código depois que você o viu."},
            {14, "Record changed by another user",
             "Outro usuário alterou este registro depois que você o viu, e nada foi gravado nem excluído. "
             "Numa alteração, o que você digitou continua na tela: cancele para ver a versão atual."},
            {15, R"(ORA-01031: insufficient privileges: \w+ on sequence (\S+))",
             "Você não tem permissão para obter códigos novos (sequência %1). Peça ao administrador do servidor ZEPRA que inclua seu usuário no papel zepra_usuario."},
            {16, R"(ORA-01031: insufficient privileges: \w+ on function (\S+))", "Você não tem permissão para executar a rotina %1. Peça ao administrador do servidor ZEPRA que inclua seu usuário no papel zepra_usuario."},
            {17, R"(ORA-01031: insufficient privileges: SELECT on \w+ (\S+))", "Você não tem permissão para consultar %1. Peça ao administrador do servidor ZEPRA que inclua seu usuário no papel zepra_usuario."},
            {18, R"(ORA-01031: insufficient privileges: INSERT on \w+ (\S+))", "Você não tem permissão para incluir registros em %1. Peça ao administrador do servidor ZEPRA que inclua seu usuário no papel zepra_usuario."},
            {19, R"(ORA-01031: insufficient privileges: UPDATE on \w+ (\S+))", "Você não tem permissão para alterar registros de %1. Peça ao administrador do servidor ZEPRA que inclua seu usuário no papel zepra_usuario."},
            {20, R"(ORA-01031: insufficient privileges: DELETE on \w+ (\S+))", "Você não tem permissão para excluir registros de %1. Peça ao administrador do servidor ZEPRA que inclua seu usuário no papel zepra_usuario."},
            {21, R"(ORA-01031: insufficient privileges: (\w+) on (?:owner of )?\w+ (\S+))",
             "Você não tem permissão para este comando (%1) sobre %2: só o dono do servidor ZEPRA cria, altera, exclui ou esvazia objetos."},
            {22, "ORA-01031", "Você não tem permissão para esta operação no servidor ZEPRA."},
        }});
}

void FillCompanies(QVector<DemoRows>& into)
{
    // Company 1 stores its logo behind the 8-byte header, company 3 stores the bare bitmap and
    // company 2 stores a null value, so both stored layouts and the missing logo all appear.
    into.append({"ZEPRA_FIS", "EMPRESA", QStringLiteral("CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CIDADE, UF, LOGOTIPO").split(QStringLiteral(", ")),
               {
                   {1, "Transportes Serra Azul Ltda", "Serra Azul", "12.345.678/0001-90", "Belo Horizonte", "MG", DemoLogo(true)},
                   {2, "Comércio de Peças Ltda", "Peças & Cia", "23.456.789/0001-01", "Contagem", "MG", QVariant()},
                   {3, "Expresso Vale do Aço S.A.", "Vale do Aço", "34.567.890/0001-12", "Ipatinga", "MG", DemoLogo(false)},
               }});
}

// Flags are stored inverted: 0 = yes, 1 = no.
void FillLocations(QVector<DemoRows>& into)
{
    // Each row is code, description and the three flags in column order. Location 1 (0, 1, 0)
    // allows tire mounting, does not ask for a removal reason and appears in the management
    // report.
    const QVector<SqlRow> locations = {
        {1, "Almoxarifado Central", 0, 1, 0},     {2, "Recapagem", 1, 0, 0},
        {3, "Oficina Pátio 2", 0, 0, 1},          {4, "Sucata", 1, 0, 0},
        {5, "Estoque de Pneus Novos", 0, 1, 0},   {6, "Borracharia", 0, 0, 1},
        {7, "Em Trânsito", 1, 1, 1},              {8, "Veículo em Operação", 0, 0, 0},
        {9, "Garantia do Fabricante", 1, 0, 0},   {10, "Conserto Externo", 1, 0, 1},
        {11, "Vulcanização", 1, 0, 1},            {12, "Oficina Pátio 1", 0, 0, 1},
        {13, "Depósito de Usados", 0, 1, 0},      {14, "Aguardando Inspeção", 1, 1, 0},
        {15, "Filial São Paulo", 0, 1, 0},        {16, "Filial Belo Horizonte", 0, 1, 0},
        {17, "Reserva Técnica", 0, 1, 1},         {18, "Descarte Ambiental", 1, 0, 0},
        {19, "Laboratório de Testes", 1, 0, 1},   {20, "Pátio de Manobras", 0, 1, 1},
    };
    into.append({"ZEPRA_FRO", "LOCALIZACAO", QStringLiteral("CODIGO_LOCALIZACAO, DESCRICAO, PERMITE_MONTAGEM_PNEU, SOLICITA_MOTIVO_RETIRADA, EMITE_RELATORIO_GERENCIAL").split(QStringLiteral(", ")),
               locations});
    // The sequence's last value is the row count, 20, which matches the highest location code
    // because the codes run from 1 to 20 without gaps.
    into.append({"ZEPRA_FRO", "SEQUENCIA", {"NOME", "ULTIMO_VALOR"}, {{"LOCALIZACAO", static_cast<int>(locations.size())}}});
}

// The online accounting's entries on a location: deleting that location is
// refused with ORA-20100 CTB_ONLINE (see the README).
void FillAccountingEntries(QVector<DemoRows>& into)
{
    // day(n) is the start of the day n days before Clock::Now(), so these entries fall 5, 3 and 1
    // days before the day DemoData runs.
    const QDate today = Clock::Now().date();
    auto day = [&](int daysAgo) { return today.addDays(-daysAgo).startOfDay(); };
    // All three entries point at kDemoAccountedLocation, which is location 11, Vulcanização, in
    // FillLocations.
    into.append({"ZEPRA_FRO", "LOCALIZACAO_CONTABIL", QStringLiteral("CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, CODIGO_LOCALIZACAO").split(QStringLiteral(", ")),
               {
                   {1, day(5), 104410, "Nota Fiscal de Serviço", "NFS 2291", kDemoAccountedLocation},
                   {1, day(3), 104477, "Requisição de Material", "REQ 5498", kDemoAccountedLocation},
                   {1, day(1), 104590, "Transferência de Pneu", "TR 0412", kDemoAccountedLocation},
               }});
}

// Accounting dates are days, without a time.
void FillPendingInconsistencies(QVector<DemoRows>& into)
{
    const QDate today = Clock::Now().date();
    auto day = [&](int daysAgo) { return today.addDays(-daysAgo).startOfDay(); };
    const QString longDescription = QStringLiteral(
        "A requisição de material não pôde ser contabilizada: a conta de débito do centro de custo 4100 "
        "(Manutenção de Frota - Pneus) está bloqueada para lançamentos no período, e a conta de crédito do "
        "almoxarifado central não tem contrapartida definida no plano de contas vigente. Verifique o cadastro "
        "do centro de custo, libere o período contábil ou informe uma conta substituta e processe a "
        "contabilização novamente.");
    // The rows fall two days ago (the first two), yesterday and today, and their keys grow with
    // the date.
    into.append({"ZEPRA_FIS", "INCONSISTENCIA_PENDENTE", QStringLiteral("CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO").split(QStringLiteral(", ")),
               {
                   {1, day(2), 104522, "Nota Fiscal de Entrada", "NF 18734",
                    "Conta contábil de estoque não cadastrada para o grupo de produto 12 (Pneus)."},
                   {1, day(2), 104523, "Nota Fiscal de Entrada", "NF 18735",
                    "Centro de custo 4100 inativo na data do lançamento."},
                   {1, day(1), 104588, "Requisição de Material", "REQ 5521", longDescription},
                   {1, day(0), 104601, "Baixa de Pneu", "BX 0093",
                    "Histórico padrão 77 sem conta de contrapartida definida para a localização 11 (Vulcanização)."},
               }});
}

}  // namespace

// The order of the Fill calls is the order in which FillDemoData inserts the tables.
QVector<DemoRows> DemoData()
{
    QVector<DemoRows> rows;
    FillSettings(rows);
    FillUserMessages(rows);
    FillCompanies(rows);
    FillLocations(rows);
    FillAccountingEntries(rows);
    FillPendingInconsistencies(rows);
    return rows;
}

QString DemoRows::Insert(const QString& into, const QString& bindPrefix) const
{
    QStringList binds;
    // Binds are numbered from 1 in column order. Columns A, B with prefix '?' give INSERT INTO x
    // (A, B) VALUES (?1, ?2), which are SQLite's numbered parameters.
    for (int i = 1; i <= columns.size(); ++i) binds << bindPrefix + QString::number(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(into, columns.join(QStringLiteral(", ")), binds.join(QStringLiteral(", ")));
}

void FillDemoData(sqlite3* db)
{
    // BEGIN runs before the try, so a failure to start the transaction is never followed by a
    // ROLLBACK.
    RunScript(db, QStringLiteral("BEGIN"));
    try {
        for (const DemoRows& table : DemoData()) {
            // Only the schema is double-quoted, as in "ZEPRA_FRO".LOCALIZACAO. The statement is
            // built once per table and reused for every row.
            const QString insert = table.Insert(QStringLiteral("\"%1\".%2").arg(table.schema, table.table), QStringLiteral("?"));
            for (const SqlRow& row : table.rows) RunSql(db, insert, row);
        }
        RunScript(db, QStringLiteral("COMMIT"));
    } catch (...) {
        // The rollback's own result is ignored, so the exception that is rethrown is always the
        // original one.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace ZepraServer
