#include "app/ItemEntryBinding.h"
#include "app/ItemGridBinding.h"
#include "app/Login.h"
#include "app/PesqProdTab.h"
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/db/Error.h"
#include "platform/ui/StringGrid.h"
#include "printing/USupri_Sang.h"
#include "sale/PanelLiberacao.h"
#include "sale/SaleSession.h"
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace app
{

using namespace sale;

namespace
{

bool focoDeVerdade(Qt::FocusReason reason)
{
    // A message box closing or the window coming back to the front gives the focus back; it is not the
    // operator entering the field, so the field's step must not run again.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

bool isEnterItem(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

ItemEntryBinding::ItemEntryBinding(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("ItemEntryBinding"));
    grade_ = new ItemGridBinding(*F.StringGridItem, sale::session().gradeItens, this);
    entry_ = std::make_unique<ItemEntry>(
        []() -> db::Database & {
            if (!data::DM_NEW)
                throw db::Error(QStringLiteral("Cannot perform operation -- DB is not open"));
            return data::DM_NEW->database();
        },
        sale::session().gradeItens, view());
    panel_ = std::make_unique<ItemPanel>(*entry_);
    buildPanel();
    wireGrid();

    liberacao_ = new PanelLiberacao(F.PanelLiberacao);
    auto *box = new QHBoxLayout(F.PanelLiberacao);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(liberacao_);
    connect(liberacao_, &PanelLiberacao::entrou, this, [this] {
        this->F.tbSetCapsLock(false);
        sale::session().vDescLiberado = QStringLiteral("N");
    });
    connect(liberacao_, &PanelLiberacao::saiu, this, [this] { this->F.tbSetCapsLock(true); });
    connect(liberacao_, &PanelLiberacao::senhaInformada, this,
            [this](const QString &senha) { noPainel([&] { entry_->senhaInformada(senha); }); });

    // The discount column counts once the items tab has been shown.
    auto tabShown = [this] {
        if (this->F.PageControl->currentWidget() == this->F.TabSheetItens) {
            this->F.COLUNA_DESCONTO = QStringLiteral("SIM");
            entry_->COLUNA_DESCONTO = this->F.COLUNA_DESCONTO;
        }
    };
    connect(F.PageControl, &QTabWidget::currentChanged, this, tabShown);
    tabShown();
    F.StringGridItem->moveTo(col::Descricao, 0);
}

ItemEntryBinding::~ItemEntryBinding() = default;

bool ItemEntryBinding::cab() const
{
    return data::ctx().vLayoutItens == QLatin1String("CAB");
}

ItemEntryView ItemEntryBinding::view()
{
    ItemEntryView v;
    v.totais = [this](const ItemTotalsText &t) { mostrarTotais(t); };
    v.abrirLiberacao = [this] {
        F.StringGridItem->setEnabled(false);
        if (cab())
            F.PanelItens->setEnabled(false);
        F.PanelLiberacao->show();
        liberacao_->abrir();
    };
    v.fecharLiberacao = [this] {
        liberacao_->fechar();
        F.PanelLiberacao->hide();
        F.StringGridItem->setEnabled(true);
        F.PanelItens->setEnabled(true);
    };
    v.fechamento = [this] { fechamento(); };
    v.status = [this](const QString &t) { F.Status(t); };
    v.caixaFechado = [this] { return app::Login::VerificarFechado(&this->F); };
    v.fecharJanela = [this] { F.close(); };
    v.escolherSerie = [](qint64 codigo, const QString &descricao) {
        auto &c = data::ctx();
        sale::session().vCodigo = QString::number(codigo);
        sale::session().vDescricao = descricao;
        c.vModoSupri_Sang = QStringLiteral("NSERIE");
        sale::session().vNumSerie.clear();
        printing::abrirSupriSang();
        return sale::session().vNumSerie;
    };
    v.abrirLista = [this](const std::vector<ProductRow> &rows) {
        if (abrirLista)
            abrirLista(rows, cab() ? -1 : sale::session().gradeItens.row());
    };
    v.mostrarProduto = [this](const ProductRow &p, bool scan) {
        return F.pesqProd ? F.pesqProd->Mostrar_PAvista(p, -1, !scan) : QString();
    };
    v.qtdePgto = [this] { return F.EDQtdePgto->text(); };
    v.codCliente = [this] { return F.EDCodcli->text(); };
    v.focar = [this](Foco f) { focar(f); };
    return v;
}

void ItemEntryBinding::buildPanel()
{
    QWidget *p = F.PanelItens;
    struct Campo {
        QLineEdit *&edit;
        const char *name;
        const char *titulo;
        int width;
        bool readOnly;
    };
    const Campo campos[] = {
        {EdCodigo, "EdCodigo", "Código", 80, true},
        {EdDesc, "EdDesc", "Descrição do Produto", 380, false},
        {EDQuant, "EDQuant", "Qtde", 70, false},
        {EDUnit, "EDUnit", "Vlr. Unit", 80, false},
        {EDDesconto, "EDDesconto", "Desc. %", 60, false},
        {EDTotal, "EDTotal", "Vlr. Total", 85, true},
        {EdLB, "EdLB", "", 26, true},
    };
    int x = 4;
    for (const Campo &c : campos) {
        auto *t = new QLabel(QString::fromUtf8(c.titulo), p);
        t->setGeometry(x, 2, c.width, 16);
        c.edit = new QLineEdit(p);
        c.edit->setObjectName(QLatin1String(c.name));
        c.edit->setGeometry(x, 20, c.width, 24);
        c.edit->setReadOnly(c.readOnly);
        if (c.readOnly)
            c.edit->setFocusPolicy(Qt::NoFocus);
        c.edit->installEventFilter(this);
        x += c.width + 4;
    }
    EDNserie = new QLineEdit(p);
    EDNserie->setObjectName(QStringLiteral("EDNserie"));
    EDNserie->hide();
    auto botao = [&](QPushButton *&b, const char *name, const QString &texto) {
        b = new QPushButton(texto, p);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 18, 70, 28);
        b->installEventFilter(this);
        x += 74;
    };
    botao(BTAdicionar, "BTAdicionar", QStringLiteral("Adicionar"));
    botao(BTAlterar, "BTAlterar", QStringLiteral("Alterar"));
    botao(BTCancelar, "BTCancelar", QStringLiteral("Cancelar"));
    for (QLineEdit *e : {EdDesc, EDQuant, EDUnit, EDDesconto})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            // Upper-case fields.
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    connect(BTAdicionar, &QPushButton::clicked, this, [this] { noPainel([&] { panel_->BTAdicionarClick(); }); });
    connect(BTAlterar, &QPushButton::clicked, this, [this] { noPainel([&] { panel_->BTAlterarClick(); }); });
    connect(BTCancelar, &QPushButton::clicked, this, [this] { noPainel([&] { panel_->BTCancelarClick(); }); });
}

void ItemEntryBinding::wireGrid()
{
    ui::StringGrid *g = F.StringGridItem;
    auto copiar = [this] {
        if (cab() && panel_->tagAdicionar == 0)
            noPainel([&] { panel_->Copiar_Linha_Para_Cabecalho(sale::session().gradeItens.row()); });
    };
    connect(g, &ui::StringGrid::keyDown, this, [this, copiar](QKeyEvent *e, bool *handled) {
        copiar();
        if (e->key() == Qt::Key_Delete) {
            entry_->DeletaLinha();
            if (cab()) {
                noPainel([&] { panel_->BTCancelarClick(); });
            }
            *handled = true;
            return;
        }
        if (!cab() && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
            sale::session().vPercDescLinha = 0;
            if (entry_->DadosSG(QChar(), e->key() == Qt::Key_Up ? 38 : 40))
                *handled = true;
        }
    });
    connect(g, &ui::StringGrid::keyPress, this, [this, copiar](QChar *key) {
        if (!cab()) {
            if (*key == QLatin1Char('\r')) {
                entry_->DadosSG(QLatin1Char('\r'), 0);
                *key = QChar();
            }
            return;
        }
        copiar();
        if (*key == QLatin1Char('\r')) {
            focar(Foco::EDQuant);
            *key = QChar();
        }
    });
    connect(g, &ui::StringGrid::keyUp, this, [copiar](QKeyEvent *) { copiar(); });
    connect(g, &ui::StringGrid::cellClicked, this, [copiar](int, int) { copiar(); });
    connect(g, &ui::StringGrid::cellDoubleClicked, this, [copiar](int, int) { copiar(); });
    connect(g, &ui::StringGrid::selectCell, this, [this](int c, int, bool *) {
        ui::StringGrid *grid = F.StringGridItem;
        if (cab()) {
            if (c >= col::Descricao)
                grid->setEditingEnabled(false);
            return;
        }
        const bool fixa = c == col::Codigo || c == col::Total || c == col::Marca || c == col::Digitado ||
                          (c == col::Desconto && sale::session().vTrabDescZuk == QLatin1String("NAO"));
        grid->setEditingEnabled(!fixa);
    });
}

void ItemEntryBinding::focar(Foco f)
{
    QWidget *w = nullptr;
    switch (f) {
    case Foco::Nenhum:
        return;
    case Foco::Grade:
        w = F.StringGridItem;
        break;
    case Foco::EdDesc:
        w = EdDesc;
        break;
    case Foco::EDQuant:
        w = EDQuant;
        break;
    case Foco::EDUnit:
        w = EDUnit;
        break;
    case Foco::EDDesconto:
        w = EDDesconto;
        break;
    case Foco::BTAdicionar:
        w = BTAdicionar;
        break;
    case Foco::EDCLIENTE:
        w = F.EDCLIENTE;
        break;
    }
    // Queued: the step that asked is over before the focus moves, so a field's own focus step runs once.
    QMetaObject::invokeMethod(
        this,
        [w = QPointer<QWidget>(w)] {
            if (w && w->isEnabled())
                w->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void ItemEntryBinding::mostrarTotais(const ItemTotalsText &t)
{
    F.LabelNItens->setText(t.nItens);
    F.LabelTotalGeral->setText(t.totalGeral);
    F.LabelGeralVlrTotal->setText(t.totalGeral);
    F.LabelTotalVista->setText(t.totalVista);
    if (t.totalPrazo)
        F.LBTotalPrazo->setText(*t.totalPrazo);
    if (t.nItens == QLatin1String("0"))
        F.EDCLIENTE->setEnabled(true);
}

void ItemEntryBinding::fechamento()
{
    F.setTabShown(F.TabSheetItens, false);
    F.setTabShown(F.TabSheetFecha, true);
    F.PageControl->setCurrentWidget(F.TabSheetFecha);
    const auto &c = data::ctx();
    if (F.EditCodVendedor->text().trimmed().isEmpty()) {
        F.EditCodVendedor->setText(c.vCodFunc);
        F.EditNomeVendedor->setText(c.vNomeFunc);
    }
    if (!cab() && F.Label98->text() == QLatin1String("ZUK REABERTA"))
        F.EditCliNome->setEnabled(true);
    QWidget *alvo = nullptr;
    if (F.EditCliNome->isEnabled())
        alvo = F.EditCliNome;
    else if (!F.EDOP->isHidden())
        alvo = F.EDOP;
    else if (F.EditOperacao->isEnabled())
        alvo = F.EditOperacao;
    else if (F.EditAcresDescPorcent->isEnabled())
        alvo = F.EditAcresDescPorcent;
    if (alvo)
        QMetaObject::invokeMethod(
            this,
            [w = QPointer<QWidget>(alvo)] {
                if (w)
                    w->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
}

void ItemEntryBinding::lerPainel()
{
    PainelItens &p = panel_->campos;
    p.EdCodigo = EdCodigo->text();
    p.EdDesc = EdDesc->text();
    p.EDQuant = EDQuant->text();
    p.EDUnit = EDUnit->text();
    p.EDDesconto = EDDesconto->text();
    p.EDTotal = EDTotal->text();
    p.EdLB = EdLB->text();
    p.EDNserie = EDNserie->text();
}

void ItemEntryBinding::escreverPainel()
{
    const PainelItens &p = panel_->campos;
    const std::pair<QLineEdit *, const QString *> campos[] = {
        {EdCodigo, &p.EdCodigo},     {EdDesc, &p.EdDesc},   {EDQuant, &p.EDQuant}, {EDUnit, &p.EDUnit},
        {EDDesconto, &p.EDDesconto}, {EDTotal, &p.EDTotal}, {EdLB, &p.EdLB},       {EDNserie, &p.EDNserie}};
    for (const auto &[edit, texto] : campos)
        if (edit->text() != *texto)
            edit->setText(*texto);
}

bool ItemEntryBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (!focoDeVerdade(static_cast<QFocusEvent *>(event)->reason()))
            return QObject::eventFilter(watched, event);
        if (watched == EdDesc) {
            entry_->carregarConfiguracao();
            if (entry_->settings().switches.isSim(QStringLiteral("HABVI_ZUK_CL")) &&
                F.CODIGO_CLIENTE.trimmed().isEmpty()) {
                // The box opens after the focus change is over, so it cannot bring the focus back here.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        F.EDCLIENTE->selectAll();
                        F.EDCLIENTE->setFocus(Qt::OtherFocusReason);
                        sale::show(SaleMessage::aviso(QStringLiteral("Nenhum cliente encontrado, VERIFIQUE!")));
                        F.EDCLIENTE->clear();
                    },
                    Qt::QueuedConnection);
            } else {
                panel_->EdDescEnter();
            }
        } else if (watched == EDQuant) {
            panel_->EDQuantEnter();
        } else if (watched == EDUnit) {
            noPainel([&] { panel_->EDUnitEnter(); });
        } else if (watched == EDDesconto) {
            noPainel([&] { panel_->EDDescontoEnter(); });
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (watched == EdDesc && k->key() == Qt::Key_Down && EdDesc->text().isEmpty()) {
        if (sale::session().gradeItens.rowCount() > 1)
            F.StringGridItem->moveTo(col::Descricao, 1);
        F.StringGridItem->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!isEnterItem(k))
        return QObject::eventFilter(watched, event);
    if (watched == BTAdicionar || watched == BTAlterar || watched == BTCancelar) {
        static_cast<QPushButton *>(watched)->click();
        return true;
    }
    // Enter runs the step of the field it was typed in.
    if (watched == EDQuant) {
        panel_->campo = ItemPanel::Campo::QUANTIDADE;
        noPainel([&] { panel_->EDQuantKeyPress(QLatin1Char('\r')); });
        return true;
    }
    const ItemPanel::Campo campo = watched == EdDesc       ? ItemPanel::Campo::DESCRICAO
                                   : watched == EDUnit     ? ItemPanel::Campo::VrUnit
                                   : watched == EDDesconto ? ItemPanel::Campo::DESCONTO
                                                           : ItemPanel::Campo::Nenhum;
    if (campo != ItemPanel::Campo::Nenhum) {
        panel_->campo = campo;
        noPainel([&] { panel_->DadosCAB(QLatin1Char('\r')); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
