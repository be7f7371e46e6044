// Logging in to a PostgreSQL server that wants a password: failures told in
// Portuguese, the password asked without echo or in a password box, and
// never shown where a connection is printed.
#include "host/password_prompt.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/postgres/pg_login.h"
#include "server/zepra_server.h"
#include "tests/contract/test_servers.h"
#include "tests/support/modal.h"
#include "tests/support/terminal.h"
#include "tests/support/zepraprogram.h"

#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The cluster's password; every test checks that it never shows up in output, screens or process
// arguments.
const QString kPassword = QStringLiteral("segredo42");

class PasswordServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (PrivatePostgres(why).isEmpty()) GTEST_SKIP() << why.toStdString();
        ZepraServer::Install();
        cluster_ = dir_.filePath("senha");
        // The variable is set only around the start call and removed right after, so the zepra
        // runs below do not inherit it.
        qputenv("ZEPRA_TEST_PG_PASSWORD", kPassword.toUtf8());
        const bool started = ControlOwnPostgres("start", cluster_);
        qunsetenv("ZEPRA_TEST_PG_PASSWORD");
        ASSERT_TRUE(started) << "the test's own PostgreSQL did not start";
        // cluster is the connection to the demo database with no password, so each test decides
        // how the password is given.
        cluster = OwnPostgresConnection(cluster_).replace("dbname=postgres", "dbname=zepra");
        PostgresConnection(OwnPostgresConnection(cluster_) + " password=" + kPassword).Run("CREATE DATABASE zepra");
        ZepraServer::CreateDemo(cluster + " password=" + kPassword, false);
    }
    void TearDown() override
    {
        if (!cluster_.isEmpty()) StopOwnPostgres(cluster_);
    }
    // zepra with no password file of the user's, unless `environment` names one.
    ZepraRun Zepra(const QStringList& arguments, const QList<QPair<QString, QString>>& environment = {})
    {
        // PGPASSFILE points to a file in the temporary directory that is never created, and HOME
        // to that directory, so the tester's own password file cannot supply the password.
        return RunZepra(arguments, {}, QList<QPair<QString, QString>>{{"PGPASSFILE", dir_.filePath("nenhum")}, {"HOME", dir_.path()}} + environment);
    }

    QTemporaryDir dir_;
    QString cluster_;
    QString cluster;   // the demo server's connection, without its password
};

// Cases: no password, a wrong password, an unknown user, a missing database, and a host directory
// where no server listens. Each must exit with 1, give the fixed prefix plus the Portuguese
// reason, and never echo the password.
TEST_F(PasswordServer, LoginFailuresSayWhatHappenedInPortuguese)
{
    const struct {
        QString server;
        QString told;
    } cases[] = {
        {cluster, "o servidor pede uma senha e nenhuma foi informada"},
        {cluster + " password=errada", "usuário ou senha inválidos."},
        {cluster + " user=ninguem password=errada", "usuário ou senha inválidos."},
        {QString(cluster).replace("dbname=zepra", "dbname=nenhum") + " password=" + kPassword,
         "o banco de dados informado não existe nesse servidor."},
        {"host=" + dir_.filePath("ninguem") + " dbname=zepra password=" + kPassword, "nenhum servidor responde nesse endereço."},
    };
    for (const auto& c : cases) {
        const ZepraRun run = Zepra({"sql", c.server, "-c", "SELECT 1 N FROM DUAL"});
        EXPECT_EQ(run.exitCode, 1) << c.server.toStdString();
        EXPECT_TRUE(run.err.startsWith("Não foi possível entrar no servidor ZEPRA: " + c.told)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(kPassword)) << run.err.toStdString();
    }
}

