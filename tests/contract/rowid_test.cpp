// A ROWID on a PostgreSQL server names one row for the row's whole life: the
// same across updates, never another row's, refused (ORA-01410) when it is
// no ROWID of the server's; a * never shows it.
#include "tests/contract/test_servers.h"

#include "platform/db/postgres/pg_connection.h"

#include <gtest/gtest.h>

namespace {

class PostgresRowId : public PostgresServerTest {
protected:
    // Returns the first column of the first row, or a null QVariant when there is no row.
    QVariant Value(const QString& sql, const QVector<DbBind>& binds = {})
    {
        auto cursor = connection_->Select(sql, binds);
        return cursor->Next() ? cursor->Value(0) : QVariant();
    }
    // The code is put into the SQL text, not bound.
    QVariant RowIdOf(int code) { return Value(QStringLiteral("SELECT ROWID FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = %1").arg(code)); }
};

TEST_F(PostgresRowId, TheSameAcrossUpdatesAndNeverAnotherRowsAfterAVacuum)
{
    const QVariant rowId = RowIdOf(5);
    ASSERT_FALSE(rowId.isNull());
    // One update changes ordinary columns, the next changes the key itself; the ROWID must survive
    // both.
    connection_->Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Oficina 5', PERMITE_MONTAGEM_PNEU = 1 WHERE CODIGO_LOCALIZACAO = 5"), {});
    connection_->Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET CODIGO_LOCALIZACAO = 505 WHERE CODIGO_LOCALIZACAO = 5"), {});
    EXPECT_EQ(RowIdOf(505), rowId);
    // An update by ROWID must reach exactly one row, the one now coded 505.
    EXPECT_EQ(connection_->Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Pelo ROWID' WHERE ROWID = :r"), {{"r", rowId}}), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 505")).toString(), "Pelo ROWID");

    connection_->Execute(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 505"), {});
    // VACUUM runs on a separate raw connection, after which a new row may reuse the freed space.
    PostgresConnection(server_->Login().Value(QStringLiteral("SERVER NAME"))).Run(QStringLiteral("VACUUM zepra_fro.localizacao"));
    connection_->Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (777, 'Nova')"), {});
    // The new row must get a different ROWID than the deleted one.
    EXPECT_NE(RowIdOf(777), rowId);
    // The deleted row's ROWID is well formed, so it matches nothing (0 rows) instead of being
    // refused.
    EXPECT_EQ(connection_->Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Errada' WHERE ROWID = :r"), {{"r", rowId}}), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 777")).toString(), "Nova");
}

TEST_F(PostgresRowId, NoTwoTablesGiveTheSameRowId)
{
    // DUAL also has a ROWID, and it must never equal a table row's.
    EXPECT_NE(RowIdOf(1), Value(QStringLiteral("SELECT ROWID FROM DUAL")));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO WHERE ROWID = :r"),
                    {{"r", Value(QStringLiteral("SELECT ROWID FROM DUAL"))}}).toLongLong(), 0);
}

TEST_F(PostgresRowId, AMalformedOrUnknownRowIdIsRefused)
{
    const QVariant known = RowIdOf(3);
    // Texts in several shapes, a blank, an integer, a long digit string and a known ROWID with
    // digits added must each be refused in both a select and an update.
    for (const QVariant& wrong : {QVariant("(0,5)"), QVariant("abc"), QVariant(" "), QVariant(qint64(5)), QVariant("999000000000001"),
                                  QVariant(known.toString() + "0000000")}) {
        SCOPED_TRACE(wrong.toString().toStdString());
        EXPECT_EQ(FailureOf([&] { Value(QStringLiteral("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE ROWID = :r"), {{"r", wrong}}); }),
                  "ORA-01410: invalid ROWID");
        EXPECT_EQ(FailureOf([&] {
                      connection_->Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'x' WHERE ROWID = :r"), {{"r", wrong}});
                  }),
                  "ORA-01410: invalid ROWID");
    }
    // The check also holds with a literal on the left of the comparison.
    EXPECT_EQ(FailureOf([&] { Value(QStringLiteral("SELECT 1 FROM ZEPRA_FRO.LOCALIZACAO WHERE 'abc' = ROWID")); }), "ORA-01410: invalid ROWID");
    // A ROWID given as a literal in the SQL text finds its row just as a bound one does.
    EXPECT_EQ(Value(QStringLiteral("SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE ROWID = '%1'").arg(known.toString())).toLongLong(), 3);
}

TEST_F(PostgresRowId, AStarShowsNoRowIdUnlessTheStatementNamesIt)
{
    QStringList star, named;
    const auto all = connection_->Select(QStringLiteral("SELECT * FROM ZEPRA_FRO.LOCALIZACAO"), {});
    for (const DbColumn& column : all->Columns()) star << column.name;
    // The five table columns only; a star never adds ROWID.
    EXPECT_EQ(star, QStringList({"CODIGO_LOCALIZACAO", "DESCRICAO", "PERMITE_MONTAGEM_PNEU", "SOLICITA_MOTIVO_RETIRADA", "EMITE_RELATORIO_GERENCIAL"}));
    for (const DbColumn& column : connection_->TableColumns(QStringLiteral("ZEPRA_FRO.LOCALIZACAO"))) EXPECT_NE(column.name, "ROWID");
    // Naming ROWID in the inner select makes it a real column, so the outer star shows it and the
    // filter can use it.
    auto cursor = connection_->Select(QStringLiteral("SELECT * FROM (SELECT ROWID, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO) WHERE ROWID = :r"),
                                      {{"r", RowIdOf(2)}});
    for (const DbColumn& column : cursor->Columns()) named << column.name;
    EXPECT_EQ(named, QStringList({"ROWID", "DESCRICAO"}));
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(cursor->Value(1), Value(QStringLiteral("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 2")));
}

}  // namespace
