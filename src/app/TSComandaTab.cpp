#include "app/TSComandaTab.h"
#include "app/Banco.h"
#include "app/CheckoutBinding.h"
#include "app/ItemEntryBinding.h"
#include "app/ScreenReset.h"
#include "app/TFormPrincipal.h"
#include "app/TFrComanda.h"
#include "app/WidgetPlace.h"
#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sale/Checkout.h"
#include "sale/ItemEntry.h"
#include "sale/ItemGridCells.h"
#include "sale/SaleSession.h"
#include "sale/ZukAberto.h"
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace app
{

namespace
{

QTableWidget *lista(QWidget *parent, const char *name, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

QTableWidgetItem *numero(const QString &t)
{
    auto *i = new QTableWidgetItem(t);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}
} // namespace

QString tipoComanda()
{
    if (!data::TBEmpresa())
        data::reopenTBEmpresa();
    return data::empresaText(QStringLiteral("TIPO_COMANDA")).trimmed();
}

void abrirComandas(TFormPrincipal &F)
{
    // No sale screen before a login.
    if (sale::session().vAguardandoLogin == QLatin1String("S"))
        return;
    QString tipo;
    try {
        tipo = tipoComanda();
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return;
    }
    if (tipo.isEmpty() || tipo == QLatin1String("SORVETERIA"))
        abrirComanda(F);
    else if (tipo == QLatin1String("SISTEMA WINDOWS") || tipo == QLatin1String("APP ANDROIDE"))
        F.Comanda->abrir();
    else
        F.Status(QStringLiteral("Tipo de comanda \"%1\" desconhecido: verifique o cadastro da empresa.").arg(tipo));
}

TSComandaTab::TSComandaTab(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("TSComandaTab"));
    build();
}

void TSComandaTab::build()
{
    QWidget *p = F.TSComanda;
    place(new QLabel(QStringLiteral("Comanda:"), p), "Label_Comanda", 8, 12, 70, 22);
    EdComanda = place(new QLineEdit(p), "EdComanda", 80, 8, 120, 28);
    BTSelecionarComanda =
        place(new QPushButton(QStringLiteral("Selecionar"), p), "BTSelecionarComanda", 210, 7, 110, 30);
    Button5 = place(new QPushButton(QStringLiteral("Retornar"), p), "Button5", 325, 7, 110, 30);
    // Enter on a focused button presses it, as Space does.
    BTSelecionarComanda->setAutoDefault(true);
    Button5->setAutoDefault(true);

    place(new QLabel(QStringLiteral("Comanda em abertas:"), p), "Label_Abertas", 8, 44, 200, 20);
    DBGrid1 =
        place(lista(p, "DBGrid1",
                    {QStringLiteral("Comanda"), QStringLiteral("Nome do Cliente"), QStringLiteral("Valor Total")}),
              "DBGrid1", 8, 66, 560, 260);
    DBGrid1->setColumnWidth(0, 80);
    DBGrid1->setColumnWidth(1, 340);
    DBGrid1->setColumnWidth(2, 110);
    place(new QLabel(QStringLiteral("Endereço"), p), "Label_Endereco", 580, 44, 200, 20);
    DBMemo1 = place(new QPlainTextEdit(p), "DBMemo1", 580, 66, 430, 260);
    DBMemo1->setReadOnly(true);
    DBMemo1->setFocusPolicy(Qt::NoFocus);
    place(new QLabel(QStringLiteral("Itens"), p), "Label_Itens", 8, 334, 200, 20);
    DBGrid7 = place(lista(p, "DBGrid7",
                          {QStringLiteral("Descrição"), QStringLiteral("Obs Opcional"), QStringLiteral("Qtde"),
                           QStringLiteral("Valor"), QStringLiteral("Total")}),
                    "DBGrid7", 8, 356, 1002, 200);
    DBGrid7->setColumnWidth(0, 330);
    DBGrid7->setColumnWidth(1, 330);

    connect(BTSelecionarComanda, &QPushButton::clicked, this, &TSComandaTab::BTSelecionarComandaClick);
    connect(Button5, &QPushButton::clicked, this, &TSComandaTab::Button5Click);
    // The lines and the ticket field follow the selection, by key or by click.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < int(tickets_.size()))
            EdComanda->setText(QString::number(tickets_[size_t(row)].comanda));
        Buscar_Itens_Comanda();
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < int(tickets_.size()))
            EdComanda->setText(QString::number(tickets_[size_t(row)].comanda));
        BTSelecionarComandaClick();
    });
    connect(DBGrid7, &QTableWidget::cellDoubleClicked, this, [this] { BTSelecionarComandaClick(); });
    for (QObject *o :
         {static_cast<QObject *>(EdComanda), static_cast<QObject *>(DBGrid1), static_cast<QObject *>(F.TSComanda)})
        o->installEventFilter(this);
}

