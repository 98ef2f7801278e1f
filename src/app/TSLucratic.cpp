#include "app/TSLucratic.h"

#include "app/CalcPorcentagem.h"
#include "app/ItemEntryBinding.h"
#include "app/TFormPrincipal.h"
#include "closing/TFRCartaoFidelidade.h"
#include "data/DataModule.h"
#include "data/MainWindowVars.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app
{

namespace
{

const QString AvisoLucratic = QStringLiteral("::: Aviso :::");

void avisoLucratic(const QString &t)
{
    ui::messageBox(t, AvisoLucratic, ui::MbOk | ui::MbIconWarning);
}

QString milhar(text::Money v)
{
    return text::formatFloat(u"#,##0.00", v);
}

} // namespace

TSLucratic::TSLucratic(db::Database &db, sale::Lucratividade regras, QWidget *parent)
    : QWidget(parent), db_(db), regras_(std::move(regras))
{
    setObjectName(QStringLiteral("TSLucratic"));
    auto *l = new QGridLayout(this);
    const QStringList titulos{QStringLiteral("Código"),   QStringLiteral("Descrição do Produto"),
                              QStringLiteral("Qtde"),     QStringLiteral("Vlr. Unit"),
                              QStringLiteral("Desc.%"),   QStringLiteral("Vlr. Total"),
                              QStringLiteral("P. Custo"), QStringLiteral("Lucro%"),
                              QStringLiteral("Lucro R$")};
    // The titles stand above their columns (placed by alinharTitulos as the columns are sized).
    titulos_ = new QWidget(this);
    titulos_->setFixedHeight(20);
    for (int c = 0; c < 9; ++c) {
        auto *t = new QLabel(titulos.at(c), titulos_);
        t->setAlignment(c < 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        if (c == 6)
            LabelCusto = t;
        rotulos_[size_t(c)] = t;
    }
    l->addWidget(titulos_, 0, 0, 1, 9);
    StringGridLucrativ = new QTableWidget(1, 9, this);
    StringGridLucrativ->setObjectName(QStringLiteral("StringGridLucrativ"));
    StringGridLucrativ->horizontalHeader()->hide();
    StringGridLucrativ->verticalHeader()->hide();
    StringGridLucrativ->verticalHeader()->setDefaultSectionSize(20);
    StringGridLucrativ->setStyleSheet(QStringLiteral("QTableWidget { background: #c0dcc0; }"));
    StringGridLucrativ->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                        QAbstractItemView::EditKeyPressed);
    StringGridLucrativ->installEventFilter(this);
    StringGridLucrativ->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(StringGridLucrativ->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { alinharTitulos(); });
    connect(StringGridLucrativ->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { alinharTitulos(); });
    // Enter in a cell being edited closes its editor: the cell's Enter rules run then.
    connect(StringGridLucrativ->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                if (hint != QAbstractItemDelegate::RevertModelCache)
                    enter(StringGridLucrativ->currentRow(), StringGridLucrativ->currentColumn());
            });
    l->addWidget(StringGridLucrativ, 1, 0, 1, 9);
    // The totals stand under their columns too, the cost panel's button at the left.
    totais_ = new QWidget(this);
    totais_->setFixedHeight(28);
    rotuloTotal_ = new QLabel(QStringLiteral("Total:"), totais_);
    rotuloTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label12 = new QLabel(QStringLiteral("0,00"), totais_);
    Label120 = new QLabel(QStringLiteral("0,00"), totais_);
    for (QLabel *t : {Label12, Label120})
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Alt+C in the grid opens it from the keyboard.
    BTCalcPorcentagem = new QPushButton(QStringLiteral("Custo da venda (Alt+C)"), totais_);
    BTCalcPorcentagem->setObjectName(QStringLiteral("BTCalcPorcentagem"));
    BTCalcPorcentagem->setFocusPolicy(Qt::NoFocus);
    l->addWidget(totais_, 2, 0, 1, 9);
}

void TSLucratic::alinharTitulos()
{
    auto *g = StringGridLucrativ;
    if (!g || !titulos_ || !totais_)
        return; // still being built
    const auto colocar = [this, g](QWidget *faixa, QWidget *w, int c) {
        const QPoint p = faixa->mapFrom(this, g->viewport()->mapTo(this, QPoint(g->columnViewportPosition(c), 0)));
        w->setGeometry(p.x() + 2, 0, g->columnWidth(c) - 4, faixa->height());
    };
    for (int c = 0; c < 9; ++c)
        colocar(titulos_, rotulos_[size_t(c)], c);
    colocar(totais_, rotuloTotal_, 4);
    colocar(totais_, Label12, 5);
    colocar(totais_, Label120, 8);
    BTCalcPorcentagem->setGeometry(0, 2, BTCalcPorcentagem->sizeHint().width(), totais_->height() - 4);
}

