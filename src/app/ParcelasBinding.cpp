#include "app/ParcelasBinding.h"
#include "app/ScreenReset.h"
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace app
{

namespace
{

const QString kZero = QStringLiteral("0,00");

QLabel *rotulo(QWidget *p, const char *name, const QString &text, int x, int y, int w = 150)
{
    auto *l = new QLabel(text, p);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, 22);
    return l;
}

template <typename E> E *campo(QWidget *p, const char *name, int x, int y, int w = 120)
{
    auto *e = new E(p);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, w, 24);
    return e;
}

QPushButton *botao(QWidget *p, const char *name, const QString &text, int x, int y)
{
    auto *b = new QPushButton(text, p);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, 110, 32);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace

ParcelasBinding::ParcelasBinding(TFormPrincipal &form) : QObject(&form), F(form)
{
    build();
}

void ParcelasBinding::build()
{
    // Instalment tab: the grid on the left, the fields on the right.
    QWidget *p = F.TabSheetContaRec;
    ui::StringGrid *g = F.StringGridContaRec;
    g->setColCount(3);
    g->setGeometry(8, 8, 380, 480);
    g->setColWidths(0, 71);
    g->setColWidths(1, 143);
    g->setColWidths(2, 139);
    g->setRowSelect(true);
    g->setEditingEnabled(false);
    const int x = 400, xe = 560;
    rotulo(p, "Label1", QStringLiteral("PRAZO"), x, 8);
    rotulo(p, "LabelQuantPag", QStringLiteral("Quantidade Pgto:"), x, 40);
    EditContRecQuantPag = campo<QLineEdit>(p, "EditContRecQuantPag", xe, 40, 60);
    rotulo(p, "LabelDiaPadrao", QStringLiteral("Dia padrão:"), x, 70);
    EDDiaPadrao = campo<QLineEdit>(p, "EDDiaPadrao", xe, 70, 60);
    LabelEnviarContRec = rotulo(p, "LabelEnviarContRec", QStringLiteral("Enviar Cont.Rec:"), x, 100);
    ComboBox1 = campo<QComboBox>(p, "ComboBox1", xe, 100, 80);
    ComboBox1->addItems({QStringLiteral("NAO"), QStringLiteral("SIM")});
    LabelEnviarContRec->hide();
    ComboBox1->hide();
    rotulo(p, "LabelDia", QStringLiteral("Dia:"), x, 140);
    EDDIA = campo<QLineEdit>(p, "EDDIA", xe, 140, 60);
    rotulo(p, "LabelData", QStringLiteral("Data:"), x, 170);
    EditContaRecData = campo<ui::DateEdit>(p, "EditContaRecData", xe, 170);
    rotulo(p, "LabelValor", QStringLiteral("Valor:"), x, 200);
    EditContaRecValor = campo<QLineEdit>(p, "EditContaRecValor", xe, 200);
    rotulo(p, "LabelTotalZuk", QStringLiteral("Total a Prazo:"), x, 250);
    LabelRecTotalZuk = rotulo(p, "LabelRecTotalZuk", kZero, xe, 250);
    rotulo(p, "LabelTotalPar", QStringLiteral("Total das Parcelas:"), x, 275);
    LabelRecTotalPar = rotulo(p, "LabelRecTotalPar", kZero, xe, 275);
    LabelDiferenca = rotulo(p, "LabelDiferenca", QStringLiteral("Diferença:"), x, 300);
    LBDiferenca = rotulo(p, "LBDiferenca", kZero, xe, 300);
    ButtonRecConcluir = botao(p, "ButtonRecConcluir", QStringLiteral("Fechar"), x, 350);
    ButtonRecCancelar = botao(p, "ButtonRecCancelar", QStringLiteral("Cancelar"), x + 130, 350);

    // Cheque tab.
    QWidget *c = F.TSCheque;
    ui::StringGrid *gc = F.StringGridCheque;
    gc->setColCount(3);
    gc->setGeometry(8, 8, 430, 480);
    gc->setColWidths(0, 122);
    gc->setColWidths(1, 173);
    gc->setColWidths(2, 117);
    gc->setRowSelect(true);
    gc->setEditingEnabled(false);
    const int xc = 450, xce = 620;
    rotulo(c, "Label2", QStringLiteral("CHEQUE"), xc, 8);
    rotulo(c, "LabelQtdeCheque", QStringLiteral("Quantidade Cheque:"), xc, 40);
    EDQtdeCheque = campo<QLineEdit>(c, "EDQtdeCheque", xce, 40, 60);
    rotulo(c, "LabelNCheque", QStringLiteral("N. Cheque:"), xc, 80);
    EDNCheque = campo<QLineEdit>(c, "EDNCheque", xce, 80);
    rotulo(c, "LabelDTCheque", QStringLiteral("Data:"), xc, 110);
    MKDTCheque = campo<ui::DateEdit>(c, "MKDTCheque", xce, 110);
    rotulo(c, "LabelVRCheque", QStringLiteral("Valor:"), xc, 140);
    EDVRCheque = campo<QLineEdit>(c, "EDVRCheque", xce, 140);
    rotulo(c, "LabelTotal_Cheque", QStringLiteral("Total do(s) Cheque(s):"), xc, 190, 165);
    LBTotal_Cheque = rotulo(c, "LBTotal_Cheque", kZero, xce, 190);
    rotulo(c, "LabelRECCheque", QStringLiteral("Total das Parcelas:"), xc, 215, 165);
    LBRECCheque = rotulo(c, "LBRECCheque", kZero, xce, 215);
    LabelDif_Cheque = rotulo(c, "LabelDif_Cheque", QStringLiteral("Diferença:"), xc, 240);
    LBDif_Cheque = rotulo(c, "LBDif_Cheque", kZero, xce, 240);
    BRRecCheque = botao(c, "BRRecCheque", QStringLiteral("Fechar"), xc, 290);
    Button6 = botao(c, "Button6", QStringLiteral("Cancelar"), xc + 130, 290);

    for (QObject *o : std::initializer_list<QObject *>{
             EditContRecQuantPag, EDDiaPadrao, ComboBox1, EDDIA, EditContaRecData, EditContaRecValor, EDQtdeCheque,
             EDNCheque, MKDTCheque, EDVRCheque, ButtonRecConcluir, ButtonRecCancelar, BRRecCheque, Button6})
        o->installEventFilter(this);
    connect(ButtonRecConcluir, &QPushButton::clicked, this, &ParcelasBinding::ButtonRecConcluirClick);
    connect(BRRecCheque, &QPushButton::clicked, this, &ParcelasBinding::ButtonRecConcluirClick);
    connect(ButtonRecCancelar, &QPushButton::clicked, this, &ParcelasBinding::ButtonRecCancelarClick);
    connect(Button6, &QPushButton::clicked, this, &ParcelasBinding::ButtonRecCancelarClick);

    for (bool cheque : {false, true}) {
        ui::StringGrid *grid = cheque ? gc : g;
        connect(grid, &ui::StringGrid::selectCell, this,
                [this, cheque](int, int row, bool *) { copiarLinha(cheque, row); });
        connect(grid, &ui::StringGrid::returnPressed, this, [this, cheque](int, int row) {
            copiarLinha(cheque, row);
            (cheque ? EDNCheque : EDDIA)->setFocus();
        });
    }
    connect(F.PageControl, &QTabWidget::currentChanged, this, [this](int) {
        QWidget *w = F.PageControl->currentWidget();
        if (w == F.TabSheetContaRec)
            TabSheetContaRecShow();
        else if (w == F.TSCheque)
            TSChequeShow();
    });
}

