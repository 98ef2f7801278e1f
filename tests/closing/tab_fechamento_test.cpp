// The closing tab's rules against the demo database: the discount limit by Enter and by "Avançar", coupons,
// the operation's sign, the split of the payment lines and where they lead, the customer rules, the stops
// of "Avançar" and the fixes (a paid PIX never charged twice, the index coefficient, the footer discount).
#include "closing/TabFechamento.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogScript.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>

using closing::Desfecho;
using closing::TabFechamento;

namespace
{

text::Money m(const char *t)
{
    return text::parseAmount(QString::fromUtf8(t)).value();
}

sale::SaleLine linha(const char *codigo, const char *descricao, double qtde, const char *unit)
{
    sale::SaleLine l;
    l.codigo = QString::fromUtf8(codigo);
    l.descricao = QString::fromUtf8(descricao);
    l.quantidade = qtde;
    l.valorUnitario = m(unit);
    l.valorTotal = text::Money::fromDouble(l.valorUnitario.toDouble() * qtde).rounded(2);
    return l;
}

sale::PaymentLine pg(const char *forma, const char *valor)
{
    const QString f = QString::fromUtf8(forma);
    const QString id = f == QLatin1String("Dinheiro") ? QStringLiteral("1")
                       : f == QLatin1String("Cheque") ? QStringLiteral("2")
                       : f == QLatin1String("Prazo")  ? QStringLiteral("3")
                       : f == QLatin1String("PIX")    ? QStringLiteral("5")
                                                      : QStringLiteral("4");
    return sale::PaymentLine(id, f, QString::fromUtf8(valor), QStringLiteral("0"), QString());
}

class TabFechaTest : public ::testing::Test
{
public:
    testsupport::TestDatabase tdb;
    std::unique_ptr<ui::DialogScript> script = std::make_unique<ui::DialogScript>();
    sale::SaleSession s;
    closing::FechaSettings settings;
    std::vector<sale::SaleLine> linhas{linha("1", "ARROZ", 1, "100,00")};
    QStringList foco, status;
    bool abaAtiva = true;

    // The payment dialog: the lines it hands back (none: cancelled), and what it was given.
    std::vector<sale::PaymentLine> pagamentos{pg("Dinheiro", "100,00")};
    QString pixPago;
    std::vector<closing::FormasPagtoEntrada> dialogos;
    int verificacoes = 0, liberacoes = 0, resets = 0;
    int pendente = 0;
    QString bloqueado;
    std::optional<text::Money> parcelas, cheques;
    bool semVerificacao = false, semParcelas = false;

    std::unique_ptr<TabFechamento> t;

    void SetUp() override
    {
        s.vPercDescMaximo = m("10");
        settings.vSenhaAbertura = QStringLiteral("1234");
        settings.vDigitarSenhaFunc = QStringLiteral("SIM");
        settings.vCodFunc = QStringLiteral("1");
        settings.vNomeFunc = QStringLiteral("ANA PAULA SOUZA");
        settings.recording.now = [] { return QDateTime(QDate(2026, 3, 10), QTime(14, 30)); };
        settings.completion.hoje = QDate(2026, 3, 10);
        settings.printout.dialogo = [](const QString &) {};
        settings.printout.script = [](const QString &) { return os::StartResult{}; };
    }

    closing::FechaView view()
    {
        closing::FechaView v;
        v.focar = [this](const QString &n) { foco << n; };
        v.status = [this](const QString &x) { status << x; };
        v.linhas = [this] { return linhas; };
        v.abaFechaAtiva = [this] { return abaAtiva; };
        v.formasPagto = [this](const closing::FormasPagtoEntrada &in) {
            dialogos.push_back(in);
            closing::FormasPagtoResultado r;
            if (pagamentos.empty()) {
                r.vCancelouPagto = QStringLiteral("S");
                return std::optional(r);
            }
            const QStringList campos = sale::paymentSlots(pagamentos);
            for (int i = 0; i < closing::MaxLinhasPagamento; ++i)
                for (int k = 0; k < 5; ++k)
                    r.vPagamentos[i][k] = campos.at(i * 5 + k);
            r.vPagamentoInformado = 1;
            r.vPixPago = pixPago;
            return std::optional(r);
        };
        if (!semVerificacao)
            v.verificarCliente = [this] {
                ++verificacoes;
                s.vClientePendente = pendente;
            };
        v.liberarCliente = [this] {
            ++liberacoes;
            s.vClienteBloqueado = bloqueado;
        };
        if (!semParcelas)
            v.abrirParcelas = [this](text::Money c) { parcelas = c; };
        v.abrirCheques = [this](text::Money c) { cheques = c; };
        v.resetTela = [this] { ++resets; };
        return v;
    }

