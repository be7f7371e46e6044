/*
 * Helpers for the error tests. Building an ErrorTest makes a component owned by the library's
 * application and calls Sync, which the presenter tests show installs the presenter as the
 * exception hook. Each When… helper queues a modal handler that first checks which window came up,
 * and FailInReaction then fails a reaction whose error reaches that handler.
 */
#include "tests/errors/errortest.h"

#include "module/Biblioteca.h"
#include "tests/support/modal.h"

#include <QTest>

ErrorTest::ErrorTest() : component(std::make_unique<QObject>(Application.data()))
{
    Sync();
}

void ErrorTest::FailInReaction(const QString& message)
{
    React(component.get(), [&] { throw EDatabaseError(message); });
}

void ErrorTest::WhenPresenterUp(std::function<void(TF_Erro*)> steps)
{
    modal::Expect([steps](QWidget* window) {
        ASSERT_EQ(window, F_Erro.data());
        ASSERT_TRUE(QTest::qWaitFor([] { return F_Erro->isActiveWindow(); }));
        steps(F_Erro);
    });
}

void ErrorTest::WhenReviewUp(std::function<void(TF_ProcessarContabilizacaoInconsistencia*)> steps)
{
    modal::Expect([steps](QWidget* window) {
        ASSERT_TRUE(F_ProcessarContabilizacaoInconsistencia);
        ASSERT_EQ(window, F_ProcessarContabilizacaoInconsistencia.data());
        steps(F_ProcessarContabilizacaoInconsistencia);
    });
}

void ErrorTest::AddTranslation(const QString& pattern, const QString& text)
{
    // The new row takes a SEQUENCIA one below the current lowest, so it sorts ahead of every
    // existing translation.
    Execute(QStringLiteral("INSERT INTO ZEPRA.MENSAGEM_ERRO (SEQUENCIA, PADRAO, MENSAGEM) "
                           "SELECT MIN(SEQUENCIA) - 1, :1, :2 FROM ZEPRA.MENSAGEM_ERRO"),
            {pattern, text});
}

int ErrorTest::Count(const QString& table)
{
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

bool ErrorTest::ReviewGone()
{
    return QTest::qWaitFor([] { return !F_ProcessarContabilizacaoInconsistencia; });
}
