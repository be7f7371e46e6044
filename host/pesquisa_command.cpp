// zepra pesquisa: the host standing in for the family's windows that call the
// module's search dialogs. Prints the value Open returns (nothing for Null).
#include "host/command_line.h"
#include "host/console_output.h"
#include "host/host_command.h"
#include "host/module_session.h"
#include "host/server_choice.h"
#include "host/window_snapshot.h"
#include "module/pesquisa_global.h"
#include "platform/base/exception.h"

#include <QVariant>

namespace {

// The command's options as parsed, before they become the module's request; each numeric field
// keeps its default when its option is absent.
struct PesquisaOptions {
    std::optional<QString> db;   // none: ServerToUse chooses
    int dialogo = 0;
    QString sql;
    int coluna = 1;
    int campo = 0;
    int operador = 0;
    bool exibePesquisa = true;
    QString ordem;
    QString valor;
    // Tells an absent --valor from one given as an empty string, which valor alone cannot.
    bool temValor = false;
    QString screenshot;
};

// Maps a dialog name to the number the module's request carries; 0 marks an unknown name, which
// the parser rejects.
int Dialogo(const QString& name)
{
    if (name == QLatin1String("padrao")) return 1;
    if (name == QLatin1String("campo")) return 2;
    if (name == QLatin1String("localiza")) return 5;
    return 0;
}

// Throws Exception naming what is wrong.
PesquisaOptions ParsePesquisaOptions(const CommandLine& line)
{
    const QCommandLineParser& parser = line.Parser();
    PesquisaOptions options;
    const QStringList rest = parser.positionalArguments();
    // The assignment inside the condition records the dialog number; an unknown name gives 0 and
    // throws.
    if (rest.isEmpty() || !(options.dialogo = Dialogo(rest.first())))
        throw Exception(QStringLiteral("diga qual pesquisa: padrao, campo ou localiza"));
    // Exactly two positional arguments are accepted: the dialog name and the SQL.
    if (rest.size() < 2) throw Exception(QStringLiteral("falta o comando SQL"));
    if (rest.size() > 2) throw Exception(QStringLiteral("argumento inesperado: '%1'").arg(rest[2]));
    options.sql = rest[1];
    // Leaves the default in place when the option is absent; a value that is not a whole number,
    // such as --coluna abc, throws with the option's name and text.
    auto number = [&parser](const QString& name, int& value) {
        if (!parser.isSet(name)) return;
        bool ok = false;
        value = parser.value(name).toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("--%1 pede um número: %2").arg(name, parser.value(name)));
    };
    number(QStringLiteral("coluna"), options.coluna);
    number(QStringLiteral("campo"), options.campo);
    number(QStringLiteral("operador"), options.operador);
    options.exibePesquisa = !parser.isSet(QStringLiteral("sem-pesquisa"));
    options.db = line.Value(QStringLiteral("db"));
    if (parser.isSet(QStringLiteral("ordem"))) {
        // --ordem is accepted only with localiza (dialog 5), and --valor only with padrao (dialog
        // 1).
        if (options.dialogo != 5) throw Exception(QStringLiteral("--ordem só vale para localiza"));
        options.ordem = parser.value(QStringLiteral("ordem"));
    }
    if (parser.isSet(QStringLiteral("valor"))) {
        if (options.dialogo != 1) throw Exception(QStringLiteral("--valor só vale para padrao"));
        options.valor = parser.value(QStringLiteral("valor"));
        options.temValor = true;
    }
    // Stays empty without --screenshot, which means no snapshot is taken.
    options.screenshot = parser.value(QStringLiteral("screenshot"));
    return options;
}

