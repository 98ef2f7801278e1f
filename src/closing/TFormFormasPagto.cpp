#include "closing/TFormFormasPagto.h"
#include "platform/text/Format.h"

#include "closing/TfrPagamentoPix.h"
#include "platform/ui/Dialogs.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>

namespace closing
{

namespace
{
// Only digits, ",", "-", Backspace and Enter reach the amount fields.
bool amountKey(const QKeyEvent *k)
{
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
        k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
        k->key() == Qt::Key_Tab || k->key() == Qt::Key_Escape || k->key() == Qt::Key_Delete ||
        (k->modifiers() & Qt::ControlModifier))
        return true;
    if (t.isEmpty())
        return true;
    return t.size() == 1 && (t.at(0).isDigit() || t.at(0) == QLatin1Char(',') || t.at(0) == QLatin1Char('-'));
}

bool isEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

QLabel *label(const QString &text, QWidget *parent, int x, int y, int w = 120, int h = 20)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    return l;
}
} // namespace

TFormFormasPagto::TFormFormasPagto(db::Database &db, sale::SaleSwitches switches, FormasPagtoEntrada entrada,
                                   PagamentoPixEntrada pix, QWidget *parent)
    : QDialog(parent), regras_(db, std::move(switches), std::move(entrada)), pix_(std::move(pix))
{
    setObjectName(QStringLiteral("FormFormasPagto"));
    setWindowTitle(QStringLiteral("Formas de pagamentos"));
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(559, 544);
    setModal(true);

    ShapeFocoList = new QFrame(this);
    ShapeFocoList->setGeometry(6, 26, 208, 190);
    ShapeFocoList->setStyleSheet(QStringLiteral("border: 2px solid red;"));
    ShapeFocoList->hide();
    label(QStringLiteral("Formas de pagamento"), this, 10, 6, 200);
    ListBoxFormasPagto = new QListWidget(this);
    ListBoxFormasPagto->setObjectName(QStringLiteral("ListBoxFormasPagto"));
    ListBoxFormasPagto->setGeometry(10, 30, 200, 182);

    Label5 = label(QStringLiteral("Forma PGTO"), this, 230, 6);
    Label5->setObjectName(QStringLiteral("Label5"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(230, 30, 60, 24);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(296, 30, 250, 24);
    Edit2->setEnabled(false);

    LabelValorEM = label(QStringLiteral("Valor:"), this, 230, 66, 300);
    LabelValorEM->setObjectName(QStringLiteral("LabelValorEM"));
    ShapeFocoEdit = new QFrame(this);
    ShapeFocoEdit->setGeometry(226, 86, 208, 32);
    ShapeFocoEdit->setStyleSheet(QStringLiteral("border: 2px solid red;"));
    ShapeFocoEdit->hide();
    EditValor = new QLineEdit(this);
    EditValor->setObjectName(QStringLiteral("EditValor"));
    EditValor->setGeometry(230, 90, 200, 24);
    EditValor->setAlignment(Qt::AlignRight);

    label(QStringLiteral("Restante:"), this, 230, 130, 80);
    LabelRestante = label(QStringLiteral("0,00"), this, 310, 130, 120);
    LabelRestante->setObjectName(QStringLiteral("LabelRestante"));
    LabelRestante->setStyleSheet(QStringLiteral("color: red;"));

    DBForm_Condicao = new QTableWidget(0, 2, this);
    DBForm_Condicao->setObjectName(QStringLiteral("DBForm_Condicao"));
    DBForm_Condicao->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("DESCRICAO")});
    DBForm_Condicao->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBForm_Condicao->setSelectionMode(QAbstractItemView::SingleSelection);
    DBForm_Condicao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBForm_Condicao->setAlternatingRowColors(true);
    DBForm_Condicao->setStyleSheet(QStringLiteral("alternate-background-color: #D8EDE2;"));
    DBForm_Condicao->setGeometry(310, 115, 240, 160);
    DBForm_Condicao->hide();

    StringGridHistorico = new QTableWidget(1, 5, this);
    StringGridHistorico->setObjectName(QStringLiteral("StringGridHistorico"));
    StringGridHistorico->setGeometry(10, 230, 539, 170);
    StringGridHistorico->setEnabled(false);
    StringGridHistorico->verticalHeader()->hide();

    label(QStringLiteral("Total parcial:"), this, 10, 410, 100);
    LabelTotalParcial = label(QStringLiteral("0,00"), this, 110, 410, 120);
    LabelTotalParcial->setObjectName(QStringLiteral("LabelTotalParcial"));
    LabelVrRecebidoTitulo = label(QStringLiteral("Valor Recebido:"), this, 10, 440, 110);
    EDVrRecebido = new QLineEdit(QStringLiteral("0,00"), this);
    EDVrRecebido->setObjectName(QStringLiteral("EDVrRecebido"));
    EDVrRecebido->setGeometry(120, 438, 110, 24);
    LabelTrocoTitulo = label(QStringLiteral("TROCO"), this, 250, 440, 60);
    EDTroco = new QLineEdit(QStringLiteral("0,00"), this);
    EDTroco->setObjectName(QStringLiteral("EDTroco"));
    EDTroco->setGeometry(310, 438, 110, 24);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(230, 180, 320, 40);
    LabelVlrRecebido = label(QStringLiteral("Valor a pagar:"), Panel1, 0, 8, 100);
    LabelVlrRecebido->setObjectName(QStringLiteral("LabelVlrRecebido"));
    EditVlrRecebido = new QLineEdit(Panel1);
    EditVlrRecebido->setObjectName(QStringLiteral("EditVlrRecebido"));
    EditVlrRecebido->setGeometry(100, 6, 120, 24);
    EditVlrRecebido->setText(FormasPagto::textoValor(regras_.entrada().valorAPagar));
    Panel1->hide();
    Panel1->setEnabled(false);

    BitBtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtnConfirmar->setObjectName(QStringLiteral("BitBtnConfirmar"));
    BitBtnConfirmar->setGeometry(200, 490, 110, 36);
    BitBtnConfirmar->setEnabled(false);
    BitBtnConfirmar->setAutoDefault(false);
    BitBtnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
    BitBtnLimpar->setObjectName(QStringLiteral("BitBtnLimpar"));
    BitBtnLimpar->setGeometry(320, 490, 110, 36);
    BitBtnLimpar->setAutoDefault(false);
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    BitBtnCancelar->setGeometry(440, 490, 110, 36);
    BitBtnCancelar->setAutoDefault(false);

    for (QWidget *w : {static_cast<QWidget *>(ListBoxFormasPagto), static_cast<QWidget *>(DBForm_Condicao),
                       static_cast<QWidget *>(Edit1), static_cast<QWidget *>(EditValor),
                       static_cast<QWidget *>(EDVrRecebido), static_cast<QWidget *>(BitBtnConfirmar)})
        w->installEventFilter(this);

    connect(ListBoxFormasPagto, &QListWidget::currentRowChanged, this, [this] { carregarCondicoes(); });
    connect(BitBtnConfirmar, &QPushButton::clicked, this, &TFormFormasPagto::confirmar);
    connect(BitBtnLimpar, &QPushButton::clicked, this, [this] {
        Limpar();
        EditValor->setFocus();
    });
    connect(BitBtnCancelar, &QPushButton::clicked, this, &TFormFormasPagto::cancelar);
    auto *ctrlL = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    connect(ctrlL, &QShortcut::activated, this, [this] {
        if (BitBtnLimpar->isEnabled())
            BitBtnLimpar->click();
    });
}

