#include "app/FechamentoBinding.h"
#include "app/CheckoutBinding.h"
#include "app/GridLines.h"
#include "app/ItemEntryBinding.h"
#include "app/ParcelasBinding.h"
#include "app/ShellHooks.h"
#include "app/StatusAteAgir.h"
#include "app/TFormPrincipal.h"
#include "app/WidgetPlace.h"
#include "closing/Postagens.h"
#include "closing/TFormFormasPagto.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/LoginControle.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "printing/ImprimirForm.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace app
{

FechamentoBinding::FechamentoBinding(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("FechamentoBinding"));
    build();
    connect(F.PageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (this->F.PageControl->currentWidget() == this->F.TabSheetFecha && data::DM_NEW)
            TabSheetFechaShow();
    });
}

FechamentoBinding::~FechamentoBinding() = default;

void FechamentoBinding::build()
{
    QWidget *p = F.TabSheetFecha;
    auto combo = [&](const char *name, QStringList items, int x, int y, int w) {
        auto *c = place(new QComboBox(p), name, x, y, w, 22);
        c->addItems(items);
        return c;
    };
    EditAcresDesc = combo("EditAcresDesc", {QStringLiteral("D"), QStringLiteral("A")}, 372, 134, 44);
    LabelOperacao = place(new QLabel(p), "LabelOperacao", 198, 46, 280, 18);
    EditCliSituacao = place(new QLineEdit(p), "EditCliSituacao", 298, 104, 100, 22);
    EditCliSituacao->setEnabled(false);
    EDPerfil = place(new QLineEdit(p), "EDPerfil", 402, 104, 30, 22);
    EDPerfil->setReadOnly(true);
    EDPerfil->setMaxLength(1);

    LabelResPromo = place(new QLabel(QStringLiteral("Respeitar Promoção:"), p), "LabelResPromo", 520, 316, 120, 18);
    CBResPromo = combo("CBResPromo", {QStringLiteral("S"), QStringLiteral("N")}, 642, 314, 50);
    LBGerarCupomDesc = place(new QLabel(QStringLiteral("GERAR CUPOM:"), p), "LBGerarCupomDesc", 700, 316, 100, 18);
    CBGerarCupomDesc = combo("CBGerarCupomDesc", {QStringLiteral("SIM"), QStringLiteral("NAO")}, 800, 314, 60);
    LBGerarCupomDesc->hide();
    CBGerarCupomDesc->hide();
    place(new QLabel(QStringLiteral("Forma Pagto:"), p), "LabelFormaPagtoTitulo", 520, 346, 120, 18);
    EditFormaPagto = place(new QLineEdit(p), "EditFormaPagto", 642, 344, 30, 22);
    EditFormaPagto->setMaxLength(1);
    LabelFormaPgto = place(new QLabel(p), "LabelFormaPgto", 680, 346, 200, 18);

    LBOperacao = place(new QLabel(p), "LBOperacao", 520, 380, 486, 30);
    QFont f = LBOperacao->font();
    f.setPointSize(16);
    f.setBold(true);
    f.setUnderline(true);
    LBOperacao->setFont(f);
    LBOperacao->setStyleSheet(QStringLiteral("color: green;"));

    Panel4 = place(new QFrame(p), "Panel4", 380, 200, 260, 64);
    Panel4->setFrameShape(QFrame::StyledPanel);
    Panel4->setStyleSheet(QStringLiteral("#Panel4 { background: #9be39b; }"));
    auto *senha = new QLabel(QStringLiteral("SENHA:"), Panel4);
    senha->setGeometry(10, 22, 60, 18);
    EDSenhaDescAcrec = place(new QLineEdit(Panel4), "EDSenhaDescAcrec", 74, 20, 170, 22);
    EDSenhaDescAcrec->setEchoMode(QLineEdit::Password);
    Panel4->hide();

    DBGridOperacao = place(new QTableWidget(0, 4, p), "DBGridOperacao", 96, 99, 248, 239);
    DBGridOperacao->setHorizontalHeaderLabels(
        {QStringLiteral("NREG"), QStringLiteral("Operação"), QStringLiteral("Descrição"), QStringLiteral("STATUS")});
    DBGridOperacao->setColumnHidden(0, true);
    DBGridOperacao->setColumnHidden(3, true);
    DBGridOperacao->verticalHeader()->hide();
    DBGridOperacao->horizontalHeader()->setStretchLastSection(true);
    DBGridOperacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridOperacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridOperacao->hide();

    DBBusca = place(new QTableWidget(0, 2, p), "DBBusca", 141, 160, 300, 200);
    DBBusca->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
    DBBusca->verticalHeader()->hide();
    DBBusca->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBBusca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBBusca->setFocusPolicy(Qt::NoFocus); // a list to read: the typing stays in the code field
    DBBusca->hide();

    ButtonConcluir = place(new QPushButton(QStringLiteral("Avançar"), p), "ButtonConcluir", 642, 506, 180, 34);
    ButtonCancelar = place(new QPushButton(QStringLiteral("Cancelar"), p), "ButtonCancelar", 830, 506, 176, 34);
    connect(ButtonConcluir, &QPushButton::clicked, this, [this] { ButtonConcluirClick(); });
    connect(ButtonCancelar, &QPushButton::clicked, this, [this] { ButtonCancelarClick(); });

    for (const QString &n : closing::CamposFecha::nomes())
        if (QWidget *w = widget(n))
            w->installEventFilter(this);
    DBGridOperacao->installEventFilter(this);

    IMG_Limite = place(new QLabel(QStringLiteral("LIMITE DO CAIXA EXCEDIDO\nFaça uma sangria (F1)"), F.FrPrincipal),
                       "IMG_Limite", 820, 3, 200, 50);
    IMG_Limite->setAlignment(Qt::AlignCenter);
    IMG_Limite->setStyleSheet(QStringLiteral("#IMG_Limite { background: #c62828; color: white; font-weight: bold; "
                                             "border: 2px solid #ffeb3b; }"));
    IMG_Limite->hide();
}