int Pesquisa(const PesquisaOptions& options)
{
    // The server is opened and the module loaded before the request is built.
    ModuleSession session(ServerToUse(options.db));
    // These arrays live until the function returns, so the character pointers placed in the
    // request stay valid through the pesquisa_global call.
    const QByteArray sql = options.sql.toUtf8(), ordem = options.ordem.toUtf8(), valor = options.valor.toUtf8();
    PedidoPesquisa pedido;
    pedido.dialogo = options.dialogo;
    pedido.textoSQL = sql.constData();
    pedido.colunaRetorno = options.coluna;
    pedido.campoInicial = options.campo;
    pedido.operadorInicial = options.operador;
    pedido.exibePesquisa = options.exibePesquisa ? 1 : 0;
    pedido.campoOrdem = ordem.constData();
    // Without --valor the request carries a null pointer rather than an empty string.
    pedido.valor = options.temValor ? valor.constData() : nullptr;

    std::unique_ptr<WindowSnapshot> snapshot;
    // Created before the search opens, so the snapshot exists while the dialogs are shown.
    if (!options.screenshot.isEmpty()) snapshot = std::make_unique<WindowSnapshot>(options.screenshot);
    QVariant resultado;
    try {
        session.Module().pesquisa_global(&pedido, &resultado);
    } catch (...) {
        session.LibExit();
        throw;
    }
    session.LibExit();
    // A snapshot that was asked for but never saved is an error, raised only after the module has
    // exited.
    if (snapshot && !snapshot->Saved()) throw Exception(QStringLiteral("nenhuma janela apareceu para a imagem %1").arg(options.screenshot));
    // A null result prints nothing.
    if (!resultado.isNull()) PrintLine(resultado.toString());
    return 0;
}

}  // namespace

int RunPesquisa(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("pesquisa"));
    QCommandLineParser& parser = line.Parser();
    parser.addOptions({
        {QStringLiteral("db"), QStringLiteral("O servidor ZEPRA: um diretório ou uma conexão PostgreSQL (padrão: a chave servidor de "
                                              "~/.config/zepra/zepra.conf ou /etc/xdg/zepra/zepra.conf, senão o servidor de demonstração do usuário)."),
         QStringLiteral("DIR")},
        {QStringLiteral("coluna"), QStringLiteral("A coluna cujo valor é devolvido, a partir de 1 (padrão 1)."), QStringLiteral("N")},
        {QStringLiteral("campo"), QStringLiteral("O campo escolhido de início, a partir de 1 (padrão 0, nenhum)."), QStringLiteral("N")},
        {QStringLiteral("operador"), QStringLiteral("O operador escolhido de início, a partir de 1 (padrão 0, nenhum)."), QStringLiteral("N")},
        {QStringLiteral("sem-pesquisa"), QStringLiteral("Esconde o painel de pesquisa.")},
        {QStringLiteral("ordem"), QStringLiteral("A coluna da ordem inicial (só localiza)."), QStringLiteral("COLUNA")},
        {QStringLiteral("valor"), QStringLiteral("O valor de :WordSearch antes de abrir (só padrao)."), QStringLiteral("TEXTO")},
        {QStringLiteral("screenshot"), QStringLiteral("Salva a imagem da pesquisa em ARQUIVO (PNG) e a cancela."), QStringLiteral("ARQUIVO")},
    });
    parser.addPositionalArgument(QStringLiteral("pesquisa"), QStringLiteral("padrao, campo ou localiza."));
    parser.addPositionalArgument(QStringLiteral("SQL"), QStringLiteral("O comando SELECT sobre o qual se pesquisa."));
    // A set value means the command ends here with that status.
    if (const auto end = line.Parse(arguments)) return *end;
    PesquisaOptions options;
    try {
        options = ParsePesquisaOptions(line);
    } catch (const Exception& e) {
        // Option errors go through line.Wrong rather than being reported as runtime failures.
        return line.Wrong(e.Message());
    }
    // The widget application starts only after the options check out, so wrong arguments are
    // reported without it.
    UseWindows();
    try {
        return Pesquisa(options);
    } catch (const std::exception& e) {
        PrintError(QStringLiteral("zepra: ") + QString::fromUtf8(e.what()));
        return 1;
    }
}
