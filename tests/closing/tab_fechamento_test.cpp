// The closing tab's rules against the demo database: the discount limit by Enter and by "Avançar", coupons,
// the operation's sign, the split of the payment lines and where they lead, the customer rules, the stops
// of "Avançar" and the fixes (a paid PIX never charged twice, the index coefficient, the footer discount).
#include "closing/TabFechamento.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/DialogScript.h"
#include "sale/Checkout.h"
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

// A grid of the model in use, in memory (nine columns in both models).
class GradeFecha : public sale::ItemGridCells
{
public:
    QString cells(int c, int r) const override { return rows_.at(r).at(c); }
    void setCells(int c, int r, const QString &t) override { rows_[r][c] = t; }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    void setRowCount(int n) override { rows_.resize(n, std::vector<QString>(sale::pdv::Count)); }
    int col() const override { return 0; }
    int row() const override { return 0; }
    void moveTo(int, int) override {}
    void deleteRow(int r) override { rows_.erase(rows_.begin() + r); }
    void linha(std::initializer_list<const char *> cells)
    {
        std::vector<QString> row(sale::pdv::Count);
        int c = 0;
        for (const char *t : cells)
            row[c++] = QString::fromUtf8(t);
        rows_.push_back(row);
    }

private:
    std::vector<std::vector<QString>> rows_;
};

// The lines of the item grid (code, description, quantity, unit, discount, total) as the window reads them.
std::vector<sale::SaleLine> linhasGradeFecha(const sale::ItemGridCells &g)
{
    std::vector<sale::SaleLine> out;
    for (int r = 0; r < g.rowCount(); ++r) {
        if (g.cells(sale::col::Descricao, r).trimmed().isEmpty())
            continue;
        sale::SaleLine l;
        l.codigo = g.cells(sale::col::Codigo, r);
        l.descricao = g.cells(sale::col::Descricao, r);
        l.quantidade = text::parseDouble(g.cells(sale::col::Qtde, r)).value_or(0);
        l.valorUnitario = text::parseAmount(g.cells(sale::col::Unit, r)).value_or(text::Money());
        l.valorTotal = text::parseAmount(g.cells(sale::col::Total, r)).value_or(text::Money());
        out.push_back(l);
    }
    return out;
}

// The lines of a checkout grid (item, code, description, quantity, unit, total, mark, -, original price)
// as the checkout keeps them in the session.
std::vector<sale::SaleLine> linhasCaixaFecha(const sale::ItemGridCells &g)
{
    std::vector<sale::SaleLine> out;
    for (int r = 0; r < g.rowCount(); ++r) {
        if (g.cells(sale::pdv::Descricao, r).trimmed().isEmpty())
            continue;
        sale::SaleLine l;
        l.item = g.cells(sale::pdv::Item, r).toInt();
        l.codigo = g.cells(sale::pdv::Codigo, r);
        l.descricao = g.cells(sale::pdv::Descricao, r);
        l.quantidade = text::parseDouble(g.cells(sale::pdv::Qtde, r)).value_or(0);
        l.valorUnitario = text::parseAmount(g.cells(sale::pdv::Unit, r)).value_or(text::Money());
        l.valorTotal = text::parseAmount(g.cells(sale::pdv::Total, r)).value_or(text::Money());
        l.prodLb = g.cells(sale::pdv::Marca, r);
        l.precoBase = text::parseAmount(g.cells(sale::pdv::PrecoOriginal, r));
        out.push_back(l);
    }
    return out;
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
    bool semVerificacao = false, semParcelas = false, semLinhaPagamento = false;

    std::unique_ptr<TabFechamento> t;

    // The grid of the model in use (when set, the lines come from it; the checkout's are taken into the
    // session and drawn back after each change, as the window does), the window's totals refreshed, the
    // position markers set and the program's end asked for.
    std::unique_ptr<GradeFecha> grade;
    int totais = 0, encerramentos = 0;
    // The post-sale commands run, the drawer-limit pictures shown; whether the screen reset closes the window.
    int posVendas = 0, limites = 0;
    bool resetFecha = false;
    QStringList marcadores;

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
        settings.printout.posVenda = [this] {
            ++posVendas;
            return os::StartResult{os::StartResult::Started, {}, 1};
        };
    }

    closing::FechaView view()
    {
        closing::FechaView v;
        v.focar = [this](const QString &n) { foco << n; };
        v.status = [this](const QString &x) { status << x; };
        v.linhas = [this] {
            if (!grade)
                return linhas;
            return pdv() ? s.linhas.recordable() : linhasGradeFecha(*grade);
        };
        v.grade = [this]() -> sale::ItemGridCells * { return grade.get(); };
        v.totais = [this] {
            ++totais;
            if (grade && pdv())
                sale::mostrarLinhasCaixa(s.linhas, *grade);
        };
        v.posicao = [this](const QString &m) { marcadores << m; };
        v.encerrar = [this] { ++encerramentos; };
        v.abaFechaAtiva = [this] { return abaAtiva; };
        v.formasPagto = [this](const closing::FormasPagtoEntrada &in) {
            dialogos.push_back(in);
            closing::FormasPagtoResultado r;
            if (semLinhaPagamento)
                return std::optional(r); // confirmed without a line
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
        v.resetTela = [this] {
            ++resets;
            return resetFecha;
        };
        v.mostrarLimite = [this] { ++limites; };
        return v;
    }

    // The tab as the item grid hands it over: customer, seller with the login password, a sale "V".
    bool pdv() const { return settings.modeloZuk == QLatin1String("PDV"); }

    // A discount of 30,00 typed and confirmed: above the limit, the password panel waits for the password.
    TabFechamento &descontoAcimaDoLimite()
    {
        auto &aba = tab();
        set("EditAcrescDescValor", "30,00");
        aba.EditAcrescDescValorEntrou();
        aba.EditAcrescDescValorEnter();
        aba.EDSenhaDescAcrecEntrou();
        return aba;
    }
    TabFechamento &tab()
    {
        settings.switches = sale::SaleSwitches::load(tdb.db());
        for (const auto &[k, v] : extra)
            settings.switches.set(k, v);
        if (grade && pdv())
            s.linhas.assign(linhasCaixaFecha(*grade));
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
        if (!k.passa) {
            EXPECT_TRUE(tab.campos().visivel(QStringLiteral("Panel4")));
        }
        if (k.enter && !k.passa) {
            EXPECT_TRUE(recusadoNoEnter);
        }
        EXPECT_TRUE(tab.campos().habilitado(QStringLiteral("ButtonConcluir")));
        if (k.passa && k.selecao == std::string("D") && !dialogos.empty()) {
            EXPECT_EQ(dialogos.front().valorAPagar, m("100") - m(k.valor));
        }
        pagamentos = {pg("Dinheiro", "100,00")};
    }
}

