#include "printing/TFrSupri_Sang.h"
#include "data/TerminalContext.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace printing
{

namespace
{

QLineEdit *somenteLeitura(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

} // namespace

TFrSupri_Sang::TFrSupri_Sang(SupriSang::Saidas saidas, QWidget *parent) : QDialog(parent), logic(std::move(saidas))
{
    setObjectName(QStringLiteral("FrSupri_Sang"));
    setWindowTitle(QStringLiteral("Controle"));
    auto *root = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    root->addWidget(PageControl);

    TSAbertura = new QWidget;
    auto *fa = new QFormLayout(TSAbertura);
    EdValorAbertura = new QLineEdit(TSAbertura);
    fa->addRow(QStringLiteral("Valor suprimento abertura de Caixa"), EdValorAbertura);
    TSSuprimento = new QWidget;
    auto *fs = new QFormLayout(TSSuprimento);
    EdHistSup = new QLineEdit(TSSuprimento);
    EdValorSup = new QLineEdit(TSSuprimento);
    fs->addRow(QStringLiteral("Histórico:"), EdHistSup);
    fs->addRow(QStringLiteral("Valor Suprimento"), EdValorSup);
    TSSangria = new QWidget;
    auto *fg = new QFormLayout(TSSangria);
    EdHistSan = new QLineEdit(TSSangria);
    EdValorSan = new QLineEdit(TSSangria);
    fg->addRow(QStringLiteral("Histórico:"), EdHistSan);
    fg->addRow(QStringLiteral("Valor Sangria:"), EdValorSan);
    for (QLineEdit *h : {EdHistSup, EdHistSan})
        h->setMaxLength(60);
    TSNSerie = new QWidget;
    auto *vn = new QVBoxLayout(TSNSerie);
    EdFiltroSerie = new QLineEdit(TSNSerie);
    DBGridSerie = new QTableWidget(0, 4, TSNSerie);
    DBGridSerie->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Número de Série"),
                                            QStringLiteral("Data Compra"), QStringLiteral("NF Compra")});
    DBGridSerie->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridSerie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridSerie->verticalHeader()->hide();
    BTUtilizar = new QPushButton(QStringLiteral("Utilizar"), TSNSerie);
    BTSairSerie = new QPushButton(QStringLiteral("Sair"), TSNSerie);
    auto *bn = new QHBoxLayout;
    bn->addWidget(BTUtilizar);
    bn->addWidget(BTSairSerie);
    vn->addWidget(EdFiltroSerie);
    vn->addWidget(DBGridSerie);
    vn->addLayout(bn);
    PageControl->addTab(TSAbertura, QStringLiteral("Abertura"));
    PageControl->addTab(TSSuprimento, QStringLiteral("Suprimento"));
    PageControl->addTab(TSSangria, QStringLiteral("Sangria"));
    PageControl->addTab(TSNSerie, QStringLiteral("Número Série"));

    PanelRodape = new QWidget(this);
    auto *fr = new QFormLayout(PanelRodape);
    EdCaixa = somenteLeitura(PanelRodape);
    EdData = somenteLeitura(PanelRodape);
    EdHora = somenteLeitura(PanelRodape);
    EdCodFunc = somenteLeitura(PanelRodape);
    EdNomeFunc = somenteLeitura(PanelRodape);
    LbCaixa = new QLabel(QStringLiteral("Caixa"), PanelRodape);
    fr->addRow(LbCaixa, EdCaixa);
    fr->addRow(QStringLiteral("Data Abertura"), EdData);
    fr->addRow(QStringLiteral("Hora Abertura"), EdHora);
    auto *func = new QHBoxLayout;
    func->addWidget(EdCodFunc);
    func->addWidget(EdNomeFunc);
    fr->addRow(QStringLiteral("Cód. Funcionário"), func);
    root->addWidget(PanelRodape);
    BTOK = new QPushButton(QStringLiteral("OK"), this);
    BTSair = new QPushButton(QStringLiteral("Sair"), this);
    auto *bb = new QHBoxLayout;
    bb->addWidget(BTOK);
    bb->addWidget(BTSair);
    root->addLayout(bb);

    connect(EdHistSup, &QLineEdit::textEdited, this, [this](const QString &t) {
        logic.setHistoricoSup(t);
        EdHistSup->setText(logic.historicoSup);
    });
    connect(EdHistSan, &QLineEdit::textEdited, this, [this](const QString &t) {
        logic.setHistoricoSan(t);
        EdHistSan->setText(logic.historicoSan);
    });
    connect(BTOK, &QPushButton::clicked, this, [this] {
        logic.valorAbertura = EdValorAbertura->text();
        logic.valorSup = EdValorSup->text();
        logic.valorSan = EdValorSan->text();
        if (logic.BTOKClick()) {
            accept();
            return;
        }
        EdValorAbertura->setText(logic.valorAbertura);
        if (logic.foco == SupriSang::Campo::ValorAbertura)
            EdValorAbertura->setFocus();
        else if (logic.foco == SupriSang::Campo::ValorSup)
            EdValorSup->setFocus();
        else if (logic.foco == SupriSang::Campo::ValorSan)
            EdValorSan->setFocus();
        else if (logic.foco == SupriSang::Campo::HistoricoSup)
            EdHistSup->setFocus();
        else if (logic.foco == SupriSang::Campo::HistoricoSan)
            EdHistSan->setFocus();
    });
    connect(BTSair, &QPushButton::clicked, this, &TFrSupri_Sang::reject);
    connect(EdFiltroSerie, &QLineEdit::textChanged, this, [this](const QString &t) {
        logic.filtrarSeries(t);
        listarSeries();
    });
    connect(DBGridSerie, &QTableWidget::currentCellChanged, this, [this](int row) { logic.serieAtual = row; });
    connect(BTUtilizar, &QPushButton::clicked, this, [this] {
        logic.Utilizar();
        accept();
    });
    connect(BTSairSerie, &QPushButton::clicked, this, [this] {
        logic.Sair();
        QDialog::reject();
    });
}