    // The tab as the item grid hands it over: customer, seller with the login password, a sale "V".
    TabFechamento &tab()
    {
        settings.switches = sale::SaleSwitches::load(tdb.db());
        for (const auto &[k, v] : extra)
            settings.switches.set(k, v);
        t = std::make_unique<TabFechamento>(tdb.db(), s, settings, view());
        auto &c = t->campos();
        c.set(QStringLiteral("EDCodCliente"), QStringLiteral("2"));
        c.set(QStringLiteral("EditCliNome"), QStringLiteral("CLIENTE"));
        c.set(QStringLiteral("EditCodVendedor"), QStringLiteral("1"));
        c.set(QStringLiteral("EditNomeVendedor"), QStringLiteral("ANA PAULA SOUZA"));
        c.set(QStringLiteral("EditSenhaVendedor"), QStringLiteral("1234"));
        t->TabSheetFechaShow();
        return *t;
    }
    std::vector<std::pair<QString, QString>> extra;
    void sw(const char *k, const char *v) { extra.emplace_back(QString::fromUtf8(k), QString::fromUtf8(v)); }

    QString campo(const char *n) const { return t->campos().texto(QString::fromUtf8(n)); }
    void set(const char *n, const char *v) { t->campos().set(QString::fromUtf8(n), QString::fromUtf8(v)); }
    bool shown(const QString &part) const
    {
        for (const auto &r : script->records())
            if (r.spec.text.contains(part))
                return true;
        return false;
    }
    int64_t scalar(const QString &sql)
    {
        const auto row = tdb.db().lookupRow(sql);
        return row ? row->int64(row->fieldName(0)) : 0;
    }
};

// --- discount limit -------------------------------------------------------------------------------------

TEST_F(TabFechaTest, DiscountLimitByEnterAndByAvancarWithoutEnter)
{
    struct Caso {
        const char *selecao;
        const char *valor;
        bool enter;
        bool passa;
    } casos[] = {
        {"D", "10,00", true, true},   {"D", "10,00", false, true}, {"D", "10,04", true, true},
        {"D", "10,04", false, false}, {"D", "10,06", true, false}, {"D", "10,06", false, false},
        {"A", "30,00", true, true},   {"A", "30,00", false, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.selecao) + " " + k.valor + (k.enter ? " Enter" : " click"));
        script.reset();
        script = std::make_unique<ui::DialogScript>();
        dialogos.clear();
        s.reset();
        s.vPercDescMaximo = m("10");
        auto &tab = this->tab();
        set("EditAcresDesc", k.selecao);
        tab.EditAcrescDescValorEntrou();
        set("EditAcrescDescValor", k.valor);
        bool recusadoNoEnter = false;
        if (k.enter) {
            tab.EditAcrescDescValorEnter();
            recusadoNoEnter = shown(QStringLiteral("O desconto não pode ser maior que 10%"));
        }
        pagamentos.clear(); // the dialog is cancelled: reaching it is what counts here
        const Desfecho d = tab.ButtonConcluirClick();
        EXPECT_EQ(d, Desfecho::Parou);
        EXPECT_EQ(!dialogos.empty(), k.passa);
        EXPECT_EQ(shown(QStringLiteral("O desconto não pode ser maior que 10%")), !k.passa);
        if (!k.passa)
            EXPECT_TRUE(tab.campos().visivel(QStringLiteral("Panel4")));
        if (k.enter && !k.passa)
            EXPECT_TRUE(recusadoNoEnter);
        EXPECT_TRUE(tab.campos().habilitado(QStringLiteral("ButtonConcluir")));
        if (k.passa && k.selecao == std::string("D") && !dialogos.empty())
            EXPECT_EQ(dialogos.front().valorAPagar, m("100") - m(k.valor));
        pagamentos = {pg("Dinheiro", "100,00")};
    }
}