QDate ParcelasBinding::today() const
{
    return hoje ? hoje() : QDate::currentDate();
}

void ParcelasBinding::habilitarBotoes(bool on)
{
    for (QPushButton *b : {ButtonRecConcluir, ButtonRecCancelar, BRRecCheque, Button6})
        b->setEnabled(on);
}

void ParcelasBinding::abrirParcelas()
{
    const auto &s = sale::session();
    LabelRecTotalZuk->setText(closing::formatarValor(s.vTotalAPrazo));
    LabelRecTotalPar->setText(kZero);
    EditContRecQuantPag->setText(QStringLiteral("1"));
    EDQtdeCheque->setText(QStringLiteral("1"));
    F.setTabShown(F.TabSheetContaRec, true);
    F.PageControl->setCurrentWidget(F.TabSheetContaRec);
    // The closing tab leaves the row: its "Avançar" and payment dialog cannot be reached over the plan.
    F.setTabShown(F.TabSheetFecha, false);
    TabSheetContaRecShow();
    EditContRecQuantPag->setFocus();
    EditContRecQuantPag->selectAll(); // the number typed replaces the suggested 1
}

void ParcelasBinding::abrirCheque()
{
    const auto &s = sale::session();
    LBTotal_Cheque->setText(closing::formatarValor(s.vTotalCheque));
    LBRECCheque->setText(kZero);
    EDQtdeCheque->setText(QStringLiteral("1"));
    F.setTabShown(F.TSCheque, true);
    F.PageControl->setCurrentWidget(F.TSCheque);
    F.setTabShown(F.TabSheetFecha, false);
    TSChequeShow();
    EDQtdeCheque->setFocus();
    EDQtdeCheque->selectAll(); // the number typed replaces the suggested 1
}

