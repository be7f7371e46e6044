/*
 * Runs the library's lifecycle and its set-up for the host. CarregaBiblioteca builds the
 * application object and the long-lived search, error and data-module objects. DBSync later hands
 * the shared database the host's connection handle and parameters, and LibExit and
 * DescarregaBiblioteca free those objects. DBSync dereferences Application and DataModule_Library
 * without checking them, so CarregaBiblioteca must have run first. The globals are QPointers, so
 * once their objects are deleted they read as null instead of dangling.
 */
#include "module/Biblioteca.h"

#include "errors/U_Erro.h"
#include "module/U_Datamodule_Library.h"
#include "platform/base/datetime.h"
#include "platform/ui/qtportuguese.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"

QPointer<TApplication> Application;

namespace {
// The connection parameters copied from the host, in this order.
QStringList ParametrosCopiados()
{
    return {QStringLiteral("SERVER NAME"), QStringLiteral("USER NAME"), QStringLiteral("PASSWORD"),
            QStringLiteral("NET PROTOCOL"), QStringLiteral("OPEN MODE"), QStringLiteral("SCHEMA CACHE SIZE"),
            QStringLiteral("LANGDRIVER"), QStringLiteral("SQLQRYMODE"), QStringLiteral("SQLPASSTHRU MODE"),
            QStringLiteral("SCHEMA CACHE TIME"), QStringLiteral("MAX ROWS"), QStringLiteral("BATCH COUNT"),
            QStringLiteral("ENABLE SCHEMA CACHE"), QStringLiteral("SCHEMA CACHE DIR"), QStringLiteral("ENABLE BCD"),
            QStringLiteral("ENABLE INTEGERS"), QStringLiteral("LIST SYNONYMS"), QStringLiteral("ROWSET SIZE"),
            QStringLiteral("BLOBS TO CACHE"), QStringLiteral("BLOB SIZE"), QStringLiteral("OBJECT MODE")};
}

// Reads the dispatcher's language from the host's LANGUAGE entry. "LANGUAGE= 3 " gives 3 after
// trimming, while a missing or non-numeric value such as "LANGUAGE=x" fails toInt and falls back
// to 1, the dispatcher's own default.
int IdiomaDaLista(const NameValueList& lista)
{
    bool ok = false;
    const int idioma = lista.Value(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? idioma : 1;
}

}

void CarregaBiblioteca()
{
    // A host of the family may not have Qt's Portuguese texts installed.
    UseQtPortuguese();
    // An application object that already exists is reused, so a repeated load does not create a
    // second owner.
    if (!Application) Application = new TApplication();
    F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    F_Erro = CreateForm<TF_Erro>(Application);
    DataModule_Library = new TDataModule_Library(Application);
    SetShortDateFormat(QStringLiteral("dd/mm/yyyy"));
}

void DescarregaBiblioteca()
{
    // Deleting Application also deletes the objects it owns, and the QPointer globals then read
    // null.
    delete Application.data();
}

extern "C" void DBSync(std::intptr_t, void* handle, const char* parametros)
{
    Application->CreateHandle();
    // While F_Erro exists, exceptions that reach the hook go to the error window's translation;
    // once F_Erro has been freed, for example by LibExit, they go to the standard error box.
    Application->OnException = [](QObject* sender, const Exception& e) {
        if (F_Erro)
            F_Erro->Translate(sender, e);
        else
            ShowStandardError(e);
    };

    TDatabase* database = DataModule_Library->Database1;
    // The connection is closed first, so its parameters and handle are never changed under an open
    // connection.
    database->Close();

    const NameValueList host = NameValueList::FromText(QString::fromUtf8(parametros ? parametros : ""));
    // SetValue with an empty value deletes the line, so a parameter the host omits is removed, not
    // kept at its stored value. Names outside this list, such as DEFAULT COMPANY, keep their
    // stored values.
    for (const QString& nome : ParametrosCopiados())
        database->Params().SetValue(nome, host.Value(nome));

    database->SetHandle(static_cast<TDBHandle*>(handle));
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(IdiomaDaLista(host));
    // This is called last, after the new handle and language are in place.
    if (F_Erro) F_Erro->ConheceConexaoPerdida();
}

extern "C" void LibExit()
{
    // No error may reach objects freed here; from now on the standard box shows them.
    if (Application) Application->OnException = nullptr;
    // The QPointers are null after a first call, and deleting null does nothing, so a second
    // LibExit is harmless.
    delete F_PesquisaGlobal.data();
    delete F_PesquisaGlobal2.data();
    delete F_PesquisaGlobal5.data();
    delete F_Erro.data();
    delete DataModule_Library.data();
}