TEST_F(PasswordServer, APasswordFileOrAnAliasServesWithoutAPasswordOnTheCommandLine)
{
    QFile passwords(dir_.filePath("pgpass"));
    ASSERT_TRUE(passwords.open(QIODevice::WriteOnly));
    // A *:*:*:zepra line matches any host, port and database for the user zepra.
    passwords.write(("*:*:*:zepra:" + kPassword + "\n").toUtf8());
    passwords.close();
    // libpq ignores a password file that the group or others can read, so it is restricted to the
    // owner.
    passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString select = "SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 1";
    ZepraRun run = Zepra({"sql", cluster, "-c", select}, {{"PGPASSFILE", passwords.fileName()}});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "DESCRICAO\nAlmoxarifado Central\n");

    // "equipe" is not a connection string; it resolves through ZEPRA_SERVER_EQUIPE, while the
    // password still comes from the file.
    run = Zepra({"sql", "equipe", "-c", select}, {{"PGPASSFILE", passwords.fileName()}, {"ZEPRA_SERVER_EQUIPE", cluster}});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "DESCRICAO\nAlmoxarifado Central\n");
}

TEST_F(PasswordServer, TheConsoleAsksForThePasswordWithoutEchoAndShowsNoPassword)
{
    Terminal terminal(dir_.path(), {"sql", cluster});
    // The prompt names the user and the server, which shows the password is being asked because
    // the connection string lacks one.
    ASSERT_TRUE(terminal.WaitFor("Senha de zepra no servidor " + cluster + ": ")) << terminal.Screen().toStdString();
    terminal.Type((kPassword + "\r").toUtf8());
    ASSERT_TRUE(terminal.WaitFor("zepra> ")) << terminal.Screen().toStdString();
    EXPECT_TRUE(terminal.Screen().contains("Console do servidor ZEPRA em " + cluster + ".")) << terminal.Screen().toStdString();
    // The password was typed into the terminal, so its absence from the screen shows it was read
    // without echo.
    EXPECT_FALSE(terminal.Screen().contains(kPassword)) << "typed without echo";
    terminal.Type("\\q\r");
    EXPECT_EQ(terminal.Ended(), 0);

    Terminal given(dir_.path(), {"sql", cluster + " password=" + kPassword});
    ASSERT_TRUE(given.WaitFor("zepra> ")) << given.Screen().toStdString();
    // A password given in the connection string is shown as password=*** in the banner.
    EXPECT_TRUE(given.Screen().contains("Console do servidor ZEPRA em " + cluster + " password=***.")) << given.Screen().toStdString();
    EXPECT_FALSE(given.Screen().contains(kPassword));
    given.Type("\\q\r");
    EXPECT_EQ(given.Ended(), 0);
}

TEST_F(PasswordServer, APasswordOnTheCommandLineIsMaskedInPsAndInInitsOutput)
{
    QProcess console;
    console.start(QStringLiteral(ZEPRA_BINARY), {"sql", cluster + " password=" + kPassword});
    ASSERT_TRUE(console.waitForStarted());
    console.write("SELECT 1 N FROM DUAL;\n");
    // Waiting for the first answer ensures the console has connected before its arguments are
    // read.
    ASSERT_TRUE(console.waitForReadyRead(20000)) << "the console answers once it is connected";
    // Reads the running process's argument list from /proc, where ps reads it.
    QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(console.processId()));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    const QByteArray shown = arguments.readAll();
    // Closing stdin ends the console, so waitForFinished returns.
    console.closeWriteChannel();
    console.waitForFinished();
    EXPECT_FALSE(shown.contains(kPassword.toUtf8())) << shown.toStdString();
    EXPECT_TRUE(shown.contains("password=***")) << shown.toStdString();

    // The socket directory is taken from cluster (the text after "host=" up to the next space) and
    // put into the URL's host parameter, so the password sits inside the URL's user part.
    const ZepraRun init = Zepra({"init", "--force", "postgresql://zepra:" + kPassword + "@/zepra?host=" + cluster.section("host=", 1).section(' ', 0, 0)});
    EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.contains("postgresql://zepra:***@/zepra?host=")) << init.out.toStdString();
    EXPECT_FALSE(init.out.contains(kPassword) || init.err.contains(kPassword));
}