bool TSComandaTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == F.TSComanda) {
        TSComandaShow();
    } else if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == EdComanda && enter) {
            BTSelecionarComanda->setFocus();
            return true;
        }
        if (watched == EdComanda && k->key() == Qt::Key_Down && DBGrid1->rowCount() > 0) {
            DBGrid1->setFocus();
            return true;
        }
        if (watched == DBGrid1 && enter) {
            const int row = DBGrid1->currentRow();
            if (row >= 0 && row < int(tickets_.size()))
                EdComanda->setText(QString::number(tickets_[size_t(row)].comanda));
            BTSelecionarComandaClick();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TSComandaTab::abrir()
{
    try {
        tickets_ = sale::ticketsAbertos(banco());
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return;
    }
    listarTickets();
    for (QWidget *t : {F.TabSheetItens, F.TabSheetFecha, F.TabSheetContaRec, F.TabSheetPesqProd, F.TSZukAberto,
                       F.TSCheque, F.TSLucratic, F.TSConfig, F.TSIMPMEMO, F.TSPDV})
        F.setTabShown(t, false);
    F.setTabShown(F.TSComanda, true);
    F.PageControl->setCurrentWidget(F.TSComanda);
    Buscar_Itens_Comanda();
    EdComanda->clear();
    EdComanda->setFocus();
}

void TSComandaTab::listarTickets()
{
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->setRowCount(int(tickets_.size()));
    for (int r = 0; r < int(tickets_.size()); ++r) {
        const sale::TicketAberto &t = tickets_[size_t(r)];
        DBGrid1->setItem(r, 0, numero(QString::number(t.comanda)));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(t.nomeCliente));
        DBGrid1->setItem(r, 2, numero(text::formatFloat(u"#,##0.00", t.valorTotal)));
    }
    if (!tickets_.empty())
        DBGrid1->setCurrentCell(0, 0);
}

void TSComandaTab::TSComandaShow()
{
    Buscar_Itens_Comanda();
}

int TSComandaTab::selecionado() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < int(tickets_.size()) ? tickets_[size_t(r)].comanda : -1;
}

void TSComandaTab::Buscar_Itens_Comanda()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= int(tickets_.size())) {
        DBGrid7->setRowCount(0);
        DBMemo1->clear();
        return;
    }
    const sale::TicketAberto &t = tickets_[size_t(r)];
    DBMemo1->setPlainText(t.endereco);
    std::vector<sale::LinhaTicket> linhas;
    try {
        linhas = sale::itensTicket(banco(), t.comanda);
    } catch (const std::exception &e) {
        DBGrid7->setRowCount(0);
        data::Tratar_Excecao(e);
        return;
    }
    DBGrid7->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const sale::LinhaTicket &l = linhas[size_t(i)];
        DBGrid7->setItem(i, 0, new QTableWidgetItem(l.descricao));
        DBGrid7->setItem(i, 1, new QTableWidgetItem(l.obsOpcional));
        DBGrid7->setItem(i, 2, numero(text::formatFloat(u"#,##0.000", l.qtde)));
        DBGrid7->setItem(i, 3, numero(text::formatFloat(u"#,##0.00", l.valor)));
        DBGrid7->setItem(i, 4, numero(text::formatFloat(u"#,##0.00", l.total)));
    }
}

void TSComandaTab::voltarParaItens()
{
    for (QWidget *t :
         {F.TabSheetItens, F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque, F.TabSheetPesqProd, F.TSZukAberto})
        F.setTabShown(t, false);
    F.setTabShown(F.TSComanda, false);
    F.Posicionar_Tela_Principal();
    if (data::ctx().vModeloZuk == QLatin1String("PDV")) {
        F.EDCodBarra->setFocus();
    } else {
        F.itens->entry().IrParaUltimaLinha_StringGridItem();
        F.StringGridItem->setFocus();
    }
}

void TSComandaTab::BTSelecionarComandaClick()
{
    const QString digitado = EdComanda->text().trimmed();
    if (digitado.isEmpty()) {
        voltarParaItens();
        return;
    }
    try {
        if (tipoComanda() == QLatin1String("SISTEMA WINDOWS")) {
            bool ok = false;
            const int comanda = digitado.toInt(&ok);
            if (!ok || comanda < 0) {
                informar(
                    QStringLiteral("\"%1\" não é um número de comanda. Informe o número da comanda.").arg(digitado));
                EdComanda->setFocus();
                EdComanda->selectAll();
                return;
            }
            auto &s = sale::session();
            const bool pdv = data::ctx().vModeloZuk == QLatin1String("PDV");
            const bool temLinhas = pdv ? s.linhas.temLinhas() : sale::gradeTemLinhas(s.gradeItens);
            if (temLinhas &&
                !perguntar(QStringLiteral("A venda na tela tem itens. Importar a comanda %1 substitui esses itens. "
                                          "Continuar?")
                               .arg(comanda))) {
                EdComanda->setFocus();
                return;
            }
            const bool eraReaberto = s.numeroReaberto != 0;
            const sale::ImportacaoComanda r = sale::importarComanda(banco(), comanda, pdv ? nullptr : &s.gradeItens, s);
            QString ignoradas;
            if (!r.ignoradas.isEmpty()) {
                ignoradas = QStringLiteral("Linhas da comanda %1 não importadas:\n").arg(comanda) +
                            r.ignoradas.join(QLatin1Char('\n'));
                data::appendLog(ignoradas);
            }
            if (r.semItens()) {
                informar(ignoradas.isEmpty() ? QStringLiteral("Comanda sem itens!")
                                             : QStringLiteral("Comanda sem itens!\n\n") + ignoradas);
                EdComanda->setFocus();
                return;
            }
            if (eraReaberto && F.Label98->text() == QLatin1String("ZUK REABERTA"))
                F.Label98->clear();
            if (pdv) {
                // The checkout's grid shows the ticket's lines and an empty entry row after them.
                F.caixa->caixa().RecalculaValores();
                F.EditCliNome->setText(r.nomeCliente);
                F.EDCodCliente->setText(QStringLiteral("1"));
            } else {
                F.itens->entry().RecalculaValores();
            }
            if (!ignoradas.isEmpty())
                informar(ignoradas + QStringLiteral("\n\nConfira a venda antes de fechar."));
        }
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        EdComanda->setFocus();
        return;
    }
    voltarParaItens();
}

void TSComandaTab::Button5Click()
{
    F.setTabShown(F.TSComanda, false);
    mostrarEntrada(F);
    F.tbSetCapsLock(false);
}

} // namespace app
