/*
 * Turns a login failure into a Portuguese explanation for the user, keyed on the error code at the
 * start of its text.
 */
#include "host/login_failure.h"

#include <QHash>

QString LoginFailureText(const QString& failure)
{
    static const QHash<QString, QString> meanings = {
        {QStringLiteral("ORA-01005"), QStringLiteral("o servidor pede uma senha e nenhuma foi informada. Informe-a quando for pedida, "
                                                     "ou guarde-a em ~/.pgpass (ou no arquivo de PGPASSFILE).")},
        {QStringLiteral("ORA-01017"), QStringLiteral("usuário ou senha inválidos.")},
        {QStringLiteral("ORA-12514"), QStringLiteral("o banco de dados informado não existe nesse servidor.")},
        {QStringLiteral("ORA-29024"), QStringLiteral("o certificado do servidor não é confiável: ele não foi assinado pela autoridade "
                                                     "certificadora configurada (sslrootcert) ou não corresponde ao nome do servidor.")},
        {QStringLiteral("ORA-12541"), QStringLiteral("nenhum servidor responde nesse endereço. Verifique o endereço e a porta, "
                                                     "e se o servidor está no ar.")},
        {QStringLiteral("ORA-12154"), QStringLiteral("a conexão informada não é válida.")},
    };
    // Only the first nine characters are looked up, so a text such as "ORA-01017: ..." finds its
    // meaning by the code alone; a text with an unknown or shorter prefix gets an empty meaning.
    const QString meaning = meanings.value(failure.left(9));
    // An unrecognised failure comes back unchanged, without the Portuguese lead-in.
    if (meaning.isEmpty()) return failure;
    // The explanation comes first and the original technical text follows in parentheses on its
    // own line.
    return QStringLiteral("Não foi possível entrar no servidor ZEPRA: %1\n(%2)").arg(meaning, failure);
}