TEST_F(TabFechaTest, SupervisorPasswordReleasesADiscountAboveTheLimit)
{
    // The demo shop checks the release against the supervisor table; here the managers' own passwords do.
    sw("T_LIBER_CLI_SUPERVI", "NAO");
    auto &tab = this->tab();
    set("EditAcrescDescValor", "30,00");
    tab.EditAcrescDescValorEntrou();
    tab.EditAcrescDescValorEnter();
    ASSERT_TRUE(tab.campos().visivel(QStringLiteral("Panel4")));
    tab.EDSenhaDescAcrecEntrou();
    tab.EDSenhaDescAcrecEnter(QStringLiteral("1234")); // ANA: not a manager
    EXPECT_TRUE(shown(QStringLiteral("Senha sem permissão, VERIFIQUE!")));
    EXPECT_EQ(s.vDescAutorizado, 0);
    tab.EDSenhaDescAcrecEnter(QStringLiteral("errada"));
    EXPECT_TRUE(shown(QStringLiteral("Senha não Confere!")));
    tab.EDSenhaDescAcrecEnter(QStringLiteral("4321")); // CARLOS
    EXPECT_EQ(s.vDescAutorizado, 1);
    EXPECT_FALSE(tab.campos().visivel(QStringLiteral("Panel4")));
    pagamentos = {pg("Dinheiro", "70,00")};
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Gravada);
    ASSERT_EQ(dialogos.size(), 1u);
    EXPECT_EQ(dialogos[0].valorAPagar, m("70"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV where NUMERO = %1 and DESCONTO = 30")
                         .arg(tab.ultimoGravado().numero)),
              1);
    // Nothing of the passwords reached the error table.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ERROS where MSN containing '4321'")), 0);
}

// --- coupons -------------------------------------------------------------------------------------------

TEST_F(TabFechaTest, CouponLookUps)
{
    struct Caso {
        const char *chave;
        const char *total;
        const char *mensagem; // nullptr: applied
        const char *pagar;
    } casos[] = {
        {"NAOEXISTE", "100,00", "Cupom de Desconto não encontrado!", "100,00"},
        {"INAUGURA5", "100,00", "Cupom de Desconto já utilizado!", "100,00"},
        {"NATAL25", "100,00", nullptr, "75,00"},
        {"NATAL25", "20,00", nullptr, "0,00"}, // worth more than the sale: the whole sale, never below zero
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.chave) + " " + k.total);
        script.reset();
        script = std::make_unique<ui::DialogScript>();
        s.reset();
        s.vPercDescMaximo = m("10");
        linhas = {linha("1", "ARROZ", 1, k.total)};
        auto &tab = this->tab();
        tab.EDCupomDescEntrou();
        set("EDCupomDesc", k.chave);
        tab.EDCupomDescExit();
        EXPECT_EQ(campo("LabelGeralVlrPagar"), QString::fromUtf8(k.pagar));
        if (k.mensagem) {
            EXPECT_TRUE(shown(QString::fromUtf8(k.mensagem)));
            EXPECT_TRUE(s.cupom.isEmpty());
            EXPECT_TRUE(campo("EDCupomDesc").isEmpty());
            EXPECT_TRUE(tab.campos().habilitado(QStringLiteral("EditAcrescDescValor")));
        } else {
            EXPECT_TRUE(script->records().empty());
            EXPECT_EQ(s.cupom, QString::fromUtf8(k.chave));
            EXPECT_EQ(s.vDescAutorizado, 1);
            EXPECT_FALSE(tab.campos().habilitado(QStringLiteral("EditAcrescDescValor")));
            EXPECT_TRUE(tab.acresDescVermelho());
        }
    }
}

TEST_F(TabFechaTest, CouponAboveTheLimitIsNeverLimitedAndIsSpentByTheRecording)
{
    s.vPercDescMaximo = m("5");
    auto &tab = this->tab();
    set("EDCupomDesc", "NATAL25");
    tab.EDCupomDescExit();
    pagamentos = {pg("Dinheiro", "75,00")};
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Gravada);
    EXPECT_FALSE(shown(QStringLiteral("O desconto não pode ser maior")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from CUPOMDESCONTO where CUPOM_CHAVE = 'NATAL25' and "
                                    "DISPONIVEL = 'NAO'")),
              1);
}

