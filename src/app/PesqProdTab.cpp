#include "app/PesqProdTab.h"
#include "app/ItemEntryBinding.h"
#include "app/ProdutoPopup.h"
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/text/Format.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleMessage.h"
#include "sale/SaleSession.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace app
{

using namespace sale;

namespace
{

db::Database &bancoPesquisa()
{
    if (!data::DM_NEW)
        throw db::Error(QStringLiteral("Cannot perform operation -- DB is not open"));
    return data::DM_NEW->database();
}

QString dinheiroPesquisa(text::Money m)
{
    return text::formatFloat(u"####0.00", m);
}

QString dataPesquisa(QDate d)
{
    return d.isValid() ? text::formatDate(d) : QString();
}

bool layoutCabPesquisa()
{
    return data::ctx().vLayoutItens == QLatin1String("CAB");
}

QLabel *rotuloPesquisa(QWidget *p, const QString &texto, int x, int y, int w, const char *nome = nullptr)
{
    auto *l = new QLabel(texto, p);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    l->setGeometry(x, y, w, 20);
    return l;
}

QTableView *gradePesquisa(QWidget *p, const char *nome)
{
    auto *g = new QTableView(p);
    g->setObjectName(QLatin1String(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->hide();
    return g;
}

} // namespace

PastaImagens PesqProdTab::pastaImagens()
{
    const ini::IniFile own(os::programIni(QStringLiteral("ZUK")));
    PastaImagens p;
    p.prefixoWindows = own.readString(u"IMAGENS", u"PREFIXO_WINDOWS").trimmed();
    p.pasta = own.readString(u"IMAGENS", u"PASTA").trimmed();
    return p;
}

PesqProdTab::PesqProdTab(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("PesqProdTab"));
    QWidget *p = F.TabSheetPesqProd;
    RadioButtonDescricao = new QRadioButton(QStringLiteral("Código, Cod.Barra, Descrição"), p);
    RadioButtonDescricao->setObjectName(QStringLiteral("RadioButtonDescricao"));
    RadioButtonDescricao->setGeometry(10, 6, 240, 24);
    RadioButtonDescricao->setChecked(true);
    RadioButtonNFabricante = new QRadioButton(QStringLiteral("Nome Fabricante"), p);
    RadioButtonNFabricante->setObjectName(QStringLiteral("RadioButtonNFabricante"));
    RadioButtonNFabricante->setGeometry(260, 6, 160, 24);
    RadioButtonCodBarra = new QRadioButton(QStringLiteral("Cód. Peça ou Cód. Fabricante"), p);
    RadioButtonCodBarra->setObjectName(QStringLiteral("RadioButtonCodBarra"));
    RadioButtonCodBarra->setGeometry(430, 6, 240, 24);
    for (QRadioButton *r : {RadioButtonDescricao, RadioButtonNFabricante, RadioButtonCodBarra}) {
        r->setFocusPolicy(Qt::NoFocus);
        connect(r, &QRadioButton::clicked, this, &PesqProdTab::opcaoClicada);
    }

    EditPesqProd = new QLineEdit(p);
    EditPesqProd->setObjectName(QStringLiteral("EditPesqProd"));
    EditPesqProd->setGeometry(10, 34, 560, 28);
    QFont grande = EditPesqProd->font();
    grande.setPointSize(12);
    EditPesqProd->setFont(grande);
    // An upper-case field.
    connect(EditPesqProd, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = EditPesqProd->cursorPosition();
            EditPesqProd->setText(up);
            EditPesqProd->setCursorPosition(pos);
        }
    });
    ButtonVoltar = new QPushButton(QStringLiteral("Voltar"), p);
    ButtonVoltar->setObjectName(QStringLiteral("ButtonVoltar"));
    ButtonVoltar->setGeometry(580, 34, 100, 28);
    Button9 = new QPushButton(QStringLiteral("Selecionar"), p);
    Button9->setObjectName(QStringLiteral("Button9"));
    Button9->setGeometry(690, 34, 110, 28);
    connect(ButtonVoltar, &QPushButton::clicked, this, [this] { voltar(false); });
    connect(Button9, &QPushButton::clicked, this, [this] { escolher(true); });

    model_ = std::make_unique<ProductListModel>();
    model_->setBanco(bancoPesquisa);
    model_->setIndice(indice_);
    auto txt = [](QString ProductRow::*m) { return [m](const ProductRow &r) { return QVariant(r.*m); }; };
    auto din = [](text::Money ProductRow::*m) {
        return [m](const ProductRow &r) { return QVariant(dinheiroPesquisa(r.*m)); };
    };
    model_->setColunas({
        {QStringLiteral("Código"), [](const ProductRow &r) { return QVariant(QString::number(r.codigo)); }},
        {QStringLiteral("Descrição"), txt(&ProductRow::descricao)},
        {QStringLiteral("Ref"), txt(&ProductRow::ref)},
        {QStringLiteral("Est. Médio"), din(&ProductRow::est1)},
        {QStringLiteral("Preço"), din(&ProductRow::pvenda), true},
        {QStringLiteral("Fabricante"), txt(&ProductRow::fabricante)},
        {QStringLiteral("N.Fabricante"), txt(&ProductRow::nfabrica)},
        {QStringLiteral("NPECA"), txt(&ProductRow::npeca)},
        {QStringLiteral("CODPECA"), txt(&ProductRow::codpeca)},
        {QStringLiteral("PV.Prom."), din(&ProductRow::precoPromocao)},
        {QStringLiteral("DATAPROMO_INI_ZUK"),
         [](const ProductRow &r) { return QVariant(dataPesquisa(r.dataPromoIni)); }},
        {QStringLiteral("DATAPROMOCAO_ZUK"),
         [](const ProductRow &r) { return QVariant(dataPesquisa(r.dataPromoFim)); }},
    });
    DBGridPesqProd = gradePesquisa(p, "DBGridPesqProd");
    DBGridPesqProd->setGeometry(10, 68, 1000, 250);
    DBGridPesqProd->setModel(model_.get());
    // Every other row light green (record numbers 2, 4, ...), the selected one as selected.
    DBGridPesqProd->setAlternatingRowColors(true);
    DBGridPesqProd->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: rgb(216, 237, 226); }"));
    DBGridPesqProd->setColumnWidth(0, 70);
    DBGridPesqProd->setColumnWidth(1, 360);
    DBGridPesqProd->setColumnWidth(2, 40);
    connect(DBGridPesqProd->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { atualizarDetalhes(); });
    connect(DBGridPesqProd, &QTableView::doubleClicked, this, [this] { voltar(false); });
    connect(model_.get(), &ProductListModel::respondeu, this, [this] {
        if (model_->rowCount() > 0)
            DBGridPesqProd->setCurrentIndex(model_->index(0, 0));
        else
            atualizarDetalhes();
        if (escolhaPendente_ && !model_->desatualizada()) {
            const bool selecionar = *escolhaPendente_;
            escolhaPendente_.reset();
            escolher(selecionar);
        }
    });
    connect(model_.get(), &ProductListModel::falhou, this, [this](const QString &erro) {
        escolhaPendente_.reset();
        data::Tratar_Excecao(db::Error(erro));
    });

    // Details of the highlighted product.
    auto *det = new QGroupBox(p);
    det->setObjectName(QStringLiteral("GroupBoxDetalhes"));
    det->setGeometry(10, 324, 430, 226);
    const char *titulos[] = {
        "Fabricante....:",    "Localização...:",  "Estoque.......:",    "Última compra:",    "Pedido.........:",
        "Última Saída.....:", "Estoque Médio..:", "Classificação....:", "Código Peça.....:", "Cód. Fabricante:"};
    QLabel **valores[] = {&LabelFabricante, &LabelLocal,        &LabelEstoque,      &LabelUltimaCompra,
                          nullptr,          &LabelUltimaSaida,  &LabelEstoqueMedio, nullptr,
                          &LabelCodPeca,    &LabelCodFabricante};
    for (int i = 0; i < 10; ++i) {
        rotuloPesquisa(det, QString::fromUtf8(titulos[i]), 8, 6 + i * 18, 120);
        QLabel *v = rotuloPesquisa(det, {}, 130, 6 + i * 18, 290);
        if (valores[i])
            *valores[i] = v;
    }
    LabelObs = rotuloPesquisa(det, {}, 8, 190, 414);
    LabelObs->setGeometry(8, 186, 414, 36);
    LabelObs->setWordWrap(true);
    LabelObs->setObjectName(QStringLiteral("LabelObs"));

    auto *precos = new QGroupBox(p);
    precos->setObjectName(QStringLiteral("GroupBoxPrecos"));
    precos->setGeometry(446, 324, 220, 86);
    rotuloPesquisa(precos, QStringLiteral("Preço à prazo:"), 8, 6, 110);
    rotuloPesquisa(precos, QStringLiteral("Índice desconto:"), 8, 30, 110);
    rotuloPesquisa(precos, QStringLiteral("Preço à vista:"), 8, 54, 110);
    LabelPrecoPrazo = rotuloPesquisa(precos, {}, 120, 6, 90, "LabelPrecoPrazo");
    LabelIndiceDesconto = rotuloPesquisa(precos, {}, 120, 30, 90, "LabelIndiceDesconto");
    LabelPrecoVista = rotuloPesquisa(precos, {}, 120, 54, 90, "LabelPrecoVista");
    for (QLabel *l : {LabelPrecoPrazo, LabelIndiceDesconto, LabelPrecoVista}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont b = l->font();
        b.setBold(true);
        l->setFont(b);
    }
    Image1 = new QLabel(p);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(446, 414, 220, 136);
    Image1->setAlignment(Qt::AlignCenter);

    rotuloPesquisa(p, QStringLiteral("PRODUTO SIMILARES"), 676, 324, 334);
    similares_ = new QStandardItemModel(0, 7, this);
    similares_->setHorizontalHeaderLabels(
        {QStringLiteral("Códgio"), QStringLiteral("Descrição do Produto"), QStringLiteral("PV.Aprazo"),
         QStringLiteral("%Desc"), QStringLiteral("PAVISTA"), QStringLiteral("EstMedio"), QStringLiteral("PV Prom")});
    DBGrid2 = gradePesquisa(p, "DBGridSimilares");
    DBGrid2->setGeometry(676, 346, 334, 204);
    DBGrid2->setModel(similares_);
    DBGrid2->setFocusPolicy(Qt::NoFocus);
    F.DBGrid6->setModel(similares_);

    // The items tab's price group.
    QWidget *g3 = F.GroupBox3;
    rotuloPesquisa(g3, QStringLiteral("Pv. prazo:"), 6, 16, 70);
    rotuloPesquisa(g3, QStringLiteral("Desconto%:"), 6, 32, 70);
    rotuloPesquisa(g3, QStringLiteral("Pv. vista:"), 6, 48, 70);
    LabelPvPrazo = rotuloPesquisa(g3, {}, 80, 16, 90, "LabelPvPrazo");
    LabelDescontoMax = rotuloPesquisa(g3, {}, 80, 32, 90, "LabelDescontoMax");
    LabelPvVista = rotuloPesquisa(g3, {}, 80, 48, 90, "LabelPvVista");
    for (QLabel *l : {LabelPvPrazo, LabelDescontoMax, LabelPvVista}) {
        l->setFixedHeight(16);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    limparPrecos();

    escolha_ = std::make_unique<ProductChoice>(F.itens->entry(), sale::session(), bancoPesquisa);
    espera_ = new QTimer(this);
    espera_->setSingleShot(true);
    espera_->setInterval(kEspera);
    connect(espera_, &QTimer::timeout, this, &PesqProdTab::pesquisar);
    EditPesqProd->installEventFilter(this);
    DBGridPesqProd->installEventFilter(this);

    // The pop-up list of item entry shows the same information for its highlighted product.
    QTableView *popup = F.produtoPopup->DBGridProdutos;
    connect(popup->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, popup](const QModelIndex &atual) {
                if (const ProductRow *r = this->F.produtoPopup->model().produto(atual.row()))
                    if (!popup->isHidden())
                        Mostrar_PAvista(*r);
            });
}