void TSLucratic::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    alinharTitulos();
}

void TSLucratic::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    alinharTitulos();
}

void TSLucratic::BucarItemLucro(const std::vector<QStringList> &itens)
{
    auto *g = StringGridLucrativ;
    g->clearContents();
    int row = 0;
    for (const QStringList &it : itens) {
        if (it.size() < 6 || it.at(1).trimmed().isEmpty() || it.at(0).trimmed() == QLatin1String("0"))
            continue;
        g->setRowCount(row + 1);
        for (int c = 0; c < 9; ++c) {
            auto *item = new QTableWidgetItem(c < 6 ? it.at(c) : QString());
            item->setTextAlignment(c < 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            if (c != 3 && c != 4)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            g->setItem(row, c, item);
        }
        const auto produto = sale::CustoProduto::ler(db_, it.at(0).trimmed().toInt());
        const sale::CustoBase base = regras_.custoBase(produto);
        if (base.contabil)
            LabelCusto->setText(QStringLiteral("c. Contab"));
        g->item(row, 6)->setText(milhar(base.valor));
        if (!recalcularLinha(row)) {
            g->item(row, 7)->setText(QStringLiteral("0,00%"));
            g->item(row, 8)->setText(milhar(text::Money()));
        }
        ++row;
    }
    if (row == 0)
        g->setRowCount(1);
    mostrarTotais();
    g->setFocus();
    g->setCurrentCell(0, 1);
}

bool TSLucratic::recalcularLinha(int row)
{
    auto *g = StringGridLucrativ;
    if (row < 0 || row >= g->rowCount() || !g->item(row, 0))
        return false;
    auto cel = [g, row](int c) { return g->item(row, c) ? g->item(row, c)->text() : QString(); };
    const auto q = text::parseAmount(cel(2));
    const auto p = text::parseAmount(cel(3));
    const auto d = text::parseAmount(cel(4), text::EmptyText::IsZero);
    const auto codigo = text::parseInteger(cel(0));
    if (!q || !p || !d || !codigo) {
        avisoLucratic(QStringLiteral("Quantidade, valor unitário e desconto devem ser números; a linha não foi "
                                     "recalculada."));
        return false;
    }
    const sale::TVRetornoLucrativ r = regras_.CalcularMargem(db_, int(*codigo), *q, *p, *d);
    g->item(row, 5)->setText(milhar(r.Total_VR));
    g->item(row, 7)->setText(milhar(r.Lucro_Perc) + QLatin1Char('%'));
    g->item(row, 8)->setText(milhar(r.Lucro_VR));
    mostrarTotais();
    return true;
}

sale::TTotalLucrativ TSLucratic::totais() const
{
    std::vector<std::pair<QString, QString>> linhas;
    auto *g = StringGridLucrativ;
    for (int r = 0; r < g->rowCount(); ++r)
        linhas.emplace_back(g->item(r, 5) ? g->item(r, 5)->text() : QString(),
                            g->item(r, 8) ? g->item(r, 8)->text() : QString());
    try {
        return sale::BuscaTotal_Lucrativ(linhas);
    } catch (const text::ConversionError &) {
        return {};
    }
}

void TSLucratic::mostrarTotais()
{
    const auto t = totais();
    Label12->setText(text::formatFloat(u"####0.00", t.Total_venda));
    Label120->setText(text::formatFloat(u"####0.00", t.Total_Lucro));
}

void TSLucratic::enter(int row, int col)
{
    auto *g = StringGridLucrativ;
    QTableWidgetItem *it = g->item(row, col);
    const QString v = it ? it->text().trimmed() : QString();
    if (col == 1) {
        if (v == QLatin1String("0")) {
            if (g->rowCount() == 1)
                avisoLucratic(QStringLiteral("Não exite itens nesta venda ainda!"));
            else
                it->setText(QString());
        } else if (v.isEmpty()) {
            avisoLucratic(
                QStringLiteral("Coloque o código ou a descrição do produto.\r\rOu coloque 0 (zero) e tecle ENTER!"));
        }
        return;
    }
    if (col == 2 && (v.isEmpty() || v == QLatin1String("0"))) {
        avisoLucratic(QStringLiteral("Quantidade é obrigatório e tem que ser maior que 0!"));
        return;
    }
    if (col == 3) {
        QString t = v;
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        if (t.isEmpty() || t == QLatin1String("0")) {
            avisoLucratic(QStringLiteral("Valor unitário é obrigatório e tem que ser maior que 0,00!"));
            return;
        }
        const auto p = text::parseAmount(t);
        if (!p) {
            avisoLucratic(QStringLiteral("'%1' não é um valor numérico válido").arg(v));
            return;
        }
        it->setText(text::formatFloat(u"###0.00", *p));
    }
    recalcularLinha(row);
}

void TSLucratic::excluir(int row)
{
    auto *g = StringGridLucrativ;
    const QString desc = g->item(row, 1) ? g->item(row, 1)->text().trimmed() : QString();
    if (desc.isEmpty()) {
        avisoLucratic(QStringLiteral("Nenhum produto para deletar!"));
        return;
    }
    if (g->rowCount() == 1) {
        avisoLucratic(QStringLiteral("A venda deve possuir pelo menos um item!"));
        recalcularLinha(row);
        return;
    }
    if (ui::messageBox(QStringLiteral("Confirma exclusão do item selecionada?"), AvisoLucratic,
                       ui::MbYesNo | ui::MbIconInformation) == ui::mrYes) {
        g->removeRow(row);
        mostrarTotais();
        if (RecalculaValores_Lucrat)
            RecalculaValores_Lucrat(QString());
        return;
    }
    recalcularLinha(row);
}

bool TSLucratic::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != StringGridLucrativ)
        return QWidget::eventFilter(watched, event);
    auto *g = StringGridLucrativ;
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->isAutoRepeat() && k->key() != Qt::Key_Up && k->key() != Qt::Key_Down)
            return QWidget::eventFilter(watched, event);
        if (k->key() == Qt::Key_C && k->modifiers().testFlag(Qt::AltModifier)) {
            BTCalcPorcentagem->click();
            return true;
        }
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!k->isAutoRepeat())
                recalcularLinha(g->currentRow());
            break;
        case Qt::Key_Plus:
            // A row added here could never be filled (code, description and quantity are not editable).
            return true;
        case Qt::Key_Minus:
            if (g->currentColumn() != 4) { // a negative discount may still be typed
                excluir(g->currentRow());
                return true;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // An Enter that closes a cell's editor comes up from the editor before the typed value is in the
            // cell: the editor's closing runs the cell's rules once the value is there.
            if (QApplication::focusWidget() == g)
                enter(g->currentRow(), g->currentColumn());
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Recalculation once per key, never for the repeats of a held key.
        if (!k->isAutoRepeat() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter &&
            k->key() != Qt::Key_Minus && k->key() != Qt::Key_Plus)
            recalcularLinha(g->currentRow());
    }
    return QWidget::eventFilter(watched, event);
}

