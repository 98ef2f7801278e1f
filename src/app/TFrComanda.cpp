#include "app/TFrComanda.h"
#include "app/ItemEntryBinding.h"
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sale/ItemEntry.h"
#include "sale/ItemGridCells.h"
#include "sale/SaleSession.h"
#include "sale/ZukAberto.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app
{

namespace
{
const char *const kSabores[] = {"",
                                "ABACAXI",
                                "ABACAXI AO VINHO",
                                "AMEIXA",
                                "AMENDOIM",
                                "BANANA CARAMELADA",
                                "CEREJA",
                                "CÉU AZUL",
                                "CHOCOLATE",
                                "CHOCOLATE BRANCO",
                                "CHOCOMENTA",
                                "COCO",
                                "CREME",
                                "CREME AO RUM",
                                "CREME COM PASSAS AO RUM",
                                "DANETTE",
                                "FLOCOS",
                                "FLORESTA NEGRA",
                                "FRUTAS DEL BOSCO",
                                "LAKA",
                                "LEITE CONDENSADO",
                                "MILHO VERDE",
                                "MORANGO",
                                "MOUSSE DE LIMÃO",
                                "MOUSSE DE MARACUJA",
                                "OURO BRANCO",
                                "PASSAS AO RUM",
                                "PISTACHE",
                                "PRESTÍGIO",
                                "ROMEU & JULIETA",
                                "TENSAÇÃO",
                                "TORTA ALEMÃ",
                                "UVA"};

// Typed text kept in upper case, the cursor where it was.
void maiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t == t.toUpper())
            return;
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
}

template <typename W> W *nomeado(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// The check boxes of a group, `porLinha` to a row, named prefix1, prefix2, ...
template <size_t N>
void caixas(std::array<QCheckBox *, N> &out, QGroupBox *g, QGridLayout *l, const char *prefixo,
            const std::array<const char *, N> &legendas, int porLinha, int linha0 = 0)
{
    for (size_t i = 0; i < N; ++i) {
        out[i] = nomeado(new QCheckBox(QString::fromUtf8(legendas[i]), g),
                         QString::fromLatin1(prefixo) + QString::number(i + 1));
        l->addWidget(out[i], linha0 + int(i) / porLinha, int(i) % porLinha);
    }
}

template <size_t N> void marcarTodos(const std::array<QCheckBox *, N> &grupo, bool marcado)
{
    for (QCheckBox *c : grupo)
        c->setChecked(marcado);
}
} // namespace

TFrComanda::TFrComanda(db::Database &db, sale::ItemGridCells &grade, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), db_(db), grade_(grade)
{
    setObjectName(QStringLiteral("FrComanda"));
    setWindowTitle(QStringLiteral("Comanda"));
    setModal(true);
    build();
}

