#include "closing/TFRSituacaoCLiente.h"

#include "closing/VerificaCliente.h"
#include "data/ExceptionHandler.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <climits>

namespace closing
{

namespace
{

const QStringList kColunasNotas = {
    QStringLiteral("CODCLI"),      QStringLiteral("NOME"),      QStringLiteral("NNOTA"),   QStringLiteral("DATALANC"),
    QStringLiteral("DATAVENC"),    QStringLiteral("QTDEDIAPG"), QStringLiteral("VALOR"),   QStringLiteral("JUROS"),
    QStringLiteral("VALOR_JUROS"), QStringLiteral("CODFUNC"),   QStringLiteral("NTITULO"), QStringLiteral("DATABAIXA"),
    QStringLiteral("VALORINICIAL")};
const QStringList kTitulosNotas = {
    QStringLiteral("Cód."),         QStringLiteral("NOME"),       QStringLiteral("Nº Nota"),
    QStringLiteral("Data Lanç."),   QStringLiteral("Data Venc."), QStringLiteral("D. Atraso"),
    QStringLiteral("Valor"),        QStringLiteral("Juros"),      QStringLiteral("Valor+Juros"),
    QStringLiteral("Func"),         QStringLiteral("N.Titulo"),   QStringLiteral("Data Baixa"),
    QStringLiteral("Valor Inicial")};

// A cell as the grids show a column value.
QString celula(const db::Row &row, int i)
{
    const db::Value &v = row.valueAt(i);
    if (const auto *d = std::get_if<QDate>(&v))
        return text::formatDate(*d);
    if (const auto *m = std::get_if<text::Money>(&v))
        return text::formatFloat(u"#,##0.00", *m);
    return row.text(row.fieldName(i));
}

QListWidget *lista(QWidget *parent, const char *nome)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFE1; }"));
    QFont f = l->font();
    f.setFamily(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    l->setFont(f);
    l->setFocusPolicy(Qt::NoFocus);
    return l;
}

} // namespace

TFRSituacaoCLiente::TFRSituacaoCLiente(db::Database &db, int qtdeDiasBloqueio, QDate hoje, QWidget *parent)
    : QDialog(parent), db_(db), qtdeDiasBloqueio_(qtdeDiasBloqueio), hoje_(hoje.isValid() ? hoje : QDate::currentDate())
{
    setObjectName(QStringLiteral("FRSituacaoCLiente"));
    setWindowTitle(QStringLiteral("Situação do Cliente"));
    resize(980, 680);
    auto *raiz = new QVBoxLayout(this);

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    MaskEdit4 = new QLineEdit(this);
    MaskEdit4->setObjectName(QStringLiteral("MaskEdit4"));
    MaskEdit4->installEventFilter(this);
    connect(MaskEdit4, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = MaskEdit4->cursorPosition();
        if (t != t.toUpper()) {
            MaskEdit4->setText(t.toUpper());
            MaskEdit4->setCursorPosition(pos);
        }
    });
    busca->addWidget(MaskEdit4, 1);
    EDCodC = new QLineEdit(this);
    EDCodC->setObjectName(QStringLiteral("EDCodC"));
    EDCodC->setEnabled(false);
    EDCodC->setMaximumWidth(90);
    EDNome = new QLineEdit(this);
    EDNome->setObjectName(QStringLiteral("EDNome"));
    EDNome->installEventFilter(this);
    busca->addWidget(EDCodC);
    busca->addWidget(EDNome, 2);
    BTBusca = new QPushButton(QStringLiteral("Buscar"), this);
    BTBusca->setObjectName(QStringLiteral("BTBusca"));
    BTBusca->hide();
    connect(BTBusca, &QPushButton::clicked, this, &TFRSituacaoCLiente::BTBuscaClick);
    busca->addWidget(BTBusca);
    raiz->addLayout(busca);

    DBGrid5 = new QTableWidget(this);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid5->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid5->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid5->setAlternatingRowColors(true);
    DBGrid5->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: #D8EDE2; }"));
    DBGrid5->verticalHeader()->hide();
    DBGrid5->installEventFilter(this);
    DBGrid5->hide();
    connect(DBGrid5, &QTableWidget::currentCellChanged, this, [this] { AlimentarCampos(); });
    raiz->addWidget(DBGrid5, 2);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *form = new QFormLayout(Panel3);
    auto campo = [&](const QString &rotulo) {
        auto *e = new QLineEdit(Panel3);
        form->addRow(rotulo, e);
        return e;
    };
    EdDataCadastro = campo(QStringLiteral("DT Cadastro:"));
    EdDataCompra = campo(QStringLiteral("DT última Compra:"));
    EdBloquear = campo(QStringLiteral("Bloqueado:"));
    EdDesativar = campo(QStringLiteral("Desativar:"));
    EdLimite = campo(QStringLiteral("Limite:"));
    for (auto &e : EdObs)
        e = campo(QStringLiteral("Obs:"));
    EdObsBloq = campo(QStringLiteral("Motivo Bloq.:"));
    Panel3->setEnabled(false);
    raiz->addWidget(Panel3);

    auto *listas = new QHBoxLayout;
    ListBox1 = lista(this, "ListBox1");
    ListBox2 = lista(this, "ListBox2");
    listas->addWidget(ListBox1);
    listas->addWidget(ListBox2);
    raiz->addLayout(listas, 2);

    raiz->addWidget(new QLabel(QStringLiteral("Notas Quitadas"), this));
    DBGrid1 = new QTableWidget(0, kColunasNotas.size(), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setHorizontalHeaderLabels(kTitulosNotas);
    DBGrid1->horizontalHeaderItem(5)->setForeground(Qt::red);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(DBGrid1, 2);

    lerChave();
    MaskEdit4->clear();
    MaskEdit4->setFocus();
}