TEST_F(TabFechaTest, SupervisorPasswordReleasesADiscountAboveTheLimit)
{
    // The demo shop checks the release against the supervisor table; here the managers' own passwords do.
    sw("T_LIBER_CLI_SUPERVI", "NAO");
    auto &tab = descontoAcimaDoLimite();
    ASSERT_TRUE(tab.campos().visivel(QStringLiteral("Panel4")));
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
    auto outro = db::Database::attach(db::ConnectParams{tdb.path(), {}, {}});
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
        if (k.mensagem) {
            EXPECT_TRUE(shown(QString::fromUtf8(k.mensagem)));
        }
        if (k.desfecho == Desfecho::Parou) {
            EXPECT_TRUE(tab.campos().habilitado(QStringLiteral("ButtonConcluir")));
        }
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
        {"value not a number", [](TabFechaTest &x) { x.set("EditAcrescDescValor", "10,5x"); }, "não é um número",
         "EditAcrescDescValor"},
        {"footer percent above the limit",
         [](TabFechaTest &x) {
             x.s.vDescLiberado = QStringLiteral("S"); // typed without Enter, not re-confirmed by value
             x.set("EditAcresDescPorcent", "20");
         },
         "O desconto não pode ser maior que 10%", "EditAcresDescPorcent"},
        {"salesperson password of a non-cashier",
         [](TabFechaTest &x) {
             x.t->settings().switches.set(QStringLiteral("FECH_ZUK_SECX"), QStringLiteral("SIM"));
             x.set("EditSenhaVendedor", "4321");
         },
         "Senha do vendedor não confere com a de abertura!", "EditSenhaVendedor"},
        {"no operation", [](TabFechaTest &x) { x.set("EditOperacao", ""); }, "Informe a operação", "EditOperacao"},
        {"no salesperson",
         [](TabFechaTest &x) {
             x.set("EditCodVendedor", "");
             x.set("EditNomeVendedor", "");
             x.t->settings().vCodFunc.clear();
         },
         "Informe o vendedor", "EditCodVendedor"},
        {"salesperson password empty",
         [](TabFechaTest &x) {
             x.t->settings().vDigitarSenhaFunc = QStringLiteral("NAO");
             x.t->campos().mostrar(QStringLiteral("EditCodCaixa"), false);
             x.set("EditSenhaVendedor", "");
         },
         "Digite a senha do vendedor", "EditSenhaVendedor"},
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

TEST_F(TabFechaTest, APaymentDialogLeftWithoutALineStops)
{
    auto &tab = this->tab();
    semLinhaPagamento = true;
    const int64_t antes = scalar(QStringLiteral("select count(*) from MOV"));
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Parou);
    EXPECT_EQ(dialogos.size(), 1u);
    EXPECT_TRUE(status.last().contains(QStringLiteral("Nenhuma forma de pagamento")))
        << status.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV")), antes);
    EXPECT_FALSE(parcelas.has_value());
    EXPECT_FALSE(cheques.has_value());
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

// A reopened document brings its discount or surcharge into the fields: showing the tab again puts the
// amount to pay in the footer at once, not only after the fields were passed.
TEST_F(TabFechaTest, ShowingTheTabTakesTheDiscountTheFieldsHold)
{
    struct Caso {
        const char *selecao, *valor, *acresDesc, *pagar;
    } casos[] = {
        {"D", "5,00", "5,00", "95,00"},
        {"A", "2,50", "2,50", "102,50"},
        {"D", "0,00", "0,00", "100,00"},
        {"", "", "0,00", "100,00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.selecao) + " " + k.valor);
        linhas = {linha("1", "ARROZ", 1, "100,00")};
        auto &tab = this->tab();
        set("LabelGeralVlrPagar", "0,00"); // as the screen reset leaves it
        set("EditAcresDesc", k.selecao);
        set("EditAcrescDescValor", k.valor);
        tab.TabSheetFechaShow();
        EXPECT_EQ(campo("LabelGeralVlrTotal"), QStringLiteral("100,00"));
        EXPECT_EQ(campo("LabelGeralAcresDesc"), QString::fromUtf8(k.acresDesc));
        EXPECT_EQ(campo("LabelGeralVlrPagar"), QString::fromUtf8(k.pagar));
        EXPECT_EQ(campo("LabelGeralVlrPagar_NetBook"), QString::fromUtf8(k.pagar));
    }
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
    // From the tab as it opens in the PEDIDO model (promotion choice and coupon on, batch number, professional,
    // commission and payment kind hidden), with some controls hidden, shown or disabled. `enter` / `up`:
    // where the key leads ("" nowhere); nullptr: not checked.
    struct Caso {
        std::vector<const char *> ocultos;
        const char *de;
        const char *enter;
        const char *up;
        std::vector<const char *> mostrados = {};
        std::vector<const char *> desabilitados = {};
    } casos[] = {
        {{}, "EditCodVendedor", "EditSenhaVendedor", "EditAcresDesc"},
        {{}, "EditSenhaVendedor", "EditCodCaixa", "EditCodVendedor"},
        {{}, "EditSenhaVendedor", "CBGerarCupomDesc", "EditAcrescDescValor", {"CBGerarCupomDesc"}, {"EditCodVendedor"}},
        {{"EditCodCaixa"}, "EditSenhaVendedor", "EditFormaPagto", nullptr},
        {{"EditCodCaixa", "EditFormaPagto"}, "EditSenhaVendedor", "EditEntregar", nullptr},
        {{}, "EditFormaPagto", "EditEntregar", "EditCodVendedor"},
        {{"EditEntregar", "CBResPromo"}, "EditFormaPagto", "EditObs1", nullptr},
        {{"EDSenhaCaixa"}, "EditCodCaixa", "EditEntregar", "EditCodVendedor"},
        {{}, "EditCodCaixa", nullptr, "EditSenhaVendedor", {}, {"EditCodVendedor"}},
        {{}, "EDSenhaCaixa", nullptr, ""},
        {{}, "EditComissao", "EditEntregar", "", {"EditComissao"}},
        {{"CBResPromo", "EditNLote"}, "EditEntregar", "EditObs1", "EditCodCaixa"},
        {{}, "EditEntregar", "CBResPromo", "EditCodCaixa"},
        {{"CBResPromo"}, "EditEntregar", "EditNLote", nullptr, {"EditNLote"}},
        {{"CBResPromo", "EditCodCaixa"}, "EditEntregar", "EDCodProfiss", "EditSenhaVendedor", {"EDCodProfiss"}},
        {{"CBResPromo", "EditObs1", "EditCodCaixa", "EditSenhaVendedor"},
         "EditEntregar",
         "ButtonConcluir",
         "EditAcresDesc"},
        {{"CBResPromo", "EditObs1"}, "EditEntregar", "", nullptr, {}, {"ButtonConcluir"}},
        {{}, "CBResPromo", "EditObs1", ""},
        {{}, "CBResPromo", "EditNLote", nullptr, {"EditNLote"}},
        {{"EditObs1"}, "CBResPromo", "ButtonConcluir", nullptr},
        {{}, "EditNLote", "EditObs1", "EditEntregar", {"EditNLote"}},
        {{}, "EditNLote", "EDCodProfiss", nullptr, {"EditNLote", "EDCodProfiss"}},
        {{"EditEntregar"}, "EditNLote", nullptr, "EditAcresDesc", {"EditNLote"}},
        {{}, "EDCodProfiss", nullptr, "EditObs1", {"EDCodProfiss"}},
        {{}, "EditObs1", "EditObs2", "EditNLote", {"EditNLote"}},
        {{"EditObs2"}, "EditObs1", "ButtonConcluir", "EditEntregar"},
        {{}, "EditObs2", "ButtonConcluir", "EditObs1"},
        {{}, "CBGerarCupomDesc", "EditCodCaixa", nullptr, {"CBGerarCupomDesc"}},
        {{"EditCodCaixa"}, "CBGerarCupomDesc", "EditComissao", nullptr, {"CBGerarCupomDesc", "EditComissao"}},
        {{"EditCodCaixa"}, "CBGerarCupomDesc", "EditEntregar", nullptr, {"CBGerarCupomDesc"}},
        {{}, "EditAcrescDescValor", nullptr, "EditAcresDescPorcent"},
        {{}, "EditAcresDesc", nullptr, "EditOperacao"},
        {{}, "EditAcresDesc", nullptr, "EDOP", {"EDOP"}},
        {{}, "EditAcresDesc", nullptr, "", {}, {"EditOperacao"}},
        {{}, "EditOperacao", nullptr, "EditCliNome"},
        {{}, "EditOperacao", nullptr, "", {}, {"EditCliNome"}},
        {{}, "DBGridOperacao", nullptr, "EditCliNome"},
        {{}, "DBGridOperacao", nullptr, "EditOperacao", {}, {"EditCliNome"}},
        {{}, "DBGridOperacao", nullptr, "EDOP", {"EDOP"}, {"EditCliNome"}},
        {{}, "EDOP", "ComboBoxUsarIndice", nullptr, {"EDOP", "ComboBoxUsarIndice"}},
        {{}, "EDOP", "EDQtdePgto", nullptr, {"EDOP", "EDQtdePgto"}},
        {{}, "EDOP", "EditAcresDesc", nullptr, {"EDOP"}},
        {{}, "ComboBoxUsarIndice", "EditAcresDesc", nullptr, {"ComboBoxUsarIndice"}},
        {{}, "EDQtdePgto", "EditAcresDesc", nullptr, {"EDQtdePgto"}},
        {{}, "EDPerfil", "EDOP", nullptr, {"EDOP"}},
        {{}, "EDPerfil", "EditOperacao", nullptr},
        {{}, "EDPerfil", "EditAcresDesc", nullptr, {}, {"EditOperacao"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.de) + (k.mostrados.empty() ? "" : " +") +
                     (k.mostrados.empty() ? "" : k.mostrados.front()) + (k.ocultos.empty() ? "" : " -") +
                     (k.ocultos.empty() ? "" : k.ocultos.front()));
        auto &tab = this->tab();
        for (const char *o : k.ocultos)
            tab.campos().mostrar(QString::fromUtf8(o), false);
        for (const char *o : k.mostrados)
            tab.campos().mostrar(QString::fromUtf8(o), true);
        for (const char *o : k.desabilitados)
            tab.campos().habilitar(QString::fromUtf8(o), false);
        if (k.enter) {
            EXPECT_EQ(tab.proximo(QString::fromUtf8(k.de)), QString::fromUtf8(k.enter));
        }
        if (k.up) {
            EXPECT_EQ(tab.anterior(QString::fromUtf8(k.de)), QString::fromUtf8(k.up));
        }
    }
}

TEST_F(TabFechaTest, EnteringTheOperationOpensItsListOnTheStartingRow)
{
    auto &tab = this->tab();
    foco.clear();
    tab.EditOperacaoEntrou();
    ASSERT_FALSE(foco.isEmpty());
    EXPECT_EQ(foco.last(), QStringLiteral("DBGridOperacao"));
    // The operations offered, by description from the last; one switched off is not among them.
    QStringList ops;
    for (const auto &o : tab.operacoes())
        ops << o.op + QLatin1Char(' ') + o.descricao;
    EXPECT_EQ(ops, (QStringList{QStringLiteral("V VENDA"), QStringLiteral("T TRANSF"), QStringLiteral("O ORCAMENTO"),
                                QStringLiteral("3 DEVOLUÇÃO"), QStringLiteral("C CONDIC.")}));

    struct Caso {
        const char *opOrc, *operacao;
        int linha;
    } casos[] = {{"NAO", "O", 0}, {"SIM", "O", 1}, {"SIM", "V", 0}, {"SIM", "", 0}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.opOrc) + " " + k.operacao);
        extra.clear();
        sw("ZUK_OP_ORC", k.opOrc);
        auto &t2 = this->tab();
        set("EditOperacao", k.operacao);
        EXPECT_EQ(t2.linhaOperacao(), k.linha);
    }
}