PesqProdTab::~PesqProdTab()
{
    if (F.DBGrid6)
        F.DBGrid6->setModel(nullptr);
}

OpcaoPesquisa PesqProdTab::opcao() const
{
    if (RadioButtonNFabricante->isChecked())
        return OpcaoPesquisa::NFabricante;
    if (RadioButtonCodBarra->isChecked())
        return OpcaoPesquisa::CodBarra;
    return OpcaoPesquisa::Descricao;
}

void PesqProdTab::abrir()
{
    espera_->stop();
    escolhaPendente_.reset();
    model_->clear();
    similares_->removeRows(0, similares_->rowCount());
    EditPesqProd->clear();
    // The row item entry is filling takes the product (a completed row never does).
    escolha_->abrir(sale::session().gradeItens.row());
    F.PanelPesquisa->hide();
    F.setTabShown(F.TabSheetItens, false);
    F.setTabShown(F.TabSheetPesqProd, true);
    F.PageControl->setCurrentWidget(F.TabSheetPesqProd);
    EditPesqProd->setFocus(Qt::OtherFocusReason);
    atualizarDetalhes();
}

void PesqProdTab::prepararIndice()
{
    try {
        const QString caminho = bancoPesquisa().path();
        const db::ConnectParams params = data::DM_NEW->connectionParams(caminho);
        indice_->construir([params] { return db::Database::attach(params); });
    } catch (const std::exception &e) {
        // Nothing for the cashier: the searches read the table as before.
        data::appendLog(
            data::logLine(QStringLiteral("PesqProd"), QString::fromUtf8(e.what()), QDateTime::currentDateTime()));
    }
}