void TFRSituacaoCLiente::lerChave()
{
    // Read directly when the window opens; a failure leaves the switch empty.
    try {
        sw_ = sale::SaleSwitches::load(db_);
    } catch (const std::exception &) {
        ui::messageBox(QStringLiteral("Erro ao buscar parâmetro do ConfTela!"), QStringLiteral("::: Aviso :::"),
                       ui::MbOk | ui::MbIconError);
        sw_ = {};
    }
    razSocial_ = sw_.isSim(QStringLiteral("ZUK_PES_CLIENTE"));
}

void TFRSituacaoCLiente::iniciarBusca()
{
    ListBox1->clear();
    ListBox2->clear();
    DBGrid1->setRowCount(0);
    codCli_.clear();
    data::ctx().vCodCliSituacao.clear();
    EDCodC->clear();
    EDNome->clear();
    for (QLineEdit *e : {EdDataCadastro, EdDataCompra, EdBloquear, EdDesativar, EdLimite, EdObsBloq})
        e->clear();
    for (auto *e : EdObs)
        e->clear();
}

bool TFRSituacaoCLiente::pesquisar()
{
    const QString texto = MaskEdit4->text().trimmed();
    if (texto.isEmpty())
        return false;
    if (texto == QStringLiteral("AVISTA") || texto == QStringLiteral("99999")) {
        EDNome->clear();
        return false;
    }
    iniciarBusca();
    Panel3->show();
    const QString nome = razSocial_ ? QStringLiteral("RAZSOCIAL") : QStringLiteral("NOME");
    const QString base = QStringLiteral("select CODIGO, %1 as CLIENTE, TELEFONE, ENDERECO, CPF, OBS, OBS1, OBS2, OBS3, "
                                        "OBSBLOQ, BLOQUEAR, DATACADASTRO, DATACOMPRA, DESATIVAR, LIMITECOMPRA, NOME "
                                        "from CLIENTES where (DESATIVAR is null or DESATIVAR <> 'SIM') ")
                             .arg(nome);
    std::vector<db::Row> linhas;
    try {
        auto tx = db_.begin(db::TxKind::ReadCommittedReadOnly);
        std::optional<db::Cursor> cur;
        if (texto.at(0).isDigit()) {
            const auto cod = text::parseInteger(texto);
            if (cod && *cod >= 0 && *cod <= INT32_MAX)
                cur.emplace(tx.query(base + QStringLiteral("and CODIGO = :C"), {{"C", int(*cod)}}));
        } else {
            cur.emplace(
                tx.query(base + QStringLiteral("and %1 starting with :N order by %1").arg(nome), {{"N", texto}}));
        }
        while (cur && cur->next())
            linhas.push_back(cur->row());
        tx.commit();
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return false;
    }
    DBGrid5->clear();
    DBGrid5->setColumnCount(5);
    DBGrid5->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("TELEFONE"),
                                        QStringLiteral("ENDERECO"), QStringLiteral("CPF")});
    DBGrid5->setRowCount(int(linhas.size()));
    const QStringList cols = {QStringLiteral("CODIGO"), QStringLiteral("CLIENTE"), QStringLiteral("TELEFONE"),
                              QStringLiteral("ENDERECO"), QStringLiteral("CPF")};
    for (int r = 0; r < int(linhas.size()); ++r) {
        for (int c = 0; c < cols.size(); ++c)
            DBGrid5->setItem(r, c, new QTableWidgetItem(linhas[r].text(cols[c])));
        // The record fields of each row ride on its first cell.
        auto *it = DBGrid5->item(r, 0);
        const db::Row &row = linhas[r];
        it->setData(Qt::UserRole,
                    QStringList{row.text(QStringLiteral("NOME")), row.text(QStringLiteral("OBS")),
                                row.text(QStringLiteral("OBS1")), row.text(QStringLiteral("OBS2")),
                                row.text(QStringLiteral("OBS3")), row.text(QStringLiteral("OBSBLOQ")),
                                text::formatDate(row.date(QStringLiteral("DATACADASTRO"))),
                                row.isNull(QStringLiteral("DATACOMPRA"))
                                    ? QString()
                                    : text::formatDate(row.date(QStringLiteral("DATACOMPRA"))),
                                row.text(QStringLiteral("BLOQUEAR")), row.text(QStringLiteral("DESATIVAR")),
                                text::formatFloat(u"#,##0.00", row.money(QStringLiteral("LIMITECOMPRA")))});
    }
    if (linhas.empty()) {
        DBGrid5->hide();
        ui::messageDlg(QStringLiteral("Cliente não encontrado!"), ui::MsgDlgType::Warning,
                       ui::MsgDlgButtons{ui::MsgDlgBtn::OK});
        MaskEdit4->setFocus();
        return false;
    }
    DBGrid5->show();
    DBGrid5->setCurrentCell(0, 0);
    DBGrid5->setFocus();
    AlimentarCampos();
    return true;
}