void ParcelasBinding::TabSheetContaRecShow()
{
    if (!gravando_)
        habilitarBotoes(true);
    data::ctx().vTela = QStringLiteral("CONTREC");
    ui::StringGrid *g = F.StringGridContaRec;
    g->setCells(0, 0, QStringLiteral("DIAS"));
    g->setCells(1, 0, QStringLiteral("DATA"));
    g->setCells(2, 0, QStringLiteral("VALOR"));
    bool perguntar = false;
    if (envRecPerg)
        perguntar = envRecPerg();
    else if (data::DM_NEW)
        perguntar = data::DM_NEW->VerParamConfTela(QStringLiteral("ENV_REC_PERG")) == QLatin1String("SIM");
    LabelEnviarContRec->setVisible(perguntar);
    ComboBox1->setVisible(perguntar);
    if (perguntar)
        ComboBox1->setCurrentIndex(0);
}

void ParcelasBinding::TSChequeShow()
{
    data::ctx().vTela = QStringLiteral("CONTCHEQUE");
    ui::StringGrid *g = F.StringGridCheque;
    g->setCells(0, 0, QStringLiteral("Número"));
    g->setCells(1, 0, QStringLiteral("Data"));
    g->setCells(2, 0, QStringLiteral("Valor"));
}

std::vector<closing::LinhaParcela> ParcelasBinding::linhas(bool cheque) const
{
    ui::StringGrid *g = cheque ? F.StringGridCheque : F.StringGridContaRec;
    std::vector<closing::LinhaParcela> out;
    for (int r = 1; r < g->rowCount(); ++r)
        out.push_back({g->cells(0, r), g->cells(1, r), g->cells(2, r)});
    return out;
}