TFormFormasPagto::~TFormFormasPagto() = default;

QString TFormFormasPagto::formaSelecionada() const
{
    const auto *item = ListBoxFormasPagto->currentItem();
    return item ? item->text() : QString();
}

void TFormFormasPagto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (iniciado_)
        return;
    iniciado_ = true;
    if (regras_.painelValorVisivel()) {
        Panel1->show();
        LabelVlrRecebido->setText(QStringLiteral("Valor"));
    }
    if (!regras_.condicoesVisiveis()) {
        DBForm_Condicao->hide();
        Label5->hide();
        Edit1->hide();
        Edit2->hide();
    }
    Inicializar();
}

void TFormFormasPagto::Inicializar()
{
    Limpar();
    ListBoxFormasPagto->clear();
    ListBoxFormasPagto->addItems(regras_.carregarFormas());
    if (ListBoxFormasPagto->count() > 0)
        ListBoxFormasPagto->setCurrentRow(regras_.formaInicial());
    const bool recebido = regras_.recebidoVisivel();
    LabelVrRecebidoTitulo->setVisible(recebido);
    EDVrRecebido->setVisible(recebido);
    LabelTrocoTitulo->setVisible(recebido);
    EDTroco->setVisible(recebido);
    EDVrRecebido->setText(QStringLiteral("0,00"));
    EDTroco->setText(QStringLiteral("0,00"));
    if (recebido)
        EDVrRecebido->setFocus();
    else
        ListBoxFormasPagto->setFocus();
}

void TFormFormasPagto::Limpar()
{
    regras_.Limpar();
    EDVrRecebido->clear();
    EDTroco->clear();
    EditValor->clear();
    digitacaoValor_ = {};
    digitacaoRecebido_ = {};
    mostrarLinhas();
    LabelRestante->setText(QStringLiteral("0,00"));
    BitBtnConfirmar->setEnabled(false);
}

