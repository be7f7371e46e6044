// The presenter's accounting road on the demo server: record, review, clear,
// and what happens when each step fails.
#include "location/U_Localizacao_Novo.h"
#include "module/Biblioteca.h"
#include "server/demo_data.h"
#include "tests/errors/errortest.h"
#include "tests/support/modal.h"

#include <QTest>

namespace {

const QString kReview = QStringLiteral("ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO");
const QString kPending = QStringLiteral("ZEPRA_FIS.INCONSISTENCIA_PENDENTE");

// Exclui on the location the accounting has entries on, as a user does it:
// the server refuses, the review lists why, and once it is closed the
// location is still there and nothing is left to review. The refusal's own
// inconsistencies come back on the next try; the pending ones went with the
// first review.
TEST_F(ErrorTest, DeletingALocationTheAccountingUsesOpensTheReview)
{
    executa_localizacao(0, 0);
    TF_Localizacao_Novo* list = F_Localizacao_Novo;
    ASSERT_TRUE(list && QTest::qWaitForWindowActive(list));
    for (const int expected : {7, 3}) {
        SCOPED_TRACE(expected);
        list->TB_Localizacao->SetRecNo(ZepraServer::kDemoAccountedLocation);
        ASSERT_EQ(list->TB_LocalizacaoCODIGO_LOCALIZACAO->AsInteger(), ZepraServer::kDemoAccountedLocation);
        auto confirm = modal::ExpectMessageBox(QMessageBox::Yes);
        int rows = -1;
        QString footer;
        WhenReviewUp([&](TF_ProcessarContabilizacaoInconsistencia* review) {
            rows = review->cxGrid1->View()->model()->rowCount();
            footer = review->cxGrid1->FooterText();
            EXPECT_FALSE(F_Erro->isVisible());
            QTest::keyClick(review, Qt::Key_Escape);
        });
        list->B_Exclui->click();
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(footer, QStringLiteral("Total: %1").arg(expected));
        EXPECT_TRUE(ReviewGone());
        EXPECT_EQ(Count(kReview), 0);
        EXPECT_EQ(Count(kPending), 0);
        EXPECT_EQ(list->TB_Localizacao->RecordCount(), 20);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = %1")
                             .arg(ZepraServer::kDemoAccountedLocation)).toInt(), 1);
    }
    delete list;
}

TEST_F(ErrorTest, TheMarkerAnywhereWithNothingRecordedShowsNoWindow)
{
    Execute("DELETE ZEPRA_FIS.INCONSISTENCIA_PENDENTE");
    F_Erro->Memo1->SetText("anterior");
    F_Erro->Translate(nullptr, Exception("ORA-20100: o servidor diz CTB_ONLINE no meio do texto"));
    QTest::qWait(20);
    EXPECT_EQ(modal::Pending(), 0);
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_EQ(F_Erro->Memo1->Text(), "anterior");
    EXPECT_TRUE(ReviewGone());
}

// The recording block fails: no review window, and the clearing block does not run.
TEST_F(ErrorTest, AFailedRecordingLeavesTranslateBeforeAnyReview)
{
    Execute("INSERT INTO ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA) VALUES (1, SYSDATE)");
    Execute("DROP TABLE ZEPRA_FIS.INCONSISTENCIA_PENDENTE");
    try {
        F_Erro->Translate(nullptr, Exception("ORA-20100: CTB_ONLINE"));
        ADD_FAILURE() << "the failed recording was swallowed";
    } catch (const EDatabaseError& failure) {
        EXPECT_TRUE(failure.Message().startsWith("ORA-00942")) << failure.Message().toStdString();
    }
    EXPECT_FALSE(F_ProcessarContabilizacaoInconsistencia);
    EXPECT_EQ(Count(kReview), 1);
}

// The clearing block fails after the review: the failure leaves Translate
// once the review window has been released.
TEST_F(ErrorTest, AFailedClearingLeavesTranslateAfterTheReviewWasReleased)
{
    WhenReviewUp([&](TF_ProcessarContabilizacaoInconsistencia* review) {
        Execute("DROP TABLE ZEPRA_FIS.INCONSISTENCIA_PENDENTE");
        review->B_Sair->click();
    });
    try {
        F_Erro->Translate(nullptr, Exception("ORA-20100: CTB_ONLINE"));
        ADD_FAILURE() << "the failed clearing was swallowed";
    } catch (const EDatabaseError& failure) {
        EXPECT_TRUE(failure.Message().startsWith("ORA-00942")) << failure.Message().toStdString();
    }
    EXPECT_TRUE(ReviewGone());
    EXPECT_EQ(Count(kReview), 4);
}

// A failure in the review window's creation step is shown on the ordinary
// road, nested in the accounting road, which then goes on with the header
// texts set so far.
TEST_F(ErrorTest, AFailureWhileTheReviewIsCreatedIsShownAndTheReviewGoesOn)
{
    Database1().Params().SetValue("DEFAULT COMPANY", "");   // no company to convert
    QStringList order;
    WhenPresenterUp([&](TF_Erro* erro) {
        order << "presenter";
        EXPECT_EQ(erro->MensagemTecnica, "'' não é um número válido");
        erro->SpeedButton1->click();
    });
    WhenReviewUp([&](TF_ProcessarContabilizacaoInconsistencia* review) {
        order << "review";
        EXPECT_EQ(review->TextoEmpresa, "");
        EXPECT_EQ(review->TextoPeriodo, "");
        EXPECT_EQ(review->cxGrid1->FooterText(), "Total: 4");
        review->B_Sair->click();
    });
    F_Erro->Translate(nullptr, Exception("ORA-20100: CTB_ONLINE"));
    EXPECT_EQ(order, QStringList({"presenter", "review"}));
    EXPECT_EQ(Count(kReview), 0);
    EXPECT_TRUE(ReviewGone());
}

}  // namespace