// The supervisor's discount password (PWSUPER) is compared as typed: the engine's comparison ignores
// trailing blanks, the password does not.
TEST_F(TabFechaTest, SupervisorDiscountPasswordIsComparedExactly)
{
    sw("T_LIBER_CLI_SUPERVI", "SIM");
    struct Caso {
        const char *senha;
        int autorizado;
    } casos[] = {{"9999 ", 0}, {" 9999", 0}, {"99999", 0}, {"9999", 1}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string("'") + k.senha + "'");
        script = std::make_unique<ui::DialogScript>();
        auto &tab = descontoAcimaDoLimite();
        ASSERT_TRUE(tab.campos().visivel(QStringLiteral("Panel4")));
        tab.EDSenhaDescAcrecEnter(QString::fromLatin1(k.senha));
        EXPECT_EQ(s.vDescAutorizado, k.autorizado);
        EXPECT_EQ(shown(QStringLiteral("Senha não Confere, verifique com o gerente!")), k.autorizado == 0);
    }
}

TEST_F(TabFechaTest, BatchPasswordIsComparedOnEnter)
{
    struct Caso {
        const char *senha;
        bool confere;
        const char *lote; // the batch number afterwards
    } casos[] = {
        {"", true, "0"}, {"9999", true, "15"}, {"9999 ", false, "15"}, {" 9999", false, "15"}, {"1", false, "15"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string("'") + k.senha + "'");
        script = std::make_unique<ui::DialogScript>();
        auto &tab = this->tab();
        tab.campos().mostrar(QStringLiteral("EditNLote"), true);
        tab.campos().mostrar(QStringLiteral("EDSenhaLote"), true);
        set("EditNLote", "15");
        set("EDSenhaLote", k.senha);
        foco.clear();
        tab.EDSenhaLoteEnter();
        EXPECT_EQ(campo("EditNLote"), QString::fromUtf8(k.lote));
        EXPECT_EQ(shown(QStringLiteral("Senha do lote não Confere, verifique com o gerente!")), !k.confere);
        ASSERT_FALSE(foco.isEmpty());
        EXPECT_EQ(foco.last(), k.confere ? QStringLiteral("EditObs1") : QStringLiteral("EDSenhaLote"));
        if (!k.confere) {
            EXPECT_TRUE(campo("EDSenhaLote").isEmpty());
        }
    }
}