QWidget *FechamentoBinding::widget(const QString &nome) const
{
    // An empty name would match any child (the focus would land on the tab's first label).
    if (nome.isEmpty() || nome == QLatin1String("CODIGO_CLIENTE"))
        return nullptr;
    if (nome == QLatin1String("LabelGeralVlrTotal"))
        return F.LabelGeralVlrTotal;
    if (nome == QLatin1String("LabelGeralAcresDesc"))
        return F.LabelGeralAcresDesc;
    if (nome == QLatin1String("LabelGeralVlrPagar"))
        return F.LabelGeralVlrPagar;
    if (nome == QLatin1String("DBGridOperacao"))
        return DBGridOperacao;
    if (nome == QLatin1String("ComboBoxUsarIndice"))
        return F.ComboBoxUsarIndice; // shown with the item totals
    return F.TabSheetFecha->findChild<QWidget *>(nome);
}

closing::TabFechamento &FechamentoBinding::regras()
{
    if (!regras_)
        regras_ = std::make_unique<closing::TabFechamento>(data::DM_NEW->database(), sale::session(),
                                                           carregarSettings(), view());
    return *regras_;
}

closing::FechaSettings FechamentoBinding::carregarSettings()
{
    auto &c = data::ctx();
    auto &v = data::mw();
    closing::FechaSettings s;
    db::Database &db = data::DM_NEW->database();
    s.switches = sale::SaleSwitches::load(db);
    s.modeloZuk = c.vModeloZuk.isEmpty() ? QStringLiteral("PEDIDO") : c.vModeloZuk;
    s.vDigitarSenhaFunc = v.vDigitarSenhaFunc;
    s.vSenhaAbertura = c.vSenhaAbertura;
    s.vCodFunc = c.vCodFunc;
    s.vNomeFunc = c.vNomeFunc;
    s.cargoLogin = v.vCargoLogin;
    s.vUsarIndiceFinanceiro = v.vUsarIndiceFinanceiro;
    s.ipMaquina = c.vIPMaquina;
    s.nomeMaquina = c.vNomeMaquina;
    s.versao = c.vVersao;
    s.recording.now = [] { return os::Clock::now(); };
    // An imported order ticket is closed with the sale that carries it.
    s.recording.habilComanda = c.vHabilComanda == QLatin1String("SIM");
    // The till of the operator logged in at the moment of the recording, as the login's check reads it.
    s.recording.caixaFechado = [] {
        sale::session().vDataFechamento = data::dataFechamento(data::mw().vCNPJ, data::ctx().vCodFunc);
        return sale::session().vDataFechamento == data::textoData(os::Clock::today());
    };
    s.recording.status = [this](const QString &t) { F.Status(t); };
    s.recording.logError = [](const QString &posicao, const QString &message) {
        data::appendLog(data::logLine(posicao, message, os::Clock::now()));
    };
    // Receivables and cheques are posted inside the recording (after its clock, status and log are set).
    closing::instalarPostagens(s.recording, closing::PostagensSettings::load(db));
    s.completion.cargoFunc = v.vCargoLogin;
    s.completion.codFunc = int(text::parseInteger(c.vCodFunc.trimmed()).value_or(0));
    s.completion.limiteCaixa = v.vLimiteDinheiroCaixa;
    s.completion.confIni = data::DM_NEW->confIniPath();
    s.completion.caminhoBanco = c.vCaminhoBanco;
    s.completion.hoje = os::Clock::today();
    s.printout.dialogo = [this](const QString &numero) {
        printing::AberturaImprimir a;
        a.numero = numero;
        a.parent = &F;
        printing::abrirImprimir(a);
    };
    return s;
}