TEST_F(TabFechaTest, OneCouponOnTwoAttachmentsGoesToOneSale)
{
    // Two terminals apply the same coupon while it is still available; both close the sale.
    auto outro = db::Database::attach(db::ConnectParams{tdb.path()});
    sale::SaleSession s2;
    s2.vPercDescMaximo = m("10");
    auto &a = this->tab();
    set("EDCupomDesc", "NATAL25");
    a.EDCupomDescExit();
    TabFechamento b(*outro, s2, settings, view());
    b.campos() = a.campos();
    b.EDCupomDescExit();
    ASSERT_EQ(s2.cupom, QStringLiteral("NATAL25"));

    pagamentos = {pg("Dinheiro", "75,00")};
    EXPECT_EQ(a.ButtonConcluirClick(), Desfecho::Gravada);
    EXPECT_EQ(b.ButtonConcluirClick(), Desfecho::Parou);
    EXPECT_TRUE(shown(QStringLiteral("NATAL25")));
    // The second sale stays on its screen without the coupon, its discount gone.
    EXPECT_TRUE(s2.cupom.isEmpty());
    EXPECT_EQ(b.campos().texto(QStringLiteral("LabelGeralVlrPagar")), QStringLiteral("100,00"));
    EXPECT_TRUE(b.campos().habilitado(QStringLiteral("ButtonConcluir")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV where CUPOMDESCONTO = 'NATAL25'")), 1);
}

// --- operation ------------------------------------------------------------------------------------------

TEST_F(TabFechaTest, ReturnHandsANegativeAmountToThePaymentDialog)
{
    for (const char *pagar : {"150,00", "-150,00"}) {
        SCOPED_TRACE(pagar);
        dialogos.clear();
        pagamentos.clear();
        auto &tab = this->tab();
        set("EditOperacao", "3");
        set("LabelGeralVlrPagar", pagar);
        linhas = {linha("1", "ARROZ", 1, "150,00")};
        set("EditAcrescDescValor", "");
        set("EditAcresDescPorcent", "");
        tab.ButtonConcluirClick();
        ASSERT_EQ(dialogos.size(), 1u);
        EXPECT_EQ(dialogos[0].valorAPagar, m("-150"));
        EXPECT_EQ(dialogos[0].operacao, QStringLiteral("3"));
    }
}

TEST_F(TabFechaTest, SaleTypesSetTheOperation)
{
    struct Caso {
        const char *tipo;
        const char *antes;
        const char *op;
        const char *label;
        bool habilitada;
    } casos[] = {
        {"", "T", "V", "VENDA", true},
        {"", "O", "O", "Orçamento", true},
        {"Devolução", "V", "3", "DEVOLUÇÃO", false},
        {"Orçamento", "V", "O", "ORCAMENTO", false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.tipo);
        s.vTipoVenda = QString::fromUtf8(k.tipo);
        auto &tab = this->tab();
        set("EditOperacao", k.antes);
        tab.TabSheetFechaShow();
        EXPECT_EQ(campo("EditOperacao"), QString::fromUtf8(k.op));
        EXPECT_EQ(campo("LabelOperacao"), QString::fromUtf8(k.label));
        EXPECT_EQ(campo("LBOperacao"), QString::fromUtf8(k.label));
        EXPECT_EQ(tab.campos().habilitado(QStringLiteral("EditOperacao")), k.habilitada);
    }
}

TEST_F(TabFechaTest, OperationLookUpAndCouponVisibility)
{
    sw("CUPOM_DESCONTO", "SIM");
    auto &tab = this->tab();
    set("EditOperacao", "3");
    tab.EditOperacaoEnter();
    EXPECT_EQ(campo("LabelOperacao"), QStringLiteral("DEVOLUÇÃO"));
    EXPECT_FALSE(tab.campos().visivel(QStringLiteral("EDCupomDesc")));
    set("EditOperacao", "R"); // not offered
    tab.EditOperacaoEnter();
    EXPECT_TRUE(shown(QStringLiteral("Nenhuma operação encontrada!")));
    set("EditOperacao", "");
    tab.EditOperacaoExit();
    EXPECT_EQ(campo("EditOperacao"), QStringLiteral("V"));
    EXPECT_TRUE(tab.campos().visivel(QStringLiteral("EDCupomDesc")));
}

// --- split and routing ----------------------------------------------------------------------------------

TEST_F(TabFechaTest, CreditAndChequePartsLeadToTheirTabs)
{
    struct Caso {
        const char *modelo;
        bool pdvParcelas;
        std::vector<sale::PaymentLine> linhas;
        Desfecho desfecho;
        const char *credito;
        const char *cheque;
    };
    const std::vector<Caso> casos = {
        {"PEDIDO", false, {pg("Dinheiro", "50,00"), pg("Prazo", "50,00")}, Desfecho::Parcelas, "50,00", "0"},
        {"PEDIDO", false, {pg("Prazo", "60,00"), pg("Cheque", "40,00")}, Desfecho::Parcelas, "60,00", "40,00"},
        {"PEDIDO", false, {pg("Dinheiro", "60,00"), pg("Cheque", "40,00")}, Desfecho::Cheques, "0", "40,00"},
        {"PDV", true, {pg("Prazo", "100,00")}, Desfecho::Parcelas, "100,00", "0"},
        {"PDV", false, {pg("Prazo", "60,00"), pg("Cheque", "40,00")}, Desfecho::Cheques, "60,00", "40,00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.modelo) + (k.pdvParcelas ? " PDV_PARCELAS" : ""));
        extra.clear();
        sw("VERIF_SIT_CLI", "NAO");
        if (k.pdvParcelas)
            sw("PDV_PARCELAS", "SIM");
        settings.modeloZuk = QString::fromUtf8(k.modelo);
        parcelas.reset();
        cheques.reset();
        pagamentos = k.linhas;
        auto &tab = this->tab();
        EXPECT_EQ(tab.ButtonConcluirClick(), k.desfecho);
        EXPECT_EQ(s.vTotalAPrazo, m(k.credito));
        EXPECT_EQ(s.vTotalCheque, m(k.cheque));
        if (k.desfecho == Desfecho::Parcelas) {
            ASSERT_TRUE(parcelas);
            EXPECT_EQ(*parcelas, m(k.credito));
        } else {
            ASSERT_TRUE(cheques);
            EXPECT_EQ(*cheques, m(k.cheque));
        }
    }
    settings.modeloZuk = QStringLiteral("PEDIDO");
}

TEST_F(TabFechaTest, CustomerRulesOfTheCreditPart)
{
    tdb.db().execCommitted(QStringLiteral("update CLIENTES set DESATIVAR = 'SIM' where CODIGO = 3"));
    struct Caso {
        const char *nome;
        const char *cliente;
        const char *operacao;
        const char *prazo;
        int pendente;
        const char *bloqueado;
        std::vector<const char *> switches;
        Desfecho desfecho;
        int verificacoes, liberacoes;
        const char *mensagem;
    } casos[] = {
        {"credit with checks", "2", "V", "100,00", 0, "", {}, Desfecho::Parcelas, 1, 0, nullptr},
        {"pending, sale: release dialog, blocked", "2", "V", "100,00", 1, "S", {}, Desfecho::Parou, 1, 1, nullptr},
        {"pending, sale: released", "2", "V", "100,00", 1, "N", {}, Desfecho::Parcelas, 1, 1, nullptr},
        {"pending, transfer: no dialog", "2", "T", "100,00", 1, "S", {}, Desfecho::Parcelas, 1, 0, nullptr},
        {"negative credit skips checks", "2", "3", "-100,00", 1, "S", {}, Desfecho::Parcelas, 0, 0, nullptr},
        {"deactivated customer",
         "3",
         "V",
         "100,00",
         0,
         "",
         {},
         Desfecho::Parou,
         0,
         0,
         "Cliente não encontrado para o A PRAZO, VERIFIQUE!"},
        {"deactivated customer, negative credit",
         "3",
         "3",
         "-100,00",
         0,
         "",
         {},
         Desfecho::Parou,
         0,
         0,
         "Cliente não encontrado para o A PRAZO, VERIFIQUE!"},
        {"customer 1 blocked for credit",
         "1",
         "V",
         "100,00",
         0,
         "",
         {"BLOQ_CL1PRAZO"},
         Desfecho::Parou,
         1,
         0,
         "Venda a prazo para cliente 1,  não permitido!"},
        {"customer 1, negative credit",
         "1",
         "3",
         "-100,00",
         0,
         "",
         {"BLOQ_CL1PRAZO"},
         Desfecho::Parcelas,
         0,
         0,
         nullptr},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        script.reset();
        script = std::make_unique<ui::DialogScript>();
        extra.clear();
        for (const char *x : k.switches)
            sw(x, "SIM");
        verificacoes = liberacoes = 0;
        pendente = k.pendente;
        bloqueado = QString::fromUtf8(k.bloqueado);
        parcelas.reset();
        pagamentos = {pg("Prazo", k.prazo)};
        auto &tab = this->tab();
        set("EDCodCliente", k.cliente);
        set("EditOperacao", k.operacao);
        EXPECT_EQ(tab.ButtonConcluirClick(), k.desfecho);
        EXPECT_EQ(verificacoes, k.verificacoes);
        EXPECT_EQ(liberacoes, k.liberacoes);
        if (k.mensagem)
            EXPECT_TRUE(shown(QString::fromUtf8(k.mensagem)));
        if (k.desfecho == Desfecho::Parou)
            EXPECT_TRUE(tab.campos().habilitado(QStringLiteral("ButtonConcluir")));
    }
}

TEST_F(TabFechaTest, StepsNotBuiltYetStopWithAClearText)
{
    semVerificacao = true;
    pagamentos = {pg("Prazo", "100,00")};
    EXPECT_EQ(tab().ButtonConcluirClick(), Desfecho::Parou);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QStringLiteral("verificação do cliente não está disponível")));

    semVerificacao = false;
    semParcelas = true;
    status.clear();
    EXPECT_EQ(tab().ButtonConcluirClick(), Desfecho::Parou);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last().contains(QStringLiteral("parcelas não está disponível")));
}

