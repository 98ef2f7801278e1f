#include "app/TFRFaltas.h"
#include "common/TextoCampo.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/TerminalContext.h"
#include "platform/os/Clock.h"
#include "platform/print/MatrixReport.h"
#include "platform/print/Port.h"
#include "platform/print/PrinterSetupDialog.h"
#include "platform/print/Printers.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "printing/CotacaoFaltas.h"
#include "printing/Printouts.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>

namespace app
{

namespace
{
QTableWidget *grade(const QStringList &titulos, QWidget *parent)
{
    auto *g = new QTableWidget(0, int(titulos.size()), parent);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QPushButton *botao(const QString &texto, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setAutoDefault(false);
    return b;
}

bool ehEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

QString quantidade(double q)
{
    return text::formatFloat(u"0.###", q);
}

const QString kNaoCadastrado = QStringLiteral("99999");

QString dataOuVazio(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
} // namespace

TFRFaltas::TFRFaltas(db::Database &db, QWidget *parent) : QDialog(parent), db_(db), faltas_(db)
{
    setWindowTitle(QStringLiteral("TROB"));
    setObjectName(QStringLiteral("FRFaltas"));
    auto *raiz = new QVBoxLayout(this);

    // Search panel.
    Panel3 = new QGroupBox(QStringLiteral("Pesquisa de Faltas"), this);
    auto *l3 = new QVBoxLayout(Panel3);
    auto *grupo = new QGroupBox(QStringLiteral("Pesquisa"), Panel3);
    auto *lg = new QHBoxLayout(grupo);
    RBCodigo_Desc = new QRadioButton(QStringLiteral("Código ou Descrição"), grupo);
    RBCodigo_Desc->setChecked(true);
    RBBuscarSelec = new QRadioButton(QStringLiteral("Buscar Selecionados"), grupo);
    MaskEdit1 = new QLineEdit(grupo);
    BTBuscar = new QPushButton(QStringLiteral("Buscar"), grupo);
    BTBuscar->setAutoDefault(true);
    lg->addWidget(RBCodigo_Desc);
    lg->addWidget(RBBuscarSelec);
    lg->addWidget(MaskEdit1, 1);
    lg->addWidget(BTBuscar);
    l3->addWidget(grupo);
    DBGrid1 = grade({QStringLiteral("Código"), QStringLiteral("Nome do Produto"), QStringLiteral("Qtde "),
                     QStringLiteral("Nome do Fornecedor"), QStringLiteral("Selec.")},
                    Panel3);
    DBGrid1->setColumnWidth(1, 300);
    DBGrid1->setColumnWidth(0, 70);
    DBGrid1->setColumnWidth(2, 60);
    DBGrid1->setColumnWidth(3, 230);
    l3->addWidget(DBGrid1, 1);
    auto *lInfo = new QHBoxLayout;
    LBCodFabrica = new QLabel(Panel3);
    LBFabricante = new QLabel(Panel3);
    lInfo->addWidget(new QLabel(QStringLiteral("Cód. Fabricante:"), Panel3));
    lInfo->addWidget(LBCodFabrica, 1);
    lInfo->addWidget(new QLabel(QStringLiteral("Fabricante:"), Panel3));
    lInfo->addWidget(LBFabricante, 1);
    l3->addLayout(lInfo);
    auto *selecionados = new QGroupBox(QStringLiteral("Selecionados para a cotação"), Panel3);
    auto *ls = new QHBoxLayout(selecionados);
    grdDados = grade({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Ref."),
                      QStringLiteral("Cód. Fabrica"), QStringLiteral("Marca")},
                     selecionados);
    grdDados->setColumnWidth(1, 300);
    grdDados->setColumnWidth(0, 70);
    grdDados->setColumnWidth(2, 50);
    grdDados->setMaximumHeight(130);
    ls->addWidget(grdDados, 1);
    btnExcluir = botao(QStringLiteral("Retirar da lista"), selecionados);
    btnExcluir->setToolTip(QStringLiteral("Retira o produto da cotação (Delete na lista)"));
    ls->addWidget(btnExcluir, 0, Qt::AlignTop);
    l3->addWidget(selecionados);
    auto *lb3 = new QHBoxLayout;
    BTRetornar = botao(QStringLiteral("&Cadastro"), Panel3);
    BTImprimir = botao(QStringLiteral("Imprimir"), Panel3);
    BTImprimir->setToolTip(QStringLiteral("Cotação dos produtos selecionados (Ctrl+P)"));
    Button3 = botao(QStringLiteral("Excluir selecionado"), Panel3);
    Button3->setToolTip(QStringLiteral("Exclui do cadastro as faltas marcadas na lista"));
    BTSairPesquisa = botao(QStringLiteral("&Sair"), Panel3);
    lb3->addWidget(BTRetornar);
    lb3->addWidget(BTImprimir);
    lb3->addWidget(Button3);
    lb3->addStretch(1);
    lb3->addWidget(BTSairPesquisa);
    l3->addLayout(lb3);

    // Command bar and entry panel.
    auto *cadastro = new QWidget(this);
    auto *lc = new QVBoxLayout(cadastro);
    Panel2 = new QFrame(cadastro);
    auto *l2 = new QHBoxLayout(Panel2);
    BTIncluir = botao(QStringLiteral("&Lançar"), Panel2);
    BTAlterar = botao(QStringLiteral("&Alterar"), Panel2);
    BTExcluir = botao(QStringLiteral("Excluir"), Panel2);
    BTPesquisar = botao(QStringLiteral("Pesquisar"), Panel2);
    BTSair = botao(QStringLiteral("&Sair"), Panel2);
    BTInicio = botao(QStringLiteral("|<"), Panel2);
    BTInicio->setToolTip(QStringLiteral("Primeiro Registro"));
    BTAnterior = botao(QStringLiteral("<"), Panel2);
    BTProximo = botao(QStringLiteral(">"), Panel2);
    BTFim = botao(QStringLiteral(">|"), Panel2);
    BTFim->setToolTip(QStringLiteral("Último Registro"));
    for (QPushButton *b :
         {BTIncluir, BTAlterar, BTExcluir, BTPesquisar, BTSair, BTInicio, BTAnterior, BTProximo, BTFim})
        l2->addWidget(b);
    lc->addWidget(Panel2);

    Panel1 = new QGroupBox(QStringLiteral("Lançamento de Faltas"), cadastro);
    auto *l1 = new QGridLayout(Panel1);
    DBDescricao = new QLineEdit(Panel1);
    DBDescricao->setReadOnly(true);
    DBcodP = new QLineEdit(Panel1);
    DBcodP->setReadOnly(true);
    DBcodP->setMaximumWidth(90);
    Edit10 = new QLineEdit(Panel1);
    DBGrid4 = grade({QStringLiteral("Código"), QStringLiteral("Descrição do Produto"), QStringLiteral("Est. Atual"),
                     QStringLiteral("Est. Médio"), QStringLiteral("Preço"), QStringLiteral(" ")},
                    Panel1);
    DBGrid4->setColumnWidth(1, 300);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setMaxLength(40);
    Edit2 = new QLineEdit(Panel1);
    Edit2->setMaxLength(20);
    Edit3 = new QLineEdit(Panel1);
    Edit3->setMaxLength(15);
    DBQtdeSugestao = new QLineEdit(Panel1);
    BTOK = botao(QStringLiteral("&OK"), Panel1);
    BTOK->setAutoDefault(true); // Enter on "OK" confirms
    BTCancelar = botao(QStringLiteral("&Cancelar"), Panel1);
    lblLBProdLancado = new QLabel(QStringLiteral("PRODUTO JÁ LANÇADO EM FALTAS"), Panel1);
    lblLBProdLancado->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    l1->addWidget(new QLabel(QStringLiteral("Produto:"), Panel1), 0, 0);
    l1->addWidget(DBDescricao, 0, 1);
    l1->addWidget(DBcodP, 0, 2);
    l1->addWidget(Edit10, 1, 1, 1, 2);
    l1->addWidget(DBGrid4, 2, 0, 1, 3);
    auto rotulo = [this](const QString &t, QLineEdit *campo) {
        auto *l = new QLabel(t, Panel1);
        l->setBuddy(campo);
        campo->setProperty("rotulo", QVariant::fromValue(static_cast<QObject *>(l)));
        return l;
    };
    l1->addWidget(rotulo(QStringLiteral("Informe a Descrição:"), Edit1), 3, 0);
    l1->addWidget(Edit1, 3, 1, 1, 2);
    l1->addWidget(rotulo(QStringLiteral("Cód. Fabricante:"), Edit2), 4, 0);
    l1->addWidget(Edit2, 4, 1, 1, 2);
    l1->addWidget(rotulo(QStringLiteral("Fabricante:"), Edit3), 5, 0);
    l1->addWidget(Edit3, 5, 1, 1, 2);
    l1->addWidget(new QLabel(QStringLiteral("Qtde para Sugestão:"), Panel1), 6, 0);
    l1->addWidget(DBQtdeSugestao, 6, 1);
    auto *lok = new QHBoxLayout;
    lok->addWidget(BTOK);
    lok->addWidget(BTCancelar);
    lok->addWidget(lblLBProdLancado, 1);
    l1->addLayout(lok, 7, 0, 1, 3);
    auto *info = new QGroupBox(Panel1);
    info->setObjectName(QStringLiteral("PanelInfo"));
    auto *li = new QFormLayout(info);
    auto valor = [info] {
        auto *l = new QLabel(info);
        l->setMinimumWidth(120);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    LBInfoCodFabrica = valor();
    LBInfoFabricante = valor();
    LBCodFornecedor = valor();
    LBNomeFornecedor = valor();
    LBEstoque = valor();
    LBEstoqueMedio = valor();
    LBUltimaCompra = valor();
    LBUltimaVenda = valor();
    LBCodBarras = valor();
    auto *fornecedor = new QHBoxLayout;
    fornecedor->addWidget(LBCodFornecedor);
    fornecedor->addWidget(LBNomeFornecedor, 1);
    LBCodFornecedor->setMinimumWidth(40);
    li->addRow(QStringLiteral("Cód. Fabricante:"), LBInfoCodFabrica);
    li->addRow(QStringLiteral("Fabricante:"), LBInfoFabricante);
    li->addRow(QStringLiteral("Fornecedor:"), fornecedor);
    li->addRow(QStringLiteral("Estoque:"), LBEstoque);
    li->addRow(QStringLiteral("Estoque Médio:"), LBEstoqueMedio);
    li->addRow(QStringLiteral("Ultima Compra:"), LBUltimaCompra);
    li->addRow(QStringLiteral("Ultima Venda:"), LBUltimaVenda);
    li->addRow(QStringLiteral("Código da Barros:"), LBCodBarras);
    // Beside the entry, from the top, so that it stays put while the search list comes and goes.
    l1->addWidget(info, 0, 3, 8, 1, Qt::AlignTop);
    l1->setColumnStretch(1, 3);
    l1->setColumnStretch(3, 2);
    lc->addWidget(Panel1, 1);

    auto *pilha = new QStackedWidget(this);
    pilha->setObjectName(QStringLiteral("pilha"));
    pilha->addWidget(Panel3);
    pilha->addWidget(cadastro);
    raiz->addWidget(pilha);
    resize(900, 600);

    connect(BTBuscar, &QPushButton::clicked, this, &TFRFaltas::BTBuscarClick);
    connect(BTRetornar, &QPushButton::clicked, this, &TFRFaltas::BTRetornarClick);
    connect(BTSairPesquisa, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTImprimir, &QPushButton::clicked, this, &TFRFaltas::BTImprimirClick);
    connect(Button3, &QPushButton::clicked, this, &TFRFaltas::Button3Click);
    connect(btnExcluir, &QPushButton::clicked, this, &TFRFaltas::btnExcluirClick);
    connect(BTIncluir, &QPushButton::clicked, this, &TFRFaltas::BTIncluirClick);
    connect(BTAlterar, &QPushButton::clicked, this, &TFRFaltas::BTAlterarClick);
    connect(BTExcluir, &QPushButton::clicked, this, &TFRFaltas::BTExcluirClick);
    connect(BTPesquisar, &QPushButton::clicked, this, &TFRFaltas::BTPesquisarClick);
    connect(BTSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTOK, &QPushButton::clicked, this, &TFRFaltas::BTOKClick);
    connect(BTCancelar, &QPushButton::clicked, this, &TFRFaltas::BTCancelarClick);
    connect(BTInicio, &QPushButton::clicked, this, [this] { irPara(0); });
    connect(BTAnterior, &QPushButton::clicked, this, [this] { irPara(atual_ - 1); });
    connect(BTProximo, &QPushButton::clicked, this, [this] { irPara(atual_ + 1); });
    connect(BTFim, &QPushButton::clicked, this, [this] { irPara(int(linhas_.size()) - 1); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) { mostrarLinha(row); });
    // The information panel follows the product search list.
    connect(DBGrid4, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < int(produtos_.size()))
            mostrarInfo(pendente_, produtos_[size_t(row)].codigo);
    });
    for (QRadioButton *rb : {RBCodigo_Desc, RBBuscarSelec})
        connect(rb, &QRadioButton::clicked, this, [this] {
            MaskEdit1->clear();
            MaskEdit1->setFocus();
        });
    connect(MaskEdit1, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = MaskEdit1->cursorPosition();
            MaskEdit1->setText(t.toUpper());
            MaskEdit1->setCursorPosition(pos);
        }
    });
    for (QObject *o :
         {static_cast<QObject *>(MaskEdit1), static_cast<QObject *>(DBGrid1), static_cast<QObject *>(Edit10),
          static_cast<QObject *>(DBGrid4), static_cast<QObject *>(DBQtdeSugestao), static_cast<QObject *>(Edit3),
          static_cast<QObject *>(grdDados)})
        o->installEventFilter(this);
}

