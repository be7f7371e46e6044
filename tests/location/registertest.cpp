/*
 * Provides one fixture for the location tests. After the library is synchronised, every exception
 * that reaches the application's hook is kept as text instead of being shown. Windows are opened,
 * typed into and re-activated the way a user would, and the stored register is read or emptied
 * with SQL through the host's connection. The helpers that wait for a window use EXPECT or ASSERT,
 * so a window that never becomes active fails the test instead of blocking it.
 */
#include "tests/location/registertest.h"

#include "module/Biblioteca.h"
#include "tests/support/modal.h"

#include <QLineEdit>
#include <QTest>

RegisterTest::RegisterTest()
{
    Sync();
    // Collecting each message, rather than showing it, lets tests assert that no error happened
    // and keeps any error from stopping the run.
    Application->OnException = [this](QObject*, const Exception& e) { errors << e.Message(); };
}

TF_Localizacao_Novo* RegisterTest::OpenList()
{
    // F_Localizacao_Novo is read only after executa_localizacao returns, once the window it opens
    // exists.
    executa_localizacao(0, 0);
    TF_Localizacao_Novo* list = F_Localizacao_Novo;
    EXPECT_TRUE(list && QTest::qWaitForWindowActive(list));
    return list;
}

void RegisterTest::WhenEditorUp(TF_Localizacao_Novo* list, std::function<void(TF_Detalhe_Localizacao_Novo*)> steps)
{
    // An ASSERT inside the lambda returns only from the lambda, so a failed check skips `steps`
    // and still fails the test.
    modal::Expect([list, steps](QWidget* window) {
        TF_Detalhe_Localizacao_Novo* editor = list->Editor();
        ASSERT_EQ(window, editor);
        ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->isActiveWindow(); }));
        steps(editor);
    });
}

void RegisterTest::Reactivate(TF_Localizacao_Novo* list)
{
    // A throwaway window takes activation away first, so the list really does become active again.
    // `other` is destroyed on return.
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    list->Show();
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
}

void RegisterTest::Type(QWidget* box, const QString& text)
{
    box->setFocus();
    static_cast<QLineEdit*>(box)->selectAll();
    // With empty text, Backspace deletes the selection, since no typed key would replace it.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    // One key press per character; QTest's own typing knows only ASCII.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QList<bool> RegisterTest::Boxes(const TF_Detalhe_Localizacao_Novo* editor)
{
    return {editor->CheckBox1->isChecked(), editor->CheckBox2->isChecked(), editor->CheckBox3->isChecked()};
}

QStringList RegisterTest::Row(qint64 code)
{
    auto cursor = host.Connection().Select(
        QStringLiteral("SELECT DESCRICAO, PERMITE_MONTAGEM_PNEU, SOLICITA_MOTIVO_RETIRADA, EMITE_RELATORIO_GERENCIAL "
                       "FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = :1"),
        {{QStringLiteral("1"), code}});
    QStringList row;
    if (cursor->Next())
        for (int column = 0; column < 4; ++column)
            row << (cursor->Value(column).isNull() ? QStringLiteral("-") : cursor->Value(column).toString());
    return row;
}

int RegisterTest::Rows()
{
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO")).toInt();
}

qint64 RegisterTest::LastServerCode()
{
    return Scalar(QStringLiteral("SELECT ULTIMO_VALOR FROM ZEPRA_FRO.SEQUENCIA WHERE NOME = 'LOCALIZACAO'")).toLongLong();
}

void RegisterTest::EmptyRegister()
{
    // The LOCALIZACAO_CONTABIL rows must go first.
    Execute(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO_CONTABIL"));
    Execute(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO"));
}
