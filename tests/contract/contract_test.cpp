// What the module and its callers may count on from a ZEPRA server, checked
// on both kinds: the dialect, the routines, the rules and the error codes.
#include "tests/contract/test_servers.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Fixture that runs once for each server kind. connection_ and server_ come from ServerTest, and
// each of the three helpers below opens its own cursor through connection_->Select.
class ServerContract : public ServerTest {
protected:
    // Gives the first column of the first row, or an invalid QVariant when the query returns no
    // rows; any later rows are left unread.
    QVariant Value(const QString& sql, const QVector<DbBind>& binds = {})
    {
        auto cursor = connection_->Select(sql, binds);
        return cursor->Next() ? cursor->Value(0) : QVariant();
    }
    // The result's column names and its first value.
    std::pair<QStringList, QVariant> Result(const QString& sql, const QVector<DbBind>& binds = {})
    {
        QStringList names;
        auto cursor = connection_->Select(sql, binds);
        for (const DbColumn& column : cursor->Columns()) names << column.name;
        // The names are taken from Columns() before Next() is called, so they are known even for
        // an empty result, whose value is then an invalid QVariant.
        return {names, cursor->Next() ? cursor->Value(0) : QVariant()};
    }
    // Counts rows by calling Next() until it is false, so the whole result is fetched.
    int RowCount(const QString& sql, const QVector<DbBind>& binds = {})
    {
        auto cursor = connection_->Select(sql, binds);
        int rows = 0;
        while (cursor->Next()) ++rows;
        return rows;
    }
};

// One query for DialectQueriesGiveTheSameColumnsAndValues: the names its columns must have and the
// value it must give first, on either server.
struct QueryCase {
    const char* sql;
    // Bind names are written without the colon; one case binds "P" to :p, so a name must match
    // whatever its case.
    QVector<DbBind> binds;
    QStringList columns;   // the result's column names
    QVariant first;        // the first value of the first row
};

