/*
 * Shared fixture setup: the constructor opens TB_Localizacao on the demo server, and
 * ReplaceLocations and SetLogo rewrite server rows through Execute.
 */
#include "tests/reports/reportserver.h"

ReportServerTest::ReportServerTest()
{
    TB_Localizacao.SetDatabaseName("Data_Base");
    TB_Localizacao.SetTableName("ZEPRA_FRO.LOCALIZACAO");
    TB_Localizacao.Open();
}

void ReportServerTest::ReplaceLocations(int count)
{
    // The table stays closed while its rows are replaced and is reopened afterwards, so it reads
    // the new rows.
    TB_Localizacao.Close();
    Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO_CONTABIL");   // the accounting would refuse the wipe
    Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO");
    for (int i = 1; i <= count; ++i)
        Execute("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (:codigo, :descricao)",
                {{"codigo", i}, {"descricao", QString("Localização %1").arg(i)}});
    TB_Localizacao.Open();
}

void ReportServerTest::SetLogo(const QVariant& content)
{
    const QString update = "UPDATE ZEPRA_FIS.EMPRESA SET LOGOTIPO = %1 WHERE CODIGO_EMPRESA = ZEPRA.PKG_ZEPRA.GET_EMPRESA";
    // Null content writes SQL NULL; any other content is bound as :logo.
    if (content.isNull())
        Execute(update.arg("NULL"));
    else
        Execute(update.arg(":logo"), {{"logo", content}});
}