void TFrComanda::build()
{
    auto *raiz = new QHBoxLayout(this);
    auto *principal = new QVBoxLayout;
    raiz->addLayout(principal, 1);

    // Header.
    auto *cab = nomeado(new QGroupBox(this), QStringLiteral("PanelCabecalho"));
    auto *lc = new QGridLayout(cab);
    Edit1 = nomeado(new QLineEdit(cab), QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    MaskEdit1 = nomeado(new QLineEdit(cab), QStringLiteral("MaskEdit1"));
    MaskEdit1->setEnabled(false);
    MaskEdit1->setFixedWidth(100);
    Label1 = nomeado(new QLabel(QStringLiteral("N. Mesa:"), cab), QStringLiteral("Label1"));
    Edit2 = nomeado(new QLineEdit(cab), QStringLiteral("Edit2"));
    Edit2->setFixedWidth(58);
    Edit3 = nomeado(new QLineEdit(cab), QStringLiteral("Edit3"));
    Edit3->setFixedWidth(160);
    Edit4 = nomeado(new QLineEdit(cab), QStringLiteral("Edit4"));
    RadioButton1 = nomeado(new QRadioButton(QStringLiteral("AQUI"), cab), QStringLiteral("RadioButton1"));
    RadioButton2 = nomeado(new QRadioButton(QStringLiteral("ENTREGAR"), cab), QStringLiteral("RadioButton2"));
    RadioButton1->setChecked(true);
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4})
        maiusculas(e);
    lc->addWidget(new QLabel(QStringLiteral("Nome:"), cab), 0, 0);
    lc->addWidget(Edit1, 0, 1, 1, 3);
    lc->addWidget(new QLabel(QStringLiteral("Data:"), cab), 0, 4);
    lc->addWidget(MaskEdit1, 0, 5);
    lc->addWidget(RadioButton1, 0, 6);
    lc->addWidget(RadioButton2, 0, 7);
    lc->addWidget(Label1, 1, 0);
    auto *mesa = new QHBoxLayout;
    mesa->addWidget(Edit2);
    mesa->addStretch(1);
    lc->addLayout(mesa, 1, 1, 1, 3);
    lc->addWidget(new QLabel(QStringLiteral("Telefone:"), cab), 1, 4);
    lc->addWidget(Edit3, 1, 5, 1, 3);
    lc->addWidget(new QLabel(QStringLiteral("OBS:"), cab), 2, 0);
    lc->addWidget(Edit4, 2, 1, 1, 7);
    principal->addWidget(cab);

    auto *opcoes = new QGridLayout;
    principal->addLayout(opcoes, 1);

    // "AÇAI": one size.
    auto *gAcai = nomeado(new QGroupBox(QStringLiteral("AÇAI"), this), QStringLiteral("PanelAcai"));
    auto *la = new QGridLayout(gAcai);
    const std::array<const char *, 8> tamanhos{
        "200ML", "300ML", "400ML", "500ML", "700ML", "1 LITRO", "AÇAI NA TIGELA 500ML", "AÇAI FITNES"};
    const std::array<const char *, 8> nomesTamanho{"RB200ML", "RB300ML", "RB400ML",  "RB500ML",
                                                   "RB700ML", "RB1LT",   "RBTIGELA", "RBFITNES"};
    for (size_t i = 0; i < tamanhos.size(); ++i) {
        RBTamanho[i] =
            nomeado(new QRadioButton(QString::fromUtf8(tamanhos[i]), gAcai), QString::fromLatin1(nomesTamanho[i]));
        la->addWidget(RBTamanho[i], int(i), 0);
    }
    opcoes->addWidget(gAcai, 0, 0);

    auto *gComple = nomeado(new QGroupBox(QStringLiteral("COMPLEMENTO GRÁTIS"), this), QStringLiteral("PanelComple"));
    auto *lco = new QGridLayout(gComple);
    caixas<10>(COMPLE, gComple, lco, "COMPLE",
               {"AMENDOIM PICADO", "BANANA", "GRANULADO", "GOTAS DE CHOCOLATE", "FLOCO DE ARROZ", "GRANOLA",
                "LEITE CONDENSADO", "LEITE EM PÓ", "MEL", "PAÇOCA"},
               2);
    CBTodosComple = nomeado(new QCheckBox(QStringLiteral("Todos"), gComple), QStringLiteral("CBTodosComple"));
    lco->addWidget(CBTodosComple, 5, 0);
    opcoes->addWidget(gComple, 0, 1);

    auto *gAdic = nomeado(new QGroupBox(QStringLiteral("ADICIONAIS"), this), QStringLiteral("PanelAdicionais"));
    auto *lad = new QGridLayout(gAdic);
    caixas<12>(CBADICIONA, gAdic, lad, "CBADICIONA",
               {"CHANTILLY", "MANGA", "UVA", "MOUSSE DE MARACUJA", "CONFETE", "KIWI", "MORANGO", "MOUSSE DE NINHO",
                "MOUSSE DE MORANGO", "NUTELLA", "SORVETE", "OVOMALTINE"},
               2);
    CBTodosAdicionai = nomeado(new QCheckBox(QStringLiteral("Todos"), gAdic), QStringLiteral("CBTodosAdicionai"));
    lad->addWidget(CBTodosAdicionai, 6, 0);
    opcoes->addWidget(gAdic, 0, 2);

    auto *gTacas = nomeado(new QGroupBox(QStringLiteral("TAÇAS ESPECIAIS"), this), QStringLiteral("PanelTacas"));
    auto *lt = new QGridLayout(gTacas);
    auto *tamanhoTaca = new QWidget(gTacas);
    auto *ltt = new QHBoxLayout(tamanhoTaca);
    ltt->setContentsMargins(0, 0, 0, 0);
    Taca300 = nomeado(new QRadioButton(QStringLiteral("300ML"), tamanhoTaca), QStringLiteral("Taca300"));
    Taca500 = nomeado(new QRadioButton(QStringLiteral("500ML"), tamanhoTaca), QStringLiteral("Taca500"));
    ltt->addWidget(Taca300);
    ltt->addWidget(Taca500);
    lt->addWidget(tamanhoTaca, 0, 0);
    caixas<6>(CBTacas, gTacas, lt, "CBTacas",
              {"FERRERO ROCHER", "FRAPUCCINO", "FONDUE AO SORVETE", "SUNDAE", "FREAKSHAKE", "TAÇA RAFFAELLO"}, 1, 1);
    CBTodosTacas = nomeado(new QCheckBox(QStringLiteral("Todos"), gTacas), QStringLiteral("CBTacas"));
    CBTodosTacas->hide();
    opcoes->addWidget(gTacas, 1, 0);

    auto *gMilk = nomeado(new QGroupBox(QStringLiteral("MILK SHAKE"), this), QStringLiteral("PanelMilkShake"));
    auto *lm = new QGridLayout(gMilk);
    const std::array<const char *, 4> milk{"300ML", "300ML", "500ML", "500ML"};
    QStringList sabores;
    for (const char *s : kSabores)
        sabores << QString::fromUtf8(s);
    for (size_t i = 0; i < milk.size(); ++i) {
        CBMILK[i] = nomeado(new QCheckBox(QString::fromLatin1(milk[i]), gMilk),
                            QStringLiteral("CBMILK") + QString::number(i + 1));
        CBSabores[i] = nomeado(new QComboBox(gMilk), QStringLiteral("CBSabores") + QString::number(i + 1));
        CBSabores[i]->setEditable(true);
        CBSabores[i]->setInsertPolicy(QComboBox::NoInsert);
        CBSabores[i]->addItems(sabores);
        CBSabores[i]->setMinimumWidth(150);
        maiusculas(CBSabores[i]->lineEdit());
        lm->addWidget(CBMILK[i], int(i), 0);
        lm->addWidget(new QLabel(QStringLiteral("Sabor:"), gMilk), int(i), 1);
        lm->addWidget(CBSabores[i], int(i), 2);
        QComboBox *sabor = CBSabores[i];
        connect(CBMILK[i], &QCheckBox::clicked, this, [sabor] { sabor->setFocus(); });
    }
    CBMILKSHAKE = nomeado(new QCheckBox(QStringLiteral("Todos"), gMilk), QStringLiteral("CBMILKSHAKE"));
    CBMILKSHAKE->hide();
    opcoes->addWidget(gMilk, 1, 1);

    auto *gCob = nomeado(new QGroupBox(QStringLiteral("COBERTURA"), this), QStringLiteral("PanelCobertura"));
    auto *lcb = new QGridLayout(gCob);
    caixas<5>(CBCOBERTURA, gCob, lcb, "CBCOBERTURA", {"CARAMELO", "CHOCOLATE", "MORANGO", "UVA", "MENTA"}, 1);
    CBTodosCobertura = nomeado(new QCheckBox(QStringLiteral("Todos"), gCob), QStringLiteral("CBCOBERTURA"));
    CBTodosCobertura->hide();
    opcoes->addWidget(gCob, 1, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    Button1 = nomeado(new QPushButton(QStringLiteral("CONFIRMAR"), this), QStringLiteral("Button1"));
    Button2 = nomeado(new QPushButton(QStringLiteral("CANCELAR"), this), QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button2}) {
        // Enter confirms only on the focused button (keyPressEvent), never from a field or a box.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumSize(140, 40);
        botoes->addWidget(b);
    }
    principal->addLayout(botoes);

    StringGrid_Codigo = nomeado(new QTableWidget(0, 2, this), QStringLiteral("StringGrid_Codigo"));
    StringGrid_Codigo->setFixedWidth(104);
    StringGrid_Codigo->horizontalHeader()->hide();
    StringGrid_Codigo->verticalHeader()->hide();
    StringGrid_Codigo->setColumnWidth(0, 40);
    StringGrid_Codigo->setColumnWidth(1, 60);
    StringGrid_Codigo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_Codigo->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(StringGrid_Codigo);

    connect(RadioButton1, &QRadioButton::clicked, this, &TFrComanda::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TFrComanda::RadioButton2Click);
    connect(CBTodosComple, &QCheckBox::clicked, this, [this](bool on) { marcarTodos(COMPLE, on); });
    connect(CBTodosAdicionai, &QCheckBox::clicked, this, [this](bool on) { marcarTodos(CBADICIONA, on); });
    connect(CBTodosTacas, &QCheckBox::clicked, this, [this](bool on) { marcarTodos(CBTacas, on); });
    connect(CBMILKSHAKE, &QCheckBox::clicked, this, [this](bool on) { marcarTodos(CBMILK, on); });
    connect(CBTodosCobertura, &QCheckBox::clicked, this, [this](bool on) { marcarTodos(CBCOBERTURA, on); });
    connect(Button1, &QPushButton::clicked, this, &TFrComanda::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrComanda::Button2Click);
}

