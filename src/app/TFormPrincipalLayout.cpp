// The controls of the main window and where they sit at the design size (1029 x 676).
#include "app/TFormPrincipal.h"
#include "app/WidgetPlace.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/StringGrid.h"
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace app
{

namespace
{

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h = 18)
{
    return place(new QLabel(text, parent), name, x, y, w, h);
}

// A caption of its own (no name of the system), beside a named field.
QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w, int h = 18)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, int x, int y, int w, int h = 22)
{
    return place(new QLineEdit(parent), name, x, y, w, h);
}

// A one-letter code field: what is typed shows in capitals.
QLineEdit *letra(QWidget *parent, const char *name, int x, int y, int w)
{
    QLineEdit *e = edit(parent, name, x, y, w);
    e->setMaxLength(1);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t != t.toUpper())
            e->setText(t.toUpper());
    });
    return e;
}

QFrame *panel(QWidget *parent, const char *name, int x, int y, int w, int h, QFrame::Shape shape = QFrame::NoFrame)
{
    auto *f = place(new QFrame(parent), name, x, y, w, h);
    f->setFrameShape(shape);
    return f;
}

QGroupBox *group(QWidget *parent, const char *name, const QString &title, int x, int y, int w, int h)
{
    return place(new QGroupBox(title, parent), name, x, y, w, h);
}

QTableView *dbGrid(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *g = place(new QTableView(parent), name, x, y, w, h);
    g->verticalHeader()->hide();
    return g;
}

ui::StringGrid *grid(QWidget *parent, const char *name, int cols, int rows, int x, int y, int w, int h)
{
    auto *g = place(new ui::StringGrid(cols, rows, parent), name, x, y, w, h);
    g->setDefaultRowHeight(20);
    return g;
}

QWidget *page(QTabWidget *tabs, const char *name, const QString &text)
{
    auto *p = new QWidget;
    p->setObjectName(QLatin1String(name));
    tabs->addTab(p, text);
    return p;
}