// --- the stops of "Avançar" ------------------------------------------------------------------------------

TEST_F(TabFechaTest, EveryStopBeforeThePaymentLeavesTheDialogClosedAndAvancarEnabled)
{
    struct Caso {
        const char *nome;
        std::function<void(TabFechaTest &)> prepara;
        const char *mensagem; // a box, or a status text
        const char *foco;
    };
    const std::vector<Caso> casos = {
        {"professional", [](TabFechaTest &x) { x.t->campos().mostrar(QStringLiteral("EDCodProfiss"), true); },
         "Profissional obrigatório VERIFIQUE!", "EDCodProfiss"},
        {"delivery required",
         [](TabFechaTest &x) {
             x.t->settings().switches.set(QStringLiteral("ZUK_ENTREGA"), QStringLiteral("SIM"));
             x.set("EditEntregar", "");
         },
         "Campo Entrega não informado, VERIFIQUE!", "EditEntregar"},
        {"no customer", [](TabFechaTest &x) { x.set("EDCodCliente", "0"); }, "Cliente não informado, VERIFIQUE!",
         "EditCliNome"},
        {"not a cashier", [](TabFechaTest &x) { x.set("EditCodCaixa", "3"); }, "Funcionário não é caixa, Verifique!",
         "EditCodCaixa"},
        {"cashier password",
         [](TabFechaTest &x) {
             x.set("EditCodCaixa", "1");
             x.set("EDSenhaCaixa", "9");
         },
         "Senha do caixa não confere, Verifique!", "EDSenhaCaixa"},
        {"cashier unknown to the logins",
         [](TabFechaTest &x) {
             x.set("EditCodCaixa", "4");
             x.set("EDSenhaCaixa", "");
         },
         "Nenhum caixa encontrado com este código!", "EditCodCaixa"},
        {"batch password",
         [](TabFechaTest &x) {
             x.t->campos().mostrar(QStringLiteral("EDSenhaLote"), true);
             x.set("EDSenhaLote", "1");
         },
         "Senha do lote não Confere, verifique com o gerente!", "EDSenhaLote"},
        {"salesperson password", [](TabFechaTest &x) { x.set("EditSenhaVendedor", "5678"); },
         "Senha do vendedor não confere com a de abertura!", "EditSenhaVendedor"},
        {"customer name",
         [](TabFechaTest &x) {
             x.set("EDCodCliente", "0");
             x.set("EditCliNome", "");
             x.abaAtiva = false;
         },
         "Informe o cliente", "EditCliNome"},
        {"delivery by switch",
         [](TabFechaTest &x) {
             x.t->settings().switches.set(QStringLiteral("OBR_CAMPO_ENTG"), QStringLiteral("SIM"));
             x.set("EditEntregar", "");
         },
         "Informe se a mercadoria", "EditEntregar"},
        {"batch number", [](TabFechaTest &x) { x.t->campos().mostrar(QStringLiteral("EditNLote"), true); },
         "Informe o número do lote", "EditNLote"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        script.reset();
        script = std::make_unique<ui::DialogScript>();
        dialogos.clear();
        status.clear();
        foco.clear();
        abaAtiva = true;
        auto &tab = this->tab();
        k.prepara(*this);
        EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Parou);
        EXPECT_TRUE(dialogos.empty());
        EXPECT_TRUE(shown(QString::fromUtf8(k.mensagem)) ||
                    status.join(QLatin1Char('|')).contains(QString::fromUtf8(k.mensagem)))
            << status.join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(foco.isEmpty());
        EXPECT_EQ(foco.last(), QString::fromUtf8(k.foco));
        EXPECT_TRUE(tab.campos().habilitado(QStringLiteral("ButtonConcluir")));
    }
}