// Column naming checked here: an unquoted alias or column comes back upper-cased (NOME,
// RAZAO_SOCIAL, V), and a quoted alias keeps its case (Descricao). An expression without an alias
// is named by its upper-cased text, such as COUNT(*), MAX(CODIGO_LOCALIZACAO), SYSDATE or
// ZEPRA.PKG_ZEPRA.GET_EMPRESA.
TEST_P(ServerContract, DialectQueriesGiveTheSameColumnsAndValues)
{
    // Counts and codes are expected as qint64. The two mensagem_erro cases turn a server error
    // text into its Portuguese message, and the ORA-12899 message keeps its 31 and 30. A case
    // whose first value is QVariant() checks the column names only, because SYSDATE and a ROWID
    // are not fixed values.
    const QVector<QueryCase> cases = {
        {"select RAZAO_SOCIAL NOME from ZEPRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa", {{"empresa", 2.0}}, {"NOME"},
         QStringLiteral("Comércio de Peças Ltda")},
        {"select razao_social from zepra_fis.empresa where codigo_empresa = ZEPRA.PKG_ZEPRA.GET_EMPRESA", {}, {"RAZAO_SOCIAL"},
         QStringLiteral("Transportes Serra Azul Ltda")},
        {"SELECT ZEPRA_FRO.ultima_localizacao CODIGO FROM DUAL", {}, {"CODIGO"}, qint64(21)},
        {"select zepra.pkg_erro.mensagem_erro(:1) mensagem from dual",
         {{"1", "ORA-00001: unique constraint (ZEPRA_FRO.PK_LOCALIZACAO) violated"}}, {"MENSAGEM"},
         QStringLiteral("Registro já cadastrado: já existe um registro com este código.")},
        {"select zepra.pkg_erro.mensagem_erro(:1) m from dual",
         {{"1", "ORA-12899: value too large for column \"ZEPRA_FRO\".\"LOCALIZACAO\".\"DESCRICAO\" (actual: 31, maximum: 30)"}}, {"M"},
         QStringLiteral("O valor informado para o campo DESCRICAO é grande demais: tem 31 caracteres e o máximo permitido é 30.")},
        {"SELECT * FROM (\nSELECT ROWID, CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO\n)\n"
         "/* Clausula WHERE */\nWHERE Upper(\"DESCRICAO\") LIKE '%PNEU%'\nORDER BY \"DESCRICAO\"",
         {}, {"ROWID", "CODIGO_LOCALIZACAO", "DESCRICAO"}, QVariant()},
        {"select \"Descricao\" from (select descricao \"Descricao\" from zepra_fro.localizacao where codigo_localizacao = :1)",
         {{"1", 7}}, {"Descricao"}, QStringLiteral("Em Trânsito")},
        {"select count(*) total from zepra_fro.localizacao where descricao like :p", {{"P", "Oficina%"}}, {"TOTAL"}, qint64(2)},
        {"SELECT NVL(NULL, 'x') v FROM DUAL", {}, {"V"}, QStringLiteral("x")},
        // a result without an alias that is more than a column is named by its text
        {"Select 1 from dual", {}, {"1"}, qint64(1)},
        {"SELECT COUNT(*), max(codigo_localizacao) FROM ZEPRA_FRO.LOCALIZACAO", {}, {"COUNT(*)", "MAX(CODIGO_LOCALIZACAO)"}, qint64(20)},
        {"select sysdate, zepra.pkg_zepra.get_empresa from dual", {}, {"SYSDATE", "ZEPRA.PKG_ZEPRA.GET_EMPRESA"}, QVariant()},
        {"select user, uid from dual", {}, {"USER", "UID"}, QStringLiteral("ZEPRA$ADMIN")},
    };
    for (const QueryCase& c : cases) {
        // SCOPED_TRACE adds the statement to every failure reported in this iteration.
        SCOPED_TRACE(c.sql);
        // The statements are UTF-8 literals, so fromUtf8 keeps accented text such as Peças and
        // Trânsito whole.
        const auto [columns, value] = Result(QString::fromUtf8(c.sql), c.binds);
        EXPECT_EQ(columns, c.columns);
        if (c.first.isValid()) {
            EXPECT_EQ(value, c.first);
        }
    }
    // Same search as the view case but without Upper: 'Pneu' matches one row, while the upper-case
    // 'PNEU' filter in SearchDialogStatements matches none.
    EXPECT_EQ(RowCount("SELECT * FROM (SELECT ROWID, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO) WHERE \"DESCRICAO\" LIKE '%Pneu%'"), 1);
    // SYSDATE must read back as a QDateTime within five seconds of this machine's clock, on either
    // side, because qAbs drops the sign of secsTo.
    EXPECT_LE(qAbs(Value("SELECT SYSDATE \"Data\" FROM DUAL").toDateTime().secsTo(QDateTime::currentDateTime())), 5);
    // LOGOTIPO comes back as bytes, and only its first four are compared. The length 4 is given
    // explicitly because the prefix holds zero bytes that would end a plain C string.
    EXPECT_TRUE(Value("SELECT LOGOTIPO FROM ZEPRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toByteArray().startsWith(QByteArray("\x01\x00\x00\x01", 4)));
}

// A ROWID read from one query, when bound back as a value, must reach the same row.
TEST_P(ServerContract, RowIdFindsTheRowAgain)
{
    const QVariant rowId = Value("SELECT ROWID FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 3");
    ASSERT_FALSE(rowId.isNull());
    // Execute answers the number of rows touched, which is exactly one for a single ROWID.
    EXPECT_EQ(connection_->Execute("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = :d WHERE ROWID = :r", {{"d", "Oficina 2"}, {"r", rowId}}), 1);
    // The row is read back by its key, not by the ROWID, so the update is seen by a second way to
    // the row.
    EXPECT_EQ(Value("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 3").toString(), "Oficina 2");
}

// One statement the server must refuse, with the opening text of that refusal.
struct FailureCase {
    const char* sql;
    const char* message;   // what the failure starts with
};

// Refusals carry the server's own ORA- codes and texts, for bad data, unknown names, missing
// rights and statements outside the dialect.
TEST_P(ServerContract, FailuresAreTheServersCodes)
{
    // Worked points: inserting '' into DESCRICAO is refused as a NULL (ORA-01400), because the
    // empty text is NULL. The 34 in ORA-12899 counts characters: the text has 34 characters but
    // more UTF-8 bytes. Placeholders ? and $1, and two statements joined by ;, are refused as
    // ORA-00911. ROWNUM > 1 is refused with ORA-03001 rather than giving an empty result.
    const QVector<FailureCase> cases = {
        {"INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (1, 'x')",
         "ORA-00001: unique constraint (ZEPRA_FRO.PK_LOCALIZACAO) violated"},
        {"INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (99, '')",
         "ORA-01400: cannot insert NULL into (\"ZEPRA_FRO\".\"LOCALIZACAO\".\"DESCRICAO\")"},
        {"UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = NULL WHERE CODIGO_LOCALIZACAO = 1",
         "ORA-01407: cannot update (\"ZEPRA_FRO\".\"LOCALIZACAO\".\"DESCRICAO\") to NULL"},
        {"UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Uma descrição que passa dos trinta' WHERE CODIGO_LOCALIZACAO = 1",
         "ORA-12899: value too large for column \"ZEPRA_FRO\".\"LOCALIZACAO\".\"DESCRICAO\" (actual: 34, maximum: 30)"},
        {"INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES ('abc', 'x')", "ORA-01722: invalid number"},
        {"SELECT NAO_EXISTE FROM ZEPRA_FRO.LOCALIZACAO", "ORA-00904: \"NAO_EXISTE\": invalid identifier"},
        {"SELECT * FROM ZEPRA_FRO.NAO_EXISTE", "ORA-00942: table or view does not exist"},
        {"DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 11",
         "ORA-20100: CTB_ONLINE: a localização 11 - Vulcanização tem 3 lançamento(s) na contabilização on-line"},
        {"INSERT INTO DUAL (DUMMY) VALUES ('Y')", "ORA-01031: insufficient privileges"},
        {"SELECT ZEPRA.PKG_ZEPRA.GET_EMPRESA(1) FROM DUAL",
         "ORA-06553: PLS-306: wrong number or types of arguments in call to 'GET_EMPRESA'"},
        {"BEGIN ZEPRA.PKG_NAO_HA.ROTINA; END;", "ORA-06550: PLS-00201: identifier 'ZEPRA.PKG_NAO_HA.ROTINA' must be declared"},
        {"SELECT 1 FROM DUAL WHERE 1 = ?", "ORA-00911: invalid character"},
        {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "ORA-00911: invalid character"},
        {"SELECT ROWNUM FROM DUAL WHERE ROWNUM > 1", "ORA-03001: unimplemented feature: ROWNUM"},
        {"SELECT ZEPRA_FRO.SQ_LOCALIZACAO.NEXTVAL FROM DUAL", "ORA-02289: sequence ZEPRA_FRO.SQ_LOCALIZACAO does not exist"},
        {"SELECT 1 FROM DUAL WHERE 1 = $1", "ORA-00911: invalid character"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.sql);
        // FailureOf runs the lambda and gives the text of its failure, which is then compared with
        // the expected start.
        const QString failure = FailureOf([&] {
            const QString sql = QString::fromUtf8(c.sql);
            // The prefix test is case-sensitive, and every SELECT case here is written in
            // capitals. Next() is called so that each query is also fetched from, not only opened.
            if (sql.startsWith(QLatin1String("SELECT")))
                connection_->Select(sql, {})->Next();
            else
                connection_->Execute(sql, {});
        });
        // Only the start is compared; the full text is printed when it does not match.
        EXPECT_TRUE(failure.startsWith(QString::fromUtf8(c.message))) << failure.toStdString();
    }
    // None of the refusals above may drop the connection.
    EXPECT_TRUE(connection_->Connected());

    // nothing runs of a statement the server would not read whole
    const QString nul = QString(QChar(0));
    // The DELETE with a NUL character inside it is refused as a whole. If the text before the NUL
    // had run, it would have deleted every row.
    EXPECT_EQ(FailureOf([&] { connection_->Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO" + nul + " WHERE CODIGO_LOCALIZACAO = 5", {}); }),
              "ORA-00911: invalid character");
    // All 20 rows remain, so neither the NUL DELETE nor the refused inserts and deletion in the
    // loop changed the row count.
    EXPECT_EQ(RowCount("SELECT * FROM ZEPRA_FRO.LOCALIZACAO"), 20);
}

// Statements built the way a search dialog builds them: a view over the table, a WHERE slot %1
// between two marker comments, and a fixed ORDER BY.
TEST_P(ServerContract, SearchDialogStatements)
{
    // arg fills %1 with a filter, or with nothing for the unfiltered case, which must give all 20
    // rows.
    const QString view = "SELECT * FROM (\nSELECT ROWID, CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO\n)\n"
                         "/* Clausula WHERE */\n%1\n/* Clausula ORDER BY */\nORDER BY \"DESCRICAO\"\n";
    const struct {
        QString where;
        int rows;
    } filters[] = {
        {"", 20},
        {"WHERE Upper(\"DESCRICAO\") LIKE '%PNEU%' ", 1},
        {"WHERE \"DESCRICAO\" LIKE '%PNEU%' ", 0},   // LIKE is case-sensitive
        {"WHERE Lower(\"DESCRICAO\") LIKE '%pátio%' ", 3},
        {"WHERE \"CODIGO_LOCALIZACAO\" >= '10' ", 11},
    };
    // The >= '10' filter gives 11 rows, codes 10 to 20, so '10' is compared as a number. Compared
    // as text, codes 2 to 9 would also pass, giving 19.
    for (const auto& filter : filters) EXPECT_EQ(RowCount(view.arg(filter.where)), filter.rows) << filter.where.toStdString();
    // A text that cannot be read as a number, in the same filter, is refused with ORA-01722.
    EXPECT_EQ(FailureOf([&] { RowCount(view.arg("WHERE \"CODIGO_LOCALIZACAO\" >= 'dez' ")); }), "ORA-01722: invalid number");
    // An empty quoted name and an unknown quoted name are both refused with ORA-00904, which
    // quotes the name as written.
    EXPECT_EQ(FailureOf([&] { RowCount(view.arg("WHERE \"\" LIKE '%x%' ")); }), "ORA-00904: \"\": invalid identifier");
    EXPECT_EQ(FailureOf([&] { RowCount(view.arg("WHERE \"NOWHERE\" LIKE '%x%' ")); }), "ORA-00904: \"NOWHERE\": invalid identifier");

    // Bound with the name WordSearch, without the colon. LIKE is case-sensitive, so the capital P
    // in %Pátio% matters.
    auto rows = connection_->Select("SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO  where DESCRICAO LIKE :WordSearch "
                                    "order by \"DESCRICAO\"",
                                    {{"WordSearch", "%Pátio%"}});
    QStringList found;
    while (rows->Next()) found << rows->Value(1).toString();
    // The three matching descriptions, in the order set by ORDER BY "DESCRICAO", read from column
    // 1.
    EXPECT_EQ(found, QStringList({"Oficina Pátio 1", "Oficina Pátio 2", "Pátio de Manobras"}));
}

// A block runs as one unit: when a later statement in it is refused, the earlier ones are undone.
TEST_P(ServerContract, BlocksRunWholeOrNotAtAll)
{
    const QString failure = FailureOf([&] {
        connection_->Execute("BEGIN\n  UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Mudou' WHERE CODIGO_LOCALIZACAO = 1;\n"
                             "  INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (2, 'Repetida');\nEND;",
                             {});
    });
    // Inserting code 2 a second time breaks the key, so the block fails with ORA-00001.
    EXPECT_TRUE(failure.startsWith("ORA-00001")) << failure.toStdString();
    // Location 1 still has its old description, so the UPDATE that ran before the refused INSERT
    // was undone.
    EXPECT_EQ(Value("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 1").toString(), "Almoxarifado Central");

    // The block reports 0 rows touched, although grava_inconsistencia writes rows, as the count of
    // 4 that follows shows.
    EXPECT_EQ(connection_->Execute("BEGIN ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;", {}), 0);
    EXPECT_EQ(RowCount("select i.*, substr(i.descricao_erro, 1, 250) descricao from zepra_fis.inconsistencia_contabilizacao i"), 4);
    // The routine names are in lower case here and in upper case in
    // ARefusedDeletionIsExplainedForReview, so both spellings must reach the same routines. The
    // two counts below check that this block leaves both tables empty.
    connection_->Execute("BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                         "DELETE ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;", {});
    EXPECT_EQ(RowCount("select * from zepra_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(RowCount("select * from zepra_fis.inconsistencia_pendente"), 0);
}

// A deletion refused by CTB_ONLINE leaves a record, which GRAVA_INCONSISTENCIA turns into a
// readable explanation for each entry that holds the location.
TEST_P(ServerContract, ARefusedDeletionIsExplainedForReview)
{
    const QString refusal = FailureOf([&] { connection_->Execute("DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 11", {}); });
    EXPECT_TRUE(refusal.startsWith("ORA-20100: CTB_ONLINE")) << refusal.toStdString();
    // The same deletion inside a block is refused too. Its text is not checked, only that the row
    // survives.
    FailureOf([&] { connection_->Execute("BEGIN DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 11; END;", {}); });
    EXPECT_EQ(RowCount("SELECT * FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 11"), 1);

    connection_->Execute("BEGIN ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;", {});
    const QString review = "SELECT DOCUMENTO, DESCRICAO_ERRO FROM ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE DOCUMENTO = :1";
    // 4 + 3: the four rows grava also writes in BlocksRunWholeOrNotAtAll, plus the three entries
    // of location 11. Each entry is written once, although the deletion was refused twice.
    EXPECT_EQ(RowCount("SELECT * FROM ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 4 + 3);   // pending, and each entry once
    // The entry document is bound under the name "1" for :1.
    auto explained = connection_->Select(review, {{"1", "TR 0412"}});
    ASSERT_TRUE(explained->Next());
    EXPECT_EQ(explained->Value(1).toString(),
              "O lançamento TR 0412 (Transferência de Pneu) está contabilizado na localização 11 - Vulcanização; a localização "
              "não pode ser excluída enquanto a contabilização on-line tiver lançamentos nela. Estorne ou transfira o lançamento "
              "antes de excluir a localização.");
    explained.reset();   // an open result keeps its snapshot on the embedded server

    // another workstation's session has nothing of this one's
    auto other = server_->Connect();
    // The other session empties the pending data and the table, then writes again from its own
    // state.
    other->Execute("BEGIN ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA; DELETE ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO; END;", {});
    other->Execute("BEGIN ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;", {});
    // 0 means the other session's DELETE reached the rows this session wrote, and its GRAVA found
    // nothing from this session's refusals to write.
    EXPECT_EQ(RowCount("SELECT * FROM ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

TEST_P(ServerContract, TableDescriptionsAndLogin)
{
    EXPECT_EQ(connection_->PrimaryKey("ZEPRA_FRO.LOCALIZACAO"), QStringList{"CODIGO_LOCALIZACAO"});
    const QVector<DbColumn> columns = connection_->TableColumns("ZEPRA_FRO.LOCALIZACAO");
    // LOCALIZACAO has five columns. DESCRICAO is the second, a string of size 30, and
    // CODIGO_LOCALIZACAO is the first, an integer.
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns[1].name, "DESCRICAO");
    EXPECT_EQ(columns[1].type, TFieldType::ftString);
    EXPECT_EQ(columns[1].size, 30);
    EXPECT_EQ(columns[0].type, TFieldType::ftInteger);
    const auto result = connection_->Select("SELECT DESCRICAO, CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO", {});
    // A query's columns carry the same size as the table description, even with DESCRICAO moved to
    // the first place.
    EXPECT_EQ(result->Columns()[0].size, 30);

    // Login() gives the settings used to connect. Only PASSWORD is replaced, so the refusal
    // concerns the password alone.
    NameValueList wrong = server_->Login();
    wrong.SetValue("PASSWORD", "errada");
    const QString failure = FailureOf([&] { server_->Connect(wrong); });
    EXPECT_EQ(failure, "ORA-01017: invalid username/password; logon denied");
}

// Every test runs once on each kind, and the lambda names the instances Embedded and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(BothServers, ServerContract, ::testing::Values(ServerKind::Embedded, ServerKind::PostgreSQL),
                         [](const auto& info) { return info.param == ServerKind::Embedded ? "Embedded" : "PostgreSQL"; });

}  // namespace
