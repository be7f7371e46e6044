// A workstation whose PostgreSQL server stops under it: the module's error
// window tells the lost connection in the server's own words, though the
// server can no longer be asked, and the module closes cleanly.
#include "errors/U_Erro.h"
#include "module/Biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/reaction.h"
#include "server/zepra_server.h"
#include "tests/contract/test_servers.h"
#include "tests/support/modal.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(LostConnection, TheErrorWindowTellsItInTheServersWordsAndNothingHangs)
{
    QString why;
    if (PrivatePostgres(why).isEmpty()) GTEST_SKIP() << why.toStdString();
    QTemporaryDir dir;
    const QString cluster = dir.filePath("cluster");
    const QString server = StartOwnPostgres(cluster);
    ASSERT_FALSE(server.isEmpty()) << "the second private server did not start";

    TDatabase host(nullptr, Session());
    host.SetDatabaseName("host_base");
    host.Params() = ZepraServer::DemoLogin(server);
    host.Open();
    CarregaBiblioteca();
    const QByteArray parameters = host.Params().Text().toUtf8();
    DBSync(0, host.Handle(), parameters.constData());

    ASSERT_TRUE(StopOwnPostgres(cluster));
    QString shown;
    modal::Expect([&](QWidget* window) {
        ASSERT_EQ(window, F_Erro.data());
        shown = F_Erro->Memo1->Text();
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
    });
    QElapsedTimer took;
    took.start();
    QObject* component = new QObject(Application.data());   // the library's application owns it
    React(component, [] {
        TQuery query;
        query.SetDatabaseName("Data_Base");
        query.SQL().Add("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO");
        query.Open();
    });
    EXPECT_EQ(shown, "A conexão com o servidor foi perdida. O que foi digitado continua na tela: tente de novo; "
                     "o sistema volta a se conectar assim que o servidor responder.");
    EXPECT_TRUE(F_Erro->MensagemTecnica.startsWith("ORA-03114: not connected to ORACLE")) << F_Erro->MensagemTecnica.toStdString();
    LibExit();
    DescarregaBiblioteca();
    EXPECT_LT(took.elapsed(), 10000);
}

}  // namespace