TEST_F(TabFechaTest, EnterAndUpInTheCheckoutModel)
{
    // The checkout hides the salesperson, cashier and commission; remarks and batch number by their switches.
    settings.modeloZuk = QStringLiteral("PDV");
    for (const bool obs : {false, true}) {
        SCOPED_TRACE(obs ? "remarks shown" : "remarks hidden");
        extra.clear();
        sw("ZUK_OBS_SUP", obs ? "SIM" : "NAO");
        sw("T_ROMANEIO_LOTE", "NAO");
        sw("HAB_RESPPROMO", "NAO");
        auto &tab = this->tab();
        EXPECT_EQ(tab.anterior(QStringLiteral("EditEntregar")), QStringLiteral("EditAcresDesc"));
        EXPECT_EQ(tab.proximo(QStringLiteral("EditEntregar")),
                  obs ? QStringLiteral("EditObs1") : QStringLiteral("ButtonConcluir"));
        EXPECT_EQ(tab.anterior(QStringLiteral("EditObs1")), QStringLiteral("EditEntregar"));
    }
    settings.modeloZuk = QStringLiteral("PEDIDO");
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

// --- salesperson, cashier, delivery and professional --------------------------------------------------------

TEST_F(TabFechaTest, SalespersonAndCashierCodesAreLookedUp)
{
    struct Caso {
        const char *campo; // the field Enter was pressed in
        const char *codigo;
        std::vector<const char *> ocultos;
        const char *mensagem; // part of the box shown; "" none
        const char *nome;     // the name field afterwards
        const char *foco;
    } casos[] = {
        {"EditCodVendedor", "", {}, "Preencha o campo com o código do vendedor!", "ANA PAULA SOUZA", "EditCodVendedor"},
        {"EditCodVendedor", "99", {}, "Nenhum vendedor encontrado", "ANA PAULA SOUZA", "EditCodVendedor"},
        {"EditCodVendedor", "1,5", {}, "Nenhum vendedor encontrado", "ANA PAULA SOUZA", "EditCodVendedor"},
        {"EditCodVendedor", "3", {}, "", "JOÃO PEDRO ALMEIDA", "EditSenhaVendedor"},
        {"EditCodVendedor", "5", {"EditSenhaVendedor"}, "", "ROBERTO SILVA CAMPOS", "EditCodCaixa"},
        {"EditCodCaixa", "2", {}, "", "CARLOS ALBERTO LIMA", "EDSenhaCaixa"},
        {"EditCodCaixa", "2", {"EDSenhaCaixa"}, "", "CARLOS ALBERTO LIMA", "EditEntregar"},
        {"EditCodCaixa", "77", {}, "Nenhum colaborador encontrado com este código!", "", "EditCodCaixa"},
        {"EditCodCaixa", "", {}, "", "", "EditEntregar"},
        {"EDSenhaCaixa", "1", {}, "", "ANA PAULA SOUZA", "EditEntregar"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.campo) + " " + k.codigo);
        script = std::make_unique<ui::DialogScript>();
        foco.clear();
        auto &tab = this->tab();
        for (const char *o : k.ocultos)
            tab.campos().mostrar(QString::fromUtf8(o), false);
        const bool caixa = QByteArray(k.campo) != "EditCodVendedor";
        set(caixa ? "EditCodCaixa" : "EditCodVendedor", k.codigo);
        if (!caixa)
            tab.EditCodVendedorEnter();
        else
            tab.EditCodCaixaEnter(QByteArray(k.campo) == "EDSenhaCaixa");
        EXPECT_EQ(campo(caixa ? "EditNomeCaixa" : "EditNomeVendedor"), QString::fromUtf8(k.nome));
        if (*k.mensagem) {
            EXPECT_TRUE(shown(QString::fromUtf8(k.mensagem)));
        } else
            EXPECT_TRUE(script->records().empty());
        ASSERT_FALSE(foco.isEmpty());
        EXPECT_EQ(foco.last(), QString::fromUtf8(k.foco));
    }
    // With the commission shown, the cashier password leads to it.
    foco.clear();
    auto &tab = this->tab();
    tab.campos().mostrar(QStringLiteral("EditComissao"), true);
    set("EditCodCaixa", "1");
    tab.EditCodCaixaEnter(true);
    EXPECT_EQ(foco.last(), QStringLiteral("EditComissao"));
}