TFRFaltas::~TFRFaltas() = default;

bool TFRFaltas::tentar(const std::function<void()> &passo)
{
    try {
        passo();
        return true;
    } catch (const std::exception &e) {
        data::appendLog(data::logLine(data::ctx().vPosicao, QStringLiteral("faltas: ") + QString::fromUtf8(e.what()),
                                      os::Clock::now()));
        ui::messageDlg(QStringLiteral("Não foi possível gravar ou ler as faltas: %1\nVerifique a conexão com o "
                                      "banco de dados e tente de novo.")
                           .arg(QString::fromUtf8(e.what())),
                       ui::MsgDlgType::Error, ui::MsgDlgBtn::OK);
        return false;
    }
}

void TFRFaltas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFRFaltas::FormShow()
{
    naoCadastradoVisivel(false);
    Edit10->hide();
    DBGrid4->hide();
    lblLBProdLancado->hide();
    estadoEntrada(false);
    tentar([this] {
        usarPDV_ = faltas_.usarPDV();
        faltas_.limparMarcas();
        carregar(faltas_.todas());
    });
    mostrarSelecionados();
    BTPesquisarClick();
}

void TFRFaltas::carregar(std::vector<sale::Falta> linhas, int nregAtual)
{
    linhas_ = std::move(linhas);
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->setRowCount(int(linhas_.size()));
    int alvo = linhas_.empty() ? -1 : 0;
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const sale::Falta &f = linhas_[size_t(i)];
        const QString cels[] = {QString::number(f.codprod), f.nomeproduto, quantidade(f.qtdesugestiva), f.nomefor,
                                f.marq};
        for (int c = 0; c < 5; ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(cels[c]));
        if (nregAtual && f.nreg == nregAtual)
            alvo = i;
    }
    atual_ = -1;
    irPara(alvo);
}