void TFrComanda::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mostrado_)
        return;
    mostrado_ = true;
    // Centred on the screen, and never larger than it.
    if (QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        const QSize tamanho = size().boundedTo(area.size());
        resize(tamanho);
        move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
    }
    MaskEdit1->setText(text::formatDate(os::Clock::today()));
    Edit1->setText(Edit1->text().trimmed());
    Edit1->setFocus();
}

void TFrComanda::keyPressEvent(QKeyEvent *event)
{
    const int k = event->key();
    if (k == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Button2Click();
        return;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // A key a control passed on: Enter presses the focused button, or goes to the next field.
        if (auto *b = qobject_cast<QPushButton *>(focusWidget())) {
            b->click();
            return;
        }
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrComanda::RadioButton1Click()
{
    Label1->setText(QStringLiteral("N. Mesa:"));
    Edit2->setFixedWidth(58);
    Edit2->setFocus();
}

void TFrComanda::RadioButton2Click()
{
    Label1->setText(QStringLiteral("Endereço:"));
    Edit2->setFixedWidth(377);
    Edit2->setFocus();
}

sale::EscolhasComanda TFrComanda::escolhas() const
{
    sale::EscolhasComanda e;
    for (size_t i = 0; i < RBTamanho.size(); ++i)
        if (RBTamanho[i]->isChecked())
            e.tamanho = sale::kCodigosTamanho[i];
    for (size_t i = 0; i < COMPLE.size(); ++i)
        e.complementos[i] = COMPLE[i]->isChecked();
    for (size_t i = 0; i < CBADICIONA.size(); ++i)
        e.adicionais[i] = CBADICIONA[i]->isChecked();
    for (size_t i = 0; i < CBTacas.size(); ++i)
        e.tacas[i] = CBTacas[i]->isChecked();
    e.tamanhoTaca = Taca300->isChecked() ? 300 : Taca500->isChecked() ? 500 : 0;
    for (size_t i = 0; i < CBMILK.size(); ++i) {
        e.milk[i] = CBMILK[i]->isChecked();
        e.sabores[i] = CBSabores[i]->currentText();
    }
    for (size_t i = 0; i < CBCOBERTURA.size(); ++i)
        e.coberturas[i] = CBCOBERTURA[i]->isChecked();
    return e;
}

sale::CabecalhoComanda TFrComanda::cabecalho() const
{
    sale::CabecalhoComanda c;
    c.nome = Edit1->text();
    c.mesaEndereco = Edit2->text();
    c.telefone = Edit3->text();
    c.obs = Edit4->text();
    c.entregar = RadioButton2->isChecked();
    return c;
}

void TFrComanda::MONTAR_CODIGOS()
{
    StringGrid_Codigo->clearContents();
    const std::vector<sale::LinhaCodigo> codigos = sale::MONTARCODIGOS(escolhas());
    StringGrid_Codigo->setRowCount(int(codigos.size()));
    for (int r = 0; r < int(codigos.size()); ++r) {
        StringGrid_Codigo->setItem(r, 0, new QTableWidgetItem(codigos[size_t(r)].codigo));
        StringGrid_Codigo->setItem(r, 1, new QTableWidgetItem(codigos[size_t(r)].sabor));
    }
}

void TFrComanda::Button1Click()
{
    // What the sale could not store is mended here, in the pad, before the sale on screen is touched.
    if (const auto r = sale::cabecalhoRecusado(cabecalho())) {
        ui::messageBox(r->mensagem, QStringLiteral("::: Aviso :::"), ui::MbOk | ui::MbIconWarning);
        if (auto *e = findChild<QLineEdit *>(r->controle)) {
            e->setFocus();
            e->selectAll();
        }
        return;
    }
    if (sale::gradeTemLinhas(grade_) &&
        ui::messageDlg(QStringLiteral("A venda na tela tem itens. A comanda substitui esses itens. Continuar?"),
                       ui::MsgDlgType::Confirmation, ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No) != ui::mrYes)
        return;
    MONTAR_CODIGOS();
    std::vector<sale::LinhaCodigo> codigos;
    for (int r = 0; r < StringGrid_Codigo->rowCount(); ++r) {
        const QTableWidgetItem *c = StringGrid_Codigo->item(r, 0);
        const QTableWidgetItem *s = StringGrid_Codigo->item(r, 1);
        codigos.push_back({c ? c->text() : QString(), s ? s->text() : QString()});
    }
    try {
        semProduto_ = sale::AlimentarItens_Venda(db_, codigos, escolhas(), grade_);
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return;
    }
    accept();
}

void TFrComanda::Button2Click()
{
    if (ui::messageDlg(QStringLiteral("Confirma o cancelamento?"), ui::MsgDlgType::Information,
                       ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No) == ui::mrYes)
        reject();
}

void abrirComanda(TFormPrincipal &F)
{
    if (!data::DM_NEW) {
        data::Tratar_Excecao(db::Error(QStringLiteral("Cannot perform operation -- DB is not open")));
        return;
    }
    TFrComanda pad(data::DM_NEW->database(), sale::session().gradeItens, &F);
    if (ui::execDialog(pad) != QDialog::Accepted)
        return;
    auto &s = sale::session();
    // The lines on screen are the order's now, not a reopened document's.
    if (s.numeroReaberto != 0 && F.Label98->text() == QLatin1String("ZUK REABERTA"))
        F.Label98->clear();
    s.numeroReaberto = 0;
    s.vStatusZuk.clear();
    s.vNumZukVendas = 0;
    s.vComandaAtual.clear(); // nor an imported ticket's: the recording closes no ticket for them
    F.itens->entry().RecalculaValores();
    const sale::CabecalhoComanda c = pad.cabecalho();
    F.EditCliNome->setText(c.nome);
    const auto [obs1, obs2] = sale::entregarCabecalho(s, c);
    F.EditObs1->setText(obs1);
    F.EditObs2->setText(obs2);
    F.itens->entry().IrParaUltimaLinha_StringGridItem();
    F.StringGridItem->setFocus();
    if (!pad.semProduto().isEmpty()) {
        const QString t = QStringLiteral("Sem produto cadastrado para o(s) código(s) %1 da comanda: a(s) linha(s) "
                                         "ficou(aram) sem descrição e com preço 0,00. Cadastre o produto ou corrija a "
                                         "venda antes de fechar.")
                              .arg(pad.semProduto().join(QStringLiteral(", ")));
        data::appendLog(t);
        ui::messageDlg(t, ui::MsgDlgType::Warning, ui::MsgDlgBtn::OK);
    }
}

} // namespace app
