#include "app/TfrmQuantidadePreco.h"
#include "platform/ui/Dialogs.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app
{

TfrmQuantidadePreco::TfrmQuantidadePreco(sale::QuantidadePreco &regra, TTipoQP tipo, QWidget *parent)
    : QDialog(parent), regra_(regra)
{
    setObjectName(QStringLiteral("frmQuantidadePreco"));
    setWindowTitle(QStringLiteral("Informar Valores"));
    auto *box = new QVBoxLayout(this);

    PanelLiberacao = new QFrame(this);
    PanelLiberacao->setObjectName(QStringLiteral("PanelLiberacao"));
    auto *lib = new QHBoxLayout(PanelLiberacao);
    lib->addWidget(new QLabel(QStringLiteral("Senha:"), PanelLiberacao));
    EDSenha = new QLineEdit(PanelLiberacao);
    EDSenha->setObjectName(QStringLiteral("EDSenha"));
    EDSenha->setEchoMode(QLineEdit::Password);
    lib->addWidget(EDSenha);
    PanelLiberacao->hide();
    box->addWidget(PanelLiberacao);

    pnlQuantidade = new QFrame(this);
    pnlQuantidade->setObjectName(QStringLiteral("pnlQuantidade"));
    auto *g = new QGridLayout(pnlQuantidade);
    g->addWidget(new QLabel(QStringLiteral("Quantidade :"), pnlQuantidade), 0, 0);
    EdtQuant = new QLineEdit(pnlQuantidade);
    EdtQuant->setObjectName(QStringLiteral("EdtQuant"));
    g->addWidget(EdtQuant, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Unitário :"), pnlQuantidade), 1, 0);
    EdtValorUnitario = new QLineEdit(pnlQuantidade);
    EdtValorUnitario->setObjectName(QStringLiteral("EdtValorUnitario"));
    g->addWidget(EdtValorUnitario, 1, 1);
    box->addWidget(pnlQuantidade);

    auto *botoes = new QHBoxLayout;
    BTOk = new QPushButton(QStringLiteral("OK"), this);
    BTOk->setObjectName(QStringLiteral("BTOk"));
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {BTOk, Button2}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    box->addLayout(botoes);
    setTabOrder(EDSenha, EdtQuant);
    setTabOrder(EdtQuant, EdtValorUnitario);
    setTabOrder(EdtValorUnitario, BTOk);
    setTabOrder(BTOk, Button2);

    connect(BTOk, &QPushButton::clicked, this, &TfrmQuantidadePreco::BTOkClick);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *w : std::initializer_list<QWidget *>{EDSenha, EdtQuant, EdtValorUnitario, BTOk, Button2})
        w->installEventFilter(this);

    escreverCampos();
    if (tipo == TTipoQP::tP) {
        EdtQuant->setEnabled(false);
        EdtValorUnitario->setFocus();
    } else {
        EdtQuant->setFocus();
        EdtQuant->selectAll();
    }
}

TfrmQuantidadePreco::~TfrmQuantidadePreco()
{
    for (QWidget *w : std::initializer_list<QWidget *>{EDSenha, EdtQuant, EdtValorUnitario, BTOk, Button2})
        w->removeEventFilter(this);
}

void TfrmQuantidadePreco::lerCampos()
{
    regra_.EdtQuant = EdtQuant->text();
    regra_.EdtValorUnitario = EdtValorUnitario->text();
}

void TfrmQuantidadePreco::escreverCampos()
{
    EdtQuant->setText(regra_.EdtQuant);
    EdtValorUnitario->setText(regra_.EdtValorUnitario);
}

void TfrmQuantidadePreco::aplicar(const sale::QuantidadePreco::Passo &p)
{
    escreverCampos();
    if (p.mensagem)
        sale::show(*p.mensagem);
    if (p.abrirLiberacao) {
        PanelLiberacao->show();
        pnlQuantidade->setEnabled(false);
        EDSenha->setFocus();
    }
    if (p.fecharLiberacao) {
        PanelLiberacao->hide();
        pnlQuantidade->setEnabled(true);
        EdtValorUnitario->setFocus();
    }
}

void TfrmQuantidadePreco::BTOkClick()
{
    lerCampos();
    std::optional<sale::SaleMessage> m;
    const bool ok = regra_.confirmar(&m);
    escreverCampos();
    if (!ok) {
        if (m)
            sale::show(*m);
        if (regra_.liberacaoPendente()) {
            PanelLiberacao->show();
            pnlQuantidade->setEnabled(false);
            EDSenha->setFocus();
        }
        return;
    }
    accept();
}

void TfrmQuantidadePreco::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmQuantidadePreco::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == EdtValorUnitario && pnlQuantidade->isEnabled() &&
        !PanelLiberacao->isVisible()) {
        lerCampos();
        aplicar(regra_.sairPreco());
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (watched == EDSenha) {
                const QString senha = EDSenha->text();
                EDSenha->clear();
                lerCampos();
                const auto p = regra_.senha(senha);
                aplicar(p);
                if (p.senhaRecusada)
                    EDSenha->setFocus();
                else if (!p.fecharLiberacao && !regra_.liberacaoPendente())
                    BTOk->setFocus();
                return true;
            }
            if (watched == BTOk) {
                BTOkClick();
                return true;
            }
            if (watched == Button2) {
                reject();
                return true;
            }
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app
