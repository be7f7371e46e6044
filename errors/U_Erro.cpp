/*
 * Shows unhandled errors through the application's exception hook. Translate sends messages marked
 * by the online accounting to RevisaInconsistencias, which records the inconsistencies, shows the
 * review window and clears them. Every other message goes to MostraTraducao, which asks the
 * server's pkg_erro for a translation and shows it modally. A message that arrives while the
 * window is up, or during a review, is queued in pendentes_. ApresentaPendentes then posts the
 * queued messages back through the application. conexaoPerdida_ caches the server's wording for a
 * lost connection, so that wording can be shown after the server is gone.
 */
#include "errors/U_Erro.h"

#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/graphics.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QRegularExpression>
#include <memory>
#include <utility>

QPointer<TF_Erro> F_Erro;

namespace {

// What the online accounting puts in the message of an error it raises.
const QString kMarcaContabil = QStringLiteral("CTB_ONLINE");

// A connection the server has dropped, or one already over.
const QString kConexaoPerdida = QStringLiteral("ORA-03113: end-of-file on communication channel");
// Matches only a message that starts with either code, 03113 or 03114.
const QRegularExpression kPerdaDeConexao(QStringLiteral("^ORA-0311[34]"));

// Each part begins with two spaces, and these are all that separate BEGIN, the call and END once
// the parts are joined.
const QString kGravaInconsistencia = QStringLiteral("BEGIN") +
                                     QStringLiteral("  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                                     QStringLiteral("END;");
const QString kZeraInconsistencia = QStringLiteral("BEGIN") +
                                    QStringLiteral("  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                                    QStringLiteral("  DELETE ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO;") +
                                    QStringLiteral("END;");

// The server's text with its line breaks, whatever their kind, as lines of the memo.
QString LinhasDoMemo(QString texto)
{
    // Windows breaks are replaced first; doing it the other way round would turn each CRLF into
    // two breaks. For example, "a\r\nb\rc" becomes "a\nb\nc".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

}  // namespace

TF_Erro::TF_Erro(QObject* owner) : TForm(owner)
{
    // The window is made while the library loads, maybe before its resources are registered.
    Q_INIT_RESOURCE(arte_mensagem);
    setObjectName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    SetBorderStyle(TBorderStyle::bsNone);
    SetClientSize(479, 208);
    SetColor(clWhite);
    SetPosition(TPosition::poScreenCenter);

    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    SetAlign(Image1, TAlign::alClient);
    Image1->SetPicture(QPixmap(QStringLiteral(":/errors/fundo_mensagem.png")));
    Image1->SetTransparent(true);

    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SetBounds(SpeedButton1, 270, 169, 100, 25);
    SpeedButton1->SetCaption(QStringLiteral("&OK"));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11, true));
    ::SetFontColor(SpeedButton1, clNavy);
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };

    Image2 = new TImage(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    SetBounds(Image2, 164, 14, 53, 57);
    Image2->SetPicture(QPixmap(QStringLiteral(":/errors/sinal_mensagem.png")));
    Image2->SetTransparent(true);

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    SetBounds(Memo1, 159, 71, 305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    ::SetFontColor(Memo1, clNavy);
    Memo1->SetReadOnly(true);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 =
        PopupMenu1->Add(QStringLiteral("Copiarinformaestcnicas1"), QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->OnClick = [this](QObject* sender) { Copiarinformaestcnicas1Click(sender); };
    Fechar1 = PopupMenu1->Add(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Enter));
    // Fechar reuses the OK handler, so both close the modal window with mrOk.
    Fechar1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    Memo1->SetPopupMenu(PopupMenu1);
}

void TF_Erro::Translate(QObject*, const Exception& E)
{
    const QString mensagem = E.Message();
    const bool contabil = mensagem.contains(kMarcaContabil, Qt::CaseSensitive);
    // Never shown twice at once, and one review at a time: the error waits its turn.
    if (isVisible() || (contabil && revisando_)) {
        pendentes_.append(mensagem);
        return;
    }
    // The destructor runs on a normal return and also when the review or the translation throws,
    // so the queued messages are reposted either way. The early return above comes before this
    // object exists, so queuing a message never triggers a repost.
    struct Depois {
        TF_Erro* erro;
        ~Depois() { erro->ApresentaPendentes(); }
    } depois{this};
    if (contabil)
        RevisaInconsistencias();
    else
        MostraTraducao(mensagem);
}

QString TF_Erro::Traducao(const QString& mensagem)
{
    // unique_ptr frees the query on return and on any exception, even though the window is also
    // given as its owner.
    const std::unique_ptr<TQuery> traducao(new TQuery(this));
    traducao->SetDatabaseName(QStringLiteral("Data_Base"));
    // The :1 placeholder is bound by the name "1" on the next line.
    traducao->SQL().Add(QStringLiteral("select zepra.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    traducao->ParamByName(QStringLiteral("1")).SetAsString(mensagem);
    traducao->Open();
    return traducao->FieldByName(QStringLiteral("mensagem"))->AsString();
}

void TF_Erro::ConheceConexaoPerdida()
{
    try {
        // If the server cannot answer, the cache stays empty, and a later lost connection is
        // rethrown rather than replaced.
        conexaoPerdida_ = Traducao(kConexaoPerdida);
    } catch (const Exception&) {
        conexaoPerdida_.clear();
    }
}

void TF_Erro::MostraTraducao(const QString& mensagem)
{
    MensagemTecnica = mensagem;
    QString texto;
    try {
        texto = Traducao(mensagem);
    } catch (const EDatabaseError& falha) {
        // The server is gone: what it said of a lost connection beforehand.
        if (conexaoPerdida_.isEmpty() || !kPerdaDeConexao.match(falha.Message()).hasMatch()) throw;
        texto = conexaoPerdida_;
    }
    Memo1->SetText(LinhasDoMemo(texto));
    // The cursor is moved to the start so a long translation shows its first line. ShowModal
    // blocks until OK or Fechar sets the result.
    Memo1->moveCursor(QTextCursor::Start);
    SetActiveControl(Memo1);
    ShowModal();
}

void TF_Erro::RevisaInconsistencias()
{
    // If recording throws, revisando_ is never set and nothing is cleared or shown.
    ExecutaBloco(kGravaInconsistencia);
    revisando_ = true;
    struct FimDaRevisao {
        bool& revisando;
        ~FimDaRevisao() { revisando = false; }
    } fim{revisando_};

    const auto liberaRevisao = [] {
        if (F_ProcessarContabilizacaoInconsistencia)
            F_ProcessarContabilizacaoInconsistencia->Release();
    };
    try {
        // Clearing the pointer first means that, if CreateForm throws, liberaRevisao finds no
        // window from an earlier review to release.
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        F_ProcessarContabilizacaoInconsistencia = CreateForm<TF_ProcessarContabilizacaoInconsistencia>(Owner());
        TQuery* inconsistencias = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        // Closing and reopening forces the query to run again, even though Loaded has already
        // opened it.
        inconsistencias->Close();
        inconsistencias->Open();
        // With no rows, nothing is shown, but the clearing below still runs.
        if (!inconsistencias->IsEmpty())
            F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        liberaRevisao();
        ExecutaBloco(kZeraInconsistencia);
        throw;
    }
    liberaRevisao();
    ExecutaBloco(kZeraInconsistencia);
}

void TF_Erro::ExecutaBloco(const QString& bloco)
{
    // The query has no owner, and its ExecSQL errors reach the caller.
    const std::unique_ptr<TQuery> query(new TQuery());
    query->SetDatabaseName(QStringLiteral("Data_Base"));
    query->SQL().Clear();
    query->SQL().Add(bloco);
    query->ExecSQL();
}

void TF_Erro::ApresentaPendentes()
{
    // Each goes through the application again, as it would have at once;
    // one that comes while another is shown waits again, so the order holds.
    for (const QString& mensagem : std::exchange(pendentes_, {})) {
        QMetaObject::invokeMethod(
            this,
            [this, mensagem] {
                // When no application is found, the message is dropped.
                if (TApplication* application = ApplicationOf(this))
                    application->HandleException(this, Exception(mensagem));
            },
            Qt::QueuedConnection);
    }
}

void TF_Erro::SpeedButton1Click(QObject*)
{
    SetModalResult(mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    const QString fimDeLinha = QStringLiteral("\r\n");
    // Produces two headed blocks separated by a blank line; the shown text keeps the memo's lines,
    // joined with CRLF.
    const QStringList linhas = {QStringLiteral("****** Mensagem Exibida ******"), Memo1->Lines().join(fimDeLinha), QString(),
                                QStringLiteral("****** Mensagem Técnica ******"), MensagemTecnica};
    // The clipboard text ends with one more CRLF after the technical message.
    QGuiApplication::clipboard()->setText(linhas.join(fimDeLinha) + fimDeLinha);
}