void PesqProdTab::pesquisar()
{
    espera_->stop();
    if (EditPesqProd->text().trimmed().isEmpty())
        return;
    try {
        // The searches run on their own attachment to the database in use (made at the first search).
        const QString caminho = bancoPesquisa().path();
        model_->setWorker([caminho] { return db::Database::attach(data::DM_NEW->connectionParams(caminho)); });
        model_->buscar(pesquisaProduto(EditPesqProd->text(), opcao()));
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
}

void PesqProdTab::opcaoClicada()
{
    espera_->stop();
    escolhaPendente_.reset();
    F.PanelPesquisa->hide();
    model_->clear();
    limparPrecos();
    similares_->removeRows(0, similares_->rowCount());
    EditPesqProd->clear();
    EditPesqProd->setFocus(Qt::OtherFocusReason);
}

void PesqProdTab::limparPrecos()
{
    for (QLabel *l : {LabelPvPrazo, LabelDescontoMax, LabelPvVista})
        l->setText(QStringLiteral("0,00"));
}

void PesqProdTab::limparProduto()
{
    limparPrecos();
    similares_->removeRows(0, similares_->rowCount());
}

void PesqProdTab::atualizarDetalhes()
{
    const ProductRow *p = model_->produto(DBGridPesqProd->currentIndex().row());
    const ProductRow vazio;
    const ProductRow &r = p ? *p : vazio;
    LabelFabricante->setText(r.fabricante);
    LabelLocal->setText(r.local);
    LabelEstoque->setText(p ? dinheiroPesquisa(r.estmedio) : QString());
    LabelUltimaCompra->setText(dataPesquisa(r.dataUltimaCompra));
    LabelUltimaSaida->setText(dataPesquisa(r.dataUltimaVenda));
    LabelEstoqueMedio->setText(p ? dinheiroPesquisa(r.est1) : QString());
    LabelCodPeca->setText(r.codpeca);
    LabelCodFabricante->setText(r.nfabrica);
    QStringList obs;
    for (const QString &o : r.obs)
        if (!o.trimmed().isEmpty())
            obs << o.trimmed();
    LabelObs->setText(obs.join(QLatin1Char('\n')));
    if (!p) {
        for (QLabel *l : {LabelPrecoPrazo, LabelIndiceDesconto, LabelPrecoVista})
            l->clear();
        Image1->clear();
        similares_->removeRows(0, similares_->rowCount());
        return;
    }
    Mostrar_PAvista(r);
}

void PesqProdTab::Mostrar_PAvista(const ProductRow &p)
{
    const ProductChoice &e = F.PanelPesquisa->isHidden() ? *escolha_ : F.produtoPopup->escolha();
    Mostrar_PAvista(p, e.linhaLivre() ? e.linha() : -1);
}

QString PesqProdTab::Mostrar_PAvista(const ProductRow &p, int linha, bool comSimilares)
{
    InfoProduto i;
    const bool cab = layoutCabPesquisa();
    try {
        db::Database &db = bancoPesquisa();
        // The picture is looked for only where it is shown: the search tab, for a product that has one.
        const bool imagem = !cab && !p.imgEcommerce.trimmed().isEmpty() && F.isTabShown(F.TabSheetPesqProd);
        i = sale::Mostrar_PAvista(db, sale::session(), F.itens->entry().rule(), p, F.EDCodcli->text(),
                                  data::mw().vUsarIndiceFinanceiro, cab, imagem ? pastaImagens() : PastaImagens(),
                                  comSimilares);
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return {};
    }
    LabelPvPrazo->setText(i.pvPrazo);
    LabelDescontoMax->setText(i.desconto);
    LabelPvVista->setText(i.pvVista);
    mostrarSimilares(i.similares);
    // The customer group's discount goes only into the row being filled, never into a completed line.
    if (cab) {
        F.itens->EDDesconto->setText(i.descontoGrupo);
    } else {
        ItemGridCells &g = sale::session().gradeItens;
        if (linha >= 0 && linha < g.rowCount() && g.cells(col::Total, linha).trimmed().isEmpty())
            g.setCells(col::Desconto, linha, i.descontoGrupo);
    }
    if (F.isTabShown(F.TabSheetPesqProd)) {
        LabelPrecoPrazo->setText(i.precoPrazo);
        LabelIndiceDesconto->setText(i.indiceDesconto);
        LabelPrecoVista->setText(i.precoVista);
        // The picture of the highlighted product only, read when it is highlighted.
        QPixmap pm;
        if (!i.imagem.isEmpty()) {
            QImageReader leitor(i.imagem);
            const QSize s = leitor.size();
            if (s.isValid())
                leitor.setScaledSize(s.scaled(Image1->size(), Qt::KeepAspectRatio));
            pm = QPixmap::fromImage(leitor.read());
        }
        Image1->setPixmap(pm);
    }
    return i.descontoGrupo;
}

void PesqProdTab::mostrarSimilares(const std::vector<Similar> &lista)
{
    similares_->removeRows(0, similares_->rowCount());
    for (const Similar &s : lista) {
        QList<QStandardItem *> linha = {new QStandardItem(QString::number(s.codigo)),
                                        new QStandardItem(s.descricao),
                                        new QStandardItem(text::formatFloat(u"###0.00", s.pvenda)),
                                        new QStandardItem(text::formatFloat(u"###0.00", s.descMax)),
                                        new QStandardItem(text::formatFloat(u"###0.00", s.pavista)),
                                        new QStandardItem(text::formatFloat(u"###0.00", s.est1)),
                                        new QStandardItem(text::formatFloat(u"###0.00", s.precoPromocao))};
        similares_->appendRow(linha);
    }
}

void PesqProdTab::voltar(bool paraQuantidade)
{
    espera_->stop();
    escolhaPendente_.reset();
    F.setTabShown(F.TabSheetPesqProd, false);
    F.setTabShown(F.TabSheetItens, true);
    F.PageControl->setCurrentWidget(F.TabSheetItens);
    if (layoutCabPesquisa() && paraQuantidade) {
        F.itens->EDQuant->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!paraQuantidade) {
        const int row = escolha_->linhaLivre() ? escolha_->linha() : sale::session().gradeItens.row();
        F.StringGridItem->moveTo(col::Descricao, row);
    }
    F.StringGridItem->setFocus(Qt::OtherFocusReason);
}

void PesqProdTab::escolher(bool selecionar)
{
    if (!selecionar && EditPesqProd->text().isEmpty()) {
        voltar(false);
        return;
    }
    // The rows of an older text are not what was typed: the choice is made on the newest answer's rows
    // when they come in.
    if (model_->desatualizada()) {
        escolhaPendente_ = selecionar;
        return;
    }
    const ProductRow *p = model_->produto(DBGridPesqProd->currentIndex().row());
    if (!p)
        return; // an empty list: nothing to take
    const ProductRow produto = *p;
    EscolhaResultado r;
    try {
        if (layoutCabPesquisa() && !selecionar)
            F.itens->comPainel([&](PainelItens &campos) { r = escolha_->escolherPesquisa(produto, &campos, false); });
        else
            r = escolha_->escolherPesquisa(produto, nullptr, selecionar);
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return;
    }
    for (const SaleMessage &m : r.mensagens)
        sale::show(m);
    if (!r.aceito)
        return;
    // Enter goes on to the quantity (the grid's or the item panel's); "Selecionar" to the item grid in
    // either layout, where it wrote the product.
    voltar(!(selecionar && layoutCabPesquisa()));
}

bool PesqProdTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == EditPesqProd && (enter || k->key() == Qt::Key_Down)) {
            if (espera_->isActive())
                pesquisar();
            DBGridPesqProd->setFocus(Qt::OtherFocusReason);
            if (!DBGridPesqProd->currentIndex().isValid() && model_->rowCount() > 0)
                DBGridPesqProd->setCurrentIndex(model_->index(0, 0));
            return true;
        }
        if (watched == DBGridPesqProd && enter) {
            escolher(false);
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && watched == EditPesqProd) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() != Qt::Key_Down && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter &&
            !EditPesqProd->text().trimmed().isEmpty())
            espera_->start(indice_->pronto() && opcao() == OpcaoPesquisa::Descricao
                               ? kEsperaIndice
                               : kEspera); // the search runs once the typing pauses
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
