#include "app/ProdutoPopup.h"
#include "app/ItemEntryBinding.h"
#include "app/ShellHooks.h"
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/db/Error.h"
#include "platform/text/Format.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace app
{

using namespace sale;

namespace
{

QString f2Popup(text::Money m)
{
    return text::formatFloat(u"####0.00", m);
}

QString data(QDate d)
{
    return d.isValid() ? text::formatDate(d) : QString();
}

} // namespace

ProdutoPopup::ProdutoPopup(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("ProdutoPopup"));
    model_ = std::make_unique<ProductListModel>();
    model_->setVermelhoSemEstoque(true);
    escolha_ = std::make_unique<ProductChoice>(F.itens->entry(), sale::session(), []() -> db::Database & {
        if (!data::DM_NEW)
            throw db::Error(QStringLiteral("Cannot perform operation -- DB is not open"));
        return data::DM_NEW->database();
    });
    DBGridProdutos = new QTableView(F.PanelPesquisa);
    DBGridProdutos->setObjectName(QStringLiteral("DBGridProdutos"));
    DBGridProdutos->setModel(model_.get());
    DBGridProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridProdutos->verticalHeader()->setDefaultSectionSize(20);
    DBGridProdutos->installEventFilter(this);
    auto *box = new QVBoxLayout(F.PanelPesquisa);
    box->setContentsMargins(2, 2, 2, 2);
    box->addWidget(DBGridProdutos);
    connect(DBGridProdutos, &QTableView::doubleClicked, this, [this](const QModelIndex &) { escolher(); });

    Edit9 = new QLineEdit(F.TabSheetItens);
    Edit9->setObjectName(QStringLiteral("Edit9"));
    Edit9->setReadOnly(true);
    Edit9->setFocusPolicy(Qt::NoFocus);
    Edit9->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Edit9->setGeometry(600, 2, 180, 22);
    // Over the grid's column titles: shown only while it has a notice.
    Edit9->hide();

    MontarGrid(0);
    F.MontarGrid = [this](int tipo) { MontarGrid(tipo); };
    F.itens->abrirLista = [this](const std::vector<ProductRow> &rows, int linha) { abrir(rows, linha); };
}

ProdutoPopup::~ProdutoPopup()
{
    if (F.itens)
        F.itens->abrirLista = nullptr;
}

void ProdutoPopup::MontarGrid(int tipo)
{
    using C = ProductListModel::Coluna;
    auto txt = [](QString ProductRow::*m) { return [m](const ProductRow &p) { return QVariant(p.*m); }; };
    auto din = [](text::Money ProductRow::*m) { return [m](const ProductRow &p) { return QVariant(f2Popup(p.*m)); }; };
    std::vector<C> c = {
        {QStringLiteral("Código"), [](const ProductRow &p) { return QVariant(QString::number(p.codigo)); }},
        {QStringLiteral("Descrição do Produto"), txt(&ProductRow::descricao)},
        {QStringLiteral("REFERENCIA"), txt(&ProductRow::referencia)},
        {QStringLiteral("REF"), txt(&ProductRow::ref)},
        {QStringLiteral("Est. Médio"), din(&ProductRow::est1)},
        {QStringLiteral("Preço"), din(&ProductRow::pvenda), true},
        {QStringLiteral("Desc. Max"), din(&ProductRow::descMaxPermitido)},
        tipo == 1
            ? C{QStringLiteral("N.Fabrica"), txt(&ProductRow::nfabrica)}
            : C{QStringLiteral("PAvista"), [](const ProductRow &p) { return QVariant(f2Popup(p.precoAVista())); }},
        {QStringLiteral("Fabricante"), txt(&ProductRow::fabricante)},
        {QStringLiteral("ALTDESC"), txt(&ProductRow::altDesc)},
        {QStringLiteral("PVPromoção"), din(&ProductRow::precoPromocao)},
        {QStringLiteral("DATAPROMO_INI_ZUK."), [](const ProductRow &p) { return QVariant(data(p.dataPromoIni)); }},
        {QStringLiteral("DATAPROMOCAO_ZUK"), [](const ProductRow &p) { return QVariant(data(p.dataPromoFim)); }},
        {QStringLiteral("NPECA"), txt(&ProductRow::npeca)},
        {QStringLiteral("NFABRICA"), txt(&ProductRow::nfabrica)},
    };
    model_->setColunas(std::move(c));
    const int larguras[] = {51, 400, 80, 30, 73, 53, 63, 63, 120, 53, 77, 64, 64, 64, 64};
    for (int i = 0; i < 15; ++i)
        DBGridProdutos->setColumnWidth(i, larguras[i]);
}

