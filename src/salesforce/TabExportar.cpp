#include "salesforce/TabExportar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace salesforce
{

namespace
{

QPlainTextEdit *novoMemo(const char *nome, QWidget *pai)
{
    auto *m = new QPlainTextEdit(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(true);
    return m;
}

} // namespace

TabExportar::TabExportar(Exportacao &exportacao, QWidget *progresso, QWidget *exportar) : exportacao_(exportacao)
{
    auto *l = new QVBoxLayout(progresso);
    auto *topo = new QHBoxLayout;
    Button9 = new QPushButton(QStringLiteral("Enviar Servidor"), progresso);
    Button9->setObjectName(QStringLiteral("Button9"));
    CBClientes = new QCheckBox(QStringLiteral("Clientes"), progresso);
    CBClientes->setObjectName(QStringLiteral("CBClientes"));
    CBClientes->setChecked(true);
    CBProduto = new QCheckBox(QStringLiteral("Produto"), progresso);
    CBProduto->setObjectName(QStringLiteral("CBProduto"));
    CBProduto->setChecked(true);
    RBPrimeiraSinc = new QRadioButton(QString::fromUtf8("Primeira Sincronização"), progresso);
    RBPrimeiraSinc->setObjectName(QStringLiteral("RBPrimeiraSinc"));
    RBPrimeiraSinc->setAutoExclusive(false);
    RBPrimeiraSinc->hide();
    topo->addWidget(Button9);
    topo->addWidget(CBClientes);
    topo->addWidget(CBProduto);
    topo->addWidget(RBPrimeiraSinc);
    topo->addStretch();
    l->addLayout(topo);

    GroupBox2 = new QGroupBox(QStringLiteral("Modo Suporte ATIVADO"), progresso);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    {
        auto *g = new QGridLayout(GroupBox2);
        RBAlterado = new QRadioButton(QString::fromUtf8("Por Data de alteração"), GroupBox2);
        RBAlterado->setObjectName(QStringLiteral("RBAlterado"));
        RBAlterado->setChecked(true);
        RBTodos = new QRadioButton(QStringLiteral("Todos"), GroupBox2);
        RBTodos->setObjectName(QStringLiteral("RBTodos"));
        g->addWidget(RBAlterado, 0, 0);
        g->addWidget(RBTodos, 1, 0);
        g->addWidget(new QLabel(QStringLiteral("- Envia todos os Clientes"), GroupBox2), 1, 1);
        g->addWidget(new QLabel(QStringLiteral("- Envia todos os Produtos"), GroupBox2), 2, 1);
    }
    GroupBox2->hide();
    l->addWidget(GroupBox2);

    auto *barras = new QGridLayout;
    auto barra = [&](QProgressBar *&b, QLabel *&rotulo, const char *nome, const char *nomeRotulo, const QString &texto,
                     int linha) {
        b = new QProgressBar(progresso);
        b->setObjectName(QString::fromLatin1(nome));
        b->setRange(0, 100);
        b->setValue(0);
        rotulo = new QLabel(progresso);
        rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
        barras->addWidget(new QLabel(texto, progresso), linha, 0);
        barras->addWidget(b, linha, 1);
        barras->addWidget(rotulo, linha, 2);
    };
    barra(ProgressBarCliente, lbl_num_clientes, "ProgressBarCliente", "lbl_num_clientes", QStringLiteral("Clientes"),
          0);
    barra(ProgressBarProduto, lbl_num_produtos, "ProgressBarProduto", "lbl_num_produtos", QStringLiteral("Produtos"),
          1);
    barra(ProgressBarPreco, lbl_num_precos, "ProgressBarPreco", "lbl_num_precos", QString::fromUtf8("Preços"), 2);
    l->addLayout(barras);

    auto *memos = new QHBoxLayout;
    MemoClientes = novoMemo("MemoClientes", progresso);
    Memoproduto = novoMemo("Memoproduto", progresso);
    MemoPreco = novoMemo("MemoPreco", progresso);
    MemoPreco->hide();
    memos->addWidget(MemoClientes);
    memos->addWidget(Memoproduto);
    memos->addWidget(MemoPreco);
    l->addLayout(memos, 1);

    auto *le = new QVBoxLayout(exportar);
    MemoRetorno = novoMemo("MemoRetorno", exportar);
    le->addWidget(MemoRetorno);

    // Choosing "Primeira Sincronização" also chooses "Todos".
    QObject::connect(RBPrimeiraSinc, &QRadioButton::toggled, RBTodos, [this](bool on) {
        if (on)
            RBTodos->setChecked(true);
    });
}

void TabExportar::lerEscolhas()
{
    exportacao_.CBClientes = CBClientes->isChecked();
    exportacao_.CBProduto = CBProduto->isChecked();
    exportacao_.RBTodos = RBTodos->isChecked();
    if (RBPrimeiraSinc->isChecked())
        exportacao_.RBPrimeiraSincClick();
}

void TabExportar::aposEnvio()
{
    RBPrimeiraSinc->setChecked(exportacao_.RBPrimeiraSinc);
}

void TabExportar::ativarSuporte()
{
    exportacao_.modoSuporte = true;
    GroupBox2->show();
    RBPrimeiraSinc->show();
    MemoPreco->show();
    CBClientes->setChecked(false);
    CBProduto->setChecked(false);
}

void TabExportar::zerarBarras()
{
    for (QProgressBar *b : {ProgressBarCliente, ProgressBarProduto, ProgressBarPreco})
        b->setValue(0);
}

void TabExportar::limparContadores()
{
    for (QLabel *l : {lbl_num_clientes, lbl_num_produtos, lbl_num_precos})
        l->clear();
}

void TabExportar::progresso(ExportacaoView::Barra barra, int posicao, int maximo)
{
    QProgressBar *b = barra == ExportacaoView::Cliente   ? ProgressBarCliente
                      : barra == ExportacaoView::Produto ? ProgressBarProduto
                                                         : ProgressBarPreco;
    QLabel *l = barra == ExportacaoView::Cliente   ? lbl_num_clientes
                : barra == ExportacaoView::Produto ? lbl_num_produtos
                                                   : lbl_num_precos;
    b->setRange(0, std::max(maximo, 1));
    b->setValue(std::clamp(posicao, 0, std::max(maximo, 1)));
    l->setText(QString::number(maximo - posicao));
}

ExportacaoView TabExportar::view()
{
    ExportacaoView v;
    v.progresso = [this](ExportacaoView::Barra barra, int posicao, int maximo) { progresso(barra, posicao, maximo); };
    v.limparMemo = [this](ExportacaoView::Memo memo) {
        switch (memo) {
        case ExportacaoView::Clientes:
            MemoClientes->clear();
            break;
        case ExportacaoView::Produtos:
            Memoproduto->clear();
            break;
        case ExportacaoView::Precos:
            MemoPreco->clear();
            break;
        case ExportacaoView::Retorno:
            MemoRetorno->clear();
            break;
        }
    };
    return v;
}

} // namespace salesforce