void TFormFormasPagto::mostrarLinhas()
{
    const bool cond = regras_.condicoesVisiveis();
    StringGridHistorico->setColumnCount(cond ? 5 : 3);
    QStringList titles{QStringLiteral("ID"), QStringLiteral("Forma Pgto"), QStringLiteral("Valor"), QString(),
                       QStringLiteral("Condição Pagto")};
    StringGridHistorico->setHorizontalHeaderLabels(titles.mid(0, cond ? 5 : 3));
    const auto &linhas = regras_.linhas();
    StringGridHistorico->setRowCount(int(linhas.size()) + 1); // the empty entry row stays last
    StringGridHistorico->clearContents();
    for (int r = 0; r < int(linhas.size()); ++r)
        for (int c = 0; c < StringGridHistorico->columnCount(); ++c)
            StringGridHistorico->setItem(r, c, new QTableWidgetItem(linhas[size_t(r)][size_t(c)]));
    LabelTotalParcial->setText(FormasPagto::textoValor(regras_.SomaPagamentos()));
    LabelRestante->setText(linhas.empty() ? QStringLiteral("0,00") : FormasPagto::textoValor(regras_.restante()));
}

void TFormFormasPagto::carregarCondicoes()
{
    DBForm_Condicao->setRowCount(0);
    if (!regras_.condicoesVisiveis())
        return;
    const auto conds = regras_.condicoes(formaSelecionada());
    DBForm_Condicao->setRowCount(int(conds.size()));
    for (int r = 0; r < int(conds.size()); ++r) {
        DBForm_Condicao->setItem(r, 0, new QTableWidgetItem(conds[r].id));
        DBForm_Condicao->setItem(r, 1, new QTableWidgetItem(conds[r].descricao));
    }
    if (!conds.isEmpty())
        DBForm_Condicao->selectRow(0);
}

void TFormFormasPagto::mostrarCondicoes()
{
    carregarCondicoes();
    DBForm_Condicao->move(310, 115);
    DBForm_Condicao->show();
    DBForm_Condicao->raise();
    DBForm_Condicao->setFocus();
}

void TFormFormasPagto::escolherCondicao()
{
    const int row = DBForm_Condicao->currentRow();
    if (row >= 0) {
        Edit1->setText(DBForm_Condicao->item(row, 0)->text());
        Edit2->setText(DBForm_Condicao->item(row, 1)->text());
    }
    DBForm_Condicao->hide();
    EditValor->setFocus();
}

void TFormFormasPagto::registrarTecla(Digitacao &d, const QKeyEvent *k, bool aceita)
{
    if (k->key() == Qt::Key_Backspace)
        d.teclas.chop(1);
    else if (!k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier))
        d.teclas += k->text();
    if (!aceita)
        d.descartou = true;
}

QString TFormFormasPagto::textoDigitado(QLineEdit *campo)
{
    Digitacao &d = campo == EditValor ? digitacaoValor_ : digitacaoRecebido_;
    // Dropped keys that still make an amount (a thousands point) leave the field as it reads.
    const QString teclas = d.teclas.trimmed();
    const bool recusar = d.descartou && !teclas.isEmpty() && !text::parseAmount(teclas);
    d = {};
    return recusar ? teclas : campo->text();
}

void TFormFormasPagto::entrarValor()
{
    // The line's own checks have spoken: leaving the field after them warns no second time.
    const QScopedValueRollback<bool> proprio(focoDoDialogo_, true);
    const auto t = regras_.adicionarLinha(formaSelecionada(), Edit1->isVisible() ? Edit1->text() : QString(),
                                          Edit1->isVisible() ? Edit2->text() : QString(), textoDigitado(EditValor));
    if (t.adicionada) {
        mostrarLinhas();
        EditValor->clear();
        Edit1->clear();
        Edit2->clear();
        BitBtnConfirmar->setEnabled(regras_.podeConfirmar());
    }
    switch (t.foco) {
    case FormasPagto::Foco::Confirmar:
        BitBtnConfirmar->setFocus();
        break;
    case FormasPagto::Foco::Lista:
        ListBoxFormasPagto->setFocus();
        break;
    case FormasPagto::Foco::Valor:
        EditValor->setFocus();
        break;
    }
}

void TFormFormasPagto::receber()
{
    QString troco = EDTroco->text();
    const QString digitado = textoDigitado(EDVrRecebido);
    const QString recebido = regras_.receberValor(digitado, &troco);
    // A refused text leaves the field as it was; an accepted one is shown as read.
    if (recebido != digitado)
        EDVrRecebido->setText(recebido);
    EDTroco->setText(troco);
    ListBoxFormasPagto->setFocus();
}

