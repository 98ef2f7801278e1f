#include "app/ClienteBinding.h"
#include "app/Banco.h"
#include "app/FechamentoBinding.h"
#include "app/ItemEntryBinding.h"
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/TerminalContext.h"
#include "platform/db/Error.h"
#include "platform/ui/StringGrid.h"
#include "sale/ItemGridCells.h"
#include "sale/SaleSession.h"
#include "sale/SaleSettings.h"
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <algorithm>

namespace app
{

using namespace sale;

namespace
{

// A look-up that failed goes to the central handler, which logs it and, after a lost connection,
// reconnects; the operator is then told that the look-up was not made (the fields just keep their text).
void falhaBusca(const std::exception_ptr &falha)
{
    data::Tratar_Excecao(falha);
    if (data::planFor(data::describeError(falha)).reconnect)
        sale::show(SaleMessage::aviso(QStringLiteral("A busca do cliente não foi feita: a conexão com o banco de dados "
                                                     "caiu. Tecle Enter de novo para buscar.")));
}

void falhaBusca(const ResultadoCliente &r)
{
    falhaBusca(r.falha ? r.falha : std::make_exception_ptr(db::Error(r.erro)));
}

template <typename W> W *campo(QWidget *pai, const char *nome, int x, int y, int w)
{
    if (auto *e = pai->findChild<W *>(QLatin1String(nome)))
        return e;
    auto *e = new W(pai);
    e->setObjectName(QLatin1String(nome));
    e->setGeometry(x, y, w, 24);
    return e;
}

bool isEnterCliente(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// A message box opening or closing moves the focus too; that is not the operator entering or leaving the
// field, so the field's step does not run for it.
bool focoDoOperadorCliente(const QEvent *e)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason;
}

} // namespace

ClienteBinding::ClienteBinding(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("ClienteBinding"));
    EDPerfil = campo<QLineEdit>(F.TabSheetFecha, "EDPerfil", 560, 40, 30);
    EditCliSituacao = campo<QLineEdit>(F.TabSheetFecha, "EditCliSituacao", 600, 40, 110);
    EditCliSituacao->setReadOnly(true);
    EditCliSituacao->setFocusPolicy(Qt::NoFocus);
    CBResPromo = campo<QComboBox>(F.TabSheetFecha, "CBResPromo", 720, 40, 50);
    if (CBResPromo->count() == 0)
        CBResPromo->addItems({QStringLiteral("N"), QStringLiteral("S")});

    lista = new ClienteListModel(this);
    F.DBGridCliente->setModel(lista);
    F.DBGridCliente->setSelectionBehavior(QAbstractItemView::SelectRows);
    F.DBGridCliente->setSelectionMode(QAbstractItemView::SingleSelection);
    F.DBGridCliente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    F.DBGridCliente->installEventFilter(this);
    // Wide enough to read a name and tell customers apart; one line a customer.
    F.DBGridCliente->setWordWrap(false);
    const int larguras[] = {60, 250, 190, 110, 130};
    for (int c = 0; c < 5; ++c)
        F.DBGridCliente->setColumnWidth(c, larguras[c]);
    F.DBGridCliente->horizontalHeader()->setStretchLastSection(true);
    const QRect g = F.DBGridCliente->geometry();
    MemoCliente = new QPlainTextEdit(F.DBGridCliente->parentWidget());
    MemoCliente->setObjectName(QStringLiteral("MemoCliente"));
    MemoCliente->setReadOnly(true);
    MemoCliente->setFocusPolicy(Qt::NoFocus);
    MemoCliente->setGeometry(g.x(), g.bottom() + 1, g.width(), 90);
    MemoCliente->hide();
    connect(F.DBGridCliente, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (const ClienteRow *c = lista->cliente(i.row())) {
            notas(*c);
            this->F.CODIGO_CLIENTE = c->codigo;
        }
    });

    // The closing tab's code field only shows the chosen customer's code: the customer is typed (code, CPF/CNPJ
    // or name) in EditCliNome and taken with Enter, which fills both fields. A code typed beside an empty
    // name was looked up by nothing until "Avançar", so the field no longer takes typing.
    F.EDCodCliente->setReadOnly(true);
    F.EDCLIENTE->installEventFilter(this);
    F.EditCliNome->installEventFilter(this);
    F.EDCodCliente->installEventFilter(this);
    connect(F.EDCLIENTE, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = this->F.EDCLIENTE->cursorPosition();
            this->F.EDCLIENTE->setText(t.toUpper());
            this->F.EDCLIENTE->setCursorPosition(pos);
        }
        EDCLIENTEChange();
    });
}