void TFRFaltas::irPara(int row)
{
    if (linhas_.empty()) {
        atual_ = -1;
        mostrarLinha(-1);
        return;
    }
    row = std::clamp(row, 0, int(linhas_.size()) - 1);
    DBGrid1->setCurrentCell(row, 0);
    mostrarLinha(row);
}

void TFRFaltas::mostrarLinha(int row)
{
    atual_ = (row >= 0 && row < int(linhas_.size())) ? row : -1;
    if (emEntrada_)
        return;
    const sale::Falta f = atual_ >= 0 ? linhas_[size_t(atual_)] : sale::Falta();
    LBCodFabrica->setText(f.codfabrica);
    LBFabricante->setText(f.marca);
    DBcodP->setText(atual_ >= 0 ? QString::number(f.codprod) : QString());
    DBDescricao->setText(f.nomeproduto);
    DBQtdeSugestao->setText(atual_ >= 0 ? quantidade(f.qtdesugestiva) : QString());
    mostrarInfo(f, f.codprod);
}

void TFRFaltas::mostrarInfo(const sale::Falta &linha, int codigoProduto)
{
    LBInfoCodFabrica->setText(linha.codfabrica);
    LBInfoFabricante->setText(linha.marca);
    LBNomeFornecedor->setText(linha.nomefor);
    std::optional<sale::InfoFalta> p;
    if (codigoProduto > 0 && codigoProduto != sale::kCodigoNaoCadastrado)
        tentar([&] { p = faltas_.infoProduto(codigoProduto); });
    const sale::InfoFalta i = p.value_or(sale::InfoFalta());
    LBCodFornecedor->setText(i.codFor);
    // With the checkout set-up the two stock figures swap places; their captions stay.
    const QString est = p ? quantidade(i.est1) : QString();
    const QString medio = p ? quantidade(i.estMedio) : QString();
    LBEstoque->setText(usarPDV_ ? medio : est);
    LBEstoqueMedio->setText(usarPDV_ ? est : medio);
    LBUltimaCompra->setText(dataOuVazio(i.ultimaCompra));
    LBUltimaVenda->setText(dataOuVazio(i.ultimaVenda));
    LBCodBarras->setText(i.codBarras);
}