void TFrSupri_Sang::listarSeries()
{
    QSignalBlocker block(DBGridSerie);
    DBGridSerie->setRowCount(int(logic.series.size()));
    for (int i = 0; i < int(logic.series.size()); ++i) {
        const SerieRow &s = logic.series[size_t(i)];
        DBGridSerie->setItem(i, 0, new QTableWidgetItem(s.COD_PROD));
        DBGridSerie->setItem(i, 1, new QTableWidgetItem(s.NSERIE));
        DBGridSerie->setItem(i, 2, new QTableWidgetItem(text::formatDate(s.DT_COMPRA)));
        DBGridSerie->setItem(i, 3, new QTableWidgetItem(s.NF_COMPRA));
    }
    if (logic.serieAtual >= 0)
        DBGridSerie->selectRow(logic.serieAtual);
}

void TFrSupri_Sang::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    logic.FormShow();
    for (int i = 0; i < PageControl->count(); ++i)
        PageControl->setTabVisible(i, false);
    LbCaixa->setVisible(logic.mostrarCaixa);
    EdCaixa->setVisible(logic.mostrarCaixa);
    EdCaixa->setText(logic.nCaixa);
    EdData->setText(text::formatDate(logic.data));
    EdHora->setText(text::formatTime(logic.hora));
    EdCodFunc->setText(logic.codFunc);
    EdNomeFunc->setText(logic.nomeFunc);
    const bool serie = logic.modo == QLatin1String("NSERIE");
    PanelRodape->setVisible(!serie);
    BTOK->setVisible(!serie);
    BTSair->setVisible(!serie);
    QWidget *page = logic.modo == QLatin1String("AB")   ? TSAbertura
                    : logic.modo == QLatin1String("SU") ? TSSuprimento
                    : logic.modo == QLatin1String("SA") ? TSSangria
                                                        : TSNSerie;
    PageControl->setTabVisible(PageControl->indexOf(page), true);
    PageControl->setCurrentWidget(page);
    if (serie) {
        listarSeries();
        DBGridSerie->setFocus();
    } else if (logic.modo == QLatin1String("AB")) {
        EdValorAbertura->setFocus();
    } else if (logic.modo == QLatin1String("SU")) {
        EdValorSup->setFocus();
    } else {
        EdHistSan->setFocus();
    }
}

void TFrSupri_Sang::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        QWidget *f = focusWidget();
        if (f == EdHistSup)
            EdValorSup->setFocus();
        else if (f == EdHistSan)
            EdValorSan->setFocus();
        else if (f == EdValorAbertura || f == EdValorSup || f == EdValorSan)
            BTOK->setFocus();
        else if (f == DBGridSerie)
            BTUtilizar->click();
        else if (auto *b = qobject_cast<QPushButton *>(f))
            b->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrSupri_Sang::reject()
{
    // Leaving the serial pick any other way picks nothing.
    if (logic.modo == QLatin1String("NSERIE"))
        logic.Sair();
    QDialog::reject();
}

void abrirSupriSang()
{
    TFrSupri_Sang FrSupri_Sang;
    ui::execDialog(FrSupri_Sang);
}

} // namespace printing