closing::FechaView FechamentoBinding::view()
{
    closing::FechaView v;
    v.focar = [this](const QString &n) { focoPendente_ = n; };
    // A stop's text stays only until the cashier acts.
    v.status = [](const QString &t) { statusAteAgir(t); };
    v.linhas = [this] { return linhasDaVenda(F, data::ctx().vModeloZuk); };
    v.abaFechaAtiva = [this] { return F.PageControl->currentWidget() == F.TabSheetFecha; };
    v.formasPagto = [this](const closing::FormasPagtoEntrada &in) -> std::optional<closing::FormasPagtoResultado> {
        // The tab as the closing computed it so far (the footer amounts the dialog charges) shows behind it.
        const QString foco = std::exchange(focoPendente_, QString());
        escrever();
        focoPendente_ = foco;
        if (formasPagto)
            return formasPagto(in);
        closing::FormasPagtoEntrada e = in;
        e.vPosicaoQRCodePix = data::ctx().vPosicaoQRCodePix;
        // The PIX charge reads its provider's addresses and keeps its token in the program's own settings.
        closing::PagamentoPixEntrada pix;
        pix.programIni = os::programIni(QStringLiteral("ZUK"));
        closing::TFormFormasPagto dlg(data::DM_NEW->database(), regras().settings().switches, e, pix, &F);
        ui::execDialog(dlg);
        return dlg.resultado();
    };
    v.verificarCliente = [this] {
        if (verificarCliente)
            verificarCliente();
    };
    v.liberarCliente = [this] {
        if (liberarCliente)
            liberarCliente();
    };
    // The instalment and cheque tabs place the keyboard themselves: a field of this tab asked for earlier
    // in the same step (by the customer check) must not take it back once they are open.
    v.abrirParcelas = [this](text::Money m) {
        focoPendente_.clear();
        if (abrirParcelas)
            abrirParcelas(m);
    };
    v.abrirCheques = [this](text::Money m) {
        focoPendente_.clear();
        if (abrirCheques)
            abrirCheques(m);
    };
    v.resetTela = [this] {
        const bool fechou = F.limpar_Telas_Posicionar();
        if (!fechou)
            F.tbSetCapsLock(false);
        // The payment form letter belongs to the sale just recorded.
        EditFormaPagto->clear();
        LabelFormaPgto->clear();
        // The tab's fields as the reset left them, so that nothing of the recorded sale (its totals in the
        // footer, a field to focus) is written back over the new sale's screen.
        ler();
        focoPendente_.clear();
        return fechou;
    };
    v.numeroGravado = [this](int numero) {
        data::ctx().vNumZukTexto = QString::number(numero);
        F.LabelUltZuk->setText(QStringLiteral("Número ZUK: ") + QString::number(numero));
    };
    v.mostrarLimite = [this] {
        IMG_Limite->show();
        IMG_Limite->raise();
    };
    v.encerrar = [] { requestTerminate(); };
    v.posicao = [](const QString &m) { data::ctx().vPosicao = m; };
    v.grade = [this]() -> sale::ItemGridCells * {
        // The checkout's lines are the session's; only the item grid is re-priced in its cells.
        if (data::ctx().vModeloZuk == QLatin1String("PDV") || !F.StringGridItem)
            return nullptr;
        return &sale::session().gradeItens;
    };
    v.totais = [this] {
        if (data::ctx().vModeloZuk == QLatin1String("PDV")) {
            if (F.caixa)
                F.caixa->caixa().RecalculaValores();
        } else if (F.itens) {
            F.itens->entry().RecalculaValores();
        }
    };
    v.quantidadeParcelas = [this] { return F.parcelas ? F.parcelas->EditContRecQuantPag->text() : QString(); };
    v.enviarContRec = [this] {
        return F.parcelas && !F.parcelas->ComboBox1->isHidden() ? F.parcelas->ComboBox1->currentText() : QString();
    };
    return v;
}