void TFRFaltas::mostrarSelecionados()
{
    const auto &m = faltas_.marcados();
    grdDados->setRowCount(int(m.size()));
    for (int i = 0; i < int(m.size()); ++i) {
        const sale::Marcado &x = m[size_t(i)];
        const QString cels[] = {QString::number(x.codigo), x.descricao, x.ref, x.codfabrica, x.marca};
        for (int c = 0; c < 5; ++c)
            grdDados->setItem(i, c, new QTableWidgetItem(cels[c]));
    }
}

void TFRFaltas::estadoEntrada(bool entrada)
{
    emEntrada_ = entrada;
    Panel2->setEnabled(!entrada);
    Panel1->setEnabled(entrada);
    BTOK->setEnabled(entrada);
    BTCancelar->setEnabled(entrada);
}

void TFRFaltas::naoCadastradoVisivel(bool visivel)
{
    for (QLineEdit *e : {Edit1, Edit2, Edit3}) {
        e->setVisible(visivel);
        if (auto *l = qobject_cast<QLabel *>(e->property("rotulo").value<QObject *>()))
            l->setVisible(visivel);
    }
}

void TFRFaltas::BTBuscarClick()
{
    tentar([this] { carregar(faltas_.pesquisar(MaskEdit1->text(), RBBuscarSelec->isChecked())); });
    DBGrid1->setFocus();
}