TEST_F(TabFechaTest, QuickCloseFromAnotherTabSkipsOnlyTheCustomerCodeCheck)
{
    abaAtiva = false;
    auto &tab = this->tab();
    set("EDCodCliente", "0");
    pagamentos.clear();
    tab.ButtonConcluirClick();
    EXPECT_EQ(dialogos.size(), 1u);
    set("EditSenhaVendedor", "errada");
    tab.ButtonConcluirClick();
    EXPECT_TRUE(shown(QStringLiteral("Senha do vendedor não confere com a de abertura!")));
    EXPECT_EQ(dialogos.size(), 1u);
}

TEST_F(TabFechaTest, CancelledOrEmptyPaymentStops)
{
    auto &tab = this->tab();
    pagamentos.clear();
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Parou);
    EXPECT_TRUE(s.vCancelouPagto.isEmpty());
    EXPECT_TRUE(status.last().contains(QStringLiteral("Pagamento cancelado")))
        << status.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tab.campos().habilitado(QStringLiteral("ButtonConcluir")));
}

// --- fixes ----------------------------------------------------------------------------------------------

TEST_F(TabFechaTest, APaidPixIsNeverChargedAgain)
{
    // The PIX is paid, then the customer check stops the closing: the next "Avançar" keeps the payment.
    pagamentos = {pg("PIX", "20,00"), pg("Prazo", "80,00")};
    pixPago = QStringLiteral("S");
    pendente = 1;
    bloqueado = QStringLiteral("S");
    auto &tab = this->tab();
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Parou);
    EXPECT_EQ(dialogos.size(), 1u);
    EXPECT_EQ(s.vPixPago, QStringLiteral("S"));

    bloqueado = QStringLiteral("N");
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Parcelas);
    EXPECT_EQ(dialogos.size(), 1u); // no second charge
    EXPECT_EQ(s.vTotalAPrazo, m("80"));

    // The amount to pay changed after the payment: stop, say so, charge nothing.
    linhas = {linha("1", "ARROZ", 1, "120,00")};
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Parou);
    EXPECT_EQ(dialogos.size(), 1u);
    EXPECT_TRUE(shown(QStringLiteral("PIX já pago")));
    EXPECT_TRUE(tab.campos().habilitado(QStringLiteral("ButtonConcluir")));
}

