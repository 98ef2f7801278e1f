#include "closing/TFrVerifica_Cliente.h"

#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "sale/SaleSession.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace closing
{

namespace
{

QLineEdit *campo(QWidget *parent, QGridLayout *lay, int row, int col, const QString &rotulo, const char *nome,
                 const QString &valor)
{
    auto *l = new QLabel(rotulo, parent);
    auto *e = new QLineEdit(valor, parent);
    e->setObjectName(QString::fromLatin1(nome));
    lay->addWidget(l, row, col * 2);
    lay->addWidget(e, row, col * 2 + 1);
    return e;
}

QString dataCampo(QDate d)
{
    return d.isValid() ? text::formatDate(d) : QString();
}

} // namespace

TFrVerifica_Cliente::TFrVerifica_Cliente(db::Database &db, sale::SaleSession &sessao,
                                         const VerificacaoCliente &verificacao, sale::SaleSwitches sw,
                                         VerificaClienteContexto ctx, QWidget *parent)
    : QDialog(parent), db_(db), sessao_(sessao), sw_(std::move(sw)), ctx_(std::move(ctx)),
      remota_(db, sessao, verificacao.ficha.codigo, ctx_.codFuncZuk)
{
    setObjectName(QStringLiteral("FrVerifica_Cliente"));
    setWindowTitle(QStringLiteral("Situação do Cliente"));
    setModal(true);
    resize(760, 560);
    auto *raiz = new QVBoxLayout(this);

    const FichaCliente &f = verificacao.ficha;
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *g = new QGridLayout(Panel1);
    EDCodC = campo(Panel1, g, 0, 0, QStringLiteral("Código:"), "EDCodC", f.codigo);
    EDNome = campo(Panel1, g, 0, 1, QStringLiteral("Nome:"), "EDNome", f.nome.trimmed());
    Edit3 = campo(Panel1, g, 1, 0, QStringLiteral("DT Cadastro:"), "Edit3", dataCampo(f.dataCadastro));
    Edit4 = campo(Panel1, g, 1, 1, QStringLiteral("DT última Compra:"), "Edit4", dataCampo(f.dataCompra));
    Edit6 = campo(Panel1, g, 2, 0, QStringLiteral("Desativar:"), "Edit6", f.desativar);
    Edit7 = campo(Panel1, g, 2, 1, QStringLiteral("Limite:"), "Edit7", text::formatFloat(u"#,##0.00", f.limiteCompra));
    Edit8 = campo(Panel1, g, 3, 0, QStringLiteral("Obs:"), "Edit8", f.obs);
    Edit10 = campo(Panel1, g, 3, 1, QStringLiteral("Obs:"), "Edit10", f.obs1);
    Edit9 = campo(Panel1, g, 4, 0, QStringLiteral("Obs:"), "Edit9", f.obs2);
    Edit11 = campo(Panel1, g, 4, 1, QStringLiteral("Obs:"), "Edit11", f.obs3);
    Edit1 = campo(Panel1, g, 5, 0, QStringLiteral("Motivo Bloq.:"), "Edit1", f.obsBloq);
    Edit2 = campo(Panel1, g, 5, 1, QStringLiteral("Bloquedo:"), "Edit2", f.bloquear);
    Panel1->setEnabled(false);
    raiz->addWidget(Panel1);

    raiz->addWidget(new QLabel(QStringLiteral("Situações do Clientes"), this));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFocusPolicy(Qt::NoFocus);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFE1; color: red; font-weight: bold; }"));
    QFont mono = ListBox1->font();
    mono.setFamily(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    ListBox1->setFont(mono);
    ListBox1->addItems(verificacao.linhas);
    raiz->addWidget(ListBox1, 1);

    auto *linhaSenha = new QHBoxLayout;
    linhaSenha->addWidget(new QLabel(QStringLiteral("Senha Liberação:"), this));
    Edit89 = new QLineEdit(this);
    Edit89->setObjectName(QStringLiteral("Edit89"));
    Edit89->setEchoMode(QLineEdit::Password);
    Edit89->installEventFilter(this);
    linhaSenha->addWidget(Edit89);
    SBLiberar = new QPushButton(QStringLiteral("F5 - Solicitar Liberação"), this);
    SBLiberar->setObjectName(QStringLiteral("SBLiberar"));
    SBLiberar->setFocusPolicy(Qt::NoFocus);
    linhaSenha->addWidget(SBLiberar);
    raiz->addLayout(linhaSenha);

    PNSolicitacao = new QWidget(this);
    PNSolicitacao->setObjectName(QStringLiteral("PNSolicitacao"));
    PNSolicitacao->setAutoFillBackground(true);
    auto *pl = new QHBoxLayout(PNSolicitacao);
    PNSolicitacaoCaption = new QLabel(QStringLiteral("Aguardando..."), PNSolicitacao);
    PNSolicitacaoCaption->setObjectName(QStringLiteral("PNSolicitacaoCaption"));
    QFont big = PNSolicitacaoCaption->font();
    big.setPointSize(14);
    big.setBold(true);
    PNSolicitacaoCaption->setFont(big);
    PNSolicitacaoCaption->setWordWrap(true);
    Label3 = new QLabel(QStringLiteral("N.Solicitação: "), PNSolicitacao);
    Label3->setObjectName(QStringLiteral("Label3"));
    Button1 = new QPushButton(QStringLiteral("Cancelar"), PNSolicitacao);
    Button1->setObjectName(QStringLiteral("Button1"));
    pl->addWidget(PNSolicitacaoCaption, 1);
    pl->addWidget(Label3);
    pl->addWidget(Button1);
    raiz->addWidget(PNSolicitacao);

    connect(SBLiberar, &QPushButton::clicked, this, &TFrVerifica_Cliente::SBLiberarClick);
    connect(Button1, &QPushButton::clicked, this, [this] {
        PNSolicitacao->hide();
        Edit89->setFocus();
    });
    Timer1.setInterval(ctx_.intervaloMs);
    connect(&Timer1, &QTimer::timeout, this, &TFrVerifica_Cliente::Timer1Timer);

    // Opening: no waiting panel, no return mark, an empty password, the customer still blocked.
    PNSolicitacao->hide();
    sessao_.vTelaRetorno.clear();
    sessao_.vClienteBloqueado = QStringLiteral("S");
    Edit89->setFocus();
    Timer1.start();
}

TFrVerifica_Cliente::~TFrVerifica_Cliente()
{
    Timer1.stop();
}

void TFrVerifica_Cliente::done(int r)
{
    // A closed dialog polls nothing more.
    Timer1.stop();
    QDialog::done(r);
}

void TFrVerifica_Cliente::mostrarPainel(const QString &texto, const QColor &cor)
{
    PNSolicitacaoCaption->setText(texto);
    QPalette p = PNSolicitacaoCaption->palette();
    p.setColor(QPalette::WindowText, cor);
    PNSolicitacaoCaption->setPalette(p);
    Label3->setText(QStringLiteral("N.Solicitação: ") + QString::number(sessao_.vIdLiberacao));
    PNSolicitacao->show();
}

void TFrVerifica_Cliente::SBLiberarClick()
{
    try {
        const QDateTime agora = ctx_.agora ? ctx_.agora() : QDateTime::currentDateTime();
        bool nova = false;
        remota_.solicitar(ctx_.valor, agora, &nova);
        falhaRelatada_ = false;
        if (nova || PNSolicitacao->isHidden())
            mostrarPainel(QStringLiteral("Aguardando..."), Qt::black);
        if (!nova) {
            // The same request: its answer so far is shown again (a refusal stays on the panel).
            Timer1Timer();
            return;
        }
        if (!Timer1.isActive() && isVisible())
            Timer1.start();
    } catch (const std::exception &e) {
        if (ctx_.erro)
            ctx_.erro(e);
    }
}

void TFrVerifica_Cliente::Timer1Timer()
{
    if (PNSolicitacao->isHidden() || sessao_.vIdLiberacao <= 0)
        return;
    // The timer rests while the row is read, so a slow read never stacks ticks.
    Timer1.stop();
    try {
        const RespostaSolicitacao r = remota_.consultar();
        falhaRelatada_ = false;
        if (r.estado == EstadoSolicitacao::Autorizado) {
            PNSolicitacao->hide();
            accept();
            return;
        }
        if (r.estado == EstadoSolicitacao::NaoAutorizado)
            mostrarPainel(r.mensagem.isEmpty() ? QStringLiteral("Não Autorizado") : r.mensagem, Qt::red);
    } catch (const std::exception &e) {
        // Reported once until a poll works again; the poll goes on.
        if (!falhaRelatada_ && ctx_.erro)
            ctx_.erro(e);
        falhaRelatada_ = true;
    }
    if (isVisible())
        Timer1.start();
}

void TFrVerifica_Cliente::conferirSenha()
{
    ConferenciaSenha r;
    try {
        r = conferirSenhaLiberacao(db_, sessao_, Edit89->text(), Edit2->text(), sw_);
    } catch (const std::exception &e) {
        if (ctx_.erro)
            ctx_.erro(e);
        Edit89->clear();
        return;
    }
    if (r.fechar) {
        if (r.liberado)
            accept();
        else
            reject();
        return;
    }
    ui::messageDlg(r.mensagem, ui::MsgDlgType::Warning, ui::MsgDlgButtons{ui::MsgDlgBtn::OK});
    Edit89->clear();
    Edit89->setFocus();
}

bool TFrVerifica_Cliente::eventFilter(QObject *o, QEvent *e)
{
    if (o == Edit89 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            conferirSenha();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrVerifica_Cliente::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        sessao_.vTelaRetorno = QStringLiteral("Verifica_Cliente");
        reject();
        return;
    case Qt::Key_F5:
        SBLiberarClick();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

} // namespace closing