TEST_F(TabFechaTest, DeliveryOffersTheProfessionalWhoseCodeIsLookedUp)
{
    sw("HABI_PROF_ZUK", "SIM");
    auto &tab = this->tab();
    auto profissional = [&] { return tab.campos().visivel(QStringLiteral("EDCodProfiss")); };
    EXPECT_FALSE(profissional());
    set("EditEntregar", "S");
    tab.EditEntregarExit();
    EXPECT_TRUE(profissional());
    EXPECT_TRUE(tab.campos().visivel(QStringLiteral("Label168")));

    // Shown and empty: "Avançar" stops before anything else.
    EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Parou);
    EXPECT_TRUE(shown(QStringLiteral("Profissional obrigatório VERIFIQUE!")));
    EXPECT_TRUE(dialogos.empty());

    struct Caso {
        const char *codigo, *depois, *nome, *mensagem;
        bool obs;
        const char *foco;
    } casos[] = {
        {"", "0", "", "", true, "EditObs1"},
        {"5", "5", "ROBERTO SILVA CAMPOS", "", false, "ButtonConcluir"},
        {"77", "77", "", "Nenhum profissional encontrado com este código!", true, "EDCodProfiss"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.codigo);
        script = std::make_unique<ui::DialogScript>();
        set("EDNomeProfiss", "");
        set("EDCodProfiss", k.codigo);
        tab.campos().mostrar(QStringLiteral("EditObs1"), k.obs);
        tab.EDCodProfissEnter();
        EXPECT_EQ(campo("EDCodProfiss"), QString::fromUtf8(k.depois));
        EXPECT_EQ(campo("EDNomeProfiss"), QString::fromUtf8(k.nome));
        if (*k.mensagem) {
            EXPECT_TRUE(shown(QString::fromUtf8(k.mensagem)));
        }
        EXPECT_EQ(foco.last(), QString::fromUtf8(k.foco));
    }

    // The list beside the field: the deliverers and professionals only, while the field is shown.
    const auto lista = tab.DBBusca(QStringLiteral("EDCodProfiss"));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista.front().codigo, QStringLiteral("5"));
    EXPECT_EQ(lista.front().nome, QStringLiteral("ROBERTO SILVA CAMPOS"));

    // No delivery: the professional is hidden again, also when its field is entered.
    set("EditEntregar", "N");
    tab.EditEntregarExit();
    EXPECT_FALSE(profissional());
    tab.campos().mostrar(QStringLiteral("EDCodProfiss"), true);
    tab.EDCodProfissEntrou();
    EXPECT_FALSE(profissional());
    EXPECT_TRUE(tab.DBBusca(QStringLiteral("EDCodProfiss")).empty());
}

