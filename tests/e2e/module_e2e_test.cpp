// The typical use of the module, end to end, through the library the host
// loads: DBSync, executa_localizacao with the modal flag, one new location,
// LibExit.
#include "module/pesquisa_global.h"
#include "platform/db/database.h"
#include "server/zepra_server.h"
#include "tests/support/modal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The module library, loaded once per process as the host loads it.
struct Module {
    // Stays null until dlopen succeeds, and Loaded tries again while it is null.
    void* handle = nullptr;
    // Entry points resolved by name with dlsym. Each stays null when its symbol is missing, which
    // the tests check before calling.
    void (*DBSync)(std::intptr_t, void*, const char*) = nullptr;
    void (*executa_localizacao)(std::intptr_t, std::intptr_t) = nullptr;
    void (*LibExit)() = nullptr;
    void (*pesquisa_global)(const PedidoPesquisa*, QVariant*) = nullptr;

    // The static Module keeps the library loaded for the rest of the process, so every test shares
    // it and whatever the module keeps between calls carries over. RTLD_NOW resolves all symbols
    // at load, and RTLD_LOCAL keeps the module's symbols out of the global lookup.
    static Module& Loaded()
    {
        static Module module;
        if (!module.handle) {
            module.handle = dlopen(ZEPRA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
            // EXPECT records the failure but still lets the unresolved module be returned, and
            // callers check its null pointers.
            EXPECT_NE(module.handle, nullptr) << dlerror();
            if (!module.handle) return module;
            module.DBSync = reinterpret_cast<decltype(DBSync)>(dlsym(module.handle, "DBSync"));
            module.executa_localizacao = reinterpret_cast<decltype(executa_localizacao)>(dlsym(module.handle, "executa_localizacao"));
            module.LibExit = reinterpret_cast<decltype(LibExit)>(dlsym(module.handle, "LibExit"));
            module.pesquisa_global = reinterpret_cast<decltype(pesquisa_global)>(dlsym(module.handle, "pesquisa_global"));
        }
        return module;
    }
};

// Finds a button by object name anywhere under window and clicks it. ASSERT_NE in a void helper
// only returns from the helper, so the calling test keeps running.
void Click(QWidget* window, const char* button)
{
    auto* found = window->findChild<QAbstractButton*>(QLatin1String(button));
    ASSERT_NE(found, nullptr) << button;
    found->click();
}

// A host standing in for the family's windows: each dialog through the
// module's search entry, the user choosing a row with OK.
TEST(Module, EachSearchDialogThroughTheSearchEntry)
{
    // Each test builds its own demo database in a fresh directory and opens the host's connection
    // to it. DBSync then hands the module that connection's handle and its parameters as text.
    ZepraServer::Install();
    QTemporaryDir dir;
    ZepraServer::CreateDemo(dir.path(), false);
    TDatabase host(nullptr, Session());
    host.SetDatabaseName(QStringLiteral("ZEPRA_HOST"));
    host.Params() = ZepraServer::DemoLogin(dir.path());
    host.Open();
    Module& module = Module::Loaded();
    ASSERT_TRUE(module.pesquisa_global);
    // Held in a named QByteArray so the pointer passed to DBSync stays valid for the call.
    const QByteArray parameters = host.Params().Text().toUtf8();
    module.DBSync(0, host.Handle(), parameters.constData());

    const struct {
        int dialogo;
        const char* sql;
        const char* valor;
        const char* nome;
    } cases[] = {
        {1, "SELECT DESCRICAO, CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE DESCRICAO LIKE :WordSearch", "Sucata", "F_PesquisaGlobal"},
        {2, "SELECT DESCRICAO, CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 4", nullptr, "F_PesquisaGlobal2"},
        {5, "SELECT ROWID, DESCRICAO, CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 4", nullptr, "F_PesquisaGlobal5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        PedidoPesquisa pedido;
        pedido.dialogo = c.dialogo;
        pedido.textoSQL = c.sql;
        pedido.valor = c.valor;
        // Column 1 is DESCRICAO for dialogs 1 and 2, but dialog 5's SQL puts ROWID first, so its
        // description is column 2. Every case expects "Sucata" from the chosen row.
        pedido.colunaRetorno = c.dialogo == 5 ? 2 : 1;
        pedido.exibePesquisa = c.dialogo == 1 ? 0 : 1;
        QString shown;
        // Registered before pesquisa_global, which blocks in the modal dialog. The handler records
        // the dialog's object name and accepts it with B_OK.
        modal::Expect([&](QWidget* window) {
            shown = window->objectName();
            Click(window, "B_OK");
        });
        QVariant resultado;
        module.pesquisa_global(&pedido, &resultado);
        EXPECT_EQ(shown, c.nome);
        EXPECT_EQ(resultado.toString(), "Sucata");
    }
    // The module is loaded once per process; the register's test ends it with LibExit.
}

TEST(Module, ANewLocationFromNovoToSair)
{
    ZepraServer::Install();
    QTemporaryDir dir;
    ZepraServer::CreateDemo(dir.path(), false);
    TDatabase host(nullptr, Session());
    host.SetDatabaseName(QStringLiteral("ZEPRA_HOST"));
    host.Params() = ZepraServer::DemoLogin(dir.path());
    // Set before Open so that it is part of the parameter text passed to DBSync.
    host.Params().SetValue(QStringLiteral("LANGUAGE"), QStringLiteral("1"));
    host.Open();

    Module& module = Module::Loaded();
    ASSERT_TRUE(module.DBSync && module.executa_localizacao && module.LibExit);
    const QByteArray parameters = host.Params().Text().toUtf8();
    module.DBSync(0, host.Handle(), parameters.constData());
    // Loaded by dlopen, the data module still has the lines it stores.
    TDatabase* database1 = Session()->FindDatabase(QStringLiteral("Data_Base"));
    ASSERT_NE(database1, nullptr);
    EXPECT_EQ(database1->Params().Value(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));

    QString code;
    QString listCaption;
    // The list window is the first modal, and B_Novo opens the editor as a second, handled before
    // B_Sair closes the list. executa_localizacao below blocks until both have run.
    modal::Expect([&](QWidget* list) {
        listCaption = list->windowTitle();
        modal::Expect([&](QWidget* editor) {
            // Waits until the editor is active, so that focus and key events reach it.
            ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->isActiveWindow(); }));
            // The code the editor shows for the new row; it is used below to find the row on the
            // server.
            code = editor->findChild<QLineEdit*>(QStringLiteral("DBEdit1"))->text();
            auto* description = editor->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
            description->setFocus();
            // Each character goes as its own key event, so the bound edit receives it as typing.
            for (const QChar character : QStringLiteral("Galpão Norte"))
                QTest::sendKeyEvent(QTest::Click, description, Qt::Key_unknown, QString(character), Qt::NoModifier);
            auto* permiteMontagem = editor->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
            permiteMontagem->setFocus();
            // Space toggles the box and Tab moves focus off it. The saved row is then expected to
            // hold 0, not NULL.
            QTest::keyClick(permiteMontagem, Qt::Key_Space);
            QTest::keyClick(permiteMontagem, Qt::Key_Tab);
            // OK saves the row, and Cancela then closes the editor; the count of 21 below rests on
            // that second click not saving anything.
            Click(editor, "B_OK");
            Click(editor, "B_Cancela");
        });
        Click(list, "B_Novo");
        Click(list, "B_Sair");
    });
    module.executa_localizacao(0, 1);
    module.LibExit();

    EXPECT_EQ(listCaption, "Localização do Pneu");
    ASSERT_FALSE(code.isEmpty());
    // The connection the host passed in must survive LibExit, because the checks below read
    // through it.
    ASSERT_TRUE(host.Connected()) << "the host's connection outlives LibExit";
    auto row = host.Connection().Select(
        QStringLiteral("SELECT DESCRICAO, PERMITE_MONTAGEM_PNEU FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = :1"),
        {{QStringLiteral("1"), code.toLongLong()}});
    ASSERT_TRUE(row->Next()) << "location " << code.toStdString() << " was not saved";
    EXPECT_EQ(row->Value(0).toString(), "Galpão Norte");
    EXPECT_EQ(row->Value(1).toLongLong(), 0);
    EXPECT_FALSE(row->Value(1).isNull());
    auto count = host.Connection().Select(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO"), {});
    ASSERT_TRUE(count->Next());
    EXPECT_EQ(count->Value(0).toInt(), 21) << "the next new location, left unsaved, was dropped";
}

// The host finds the three entry points by name, and the entry to the search
// dialogs through which a host stands in for the family's windows; nothing else.
TEST(Module, ExportsOnlyTheEntryPoints)
{
    // nm -D --defined-only --extern-only lists the defined global symbols of the dynamic table.
    // The last space-separated field of each line is the name, and the sorted list must be exactly
    // the four entry points.
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral("--extern-only"),
                                    QStringLiteral(ZEPRA_MODULE_PATH)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList symbols;
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        symbols << line.section(u' ', -1);
    symbols.sort();
    EXPECT_EQ(symbols, QStringList({"DBSync", "LibExit", "executa_localizacao", "pesquisa_global"}));

    Module& module = Module::Loaded();
    ASSERT_NE(module.handle, nullptr);
    // dlsym on the loaded handle confirms that the module's C++ function and variable names cannot
    // be reached either.
    EXPECT_EQ(dlsym(module.handle, "_Z17CarregaBibliotecav"), nullptr) << "a C++ function of the module";
    EXPECT_EQ(dlsym(module.handle, "Application"), nullptr) << "a C++ variable of the module";
}

}  // namespace