bool ClienteBinding::cabecalho() const
{
    return !F.EDCLIENTE->isHidden();
}

const ClienteRow *ClienteBinding::atual() const
{
    return lista->cliente(F.DBGridCliente->currentIndex().row());
}

void ClienteBinding::codigo(const QString &c)
{
    F.EDCodcli->setText(c);
    F.EDCodCliente->setText(c);
    F.CODIGO_CLIENTE = c;
}

void ClienteBinding::mostrarLista(const std::vector<ClienteRow> &rows)
{
    lista->setRows(rows);
    F.DBGridCliente->show();
    F.DBGridCliente->raise();
    // The notes right under the list, as wide as it, wherever the list was placed.
    const QRect g = F.DBGridCliente->geometry();
    MemoCliente->setGeometry(g.x(), g.bottom() + 1, g.width(), 90);
    MemoCliente->show();
    MemoCliente->raise();
    if (!rows.empty()) {
        F.DBGridCliente->setCurrentIndex(lista->index(0, 0));
        notas(rows.front());
    }
}

void ClienteBinding::esconderLista()
{
    F.DBGridCliente->hide();
    MemoCliente->hide();
}

void ClienteBinding::limparCliente()
{
    F.CODIGO_CLIENTE.clear();
    for (QLineEdit *e :
         {F.EDCodcli, F.EDCLIENTE, F.EDCodCliente, F.EditCliNome, F.EditCliCpf, EDPerfil, EditCliSituacao})
        e->clear();
    lista->setRows({});
    esconderLista();
}

void ClienteBinding::notas(const ClienteRow &c)
{
    MemoCliente->setPlainText(c.notas().join(QLatin1Char('\n')));
}

void ClienteBinding::EDCLIENTEEnter()
{
    const bool comItens =
        F.LabelNItens->text().trimmed() != QLatin1String("0") && !F.LabelNItens->text().trimmed().isEmpty();
    F.EDCLIENTE->setEnabled(!comItens);
    if (comItens)
        sale::show(SaleMessage::warning(QStringLiteral("Para alterar o cliente não pode ter itens")));
}

void ClienteBinding::EDCLIENTEChange()
{
    const auto n = CustomerSearch::numeroInteiro(F.EDCLIENTE->text());
    if (!n)
        return;
    try {
        CustomerSearch busca(banco());
        if (const auto c = busca.porCodigo(*n, true)) {
            codigo(c->codigo);
            mostrarLista({*c});
            F.StringGridItem->moveTo(col::Descricao, sale::session().gradeItens.row());
        }
    } catch (const std::exception &) {
        falhaBusca(std::current_exception());
    }
}

void ClienteBinding::EDCLIENTEKeyUp()
{
    CustomerSearch::numeroInteiro(F.EDCLIENTE->text());
    ResultadoCliente r;
    try {
        CustomerSearch busca(banco());
        r = busca.teclaCabecalho(F.EDCLIENTE->text());
    } catch (const std::exception &) {
        falhaBusca(std::current_exception());
        return;
    }
    switch (r.acao) {
    case AcaoCliente::Erro:
        falhaBusca(r);
        return;
    case AcaoCliente::Escolhido:
        codigo(r.cliente->codigo);
        F.StringGridItem->moveTo(col::Descricao, sale::session().gradeItens.row());
        return;
    case AcaoCliente::Lista: {
        const QRect e = F.EDCLIENTE->geometry();
        const QPoint p = F.EDCLIENTE->parentWidget()->mapTo(&F, e.topLeft());
        // At the field's left edge, moved left only as far as the whole list needs to stay in the window.
        const int x = std::max(0, std::min(p.x(), F.width() - F.DBGridCliente->width() - 4));
        F.DBGridCliente->move(x, p.y() + 20);
        if (r.lista.front().codigo.isEmpty()) {
            F.CODIGO_CLIENTE = QStringLiteral("0");
        } else if (!F.EDCLIENTE->text().isEmpty()) {
            mostrarLista(r.lista);
            codigo(r.lista.front().codigo);
        }
        return;
    }
    case AcaoCliente::Ficar:
        if (F.PageControl->currentWidget() == F.TabSheetFecha) {
            F.EditCliNome->selectAll();
            F.EditCliNome->setFocus(Qt::OtherFocusReason);
            for (const SaleMessage &m : r.mensagens)
                sale::show(m);
        }
        return;
    default:
        return;
    }
}

