// The server console as a user runs it: the built zepra program.
#include "server/zepra_server.h"
#include "tests/server/directory_fingerprint.h"
#include "tests/support/zepraprogram.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <tuple>
#include <unistd.h>

namespace {

// Runs the built program, feeding it `input` as standard input.
ZepraRun Zepra(const QStringList& arguments, const QByteArray& input = {}) { return RunZepra(arguments, input); }

class Console : public ::testing::Test {
protected:
    // Each Console test starts from a fresh demo server made by the program's own init. The counts
    // checked below assume its 20 locations.
    Console() { EXPECT_EQ(Zepra({"init", dir.path()}).exitCode, 0); }

    ZepraRun Sql(const QStringList& statements)
    {
        QStringList arguments = {"sql", dir.path()};
        for (const QString& statement : statements) arguments << "-c" << statement;
        return Zepra(arguments);
    }

    // Returns the console's whole output, header included, so 20 rows read as "N\n20\n".
    QString LocationCount() { return Sql({"select count(*) n from zepra_fro.localizacao"}).out; }

    QTemporaryDir dir;
};

TEST(ConsoleInit, CreatesRefusesAndReplaces)
{
    QTemporaryDir dir;
    const ZepraRun created = Zepra({"init", dir.path()});
    EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_TRUE(ZepraServer::IsServer(dir.path()));

    // The fingerprint taken before the refused init proves the refusal changed nothing in the
    // directory.
    const QByteArray before = DirectoryFingerprint(dir.path());
    const ZepraRun refused = Zepra({"init", dir.path()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("já contém arquivos de um servidor ZEPRA")) << refused.err.toStdString();
    // The refusal must point the user to the --force option.
    EXPECT_TRUE(refused.err.contains("--force"));
    EXPECT_EQ(DirectoryFingerprint(dir.path()), before);

    EXPECT_EQ(Zepra({"init", "--force", dir.path()}).exitCode, 0);
    EXPECT_TRUE(ZepraServer::IsServer(dir.path()));
    // Usage errors, such as init without a directory or an unknown command, exit with 2 rather
    // than 1.
    EXPECT_EQ(Zepra({"init"}).exitCode, 2);
    EXPECT_EQ(Zepra({"desconhecido"}).exitCode, 2);
}

TEST_F(Console, QueryPrintsAHeaderAndOneLinePerRow)
{
    const ZepraRun result = Sql({"select codigo_localizacao, descricao, permite_montagem_pneu from zepra_fro.localizacao "
                                "where codigo_localizacao in (3, 7) order by 1"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The header holds the column names, fields are separated by tabs, and rows follow the query's
    // order.
    EXPECT_EQ(result.out, "CODIGO_LOCALIZACAO\tDESCRICAO\tPERMITE_MONTAGEM_PNEU\n3\tOficina Pátio 2\t0\n7\tEm Trânsito\t1\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(Console, ChangesPrintTheRowsAffectedAndDatesAndNullsShowAsUsersReadThem)
{
    const ZepraRun result = Sql({"insert into zepra_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave) "
                                "values (2, '2026-03-05 14:07:09', 77)",
                                "update zepra_fro.localizacao set emite_relatorio_gerencial = 1 where codigo_localizacao <= 3",
                                "BEGIN ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;",
                                "select data, chave, especie from zepra_fis.inconsistencia_contabilizacao"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The date inserted as ISO text is read back as 05/03/2026 14:07:09. The null ESPECIE shows as
    // an empty field after the last tab.
    EXPECT_EQ(result.out, "1 linha(s) afetada(s)\n3 linha(s) afetada(s)\nBloco PL/SQL concluído.\n"
                          "DATA\tCHAVE\tESPECIE\n05/03/2026 14:07:09\t77\t\n");
}

TEST_F(Console, StatementsFromStandardInput)
{
    // A ";" ends a plain statement, while the block runs only at its "/" line; the semicolons
    // inside the block and inside 'a;b' do not split it. The count goes from 20 to 19 because
    // removing location 20 deletes one row and no row is described as 'a;b'.
    const QByteArray input = "select count(*) n\n"
                             "  from zepra_fro.localizacao;\n"
                             "\n"
                             "begin\n"
                             "  delete zepra_fro.localizacao where codigo_localizacao = 20;\n"
                             "  delete zepra_fro.localizacao where descricao = 'a;b';\n"
                             "end;\n"
                             "/\n"
                             "select count(*) n from zepra_fro.localizacao\n";
    const ZepraRun result = Zepra({"sql", dir.path()}, input);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "N\n20\nBloco PL/SQL concluído.\nN\n19\n");
}

TEST_F(Console, AFailureStopsTheRunAndIsTold)
{
    const ZepraRun result = Sql({"insert into zepra_fro.localizacao (codigo_localizacao, descricao) values (100, 'Nova')",
                                "select * from zepra_fro.nada",
                                "insert into zepra_fro.localizacao (codigo_localizacao, descricao) values (101, 'Outra')"});
    // The first insert was already committed when the select failed, so 21 rows remain, and the
    // third insert never runs.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "1 linha(s) afetada(s)\n");
    EXPECT_EQ(result.err, "ORA-00942: table or view does not exist\n");
    EXPECT_EQ(LocationCount(), "N\n21\n");

    // CONNECT BY is refused before anything runs, and the delete after it is never reached, so the
    // count stays 21.
    const ZepraRun unmapped = Zepra({"sql", dir.path()}, "select * from t connect by prior a = b;\ndelete zepra_fro.localizacao;\n");
    EXPECT_EQ(unmapped.exitCode, 1);
    EXPECT_EQ(unmapped.err, "ORA-03001: unimplemented feature: CONNECT BY\n");
    EXPECT_EQ(LocationCount(), "N\n21\n");
}

TEST_F(Console, BadServersAreNamedAndLeftAsTheyWere)
{
    QTemporaryDir empty;
    const ZepraRun none = Zepra({"sql", empty.path(), "-c", "select 1 from dual"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(empty.path())) << none.err.toStdString();
    EXPECT_TRUE(none.err.contains("ZEPRA.db")) << none.err.toStdString();
    // A failed open must not create any schema file in the empty directory.
    EXPECT_TRUE(QDir(empty.path()).isEmpty());

    const ZepraRun missing = Zepra({"sql", dir.path() + "/nao-existe", "-c", "select 1 from dual"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("não existe")) << missing.err.toStdString();

    QFile file(dir.filePath("ZEPRA_FIS.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Overwrites ZEPRA_FIS.db with 8192 bytes that carry no SQLite header. The error must name
    // that file and leave the directory's fingerprint unchanged.
    file.write(QByteArray(8192, '\x5a'));
    file.close();
    const QByteArray before = DirectoryFingerprint(dir.path());
    const ZepraRun corrupt = Sql({"select 1 from dual"});
    EXPECT_EQ(corrupt.exitCode, 1);
    EXPECT_TRUE(corrupt.err.startsWith("ORA-")) << corrupt.err.toStdString();
    EXPECT_TRUE(corrupt.err.contains("ZEPRA_FIS.db")) << corrupt.err.toStdString();
    EXPECT_EQ(DirectoryFingerprint(dir.path()), before);
}

TEST_F(Console, ALockedServerIsReportedAfterWaiting)
{
    sqlite3* other = nullptr;   // another program writing to the server
    ASSERT_EQ(sqlite3_open(dir.filePath("ZEPRA_FRO.db").toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock on ZEPRA_FRO.db and holds it while the console runs, so
    // the console's delete must give up with ORA-00054.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const ZepraRun locked = Sql({"delete zepra_fro.localizacao"});
    // The lock is released only after the run, so LocationCount can show that the delete left all
    // 20 rows.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_EQ(locked.err, "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired\n");
    EXPECT_EQ(LocationCount(), "N\n20\n");
}

// Input that does not end cleanly is told, and what was read before runs.
// A "/" line ends a statement only outside quotes and comments.
TEST_F(Console, StandardInputIsReadWholeOrTheFaultIsTold)
{
    // Each case gives a name, the standard input, and the expected exit code, standard output and
    // error output. In the "/ inside a string" case, the newlines stored in the value print as \n
    // escapes.
    const struct { const char* name; QByteArray input; int exitCode; QString out; QString err; } cases[] = {
        {"a NUL inside a statement", QByteArray("delete from zepra_fro.localizacao") + '\0' + " where codigo_localizacao = 5;\n", 1, "",
         "ORA-00911: invalid character\n"},
        {"an open string at the end", "select count(*) n from zepra_fro.localizacao;\nselect 'abc from dual;\n", 1, "N\n20\n",
         "ORA-01756: quoted string not properly terminated\n"},
        {"an open comment at the end", "select count(*) n from zepra_fro.localizacao;\n/* sem fim\n", 1, "N\n20\n",
         "ORA-01742: comment not terminated properly\n"},
        {"an open quoted name at the end", "select \"N from zepra_fro.localizacao\n/\n", 1, "",
         "ORA-01740: missing double quote in identifier\n"},
        {"a / line inside a string",
         "insert into zepra_fro.localizacao (codigo_localizacao, descricao) values (90, 'a\n/\nb');\n"
         "select descricao from zepra_fro.localizacao where codigo_localizacao = 90;\n",
         0, "1 linha(s) afetada(s)\nDESCRICAO\na\\n/\\nb\n", ""},
        {"a / line and a ; inside a comment", "select count(*) n /* a;\n/\n*/ from zepra_fro.localizacao\n/\n", 0, "N\n20\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZepraRun result = Zepra({"sql", dir.path()}, c.input);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        // Removes row 90, which only the string case inserts, so every case starts and ends at 20
        // rows.
        Sql({"delete zepra_fro.localizacao where codigo_localizacao = 90"});
        EXPECT_EQ(LocationCount(), "N\n20\n");
    }
}

// Every statement is committed when it ends: COMMIT has nothing to do, and
// ROLLBACK or SAVEPOINT, which would promise an undo, are refused unrun.
TEST_F(Console, TransactionCommandsTellTheModel)
{
    // commit is answered with a note on the commit model, and the delete before it stays done.
    const ZepraRun committed = Zepra({"sql", dir.path()}, "delete zepra_fro.localizacao where codigo_localizacao = 20;\ncommit;\n");
    EXPECT_EQ(committed.exitCode, 0) << committed.err.toStdString();
    EXPECT_EQ(committed.out, "1 linha(s) afetada(s)\nCada comando é confirmado (COMMIT) assim que termina: não há nada a confirmar.\n");
    EXPECT_EQ(LocationCount(), "N\n19\n");

    const ZepraRun rolledBack = Zepra({"sql", dir.path()}, "delete zepra_fro.localizacao where codigo_localizacao = 19;\nrollback;\n");
    // rollback fails, but the delete before it was already committed, so the count drops from 19
    // to 18.
    EXPECT_EQ(rolledBack.exitCode, 1);
    EXPECT_EQ(rolledBack.out, "1 linha(s) afetada(s)\n");
    EXPECT_EQ(rolledBack.err, "ROLLBACK recusado: cada comando já foi confirmado ao terminar; nada pode ser desfeito.\n");
    EXPECT_EQ(LocationCount(), "N\n18\n");

    // savepoint is refused before the delete after it can run, so nothing is printed and the count
    // stays 18.
    const ZepraRun savepoint = Zepra({"sql", dir.path()}, "savepoint s1;\ndelete zepra_fro.localizacao;\nrollback to s1;\n");
    EXPECT_EQ(savepoint.exitCode, 1);
    EXPECT_EQ(savepoint.out, "");
    EXPECT_EQ(savepoint.err, "SAVEPOINT recusado: cada comando já foi confirmado ao terminar; nada pode ser desfeito.\n");
    // Given as arguments, a rollback anywhere in the list stops the delete before it runs: there
    // is no output and still 18 rows.
    const ZepraRun arguments = Sql({"delete zepra_fro.localizacao", "rollback"});
    EXPECT_EQ(arguments.exitCode, 1);
    EXPECT_EQ(arguments.out, "");
    EXPECT_EQ(LocationCount(), "N\n18\n");

    // sql without a server prints the usage, which explains the commit model, and exits with 2.
    const ZepraRun help = Zepra({"sql"});
    EXPECT_EQ(help.exitCode, 2);
    EXPECT_TRUE(help.err.contains("Cada comando é confirmado (COMMIT) assim que termina")) << help.err.toStdString();
    EXPECT_TRUE(help.err.contains("ROLLBACK e SAVEPOINT são recusados")) << help.err.toStdString();
}

// A directory whose files are not a ZEPRA server's is named and left as it was.
TEST_F(Console, FilesOfAnotherProgramAreLeftAlone)
{
    QTemporaryDir empties;
    QTemporaryDir foreign;
    for (const char* schema : {"ZEPRA", "ZEPRA_FRO", "ZEPRA_FIS"}) {
        QFile empty(empties.filePath(QString(schema) + ".db"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(foreign.filePath(QString(schema) + ".db").toUtf8().constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE DUAL (X); INSERT INTO DUAL VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    for (const QTemporaryDir* other : {&empties, &foreign}) {
        const QByteArray before = DirectoryFingerprint(other->path());
        const ZepraRun result = Zepra({"sql", other->path(), "-c", "select 1 from dual"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(other->path() + " is not a ZEPRA server")) << result.err.toStdString();
        EXPECT_EQ(DirectoryFingerprint(other->path()), before);
    }
}

// zepra and its libraries copied where another user can reach them: the
// build tree may sit in a folder only its owner enters (a home folder of mode
// 700).
class ReachableZepra {
public:
    // Copies ZEPRA_BINARY and every .so from ../lib/zepra beside it. ok_ becomes false if any copy
    // fails, and the && then skips the remaining copies.
    ReachableZepra()
    {
        const QFileInfo built(QStringLiteral(ZEPRA_BINARY));
        const QDir libraries(built.dir().filePath(QStringLiteral("../lib/zepra")));
        QDir(dir_.path()).mkpath(QStringLiteral("lib/zepra"));
        ok_ = QFile::copy(built.filePath(), Program());
        for (const QString& library : libraries.entryList({QStringLiteral("*.so")}, QDir::Files))
            ok_ = ok_ && QFile::copy(libraries.filePath(library), dir_.filePath("lib/zepra/" + library));
        // In QFile::Permissions, 0x7755 gives read, write and execute to owner and user, and read
        // and execute to group and other, so nobody can enter these folders and run the copy.
        for (const QString& folder : {dir_.path(), dir_.filePath("lib"), dir_.filePath("lib/zepra")})
            QFile::setPermissions(folder, QFile::Permissions(0x7755));
    }
    bool Copied() const { return ok_; }
    QString Program() const { return dir_.filePath(QStringLiteral("zepra")); }
    // Its libraries come from beside it, not from the build tree it names.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the loader at the copied libraries.
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), dir_.filePath(QStringLiteral("lib/zepra")));
        return environment;
    }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

// Runs `program` as nobody; its exit code, -1 when it did not run, and its error output.
std::pair<int, QString> AsNobody(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // setpriv sets the real and effective ids to nobody and nogroup and drops all supplementary
    // groups before running the program.
    process.start(QStringLiteral("setpriv"), QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", program} + arguments);
    // Waits up to a minute. A timeout or a crash gives -1 with QProcess's error string in place of
    // the error output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return {-1, process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// A schema file the user may not write is named. Root writes anything, so
// there the program runs as nobody.
TEST_F(Console, AReadOnlySchemaFileIsNamed)
{
    // Read-only for owner, group and other alike.
    QFile::setPermissions(dir.filePath("ZEPRA_FRO.db"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QStringList arguments = {"sql", dir.path(), "-c", "delete zepra_fro.localizacao where codigo_localizacao = 1"};
    int exitCode = -1;
    QString err;
    // Root ignores file permissions, so only a run under another user can show the read-only file
    // being refused.
    if (geteuid() == 0) {
        // 0x7777 opens the directory to everyone and 0x6666 lets nobody write the other two schema
        // files, so ZEPRA_FRO.db is the only file nobody cannot write.
        QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
        for (const char* writable : {"ZEPRA.db", "ZEPRA_FIS.db"}) QFile::setPermissions(dir.filePath(writable), QFile::Permissions(0x6666));
        const ReachableZepra zepra;
        ASSERT_TRUE(zepra.Copied());
        // Skips instead of failing when the environment keeps nobody from running the copy at all.
        if (const auto [status, why] = AsNobody(zepra.Program(), {"--version"}, zepra.Environment()); status != 0)
            GTEST_SKIP() << "nobody cannot run zepra copied to " << zepra.Program().toStdString()
                         << " (is a folder above it closed to other users?): " << why.toStdString();
        // test -r run as nobody checks that no folder above the server blocks reading it.
        if (const auto [status, why] = AsNobody(QStringLiteral("test"), {"-r", dir.filePath("ZEPRA.db")}, zepra.Environment()); status != 0)
            GTEST_SKIP() << "nobody cannot reach the server in " << dir.path().toStdString()
                         << " (is a folder above it closed to other users?)";
        std::tie(exitCode, err) = AsNobody(zepra.Program(), arguments, zepra.Environment());
    } else {
        const ZepraRun run = Zepra(arguments);
        exitCode = run.exitCode;
        err = run.err;
    }
    EXPECT_EQ(exitCode, 1);
    // The error must give the full path of the read-only file rather than a generic "unknown
    // file".
    EXPECT_TRUE(err.contains(QDir(dir.path()).filePath("ZEPRA_FRO.db"))) << err.toStdString();
    EXPECT_FALSE(err.contains("unknown file")) << err.toStdString();
    EXPECT_EQ(LocationCount(), "N\n20\n");
}

// A text that looks like a date is shown as the text it is.
TEST_F(Console, ATextIsShownAsText)
{
    // Stores text shaped like an ISO timestamp. It must print unchanged, not in the dd/mm/yyyy
    // form that real dates take.
    Sql({"update zepra_fro.localizacao set descricao = '2024-01-05 10:00:00' where codigo_localizacao = 1"});
    const ZepraRun result = Sql({"select upper(descricao) d from zepra_fro.localizacao where codigo_localizacao = 1"});
    EXPECT_EQ(result.out, "D\n2024-01-05 10:00:00\n");
}

// The console's own commands, on a line of their own, from the arguments or
// from standard input; \q ends the input there.
TEST_F(Console, ItsOwnCommandsListThemselvesAndEndTheInput)
{
    const ZepraRun help = Sql({"\\?"});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    // The help text names each console command, including \d with and without a table.
    for (const char* listed : {"\\?", "help", "\\d ", "\\d TABELA", "\\q"})
        EXPECT_TRUE(help.out.contains(listed)) << listed << " in " << help.out.toStdString();
    // help without a backslash is the same command.
    EXPECT_EQ(Sql({"help"}).out, help.out);

    const ZepraRun script = Zepra({"sql", dir.path()}, "select count(*) n from zepra_fro.localizacao;\n"
                                                      "\\d zepra_fro.sequencia\n"
                                                      "  help  \n"
                                                      "\\q\n"
                                                      "delete zepra_fro.localizacao;\n");
    EXPECT_EQ(script.exitCode, 0) << script.err.toStdString();
    // \q stops reading, so the delete after it never runs. The output is the count, the columns of
    // zepra_fro.sequencia, and the help once, since "  help  " is recognized with its surrounding
    // spaces.
    EXPECT_EQ(script.out, "N\n20\nCOLUNA\tTIPO\tTAMANHO\tACEITA NULO\nNOME\tVARCHAR2\t30\tnão\nULTIMO_VALOR\tNUMBER\t10\tnão\n" +
                              help.out);
    EXPECT_EQ(LocationCount(), "N\n20\n");

    // A backslash inside a statement is the statement's.
    const ZepraRun inside = Zepra({"sql", dir.path()}, "select count(*) n\n\\d\nfrom zepra_fro.localizacao;\n");
    EXPECT_EQ(inside.exitCode, 1);
    EXPECT_TRUE(inside.err.startsWith("ORA-")) << inside.err.toStdString();

    // An unknown command stops the run before the delete, which is why the count stays 20.
    const ZepraRun unknown = Sql({"\\dt", "delete zepra_fro.localizacao"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "Comando desconhecido do console: \\dt (\\? lista os comandos)\n");
    EXPECT_EQ(LocationCount(), "N\n20\n");
}

// Output that is no terminal is never paged, however long.
TEST_F(Console, OutputToAPipeIsNeverPaged)
{
    // PAGER and LINES are set as a terminal would use them, but the output goes to a pipe, so the
    // pager's prefix must not appear.
    const ZepraRun result = RunZepra({"sql", dir.path(), "-c", "select codigo_localizacao from zepra_fro.localizacao order by 1"}, {},
                                     {{"PAGER", "sed s/^/paginado:/"}, {"LINES", "5"}});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith("CODIGO_LOCALIZACAO\n1\n2\n")) << result.out.toStdString();
    EXPECT_FALSE(result.out.contains("paginado")) << result.out.toStdString();
}

}  // namespace