void TFRSituacaoCLiente::AlimentarCampos()
{
    const int r = DBGrid5->currentRow();
    if (r < 0 || !DBGrid5->item(r, 0))
        return;
    const QStringList f = DBGrid5->item(r, 0)->data(Qt::UserRole).toStringList();
    if (f.size() < 11)
        return;
    codCli_ = DBGrid5->item(r, 0)->text();
    data::ctx().vCodCliSituacao = codCli_;
    EDCodC->setText(codCli_);
    EDNome->setText(f[0].trimmed().left(40));
    for (int i = 0; i < 4; ++i)
        EdObs[i]->setText(f[1 + i]);
    EdObsBloq->setText(f[5]);
    EdDataCadastro->setText(f[6]);
    EdDataCompra->setText(f[7]);
    EdBloquear->setText(f[8]);
    EdDesativar->setText(f[9]);
    EdLimite->setText(f[10]);
}

void TFRSituacaoCLiente::BTBuscaClick()
{
    if (codCli_.isEmpty())
        return;
    const RelatorioSituacao r = relatorioSituacao(db_, codCli_, sw_, qtdeDiasBloqueio_, hoje_);
    ListBox1->clear();
    ListBox1->addItems(r.listBox1);
    ListBox2->clear();
    ListBox2->addItems(r.listBox2);
    DBGrid1->setRowCount(0);
    try {
        auto tx = db_.begin(db::TxKind::ReadCommittedReadOnly);
        auto cur = tx.query(QStringLiteral("select %1 from NOTAS_PG where CODCLI = :C order by DATAVENC desc")
                                .arg(kColunasNotas.join(QStringLiteral(", "))),
                            {{"C", codCli_.toInt()}});
        while (cur.next()) {
            const int row = DBGrid1->rowCount();
            DBGrid1->insertRow(row);
            for (int c = 0; c < kColunasNotas.size(); ++c)
                DBGrid1->setItem(row, c, new QTableWidgetItem(celula(cur.row(), c)));
        }
        tx.commit();
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
}

bool TFRSituacaoCLiente::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && o == EDNome) {
        // Entering the name field shows the search again.
        MaskEdit4->show();
        MaskEdit4->setFocus();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const int k = static_cast<QKeyEvent *>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (k == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (o == MaskEdit4 && enter) {
        pesquisar();
        return true;
    }
    if (o == DBGrid5 && enter) {
        DBGrid5->hide();
        MaskEdit4->hide();
        BTBuscaClick();
        EDNome->clearFocus();
        setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void abrirSituacaoCliente(db::Database &db, int qtdeDiasBloqueio, QWidget *parent)
{
    auto w = std::make_unique<TFRSituacaoCLiente>(db, qtdeDiasBloqueio, QDate(), parent);
    ui::execDialog(*w);
}

} // namespace closing