TEST_F(TabFechaTest, SalespersonListOnlyWithItsSwitch)
{
    for (const char *visual : {"SIM", "NAO"}) {
        SCOPED_TRACE(visual);
        extra.clear();
        sw("VISUAL_VEND", visual);
        const auto lista = tab().DBBusca(QStringLiteral("EditCodVendedor"));
        if (QByteArray(visual) == "SIM") {
            ASSERT_EQ(lista.size(), 5u);
            EXPECT_EQ(lista.front().codigo, QStringLiteral("1"));
            EXPECT_EQ(lista.back().nome, QStringLiteral("ROBERTO SILVA CAMPOS"));
        } else {
            EXPECT_TRUE(lista.empty());
        }
    }
}

// --- re-pricing of the lines on screen ----------------------------------------------------------------------

TEST_F(TabFechaTest, PromotionChoiceRepricesTheCheckoutLinesButNotReleasedOnes)
{
    settings.modeloZuk = QStringLiteral("PDV");
    grade = std::make_unique<GradeFecha>();
    // item, code, description, quantity, unit, total, mark, -, original price
    grade->linha({"1", "5", "CAFÉ", "2,000", "18,90", "37,80", "", "", "18,90"});
    grade->linha({"2", "1", "ARROZ", "1,000", "20,00", "20,00", "LB", "", "27,90"});
    grade->linha({"3", "2", "FEIJÃO", "3,000", "9,00", "27,00", "", "", "9,00"});
    grade->linha({});
    auto &tab = this->tab();
    struct Caso {
        const char *situacao, *escolha;
        const char *cafe, *arroz, *feijao, *total;
    } casos[] = {
        {"", "S", "16,90", "20,00", "8,49", "79,27"},    // promotions respected: the coffee's promotion
        {"", "N", "18,90", "20,00", "8,49", "83,27"},    // list price; the released rice keeps its price
        {"VIP", "S", "18,90", "20,00", "8,49", "83,27"}, // a VIP customer's prices stay as they are
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.situacao) + k.escolha);
        set("EditCliSituacao", k.situacao);
        set("CBResPromo", k.escolha);
        const int antes = totais;
        tab.CBResPromoEnter();
        EXPECT_EQ(grade->cells(sale::pdv::Unit, 0), QString::fromUtf8(k.cafe));
        EXPECT_EQ(grade->cells(sale::pdv::Unit, 1), QString::fromUtf8(k.arroz));
        EXPECT_EQ(grade->cells(sale::pdv::Unit, 2), QString::fromUtf8(k.feijao));
        EXPECT_EQ(grade->cells(sale::pdv::Total, 2), TabFechamento::valorTexto(m(k.feijao) * 3));
        EXPECT_EQ(grade->cells(sale::pdv::Total, 1), QStringLiteral("20,00"));
        EXPECT_EQ(grade->cells(sale::pdv::Total, 3), QString()); // the empty current row stays empty
        EXPECT_EQ(campo("LabelGeralVlrTotal"), QString::fromUtf8(k.total));
        EXPECT_EQ(campo("LabelGeralVlrPagar_NetBook"), QString::fromUtf8(k.total));
        EXPECT_EQ(totais, antes + (QByteArray(k.situacao) == "VIP" ? 0 : 1));
    }
    // Entering the operation sets the choice by the customer's situation.
    set("EditCliSituacao", "VIP");
    tab.EditOperacaoEntrou();
    EXPECT_EQ(campo("CBResPromo"), QStringLiteral("S"));
    set("EditCliSituacao", "");
    tab.EditOperacaoEntrou();
    EXPECT_EQ(campo("CBResPromo"), QStringLiteral("N"));

    // The item grid of the PEDIDO model is not re-priced by the choice.
    settings.modeloZuk = QStringLiteral("PEDIDO");
    grade = std::make_unique<GradeFecha>();
    grade->linha({"5", "CAFÉ", "1", "18,90", "", "18,90", "", "", "18,90"});
    auto &pedido = this->tab();
    set("CBResPromo", "S");
    pedido.CBResPromoEnter();
    EXPECT_EQ(grade->cells(sale::col::Unit, 0), QStringLiteral("18,90"));
    settings.modeloZuk = QStringLiteral("PEDIDO");
}

