#include "data/TFrMultEmp.h"
#include "platform/os/Paths.h"
#include "platform/ui/Dialogs.h"
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

namespace data
{

TFrMultEmp::TFrMultEmp(QString registerPath, QWidget *parent) : QDialog(parent), logic(std::move(registerPath))
{
    setObjectName(QStringLiteral("FrMultEmp"));
    setWindowTitle(QStringLiteral("TROB ZUK"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(602, 312);

    PageControl = new QTabWidget(this);
    auto *root = new QVBoxLayout(this);
    root->addWidget(PageControl);

    TSConexao = new QWidget;
    auto *lc = new QGridLayout(TSConexao);
    DBGrid1 = new QTableWidget(0, 2, TSConexao);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("RAZÃO SOCIAL")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    lc->addWidget(DBGrid1, 0, 0, 1, 3);
    LbAguarde = new QLabel(QStringLiteral("Aguarde..."), TSConexao);
    LbConectando = new QLabel(QStringLiteral("Conectando ao banco de dados"), TSConexao);
    LbAguarde->hide();
    LbConectando->hide();
    lc->addWidget(LbAguarde, 1, 0);
    lc->addWidget(LbConectando, 1, 1);
    BTConectar = new QPushButton(QStringLiteral("Co&nectar >>"), TSConexao);
    Button2 = new QPushButton(QStringLiteral("C&onfigurar"), TSConexao);
    BTCancelarMEmp = new QPushButton(QStringLiteral("&Cancelar"), TSConexao);
    auto *bc = new QHBoxLayout;
    bc->addWidget(BTConectar);
    bc->addWidget(Button2);
    bc->addWidget(BTCancelarMEmp);
    lc->addLayout(bc, 2, 0, 1, 3);

    TSConfigurar = new QWidget;
    auto *lf = new QGridLayout(TSConfigurar);
    LbSenha = new QLabel(QStringLiteral("Senha:"), TSConfigurar);
    EdSenha = new QLineEdit(TSConfigurar);
    EdSenha->setEchoMode(QLineEdit::Password);
    lf->addWidget(LbSenha, 0, 0);
    lf->addWidget(EdSenha, 0, 1);
    BTIncluir = new QPushButton(QStringLiteral("Incluir"), TSConfigurar);
    BTAltera = new QPushButton(QStringLiteral("Altera"), TSConfigurar);
    BTExcluir = new QPushButton(QStringLiteral("Excluir"), TSConfigurar);
    BTVoltar = new QPushButton(QStringLiteral("Voltar"), TSConfigurar);
    auto *bf = new QHBoxLayout;
    for (QPushButton *b : {BTIncluir, BTAltera, BTExcluir, BTVoltar})
        bf->addWidget(b);
    lf->addLayout(bf, 1, 0, 1, 3);
    PanelEdicao = new QWidget(TSConfigurar);
    auto *le = new QGridLayout(PanelEdicao);
    EdRazao = new QLineEdit(PanelEdicao);
    EdCaminho = new QLineEdit(PanelEdicao);
    BTProcurar = new QPushButton(QStringLiteral("..."), PanelEdicao);
    EdIP = new QLineEdit(PanelEdicao);
    le->addWidget(new QLabel(QStringLiteral("Razão Social"), PanelEdicao), 0, 0);
    le->addWidget(EdRazao, 0, 1, 1, 2);
    le->addWidget(new QLabel(QStringLiteral("Caminho TROB"), PanelEdicao), 1, 0);
    le->addWidget(EdCaminho, 1, 1);
    le->addWidget(BTProcurar, 1, 2);
    le->addWidget(new QLabel(QStringLiteral("IP"), PanelEdicao), 2, 0);
    le->addWidget(EdIP, 2, 1, 1, 2);
    BTOK = new QPushButton(QStringLiteral("OK"), PanelEdicao);
    BTCancelar = new QPushButton(QStringLiteral("Cancelar"), PanelEdicao);
    auto *be = new QHBoxLayout;
    be->addWidget(BTOK);
    be->addWidget(BTCancelar);
    le->addLayout(be, 3, 0, 1, 3);
    lf->addWidget(PanelEdicao, 2, 0, 1, 3);

    PageControl->addTab(TSConexao, QStringLiteral("Conexão"));
    PageControl->addTab(TSConfigurar, QStringLiteral("Configurar"));

    connect(EdRazao, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = EdRazao->cursorPosition();
        EdRazao->setText(t.toUpper());
        EdRazao->setCursorPosition(pos);
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { BTConectarClick(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) { logic.selecionada = row; });
    connect(BTConectar, &QPushButton::clicked, this, &TFrMultEmp::BTConectarClick);
    connect(BTCancelarMEmp, &QPushButton::clicked, this, &TFrMultEmp::BTCancelarMEmpClick);
    connect(Button2, &QPushButton::clicked, this, [this] {
        logic.configurar();
        refresh();
        if (!logic.desbloqueado) {
            EdSenha->clear();
            EdSenha->setFocus();
        } else {
            BTAltera->setFocus();
        }
    });
    connect(BTIncluir, &QPushButton::clicked, this, [this] {
        logic.incluir();
        refresh();
        EdRazao->setFocus();
    });
    connect(BTAltera, &QPushButton::clicked, this, [this] {
        logic.altera();
        refresh();
        EdRazao->setFocus();
    });
    connect(BTExcluir, &QPushButton::clicked, this, [this] {
        logic.excluir();
        refresh();
    });
    connect(BTVoltar, &QPushButton::clicked, this, [this] {
        logic.voltar();
        refresh();
    });
    connect(BTOK, &QPushButton::clicked, this, [this] {
        toLogic();
        logic.ok();
        refresh();
    });
    connect(BTCancelar, &QPushButton::clicked, this, [this] {
        logic.cancelarEdicao();
        refresh();
    });
    connect(BTProcurar, &QPushButton::clicked, this, [this] {
        toLogic();
        QFileDialog dlg(this, QStringLiteral("Localize o banco de dados do TROB"),
                        QDir::current().filePath(QStringLiteral("dados")));
        dlg.setDefaultSuffix(QStringLiteral("FDB"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (ui::execDialog(dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            logic.arquivoEscolhido(dlg.selectedFiles().constFirst());
        refresh();
    });
    refresh();
}

void TFrMultEmp::toLogic()
{
    logic.setRazao(EdRazao->text());
    logic.caminho = EdCaminho->text();
    logic.ip = EdIP->text();
}

void TFrMultEmp::refresh()
{
    const bool conexao = logic.pagina == MultEmpPicker::Pagina::Conexao;
    PageControl->setTabVisible(0, conexao);
    PageControl->setTabVisible(1, !conexao);
    PageControl->setCurrentIndex(conexao ? 0 : 1);

    const auto &rows = logic.empresas();
    {
        QSignalBlocker block(DBGrid1);
        DBGrid1->setRowCount(int(rows.size()));
        for (int i = 0; i < int(rows.size()); ++i) {
            DBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(rows[size_t(i)].id)));
            DBGrid1->setItem(i, 1, new QTableWidgetItem(rows[size_t(i)].razao));
        }
        if (logic.selecionada >= 0)
            DBGrid1->selectRow(logic.selecionada);
    }

    LbSenha->setVisible(!logic.desbloqueado);
    EdSenha->setVisible(!logic.desbloqueado);
    const bool editando = logic.painelEdicao;
    PanelEdicao->setEnabled(logic.desbloqueado);
    EdRazao->setEnabled(editando);
    EdCaminho->setEnabled(editando);
    EdIP->setEnabled(editando);
    BTProcurar->setEnabled(editando);
    BTIncluir->setEnabled(logic.desbloqueado && !editando);
    BTAltera->setEnabled(logic.desbloqueado && !editando);
    BTExcluir->setEnabled(logic.desbloqueado && !editando);
    BTVoltar->setEnabled(logic.desbloqueado && !editando);
    BTOK->setEnabled(editando);
    BTCancelar->setEnabled(editando);
    EdRazao->setText(logic.razao);
    EdCaminho->setText(logic.caminho);
    EdIP->setText(logic.ip);
}

void TFrMultEmp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    logic.carregar();
    refresh();
    DBGrid1->setFocus();
}

void TFrMultEmp::BTConectarClick()
{
    const auto caminho = logic.conectar();
    if (!caminho)
        return;
    LbAguarde->show();
    LbConectando->show();
    LbAguarde->repaint();
    LbConectando->repaint();
    vCaminhoEscolhido = *caminho;
    accept();
}

void TFrMultEmp::BTCancelarMEmpClick()
{
    cancelado = true;
    reject();
}

void TFrMultEmp::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape) {
        BTCancelarMEmpClick();
        return;
    }
    if (enter && logic.pagina == MultEmpPicker::Pagina::Conexao) {
        BTConectarClick();
        return;
    }
    if (enter && logic.pagina == MultEmpPicker::Pagina::Configurar) {
        if (!logic.desbloqueado) {
            const QString typed = EdSenha->text();
            EdSenha->clear(); // the typed password is not kept in the window
            if (logic.senha(typed)) {
                refresh();
                BTAltera->setFocus();
            }
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

QString escolherEmpresa()
{
    TFrMultEmp FrMultEmp(os::multiEmpDb());
    ui::execDialog(FrMultEmp);
    if (FrMultEmp.vCaminhoEscolhido.isEmpty()) {
        // Cancel ends the program at once, as it always has (nothing is open yet).
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return FrMultEmp.vCaminhoEscolhido;
}

} // namespace data