void ClienteBinding::listaMudou()
{
    const ClienteRow *c = atual();
    if (!c)
        return;
    if (cabecalho()) {
        codigo(c->codigo);
        F.EDCLIENTE->setText(c->nome.trimmed());
    }
    notas(*c);
    F.CODIGO_CLIENTE = c->codigo;
}

void ClienteBinding::focoDepois()
{
    QWidget *alvo = nullptr;
    if (!F.EDOP->isHidden())
        alvo = F.EDOP;
    else if (F.EditOperacao->isEnabled())
        alvo = F.EditOperacao;
    else if (F.fecha && F.fecha->EditAcresDesc)
        alvo = F.fecha->EditAcresDesc; // the surcharge/discount selector
    else
        alvo = F.EditAcresDescPorcent;
    if (alvo)
        alvo->setFocus(Qt::OtherFocusReason);
}

void ClienteBinding::listaEnter()
{
    const ClienteRow *sel = atual();
    if (!sel)
        return; // an empty list: nothing to take
    const ClienteRow c = *sel;
    if (cabecalho() && F.PageControl->currentWidget() != F.TabSheetFecha) {
        F.EditCliNome->setText(F.EDCLIENTE->text());
        F.EditCliNome->setEnabled(false);
        codigo(c.codigo);
        F.EDCLIENTE->setText(c.nome.trimmed());
        esconderLista();
        if (data::ctx().vLayoutItens == QLatin1String("CAB") && F.itens)
            F.itens->EdDesc->setFocus(Qt::OtherFocusReason);
        else
            F.StringGridItem->setFocus(Qt::OtherFocusReason);
        F.StringGridItem->moveTo(col::Descricao, sale::session().gradeItens.row());
        return;
    }
    QString setor;
    try {
        setor = CustomerSearch(banco()).setor(c.codlocal);
    } catch (const std::exception &) {
        falhaBusca(std::current_exception());
    }
    F.EditCliCpf->setText(c.cpf);
    F.EditCliNome->setText(c.nome.trimmed());
    EDPerfil->setText(c.perfil);
    EditCliSituacao->setText(c.bloquear);
    F.EDCodCliente->setText(c.codigo);
    CBResPromo->setCurrentText(CustomerSearch::aplicar(sale::session(), c, setor));
    F.CODIGO_CLIENTE = c.codigo;
    esconderLista();
    focoDepois();
}

