/*
 * Lays out the band of the module's windows and nothing more: a panel across the top holds a 2-px
 * strip, a white toolbar and a bottom bevel line, all placed by alignment. Descendants put their
 * buttons on ToolBar1.
 */
#include "framework/C_Global_Form5.h"

#include "platform/ui/controllayout.h"
#include "platform/ui/graphics.h"

namespace {

// Same values as kBanda in ArteMensagem.cpp, which paints this band into the message window's
// background.
const QColor kBandColor(157, 157, 255);

}  // namespace

TF_Global_Form5::TF_Global_Form5(QObject* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    SetBorderStyle(TBorderStyle::bsSingle);
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetClientSize(398, 210);
    SetColor(clBtnFace);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11));
    // White is the form's font colour here; TF_Single_Form5 sets it to black.
    SetFontColor(clWhite);
    SetPosition(TPosition::poScreenCenter);

    Panel_ToolBar = new TPanel(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    SetAlign(Panel_ToolBar, TAlign::alTop);
    SetSize(Panel_ToolBar, 398, 37);
    Panel_ToolBar->SetBevelOuter(TPanelBevel::bvNone);
    Panel_ToolBar->SetColor(kBandColor);

    Panel_TopToolBar = new TPanel(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    SetAlign(Panel_TopToolBar, TAlign::alTop);
    SetSize(Panel_TopToolBar, 398, 2);
    Panel_TopToolBar->SetBevelOuter(TPanelBevel::bvNone);
    Panel_TopToolBar->SetColor(kBandColor);

    ToolBar1 = new TToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    SetAlign(ToolBar1, TAlign::alTop);
    SetSize(ToolBar1, 398, 30);
    ToolBar1->SetButtonSize(70, 26);
    ToolBar1->SetColor(clWhite);

    Panel_Separator_1 = new TPanel(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    SetSize(Panel_Separator_1, 1, 26);
    Panel_Separator_1->SetBevelOuter(TPanelBevel::bvNone);
    Panel_Separator_1->SetColor(clWhite);

    Bevel_Panel = new TBevel(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    SetAlign(Bevel_Panel, TAlign::alBottom);
    // Strip 2, toolbar 30 and bevel 3 take 35 of the band's 37 px, leaving 2 px of band colour
    // showing.
    SetSize(Bevel_Panel, 398, 3);
    Bevel_Panel->SetShape(TBevelShape::bsBottomLine);
}