void TFormFormasPagto::confirmar()
{
    if (!BitBtnConfirmar->isEnabled())
        return;
    if (!regras_.confirmar(EDVrRecebido->text(), EDTroco->text())) {
        accept();
        return;
    }
    PagamentoPixEntrada in = pix_;
    in.vValorPix = regras_.resultado().vValorPix;
    in.vPosicaoQRCodePix = regras_.entrada().vPosicaoQRCodePix;
    in.operador = regras_.entrada().operador;
    in.numeroDocumento = regras_.entrada().numeroDocumento;
    TfrPagamentoPix frm(regras_.db(), in, this);
    ui::execDialog(frm);
    regras_.resultado().vPixPago = frm.vPixPago();
    if (frm.vPixPago() == QLatin1String("S"))
        accept();
    // Otherwise the lines stay: the cashier may change the payment, confirm again or cancel.
}

void TFormFormasPagto::cancelar()
{
    regras_.cancelar();
    Limpar();
    reject();
}

void TFormFormasPagto::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        regras_.cancelarEsc();
        Limpar();
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormFormasPagto::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == EDVrRecebido)
            digitacaoRecebido_ = {};
        if (watched == ListBoxFormasPagto) {
            ShapeFocoList->show();
            Edit1->clear();
            Edit2->clear();
        } else if (watched == EditValor) {
            digitacaoValor_ = {};
            ShapeFocoEdit->show();
            // The checks run after the focus has settled, so a message box cannot re-enter them.
            QTimer::singleShot(0, this, [this] {
                if (!EditValor->hasFocus())
                    return;
                const QScopedValueRollback<bool> proprio(focoDoDialogo_, true);
                const auto aviso = regras_.prazoAviso(formaSelecionada());
                if (aviso == FormasPagto::AvisoPrazo::Desconto)
                    ListBoxFormasPagto->setFocus();
                if (aviso != FormasPagto::AvisoPrazo::Nenhum)
                    return;
                if (regras_.condicoesAoEnter() && Edit1->text().trimmed().isEmpty()) {
                    ui::messageDlg(QStringLiteral("Condição de Pagamento não informado!"), ui::MsgDlgType::Information,
                                   ui::MsgDlgBtn::OK);
                    mostrarCondicoes();
                }
            });
        } else if (watched == Edit1 && regras_.condicoesVisiveis()) {
            carregarCondicoes();
            DBForm_Condicao->move(310, 115);
            DBForm_Condicao->show();
            DBForm_Condicao->raise();
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == ListBoxFormasPagto)
            ShapeFocoList->hide();
        else if (watched == EditValor) {
            ShapeFocoEdit->hide();
            // Leaving the amount field repeats the credit checks as warnings; not when the dialog moved the
            // focus itself, nor when a box or another window took it.
            const auto motivo = static_cast<QFocusEvent *>(event)->reason();
            if (!focoDoDialogo_ && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                QTimer::singleShot(0, this, [this] {
                    const QScopedValueRollback<bool> proprio(focoDoDialogo_, true);
                    if (regras_.prazoAviso(formaSelecionada()) == FormasPagto::AvisoPrazo::Desconto)
                        ListBoxFormasPagto->setFocus();
                });
        } else if (watched == Edit1 && !DBForm_Condicao->hasFocus())
            DBForm_Condicao->hide();
    } else if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (watched == ListBoxFormasPagto && isEnter(k)) {
            LabelValorEM->setText(formaSelecionada() + QLatin1Char(':'));
            if (regras_.condicoesAoEnter())
                mostrarCondicoes();
            else if (DBForm_Condicao->isVisible())
                DBForm_Condicao->setFocus();
            else
                EditValor->setFocus();
            return true;
        }
        if (watched == DBForm_Condicao && isEnter(k)) {
            escolherCondicao();
            return true;
        }
        if (watched == Edit1 && !k->text().isEmpty() && k->key() != Qt::Key_Escape) {
            EditValor->setFocus();
            return true;
        }
        if (watched == EditValor) {
            if (isEnter(k)) {
                entrarValor();
                return true;
            }
            if (k->key() == Qt::Key_Up) {
                ListBoxFormasPagto->setFocus();
                return true;
            }
            const bool aceita = amountKey(k);
            registrarTecla(digitacaoValor_, k, aceita);
            if (!aceita)
                return true;
        }
        if (watched == EDVrRecebido) {
            if (isEnter(k)) {
                receber();
                return true;
            }
            const bool aceita = amountKey(k);
            registrarTecla(digitacaoRecebido_, k, aceita);
            if (!aceita)
                return true;
        }
        if (watched == BitBtnConfirmar && isEnter(k)) {
            confirmar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace closing
