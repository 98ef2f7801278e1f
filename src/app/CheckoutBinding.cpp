#include "app/CheckoutBinding.h"
#include "app/CheckoutCells.h"
#include "app/ItemEntryBinding.h"
#include "app/Login.h"
#include "app/PesqProdPDV.h"
#include "app/TFRBalanca.h"
#include "app/TFormPrincipal.h"
#include "app/TfrmQuantidadePreco.h"
#include "data/DataModule.h"
#include "data/TerminalContext.h"
#include "platform/db/Error.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace app
{

using namespace sale;

namespace
{

bool isEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

QLineEdit *campo(QWidget *p, const char *nome, const QString &titulo, int y, bool readOnly)
{
    auto *l = new QLabel(titulo, p);
    l->setGeometry(10, y, 276, 18);
    auto *e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(10, y + 20, 276, 30);
    QFont f = e->font();
    f.setPointSize(14);
    e->setFont(f);
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

CheckoutBinding::CheckoutBinding(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("CheckoutBinding"));
    F.SG_PDV->setColCount(pdv::Count);
    F.SG_PDV->setRowSelect(true);
    F.SG_PDV->setEditingEnabled(false);
    for (int c = pdv::Marca; c < pdv::Count; ++c)
        F.SG_PDV->setColWidths(c, c == pdv::Marca ? 20 : 0);
    desenharSG_PDV(*F.SG_PDV);
    caixa_ = std::make_unique<Checkout>(
        []() -> db::Database & {
            if (!data::DM_NEW)
                throw db::Error(QStringLiteral("Cannot perform operation -- DB is not open"));
            return data::DM_NEW->database();
        },
        sale::session(), view());
    buildTab();
    // The item grid and the item panel weigh through the same dialog.
    if (F.itens)
        F.itens->entry().view().pesar = [this] {
            return TFRBalanca::pesar(sale::session(), 0, false, {}, nullptr, &this->F);
        };
}

// The filters go with this object; the window's controls may already be gone when it is destroyed.
CheckoutBinding::~CheckoutBinding() = default;

void CheckoutBinding::buildTab()
{
    QWidget *side = F.EDCodBarra->parentWidget();
    EDQtde = campo(side, "EDQtde", QStringLiteral("QUANTIDADE"), 70, false);
    EDQtde->setText(QStringLiteral("1,000"));
    EDVrUnit = campo(side, "EDVrUnit", QStringLiteral("VALOR UNITÁRIO"), 125, true);
    EDVrTotal = campo(side, "EDVrTotal", QStringLiteral("VALOR TOTAL"), 180, true);
    auto *n = new QLabel(QStringLiteral("NItens:"), side);
    n->setGeometry(10, 240, 60, 20);
    LabelItensPDV = new QLabel(QStringLiteral("0"), side);
    LabelItensPDV->setObjectName(QStringLiteral("LabelItensPDV"));
    LabelItensPDV->setGeometry(70, 240, 80, 20);
    LabelProduto = new QLabel(side);
    LabelProduto->setObjectName(QStringLiteral("LabelProdutoPDV"));
    LabelProduto->setGeometry(10, 270, 276, 50);
    LabelProduto->setWordWrap(true);
    LabelProduto->setStyleSheet(QStringLiteral("color: teal; font-weight: bold; font-size: 14pt"));
    ImgConexao = new QLabel(QStringLiteral("Sem conexão com o banco de dados"), side);
    ImgConexao->setObjectName(QStringLiteral("ImgConexao"));
    ImgConexao->setGeometry(10, 330, 276, 20);
    ImgConexao->setStyleSheet(QStringLiteral("color: red"));
    ImgConexao->hide();
    auto *teclas = new QLabel(QStringLiteral("F1 - Menu   F3 - Produtos   F4 - Calculadora   F6 - Canc. Itens   "
                                             "F7 - Canc. ZUK   F8 - Sair   F10 - Fech. Cliente   F11 - Fechamento"),
                              F.TSPDV);
    teclas->setGeometry(8, 512, 1000, 20);
    F.EDCodBarra->setMaxLength(40);

    // The refusal panel.
    QFrame *p = F.PUnidadeFranciona;
    p->resize(360, 170);
    p->setAutoFillBackground(true);
    LabelRecusa = p->findChild<QLabel *>();
    if (!LabelRecusa)
        LabelRecusa = new QLabel(p);
    LabelRecusa->setGeometry(10, 10, 340, 28);
    LabelRecusa->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 14pt"));
    Panel18 = new QFrame(p);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    Panel18->setGeometry(10, 44, 340, 70);
    auto *un = new QLabel(QStringLiteral("UN"), Panel18);
    un->setGeometry(300, 4, 30, 20);
    LabelQtdeRecusa = new QLabel(Panel18);
    LabelQtdeRecusa->setGeometry(15, 4, 280, 20);
    LabelDescRecusa = new QLabel(Panel18);
    LabelDescRecusa->setGeometry(15, 30, 320, 20);
    Button13 = new QPushButton(QStringLiteral("Ok"), p);
    Button13->setObjectName(QStringLiteral("Button13"));
    Button13->setGeometry(10, 124, 160, 34);
    BTClicaOK = new QPushButton(QStringLiteral("Clica no OK"), p);
    BTClicaOK->setObjectName(QStringLiteral("BTClicaOK"));
    BTClicaOK->setGeometry(190, 124, 160, 34);
    BTClicaOK->setAutoDefault(false);
    connect(Button13, &QPushButton::clicked, this, [this] {
        this->F.PUnidadeFranciona->hide();
        this->F.EDCodBarra->setFocus();
    });

    for (QObject *o : std::initializer_list<QObject *>{F.EDCodBarra, EDQtde, EDVrUnit, F.SG_PDV, F.StringGridItem})
        o->installEventFilter(this);
}

CheckoutView CheckoutBinding::view()
{
    CheckoutView v;
    v.caixaFechado = [this] { return app::Login::VerificarFechado(&this->F); };
    v.fecharJanela = [this] { F.close(); };
    v.recusar = [this](const PainelRecusa &p) { recusar(p); };
    // A description typed at the checkout is searched on the checkout search tab; the product chosen there
    // comes back as its barcode.
    v.buscar = [this](const QString &t) {
        if (F.pesqProdPDV)
            F.pesqProdPDV->abrir(t);
    };
    v.quantidadePreco = [this](const PedidoQuantidadePreco &p) {
        mostrarProduto();
        RespostaQuantidadePreco r{false, p.quantidade, p.valor, false};
        PriceRule regra(data::DM_NEW->database());
        caixa_->carregarConfiguracao();
        QuantidadePreco qp(data::DM_NEW->database(), regra, sale::session(), caixa_->settings());
        qp.abrir(p.codigo, p.quantidade, p.valor);
        TfrmQuantidadePreco d(qp, TfrmQuantidadePreco::TTipoQP::tPQ, &F);
        if (ui::execDialog(d) == QDialog::Accepted) {
            r.ok = true;
            r.quantidade = qp.quantidade();
            r.valor = qp.valor();
            r.liberado = qp.liberado();
        }
        return r;
    };
    v.pesar = [this](double preset) {
        mostrarProduto();
        return TFRBalanca::pesar(sale::session(), preset, false, {}, nullptr, &F);
    };
    v.conexao = [this](bool on) { ImgConexao->setVisible(on); };
    v.status = [this](const QString &t) { F.Status(t); };
    v.totais = [this](const TotaisCaixa &t) {
        F.LabelTotalGeral->setText(t.totalGeral);
        F.LabelGeralVlrTotal->setText(t.totalGeral);
        F.LabelTotalVista->setText(t.totalVista);
        F.LabelItens->setText(t.itens);
        LabelItensPDV->setText(t.itens);
    };
    v.linhas = [this] { mostrarLinhas(); };
    v.fechamento = [this] { fechamento(); };
    v.focar = [this](FocoCaixa f) { focar(f); };
    return v;
}

void CheckoutBinding::recusar(const PainelRecusa &p)
{
    LabelRecusa->setText(p.titulo);
    Panel18->setVisible(p.detalhe);
    LabelQtdeRecusa->setText(p.quantidade);
    LabelDescRecusa->setText(p.descricao);
    F.PUnidadeFranciona->raise();
    F.PUnidadeFranciona->show();
}

void CheckoutBinding::focar(FocoCaixa f)
{
    switch (f) {
    case FocoCaixa::CodBarra:
        F.EDCodBarra->setFocus();
        break;
    case FocoCaixa::Grade:
        F.SG_PDV->setFocus();
        break;
    case FocoCaixa::Recusa:
        BTClicaOK->setFocus();
        break;
    }
}

void CheckoutBinding::fechamento()
{
    F.setTabShown(F.TSPDV, false);
    F.setTabShown(F.TabSheetFecha, true);
    F.PageControl->setCurrentWidget(F.TabSheetFecha);
    const auto &c = data::ctx();
    if (F.EditCodVendedor->text().trimmed().isEmpty()) {
        F.EditCodVendedor->setText(c.vCodFunc);
        F.EditNomeVendedor->setText(c.vNomeFunc);
    }
    if (F.EditCliNome->isEnabled())
        F.EditCliNome->setFocus();
}

void CheckoutBinding::lerCampos()
{
    CamposCaixa &c = caixa_->campos;
    c.EDCodBarra = F.EDCodBarra->text();
    c.EDQtde = EDQtde->text();
    c.EDVrUnit = EDVrUnit->text();
    c.EDVrTotal = EDVrTotal->text();
}

void CheckoutBinding::escreverCampos()
{
    const CamposCaixa &c = caixa_->campos;
    F.EDCodBarra->setText(c.EDCodBarra);
    EDQtde->setText(c.EDQtde);
    EDVrUnit->setText(c.EDVrUnit);
    EDVrTotal->setText(c.EDVrTotal);
    F.Panel8->setText(c.Panel8);
    LabelProduto->setText(c.Panel8);
}

void CheckoutBinding::mostrarProduto()
{
    // The cashier sees which product a dialog of the entry is about.
    F.Panel8->setText(caixa_->campos.Panel8);
    LabelProduto->setText(caixa_->campos.Panel8);
}

std::vector<SaleLine> CheckoutBinding::linhas() const
{
    return sale::session().linhas.recordable();
}

void CheckoutBinding::mostrarLinhas()
{
    StringGridCells cells(*F.SG_PDV);
    mostrarLinhasCaixa(sale::session().linhas, cells, &desenhadas_);
    // A sale cancelled or recorded leaves no count and no last product beside the empty grid.
    if (sale::session().linhas.empty()) {
        LabelItensPDV->setText(QStringLiteral("0"));
        LabelProduto->clear();
    }
}

void CheckoutBinding::DadosSG_PDV()
{
    lerCampos();
    const QString t = caixa_->campos.EDCodBarra.trimmed();
    if (t == QLatin1String("0")) {
        // "0": the sale goes to the closing.
        caixa_->campos.EDCodBarra.clear();
        escreverCampos();
        caixa_->entregarFechamento();
        return;
    }
    caixa_->DadosSG_PDV();
    escreverCampos();
    F.SG_PDV->scrollToBottom();
}

void CheckoutBinding::Buscar_Peso()
{
    const QString modelo = data::ctx().vModeloZuk;
    if (modelo == QLatin1String("PDV")) {
        lerCampos();
        caixa_->Buscar_Peso();
        escreverCampos();
        return;
    }
    pesarPedido();
}

void CheckoutBinding::pesarPedido()
{
    // The item grid: only its entry row, and the dialog shows the product of that row.
    sale::ItemRows &g = sale::session().gradeItens;
    const int row = g.rowCount() - 1;
    const QString codigo = g.cells(col::Codigo, row).trimmed();
    if (codigo.isEmpty() || !g.cells(col::Total, row).trimmed().isEmpty()) {
        ui::showMessage(
            QStringLiteral("Informe primeiro o produto na linha de entrada dos itens e depois pese (Alt+B)."));
        return;
    }
    auto &v = sale::session();
    QString descricao;
    const QString peso = TFRBalanca::pesar(v, 0, true, codigo, &descricao, &F);
    const auto kg = pesoLido(peso);
    if (!kg)
        return;
    const text::Money total = text::Money::fromDouble(kg->toDouble() * v.vPrecoBalanca.toDouble());
    g.setCells(col::Codigo, row, codigo);
    g.setCells(col::Descricao, row, descricao);
    g.setCells(col::Qtde, row, peso);
    g.setCells(col::Unit, row, text::formatFloat(u"####0.00", v.vPrecoBalanca));
    g.setCells(col::Total, row, text::formatFloat(u"####0.00", total));
    if (F.itens) {
        F.itens->entry().IrParaUltimaLinha_StringGridItem();
        F.itens->entry().RecalculaValores();
    }
}

bool CheckoutBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == F.EDCodBarra)
        data::ctx().vModeloZuk = QStringLiteral("PDV");
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Alt+B and the F-keys are the keyboard map's (KeyCommands).
        const bool campoCaixa = watched == F.EDCodBarra || watched == EDQtde || watched == EDVrUnit;
        if (isEnter(k) && campoCaixa) {
            DadosSG_PDV();
            return true;
        }
        if (watched == F.EDCodBarra && !k->text().isEmpty() && k->text().at(0).isLower()) {
            // Typed text is upper case.
            QKeyEvent up(k->type(), k->key(), k->modifiers(), k->text().toUpper());
            QApplication::sendEvent(watched, &up);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
