// The statements the module and its callers send, run on a real demo server.
#include "platform/base/datetime.h"
#include "tests/server/demo_server.h"

#include <QDateTime>

namespace {

// A fresh demo server per test. The clock is reset after each test because one test pins it and
// later statements read SYSDATE.
class DialectOnServer : public ::testing::Test {
protected:
    void TearDown() override { Clock::SetFixed({}); }
    DemoServer server;
};

TEST_F(DialectOnServer, HelperRoutineQueriesGiveTheirColumns)
{
    // The bind is a double, 2.0, matched against an integer column. The column is named by its
    // unquoted alias in upper case.
    EXPECT_EQ(server.ColumnNames("select RAZAO_SOCIAL NOME from ZEPRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                                 {{"empresa", 2.0}}),
              QStringList{"NOME"});
    EXPECT_EQ(server.Value("select RAZAO_SOCIAL NOME from ZEPRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa", {{"empresa", 2.0}}),
              QVariant(QStringLiteral("Comércio de Peças Ltda")));

    const QString logo = "SELECT LOGOTIPO FROM ZEPRA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ZEPRA.PKG_ZEPRA.GET_EMPRESA\n";
    EXPECT_EQ(server.ColumnNames(logo), QStringList{"LOGOTIPO"});
    // A fresh server's current company is 1, whose logo carries the 8-byte header, so it begins
    // with the little-endian fields 1 and 0x0100.
    EXPECT_TRUE(server.Value(logo).toByteArray().startsWith(QByteArray("\x01\x00\x00\x01", 4)));

    // A literal column with no alias is named by its own text.
    EXPECT_EQ(server.ColumnNames("Select 1 from dual"), QStringList{"1"});
    EXPECT_EQ(server.Value("Select 1 from dual").toInt(), 1);

    Clock::SetFixed(QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26)));
    // A quoted alias keeps its case, "Data", while unquoted sysdate below is named in upper case.
    EXPECT_EQ(server.ColumnNames("SELECT SYSDATE \"Data\" FROM DUAL"), QStringList{"Data"});
    EXPECT_EQ(server.Value("SELECT SYSDATE \"Data\" FROM DUAL").toDateTime(), QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26)));
    EXPECT_EQ(server.ColumnNames("select sysdate from dual"), QStringList{"SYSDATE"});
}

TEST_F(DialectOnServer, NewLocationCodeAndErrorTranslation)
{
    EXPECT_EQ(server.ColumnNames("SELECT ZEPRA_FRO.ultima_localizacao CODIGO FROM DUAL"), QStringList{"CODIGO"});
    // ColumnNames on the line above only runs Select without reading a row, yet that was enough to
    // use up code 21.
    EXPECT_EQ(server.Value("SELECT ZEPRA_FRO.ultima_localizacao CODIGO FROM DUAL").toInt(), 22);   // 21 went to the line above

    const QString translate = "select zepra.pkg_erro.mensagem_erro(:1) mensagem from dual";
    // Reading column names still needs a value for the bind, so a dummy "x" is passed.
    EXPECT_EQ(server.ColumnNames(translate, {{"1", "x"}}), QStringList{"MENSAGEM"});
    EXPECT_EQ(server.Value(translate, {{"1", "ORA-00001: unique constraint (ZEPRA_FRO.PK_LOCALIZACAO) violated"}}).toString(),
              QStringLiteral("Registro já cadastrado: já existe um registro com este código."));
}

