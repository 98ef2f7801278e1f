#include "closing/TFRCartaoFidelidade.h"

#include "data/ExceptionHandler.h"
#include "platform/db/Error.h"
#include "platform/os/Clock.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace closing
{

TFRCartaoFidelidade::TFRCartaoFidelidade(db::Database &db, QWidget *parent) : QDialog(parent), regras_(db)
{
    setWindowTitle(QStringLiteral("Cartão Fidelidade"));
    auto *l = new QGridLayout(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::NoFocus);
    MaskEdit4 = new QLineEdit(this);
    MaskEdit4->setObjectName(QStringLiteral("MaskEdit4"));
    l->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 0, 0);
    l->addWidget(Edit1, 0, 1);
    l->addWidget(MaskEdit4, 0, 2, 1, 9);
    DBGrid5 = new QTableWidget(0, 5, this);
    DBGrid5->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Telefone"),
                                        QStringLiteral("Endereço"), QStringLiteral("CPF")});
    DBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid5->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid5->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid5->verticalHeader()->hide();
    DBGrid5->hide();
    l->addWidget(DBGrid5, 1, 0, 1, 11);
    LDDesc1 = new QLabel(this);
    LDDesc2 = new QLabel(this);
    l->addWidget(LDDesc1, 2, 0, 1, 11);
    l->addWidget(LDDesc2, 4, 0, 1, 11);
    // Each row of ten boxes evenly spaced under its caption.
    QHBoxLayout *linhas[2] = {new QHBoxLayout, new QHBoxLayout};
    l->addLayout(linhas[0], 3, 0, 1, 11);
    l->addLayout(linhas[1], 5, 0, 1, 11);
    for (int i = 0; i < CaixasCartao; ++i) {
        chk[size_t(i)] = new QCheckBox(QString::number(i % 10 + 1), this);
        chk[size_t(i)]->setObjectName(QStringLiteral("chk%1").arg(i + 1));
        linhas[i / 10]->addWidget(chk[size_t(i)]);
    }
    btn1 = new QPushButton(QStringLiteral("Gravar"), this);
    btn1->setAutoDefault(false);
    l->addWidget(btn1, 6, 10);
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
    MaskEdit4->installEventFilter(this);
    DBGrid5->installEventFilter(this);
}

void TFRCartaoFidelidade::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    MaskEdit4->clear();
    MaskEdit4->setFocus();
}

void TFRCartaoFidelidade::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return; // no default button: Enter never saves by accident
    QDialog::keyPressEvent(e);
}

bool TFRCartaoFidelidade::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MaskEdit4) {
        if (event->type() == QEvent::FocusIn) {
            if (!voltando_) {
                Edit1->clear();
                MaskEdit4->clear();
                DBGrid5->show();
            }
            voltando_ = false;
        } else if (event->type() == QEvent::FocusOut) {
            MaskEdit4Exit();
        } else if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (!MaskEdit4->text().isEmpty()) {
                    const int antes = buscas_;
                    DBGrid5->show();
                    DBGrid5->setFocus();
                    // The look-up runs as the focus leaves the field; when the window was not active the focus
                    // did not move, and the look-up runs here all the same.
                    if (buscas_ == antes)
                        MaskEdit4Exit();
                }
                return true;
            }
            if (k == Qt::Key_Escape) {
                reject();
                return true;
            }
        }
    } else if (watched == DBGrid5 && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Escape) {
            reject();
            return true;
        }
        // The key moves the current row first; then the customer of the row reached is taken.
        QTimer::singleShot(0, this, [this, k] {
            pegarCliente(DBGrid5->currentRow());
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                DBGrid5->hide();
                btn1->setFocus();
            }
        });
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFRCartaoFidelidade::MaskEdit4Exit()
{
    const QString texto = MaskEdit4->text().trimmed();
    if (texto.isEmpty())
        return;
    ++buscas_;
    clientes_ = regras_.buscarClientes(texto);
    DBGrid5->setRowCount(int(clientes_.size()));
    for (int r = 0; r < int(clientes_.size()); ++r) {
        const auto &c = clientes_[size_t(r)];
        const QString cs[] = {QString::number(c.codigo), c.nome, c.telefone, c.endereco, c.cpf};
        for (int i = 0; i < 5; ++i)
            DBGrid5->setItem(r, i, new QTableWidgetItem(cs[i]));
    }
    if (clientes_.empty()) {
        ui::messageBox(QStringLiteral("Cliente não encontrado!"), QStringLiteral("::: Aviso :::"),
                       ui::MbOk | ui::MbIconWarning);
        // The focus was on its way to the grid when the look-up ran: it comes back once that move is done.
        QTimer::singleShot(0, this, [this] {
            activateWindow(); // the warning had the keyboard
            if (!MaskEdit4->hasFocus()) {
                voltando_ = true;
                MaskEdit4->setFocus();
            }
            MaskEdit4->selectAll();
        });
        return;
    }
    DBGrid5->selectRow(0);
    // The first customer found is the one "Gravar" saves unless another row is picked.
    Edit1->setText(QString::number(clientes_.front().codigo));
    BuscarDados(clientes_.front().codigo);
    DBGrid5->setFocus();
}

void TFRCartaoFidelidade::pegarCliente(int row)
{
    if (row < 0 || row >= int(clientes_.size()))
        return;
    const auto &c = clientes_[size_t(row)];
    Edit1->setText(QString::number(c.codigo));
    const QSignalBlocker b(MaskEdit4);
    MaskEdit4->setText(c.nome);
    BuscarDados(c.codigo);
}

void TFRCartaoFidelidade::BuscarDados(int CodCli)
{
    const MarcasCartao m = regras_.BuscarDados(CodCli);
    for (int i = 0; i < CaixasCartao; ++i)
        chk[size_t(i)]->setChecked(m[size_t(i)]);
}

void TFRCartaoFidelidade::btn1Click()
{
    bool ok = false;
    const int codigo = Edit1->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    MarcasCartao m{};
    for (int i = 0; i < CaixasCartao; ++i)
        m[size_t(i)] = chk[size_t(i)]->isChecked();
    try {
        regras_.gravar(codigo, m, LDDesc1->text(), LDDesc2->text());
    } catch (const std::exception &e) {
        const QString motivo = data::describeError(e).message;
        data::appendLog(data::logLine(QStringLiteral("CartaoFidelidade"), motivo, os::Clock::now()));
        ui::showMessage(QStringLiteral("O cartão não foi gravado: %1").arg(motivo));
    }
    accept();
}

void abrirCartaoFidelidade(db::Database &db, const QString &desc1, const QString &desc2, QWidget *parent)
{
    TFRCartaoFidelidade frm(db, parent);
    frm.LDDesc1->setText(desc1);
    frm.LDDesc2->setText(desc2);
    ui::execDialog(frm);
}

} // namespace closing
