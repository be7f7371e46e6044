// Help, version and wrong arguments of every zepra command: no display, no
// server, nothing run.
#include "tests/support/zepraprogram.h"
#include <gtest/gtest.h>

namespace {

// Help needs no display. The program speaks Brazilian Portuguese, Qt's
// own texts included, whatever the machine's language.
ZepraRun Zepra(const QStringList& arguments, const QString& language = QStringLiteral("C.UTF-8"))
{
    // Empties DISPLAY and QT_QPA_PLATFORM and forces the locale variables to language, so help and
    // errors must come out with no display at all.
    return RunZepra(arguments, {},
                    {{QStringLiteral("DISPLAY"), QString()}, {QStringLiteral("QT_QPA_PLATFORM"), QString()},
                     {QStringLiteral("LANG"), language}, {QStringLiteral("LC_ALL"), language}, {QStringLiteral("LANGUAGE"), QString()}});
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput)
{
    const struct {
        QStringList arguments;
        const char* starts;
        const char* holds;
    } cases[] = {
        {{"--help"}, "Uso: zepra COMANDO [opções]", "zepra sql DIR [-c COMANDO]..."},
        {{"-h"}, "Uso: zepra COMANDO [opções]", "zepra COMANDO --help"},
        {{"--version"}, "zepra 1.", ""},
        {{"run", "--help"}, "Uso: zepra run [--db DIR]", "--screenshot <ARQUIVO>"},
        {{"init", "-h"}, "Uso: zepra init [--force] DIR", "Substitui o servidor"},
        {{"sql", "--help"}, "Uso: zepra sql DIR [-c COMANDO]...", "ROLLBACK e SAVEPOINT são recusados"},
        {{"pesquisa", "--help"}, "Uso: zepra pesquisa padrao|campo|localiza", "--sem-pesquisa"},
        // --help-all is the same help: it needs neither a display nor the command's arguments.
        {{"--help-all"}, "Uso: zepra COMANDO [opções]", "-v, --version"},
        {{"run", "--help-all"}, "Uso: zepra run [--db DIR]", "--screenshot <ARQUIVO>"},
        {{"pesquisa", "--help-all"}, "Uso: zepra pesquisa padrao|campo|localiza", "--sem-pesquisa"},
        {{"init", "--help-all"}, "Uso: zepra init [--force] DIR", "Substitui o servidor"},
        {{"sql", "--help-all"}, "Uso: zepra sql DIR [-c COMANDO]...", "ROLLBACK e SAVEPOINT são recusados"},
        // Qt's own texts, in Qt's translation.
        {{"sql", "-h"}, "Uso: zepra sql", "Mostra a ajuda nas opções da linha de comando."},
        {{"--help"}, "Uso: zepra COMANDO [opções]", "-v, --version  Mostra informações sobre a versão."},
    };
    for (const auto& c : cases) {
        // Failures name the arguments joined by spaces.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ZepraRun run = Zepra(c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        // starts must open standard output, while holds may be anywhere in it; an empty holds, as
        // for --version, always matches.
        EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(c.starts))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.holds))) << run.out.toStdString();
        EXPECT_EQ(run.err, QString());
        // The same arguments again under pt_BR.UTF-8; the output must match byte for byte.
        const ZepraRun brazilian = Zepra(c.arguments, QStringLiteral("pt_BR.UTF-8"));
        EXPECT_EQ(brazilian.out, run.out) << "the same help whatever the machine's language";
    }
}

TEST(CommandLine, AWrongArgumentIsNamedWithTheUsageAndExitsTwo)
{
    const struct {
        QStringList arguments;
        const char* names;
        const char* usage;
    } cases[] = {
        {{}, "zepra: diga qual comando", "Uso: zepra COMANDO"},
        {{"desconhecido"}, "comando desconhecido: 'desconhecido'", "Uso: zepra COMANDO"},
        {{"--bogus"}, "zepra: Opção desconhecida 'bogus'.", "Uso: zepra COMANDO"},
        {{"run", "--bogus"}, "zepra run: Opção desconhecida 'bogus'.", "Uso: zepra run"},
        {{"run", "--db"}, "zepra run: Faltando valor após '--db'.", "Uso: zepra run"},
        {{"run", "sobra"}, "argumento inesperado: 'sobra'", "Uso: zepra run"},
        {{"init"}, "zepra init: falta o DIR", "Uso: zepra init"},
        {{"init", "a", "b"}, "argumento inesperado: 'b'", "Uso: zepra init"},
        {{"sql", "--modeless", "dir"}, "zepra sql: Opção desconhecida 'modeless'.", "Uso: zepra sql"},
        {{"pesquisa", "campo", "--coluna", "um", "SELECT 1 FROM DUAL"}, "--coluna pede um número: um", "Uso: zepra pesquisa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ZepraRun run = Zepra(c.arguments);
        // Exit code 2 for every usage error, including no arguments at all.
        EXPECT_EQ(run.exitCode, 2);
        // Both the error naming the bad argument and the matching usage go to standard error, and
        // standard output stays empty.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.names))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.usage))) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }
}

}  // namespace