TEST_F(DialectOnServer, AccountingBlocksAndReviewQuery)
{
    const QString review = "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n"
                           "  from zepra_fis.inconsistencia_contabilizacao i\norder by i.data,\n         i.especie\n \n";
    // Execute returns 0 for a block that only calls a procedure, because no statement of the block
    // changed rows itself.
    EXPECT_EQ(server.Connection().Execute("BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;", {}), 0);
    EXPECT_EQ(server.ColumnNames(review),
              QStringList({"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO", "DESCRICAO"}));
    auto rows = server.Connection().Select(review, {});
    int count = 0, cut = 0;
    while (rows->Next()) {
        ++count;
        // Columns 5 and 6 are DESCRICAO_ERRO and its SUBSTR. A longer error must be cut to its
        // first 250 characters, and exactly one of the 4 rows is that long.
        if (rows->Value(5).toString().size() > 250) {
            ++cut;
            EXPECT_EQ(rows->Value(6).toString(), rows->Value(5).toString().left(250));
        }
    }
    EXPECT_EQ(count, 4);
    EXPECT_EQ(cut, 1);

    server.Connection().Execute("BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                                "DELETE ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;", {});
    EXPECT_EQ(server.RowCount(review), 0);
    // The clear also empties the pending inconsistencies, not only the table it deletes from.
    EXPECT_EQ(server.RowCount("select * from zepra_fis.inconsistencia_pendente"), 0);
}

TEST_F(DialectOnServer, SearchDialogStatements)
{
    const QString view = "SELECT * FROM (\nSELECT ROWID, CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO\n)\n"
                         "/* Clausula WHERE */\n%1\n/* Clausula ORDER BY */\nORDER BY \"DESCRICAO\"\n";
    // %1 is where the dialog puts its WHERE clause; with none, the view lists its three columns,
    // ROWID included.
    EXPECT_EQ(server.ColumnNames(view.arg("")), QStringList({"ROWID", "CODIGO_LOCALIZACAO", "DESCRICAO"}));
    EXPECT_EQ(server.RowCount(view.arg("WHERE Upper(\"DESCRICAO\") LIKE '%PNEU%' ")), 1);
    EXPECT_EQ(server.RowCount(view.arg("WHERE \"DESCRICAO\" LIKE '%PNEU%' ")), 0);   // LIKE is case-sensitive
    EXPECT_EQ(server.RowCount(view.arg("WHERE \"DESCRICAO\" LIKE '%Pneu%' ")), 1);
    // Lower on the column makes the match case-blind, so the accented pattern '%pátio%' finds 3
    // rows.
    EXPECT_EQ(server.RowCount(view.arg("WHERE Lower(\"DESCRICAO\") LIKE '%pátio%' ")), 3);
    // The text '10' is compared as a number, because the column is numeric, so this counts the
    // codes from 10 upward (11 rows).
    EXPECT_EQ(server.RowCount(view.arg("WHERE \"CODIGO_LOCALIZACAO\" >= '10' ")), 11);
    // A text that is not a number fails as it would against the numeric column, instead of
    // comparing as text.
    EXPECT_EQ(FailureOf([&] { server.RowCount(view.arg("WHERE \"CODIGO_LOCALIZACAO\" >= 'dez' ")); }),
              "ORA-01722: invalid number");
    // An empty quoted name is an invalid identifier, named as "" in the message.
    EXPECT_EQ(FailureOf([&] { server.RowCount(view.arg("WHERE \"\" LIKE '%x%' ")); }), "ORA-00904: \"\": invalid identifier");
    EXPECT_EQ(FailureOf([&] { server.RowCount(view.arg("WHERE \"NOWHERE\" LIKE '%x%' ")); }),
              "ORA-00904: \"NOWHERE\": invalid identifier");

    const QString sorted = "SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO  where DESCRICAO LIKE :WordSearch "
                           "order by \"DESCRICAO\"";
    // :WordSearch is bound by name, and the rows come back sorted by DESCRICAO.
    auto rows = server.Connection().Select(sorted, {{"WordSearch", "%Pátio%"}});
    QStringList found;
    while (rows->Next()) found << rows->Value(1).toString();
    EXPECT_EQ(found, QStringList({"Oficina Pátio 1", "Oficina Pátio 2", "Pátio de Manobras"}));
}

// Nothing runs of a statement the server would not read whole, nor of one
// whose parameters would read as NULL.
TEST_F(DialectOnServer, TextThatWouldNotRunAsWrittenRunsNothing)
{
    // A single NUL character, put inside or after a statement below.
    const QString nul = QString(QChar(0));
    const QString permits = "SELECT PERMITE_MONTAGEM_PNEU FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 1";
    // The current value is kept, so a wrongly run UPDATE with ?, @valor or $valor would show as a
    // changed value at the end.
    const QVariant permitted = server.Value(permits);
    ASSERT_FALSE(permitted.isNull());
    const QString statements[] = {
        "DELETE FROM ZEPRA_FRO.LOCALIZACAO" + nul + " WHERE CODIGO_LOCALIZACAO = 5",
        "DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 5" + nul + " OR 1 = 1",
        "BEGIN DELETE ZEPRA_FRO.LOCALIZACAO" + nul + " WHERE CODIGO_LOCALIZACAO = 5; END;",
        "UPDATE ZEPRA_FRO.LOCALIZACAO SET PERMITE_MONTAGEM_PNEU = ? WHERE CODIGO_LOCALIZACAO = 1",
        "UPDATE ZEPRA_FRO.LOCALIZACAO SET PERMITE_MONTAGEM_PNEU = @valor WHERE CODIGO_LOCALIZACAO = 1",
        "UPDATE ZEPRA_FRO.LOCALIZACAO SET PERMITE_MONTAGEM_PNEU = $valor WHERE CODIGO_LOCALIZACAO = 1",
    };
    for (const QString& statement : statements) {
        SCOPED_TRACE(statement.toStdString());
        // The bind "valor" is passed to every statement, so @valor or $valor would have found a
        // value had they been read as parameters.
        EXPECT_EQ(FailureOf([&] { server.Connection().Execute(statement, {{"valor", 0}}); }), "ORA-00911: invalid character");
    }
    // The text before the NUL in the second statement is a complete DELETE of code 5, so 20 rows
    // left shows nothing of it ran.
    EXPECT_EQ(server.RowCount("SELECT * FROM ZEPRA_FRO.LOCALIZACAO"), 20);
    EXPECT_EQ(server.Value(permits), permitted);
    // Comments and blanks after the statement are no reason to refuse it.
    EXPECT_EQ(server.Connection().Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 5 -- fim\n /* x */ ", {}), 1);
}

TEST_F(DialectOnServer, UnicodeBlanksSeparateWords)
{
    // No-break, ideographic and em spaces separate words, so the statement returns the same value
    // as its plain-space form.
    EXPECT_EQ(server.Value(QStringLiteral("SELECT\u00a0DESCRICAO\u3000FROM ZEPRA_FRO.LOCALIZACAO\u2003WHERE CODIGO_LOCALIZACAO =\u00a01")),
              server.Value("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 1"));
}

// One character for one: a text keeps its length, so it still fits its column.
TEST_F(DialectOnServer, UpperAndLowerKeepTheLength)
{
    const struct { QString sql; QString expected; } cases[] = {
        {"SELECT UPPER('straße') FROM DUAL", QStringLiteral("STRAßE")},
        {"SELECT LOWER('ÇÃO') || LENGTH(LOWER('İSTANBUL')) FROM DUAL", QStringLiteral("ção8")},
        {"SELECT UPPER('ação ﬁ') FROM DUAL", QStringLiteral("AÇÃO ﬁ")},
    };
    for (const auto& c : cases) EXPECT_EQ(server.Value(c.sql).toString(), c.expected) << c.sql.toStdString();

    const QString thirty = QStringLiteral("Rua da Ponte ß Fundição ßßßßßß");
    // The text is exactly at the 30-character limit, so any case change that widened a letter
    // would overflow DESCRICAO.
    ASSERT_EQ(thirty.size(), 30);
    server.Connection().Execute("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = :1 WHERE CODIGO_LOCALIZACAO = 1", {{"1", thirty}});
    // UPPER runs on all 20 rows, including the 30-character one, without exceeding the column.
    EXPECT_EQ(server.Connection().Execute("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = UPPER(DESCRICAO)", {}), 20);
    // Every ß is kept as is in the upper-cased text, so its length stays 30.
    EXPECT_EQ(server.Value("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 1").toString(), 
              QStringLiteral("RUA DA PONTE ß FUNDIÇÃO ßßßßßß"));
}

// What a value is shown as follows where it comes from: a text that looks
// like a date stays a text; the server's clock and DATE columns are dates.
TEST_F(DialectOnServer, OnlyDatesReadAsDates)
{
    server.Connection().Execute("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = '2024-01-05 10:00:00' WHERE CODIGO_LOCALIZACAO = 1", {});
    const QString where = " FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 1";
    // A date-like text stays a QString, whether read raw, through UPPER, after concatenation, or
    // as a literal.
    for (const QString& text : {"SELECT DESCRICAO" + where, "SELECT UPPER(DESCRICAO)" + where, "SELECT DESCRICAO || ''" + where,
                                QString("SELECT '2024-01-05 10:00:00' FROM DUAL")})
        EXPECT_EQ(server.Value(text).typeId(), QMetaType::QString) << text.toStdString();
    // SYSDATE is a date, and NVL keeps that type when it returns SYSDATE.
    EXPECT_EQ(server.Value("SELECT SYSDATE FROM DUAL").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(server.Value("SELECT NVL(NULL, SYSDATE) FROM DUAL").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(server.Value("SELECT DATA FROM ZEPRA_FIS.INCONSISTENCIA_PENDENTE").typeId(), QMetaType::QDateTime);
}

}  // namespace
