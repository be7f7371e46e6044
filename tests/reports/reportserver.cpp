#include "tests/reports/reportserver.h"

#include "platform/db/query.h"
#include "server/zepra_server.h"

ReportServerTest::ReportServerTest()
{
    ZepraServer::Install();
    ZepraServer::CreateDemo(dir.path(), false);
    database.SetDatabaseName("data_base");
    database.Params() = NameValueList({"SERVER NAME=" + dir.path(), "USER NAME=ZEPRA$ADMIN", "PASSWORD=ZPR4ADM"});
    TB_Localizacao.SetDatabaseName("Data_Base");
    TB_Localizacao.SetTableName("ZEPRA_FRO.LOCALIZACAO");
    TB_Localizacao.Open();
}

void ReportServerTest::Execute(const QString& sql, const QVariantMap& binds)
{
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().Add(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        query.ParamByName(it.key()).Value = it.value();
    query.ExecSQL();
}

void ReportServerTest::ReplaceLocations(int count)
{
    TB_Localizacao.Close();
    Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO");
    for (int i = 1; i <= count; ++i)
        Execute("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (:codigo, :descricao)",
                {{"codigo", i}, {"descricao", QString("Localização %1").arg(i)}});
    TB_Localizacao.Open();
}

void ReportServerTest::SetLogo(const QVariant& content)
{
    const QString update = "UPDATE ZEPRA_FIS.EMPRESA SET LOGOTIPO = %1 WHERE CODIGO_EMPRESA = ZEPRA.PKG_ZEPRA.GET_EMPRESA";
    if (content.isNull())
        Execute(update.arg("NULL"));
    else
        Execute(update.arg(":logo"), {{"logo", content}});
}