void ParcelasBinding::escrever(bool cheque, const closing::Geracao &ger)
{
    ui::StringGrid *g = cheque ? F.StringGridCheque : F.StringGridContaRec;
    if (ger.linhas.size() > 1)
        g->setRowCount(int(ger.linhas.size()) + 1);
    for (size_t i = 0; i < ger.linhas.size(); ++i) {
        const auto &l = ger.linhas[i];
        g->setCells(0, int(i) + 1, l.dias);
        g->setCells(1, int(i) + 1, l.data);
        g->setCells(2, int(i) + 1, l.valor);
    }
    if (!ger.totalParcelas.isEmpty())
        (cheque ? LBRECCheque : LabelRecTotalPar)->setText(ger.totalParcelas);
    if (!ger.linhas.empty() && !ger.linhas[0].data.isEmpty()) {
        g->setRow(1);
        copiarLinha(cheque, 1);
    }
    if (!ger.ok())
        ui::messageDlg(ger.aviso, ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
}

void ParcelasBinding::GeraParcelas()
{
    const auto g = closing::GeraParcelas(sale::session().vTotalAPrazo, EditContRecQuantPag->text(), EDDiaPadrao->text(),
                                         data::mw().vDiasPrazo, today());
    if (g.linhas.empty() && !g.ok()) {
        ui::messageDlg(g.aviso, ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
        return;
    }
    escrever(false, g);
}

void ParcelasBinding::GeraParcelas_Cheque()
{
    const auto g = closing::GeraParcelas_Cheque(sale::session().vTotalCheque, EDQtdeCheque->text(), today());
    if (g.linhas.empty() && !g.ok()) {
        ui::messageDlg(g.aviso, ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
        return;
    }
    escrever(true, g);
}

void ParcelasBinding::copiarLinha(bool cheque, int row)
{
    ui::StringGrid *g = cheque ? F.StringGridCheque : F.StringGridContaRec;
    if (row < 1 || row >= g->rowCount())
        return;
    if (cheque) {
        EDNCheque->setText(g->cells(0, row));
        MKDTCheque->setText(g->cells(1, row));
        EDVRCheque->setText(g->cells(2, row));
    } else {
        EDDIA->setText(g->cells(0, row));
        EditContaRecData->setText(g->cells(1, row));
        EditContaRecValor->setText(g->cells(2, row));
    }
}

void ParcelasBinding::recalcular(bool cheque)
{
    const auto soma = closing::somaValores(linhas(cheque));
    QLabel *total = cheque ? LBRECCheque : LabelRecTotalPar;
    QLabel *dif = cheque ? LBDif_Cheque : LBDiferenca;
    QLabel *rot = cheque ? LabelDif_Cheque : LabelDiferenca;
    const text::Money parte = cheque ? sale::session().vTotalCheque : sale::session().vTotalAPrazo;
    if (soma)
        total->setText(closing::formatarValor(*soma));
    const QString d = soma ? closing::formatarValor(parte - *soma) : QString();
    dif->setText(d);
    const QString cor = d == kZero ? QStringLiteral("color: black") : QStringLiteral("color: red");
    dif->setStyleSheet(cor);
    rot->setStyleSheet(cor);
}

void ParcelasBinding::limparGrades()
{
    for (ui::StringGrid *g : {F.StringGridContaRec, F.StringGridCheque}) {
        for (int r = 1; r < g->rowCount(); ++r)
            g->clearRow(r);
        g->setRowCount(2);
    }
    sale::session().parcelas.clear();
    sale::session().cheques.clear();
}

bool ParcelasBinding::tecla(QObject *w, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool up = key == Qt::Key_Up;
    ui::StringGrid *g = F.StringGridContaRec;
    ui::StringGrid *gc = F.StringGridCheque;
    if (w == EditContRecQuantPag && enter) {
        GeraParcelas();
        (ComboBox1->isVisible() ? static_cast<QWidget *>(ComboBox1) : EDDiaPadrao)->setFocus();
        return true;
    }
    if (w == EDDiaPadrao && enter) {
        GeraParcelas();
        (ComboBox1->isVisible() ? static_cast<QWidget *>(ComboBox1) : EDDIA)->setFocus();
        return true;
    }
    if (w == ComboBox1 && enter) {
        EDDIA->setFocus();
        return true;
    }
    if (w == EDDIA && enter) {
        const QString t = EDDIA->text().trimmed();
        if (!t.isEmpty()) {
            const auto dias = text::parseInteger(t);
            if (!dias || *dias < -36500 || *dias > 36500) {
                ui::messageDlg(QStringLiteral("Dia \"%1\" não é válido, VERIFIQUE!").arg(t), ui::MsgDlgType::Warning,
                               ui::MsgDlgBtn::OK);
                return true;
            }
            const QDate venc = today().addDays(*dias);
            EditContaRecData->setText(text::formatDate(venc));
            if (g->row() >= 1)
                g->setCells(0, g->row(), QString::number(today().daysTo(venc)));
        }
        EditContaRecData->setFocus();
        return true;
    }
    if (w == EDDIA && up) {
        g->setFocus();
        return true;
    }
    if (w == EditContaRecData && enter) {
        if (g->row() >= 1)
            g->setCells(1, g->row(), EditContaRecData->text());
        EditContaRecValor->setFocus();
        return true;
    }
    if (w == EditContaRecData && up) {
        EDDIA->setFocus();
        return true;
    }
    if ((w == EditContaRecValor || w == EDVRCheque) && enter) {
        const bool cheque = w == EDVRCheque;
        ui::StringGrid *grid = cheque ? gc : g;
        QLineEdit *e = static_cast<QLineEdit *>(w);
        const auto v = closing::lerValor(e->text());
        if (!v) {
            ui::messageDlg(QStringLiteral("Valor \"%1\" inválido, VERIFIQUE!").arg(e->text()), ui::MsgDlgType::Warning,
                           ui::MsgDlgBtn::OK);
            return true;
        }
        const int row = grid->row();
        if (row >= 1)
            grid->setCells(2, row, closing::formatarValor(*v));
        recalcular(cheque);
        if (row >= 1 && row + 1 < grid->rowCount()) {
            grid->setRow(row + 1);
            if (cheque) {
                copiarLinha(true, row + 1);
                EDNCheque->setFocus();
            } else {
                EDDIA->setText(grid->cells(0, row + 1));
                EDDIA->setFocus();
            }
        } else {
            (cheque ? BRRecCheque : ButtonRecConcluir)->setFocus();
        }
        return true;
    }
    if (w == EditContaRecValor && up) {
        EditContaRecData->setFocus();
        return true;
    }
    if (w == EDQtdeCheque && enter) {
        GeraParcelas_Cheque();
        EDNCheque->setFocus();
        return true;
    }
    if (w == EDNCheque && enter) {
        if (gc->row() >= 1)
            gc->setCells(0, gc->row(), EDNCheque->text());
        MKDTCheque->setFocus();
        return true;
    }
    if (w == MKDTCheque && enter) {
        if (gc->row() >= 1)
            gc->setCells(1, gc->row(), MKDTCheque->text());
        EDVRCheque->setFocus();
        return true;
    }
    if (w == EDVRCheque && up) {
        BRRecCheque->setFocus();
        return true;
    }
    if (enter && (w == ButtonRecConcluir || w == BRRecCheque || w == ButtonRecCancelar || w == Button6)) {
        static_cast<QPushButton *>(w)->click();
        return true;
    }
    return false;
}

bool ParcelasBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == EditContRecQuantPag) {
            // A new plan: the rows and the fields of the current row start empty.
            LBDiferenca->setText(kZero);
            ui::StringGrid *g = F.StringGridContaRec;
            for (int r = 1; r < g->rowCount(); ++r)
                g->clearRow(r);
            g->setRowCount(2);
            EditContaRecData->clear();
            EditContaRecValor->clear();
        } else if (watched == EDQtdeCheque) {
            EDNCheque->clear();
            MKDTCheque->clear();
            EDVRCheque->clear();
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (tecla(watched, k->key()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void ParcelasBinding::ButtonRecConcluirClick()
{
    if (gravando_)
        return;
    auto &s = sale::session();
    closing::FecharEntrada e;
    e.parcelasNaLinha = F.isTabShown(F.TabSheetContaRec);
    e.totalAPrazo = s.vTotalAPrazo;
    e.totalParcelas = LabelRecTotalPar->text();
    e.parcelas = linhas(false);
    e.totalCheque = s.vTotalCheque;
    e.totalParcelasCheque = LBRECCheque->text();
    e.cheques = linhas(true);
    e.hoje = today();
    const auto d = closing::verificarFechar(e);
    switch (d.passo) {
    case closing::FecharDecisao::Recusado:
        if (d.naParcelas && F.isTabShown(F.TabSheetContaRec))
            F.PageControl->setCurrentWidget(F.TabSheetContaRec);
        if (d.restaurarTotais) {
            LabelRecTotalZuk->setText(closing::formatarValor(s.vTotalAPrazo));
            LabelRecTotalPar->setText(kZero);
        }
        if (d.caixa)
            ui::messageBox(d.aviso, QStringLiteral("::: Aviso :::"), ui::MbOk | ui::MbIconWarning);
        else
            ui::messageDlg(d.aviso, ui::MsgDlgType::Warning, ui::MsgDlgBtn::OK);
        (d.naParcelas ? F.StringGridContaRec : F.StringGridCheque)->setFocus();
        return;
    case closing::FecharDecisao::AbrirCheque:
        abrirCheque();
        return;
    case closing::FecharDecisao::Gravar:
        break;
    }
    // The plan goes to the sale; the buttons stay off while the recording runs (a second click never
    // records twice).
    s.parcelas = !s.vTotalAPrazo.isZero() && e.parcelasNaLinha ? closing::parcelasDaGrade(e.parcelas)
                                                               : std::vector<sale::Instalment>{};
    s.cheques = s.vTotalCheque > text::Money() ? closing::chequesDaGrade(e.cheques) : std::vector<sale::Cheque>{};
    if (!gravar) {
        F.Status(QStringLiteral("A gravação da venda não está disponível nesta estação; a venda continua na tela."));
        return;
    }
    gravando_ = true;
    habilitarBotoes(false);
    try {
        gravar();
    } catch (...) {
        gravando_ = false;
        habilitarBotoes(true);
        throw;
    }
    gravando_ = false;
    habilitarBotoes(true);
}

void ParcelasBinding::ButtonRecCancelarClick()
{
    if (gravando_)
        return;
    if (ui::messageBox(QStringLiteral("Deseja voltar a tela dos itens?"), QStringLiteral("::: Aviso :::"),
                       ui::MbYesNo | ui::MbIconQuestion) != ui::mrYes)
        return;
    if (F.LabelGeralVlrPagar_NetBook)
        F.LabelGeralVlrPagar_NetBook->setText(kZero);
    limparGrades();
    for (QWidget *p : {F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque})
        F.setTabShown(p, false);
    if (auto *avancar = F.findChild<QPushButton *>(QStringLiteral("ButtonConcluir")))
        avancar->setEnabled(true);
    mostrarEntrada(F);
}

} // namespace app