TEST_F(TabFechaTest, FinancingIndexRepricesTheLinesShown)
{
    struct Caso {
        const char *modelo, *usar, *qtde;
        const char *unit1, *total1, *unit2, *total2, *geral;
    } casos[] = {
        // INDICE of the fixture: 1 → 0 (the base price), 3 → 4 %, 6 → 8,5 %.
        {"PEDIDO", "SIM", "3", "10,40", "20,80", "8,83", "8,83", "29,63"},
        {"PEDIDO", "SIM", "1", "10,00", "20,00", "8,49", "8,49", "28,49"},
        {"PEDIDO", "NAO", "6", "10,00", "20,00", "8,49", "8,49", "28,49"},
        {"PDV", "SIM", "6", "10,85", "21,70", "9,21", "9,21", "30,91"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.modelo) + " " + k.usar + " " + k.qtde);
        settings.modeloZuk = QString::fromUtf8(k.modelo);
        const bool pdv = settings.modeloZuk == QLatin1String("PDV");
        grade = std::make_unique<GradeFecha>();
        // the lines were priced before at other prices; column 8 holds the base price
        if (pdv) {
            grade->linha({"1", "1", "ARROZ", "2,000", "11,00", "22,00", "", "", "10,00"});
            grade->linha({"2", "2", "FEIJÃO", "1,000", "9,00", "9,00", "", "", "8,49"});
            grade->linha({"3", "3", "AÇÚCAR", "1,000", "9,99", "9,99", "", "", ""}); // no base price: kept
        } else {
            grade->linha({"1", "ARROZ", "2", "11,00", "", "22,00", "", "", "10,00"});
            grade->linha({"2", "FEIJÃO", "1", "9,00", "", "9,00", "", "", "8,49"});
            grade->linha({"3", "AÇÚCAR", "1", "9,99", "", "9,99", "", "", ""});
        }
        auto &tab = this->tab();
        tab.campos().mostrar(QStringLiteral("ComboBoxUsarIndice"), true);
        set("ComboBoxUsarIndice", k.usar);
        set("EDQtdePgto", k.qtde);
        tab.EDQtdePgtoExit();
        const int unit = pdv ? sale::pdv::Unit : sale::col::Unit;
        const int tot = pdv ? sale::pdv::Total : sale::col::Total;
        EXPECT_EQ(grade->cells(unit, 0), QString::fromUtf8(k.unit1));
        EXPECT_EQ(grade->cells(tot, 0), QString::fromUtf8(k.total1));
        EXPECT_EQ(grade->cells(unit, 1), QString::fromUtf8(k.unit2));
        EXPECT_EQ(grade->cells(tot, 1), QString::fromUtf8(k.total2));
        EXPECT_EQ(grade->cells(unit, 2), QStringLiteral("9,99"));
        const QString geral = TabFechamento::valorTexto(m(k.geral) + m("9,99"));
        EXPECT_EQ(campo("LabelGeralVlrTotal"), geral);
        EXPECT_EQ(campo("LabelGeralVlrPagar_NetBook"), geral);
        if (pdv) {
            EXPECT_EQ(campo("LabelGeralVlrPagar"), geral);
        }
    }
    // Hidden index choice, or no count: nothing is re-priced.
    settings.modeloZuk = QStringLiteral("PEDIDO");
    grade = std::make_unique<GradeFecha>();
    grade->linha({"1", "ARROZ", "2", "11,00", "", "22,00", "", "", "10,00"});
    auto &tab = this->tab();
    set("ComboBoxUsarIndice", "SIM");
    set("EDQtdePgto", "3");
    tab.EDQtdePgtoExit(); // hidden
    tab.campos().mostrar(QStringLiteral("ComboBoxUsarIndice"), true);
    set("EDQtdePgto", "");
    tab.EDQtdePgtoExit();
    EXPECT_EQ(grade->cells(sale::col::Unit, 0), QStringLiteral("11,00"));
}

TEST_F(TabFechaTest, PaymentKindSetsTheIndexChoice)
{
    struct Caso {
        const char *finsim; // "": a missing row
        const char *edop, *indice;
    } casos[] = {
        {"", "1", "SIM"}, {"SIM", "1", "SIM"}, {"NAO", "1", "NAO"}, {"NAO", "", "NAO"}, {"NAO", "2", "SIM"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.finsim) + " " + k.edop);
        extra.clear();
        sw("INDICE_FINSIM", k.finsim);
        auto &tab = this->tab();
        set("ComboBoxUsarIndice", "");
        set("EDQtdePgto", "4");
        set("EDOP", k.edop);
        tab.EDOPExit();
        EXPECT_EQ(campo("ComboBoxUsarIndice"), QString::fromUtf8(k.indice));
        EXPECT_EQ(campo("EDQtdePgto"), QStringLiteral("1"));
    }
}

// --- hand-over markers and the end of the program ------------------------------------------------------------

