#include "closing/TFrTroca.h"

#include "closing/TFormFormasPagto.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace closing
{

namespace
{

QTableWidget *grade(QWidget *parent, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), parent);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setTabKeyNavigation(false); // Tab leaves the list for the next control
    return g;
}

void celula(QTableWidget *g, int row, int col, const QString &t)
{
    g->setItem(row, col, new QTableWidgetItem(t));
}

QLineEdit *campo(QWidget *parent, const char *nome, bool leitura = true)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    if (leitura)
        e->setFocusPolicy(Qt::ClickFocus); // Tab goes from one field to fill to the next
    return e;
}

const QString Valor = QStringLiteral("###0.00");

} // namespace

TFrTroca::TFrTroca(db::Database &db, TrocaJanela janela, QWidget *parent)
    : QDialog(parent), db_(db), janela_(std::move(janela))
{
    setWindowTitle(QStringLiteral("Troca de Mercadoria"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    TrocaView v;
    v.pagamento = [this](text::Money valor) {
        FormasPagtoEntrada in;
        in.valorAPagar = valor;
        in.vOrigemPagto = QStringLiteral("troca");
        in.modeloZuk = janela_.modeloZuk;
        TFormFormasPagto frm(db_, janela_.switches, in, {}, this);
        ui::execDialog(frm);
        return frm.resultado();
    };
    v.confirmar = [](const QString &t) {
        return ui::messageDlg(t, ui::MsgDlgType::Information, ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No) == ui::mrYes;
    };
    v.aviso = [](const QString &t) {
        ui::messageBox(t, QStringLiteral("::: Aviso :::"), ui::MbOk | ui::MbIconWarning);
    };
    v.status = [this](const QString &t) {
        if (janela_.status)
            janela_.status(t);
    };
    regras_ = std::make_unique<Troca>(db_, v);

    auto *root = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    root->addWidget(PageControl);

    // "Pesquisar"
    tsPesquisar = new QWidget;
    auto *p = new QGridLayout(tsPesquisar);
    CBSelecao = new QComboBox(tsPesquisar);
    CBSelecao->setObjectName(QStringLiteral("CBSelecao"));
    CBSelecao->addItems({QStringLiteral("ZUK"), QStringLiteral("CLIENTE"), QStringLiteral("PERÍODO")});
    EdZUK = campo(tsPesquisar, "EdZUK", false);
    MaskEdit1 = campo(tsPesquisar, "MaskEdit1", false);
    MaskEdit2 = campo(tsPesquisar, "MaskEdit2", false);
    for (QLineEdit *m : {MaskEdit1, MaskEdit2}) {
        m->setInputMask(QStringLiteral("99/99/9999;_"));
        m->hide();
    }
    BTBusca = new QPushButton(QStringLiteral("Buscar"), tsPesquisar);
    DBGrid1 = grade(tsPesquisar,
                    {QStringLiteral("ZUK"), QStringLiteral("Data"), QStringLiteral("Codigo"), QStringLiteral("Cliente"),
                     QStringLiteral("Valor"), QStringLiteral("Func"), QStringLiteral("STATUS")});
    Button2 = new QPushButton(QStringLiteral("Trocar"), tsPesquisar);
    p->addWidget(CBSelecao, 0, 0);
    p->addWidget(new QLabel(QStringLiteral("NÚMERO ZUK:"), tsPesquisar), 0, 1);
    p->addWidget(EdZUK, 0, 2);
    p->addWidget(MaskEdit1, 0, 3);
    p->addWidget(MaskEdit2, 0, 4);
    p->addWidget(BTBusca, 0, 5);
    p->addWidget(DBGrid1, 1, 0, 1, 6);
    p->addWidget(Button2, 2, 5);

    // "Trocar"
    TSTroca = new QWidget;
    auto *t = new QGridLayout(TSTroca);
    EdZuktroca = campo(TSTroca, "EdZuktroca");
    EDNomeCliZUK = campo(TSTroca, "EDNomeCliZUK");
    Edit6 = campo(TSTroca, "Edit6");
    Edit7 = campo(TSTroca, "Edit7");
    Edit12 = campo(TSTroca, "Edit12");
    auto *doc = new QHBoxLayout;
    const std::pair<const char *, QLineEdit *> docs[] = {
        {"ZUK", EdZuktroca}, {"CLIENTE", EDNomeCliZUK}, {"VALOR", Edit6}, {"DATA", Edit7}, {"FUNCIONARIO", Edit12}};
    for (const auto &[rot, e] : docs) {
        doc->addWidget(new QLabel(QString::fromUtf8(rot), TSTroca));
        doc->addWidget(e);
    }
    t->addLayout(doc, 0, 0, 1, 2);
    t->addWidget(new QLabel(QStringLiteral("Itens"), TSTroca), 1, 0);
    DBGrid2 = grade(TSTroca, {QStringLiteral("codp"), QStringLiteral("descricao"), QStringLiteral("QTDEMOV"),
                              QStringLiteral("VALORUNIT"), QStringLiteral("VALORTOTAL"), QStringLiteral("CODFUNC")});
    t->addWidget(DBGrid2, 2, 0, 1, 2);

    auto lado = [this](const QString &titulo, const QString &desc, QLineEdit *&cod, QLineEdit *&des, QLineEdit *&qt,
                       QLineEdit *&vl, QLineEdit *&tot, const char *sufixo, bool saida) {
        auto *g = new QGroupBox(titulo, TSTroca);
        auto *l = new QGridLayout(g);
        cod = campo(g, (QByteArray("EDCodigo_") + sufixo).constData(), !saida);
        des = campo(g, (QByteArray("EDDescricao_") + sufixo).constData());
        qt = campo(g, (QByteArray("EdQtde_") + sufixo).constData(), false);
        vl = campo(g, (QByteArray("EDValor_") + sufixo).constData());
        tot = campo(g, (QByteArray("EdTotal_") + sufixo).constData());
        const std::pair<QString, QLineEdit *> cs[] = {{QStringLiteral("CÓDIGO"), cod},
                                                      {desc, des},
                                                      {QStringLiteral("QTDE"), qt},
                                                      {QStringLiteral("VR.UNIT"), vl},
                                                      {QStringLiteral("VR.TOTAL"), tot}};
        int c = 0;
        for (const auto &[rot, e] : cs) {
            l->addWidget(new QLabel(rot, g), 0, c);
            l->addWidget(e, 1, c++);
        }
        return std::pair{g, l};
    };
    auto [ge, le] = lado(QStringLiteral("Entrada de Mercadoria"), QStringLiteral("DESCRIÇÃO DE ENTRADA"), EDCodigo_E,
                         EDDescricao_E, EdQtde_E, EDValor_E, EdTotal_E, "E", false);
    auto [gs, ls] = lado(QStringLiteral("Saída de Mercadoria"), QStringLiteral("DESCRIÇÃO DE SAÍDA"), EDCodigo_S,
                         EDDescricao_S, EdQtde_S, EDValor_S, EdTotal_S, "S", true);
    (void)le;
    BTBuscaProd = new QPushButton(QStringLiteral("..."), gs);
    BTBuscaProd->setObjectName(QStringLiteral("BTBuscaProd"));
    ls->addWidget(BTBuscaProd, 1, 5);
    t->addWidget(ge, 3, 0, 1, 2);
    t->addWidget(gs, 4, 0, 1, 2);
    BTInserir = new QPushButton(QStringLiteral("Inserir"), TSTroca);
    t->addWidget(BTInserir, 5, 1);
    t->addWidget(new QLabel(QStringLiteral("Itens para troca"), TSTroca), 6, 0);
    SGTroca = grade(TSTroca, {QString(), QString(), QString(), QString(), QString(), QString(), QString()});
    SGTroca->horizontalHeader()->hide();
    SGTroca->setRowCount(1);
    t->addWidget(SGTroca, 7, 0, 1, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("A Diferença gerou um:"), TSTroca));
    rodape->addWidget(new QLabel(QStringLiteral("Débito:"), TSTroca));
    rodape->addWidget(new QLabel(QStringLiteral("DIFERENÇA"), TSTroca));
    LbDifTroca = new QLabel(QStringLiteral("0,00"), TSTroca);
    LbDifTroca->setObjectName(QStringLiteral("LbDifTroca"));
    rodape->addWidget(LbDifTroca);
    rodape->addStretch();
    Button1 = new QPushButton(QStringLiteral("Processar"), TSTroca);
    Button4 = new QPushButton(QStringLiteral("Sair"), TSTroca);
    rodape->addWidget(Button1);
    rodape->addWidget(Button4);
    t->addLayout(rodape, 8, 0, 1, 2);

    // "Pesquisa Produto"
    TSPesquisaProd = new QWidget;
    auto *pp = new QGridLayout(TSPesquisaProd);
    EDBuscaProdPDV = campo(TSPesquisaProd, "EDBuscaProdPDV", false);
    RadioButtonDescricao = new QRadioButton(QStringLiteral("Código, Cod.Barra,Descrição"), TSPesquisaProd);
    RadioButtonDescricao->setChecked(true);
    ButtonConcluir = new QPushButton(QStringLiteral("Adicionar"), TSPesquisaProd);
    DBGrid4 =
        grade(TSPesquisaProd,
              {QStringLiteral("Código"), QStringLiteral("Código de Barra"), QStringLiteral("Descrição"),
               QStringLiteral("Ref"), QStringLiteral("Est. Médio"), QStringLiteral("Preço"),
               QStringLiteral("Fabricante"), QStringLiteral("N.Fabricante"), QStringLiteral("NPECA"),
               QStringLiteral("PV.Prom."), QStringLiteral("DATAPROMO_INI_ZUK"), QStringLiteral("DATAPROMOCAO_ZUK")});
    pp->addWidget(EDBuscaProdPDV, 0, 0);
    pp->addWidget(RadioButtonDescricao, 0, 1);
    pp->addWidget(ButtonConcluir, 0, 2);
    pp->addWidget(DBGrid4, 1, 0, 1, 3);

    PageControl->addTab(tsPesquisar, QStringLiteral("Pesquisar"));
    PageControl->addTab(TSTroca, QStringLiteral("Trocar"));
    PageControl->addTab(TSPesquisaProd, QStringLiteral("Pesquisa Produto"));

    connect(BTBusca, &QPushButton::clicked, this, [this] { BTBuscaClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(DBGrid1, &QTableWidget::cellActivated, this, [this](int, int) { Button2Click(); });
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int r, int) { DBGrid2CellClick(r); });
    connect(DBGrid2, &QTableWidget::cellActivated, this, [this](int r, int) { DBGrid2CellClick(r); });
    connect(BTBuscaProd, &QPushButton::clicked, this, [this] { BTBuscaProdClick(); });
    connect(ButtonConcluir, &QPushButton::clicked, this, [this] { ButtonConcluirClick(); });
    connect(DBGrid4, &QTableWidget::cellActivated, this, [this](int, int) { ButtonConcluirClick(); });
    connect(BTInserir, &QPushButton::clicked, this, [this] { BTInserirClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    // A quantity typed on either side shows its total at once (quantity × unit price), as "Inserir" lists it.
    connect(EdQtde_E, &QLineEdit::textEdited, this, [this] { totalDoLado(EdQtde_E, EDValor_E, EdTotal_E, Valor); });
    connect(EdQtde_S, &QLineEdit::textEdited, this,
            [this] { totalDoLado(EdQtde_S, EDValor_S, EdTotal_S, QStringLiteral("###0.000")); });
    connect(CBSelecao, &QComboBox::currentTextChanged, this, [this](const QString &s) {
        const bool periodo = s == QStringLiteral("PERÍODO");
        MaskEdit1->setVisible(periodo);
        MaskEdit2->setVisible(periodo);
        EdZUK->setVisible(!periodo);
    });
    for (QWidget *w :
         {static_cast<QWidget *>(EdZUK), static_cast<QWidget *>(CBSelecao), static_cast<QWidget *>(EdQtde_E),
          static_cast<QWidget *>(EDCodigo_S), static_cast<QWidget *>(EDBuscaProdPDV), static_cast<QWidget *>(DBGrid1),
          static_cast<QWidget *>(DBGrid2), static_cast<QWidget *>(DBGrid4)})
        w->installEventFilter(this);
    resize(900, 640);
}

TFrTroca::~TFrTroca() = default;

void TFrTroca::mostrar(QWidget *aba)
{
    for (int i = 0; i < PageControl->count(); ++i)
        PageControl->setTabVisible(i, PageControl->widget(i) == aba);
    PageControl->setCurrentWidget(aba);
}

void TFrTroca::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    mostrar(tsPesquisar);
    EdZUK->setFocus();
}

bool TFrTroca::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (watched == EdZUK && enter) {
            BTBusca->setFocus();
            return true;
        }
        // Enter in a list acts on its current row and goes no further (never to the button that has just
        // taken the focus).
        if (enter && (watched == DBGrid1 || watched == DBGrid2 || watched == DBGrid4)) {
            auto *g = static_cast<QTableWidget *>(watched);
            if (g->currentRow() >= 0)
                emit g->cellActivated(g->currentRow(), g->currentColumn());
            return true;
        }
        if (watched == EdQtde_E && enter) {
            EDCodigo_S->setFocus();
            return true;
        }
        if (watched == EDBuscaProdPDV && (enter || k == Qt::Key_Down) && DBGrid4->rowCount() > 0) {
            DBGrid4->setFocus();
            return true;
        }
        if (watched == EDCodigo_S && enter) {
            EDCodigo_SExit();
            BTInserir->setFocus();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && watched == EDBuscaProdPDV) {
        BuscaPeloCampo();
    } else if (event->type() == QEvent::FocusIn && watched == CBSelecao) {
        EdZUK->clear();
    } else if (event->type() == QEvent::FocusOut && watched == EDCodigo_S) {
        EDCodigo_SExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TFrTroca::BTBuscaClick()
{
    const QString texto = EdZUK->text().trimmed();
    QString selecao = CBSelecao->currentText();
    if (selecao != QStringLiteral("PERÍODO") && !texto.isEmpty()) {
        selecao = Troca::selecaoPara(texto);
        CBSelecao->setCurrentText(selecao);
    }
    documentos_ = regras_->buscarDocumentos(selecao, selecao == QStringLiteral("PERÍODO") ? QString() : texto,
                                            text::parseDate(MaskEdit1->text()).value_or(QDate()),
                                            text::parseDate(MaskEdit2->text()).value_or(QDate()));
    DBGrid1->setRowCount(int(documentos_.size()));
    for (int r = 0; r < int(documentos_.size()); ++r) {
        const auto &d = documentos_[size_t(r)];
        celula(DBGrid1, r, 0, QString::number(d.numero));
        celula(DBGrid1, r, 1, text::formatDate(d.data));
        celula(DBGrid1, r, 2, QString::number(d.codCliente));
        celula(DBGrid1, r, 3, d.cliente);
        celula(DBGrid1, r, 4, text::formatFloat(u"#,##0.00", d.valor));
        celula(DBGrid1, r, 5, QString::number(d.codFunc));
        celula(DBGrid1, r, 6, d.status);
    }
    if (!documentos_.empty()) {
        // The list takes the keyboard: arrows choose the document, Enter takes it to "Trocar".
        DBGrid1->selectRow(0);
        DBGrid1->setFocus();
    } else if (EdZUK->isVisible()) {
        // Nothing found (or a text no document can hold): the keyboard goes back to the text to correct it.
        EdZUK->setFocus();
        EdZUK->selectAll();
    }
}

void TFrTroca::Button2Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= int(documentos_.size())) {
        ui::messageBox(QStringLiteral("Busque e escolha o ZUK da troca."), QStringLiteral("::: Aviso :::"),
                       ui::MbOk | ui::MbIconWarning);
        return;
    }
    const auto &d = documentos_[size_t(r)];
    EdZuktroca->setText(QString::number(d.numero));
    EDNomeCliZUK->setText(d.cliente);
    Edit7->setText(text::formatDate(d.data));
    Edit6->setText(text::formatFloat(u"#,##0.00", d.valor));
    Edit12->setText(QString::number(d.codFunc));
    itens_ = regras_->itensDocumento(d.numero);
    DBGrid2->setRowCount(int(itens_.size()));
    for (int i = 0; i < int(itens_.size()); ++i) {
        const auto &it = itens_[size_t(i)];
        celula(DBGrid2, i, 0, QString::number(it.codp));
        celula(DBGrid2, i, 1, it.descricao);
        celula(DBGrid2, i, 2, text::formatFloat(u"###0.###", it.quantidade));
        celula(DBGrid2, i, 3, text::formatFloat(Valor, it.valorUnit));
        celula(DBGrid2, i, 4, text::formatFloat(Valor, it.valorTotal));
        celula(DBGrid2, i, 5, QString::number(it.codFunc));
    }
    mostrar(TSTroca);
    DBGrid2->setFocus();
    if (!itens_.empty())
        DBGrid2->selectRow(0);
}

void TFrTroca::DBGrid2CellClick(int row)
{
    if (row < 0 || row >= int(itens_.size()))
        return;
    const auto &it = itens_[size_t(row)];
    qtdeLinha_ = it.quantidade;
    EDCodigo_E->setText(QString::number(it.codp));
    EDDescricao_E->setText(it.descricao);
    EdQtde_E->setText(text::formatFloat(u"###0.###", it.quantidade));
    EDValor_E->setText(text::formatFloat(Valor, it.valorUnit));
    EdTotal_E->setText(text::formatFloat(Valor, it.valorTotal));
    for (QLineEdit *e : {EDCodigo_S, EDDescricao_S, EdQtde_S, EDValor_S, EdTotal_S})
        e->clear();
    EdQtde_E->setFocus();
    EdQtde_E->selectAll();
}

void TFrTroca::preencherSaida(const std::optional<ProdutoTroca> &p)
{
    EDCodigo_S->setText(p ? QString::number(p->codigo) : QString());
    EDDescricao_S->setText(p ? p->descricao : QString());
    EdQtde_S->setText(EdQtde_E->text());
    EDValor_S->setText(p ? text::formatFloat(Valor, p->pvenda) : QString());
    const auto q = text::parseAmount(EdQtde_E->text(), text::EmptyText::IsZero);
    const text::Money pv = p ? p->pvenda : text::Money();
    EdTotal_S->setText(text::formatFloat(u"###0.000", q ? pv.times(*q) : text::Money()));
}

void TFrTroca::totalDoLado(QLineEdit *qtde, QLineEdit *unit, QLineEdit *total, const QString &mascara)
{
    const auto q = text::parseAmount(qtde->text().trimmed());
    const auto u = text::parseAmount(unit->text().trimmed());
    total->setText(q && u ? text::formatFloat(mascara, u->times(*q)) : QString());
}

void TFrTroca::EDCodigo_SExit()
{
    const QString codigo = EDCodigo_S->text().trimmed();
    if (codigo.isEmpty())
        return;
    const auto produto = regras_->produtoPorCodigo(codigo);
    preencherSaida(produto);
    if (produto)
        return;
    // Said once the focus has settled (the look-up runs as the focus leaves the field); the keyboard comes
    // back to the code.
    QTimer::singleShot(0, this, [this, codigo] {
        ui::messageBox(
            QStringLiteral("Produto %1 não encontrado: informe outro código ou use a pesquisa (...).").arg(codigo),
            QStringLiteral("::: Aviso :::"), ui::MbOk | ui::MbIconWarning);
        activateWindow();
        EDCodigo_S->setFocus();
    });
}

void TFrTroca::BTBuscaProdClick()
{
    produtos_.clear();
    DBGrid4->setRowCount(0);
    EDBuscaProdPDV->clear();
    mostrar(TSPesquisaProd);
    EDBuscaProdPDV->setFocus();
}

void TFrTroca::BuscaPeloCampo()
{
    EDBuscaProdPDV->setText(EDBuscaProdPDV->text().toUpper());
    produtos_ =
        regras_->BuscaPeloCampo(EDBuscaProdPDV->text(), janela_.switches.isSim(QStringLiteral("ZUK_BUSCA_POS")));
    DBGrid4->setRowCount(int(produtos_.size()));
    for (int r = 0; r < int(produtos_.size()); ++r) {
        const auto &p = produtos_[size_t(r)];
        const QString cs[] = {QString::number(p.codigo),
                              p.codigoBarra,
                              p.descricao,
                              p.ref,
                              text::formatFloat(u"###0.###", p.est1),
                              text::formatFloat(Valor, p.pvenda),
                              p.fabricante,
                              p.nfabrica,
                              p.npeca,
                              text::formatFloat(Valor, p.precoPromocao),
                              p.promoIni.isValid() ? text::formatDate(p.promoIni) : QString(),
                              p.promoFim.isValid() ? text::formatDate(p.promoFim) : QString()};
        for (int c = 0; c < 12; ++c)
            celula(DBGrid4, r, c, cs[c]);
    }
    if (!produtos_.empty())
        DBGrid4->selectRow(0);
}

void TFrTroca::ButtonConcluirClick()
{
    const int r = DBGrid4->currentRow();
    mostrar(TSTroca);
    if (r >= 0 && r < int(produtos_.size()))
        preencherSaida(produtos_[size_t(r)]);
    BTInserir->setFocus();
}

void TFrTroca::mostrarLista()
{
    SGTroca->setRowCount(regras_->numeroLinhas());
    for (int r = 0; r < regras_->numeroLinhas(); ++r) {
        const QStringList cs = regras_->celulas(r);
        for (int c = 0; c < 7; ++c)
            celula(SGTroca, r, c, cs.at(c));
    }
    LbDifTroca->setText(text::formatFloat(Valor, regras_->BuscaValorTroca()));
}

void TFrTroca::BTInserirClick()
{
    const LadoTroca e{EDCodigo_E->text(), EDDescricao_E->text(), EdQtde_E->text(), EDValor_E->text()};
    const LadoTroca s{EDCodigo_S->text(), EDDescricao_S->text(), EdQtde_S->text(), EDValor_S->text()};
    if (regras_->Inserir(e, qtdeLinha_, s)) {
        mostrarLista();
        DBGrid2->setFocus(); // the next line that comes back, or Tab on to "Processar"
    }
}

void TFrTroca::Button1Click()
{
    Button1->setEnabled(false);
    const auto numero = text::parseInteger(EdZuktroca->text());
    const Troca::Resultado r = regras_->Processar(numero ? int(*numero) : 0, EDNomeCliZUK->text());
    Button1->setEnabled(!regras_->processado());
    if (r == Troca::Resultado::Gravado) {
        BTInserir->setEnabled(false);
        Button4->setFocus(); // all that is left is "Sair"
        ui::messageBox(QStringLiteral("Troca gravada."), QStringLiteral("::: Aviso :::"),
                       ui::MbOk | ui::MbIconInformation);
    }
}

void abrirTroca(db::Database &db, TrocaJanela janela, QWidget *parent)
{
    TFrTroca frm(db, std::move(janela), parent);
    ui::execDialog(frm);
}

} // namespace closing
