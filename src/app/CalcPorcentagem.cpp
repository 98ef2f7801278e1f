#include "app/CalcPorcentagem.h"

#include "app/GridLines.h"
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/MainWindowVars.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sale/Lucratividade.h"
#include "sale/SaleSession.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace app
{

namespace
{
QLabel *rotuloPainel(QWidget *p, const QString &texto, int x, int y, int w)
{
    auto *l = new QLabel(texto, p);
    l->setGeometry(x, y, w, 18);
    return l;
}
} // namespace

CalcPorcentagem::CalcPorcentagem(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("CalcPorcentagem"));
    QFrame *p = F.PanelCalcPorcentagem;
    p->setAutoFillBackground(true);
    rotuloPainel(p, QStringLiteral("Senha:"), 10, 12, 50);
    Edit248 = new QLineEdit(p);
    Edit248->setObjectName(QStringLiteral("Edit248"));
    Edit248->setGeometry(64, 8, 120, 24);
    Edit248->setEchoMode(QLineEdit::Password);
    BTSairf5 = new QPushButton(QStringLiteral("Sair (F5)"), p);
    BTSairf5->setObjectName(QStringLiteral("BTSairf5"));
    BTSairf5->setGeometry(200, 8, 100, 26);
    Panel5 = new QFrame(p);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFrameShape(QFrame::StyledPanel);
    Panel5->setGeometry(6, 40, 298, 74);
    LabelVenda = rotuloPainel(Panel5, {}, 8, 4, 280);
    LabelCusto = rotuloPainel(Panel5, {}, 8, 26, 280);
    LabelPercentual = rotuloPainel(Panel5, {}, 8, 48, 280);
    Panel5->hide();
    connect(BTSairf5, &QPushButton::clicked, this, [this] { BTSairf5Click(); });
    // Ahead of the window's key map (the last application filter runs first): F5 and Esc on the panel close
    // the panel and never reach the window's commands for those keys.
    qApp->installEventFilter(this);
}

void CalcPorcentagem::abrir()
{
    Panel5->hide();
    Edit248->clear();
    F.PanelCalcPorcentagem->show();
    F.PanelCalcPorcentagem->raise();
    Edit248->setFocus(Qt::OtherFocusReason);
}

void CalcPorcentagem::Edit248Enter()
{
    db::Database &db = data::DM_NEW->database();
    const auto row = db.lookupRow(QStringLiteral("select first 1 SENHAACESSO from PWSUPER"));
    const QString senha = row ? row->text(QStringLiteral("SENHAACESSO")) : QString();
    const QString digitada = Edit248->text(); // exactly as stored, blanks included
    Edit248->clear();
    if (senha.isEmpty() || digitada != senha) {
        ui::showMessage(QStringLiteral("Senha Incorreta, verifique!"));
        BTSairf5Click();
        return;
    }
    std::vector<sale::LinhaCusto> linhas;
    for (const sale::SaleLine &l : sale::session().gradeItens.linhas()) {
        if (!l.recordable())
            continue;
        linhas.push_back({int(text::parseInteger(l.codigo.trimmed()).value_or(0)), l.quantidade, l.valorUnitario});
    }
    const QString metodo = data::mw().vFormacaoPreco;
    const sale::CustoDaVenda c = sale::CalcPorcentagemVenda(db, linhas, metodo);
    if (!c.calculado) {
        LabelVenda->setText(QStringLiteral("Formação de preço \"%1\":").arg(metodo));
        LabelCusto->setText(QStringLiteral("o custo da venda é calculado só pelo SEBRAE."));
        LabelPercentual->clear();
    } else {
        LabelVenda->setText(QStringLiteral("Valor da venda: ") + text::formatFloat(u"#0.000", c.valorVenda));
        LabelCusto->setText(QStringLiteral("Custo total: ") + text::formatFloat(u"#0.000", c.custoTotal));
        LabelPercentual->setText(QStringLiteral("Custo %: ") + text::formatFloat(u"#0.000", c.percentual));
    }
    Panel5->show();
    BTSairf5->setFocus(Qt::OtherFocusReason);
}

void CalcPorcentagem::BTSairf5Click()
{
    F.PanelCalcPorcentagem->hide();
    Panel5->hide();
    // Opened from the "Custo" tab (the item tab is hidden then), the keyboard goes back to the cost grid.
    if (F.PageControl->currentWidget() == F.TSLucratic) {
        if (auto *g = F.TSLucratic->findChild<QWidget *>(QStringLiteral("StringGridLucrativ"))) {
            g->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    F.StringGridItem->setFocus(Qt::OtherFocusReason);
}

bool CalcPorcentagem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || (watched != Edit248 && watched != BTSairf5))
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_F5 || key == Qt::Key_Escape) {
        BTSairf5Click();
        return true;
    }
    if (watched == Edit248 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        try {
            Edit248Enter();
        } catch (const std::exception &e) {
            data::Tratar_Excecao(e);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

CalcPorcentagem &calcPorcentagem(TFormPrincipal &F)
{
    if (auto *c = F.findChild<CalcPorcentagem *>(QStringLiteral("CalcPorcentagem"), Qt::FindDirectChildrenOnly))
        return *c;
    return *new CalcPorcentagem(F);
}

} // namespace app