TEST_F(TabFechaTest, HandOverStepsLeaveTheirPositionMarkers)
{
    sw("VERIF_SIT_CLI", "NAO");
    pagamentos = {pg("Dinheiro", "50,00"), pg("Prazo", "50,00")};
    EXPECT_EQ(tab().ButtonConcluirClick(), Desfecho::Parcelas);
    EXPECT_EQ(marcadores, QStringList{QStringLiteral("POS1478")});
    marcadores.clear();
    pagamentos = {pg("Dinheiro", "60,00"), pg("Cheque", "40,00")};
    EXPECT_EQ(tab().ButtonConcluirClick(), Desfecho::Cheques);
    EXPECT_EQ(marcadores, QStringList{QStringLiteral("POS1490")});
}

TEST_F(TabFechaTest, FinalCloseSwitchEndsTheProgramAfterASalespersonsSale)
{
    tdb.db().execCommitted(QStringLiteral("update or insert into CONFTELA (SIGLA, STATUS) values ('ZUK_FECH_FINAL', "
                                          "'SIM') matching (SIGLA)"));
    struct Caso {
        const char *cargo;
        const char *modelo;
        int encerra, reset;
    } casos[] = {
        // The print dialog of the order screen is followed by the screen reset, then the program ends.
        {"VENDEDOR", "PEDIDO", 1, 1},
        {"CAIXA", "PEDIDO", 0, 1},
        // The checkout's print dialog leaves the screens to the end: a salesperson's program just ends.
        {"VENDEDOR", "PDV", 1, 0},
        {"CAIXA", "PDV", 0, 1},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.cargo) + " " + k.modelo);
        encerramentos = resets = 0;
        settings.modeloZuk = QString::fromUtf8(k.modelo);
        settings.completion.cargoFunc = QString::fromUtf8(k.cargo);
        pagamentos = {pg("Dinheiro", "100,00")};
        EXPECT_EQ(tab().ButtonConcluirClick(), Desfecho::Gravada);
        EXPECT_EQ(encerramentos, k.encerra);
        EXPECT_EQ(resets, k.reset);
    }
}

// The post-sale command follows the print dialog; after the external report program it runs only when the
// screen reset closes the window (T_FECHAR_ZUK), and after the dialog it then runs a second time.
TEST_F(TabFechaTest, PostSaleCommandFollowsThePrintoutAndAClosingReset)
{
    struct Caso {
        const char *impZukRv; // CONFTELA T_IMP_ZUK_RV: "SIM" starts the external program
        bool resetFecha;
        int programas, posVendas, resets;
    } casos[] = {
        {"NAO", false, 0, 1, 1},
        {"NAO", true, 0, 2, 1},
        {"SIM", false, 1, 0, 1},
        {"SIM", true, 1, 1, 1},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.impZukRv) + (k.resetFecha ? " fecha" : ""));
        tdb.db().execCommitted(QStringLiteral("update or insert into CONFTELA (SIGLA, STATUS) values "
                                              "('T_IMP_ZUK_RV', :S) matching (SIGLA)"),
                               {{"S", QString::fromUtf8(k.impZukRv)}});
        tdb.db().clearStatementCache();
        int programas = 0;
        QStringList argumentos;
        settings.printout.programa = [&](const QString &, const QStringList &args) {
            ++programas;
            argumentos = args;
            return os::StartResult{os::StartResult::Started, {}, 1};
        };
        settings.completion.caminhoBanco = QStringLiteral("/dados/loja.fdb");
        posVendas = resets = encerramentos = 0;
        resetFecha = k.resetFecha;
        pagamentos = {pg("Dinheiro", "100,00")};
        EXPECT_EQ(tab().ButtonConcluirClick(), Desfecho::Gravada);
        EXPECT_EQ(programas, k.programas);
        if (programas) {
            EXPECT_EQ(argumentos,
                      (QStringList{QString::number(t->ultimoGravado().numero), QStringLiteral("/dados/loja.fdb")}));
        }
        EXPECT_EQ(posVendas, k.posVendas);
        EXPECT_EQ(resets, k.resets);
        EXPECT_EQ(encerramentos, 0);
        EXPECT_FALSE(script->hasUnexpected());
    }
}

// A sale that takes the operator's drawer over the limit shows the limit picture; below it, nothing.
TEST_F(TabFechaTest, DrawerOverTheLimitShowsThePicture)
{
    struct Caso {
        const char *valor;
        qint64 limite;
        int limites;
    } casos[] = {{"100,00", 0, 0}, {"100,00", 500, 0}, {"600,00", 500, 1}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.valor);
        tdb.db().execCommitted(QStringLiteral("delete from FORPGTO"));
        limites = 0;
        settings.completion.codFunc = 1;
        settings.completion.limiteCaixa = text::Money::fromUnits(k.limite);
        linhas = {linha("1", "ARROZ", 1, k.valor)};
        pagamentos = {pg("Dinheiro", k.valor)};
        auto &tab = this->tab();
        tab.campos().mostrar(QStringLiteral("EditCodCaixa"), false); // no cashier field: the sale is closed
        EXPECT_EQ(tab.ButtonConcluirClick(), Desfecho::Gravada);
        EXPECT_EQ(tab.ultimoGravado().status, QStringLiteral("FECHADO"));
        EXPECT_EQ(limites, k.limites);
    }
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
