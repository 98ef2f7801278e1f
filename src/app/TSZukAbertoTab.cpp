#include "app/TSZukAbertoTab.h"
#include "app/Banco.h"
#include "app/CheckoutBinding.h"
#include "app/FechamentoBinding.h"
#include "app/ItemEntryBinding.h"
#include "app/ScreenReset.h"
#include "app/TFormPrincipal.h"
#include "app/WidgetPlace.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sale/ItemEntry.h"
#include "sale/ItemGridCells.h"
#include "sale/ItemTotals.h"
#include "sale/SaleSession.h"
#include "sale/SaleSettings.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableWidget>

namespace app
{

TSZukAbertoTab::TSZukAbertoTab(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("TSZukAbertoTab"));
    build();
}

void TSZukAbertoTab::build()
{
    QWidget *p = F.TSZukAberto;
    Panel1 = place(new QFrame(p), "Panel1", 0, 0, 1021, 560);
    RBNZUK = place(new QRadioButton(QStringLiteral("&Nº ZUK"), Panel1), "RBNZUK", 8, 8, 90, 22);
    RBCliente = place(new QRadioButton(QStringLiteral("Informe &Código ou o Nome do Cliente"), Panel1), "RBCliente",
                      100, 8, 250, 22);
    RbFuncionario =
        place(new QRadioButton(QStringLiteral("Código &Funcionário"), Panel1), "RbFuncionario", 355, 8, 150, 22);
    RbData = place(new QRadioButton(QStringLiteral("&Data"), Panel1), "RbData", 510, 8, 70, 22);
    RBNZUK->setChecked(true);
    Edit1 = place(new QLineEdit(Panel1), "Edit1", 8, 34, 380, 26);
    MaskEdit1 = place(new QLineEdit(Panel1), "MaskEdit1", 8, 34, 120, 26);
    MaskEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    MaskEdit1->hide();
    CheckBox1 = place(new QCheckBox(QStringLiteral("ZUK retroativa"), Panel1), "CheckBox1", 400, 36, 120, 22);
    CheckBox1->setChecked(true);
    CheckBox2 = place(new QCheckBox(QStringLiteral("Todas"), Panel1), "CheckBox2", 525, 36, 70, 22);
    BTBusca = place(new QPushButton(QStringLiteral("Buscar"), Panel1), "BTBusca", 600, 32, 90, 30);
    BTAssumir = place(new QPushButton(QStringLiteral("Assumir"), Panel1), "BTAssumir", 695, 32, 90, 30);
    Button1 = place(new QPushButton(QStringLiteral("Voltar"), Panel1), "Button1", 790, 32, 90, 30);
    Button3 = place(new QPushButton(QStringLiteral("Cancelar ZUK"), Panel1), "Button3", 885, 32, 120, 30);

    DBGrid5 = place(new QTableWidget(0, 10, Panel1), "DBGrid5", 8, 70, 1005, 480);
    DBGrid5->setHorizontalHeaderLabels(
        {QStringLiteral("ZUK"), QStringLiteral("Cod.Cli"), QStringLiteral("Nome do Cliente"),
         QStringLiteral("Data Lanc."), QStringLiteral("Cond. Pgto"), QStringLiteral("Status"), QStringLiteral("Func."),
         QStringLiteral("Vr. Venda"), QStringLiteral("Observação"), QStringLiteral("NPedido")});
    DBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid5->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid5->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid5->verticalHeader()->hide();
    DBGrid5->setColumnWidth(2, 260);
    DBGrid5->setColumnWidth(8, 200);

    Panel2 = place(new QFrame(p), "Panel2", 250, 180, 520, 120);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setAutoFillBackground(true);
    place(new QLabel(QStringLiteral("Informe o histórico do cancelamento"), Panel2), "Label2", 10, 8, 400, 20);
    Edit2 = place(new QLineEdit(Panel2), "Edit2", 10, 32, 500, 26);
    Edit2->setMaxLength(100);
    Button2 = place(new QPushButton(QStringLiteral("Concluir"), Panel2), "Button2", 320, 72, 90, 30);
    Button4 = place(new QPushButton(QStringLiteral("Cancelar"), Panel2), "Button4", 420, 72, 90, 30);
    Panel2->hide();
    // Enter on a focused button presses it, as Space does: the search is Enter, Enter from the criterion.
    for (QPushButton *b : {BTBusca, BTAssumir, Button1, Button3, Button2, Button4})
        b->setAutoDefault(true);

    // The criterion and the history are typed in capitals, as the documents store their names.
    for (QLineEdit *e : {Edit1, Edit2})
        connect(e, &QLineEdit::textEdited, this, [e](const QString &t) {
            if (t == t.toUpper())
                return;
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });

    connect(RBNZUK, &QRadioButton::clicked, this, [this] { criterioClick(false); });
    connect(RBCliente, &QRadioButton::clicked, this, [this] { criterioClick(false); });
    connect(RbFuncionario, &QRadioButton::clicked, this, [this] { criterioClick(false); });
    connect(RbData, &QRadioButton::clicked, this, [this] { criterioClick(true); });
    connect(BTBusca, &QPushButton::clicked, this, &TSZukAbertoTab::BTBuscaClick);
    connect(BTAssumir, &QPushButton::clicked, this, &TSZukAbertoTab::BTAssumirClick);
    connect(Button1, &QPushButton::clicked, this, &TSZukAbertoTab::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TSZukAbertoTab::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TSZukAbertoTab::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TSZukAbertoTab::Button4Click);
    for (QObject *o :
         {static_cast<QObject *>(Edit1), static_cast<QObject *>(MaskEdit1), static_cast<QObject *>(CheckBox1),
          static_cast<QObject *>(CheckBox2), static_cast<QObject *>(Edit2), static_cast<QObject *>(F.TSZukAberto)})
        o->installEventFilter(this);
}

