/*
 * Builds the register listing window: an engraved title at the top, the toolbar at the bottom and
 * the grid filling the rest. It also supplies the frame's part of each action. All dataset access
 * goes through GridDataSet, which throws when the grid has none. Activation opens the dataset, and
 * Novo and Altera only focus the grid and show its current row. Exclui confirms with a description
 * of the row and deletes it by bookmark, Sair closes, and B_Print and B_Filtro get no click
 * reaction here.
 */
#include "framework/C_ENTRY_GRID.h"

#include "platform/ui/application.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/graphics.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/stockglyphs.h"

namespace {

constexpr int kGlyphSize = 16;

// Each button is 67 x 25, the size the toolbar's SetButtonSize sets, with its hint shown and the
// glyph beside the caption.
TSpeedButton* ToolButton(TToolBar* toolBar, const char* name, const QString& caption, const QString& hint, TStockGlyph glyph)
{
    auto* button = new TSpeedButton(toolBar);
    button->setObjectName(QString::fromLatin1(name));
    SetSize(button, 67, 25);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->SetGlyph(StockGlyph(glyph, kGlyphSize), 2);
    button->SetGlyphTop(false);
    return button;
}

}  // namespace

TF_Entry_Grid::TF_Entry_Grid(QObject* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Entry_Grid"));
    SetOuterSize(511, 313);
    SetCaption(QStringLiteral("F_Entry_Grid"));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11));
    SetFontColor(clWindowText);
    SetPosition(TPosition::poScreenCenter);
    OnActivate = [this](QObject* sender) { FormActivate(sender); };
    OnCreate = [this](QObject* sender) { FormCreate(sender); };

    // The stored title: Style comes after the colours and, changing from the
    // label's own lsRaised, swaps them.
    L_Titulo = new TLabel3D(this);
    L_Titulo->setObjectName(QStringLiteral("L_Titulo"));
    SetAlign(L_Titulo, TAlign::alTop);
    SetSize(L_Titulo, width(), 25);
    L_Titulo->SetAlignment(taRightJustify);
    L_Titulo->SetCaption(QStringLiteral("Título "));
    // After the swap that SetStyle does below, the title ends with a white highlight and a black
    // shadow.
    L_Titulo->SetColorHigh(clBlack);
    L_Titulo->SetColorShadow(clWhite);
    // SetStyle below resets both depths to 1, so these two calls hold only because they set that
    // same value.
    L_Titulo->SetDepthHigh(1);
    L_Titulo->SetDepthShadow(1);
    L_Titulo->setFont(DesignFont(QStringLiteral("Times New Roman"), -21, false, true));
    L_Titulo->SetFontColor(clGray);
    L_Titulo->SetStyle(lsLowered);

    ToolBar1 = new TToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    SetAlign(ToolBar1, TAlign::alBottom);
    SetSize(ToolBar1, width(), 29);
    ToolBar1->SetButtonSize(67, 25);

    B_Novo = ToolButton(ToolBar1, "B_Novo", QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"), TStockGlyph::New);
    B_Novo->OnClick = [this](QObject* sender) { B_NovoClick(sender); };
    B_Altera = ToolButton(ToolBar1, "B_Altera", QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"),
                          TStockGlyph::Edit);
    B_Altera->OnClick = [this](QObject* sender) { B_AlteraClick(sender); };
    B_Exclui = ToolButton(ToolBar1, "B_Exclui", QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"),
                          TStockGlyph::Delete);
    B_Exclui->OnClick = [this](QObject* sender) { B_ExcluiClick(sender); };
    ToolButton5 = new TToolDivider(ToolBar1);
    ToolButton5->setObjectName(QStringLiteral("ToolButton5"));
    B_Print = ToolButton(ToolBar1, "B_Print", QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"),
                         TStockGlyph::Print);
    B_Filtro = ToolButton(ToolBar1, "B_Filtro", QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"), TStockGlyph::Filter);
    // Starts disabled, and nothing in this frame enables it.
    B_Filtro->SetEnabled(false);
    ToolButton6 = new TToolDivider(ToolBar1);
    ToolButton6->setObjectName(QStringLiteral("ToolButton6"));
    B_Sair = ToolButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Sair do programa"), TStockGlyph::Exit);
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };

    DBGrid_Table = new TwwDBGrid(this);
    DBGrid_Table->setObjectName(QStringLiteral("DBGrid_Table"));
    SetAlign(DBGrid_Table, TAlign::alClient);
    DBGrid_Table->SetIndicator(true);
    DBGrid_Table->SetTabs(true);
    DBGrid_Table->SetTitleFont(DesignFont(QStringLiteral("MS Sans Serif"), -11));
    DBGrid_Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBGrid_Table->OnDblClick = [this](QObject* sender) { B_AlteraClick(sender); };
}

TDataSet* TF_Entry_Grid::GridDataSet() const
{
    TDataSet* dataset = DBGrid_Table->DataSet();
    if (!dataset)
        throw Exception(QStringLiteral("%1 has no data source").arg(DBGrid_Table->objectName()));
    return dataset;
}

void TF_Entry_Grid::FormCreate(QObject*)
{
    // Lets pending events be handled while the window is being created.
    TApplication::ProcessMessages();
}

void TF_Entry_Grid::FormActivate(QObject*)
{
    TDataSet* dataset = GridDataSet();
    if (!dataset->Active())
        dataset->Open();
}

void TF_Entry_Grid::B_NovoClick(QObject*)
{
    // Only the focus moves; creating the record is left to a descendant's override.
    DBGrid_Table->SetFocus();
}

void TF_Entry_Grid::B_AlteraClick(QObject*)
{
    DBGrid_Table->SetFocus();
    DBGrid_Table->ShowCurrentRow();
}

QString TF_Entry_Grid::CurrentRowDescription() const
{
    // RecNo counts from 1 and grid rows from 0, so record 1 is row 0.
    const int row = GridDataSet()->RecNo() - 1;
    QStringList lines;
    for (int column = 0; column < DBGrid_Table->Columns().size(); ++column) {
        // Hidden columns are skipped; with columns Nome and Cidade visible the result is two
        // lines, "Nome: ..." and "Cidade: ...".
        if (DBGrid_Table->ColumnVisible(column))
            lines << DBGrid_Table->Columns()[column].Title + QStringLiteral(": ") + DBGrid_Table->CellText(row, column);
    }
    return lines.join(QLatin1Char('\n'));
}

// The question names the row, shown and highlighted in the grid, and the row
// is deleted only as the question showed it.
void TF_Entry_Grid::B_ExcluiClick(QObject*)
{
    TDataSet* dataset = GridDataSet();
    // Brought into view before the bookmark and the description are taken, so the question names
    // the row the user sees.
    DBGrid_Table->ShowCurrentRow();
    // An empty dataset gives no bookmark, and the question is then asked without a description.
    const TBookmark shown = dataset->IsEmpty() ? nullptr : dataset->GetBookmark();
    QString question = QStringLiteral("Deseja excluir o registro?");
    if (shown)
        question += QStringLiteral("\n\n") + CurrentRowDescription();
    // The question comes first, even when there is nothing to delete.
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo, 0) != mrYes)
        return;
    if (!shown)
        return;
    // Deletes the bookmarked record, not whatever record is current once the dialog has closed.
    dataset->Delete(shown);
    DBGrid_Table->SetFocus();
}

void TF_Entry_Grid::B_SairClick(QObject*)
{
    Close();
}
