/*
 * Runs a modal editor over the caller's current record. An entry operation stores the mode and
 * dataset and shows the window. Activation puts the dataset into edit or insert, or disables the
 * controls for a consult, and OK posts, then closes or begins the next insertion. Confirmado, set
 * by OK and cleared at activation, tells the close reaction whether to cancel. DataSetRegistro
 * must be set before activation, or the window reports an error and ends the application.
 */
#include "framework/C_Detail_Grid.h"

#include "framework/C_Form5.h"
#include "platform/ui/application.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/graphics.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/stockglyphs.h"

namespace {

// The button size matches the toolbar's SetButtonSize, and the glyph sits beside the caption
// rather than above it.
TSpeedButton* ToolButton(TToolBar* toolBar, const char* name, const QString& caption, TStockGlyph glyph)
{
    auto* button = new TSpeedButton(toolBar);
    button->setObjectName(QString::fromLatin1(name));
    SetSize(button, 76, 25);
    button->SetCaption(caption);
    button->SetGlyph(StockGlyph(glyph, 18), 2);
    button->SetGlyphTop(false);
    return button;
}

}  // namespace

TF_Detail_Grid::TF_Detail_Grid(QObject* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Detail_Grid"));
    SetBorderIcons(biSystemMenu);
    SetBorderStyle(TBorderStyle::bsSingle);
    SetCaption(QStringLiteral("Inserir o nome"));
    SetClientSize(461, 252);
    SetColor(clBtnFace);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11));
    SetFontColor(clWindowText);
    SetPosition(TPosition::poScreenCenter);
    // The lambdas call the virtual reactions, so a descendant's overrides are the ones that run.
    OnActivate = [this](QObject* sender) { FormActivate(sender); };
    OnClose = [this](QObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };

    ToolBar1 = new TToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    SetAlign(ToolBar1, TAlign::alBottom);
    SetSize(ToolBar1, width(), 29);
    ToolBar1->SetButtonSize(76, 25);

    B_OK = ToolButton(ToolBar1, "B_OK", QStringLiteral("&OK"), TStockGlyph::Ok);
    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    B_Cancela = ToolButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"), TStockGlyph::Cancel);
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };
}

int TF_Detail_Grid::NovoRegistro(TDataSet* dataset)
{
    return Show(QLatin1Char('N'), dataset);
}

int TF_Detail_Grid::AlteraRegistro(TDataSet* dataset)
{
    return Show(QLatin1Char('A'), dataset);
}

int TF_Detail_Grid::ConsultaRegistro(TDataSet* dataset)
{
    return Show(QLatin1Char('C'), dataset);
}

int TF_Detail_Grid::Show(QChar mode, TDataSet* dataset)
{
    Modo = mode;
    DataSetRegistro = dataset;
    return ShowModal();
}

// DataSetRegistro is a QPointer, so a destroyed dataset reads as null here and gives the error
// instead of a dangling reference.
TDataSet& TF_Detail_Grid::Registro() const
{
    if (!DataSetRegistro)
        throw Exception(QStringLiteral("Procedimento inválido de ativação do formulário."));
    return *DataSetRegistro;
}

void TF_Detail_Grid::FocusFirstField()
{
    if (!PrimeiroCampo)
        throw Exception(QStringLiteral("PrimeiroCampo is not set"));
    PrimeiroCampo->setFocus(Qt::OtherFocusReason);
}

void TF_Detail_Grid::FormActivate(QObject*)
{
    // Cleared at every showing, so an OK from an earlier showing cannot stop this showing's close
    // from cancelling.
    Confirmado = false;
    if (!DataSetRegistro) {
        MessageDlg(QStringLiteral("Procedimento inválido de ativação do formulário."), TMsgDlgType::mtError, mbOK, 0);
        if (TApplication* application = ApplicationOf(this))
            application->Terminate();
        return;
    }
    if (Modo == QLatin1Char('A')) {
        DataSetRegistro->Edit();
        // Throws when the descendant left PrimeiroCampo unset; Edit has already been called by
        // then.
        FocusFirstField();
    } else if (Modo == QLatin1Char('N')) {
        DataSetRegistro->Insert();
        FocusFirstField();
    } else if (Modo == QLatin1Char('C')) {
        // Every tab stop, at any depth, one after the other; they stay disabled.
        while (QWidget* control = FindNextControl(nullptr, true, true))
            control->setEnabled(false);
        // Enabled again after the loop so that OK can close the consult.
        B_OK->SetEnabled(true);
    }
}

void TF_Detail_Grid::B_OKClick(QObject*)
{
    // Set before Close so that FormClose, run by the close, sees the OK and does not cancel the
    // post.
    Confirmado = true;
    if (Modo == QLatin1Char('A')) {
        Registro().Post();
        Registro().Refresh();
        Close();
    } else if (Modo == QLatin1Char('N')) {
        Registro().Post();
        Registro().Refresh();
        // Mode 'N' keeps the window open: after the post the next blank record is inserted and
        // data entry starts over at the first field.
        Registro().Insert();
        FocusFirstField();
    } else if (Modo == QLatin1Char('C')) {
        Close();
    }
}

void TF_Detail_Grid::B_CancelaClick(QObject*)
{
    CancelPending();
    Close();
}

void TF_Detail_Grid::FormClose(QObject* Sender, TCloseAction&)
{
    // Any close without OK, from Cancela or from the system menu, goes through the cancel path.
    if (!Confirmado) {
        B_CancelaClick(Sender);
        return;
    }
    // After an OK the caller's dataset may still hold the next new record or
    // a change that failed to save; no window shows it once this one is gone.
    CancelPending();
}

void TF_Detail_Grid::CancelPending()
{
    if (DataSetRegistro)
        DataSetRegistro->Cancel();
}

void TF_Detail_Grid::FormKeyPress(QObject*, QChar& Key)
{
    EnterKeyRule(*this, Key);
}