void ClienteBinding::EditCliNomeKeyDown()
{
    const QString texto = F.EditCliNome->text();
    if (texto.trimmed() != QLatin1String("0") && F.fecha)
        F.fecha->LBOperacao->setText(F.fecha->LabelOperacao->text());
    SaleSwitches sw;
    ResultadoCliente r;
    try {
        sw = SaleSwitches::load(banco());
        r = CustomerSearch(banco()).enterFechamento(texto, F.EDCodcli->text(), sw);
    } catch (const std::exception &) {
        falhaBusca(std::current_exception());
        return;
    }
    auto ficar = [&] {
        F.EditCliNome->selectAll();
        F.EditCliNome->setFocus(Qt::OtherFocusReason);
        for (const SaleMessage &m : r.mensagens)
            sale::show(m);
    };
    switch (r.acao) {
    case AcaoCliente::Nada:
        return;
    case AcaoCliente::Erro:
        falhaBusca(r);
        return;
    case AcaoCliente::VendaRapida:
        F.EditOperacao->setText(QStringLiteral("V"));
        if (F.fecha) {
            F.fecha->LabelOperacao->setText(QStringLiteral("VENDA"));
            F.fecha->LBOperacao->setText(QStringLiteral("VENDA"));
        }
        if (avancar)
            avancar();
        return;
    case AcaoCliente::Escolhido: {
        const ClienteRow &c = *r.cliente;
        F.EditCliCpf->setText(c.cpf);
        F.EditCliNome->setText(c.nome.trimmed());
        EDPerfil->setText(c.perfil);
        EditCliSituacao->setText(c.bloquear);
        F.CODIGO_CLIENTE = c.codigo;
        F.EDCodCliente->setText(c.codigo);
        CustomerSearch::aplicar(sale::session(), c, r.setor);
        esconderLista();
        focoDepois();
        return;
    }
    case AcaoCliente::Ficar:
        ficar();
        return;
    case AcaoCliente::SemCliente:
        ficar();
        F.CODIGO_CLIENTE = QStringLiteral("0");
        F.EDCodCliente->setText(QStringLiteral("0"));
        F.EditOperacao->setFocus(Qt::OtherFocusReason);
        return;
    case AcaoCliente::Lista: {
        if (data::ctx().vModeloZuk.isEmpty() || data::ctx().vModeloZuk == QLatin1String("PEDIDO")) {
            F.DBGridCliente->move(100, 145);
        } else {
            const QPoint p = F.EditCliNome->parentWidget()->mapTo(&F, F.EditCliNome->geometry().topLeft());
            F.DBGridCliente->setGeometry(p.x(), p.y() + 150, 837, 404 - 91);
        }
        mostrarLista(r.lista);
        F.CODIGO_CLIENTE = r.lista.front().codigo;
        EDPerfil->setText(r.lista.front().perfil);
        F.DBGridCliente->setFocus(Qt::OtherFocusReason);
        return;
    }
    }
}

void ClienteBinding::EditCliNomeExit()
{
    const QString cod = F.EDCodCliente->text().trimmed();
    if (cod.isEmpty())
        return;
    if (cod == QLatin1String("0")) {
        if (!F.EditCliNome->text().trimmed().isEmpty())
            F.EDCLIENTE->setText(F.EditCliNome->text());
        return;
    }
    const auto n = CustomerSearch::numeroInteiro(cod);
    try {
        const auto c = n ? CustomerSearch(banco()).porCodigoTodos(*n) : std::nullopt;
        F.EditCliNome->setText(c ? c->nome : QString());
        F.EDCodCliente->setText(c ? c->codigo : QString());
    } catch (const std::exception &) {
        falhaBusca(std::current_exception());
    }
}

bool ClienteBinding::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (watched == F.EDCLIENTE) {
        if (t == QEvent::FocusIn && focoDoOperadorCliente(event))
            EDCLIENTEEnter();
        else if (t == QEvent::KeyRelease && !isEnterCliente(static_cast<QKeyEvent *>(event)))
            EDCLIENTEKeyUp();
        else if (t == QEvent::KeyPress && isEnterCliente(static_cast<QKeyEvent *>(event))) {
            if (!F.DBGridCliente->isHidden())
                F.DBGridCliente->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (watched == F.DBGridCliente) {
        if (t == QEvent::Hide)
            MemoCliente->hide(); // the notes go with the list, whoever hides it (Esc, the closing tab)
        if (t == QEvent::KeyPress && isEnterCliente(static_cast<QKeyEvent *>(event))) {
            listaEnter();
            return true;
        }
        if (t == QEvent::KeyRelease)
            listaMudou();
    } else if (watched == F.EditCliNome || watched == F.EDCodCliente) {
        if (t == QEvent::FocusIn && focoDoOperadorCliente(event)) {
            if (cabecalho())
                F.EditCliNome->setText(F.EDCLIENTE->text());
            // The customer is being chosen: the operations list goes, "Avançar" may be used.
            if (F.fecha) {
                F.fecha->DBGridOperacao->hide();
                F.fecha->ButtonConcluir->setEnabled(true);
            }
        }
        if (t == QEvent::KeyPress && isEnterCliente(static_cast<QKeyEvent *>(event))) {
            EditCliNomeKeyDown();
            return true;
        }
        if (t == QEvent::FocusOut && watched == F.EditCliNome && focoDoOperadorCliente(event))
            EditCliNomeExit();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