void FechamentoBinding::ler()
{
    closing::CamposFecha &c = regras().campos();
    for (const QString &n : closing::CamposFecha::nomes()) {
        QWidget *w = widget(n);
        if (!w)
            continue;
        closing::Campo &k = c[n];
        if (auto *e = qobject_cast<QLineEdit *>(w))
            k.texto = e->text();
        else if (auto *cb = qobject_cast<QComboBox *>(w))
            k.texto = cb->currentText();
        else if (auto *l = qobject_cast<QLabel *>(w))
            k.texto = l->text();
        else if (auto *b = qobject_cast<QPushButton *>(w))
            k.texto = b->text();
        k.visivel = !w->isHidden();
        k.habilitado = !w->testAttribute(Qt::WA_ForceDisabled);
    }
    c.set(QStringLiteral("CODIGO_CLIENTE"), F.CODIGO_CLIENTE);
}

void FechamentoBinding::escrever()
{
    const closing::CamposFecha &c = regras().campos();
    for (const QString &n : closing::CamposFecha::nomes()) {
        QWidget *w = widget(n);
        if (!w)
            continue;
        const closing::Campo k = c.get(n);
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (e->text() != k.texto)
                e->setText(k.texto);
        } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
            if (cb->currentText() != k.texto)
                cb->setCurrentIndex(cb->findText(k.texto));
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text() != k.texto)
                l->setText(k.texto);
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            if (b->text() != k.texto && !k.texto.isEmpty())
                b->setText(k.texto);
        }
        if (w->isHidden() == k.visivel && w != F.LabelGeralVlrTotal && w != F.LabelGeralAcresDesc &&
            w != F.LabelGeralVlrPagar)
            w->setHidden(!k.visivel);
        if (w->testAttribute(Qt::WA_ForceDisabled) == k.habilitado)
            w->setEnabled(k.habilitado);
    }
    F.LabelGeralAcresDesc->setStyleSheet(regras().acresDescVermelho() ? QStringLiteral("color: #ff0000;")
                                                                      : QStringLiteral("color: #008000;"));
    QString alvo = std::exchange(focoPendente_, QString());
    if (alvo == QLatin1String("DBGridOperacao")) {
        // Opened once the focus has settled in the operation field (the rule may ask for it while the field
        // is still taking the focus); not when the keyboard has gone elsewhere meanwhile.
        QTimer::singleShot(0, this, [this] {
            if (QApplication::focusWidget() == F.EditOperacao)
                mostrarOperacoes();
        });
    } else {
        // A control the rules see as shown may sit on another page of the window (the index choice is on the
        // item tab): the keyboard goes on to the next one that can take it.
        QWidget *w = widget(alvo);
        for (int i = 0; w && !w->isVisibleTo(&F) && i < 8; ++i)
            w = widget(alvo = regras().proximo(alvo));
        if (w)
            w->setFocus(Qt::OtherFocusReason);
    }
}

void FechamentoBinding::focar(const QString &nome)
{
    focoPendente_ = nome;
}

closing::Desfecho FechamentoBinding::ButtonConcluirClick()
{
    if (ocupado_)
        return closing::Desfecho::Parou;
    ocupado_ = true;
    closing::Desfecho d = closing::Desfecho::Parou;
    try {
        d = comCampos([&] { return regras().ButtonConcluirClick(); });
    } catch (const std::exception &e) {
        ButtonConcluir->setEnabled(true);
        data::Tratar_Excecao(e);
    }
    ocupado_ = false;
    return d;
}