bool TSZukAbertoTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == F.TSZukAberto) {
        data::ctx().vTela = QStringLiteral("ZUK_ABERTA");
    } else if (event->type() == QEvent::FocusIn) {
        const auto motivo = static_cast<QFocusEvent *>(event)->reason();
        // The operator moving into the criterion refreshes the list with it; the window getting the
        // focus back (after a message box) does not, or a failing search would ask again and again.
        if (watched == Edit1 && !buscando_ && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            Edit1Enter();
        else if (watched == CheckBox1)
            CheckBox2->setChecked(false);
        else if (watched == CheckBox2)
            CheckBox1->setChecked(false);
    } else if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && (watched == Edit1 || watched == MaskEdit1)) {
            BTBusca->setFocus();
            return true;
        }
        if (enter && watched == Edit2) {
            Button2Click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TSZukAbertoTab::abrir()
{
    F.setTabShown(F.TabSheetItens, false);
    F.setTabShown(F.TSZukAberto, true);
    F.PageControl->setCurrentWidget(F.TSZukAberto);
    Panel1Enter();
    BTBuscaClick();
    const QScopedValueRollback<bool> semOutraBusca(buscando_, true); // the list is fresh already
    (RbData->isChecked() ? MaskEdit1 : Edit1)->setFocus();
}

void TSZukAbertoTab::Panel1Enter()
{
    bool todas = false;
    try {
        todas = sale::SaleSwitches::load(banco()).isSim(QStringLiteral("T_ZUK_F6_TODOS"));
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
    CheckBox2->setChecked(todas);
    CheckBox1->setChecked(!todas);
}

void TSZukAbertoTab::criterioClick(bool data)
{
    Edit1->setVisible(!data);
    MaskEdit1->setVisible(data);
    (data ? MaskEdit1 : Edit1)->setFocus();
}

void TSZukAbertoTab::Edit1Enter()
{
    F.DBGridCliente->hide();
    BTBuscaClick();
}

void TSZukAbertoTab::BTBuscaClick()
{
    if (buscando_)
        return;
    const QScopedValueRollback<bool> emBusca(buscando_, true);
    QApplication::processEvents();
    sale::BuscaZuk b;
    b.criterio = RBCliente->isChecked()       ? sale::CriterioZuk::Cliente
                 : RbFuncionario->isChecked() ? sale::CriterioZuk::Funcionario
                 : RbData->isChecked()        ? sale::CriterioZuk::Data
                                              : sale::CriterioZuk::Numero;
    b.texto = Edit1->text();
    b.dataDigitada = MaskEdit1->text();
    b.retroativa = CheckBox1->isChecked();
    b.todas = CheckBox2->isChecked();
    b.dataBusca = sale::dataDeBusca(sale::session().vData, QDate::currentDate());
    if (b.retroativa)
        F.Status(QStringLiteral("Buscando ZUKs ... "));
    const sale::ConsultaZuk c = sale::montarBuscaZuk(b);
    try {
        if (!c.erro.isEmpty()) {
            F.Status(QString());
            lista_.clear(); // nothing was found: no document of an earlier search stays selectable
            mostrarLista();
            informar(c.erro);
            data::appendLog(QStringLiteral("Busca de ZUK: texto não pesquisável \"%1\"").arg(b.texto + b.dataDigitada));
            return;
        }
        lista_ = sale::buscarZuk(banco(), c);
    } catch (const std::exception &e) {
        F.Status(QString());
        lista_.clear();
        mostrarLista();
        if (c.trataErro)
            informar(QStringLiteral("Erro na busca, VERIFIQUE!"));
        data::Tratar_Excecao(e);
        return;
    }
    mostrarLista();
    if (c.semCriterio && F.TSZukAberto->isVisible())
        (b.criterio == sale::CriterioZuk::Data ? MaskEdit1 : Edit1)->setFocus();
    F.Status(QString());
}

void TSZukAbertoTab::mostrarLista()
{
    DBGrid5->setRowCount(int(lista_.size()));
    for (int r = 0; r < int(lista_.size()); ++r) {
        const sale::ZukListado &z = lista_[r];
        const QString cols[] = {QString::number(z.numero),
                                z.codc,
                                z.nomecli,
                                text::formatDate(z.datamov),
                                z.condpgtp,
                                z.status,
                                z.codfunc,
                                text::formatFloat(u"#,##0.00", z.valorvenda),
                                z.obs,
                                z.nzukFvenda};
        for (int c = 0; c < 10; ++c)
            DBGrid5->setItem(r, c, new QTableWidgetItem(cols[c]));
    }
    if (!lista_.empty())
        DBGrid5->setCurrentCell(0, 0);
}

int TSZukAbertoTab::selecionado() const
{
    const int r = DBGrid5->currentRow();
    return r >= 0 && r < int(lista_.size()) ? lista_[r].numero : 0;
}

void TSZukAbertoTab::BTAssumirClick()
{
    F.Label98->setText(QString());
    const int numero = selecionado();
    if (numero <= 0)
        return;
    auto &ctx = data::ctx();
    auto &s = sale::session();
    const bool pdv = ctx.vModeloZuk == QLatin1String("PDV");
    const bool temLinhas = pdv ? s.linhas.temLinhas() : sale::gradeTemLinhas(s.gradeItens);
    if (temLinhas &&
        !perguntar(
            QStringLiteral("A venda na tela tem itens. Assumir o ZUK %1 substitui esses itens. Continuar?").arg(numero),
            ui::MsgDlgType::Information))
        return;
    try {
        ctx.vPosicao = QStringLiteral("POS603");
        db::Database &db = banco();
        const auto r = sale::lerDocumentoAberto(db, numero);
        if (!r) {
            informar(QStringLiteral("O ZUK %1 não está mais em aberto: outra estação já o gravou ou cancelou. "
                                    "Busque de novo.")
                         .arg(numero));
            BTBuscaClick();
            return;
        }
        const sale::DocumentoAberto &d = r->doc;
        if (d.tipoZuk.trimmed() == QLatin1String("REABERTO"))
            F.Label98->setText(QStringLiteral("ZUK REABERTA"));
        sale::assumirNaSessao(s, *r);
        F.LabelUltZuk->setText(QStringLiteral("Número ZUK: ") + QString::number(d.numero));
        ctx.vNumZuk = d.numero;
        F.EditCliNome->setText(d.nomecli);
        F.EDCodCliente->setText(d.codc);
        if (F.EDCodcli->isVisible()) {
            F.EDCodcli->setText(d.codc);
            F.CODIGO_CLIENTE = d.codc;
            F.EDCLIENTE->setText(d.nomecli);
        }
        F.EditObs1->setText(d.obs);
        F.EditObs2->setText(d.obs1);
        F.EditNLote->setText(d.lote);
        const bool herda = sale::SaleSwitches::load(db).isSim(QStringLiteral("F_HER_ZUK_ORC"));
        if (const auto v = sale::vendedorHerdado(d, herda)) {
            ctx.vCodVendedor = *v;
            F.EditCodVendedor->setText(*v);
        }
        if (F.fecha && F.fecha->EditAcresDesc) {
            const int i = F.fecha->EditAcresDesc->findText(d.acrecdescont.trimmed());
            if (i >= 0)
                F.fecha->EditAcresDesc->setCurrentIndex(i);
        }
        F.EditAcresDescPorcent->setText(text::formatFloat(u"###0.00", d.porcDesc));
        F.EditAcrescDescValor->setText(text::formatFloat(u"###0.00", d.descontoRodape()));
        if (!F.EditCodVendedor->text().trimmed().isEmpty()) {
            const auto n = text::parseInteger(F.EditCodVendedor->text().trimmed());
            const auto row =
                n ? db.lookupRow(QStringLiteral("select NOMEFUNC from CONSPW where CODFUNC = :C"), {{"C", int32_t(*n)}})
                  : std::nullopt;
            if (row)
                F.EditNomeVendedor->setText(row->text(QStringLiteral("NOMEFUNC")));
        }
        for (ui::StringGrid *g : {F.StringGridContaRec, F.StringGridCheque})
            for (int row = 1; row < g->rowCount(); ++row)
                for (int c = 0; c < g->colCount(); ++c)
                    g->setCells(c, row, QString());
        if (pdv) {
            // The checkout's lines are the document's; its grid shows them and an empty entry row after,
            // with the checkout's own totals.
            s.linhas.assign(sale::linhasCaixaReabertas(r->linhas, s.vContadorItens));
            F.caixa->caixa().RecalculaValores();
        } else {
            sale::preencherGradePedido(s.gradeItens, r->linhas);
            const text::Money total = sale::BuscaValorTotal(s.gradeItens);
            F.LabelTotalGeral->setText(sale::fmt2(total));
            F.LabelGeralVlrTotal->setText(sale::fmt2(total));
            const auto vista = sale::BuscaValorTotalAVista(
                s.gradeItens, [this](const QString &c) { return F.itens->entry().descPermitido(c); }, std::nullopt);
            F.LabelTotalVista->setText(sale::fmt2(vista.total));
            F.LabelNItens->setText(QString::number(sale::contarItens(s.gradeItens)));
        }

        for (QWidget *t :
             {F.TabSheetItens, F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque, F.TabSheetPesqProd, F.TSZukAberto})
            F.setTabShown(t, false);
        if (!pdv) {
            F.setTabShown(F.TabSheetItens, true);
            F.itens->entry().IrParaUltimaLinha_StringGridItem();
        } else {
            F.SG_PDV->setFocus();
        }
        F.Posicionar_Tela_Principal();
        if (pdv)
            F.EDCodBarra->setFocus();
        else if (ctx.vLayoutItens == QLatin1String("CAB"))
            F.itens->EdDesc->setFocus();
        if (r->semProduto > 0)
            informar(QStringLiteral("%1 item(ns) do ZUK %2 não tem mais cadastro de produto: ficaram na tela com "
                                    "custo 0. Confira antes de fechar.")
                         .arg(r->semProduto)
                         .arg(numero));
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
}

void TSZukAbertoTab::Button1Click()
{
    for (QWidget *t :
         {F.TabSheetItens, F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque, F.TabSheetPesqProd, F.TSZukAberto})
        F.setTabShown(t, false);
    mostrarEntrada(F);
}

void TSZukAbertoTab::Button3Click()
{
    Panel2->show();
    Panel2->raise();
    Edit2->clear();
    Edit2->setFocus();
}

void TSZukAbertoTab::Button4Click()
{
    Panel2->hide();
}

void TSZukAbertoTab::Button2Click()
{
    data::ctx().vPosicao = QStringLiteral("POS603");
    sale::CancelamentoView v{informar, [](const QString &t) { return perguntar(t, ui::MsgDlgType::Information); },
                             [](const QString &t) { data::appendLog(t); }};
    sale::ResultadoCancelamento r;
    try {
        r = sale::cancelarZuk(banco(), selecionado(), Edit2->text(), QDate::currentDate(), v);
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return;
    }
    if (r == sale::ResultadoCancelamento::SemHistorico) {
        Edit2->setFocus();
        return;
    }
    BTBuscaClick();
    Panel2->hide();
}

} // namespace app