void ProdutoPopup::Montar_Colunas_Pesquisa()
{
    using C = ProductListModel::Coluna;
    auto txt = [](QString ProductRow::*m) { return [m](const ProductRow &p) { return QVariant(p.*m); }; };
    auto din = [](text::Money ProductRow::*m) { return [m](const ProductRow &p) { return QVariant(f2Popup(p.*m)); }; };
    const auto codigo = [](const ProductRow &p) { return QVariant(QString::number(p.codigo)); };
    const auto aVista = [](const ProductRow &p) { return QVariant(f2Popup(p.precoAVista())); };
    std::vector<C> c = model_->colunas();
    if (c.size() < 9)
        return;
    // A new field under the title the column has (a title of the table below replaces it).
    auto campo = [&](int i, std::function<QVariant(const ProductRow &)> valor, const QString &titulo = {},
                     bool negrito = false) {
        c[size_t(i)].valor = std::move(valor);
        if (!titulo.isEmpty())
            c[size_t(i)].titulo = titulo;
        c[size_t(i)].negrito = negrito;
    };
    const auto &s = sale::session();
    const bool indice = data::mw().vUsarIndiceFinanceiro.trimmed() == QLatin1String("SIM");
    if (s.vPesquisaCodigo == 1) {
        campo(0, codigo);
        campo(1, txt(&ProductRow::descricao));
        campo(2, txt(&ProductRow::ref));
        campo(3, din(&ProductRow::estmedio));
        campo(4, din(&ProductRow::est1));
        campo(5, din(&ProductRow::pvenda), {}, true);
        if (conftela(QStringLiteral("T_ZUK_PVAVISTA")) == QLatin1String("SIM"))
            campo(6, aVista, QStringLiteral("PAVista"));
        else
            campo(6, txt(&ProductRow::nfabrica), QStringLiteral("Cód. Fabrica"));
        campo(7, txt(&ProductRow::fabricante));
        campo(8, txt(&ProductRow::nfabrica));
    } else if (s.vPesquisaDescricao == 1) {
        campo(0, codigo, QStringLiteral("Código"));
        campo(1, txt(&ProductRow::descricao), QStringLiteral("Descrição do Produto"));
        campo(2, txt(&ProductRow::referencia), QStringLiteral("Referencia"));
        campo(3, txt(&ProductRow::ref), QStringLiteral("Ref"));
        campo(4, din(&ProductRow::est1), QStringLiteral("Est. Médio"));
        campo(5, din(&ProductRow::pvenda), indice ? QStringLiteral("PV. AVista") : QStringLiteral("P. Venda"), true);
        if (indice) {
            campo(6, din(&ProductRow::pvenda30Dias), QStringLiteral("PV. APrazo"));
            campo(7, txt(&ProductRow::fabricante), QStringLiteral("Fabricante"));
            campo(8, txt(&ProductRow::nfabrica), QStringLiteral("NFABRICA"));
        } else if (data::mw().vUsarMarkup.trimmed() == QLatin1String("NAO")) {
            campo(6, txt(&ProductRow::nfabrica), QStringLiteral("Cód.Fabrica"));
        }
    } else {
        return;
    }
    std::vector<int> larguras;
    for (int i = 0; i < int(c.size()); ++i)
        larguras.push_back(DBGridProdutos->columnWidth(i));
    model_->setColunas(std::move(c));
    for (int i = 0; i < int(larguras.size()); ++i)
        DBGridProdutos->setColumnWidth(i, larguras[size_t(i)]);
}

void ProdutoPopup::abrir(const std::vector<ProductRow> &rows, int linha)
{
    model_->setRows(rows);
    escolha_->abrir(linha);
    sale::session().vPesquisaCodigo = 0;
    sale::session().vPesquisaDescricao = 1;
    Montar_Colunas_Pesquisa();
    F.PanelPesquisa->show();
    F.PanelPesquisa->raise();
    if (model_->rowCount() > 0)
        DBGridProdutos->selectRow(0);
    DBGridProdutos->setFocus(Qt::OtherFocusReason);
}

void ProdutoPopup::fechar()
{
    F.PanelPesquisa->hide();
    const bool cab = data::ctx().vLayoutItens == QLatin1String("CAB");
    if (cab) {
        F.itens->EDQuant->setFocus(Qt::OtherFocusReason);
    } else {
        const int row = escolha_->linha() >= 0 ? escolha_->linha() : sale::session().gradeItens.row();
        F.StringGridItem->moveTo(col::Descricao, row);
        F.StringGridItem->setFocus(Qt::OtherFocusReason);
    }
}

void ProdutoPopup::escolher()
{
    const ProductRow *p = model_->produto(DBGridProdutos->currentIndex().row());
    if (!p)
        return; // an empty list: nothing to take
    const ProductRow produto = *p;
    const bool cab = data::ctx().vLayoutItens == QLatin1String("CAB");
    EscolhaResultado r;
    try {
        if (cab)
            F.itens->comPainel([&](PainelItens &campos) { r = escolha_->escolherLista(produto, &campos); });
        else
            r = escolha_->escolherLista(produto, nullptr);
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return;
    }
    for (const SaleMessage &m : r.mensagens)
        sale::show(m);
    if (!r.aceito)
        return;
    Edit9->setText(r.avisoCompra);
    Edit9->setVisible(!r.avisoCompra.isEmpty());
    if (!r.avisoCompra.isEmpty())
        Edit9->raise();
    F.PanelPesquisa->hide();
    if (cab)
        F.itens->EDQuant->setFocus(Qt::OtherFocusReason);
    else
        F.StringGridItem->setFocus(Qt::OtherFocusReason);
}

bool ProdutoPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGridProdutos && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            escolher();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            fechar();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