closing::Desfecho FechamentoBinding::gravar()
{
    ocupado_ = true;
    closing::Desfecho d = closing::Desfecho::Parou;
    try {
        d = comCampos([&] { return regras().gravar(); });
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
    ocupado_ = false;
    return d;
}

void FechamentoBinding::TabSheetFechaShow()
{
    data::ctx().vTela = QStringLiteral("FECHAMENTO");
    DBGridOperacao->hide();
    F.DBGridCliente->hide();
    if (!regras_)
        regras();
    else
        regras_->settings() = carregarSettings();
    ocupado_ = true;
    try {
        comCampos([&] { regras().TabSheetFechaShow(); });
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
    ocupado_ = false;
}

void FechamentoBinding::ButtonCancelarClick()
{
    bool voltar = false;
    ocupado_ = true;
    comCampos([&] { voltar = regras().ButtonCancelarClick(); });
    ocupado_ = false;
    if (!voltar)
        return;
    const bool pdv = data::ctx().vModeloZuk == QLatin1String("PDV");
    F.setTabShown(F.TabSheetFecha, false);
    F.setTabShown(F.TSCheque, false);
    if (pdv) {
        F.setTabShown(F.TabSheetItens, false);
        F.setTabShown(F.TSPDV, true);
        F.PageControl->setCurrentWidget(F.TSPDV);
        F.EDCodBarra->setFocus();
    } else {
        F.setTabShown(F.TabSheetItens, true);
        F.PageControl->setCurrentWidget(F.TabSheetItens);
        F.StringGridItem->setFocus();
    }
}

void FechamentoBinding::mostrarOperacoes()
{
    const bool pdv = data::ctx().vModeloZuk == QLatin1String("PDV");
    DBGridOperacao->setGeometry(pdv ? 240 : 96, pdv ? 140 : 99, 248, 239);
    DBGridOperacao->setRowCount(0);
    int inicial = 0;
    try {
        for (const auto &o : regras().operacoes()) {
            const int r = DBGridOperacao->rowCount();
            DBGridOperacao->insertRow(r);
            int col = 0;
            for (const QString &t : {o.nreg, o.op, o.descricao, o.status})
                DBGridOperacao->setItem(r, col++, new QTableWidgetItem(t));
        }
        inicial = regras().linhaOperacao();
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return;
    }
    // On the operation's letter, so that typing a letter in the list moves to that operation.
    if (DBGridOperacao->rowCount() > 0)
        DBGridOperacao->setCurrentCell(std::min(inicial, DBGridOperacao->rowCount() - 1), 1);
    DBGridOperacao->show();
    DBGridOperacao->raise();
    DBGridOperacao->setFocus();
}

void FechamentoBinding::mostrarBusca(QWidget *campo)
{
    const auto pessoas = comCampos([&] { return regras().DBBusca(campo->objectName()); });
    if (pessoas.empty())
        return;
    DBBusca->setRowCount(0);
    for (const auto &p : pessoas) {
        const int r = DBBusca->rowCount();
        DBBusca->insertRow(r);
        DBBusca->setItem(r, 0, new QTableWidgetItem(p.codigo));
        DBBusca->setItem(r, 1, new QTableWidgetItem(p.nome));
    }
    // Below its field (the salesperson's list at its place on the tab).
    if (campo == F.EditCodVendedor)
        DBBusca->move(141, 160);
    else
        DBBusca->move(campo->x(), campo->y() + campo->height() + 2);
    DBBusca->show();
    DBBusca->raise();
}

void FechamentoBinding::escolherOperacao(int row)
{
    if (row < 0 || row >= DBGridOperacao->rowCount())
        return;
    F.EditOperacao->setText(DBGridOperacao->item(row, 1)->text());
    LabelOperacao->setText(DBGridOperacao->item(row, 2)->text());
    LBOperacao->setText(LabelOperacao->text());
    DBGridOperacao->hide();
    ocupado_ = true;
    comCampos([&] {
        regras().EditOperacaoExit();
        for (const char *n : {"EDOP", "ComboBoxUsarIndice", "EditAcresDesc"})
            if (regras().campos().visivel(QString::fromLatin1(n))) {
                focar(QString::fromLatin1(n));
                break;
            }
    });
    ocupado_ = false;
}

bool FechamentoBinding::tecla(QWidget *w, int key)
{
    const QString n = w->objectName();
    auto &r = regras();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (w == DBGridOperacao) {
        if (enter) {
            escolherOperacao(DBGridOperacao->currentRow());
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Back to the field to type the letter; the list does not open again on the way in.
            DBGridOperacao->hide();
            semLista_ = true;
            F.EditOperacao->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Up && DBGridOperacao->currentRow() <= 0) {
            // Up from the first row leaves the list (below it, Up moves the choice).
            const QString alvo = comCampos([&] { return r.anterior(n); });
            if (QWidget *t = widget(alvo)) {
                DBGridOperacao->hide();
                semLista_ = t == F.EditOperacao;
                t->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Up) {
        // The lists move their own selection, except the D/A selector and the delivery, which go back.
        if (qobject_cast<QComboBox *>(w) && w != EditAcresDesc && w != F.EditEntregar)
            return false;
        const QString alvo = comCampos([&] { return r.anterior(n); });
        if (QWidget *t = widget(alvo)) {
            t->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return qobject_cast<QComboBox *>(w) != nullptr; // with nowhere to go, the list keeps its choice
    }
    if (!enter)
        return false;
    if (n == QLatin1String("ButtonConcluir")) {
        ButtonConcluirClick();
        return true;
    }
    ocupado_ = true;
    try {
        comCampos([&] {
            if (n == QLatin1String("EditAcresDesc"))
                r.EditAcresDescEnter();
            else if (n == QLatin1String("EditAcresDescPorcent"))
                r.EditAcresDescPorcentEnter();
            else if (n == QLatin1String("EditAcrescDescValor"))
                r.EditAcrescDescValorEnter();
            else if (n == QLatin1String("EditOperacao"))
                r.EditOperacaoEnter();
            else if (n == QLatin1String("EDSenhaDescAcrec"))
                r.EDSenhaDescAcrecEnter(EDSenhaDescAcrec->text());
            else if (n == QLatin1String("EditCodVendedor"))
                r.EditCodVendedorEnter();
            else if (n == QLatin1String("EditCodCaixa") || n == QLatin1String("EDSenhaCaixa"))
                r.EditCodCaixaEnter(n == QLatin1String("EDSenhaCaixa"));
            else if (n == QLatin1String("CBResPromo"))
                r.CBResPromoEnter();
            else if (n == QLatin1String("EDCodProfiss"))
                r.EDCodProfissEnter();
            else if (n == QLatin1String("EDSenhaLote"))
                r.EDSenhaLoteEnter();
            else if (n == QLatin1String("EditEntregar")) {
                r.EditEntregarExit(); // the professional is offered before the focus moves on
                const QString p = r.proximo(n);
                if (!p.isEmpty())
                    focar(p);
            } else if (n == QLatin1String("EDCupomDesc")) {
                r.EDCupomDescExit();
                for (const char *k : {"EditCodVendedor", "EditSenhaVendedor", "EditCodCaixa", "EditEntregar"})
                    if (r.campos().visivel(QString::fromLatin1(k)) && r.campos().habilitado(QString::fromLatin1(k))) {
                        focar(QString::fromLatin1(k));
                        break;
                    }
            } else if (n == QLatin1String("EditFormaPagto")) {
                r.EditFormaPagtoEnter();
            } else if (n == QLatin1String("EditNLote") && r.campos().trim(n).isEmpty()) {
                r.campos().set(n, QStringLiteral("0"));
                focar(r.proximo(n));
            } else {
                const QString p = r.proximo(n);
                if (!p.isEmpty())
                    focar(p);
            }
        });
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
    ocupado_ = false;
    return true;
}

bool FechamentoBinding::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !data::DM_NEW)
        return QObject::eventFilter(watched, event);
    const QString n = w->objectName();
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool escLista = k->key() == Qt::Key_Escape && w == DBGridOperacao;
        if (!ocupado_ &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Up || escLista) &&
            k->modifiers() == Qt::NoModifier)
            return tecla(w, k->key());
        // The value, percent and code fields take digits, the comma and Backspace only.
        static const QStringList numericos{QStringLiteral("EditAcresDescPorcent"),
                                           QStringLiteral("EditAcrescDescValor"),
                                           QStringLiteral("EditNLote"),
                                           QStringLiteral("EDSenhaLote"),
                                           QStringLiteral("EditCodVendedor"),
                                           QStringLiteral("EditCodCaixa"),
                                           QStringLiteral("EDSenhaCaixa"),
                                           QStringLiteral("EDCodProfiss")};
        // The payment form takes one of its letters, which replaces the one typed before.
        if (w == EditFormaPagto && !k->text().isEmpty() && k->text().at(0).isPrint() && !ocupado_) {
            ocupado_ = true;
            try {
                comCampos([&] { regras().EditFormaPagtoKeyPress(k->text().at(0)); });
            } catch (const std::exception &e) {
                data::Tratar_Excecao(e);
            }
            ocupado_ = false;
            return true;
        }
        if (numericos.contains(n) && !k->text().isEmpty()) {
            const QChar ch = k->text().at(0);
            const bool ok =
                ch.isDigit() || ch == QLatin1Char('\b') ||
                (ch == QLatin1Char(',') && n != QLatin1String("EditNLote") && n != QLatin1String("EDSenhaLote"));
            if (!ok && ch.isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
    // The list beside a code field goes with the focus, also when a rule moved it; the list of operations
    // closes when the keyboard leaves it (not for a box or another window in front).
    if (event->type() == QEvent::FocusOut &&
        (n == QLatin1String("EditCodVendedor") || n == QLatin1String("EDCodProfiss")))
        DBBusca->hide();
    if (event->type() == QEvent::FocusOut && (w == DBGridOperacao || w == F.EditOperacao)) {
        const auto motivo = static_cast<QFocusEvent *>(event)->reason();
        const bool janela = motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
        if (w == F.EditOperacao)
            operacaoComJanela_ = janela;
        else if (!janela)
            DBGridOperacao->hide();
    }
    if (ocupado_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        auto &r = regras();
        if (n == QLatin1String("EditAcrescDescValor"))
            r.EditAcrescDescValorEntrou();
        else if (n == QLatin1String("EDCupomDesc"))
            r.EDCupomDescEntrou();
        else if (n == QLatin1String("EDSenhaDescAcrec")) {
            r.EDSenhaDescAcrecEntrou();
            EDSenhaDescAcrec->clear();
        } else if (n == QLatin1String("EditObs1")) {
            ButtonConcluir->setEnabled(true);
        } else if (n == QLatin1String("EditCodCaixa")) {
            QTimer::singleShot(0, F.EditCodCaixa, &QLineEdit::selectAll); // a new code replaces the old
        } else if (n == QLatin1String("EditOperacao") || n == QLatin1String("EDCodProfiss") ||
                   n == QLatin1String("EditCodVendedor")) {
            ocupado_ = true;
            try {
                if (n == QLatin1String("EditOperacao")) {
                    // The list opens on entering the field, not when the field gets the keyboard back with
                    // the window (after a box) or from the list itself.
                    const auto motivo = static_cast<QFocusEvent *>(event)->reason();
                    const bool volta = std::exchange(operacaoComJanela_, false) &&
                                       (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason);
                    const bool lista = !std::exchange(semLista_, false) && !volta;
                    comCampos([&] {
                        r.EditOperacaoEntrou();
                        if (!lista && focoPendente_ == QLatin1String("DBGridOperacao"))
                            focoPendente_.clear();
                    });
                } else if (n == QLatin1String("EDCodProfiss"))
                    comCampos([&] { r.EDCodProfissEntrou(); });
                mostrarBusca(w);
                if (auto *e = qobject_cast<QLineEdit *>(w); e && n != QLatin1String("EditOperacao"))
                    QTimer::singleShot(0, e, &QLineEdit::selectAll);
            } catch (const std::exception &e) {
                data::Tratar_Excecao(e);
            }
            ocupado_ = false;
        }
    } else if (event->type() == QEvent::FocusOut) {
        ocupado_ = true;
        try {
            if (n == QLatin1String("EditAcresDescPorcent"))
                comCampos([&] { regras().Calcular_AcresDesc(QStringLiteral("valor")); });
            else if (n == QLatin1String("EditAcrescDescValor"))
                comCampos([&] { regras().Calcular_AcresDesc(QStringLiteral("percentual")); });
            else if (n == QLatin1String("EDCupomDesc"))
                comCampos([&] { regras().EDCupomDescExit(); });
            else if (n == QLatin1String("EditOperacao"))
                comCampos([&] { regras().EditOperacaoExit(); });
            else if (n == QLatin1String("EditEntregar"))
                comCampos([&] { regras().EditEntregarExit(); });
            else if (n == QLatin1String("EditFormaPagto"))
                comCampos([&] { regras().EditFormaPagtoExit(); });
            else if (n == QLatin1String("EDOP"))
                comCampos([&] { regras().EDOPExit(); });
            else if (n == QLatin1String("EDQtdePgto"))
                comCampos([&] { regras().EDQtdePgtoExit(); });
        } catch (const std::exception &e) {
            data::Tratar_Excecao(e);
        }
        ocupado_ = false;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