void TFRFaltas::BTPesquisarClick()
{
    tentar([this] { carregar(faltas_.todas()); });
    Panel2->setEnabled(false);
    Panel3->setEnabled(true);
    findChild<QStackedWidget *>(QStringLiteral("pilha"))->setCurrentIndex(0);
    MaskEdit1->clear();
    MaskEdit1->setFocus();
}

void TFRFaltas::BTRetornarClick()
{
    lblLBProdLancado->hide();
    Edit10->hide();
    Panel3->setEnabled(false);
    findChild<QStackedWidget *>(QStringLiteral("pilha"))->setCurrentIndex(1);
    Panel2->setEnabled(true);
    mostrarLinha(atual_);
    BTSair->setFocus();
}

void TFRFaltas::BTIncluirClick()
{
    pendente_ = sale::Falta();
    for (QLineEdit *e : {DBDescricao, DBcodP, Edit1, Edit2, Edit3, DBQtdeSugestao})
        e->clear();
    lblLBProdLancado->hide();
    estadoEntrada(true);
    Edit10->clear();
    Edit10->show();
    Edit10->setFocus();
}

void TFRFaltas::BTAlterarClick()
{
    if (atual_ < 0)
        return;
    pendente_ = linhas_[size_t(atual_)];
    estadoEntrada(true);
    if (releProduto())
        focarQuantidade();
}