// A money text right-aligned in a large bold font.
QLabel *amount(QWidget *parent, const char *name, int x, int y, int w, int h, int pointSize)
{
    QLabel *l = label(parent, name, QStringLiteral("0,00"), x, y, w, h);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

void TFormPrincipal::buildHeader()
{
    FrPrincipal = panel(this, "FrPrincipal", 0, 0, DesignWidth, HeaderHeight, QFrame::StyledPanel);
    FrPrincipal->setStyleSheet(
        QStringLiteral("#FrPrincipal { background: #1f3b63; } #FrPrincipal QLabel { color: white; }"));
    LabelNomeEmpresa = label(FrPrincipal, "LabelNomeEmpresa", {}, 10, 4, 520, 28);
    QFont f = LabelNomeEmpresa->font();
    f.setPointSize(16);
    f.setBold(true);
    LabelNomeEmpresa->setFont(f);
    LabelUltZuk = label(FrPrincipal, "LabelUltZuk", {}, 10, 33, 250, 20);
    LBCliente = label(FrPrincipal, "LBCliente", QStringLiteral("Cliente:"), 270, 33, 50, 20);
    EDCodcli = edit(FrPrincipal, "EDCodcli", 322, 31, 60);
    EDCLIENTE = edit(FrPrincipal, "EDCLIENTE", 386, 31, 170);
    LBCliente->hide();
    EDCodcli->hide();
    EDCLIENTE->hide();
    LabelDataAtual = label(FrPrincipal, "LabelDataAtual", QStringLiteral("Data: "), 570, 8, 40, 20);
    MKData = place(new ui::DateEdit(FrPrincipal), "MKData", 612, 6, 96, 24);
    MKData->setReadOnly(true);
    MKData->setFocusPolicy(Qt::NoFocus);
    Label109 = label(FrPrincipal, "Label109", {}, 716, 6, 90, 24);
    QFont clock = Label109->font();
    clock.setPointSize(13);
    clock.setBold(true);
    Label109->setFont(clock);
    Label98 = label(FrPrincipal, "Label98", {}, 570, 33, 240, 20);
    PanelLiberacao = panel(FrPrincipal, "PanelLiberacao", 820, 3, 200, 50, QFrame::Box);
    PanelLiberacao->hide();
}

void TFormPrincipal::buildFooter()
{
    PanelFecha =
        panel(this, "PanelFecha", 0, DesignHeight - FooterHeight, DesignWidth, FooterHeight, QFrame::StyledPanel);
    PanelFecha->setStyleSheet(QStringLiteral("#PanelFecha { background: #e8edf3; }"));
    caption(PanelFecha, QStringLiteral("Valor Total:"), 12, 12, 90, 20);
    LabelGeralVlrTotal = amount(PanelFecha, "LabelGeralVlrTotal", 100, 6, 200, 32, 16);
    caption(PanelFecha, QStringLiteral("Acres./Desc.:"), 340, 12, 90, 20);
    LabelGeralAcresDesc = amount(PanelFecha, "LabelGeralAcresDesc", 430, 6, 180, 32, 16);
    caption(PanelFecha, QStringLiteral("Valor à Pagar:"), 660, 12, 100, 20);
    LabelGeralVlrPagar = amount(PanelFecha, "LabelGeralVlrPagar", 760, 6, 256, 32, 18);
    LabelGeralVlrPagar->setStyleSheet(QStringLiteral("color: #0b5d1e;"));
}

void TFormPrincipal::buildTabs()
{
    PageControl = place(new QTabWidget(this), "PageControl", 0, HeaderHeight, DesignWidth,
                        DesignHeight - HeaderHeight - FooterHeight);
    TabSheetItens = page(PageControl, "TabSheetItens", QStringLiteral("Produtos"));
    TabSheetFecha = page(PageControl, "TabSheetFecha", QStringLiteral("Fechamento"));
    TabSheetContaRec = page(PageControl, "TabSheetContaRec", QStringLiteral("Contas à receber"));
    TabSheetPesqProd = page(PageControl, "TabSheetPesqProd", QStringLiteral("Pesquisa Produto"));
    TSZukAberto = page(PageControl, "TSZukAberto", QStringLiteral("Zuk Aberto"));
    TSCheque = page(PageControl, "TSCheque", QStringLiteral("Controle Cheque"));
    TSLucratic = page(PageControl, "TSLucratic", QStringLiteral("Custo"));
    TSConfig = page(PageControl, "TSConfig", QStringLiteral("Config"));
    TSIMPMEMO = page(PageControl, "TSIMPMEMO", QStringLiteral("ImpMemo"));
    TSComanda = page(PageControl, "TSComanda", QStringLiteral("Comanda"));
    TSPDV = page(PageControl, "TSPDV", QStringLiteral("Caixa"));
    TSPesqProdPDV = page(PageControl, "TSPesqProdPDV", QStringLiteral("Pesq. Produto PDV"));
    setTabShown(TSIMPMEMO, false);

    buildItensTab();
    buildFechaTab();
    buildPdvTab();

    StringGridContaRec = grid(TabSheetContaRec, "StringGridContaRec", 6, 2, 8, 8, 1005, 500);
    StringGridContaRec->setFixedRows(1);
    StringGridCheque = grid(TSCheque, "StringGridCheque", 8, 2, 8, 8, 1005, 500);
    StringGridCheque->setFixedRows(1);
}

void TFormPrincipal::buildItensTab()
{
    QWidget *p = TabSheetItens;
    PanelItens = panel(p, "PanelItens", 0, 0, 1021, 60, QFrame::StyledPanel);
    PanelItens->hide();

    Panel19 = panel(p, "Panel19", 0, 0, 1021, 229);
    static const int widths[] = {91, 461, 66, 82, 66, 81, 23, 92, 1};
    static const char *titles[] = {
        "Código", "Descrição do Produto", "Qtde", "Vlr. Unit", "Desc. %", "Vlr. Total", "", "N.Série", ""};
    int x = 2;
    for (int c = 0; c < 9; ++c) {
        QLabel *t;
        if (c == 4)
            t = LabelTitDesconto = label(Panel19, "LabelTitDesconto", QString::fromUtf8(titles[c]), x, 1, widths[c]);
        else if (c == 7)
            t = Label104 = label(Panel19, "Label104", QString::fromUtf8(titles[c]), x, 1, widths[c]);
        else
            t = caption(Panel19, QString::fromUtf8(titles[c]), x, 1, widths[c]);
        QFont bold = t->font();
        bold.setBold(true);
        t->setFont(bold);
        x += widths[c] + 1;
    }
    StringGridItem = grid(Panel19, "StringGridItem", 9, 1, 0, 20, 1021, 209);
    StringGridItem->setEditingEnabled(true);
    for (int c = 0; c < 9; ++c)
        StringGridItem->setColWidths(c, widths[c]);

    Panel17 = panel(p, "Panel17", 0, 231, 1021, 316);
    PanelDetalhes = panel(Panel17, "PanelDetalhes", 0, 0, 330, 316, QFrame::StyledPanel);
    Label19 = label(PanelDetalhes, "Label19", QStringLiteral("Estoque:"), 8, 8, 100);
    DBTextClass = label(PanelDetalhes, "DBTextClass", {}, 110, 8, 200);
    Label154 = label(PanelDetalhes, "Label154", QStringLiteral("Preço Atacado:"), 8, 30, 100);
    DBText26 = label(PanelDetalhes, "DBText26", {}, 110, 30, 200);
    Label144 = label(PanelDetalhes, "Label144", QStringLiteral("Preço Custo:"), 8, 52, 100);
    DBText25 = label(PanelDetalhes, "DBText25", {}, 110, 52, 200);
    Label158 = label(PanelDetalhes, "Label158", QStringLiteral("Tamanho:"), 8, 74, 100);
    DBText27 = label(PanelDetalhes, "DBText27", {}, 110, 74, 200);
    for (QWidget *w :
         {static_cast<QWidget *>(Label154), static_cast<QWidget *>(DBText26), static_cast<QWidget *>(Label144),
          static_cast<QWidget *>(DBText25), static_cast<QWidget *>(Label158), static_cast<QWidget *>(DBText27)})
        w->hide();
    Label4 = label(PanelDetalhes, "Label4", QStringLiteral("Produtos similares"), 8, 100, 300);
    DBGrid6 = dbGrid(PanelDetalhes, "DBGrid6", 8, 120, 314, 86);
    Label15 = label(PanelDetalhes, "Label15", QStringLiteral("Aplicações"), 8, 210, 300);
    DBGrid2 = dbGrid(PanelDetalhes, "DBGrid2", 8, 230, 314, 78);

    GroupBoxGeral = group(Panel17, "GroupBoxGeral", QStringLiteral("Totais"), 336, 0, 390, 316);
    caption(GroupBoxGeral, QStringLiteral("Total Geral:"), 10, 26, 110, 24);
    LabelTotalGeral = amount(GroupBoxGeral, "LabelTotalGeral", 120, 20, 250, 32, 16);
    Label3 = label(GroupBoxGeral, "Label3", QStringLiteral("Total à Vista:"), 10, 64, 110, 24);
    LabelTotalVista = amount(GroupBoxGeral, "LabelTotalVista", 120, 58, 250, 32, 14);
    caption(GroupBoxGeral, QStringLiteral("Itens:"), 10, 100, 50, 20);
    LabelNItens = label(GroupBoxGeral, "LabelNItens", QStringLiteral("0"), 60, 100, 60, 20);
    caption(GroupBoxGeral, QStringLiteral("Volumes:"), 130, 100, 60, 20);
    LabelItens = label(GroupBoxGeral, "LabelItens", QStringLiteral("0"), 192, 100, 60, 20);
    LabelUsarIndice = label(GroupBoxGeral, "LabelUsarIndice", QStringLiteral("Índice:"), 10, 126, 60, 22);
    ComboBoxUsarIndice = place(new QComboBox(GroupBoxGeral), "ComboBoxUsarIndice", 70, 124, 300, 24);
    ComboBoxUsarIndice->addItems({QStringLiteral("SIM"), QStringLiteral("NAO")}); // apply the financing index
    LabelUsarIndice->hide();
    ComboBoxUsarIndice->hide();
    GroupBox3 = group(GroupBoxGeral, "GroupBox3", QStringLiteral("Preço"), 10, 154, 180, 70);
    GroupBox4 = group(GroupBoxGeral, "GroupBox4", QStringLiteral("Desconto à vista"), 196, 154, 184, 70);
    Panel11 = panel(GroupBoxGeral, "Panel11", 10, 230, 370, 76, QFrame::StyledPanel);
    caption(Panel11, QStringLiteral("Desconto"), 8, 6, 200);
    DBGrid3 = dbGrid(Panel17, "DBGrid3", 336, 200, 390, 110);
    DBGrid3->hide();

    // Key captions one under the other; a caption the settings hide leaves no gap.
    GroupBoxAtalhos = group(Panel17, "GroupBoxAtalhos", QStringLiteral("Atalhos"), 732, 0, 289, 316);
    auto *keys = new QVBoxLayout(GroupBoxAtalhos);
    keys->setContentsMargins(10, 6, 8, 6);
    keys->setSpacing(4);
    auto key = [&](QLabel **l, const char *name, const QString &text) {
        QLabel *k = l ? (*l = label(GroupBoxAtalhos, name, text, 0, 0, 270, 20))
                      : caption(GroupBoxAtalhos, text, 0, 0, 270, 20);
        k->setFixedHeight(20);
        keys->addWidget(k);
    };
    key(nullptr, nullptr, QStringLiteral("F1 - Menu do Caixa"));
    key(&Label21, "Label21", QStringLiteral("F2 - Consulta de Clientes"));
    key(&Label23, "Label23", QStringLiteral("F3 - Calculadora"));
    key(&Label25, "Label25", QStringLiteral("F4 - Cartão Fidelidade"));
    key(&Label97, "Label97", QStringLiteral("F5 - Ajuste de Estoque"));
    key(nullptr, nullptr, QStringLiteral("F6 - Zuk Aberto"));
    key(&Label27, "Label27", QStringLiteral("F7 - Buscar Produto"));
    key(nullptr, nullptr, QStringLiteral("F8 - Sair"));
    // F9 does nothing until tickets or serial numbers take it: its place shows the register's key.
    key(&Label24, "Label24", QStringLiteral("Ctrl+F - Faltas"));
    key(nullptr, nullptr, QStringLiteral("F10 - Reimprimir"));
    key(&Label29, "Label29", QStringLiteral("F11 - Fechamento"));
    key(nullptr, nullptr, QStringLiteral("F12 - Tipo de Venda"));
    keys->addStretch(1);
}

void TFormPrincipal::buildFechaTab()
{
    QWidget *p = TabSheetFecha;
    Panel8 = label(p, "Panel8", {}, 8, 6, 1005, 26);
    Panel8->setAlignment(Qt::AlignCenter);
    Panel8->setFrameShape(QFrame::StyledPanel);

    // Left column: operation, customer, discount, coupon, financing.
    int y = 44;
    auto row = [&](const QString &text) {
        caption(p, text, 12, y + 2, 120);
        const int at = y;
        y += 30;
        return at;
    };
    int r = row(QStringLiteral("Operação:"));
    EditOperacao = edit(p, "EditOperacao", 134, r, 60);
    r = row(QStringLiteral("Cliente:"));
    EDCodCliente = edit(p, "EDCodCliente", 134, r, 60);
    EditCliNome = edit(p, "EditCliNome", 198, r, 280);
    r = row(QStringLiteral("CPF/CNPJ:"));
    EditCliCpf = edit(p, "EditCliCpf", 134, r, 160);
    r = row(QStringLiteral("Desc./Acrés. %:"));
    EditAcresDescPorcent = edit(p, "EditAcresDescPorcent", 134, r, 80);
    caption(p, QStringLiteral("Valor:"), 226, r + 2, 40);
    EditAcrescDescValor = edit(p, "EditAcrescDescValor", 268, r, 100);
    LBCupomDesc = label(p, "LBCupomDesc", QStringLiteral("CUPOM:"), 12, y + 2, 120);
    EDCupomDesc = edit(p, "EDCupomDesc", 134, y, 160);
    y += 30;
    Label152 = label(p, "Label152", QStringLiteral("OP:"), 12, y + 2, 120);
    EDOP = letra(p, "EDOP", 134, y, 60);
    y += 30;
    Label145 = label(p, "Label145", QStringLiteral("Qtde Pgto:"), 12, y + 2, 120);
    EDQtdePgto = edit(p, "EDQtdePgto", 134, y, 60);
    Label153 = label(p, "Label153", QStringLiteral("Total a Prazo:"), 226, y + 2, 100);
    LBTotalPrazo = label(p, "LBTotalPrazo", QStringLiteral("0,00"), 330, y + 2, 100);
    y += 30;
    r = row(QStringLiteral("Entrada:"));
    EditEntrada = edit(p, "EditEntrada", 134, r, 100);
    r = row(QStringLiteral("Obs.:"));
    EditObs1 = edit(p, "EditObs1", 134, r, 344);
    r = row(QString());
    EditObs2 = edit(p, "EditObs2", 134, r, 344);

    // Right column: salesperson, cashier, commission, delivery, batch.
    y = 44;
    auto rrow = [&](const QString &text) {
        caption(p, text, 520, y + 2, 120);
        const int at = y;
        y += 30;
        return at;
    };
    r = rrow(QStringLiteral("Vendedor:"));
    EditCodVendedor = edit(p, "EditCodVendedor", 642, r, 60);
    // The salesperson is the operator unless the settings open the field (the cashier fields on, without
    // FECHA_CX_FUNC).
    EditCodVendedor->setEnabled(false);
    EditNomeVendedor = edit(p, "EditNomeVendedor", 706, r, 300);
    Label44 = label(p, "Label44", QStringLiteral("Senha Vendedor:"), 520, y + 2, 120);
    EditSenhaVendedor = edit(p, "EditSenhaVendedor", 642, y, 120);
    EditSenhaVendedor->setEchoMode(QLineEdit::Password);
    y += 30;
    LabelCaixa = label(p, "LabelCaixa", QStringLiteral("Caixa:"), 520, y + 2, 120);
    EditCodCaixa = edit(p, "EditCodCaixa", 642, y, 60);
    EditNomeCaixa = edit(p, "EditNomeCaixa", 706, y, 300);
    y += 30;
    Label156 = label(p, "Label156", QStringLiteral("Senha Caixa:"), 520, y + 2, 120);
    EDSenhaCaixa = edit(p, "EDSenhaCaixa", 642, y, 120);
    EDSenhaCaixa->setEchoMode(QLineEdit::Password);
    y += 30;
    LabelComissao = label(p, "LabelComissao", QStringLiteral("Comissão:"), 520, y + 2, 120);
    EditComissao = edit(p, "EditComissao", 642, y, 60);
    LabelPorcent = label(p, "LabelPorcent", QStringLiteral("%"), 706, y + 2, 20);
    y += 30;
    Label168 = label(p, "Label168", QStringLiteral("Profissional:"), 520, y + 2, 120);
    EDCodProfiss = edit(p, "EDCodProfiss", 642, y, 60);
    EDNomeProfiss = edit(p, "EDNomeProfiss", 706, y, 300);
    y += 30;
    r = rrow(QStringLiteral("Entregar (S/N):"));
    EditEntregar = edit(p, "EditEntregar", 642, r, 30);
    EditEntregar->setText(QStringLiteral("N"));
    Label50 = label(p, "Label50", QStringLiteral("Lote:"), 520, y + 2, 120);
    EditNLote = edit(p, "EditNLote", 642, y, 100);
    EDSenhaLote = edit(p, "EDSenhaLote", 746, y, 100);
    EDSenhaLote->setEchoMode(QLineEdit::Password);
    y += 30;

    caption(p, QStringLiteral("Valor à Pagar:"), 520, 470, 120, 24);
    LabelGeralVlrPagar_NetBook = amount(p, "LabelGeralVlrPagar_NetBook", 642, 462, 364, 36, 18);

    // Shown by the settings switches only.
    for (QWidget *w : std::initializer_list<QWidget *>{
             LBCupomDesc, EDCupomDesc, Label152, EDOP, Label145, EDQtdePgto, Label153, LBTotalPrazo, LabelComissao,
             EditComissao, LabelPorcent, Label168, EDCodProfiss, EDNomeProfiss, Label50, EditNLote, EDSenhaLote})
        w->hide();
}

void TFormPrincipal::buildPdvTab()
{
    QWidget *p = TSPDV;
    SGCAB = grid(p, "SGCAB", 6, 2, 8, 8, 700, 44);
    SGCAB->setFixedRows(1);
    static const int widths[] = {24, 110, 326, 70, 80, 86};
    for (int c = 0; c < 6; ++c)
        SGCAB->setColWidths(c, widths[c]);
    SG_PDV = grid(p, "SG_PDV", 6, 1, 8, 56, 700, 452);
    for (int c = 0; c < 6; ++c)
        SG_PDV->setColWidths(c, widths[c]);

    auto *side = panel(p, "PanelPDVLateral", 716, 8, 297, 500, QFrame::StyledPanel);
    caption(side, QStringLiteral("CÓDIGO DE BARRAS"), 10, 10, 270);
    EDCodBarra = edit(side, "EDCodBarra", 10, 30, 276, 30);
    QFont big = EDCodBarra->font();
    big.setPointSize(14);
    EDCodBarra->setFont(big);
    caption(side, QStringLiteral("Operador:"), 10, 420, 80);
    LBUsuario = label(side, "LBUsuario", {}, 90, 420, 196);
    caption(side, QStringLiteral("Caixa:"), 10, 446, 80);
    lbNCaixa = label(side, "lbNCaixa", {}, 90, 446, 196);
}

void TFormPrincipal::buildFloatingPanels()
{
    PanelCalcPorcentagem = panel(this, "PanelCalcPorcentagem", 360, 250, 310, 120, QFrame::Box);
    PanelCalcPorcentagem->hide();
    DBGridCliente = dbGrid(this, "DBGridCliente", 120, 140, 790, 300);
    DBGridCliente->hide();
    PanelPesquisa = panel(this, "PanelPesquisa", 40, 120, 950, 440, QFrame::Box);
    PanelPesquisa->hide();
    PUnidadeFranciona = panel(this, "PUnidadeFranciona", 360, 300, 310, 60, QFrame::Box);
    caption(PUnidadeFranciona, QStringLiteral("Não pode fracionar produto UN"), 10, 18, 290, 24)
        ->setAlignment(Qt::AlignCenter);
    PUnidadeFranciona->hide();

    PanelSenha = panel(this, "PanelSenha", PanelSenhaDesignLeft, PanelSenhaDesignTop, 230, 112, QFrame::Box);
    PanelSenha->setAutoFillBackground(true);
    PanelSenha->setStyleSheet(QStringLiteral("#PanelSenha { background: #f4f6f9; border: 2px solid #1f3b63; }"));
    LBMSN_Senha = label(PanelSenha, "LBMSN_Senha", {}, 10, 8, 210, 20);
    LBMSN_Senha->setAlignment(Qt::AlignCenter);
    QFont f = LBMSN_Senha->font();
    f.setBold(true);
    LBMSN_Senha->setFont(f);
    caption(PanelSenha, QStringLiteral("Digite sua senha:"), 10, 34, 210);
    EditSenhaEntrada = edit(PanelSenha, "EditSenhaEntrada", 10, 56, 210, 30);
    EditSenhaEntrada->setEchoMode(QLineEdit::Password);
    EditSenhaEntrada->setMaxLength(20);
    PanelSenha->hide();
}

} // namespace app