TEST_F(TabFechaTest, FinancingIndexWithoutAPositiveValueIsTheBasePrice)
{
    tdb.db().execCommitted(
        QStringLiteral("update or insert into INDICE (NPARCELA, INDICE) values (2, 0) matching (NPARCELA)"));
    tdb.db().execCommitted(
        QStringLiteral("update or insert into INDICE (NPARCELA, INDICE) values (3, 5) matching (NPARCELA)"));
    auto &tab = this->tab();
    EXPECT_DOUBLE_EQ(tab.coeficienteIndice(QStringLiteral("3")), 1.05);
    EXPECT_DOUBLE_EQ(tab.coeficienteIndice(QStringLiteral("2")), 1.0); // never the 1.05 of the look-up before
    EXPECT_DOUBLE_EQ(tab.coeficienteIndice(QStringLiteral("99")), 1.0);
    EXPECT_DOUBLE_EQ(tab.coeficienteIndice(QStringLiteral("x")), 1.0);
}

TEST_F(TabFechaTest, FooterDiscountTypedAsAValueNeverDrifts)
{
    for (const char *total : {"107,89", "12345,67", "3,33"}) {
        for (const char *valor : {"10,00", "1,00", "0,01"}) {
            SCOPED_TRACE(std::string(total) + " " + valor);
            s.vDescAutorizado = 1; // the limit is not what this is about
            linhas = {linha("1", "ARROZ", 1, total)};
            auto &tab = this->tab();
            set("EditAcrescDescValor", valor);
            tab.EditAcrescDescValorEnter();
            ASSERT_TRUE(tab.Calc_Desc_Rodape());
            EXPECT_EQ(campo("EditAcrescDescValor"), QString::fromUtf8(valor));
            EXPECT_EQ(campo("LabelGeralVlrPagar"), TabFechamento::valorTexto(m(total) - m(valor)));
        }
    }
    s.vDescAutorizado = 0;
    auto &tab = this->tab();
    set("EditAcresDesc", "");
    set("EditAcrescDescValor", "");
    set("EditAcresDescPorcent", "");
    ASSERT_TRUE(tab.Calc_Desc_Rodape());
    EXPECT_FALSE(tab.acresDescVermelho()); // none: green
}