bool TFRFaltas::releProduto()
{
    if (pendente_.codprod == 0 || pendente_.codprod == sale::kCodigoNaoCadastrado)
        return true;
    std::optional<sale::ProdutoFalta> p;
    if (!tentar([&] { p = faltas_.produto(pendente_.codprod); }))
        return false;
    if (!p) {
        // The row's product was deleted since: the operator picks the product again.
        ui::messageDlg(QStringLiteral("Código Inexistente"), ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
        DBGrid4->hide();
        Edit10->show();
        Edit10->setFocus();
        return false;
    }
    pendente_.nomeproduto = p->descricao;
    pendente_.ref = p->ref;
    pendente_.codfabrica = p->nfabrica;
    pendente_.marca = p->fabricante;
    DBDescricao->setText(pendente_.nomeproduto);
    mostrarInfo(pendente_, pendente_.codprod);
    return true;
}

void TFRFaltas::Edit10Enter()
{
    const QString t = Edit10->text().trimmed();
    if (t.isEmpty()) {
        Edit10->hide();
        DBGrid4->hide();
        estadoEntrada(false);
        irPara(0);
        return;
    }
    if (t == kNaoCadastrado) {
        naoCadastradoVisivel(true);
        for (QLineEdit *e : {Edit1, Edit2, Edit3})
            e->clear();
        pendente_.codprod = sale::kCodigoNaoCadastrado;
        DBcodP->setText(kNaoCadastrado);
        mostrarInfo(pendente_, 0);
        Edit1->setFocus();
        return;
    }
    naoCadastradoVisivel(false);
    if (!tentar([&] { produtos_ = faltas_.buscarProdutos(t); }))
        return;
    if (produtos_.empty()) {
        DBGrid4->hide();
        ui::messageDlg(QStringLiteral("Produto Inexistente"), ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
        Edit10->setFocus();
        return;
    }
    DBGrid4->setRowCount(int(produtos_.size()));
    for (int i = 0; i < int(produtos_.size()); ++i) {
        const sale::ProdutoBusca &p = produtos_[size_t(i)];
        const QString cels[] = {text::formatFloat(u"00000", double(p.codigo)), p.descricao, quantidade(p.est1),
                                quantidade(p.estMedio), p.preco};
        for (int c = 0; c < 5; ++c)
            DBGrid4->setItem(i, c, new QTableWidgetItem(cels[c]));
    }
    pendente_.codprod = produtos_.front().codigo;
    pendente_.nomeproduto = produtos_.front().descricao.left(40);
    DBGrid4->show();
    DBGrid4->setCurrentCell(-1, -1);
    DBGrid4->setCurrentCell(0, 0);
    DBGrid4->setFocus();
}

void TFRFaltas::escolherProduto(int row)
{
    if (row < 0 || row >= int(produtos_.size()))
        return;
    const int codigo = produtos_[size_t(row)].codigo;
    std::optional<int> compra;
    std::vector<sale::Falta> ja;
    std::optional<sale::ProdutoFalta> p;
    if (!tentar([&] {
            compra = faltas_.compraAberta(codigo);
            ja = faltas_.jaLancado(codigo);
            p = faltas_.produto(codigo);
        }))
        return;
    if (compra) {
        DBGrid4->hide();
        ui::showMessage(QStringLiteral("Produto já foi pedido n. lançamento:[ ") + QString::number(*compra) +
                        QStringLiteral(" ].VERIFIQUE!"));
    }
    if (!ja.empty()) {
        // The product is in the register already: its row is changed instead of adding another.
        lblLBProdLancado->show();
        carregar(ja, ja.front().nreg);
        pendente_ = ja.front();
        estadoEntrada(true);
        DBcodP->setText(QString::number(pendente_.codprod));
        DBDescricao->setText(pendente_.nomeproduto);
        DBQtdeSugestao->setText(quantidade(pendente_.qtdesugestiva));
        mostrarInfo(pendente_, pendente_.codprod);
        DBGrid4->hide();
        Edit10->hide();
        if (releProduto())
            focarQuantidade();
        return;
    }
    if (!p) {
        ui::messageDlg(QStringLiteral("Código Inexistente"), ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
        Edit10->setFocus();
        return;
    }
    sale::Faltas::preencher(pendente_, *p);
    mostrarInfo(pendente_, pendente_.codprod);
    DBcodP->setText(QString::number(pendente_.codprod));
    DBDescricao->setText(pendente_.nomeproduto);
    Edit10->setText(pendente_.nomeproduto);
    DBGrid4->hide();
    Edit10->hide();
    focarQuantidade();
}

void TFRFaltas::focarQuantidade()
{
    // Selected here too, not only when the focus event comes: after a message box the window may get its
    // activation, and the field its focus event, only later.
    DBQtdeSugestao->setFocus();
    DBQtdeSugestao->selectAll();
}

void TFRFaltas::DBQtdeSugestaoEnter()
{
    BTOK->setFocus();
}

void TFRFaltas::BTOKClick()
{
    if (!emEntrada_)
        return;
    const QString qtde = DBQtdeSugestao->text().trimmed();
    if (qtde.isEmpty()) {
        ui::showMessage(QStringLiteral("Valor não foi informado! VERIFIQUE"));
        focarQuantidade();
        return;
    }
    const auto q = text::parseAmount(qtde);
    if (!q) {
        ui::showMessage(
            QStringLiteral("Quantidade inválida: \"%1\". Digite um número, por exemplo 10 ou 2,5.").arg(qtde));
        focarQuantidade();
        return;
    }
    sale::Falta f = pendente_;
    if (f.codprod == sale::kCodigoNaoCadastrado && f.nreg == 0) {
        if (Edit1->text().trimmed().isEmpty()) {
            ui::showMessage(QStringLiteral("Informe a descrição do produto não cadastrado."));
            Edit1->setFocus();
            return;
        }
        for (const auto &[campo, nome, tamanho] : {std::tuple{Edit1, QStringLiteral("Descrição"), 40},
                                                   {Edit2, QStringLiteral("Cód. Fabricante"), 20},
                                                   {Edit3, QStringLiteral("Fabricante"), 15}}) {
            const QString recusa = common::textoRecusado(nome, campo->text().trimmed(), tamanho);
            if (!recusa.isEmpty()) {
                ui::showMessage(recusa);
                campo->setFocus();
                return;
            }
        }
        f = sale::Faltas::naoCadastrado(Edit1->text().trimmed(), Edit2->text().trimmed(), Edit3->text().trimmed());
    } else if (f.codprod == 0) {
        ui::showMessage(QStringLiteral("Escolha o produto (ou digite 99999 para um produto não cadastrado)."));
        Edit10->show();
        Edit10->setFocus();
        return;
    }
    f.qtdesugestiva = q->toDouble();
    int nreg = 0;
    if (!tentar([&] { nreg = faltas_.gravar(f); }))
        return;
    estadoEntrada(false);
    naoCadastradoVisivel(false);
    lblLBProdLancado->hide();
    tentar([&] { carregar(faltas_.todas(), nreg); });
    if (ui::messageDlg(QStringLiteral("Fazer outro lançamento?"), ui::MsgDlgType::Information,
                       ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No) == ui::mrYes)
        BTIncluirClick();
    else
        BTPesquisarClick();
}

void TFRFaltas::BTCancelarClick()
{
    pendente_ = sale::Falta();
    naoCadastradoVisivel(false);
    Edit10->hide();
    DBGrid4->hide();
    lblLBProdLancado->hide();
    estadoEntrada(false);
    BTPesquisarClick();
}

void TFRFaltas::excluirAtual(bool perguntar)
{
    if (linhas_.empty() || atual_ < 0) {
        ui::messageDlg(QStringLiteral("Arquivo vazio, não existe registro a ser excluído!"),
                       ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
        return;
    }
    if (perguntar && ui::messageDlg(QStringLiteral("Confirma Exclusão ?"), ui::MsgDlgType::Information,
                                    ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No) != ui::mrYes)
        return;
    const sale::Falta f = linhas_[size_t(atual_)];
    const int onde = atual_;
    tentar([&] {
        faltas_.excluir(f.nreg);
        faltas_.removerMarcado(f.codprod, f.nreg);
        linhas_.erase(linhas_.begin() + onde);
        carregar(linhas_);
        irPara(onde);
    });
    mostrarSelecionados();
}

void TFRFaltas::Button3Click()
{
    if (ui::messageDlg(QStringLiteral("Confirma Exclusão ?"), ui::MsgDlgType::Information,
                       ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No) != ui::mrYes)
        return;
    tentar([this] {
        faltas_.excluirMarcados(linhas_);
        carregar(faltas_.pesquisar(MaskEdit1->text(), RBBuscarSelec->isChecked()));
    });
    mostrarSelecionados();
    DBGrid1->setFocus();
}

void TFRFaltas::btnExcluirClick()
{
    const auto &m = faltas_.marcados();
    if (m.empty()) {
        ui::messageDlg(QStringLiteral("Não há registros para excluir."), ui::MsgDlgType::Warning, ui::MsgDlgBtn::OK);
        return;
    }
    const int row = std::clamp(grdDados->currentRow(), 0, int(m.size()) - 1);
    const sale::Marcado x = m[size_t(row)];
    faltas_.removerMarcado(x.codigo, x.nreg);
    mostrarSelecionados();
    if (grdDados->rowCount() > 0)
        grdDados->setCurrentCell(std::min(row, grdDados->rowCount() - 1), 0);
}

void TFRFaltas::BTExcluirClick()
{
    excluirAtual(true);
}

void TFRFaltas::BTImprimirClick()
{
    DBGrid1->setFocus();
    if (faltas_.marcados().empty()) {
        ui::messageDlg(QStringLiteral("Nenhum produto selecionado. Marque os produtos na lista (Enter ou seta "
                                      "para a direita) antes de imprimir a cotação."),
                       ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
        return;
    }
    print::MatrixReport r;
    printing::configurarCotacao(r);
    printing::portaRelatorio(r);
    {
        print::PrinterSetupDialog setup(r, print::Printers::list(), this);
        if (ui::execDialog(setup) != QDialog::Accepted) {
            ui::showMessage(QStringLiteral("Impressão Cancelado"));
            return;
        }
        setup.aplicar(r);
    }
    bool cancelado = false;
    const bool ok = tentar([&] {
        printing::imprimirCotacaoFaltas(r, printing::cabecalhoCotacao(db_, os::Clock::now()),
                                        printing::itensCotacao(db_, faltas_.marcados()));
    });
    if (!ok)
        return;
    r.OpcoesPreview.Preview = true;
    r.previewHandler = [&cancelado](const print::MatrixReport &rep) {
        const bool imprimir = printing::visualizarRelatorio(rep);
        cancelado = !imprimir;
        return imprimir;
    };
    try {
        if (fecharRelatorio)
            fecharRelatorio(r);
        else
            r.Fechar();
    } catch (const std::exception &e) {
        data::appendLog(data::logLine(data::ctx().vPosicao,
                                      QStringLiteral("cotação de faltas: ") + QString::fromUtf8(e.what()),
                                      os::Clock::now()));
        ui::messageDlg(QStringLiteral("A impressora não respondeu: %1\nVerifique se está ligada e tente de novo.")
                           .arg(QString::fromUtf8(e.what())),
                       ui::MsgDlgType::Error, ui::MsgDlgBtn::OK);
        return;
    }
    if (cancelado)
        ui::showMessage(QStringLiteral("Impressão Cancelado"));
}

void TFRFaltas::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        // Deleting is a browse command: never in the middle of an entry, and always with the question.
        if (!emEntrada_)
            excluirAtual(true);
        return;
    }
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier) {
        BTImprimirClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFRFaltas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == MaskEdit1) {
            tentar([this] {
                carregar(RBBuscarSelec->isChecked() ? faltas_.pesquisar(QString(), true) : faltas_.todas());
            });
            MaskEdit1->clear();
        } else if (watched == Edit10) {
            Edit10->clear();
        } else if (watched == DBQtdeSugestao) {
            DBQtdeSugestao->selectAll(); // a quantity typed replaces the one shown
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && watched == Edit3 && Edit3->isVisible()) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_F2 || (k->key() == Qt::Key_P && k->modifiers() == Qt::ControlModifier)) {
        keyPressEvent(k);
        return true;
    }
    if (watched == MaskEdit1 && ehEnter(k)) {
        BTBuscar->setFocus();
        return true;
    }
    if (watched == DBGrid1 && (ehEnter(k) || k->key() == Qt::Key_Right)) {
        const int row = DBGrid1->currentRow();
        if (row >= 0 && row < int(linhas_.size())) {
            QString marq;
            if (!tentar([&] { marq = faltas_.marcar(linhas_[size_t(row)].nreg); }))
                return true;
            linhas_[size_t(row)].marq = marq;
            DBGrid1->item(row, 4)->setText(marq);
            mostrarSelecionados();
            irPara(row + 1);
        }
        return true;
    }
    if (watched == Edit10 && ehEnter(k)) {
        Edit10Enter();
        return true;
    }
    if (watched == DBGrid4 && (ehEnter(k) || k->key() == Qt::Key_Right)) {
        escolherProduto(DBGrid4->currentRow());
        return true;
    }
    if (watched == grdDados && k->key() == Qt::Key_Delete) {
        btnExcluirClick();
        return true;
    }
    if (watched == Edit3 && ehEnter(k)) {
        focarQuantidade();
        return true;
    }
    if (watched == DBQtdeSugestao && ehEnter(k)) {
        DBQtdeSugestaoEnter();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void abrirFaltas(QWidget *parent)
{
    TFRFaltas w(data::DM_NEW->database(), parent);
    ui::execDialog(w);
}

} // namespace app