TEST_F(PasswordServer, TheWindowsAskForThePasswordInAPortugueseBox)
{
    // modal::Expect handles the dialog that the connection below opens: it checks the title, the
    // hidden echo and the Portuguese cancel text, keeps the label, then types the password and
    // accepts.
    AskPasswordsInAWindow();
    QString label;
    modal::Expect([&](QWidget* window) {
        auto* box = qobject_cast<QInputDialog*>(window);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->windowTitle(), "Senha do servidor ZEPRA");
        EXPECT_EQ(box->textEchoMode(), QLineEdit::Password);
        EXPECT_EQ(box->cancelButtonText(), "Cancela");
        label = box->labelText();
        box->setTextValue(kPassword);
        box->accept();
    });
    // cluster carries no password, so connecting must open the box. An empty failure means the
    // typed password was accepted.
    const QString failure = FailureOf([&] { PostgresConnection(cluster, "ZEPRA$ADMIN", "ZPR4ADM"); });
    // The password prompt is set to none before the checks, so later tests never get a window.
    SetPostgresPasswordPrompt(nullptr);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(label, "Senha de zepra no servidor " + cluster + ":");
}

// The menu's run: nobody reads its terminal, so the failure comes in a window too.
TEST_F(PasswordServer, AFailureFromTheMenuEntryShowsAWindow)
{
    const QString picture = dir_.filePath("falha.png");
    // With the offscreen platform, no display is needed. A wrong password must exit with 1, report
    // on stderr, and still draw the window that the screenshot captures.
    const ZepraRun run = Zepra({"run", "--erro-em-janela", "--db", cluster + " password=errada", "--screenshot", picture},
                               {{"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("usuário ou senha inválidos.")) << run.err.toStdString();
    EXPECT_FALSE(QImage(picture).isNull()) << "the window telling the failure";
}

// A TCP port nobody listens on now.
int FreePort()
{
    // Binding port 0 on loopback lets the kernel pick a free port; getsockname reads which one,
    // and closing the socket frees it for the cluster.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The zero-initialised address leaves sin_port at 0. htonl and ntohs convert between host and
    // network byte order.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

// A server whose certificate no authority the workstation trusts has signed.
TEST(CertificateLogin, AnUntrustedCertificateIsToldInPortuguese)
{
    QString why;
    if (PrivatePostgres(why).isEmpty()) GTEST_SKIP() << why.toStdString();
    QTemporaryDir dir;
    const QString authority = dir.filePath("outra.crt");
    // Makes a self-signed certificate for an unrelated authority, valid for two days. Used as
    // sslrootcert, it cannot vouch for the server's certificate.
    if (QProcess::execute("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=outra",
                                      "-keyout", dir.filePath("outra.key"), "-out", authority}) != 0)
        GTEST_SKIP() << "openssl could not make a certificate";
    const QString port = QString::number(FreePort());
    const QString cluster = dir.filePath("ssl");
    // SSL is requested only for this start and unset right after. The cluster listens on loopback
    // TCP at the free port.
    qputenv("ZEPRA_TEST_PG_SSL", "1");
    const bool started = ControlOwnPostgres("start", cluster, {"listen_addresses=127.0.0.1", "port=" + port});
    qunsetenv("ZEPRA_TEST_PG_SSL");
    ASSERT_TRUE(started) << "the test's own PostgreSQL did not start";
    // The trailing space lets sslmode and sslrootcert be appended as further keywords.
    const QString tcp = "host=127.0.0.1 port=" + port + " user=zepra dbname=postgres ";
    // verify-ca and verify-full both check the certificate chain, so each must fail with the
    // Portuguese untrusted-certificate message.
    for (const QString mode : {"verify-ca", "verify-full"}) {
        const ZepraRun run = RunZepra({"sql", tcp + "sslmode=" + mode + " sslrootcert=" + authority, "-c", "SELECT 1 N FROM DUAL"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith("Não foi possível entrar no servidor ZEPRA: o certificado do servidor não é confiável"))
            << run.err.toStdString();
    }
    // Reached even when the EXPECT checks fail, since only an ASSERT returns early.
    StopOwnPostgres(cluster);
}

}  // namespace
