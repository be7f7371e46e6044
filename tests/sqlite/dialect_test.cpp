/*
 * Checks the text translation from the ORACLE dialect to SQLite, without opening any database.
 * TranslateOracleSql takes the text and the server's routine catalog. It gives one statement, or
 * for a BEGIN…END block one statement per step, each with its SQL and bind names in the order of
 * their ?N numbers. Translation cases compare the exact output, so case and spacing matter.
 * Rejection cases require an EDatabaseError with the exact error text.
 */
#include "platform/base/exception.h"
#include "platform/db/sqlite/dialect.h"
#include "server/zepra_server.h"

#include <gtest/gtest.h>

namespace {

const RoutineCatalog& Routines()
{
    // Install is called before every lookup, so the catalog holds the server's routines whichever
    // test runs first.
    ZepraServer::Install();
    return ServerRoutines();
}

// construct labels the case in gtest output, and binds lists the expected names in the order of
// their ?N numbers.
struct TranslationCase {
    const char* construct;
    QString oracle;
    QString sqlite;
    QStringList binds;
};

// Lets gtest print the label of a failing case instead of the struct's raw bytes.
void PrintTo(const TranslationCase& c, std::ostream* out) { *out << c.construct; }

class Translation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(Translation, MapsTheConstructOntoSqlite)
{
    const TranslationCase& c = GetParam();
    const SqliteTranslation translation = TranslateOracleSql(c.oracle, Routines());
    // Every case here must stay a single plain statement, never a block.
    ASSERT_FALSE(translation.isBlock);
    ASSERT_EQ(translation.statements.size(), 1);
    EXPECT_EQ(translation.statements[0].sql, c.sqlite);
    EXPECT_EQ(translation.statements[0].bindNames, c.binds);
}

// Identifiers and keywords are upper-cased outside strings, quoted names and comments. Named binds
// become ?N, and a name repeated in any case reuses its number. A dotted routine becomes one name
// joined by double underscores, called with (). Unaliased expressions get a quoted alias of their
// text without blanks. Comments, trailing blanks and a final semicolon are dropped. Text compared
// with a column is wrapped in ORACLE_COMPARAND. + - || become nested ORA_ADD, ORA_SUB and
// ORA_CONCAT calls, and ROWNUM <= n becomes a LIMIT.
INSTANTIATE_TEST_SUITE_P(
    Constructs, Translation,
    ::testing::Values(
        TranslationCase{"named bind, identifiers upper-cased",
                        "select RAZAO_SOCIAL NOME from ZEPRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                        "SELECT RAZAO_SOCIAL NOME FROM ZEPRA_FIS.EMPRESA WHERE CODIGO_EMPRESA=?1", {"EMPRESA"}},
        TranslationCase{"routine without parentheses in a WHERE clause, two lines",
                        "SELECT LOGOTIPO FROM ZEPRA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ZEPRA.PKG_ZEPRA.GET_EMPRESA\n",
                        "SELECT LOGOTIPO FROM ZEPRA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ZEPRA__PKG_ZEPRA__GET_EMPRESA()", {}},
        TranslationCase{"a literal column is named as the server names it", "Select 1 from dual",
                        "SELECT 1 \"1\" FROM DUAL", {}},
        TranslationCase{"SYSDATE with a quoted alias", "SELECT SYSDATE \"Data\" FROM DUAL",
                        "SELECT SYSDATE() \"Data\" FROM DUAL", {}},
        TranslationCase{"SYSDATE without alias keeps its name", "select sysdate from dual",
                        "SELECT SYSDATE() \"SYSDATE\" FROM DUAL", {}},
        TranslationCase{"parameterless function in lower case", "SELECT ZEPRA_FRO.ultima_localizacao CODIGO FROM DUAL",
                        "SELECT ZEPRA_FRO__ULTIMA_LOCALIZACAO() CODIGO FROM DUAL", {}},
        TranslationCase{"unaliased routine named by its text", "select zepra_fro.ultima_localizacao from dual",
                        "SELECT ZEPRA_FRO__ULTIMA_LOCALIZACAO() \"ZEPRA_FRO.ULTIMA_LOCALIZACAO\" FROM DUAL", {}},
        TranslationCase{"package function with a numbered bind",
                        "select zepra.pkg_erro.mensagem_erro(:1) mensagem from dual",
                        "SELECT ZEPRA__PKG_ERRO__MENSAGEM_ERRO(?1) MENSAGEM FROM DUAL", {"1"}},
        TranslationCase{"Unicode blanks between words are spaces, line breaks stay",
                        QStringLiteral("SELECT\u00a0A\u3000FROM\u2003T\nWHERE\u202fA\u2028LIKE '\u00a0'"),
                        QStringLiteral("SELECT A FROM T\nWHERE A LIKE '\u00a0'"), {}},
        TranslationCase{"a repeated bind reuses its number", "SELECT * FROM T WHERE A = :x OR B = :X OR C = :2",
                        "SELECT * FROM T WHERE A = ?1 OR B = ?1 OR C = ?2", {"X", "2"}},
        TranslationCase{"strings, quoted names and comments are left alone",
                        "select 'nvl(:a) sysdate' x, \"Mixed\" from dual /* :b */ -- :c\n",
                        "SELECT 'nvl(:a) sysdate' X, \"Mixed\" FROM DUAL", {}},
        TranslationCase{"the accounting review query",
                        "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n  from zepra_fis.inconsistencia_contabilizacao i\n"
                        "order by i.data,\n         i.especie\n \n",
                        "SELECT I.*,\n       SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO\n  FROM ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO I\n"
                        "ORDER BY I.DATA,\n         I.ESPECIE", {}},
        TranslationCase{"DELETE without FROM", "delete zepra_fro.localizacao where codigo_localizacao = :1",
                        "DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = ?1", {"1"}},
        TranslationCase{"DELETE FROM unchanged", "DELETE FROM ZEPRA_FRO.LOCALIZACAO",
                        "DELETE FROM ZEPRA_FRO.LOCALIZACAO", {}},
        TranslationCase{"NVL", "SELECT NVL(PERMITE_MONTAGEM_PNEU, 0) FLAG FROM ZEPRA_FRO.LOCALIZACAO",
                        "SELECT IFNULL(PERMITE_MONTAGEM_PNEU, 0) FLAG FROM ZEPRA_FRO.LOCALIZACAO", {}},
        TranslationCase{"an unaliased expression is named by its text without blanks",
                        "select nvl(descricao, 'x') from zepra_fro.localizacao",
                        "SELECT IFNULL(DESCRICAO, 'x') \"NVL(DESCRICAO,'X')\" FROM ZEPRA_FRO.LOCALIZACAO", {}},
        TranslationCase{"MINUS", "select 1 a from dual minus select 2 a from dual",
                        "SELECT 1 A FROM DUAL EXCEPT SELECT 2 A FROM DUAL", {}},
        TranslationCase{"a trailing semicolon", "select 1 a from dual;", "SELECT 1 A FROM DUAL", {}},
        TranslationCase{"INSERT INTO a schema table with a column list",
                        "insert into zepra_fro.localizacao (codigo_localizacao, descricao) values (:1, :2)",
                        "INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (?1, ?2)", {"1", "2"}},
        TranslationCase{"a text compared with a column is compared as the column's type",
                        "SELECT * FROM T WHERE \"CODIGO\" >= '10' AND '5' < t.b",
                        "SELECT * FROM T WHERE \"CODIGO\" >= ORACLE_COMPARAND(\"CODIGO\", '10') AND "
                        "ORACLE_COMPARAND(T.B, '5') < T.B", {}},
        TranslationCase{"a text inside a larger expression is left alone", "SELECT * FROM T WHERE A || B = 'x' || 'y'",
                        "SELECT * FROM T WHERE ORA_CONCAT( A, B) = ORA_CONCAT( 'x', 'y')", {}},
        TranslationCase{"+ - || nest as they associate, after * and within calls and CASE",
                        "SELECT X FROM T WHERE A - B * 2 - F(C + 1) = CASE WHEN D || 'x' IS NULL THEN -1 ELSE 2 END",
                        "SELECT X FROM T WHERE ORA_SUB(ORA_SUB( A, B * 2), F( ORA_ADD(C, 1))) = CASE WHEN ORA_CONCAT( D, 'x') "
                        "IS NULL THEN -1 ELSE 2 END", {}},
        TranslationCase{"ROWNUM bounds its own query; the engine's LIMIT and OFFSET are left alone",
                        "SELECT * FROM (SELECT A FROM T WHERE ROWNUM <= 5 AND B = 1) LIMIT 10 OFFSET 20",
                        "SELECT * FROM (SELECT A FROM T WHERE B = 1 LIMIT 5) LIMIT 10 OFFSET 20", {}},
        TranslationCase{"FETCH FIRST after OFFSET is a LIMIT", "SELECT A FROM T ORDER BY A OFFSET 2 ROWS FETCH FIRST 3 ROWS ONLY",
                        "SELECT A FROM T ORDER BY A LIMIT 3 OFFSET 2", {}},
        TranslationCase{"the search dialog's inline view with a ROWID column",
                        "SELECT * FROM (\nSELECT ROWID, CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO\n)\n"
                        "/* Clausula WHERE */\nWHERE Upper(\"DESCRICAO\") LIKE '%PNEU%' \n/* Clausula ORDER BY */\nORDER BY \"DESCRICAO\"\n",
                        "SELECT * FROM (\nSELECT ROWID, CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO\n)\n \n"
                        "WHERE UPPER(\"DESCRICAO\") LIKE '%PNEU%' \n \nORDER BY \"DESCRICAO\"", {}}));

TEST(Translation, BlockRunsOneStatementPerStep)
{
    const SqliteTranslation record = TranslateOracleSql(
        "BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;", Routines());
    EXPECT_TRUE(record.isBlock);
    ASSERT_EQ(record.statements.size(), 1);
    // A procedure call in a block becomes a SELECT of its function, which SQLite can run as a
    // statement.
    EXPECT_EQ(record.statements[0].sql, "SELECT ZEPRA_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA()");

    const SqliteTranslation clear = TranslateOracleSql(
        "BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
        Routines());
    EXPECT_TRUE(clear.isBlock);
    // The two steps stay separate statements in their written order: the procedure first, then the
    // DELETE, which gains FROM.
    ASSERT_EQ(clear.statements.size(), 2);
    EXPECT_EQ(clear.statements[0].sql, "SELECT ZEPRA_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()");
    EXPECT_EQ(clear.statements[1].sql, "DELETE FROM ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO");

    const SqliteTranslation steps = TranslateOracleSql(
        "begin\n  update zepra_fro.localizacao set descricao = :d where codigo_localizacao = :c;\n  null;\n"
        "  zepra.pkg_erro.levanta_erro('x');\nend;", Routines());
    // The NULL; step yields no statement, so three steps give two.
    ASSERT_EQ(steps.statements.size(), 2);
    // Binds are numbered per statement, so the first step lists only its own names, D then C.
    EXPECT_EQ(steps.statements[0].bindNames, QStringList({"D", "C"}));
    EXPECT_EQ(steps.statements[1].sql, "SELECT ZEPRA__PKG_ERRO__LEVANTA_ERRO('x')");
}

struct RejectionCase {
    const char* construct;
    QString oracle;
    QString message;
};

void PrintTo(const RejectionCase& c, std::ostream* out) { *out << c.construct; }

class Rejection : public ::testing::TestWithParam<RejectionCase> {};

TEST_P(Rejection, NamesWhatCannotBeMapped)
{
    const RejectionCase& c = GetParam();
    // The test fails if translation returns. Only EDatabaseError is caught, so any other exception
    // escapes and fails the test.
    try {
        TranslateOracleSql(c.oracle, Routines());
        FAIL() << "translated: " << c.oracle.toStdString();
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

// Each message must match exactly. SQLite's own parameter markers ?, @ and $ are refused as
// invalid characters, so they never reach SQLite as parameters. An unsupported construct gives
// ORA-03001 naming it. An unknown routine gives ORA-00904 with each part quoted in upper case, and
// a call with too few arguments gives PLS-306.
INSTANTIATE_TEST_SUITE_P(
    Constructs, Rejection,
    ::testing::Values(
        RejectionCase{"unknown routine of a known package", "SELECT ZEPRA.PKG_ZEPRA.GET_FILIAL FROM DUAL",
                      "ORA-00904: \"ZEPRA\".\"PKG_ZEPRA\".\"GET_FILIAL\": invalid identifier"},
        RejectionCase{"unknown dotted function call", "select zepra_fro.calcula(1) from dual",
                      "ORA-00904: \"ZEPRA_FRO\".\"CALCULA\": invalid identifier"},
        RejectionCase{"wrong number of arguments", "select zepra.pkg_erro.mensagem_erro from dual",
                      "ORA-06553: PLS-306: wrong number or types of arguments in call to 'MENSAGEM_ERRO'"},
        RejectionCase{"CONNECT BY", "select codigo from t connect by prior codigo = pai",
                      "ORA-03001: unimplemented feature: CONNECT BY"},
        RejectionCase{"MERGE", "MERGE INTO T USING S ON (T.A = S.A) WHEN MATCHED THEN UPDATE SET T.B = S.B",
                      "ORA-03001: unimplemented feature: MERGE"},
        RejectionCase{"sequence", "select zepra_fro.seq_localizacao.nextval from dual",
                      "ORA-02289: sequence ZEPRA_FRO.SEQ_LOCALIZACAO does not exist"},
        RejectionCase{"outer join operator", "select * from a, b where a.x = b.x(+)",
                      "ORA-03001: unimplemented feature: outer join operator (+)"},
        RejectionCase{"ROWNUM", "select * from t where rownum > 10", "ORA-03001: unimplemented feature: ROWNUM"},
        RejectionCase{"two statements", "select 1 from dual; select 2 from dual", "ORA-00911: invalid character"},
        RejectionCase{"SQLite's positional parameter", "UPDATE T SET A = ? WHERE B = 1", "ORA-00911: invalid character"},
        RejectionCase{"SQLite's @ parameter", "UPDATE T SET A = @a WHERE B = 1", "ORA-00911: invalid character"},
        RejectionCase{"SQLite's $ parameter", "SELECT * FROM T WHERE A = $a", "ORA-00911: invalid character"},
        RejectionCase{"empty text", "  -- nothing\n", "ORA-00900: invalid SQL statement"},
        RejectionCase{"unterminated string", "select 'abc from dual", "ORA-01756: quoted string not properly terminated"},
        RejectionCase{"unterminated quoted name", "select \"abc from dual", "ORA-01740: missing double quote in identifier"},
        RejectionCase{"unterminated comment", "select 1 from dual /* x", "ORA-01742: comment not terminated properly"},
        RejectionCase{"DECLARE block", "DECLARE x NUMBER; BEGIN NULL; END;", "ORA-03001: unimplemented feature: DECLARE"},
        RejectionCase{"unknown procedure in a block", "BEGIN ZEPRA_FIS.PKG_X.faz; END;",
                      "ORA-06550: PLS-00201: identifier 'ZEPRA_FIS.PKG_X.FAZ' must be declared"},
        RejectionCase{"PL/SQL logic in a block", "BEGIN IF 1 = 1 THEN NULL; END IF; END;",
                      "ORA-03001: unimplemented feature: PL/SQL statement \"IF 1 = 1 THEN NULL\""},
        RejectionCase{"block without END", "BEGIN NULL;", "ORA-06550: PLS-00103: Encountered the symbol \"end-of-file\" when expecting \"END;\""},
        RejectionCase{"block step without semicolon", "BEGIN NULL END;",
                      "ORA-06550: PLS-00103: Encountered the symbol \"END\" when expecting \";\""},
        RejectionCase{"empty block", "BEGIN END;", "ORA-06550: PLS-00103: Encountered the symbol \"END\""}));

}  // namespace
