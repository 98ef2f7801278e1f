#include "app/PesqProdPDV.h"
#include "app/Banco.h"
#include "app/PesqProdTab.h"
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/text/Format.h"
#include "sale/SaleMessage.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace app
{

using namespace sale;

namespace
{

QString f2(text::Money m)
{
    return text::formatFloat(u"####0.00", m);
}

} // namespace

PesqProdPDV::PesqProdPDV(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("PesqProdPDV"));
    QWidget *p = F.TSPesqProdPDV;
    EDBuscaProdPDV = new QLineEdit(p);
    EDBuscaProdPDV->setObjectName(QStringLiteral("EDBuscaProdPDV"));
    EDBuscaProdPDV->setGeometry(10, 10, 400, 28);
    RadioButtonPDV = new QRadioButton(QStringLiteral("Código, Cod.Barra,Descrição"), p);
    RadioButtonPDV->setObjectName(QStringLiteral("RadioButtonPDV"));
    RadioButtonPDV->setGeometry(420, 12, 220, 24);
    RadioButtonPDV->setChecked(true);
    DBGrid4 = new QTableView(p);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->setGeometry(10, 46, 1000, 520);
    DBGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid4->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid4->verticalHeader()->setDefaultSectionSize(20);
    model = new ProductListModel(this);
    model->setBanco(banco);
    auto txt = [](QString ProductRow::*m) { return [m](const ProductRow &r) { return QVariant(r.*m); }; };
    auto din = [](text::Money ProductRow::*m) { return [m](const ProductRow &r) { return QVariant(f2(r.*m)); }; };
    model->setColunas({
        {QStringLiteral("Código"), [](const ProductRow &r) { return QVariant(QString::number(r.codigo)); }},
        {QStringLiteral("Código de Barra"), txt(&ProductRow::codigoBarra)},
        {QStringLiteral("Descrição"), txt(&ProductRow::descricao)},
        {QStringLiteral("Ref"), txt(&ProductRow::ref)},
        {QStringLiteral("Est. Médio"), din(&ProductRow::est1)},
        {QStringLiteral("Preço"), din(&ProductRow::pvenda), true},
        {QStringLiteral("Fabricante"), txt(&ProductRow::fabricante)},
        {QStringLiteral("N.Fabricante"), txt(&ProductRow::nfabrica)},
        {QStringLiteral("NPECA"), txt(&ProductRow::npeca)},
        {QStringLiteral("PV.Prom."), din(&ProductRow::precoPromocao)},
    });
    DBGrid4->setModel(model);
    DBGrid4->setColumnWidth(1, 130); // a whole EAN-13
    DBGrid4->setColumnWidth(2, 380);
    connect(model, &ProductListModel::respondeu, this, [this] {
        if (model->rowCount() > 0)
            DBGrid4->setCurrentIndex(model->index(0, 0));
    });
    connect(model, &ProductListModel::falhou, this, [](const QString &erro) { data::Tratar_Excecao(db::Error(erro)); });
    espera_ = new QTimer(this);
    espera_->setSingleShot(true);
    espera_->setInterval(kEspera);
    connect(espera_, &QTimer::timeout, this, &PesqProdPDV::Pesquisar_Produto_PDV);
    EDBuscaProdPDV->installEventFilter(this);
    DBGrid4->installEventFilter(this);
    connect(DBGrid4, &QTableView::doubleClicked, this, [this] { escolher(); });
    entregar = [this](const QString &codigo) {
        this->F.EDCodBarra->setText(codigo);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(this->F.EDCodBarra, &enter);
    };
}

void PesqProdPDV::abrir(const QString &texto)
{
    espera_->stop();
    // The last search's rows go: the list shows only what this text finds.
    model->clear();
    F.PanelPesquisa->hide();
    if (F.pesqProd)
        F.pesqProd->EditPesqProd->clear();
    F.setTabShown(F.TSPesqProdPDV, true);
    F.PageControl->setCurrentWidget(F.TSPesqProdPDV);
    // The search stands alone: the sale tabs come back with the product chosen or with "Voltar".
    F.setTabShown(F.TabSheetItens, false);
    F.setTabShown(F.TSPDV, false);
    EDBuscaProdPDV->setText(texto);
    if (texto.trimmed().isEmpty()) {
        EDBuscaProdPDV->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A description typed at the checkout: its rows, the first one highlighted once they are in.
    Pesquisar_Produto_PDV();
    DBGrid4->setFocus(Qt::OtherFocusReason);
}

void PesqProdPDV::Pesquisar_Produto_PDV()
{
    espera_->stop();
    if (EDBuscaProdPDV->text().trimmed().isEmpty() || !RadioButtonPDV->isChecked())
        return;
    try {
        // The searches run on their own attachment to the database in use (made at the first search).
        const QString caminho = banco().path();
        model->setWorker([caminho] { return db::Database::attach(data::DM_NEW->connectionParams(caminho)); });
        model->buscar(pesquisaProdutoPDV(EDBuscaProdPDV->text(), SaleSwitches::load(banco())));
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
}

void PesqProdPDV::voltar()
{
    F.setTabShown(F.TSPesqProdPDV, false);
    F.setTabShown(F.TSPDV, true);
    F.PageControl->setCurrentWidget(F.TSPDV);
    F.EDCodBarra->setFocus(Qt::OtherFocusReason);
}

void PesqProdPDV::escolher()
{
    // The rows of an older text are not what was typed: the choice waits for the newest answer.
    if (model->desatualizada())
        return;
    const ProductRow *p = model->produto(DBGrid4->currentIndex().row());
    if (!p)
        return; // an empty list: nothing to take
    QString codigo;
    try {
        codigo = codigoBarraEscolha(banco(), *p);
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return;
    }
    if (codigo.isEmpty()) {
        sale::show(
            SaleMessage::aviso(QStringLiteral("Produto sem código de barras, não pode ser vendido pelo caixa!")));
        return;
    }
    voltar();
    if (entregar)
        entregar(codigo);
}

bool PesqProdPDV::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == EDBuscaProdPDV) {
            if (enter || k->key() == Qt::Key_Down) {
                if (espera_->isActive())
                    Pesquisar_Produto_PDV(); // the text typed last, without waiting for the pause
                DBGrid4->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                voltar();
                return true;
            }
        } else if (watched == DBGrid4) {
            if (enter) {
                escolher();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                voltar();
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyRelease && watched == EDBuscaProdPDV) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla != Qt::Key_Down && tecla != Qt::Key_Return && tecla != Qt::Key_Enter && tecla != Qt::Key_Escape)
            espera_->start(); // the search runs once the typing pauses
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