TEST_F(TabFechaTest, PercentTypedComputesTheValueAndSurchargeIsGreen)
{
    linhas = {linha("1", "ARROZ", 1, "200,00")};
    auto &tab = this->tab();
    set("EditAcresDesc", "A");
    set("EditAcresDescPorcent", "5");
    tab.EditAcresDescPorcentEnter();
    EXPECT_EQ(campo("EditAcrescDescValor"), QStringLiteral("10,000000"));
    EXPECT_EQ(campo("LabelGeralVlrPagar"), QStringLiteral("210,00"));
    EXPECT_FALSE(tab.acresDescVermelho());
    ASSERT_TRUE(tab.Calc_Desc_Rodape());
    EXPECT_EQ(campo("EditAcrescDescValor"), QStringLiteral("10,00"));
    EXPECT_EQ(campo("EditAcresDescPorcent"), QStringLiteral("5,0000"));
}

// --- focus table ------------------------------------------------------------------------------------------

TEST_F(TabFechaTest, EnterAndUpFollowTheShownFields)
{
    struct Caso {
        std::vector<const char *> ocultos;
        const char *de;
        const char *enter;
        const char *up;
    } casos[] = {
        {{}, "EditCodVendedor", "EditSenhaVendedor", "EditAcresDesc"},
        {{}, "EditSenhaVendedor", "EditCodCaixa", "EditCodVendedor"},
        {{"EDSenhaCaixa"}, "EditCodCaixa", "EditEntregar", "EditSenhaVendedor"},
        {{"CBResPromo", "EditNLote"}, "EditEntregar", "EditObs1", "EDSenhaCaixa"},
        {{"EditObs2"}, "EditObs1", "ButtonConcluir", "EditEntregar"},
        {{}, "EditObs2", "ButtonConcluir", "EditObs1"},
        {{}, "EditAcrescDescValor", "", "EditAcresDescPorcent"},
        {{}, "EditAcresDesc", "", "EditOperacao"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.de);
        auto &tab = this->tab();
        for (const char *o : k.ocultos)
            tab.campos().mostrar(QString::fromUtf8(o), false);
        if (*k.enter)
            EXPECT_EQ(tab.proximo(QString::fromUtf8(k.de)), QString::fromUtf8(k.enter));
        EXPECT_EQ(tab.anterior(QString::fromUtf8(k.de)), QString::fromUtf8(k.up));
    }
}

// --- the recording --------------------------------------------------------------------------------------

TEST_F(TabFechaTest, CashSaleIsRecordedAndTheScreenReset)
{
    linhas = {linha("1", "ARROZ", 2, "27,90")};
    pagamentos = {pg("Dinheiro", "55,80")};
    auto &tab = this->tab();
    const int64_t antes = scalar(QStringLiteral("select count(*) from MOV"));
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Gravada);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV")), antes + 1);
    const int n = tab.ultimoGravado().numero;
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOVPROD where NUMERO = %1").arg(n)), 1);
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from MOV where NUMERO = %1 and CODC = 2 and VALORVENDA = 55.80").arg(n)),
        1);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(status.last().contains(QString::number(n)));
}

// A till closed today refuses the sale with its message; the sale stays as it was and is recorded once the
// till is open again.
TEST_F(TabFechaTest, AClosedTillRefusesTheSaleAndKeepsItOnScreen)
{
    bool fechado = true;
    settings.recording.caixaFechado = [&] { return fechado; };
    linhas = {linha("1", "ARROZ", 2, "27,90")};
    pagamentos = {pg("Dinheiro", "55,80")};
    auto &tab = this->tab();
    const int64_t movs = scalar(QStringLiteral("select count(*) from MOV"));
    const int64_t numZuk = scalar(QStringLiteral("select SEQUENCIA from TAB_AUXILIAR where TITULO = 'NUM_ZUK'"));
    script->answer(ui::mrOk);
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Parou);
    EXPECT_TRUE(script->last().spec.text.startsWith(QStringLiteral("CAIXA FECHADO!")));
    EXPECT_TRUE(script->last().spec.text.contains(QStringLiteral("continua na tela")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV")), movs);
    EXPECT_EQ(scalar(QStringLiteral("select SEQUENCIA from TAB_AUXILIAR where TITULO = 'NUM_ZUK'")), numZuk);
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(tab.campos().habilitado(QStringLiteral("ButtonConcluir")));
    ASSERT_FALSE(s.pagamentos().empty());
    EXPECT_EQ(s.pagamentos().front().valorTexto(), QStringLiteral("55,80"));

    fechado = false;
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Gravada);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV")), movs + 1);
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(script->hasUnexpected());
}

} // namespace