void abrirLucratividade(TFormPrincipal &F)
{
    db::Database &db = data::DM_NEW->database();
    // The tab's controls live in the window's "Custo" page, made on first use.
    auto *aba = F.TSLucratic->findChild<TSLucratic *>();
    if (!aba) {
        aba = new TSLucratic(db, sale::Lucratividade(sale::SaleSwitches::load(db), data::mw().vFormacaoPreco));
        auto *box = F.TSLucratic->layout() ? F.TSLucratic->layout() : new QVBoxLayout(F.TSLucratic);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(aba);
        // A deletion in the cost grid refreshes the main window's item count and totals by the item grid's
        // own rule; a count handed over stands in the count label.
        aba->RecalculaValores_Lucrat = [&F](const QString &n) {
            if (F.itens)
                F.itens->entry().RecalculaValores();
            if (!n.isEmpty())
                F.LabelNItens->setText(n);
        };
        QObject::connect(aba->BTCalcPorcentagem, &QPushButton::clicked, &F, [&F] { calcPorcentagem(F).abrir(); });
    }
    std::vector<QStringList> itens;
    const sale::ItemRows &g = sale::session().gradeItens;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < 6; ++c)
            l << g.cells(c, r);
        itens.push_back(l);
    }
    // While the tab is shown the screen is "LUCRATIV": Esc takes it away again.
    data::ctx().vTela = QStringLiteral("LUCRATIV");
    F.setTabShown(F.TSLucratic, true);
    F.PageControl->setCurrentWidget(F.TSLucratic);
    aba->BucarItemLucro(itens);
}

void abrirCartaoFidelidade(TFormPrincipal &F)
{
    db::Database &db = data::DM_NEW->database();
    const auto e = db.lookupRow(QStringLiteral("select first 1 DESC_CARTAO_FIDEL1, DESC_CARTAO_FIDEL2 from EMPRESA"));
    closing::abrirCartaoFidelidade(db, e ? e->text(QStringLiteral("DESC_CARTAO_FIDEL1")) : QString(),
                                   e ? e->text(QStringLiteral("DESC_CARTAO_FIDEL2")) : QString(), &F);
}

} // namespace app
