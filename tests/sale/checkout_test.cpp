// The checkout of the "PDV" model: the reading of a scanned text as a table, the entry routine against the
// fixture database (lines, totals, refusals, weighing, quantity and price) and the quantity-and-price rule.
#include "SaleFixture.h"
#include "platform/db/Error.h"
#include "sale/Checkout.h"
#include "sale/CheckoutText.h"
#include "sale/QuantidadePreco.h"
#include <map>

using sale::LeituraCaixa;

namespace
{

// The checkout grid in memory.
class MemCells : public sale::ItemGridCells
{
public:
    QString cells(int c, int r) const override { return rows_.at(r).at(c); }
    void setCells(int c, int r, const QString &t) override { rows_[r][c] = t; }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    void setRowCount(int n) override { rows_.resize(n, std::vector<QString>(sale::pdv::Count)); }
    int col() const override { return col_; }
    int row() const override { return row_; }
    void moveTo(int c, int r) override
    {
        col_ = c;
        row_ = r;
    }
    void deleteRow(int r) override
    {
        if (rows_.size() == 1)
            rows_[0] = std::vector<QString>(sale::pdv::Count);
        else
            rows_.erase(rows_.begin() + r);
    }

private:
    std::vector<std::vector<QString>> rows_{1, std::vector<QString>(sale::pdv::Count)};
    int col_ = 1;
    int row_ = 0;
};

} // namespace

TEST(CheckoutText, Table)
{
    using T = LeituraCaixa::Tipo;
    struct Case {
        const char *texto;
        const char *qtdeCampo;
        bool frac;
        bool pq;
        T tipo;
        const char *codigo13;
        double quantidade;
        bool informada;
        bool pqMarca;
        bool etiqueta;
    };
    const Case cases[] = {
        {"1002", "", false, false, T::Codigo, "0000000001002", 1, false, false, false},
        {"  1002 ", "2,5", false, false, T::Codigo, "0000000001002", 2.5, false, false, false},
        {"1002", "2.5", false, false, T::Codigo, "0000000001002", 2.5, false, false, false},
        {"3*7891000000090", "1", false, false, T::Codigo, "7891000000090", 3, true, false, false},
        {"1.5*15", "", false, false, T::Codigo, "0000000000015", 1.5, true, false, false},
        {",5*15", "", false, false, T::Codigo, "0000000000015", 0.5, true, false, false},
        {"3*", "", false, false, T::SoQuantidade, "", 3, true, false, false},
        {"3*", "", true, false, T::Erro, "", 3, true, false, false},
        {"3*ABC", "", true, false, T::Erro, "", 3, true, false, false},
        {"X*123", "", false, false, T::Erro, "", 0, false, false, false},
        {"15", "abc", false, false, T::Erro, "", 0, false, false, false},
        {"ARROZ", "", false, false, T::Busca, "", 0, false, false, false},
        {"A1", "", false, false, T::Codigo, "0000000000000", 1, false, false, false},
        {"PQ7891000000090", "", false, false, T::Busca, "", 0, false, false, false},
        {"PQ7891000000090", "2", false, true, T::Codigo, "7891000000090", 2, false, true, false},
        {"PQ", "", false, true, T::Busca, "", 0, false, false, false},
        {"2001002002182", "", false, false, T::Codigo, "2001002002182", 1, false, false, true},
        {"3*2001002002182", "", false, false, T::Codigo, "2001002002182", 3, true, false, true},
        {"-2*15", "", false, false, T::Recusado, "", -2, true, false, false},
        {"15", "-1", false, false, T::Recusado, "", -1, false, false, false},
        {"0*15", "", false, false, T::Recusado, "", 0, true, false, false},
        {"!LIVRE", "", false, false, T::Vazio, "", 0, false, false, false},
        {"", "5", false, false, T::Vazio, "", 0, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.texto) + " / " + c.qtdeCampo);
        const auto l =
            sale::lerTextoCaixa(QString::fromLatin1(c.texto), QString::fromLatin1(c.qtdeCampo), {c.frac, c.pq});
        EXPECT_EQ(l.tipo, c.tipo);
        EXPECT_EQ(l.codigo13, QString::fromLatin1(c.codigo13));
        EXPECT_DOUBLE_EQ(l.quantidade, c.quantidade);
        EXPECT_EQ(l.quantidadeInformada, c.informada);
        EXPECT_EQ(l.pq, c.pqMarca);
        EXPECT_EQ(l.etiquetaPossivel, c.etiqueta);
    }
    EXPECT_EQ(sale::lerTextoCaixa(QStringLiteral("0,5*15"), {}, {}).quantidadeCampo, QStringLiteral("0,5"));
    EXPECT_EQ(sale::lerTextoCaixa(QStringLiteral("2*15"), {}, {}).quantidadeCampo, QStringLiteral("2"));
}

TEST(CheckoutText, WeightTexts)
{
    for (const char *t : {"", "0", "0,0", "00,000", "0.00", "-1", "-1,000", "abc"})
        EXPECT_FALSE(sale::pesoLido(QString::fromLatin1(t))) << t;
    EXPECT_EQ(*sale::pesoLido(QStringLiteral("1,250")), text::Money::fromDouble(1.25));
    EXPECT_EQ(*sale::pesoLido(QStringLiteral("0.5")), text::Money::fromDouble(0.5));
}

class CheckoutFixture : public SaleFixture
{
protected:
    MemCells cells;
    std::unique_ptr<sale::Checkout> caixa;
    std::vector<sale::PainelRecusa> paineis;
    std::vector<QString> buscas;
    std::vector<double> pesagens; // presets the weighing dialog was opened with
    std::vector<QString> estados; // status texts of the main window
    QString pesoResposta;
    std::function<sale::RespostaQuantidadePreco(const sale::PedidoQuantidadePreco &)> qp;
    int fechamentos = 0;
    bool falhar = false;
    ui::DialogScript script;

    void SetUp() override
    {
        SaleFixture::SetUp();
        data::ctx().vModeloEtiqueta = QString::fromLatin1(kMod1Label);
        data::ctx().vModeloZuk = QStringLiteral("PDV");
        exec(QStringLiteral("delete from CONFTELA"));
        exec(QStringLiteral("insert into BARRA (codBarra, codpro) values ('0000000000050', 50)"));
        sale::CheckoutView v;
        v.recusar = [this](const sale::PainelRecusa &p) { paineis.push_back(p); };
        v.buscar = [this](const QString &t) { buscas.push_back(t); };
        v.pesar = [this](double preset) {
            pesagens.push_back(preset);
            return pesoResposta;
        };
        v.quantidadePreco = [this](const sale::PedidoQuantidadePreco &p) {
            return qp ? qp(p) : sale::RespostaQuantidadePreco{false, p.quantidade, p.valor, false};
        };
        v.fechamento = [this] { ++fechamentos; };
        v.status = [this](const QString &t) { estados.push_back(t); };
        // The window draws the session's lines in its grid whenever they change.
        v.linhas = [this] { sale::mostrarLinhasCaixa(sale::session().linhas, cells); };
        caixa = std::make_unique<sale::Checkout>(
            [this]() -> db::Database & {
                if (falhar)
                    throw db::Error(QStringLiteral("connection lost"));
                return db();
            },
            sale::session(), v);
        caixa->settings().hoje = settings.hoje;
    }
    void conftela(const char *sigla, const char *status)
    {
        exec(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values (:S, :V)"),
             {{"S", QString::fromLatin1(sigla)}, {"V", QString::fromLatin1(status)}});
    }
    sale::EntradaCaixa entrar(const char *texto, const char *qtde = nullptr)
    {
        caixa->campos.EDCodBarra = QString::fromLatin1(texto);
        if (qtde)
            caixa->campos.EDQtde = QString::fromLatin1(qtde);
        return caixa->DadosSG_PDV();
    }
    QString cell(int c, int r) { return cells.cells(c, r); }
    static constexpr const char *kMod1Label = "mod 1[2001002002182 |cod=1002 pos.4,4|vr 2,18 pos.8,5]";
};

using sale::EntradaCaixa;
namespace pdv = sale::pdv;

TEST_F(CheckoutFixture, SaleOfScannedPrefixedLabelledAndWeighedItems)
{
    exec(QStringLiteral("update PRODUTO set PVENDA = 4.36 where CODIGO = 1002"));
    EXPECT_EQ(entrar("15"), EntradaCaixa::Linha);              // 0000000000015 -> product 16, 3,00
    EXPECT_EQ(entrar("3*7891000000090"), EntradaCaixa::Linha); // 3 x 12,00
    EXPECT_EQ(caixa->campos.EDQtde, QStringLiteral("1,000"));
    EXPECT_EQ(entrar("2001002002182"), EntradaCaixa::Linha); // label: 2,18 / 4,36 = 0,500
    pesoResposta = QStringLiteral("1,250");
    EXPECT_EQ(entrar("50"), EntradaCaixa::Linha); // weighed: 1,250 x 40,00
    ASSERT_EQ(pesagens.size(), 1u);
    EXPECT_TRUE(script.records().empty());

    ASSERT_EQ(cells.rowCount(), 5);
    const char *esperado[4][6] = {
        {"1", "16", "BARRA QUINZE", "1,000", "3,00", "3,00"},
        {"2", "90", "CADERNO UNIDADE COM NOME LONGO", "3,000", "12,00", "36,00"},
        {"3", "1002", "PRESUNTO KG", "0,500", "4,36", "2,18"},
        {"4", "50", "QUEIJO PESADO", "1,250", "40,00", "50,00"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(cell(c, r), QString::fromUtf8(esperado[r][c])) << r << "," << c;
    EXPECT_EQ(cell(pdv::PrecoOriginal, 1), QStringLiteral("12,00"));
    EXPECT_TRUE(cell(pdv::Descricao, 4).isEmpty());
    EXPECT_EQ(caixa->total(), text::Money::fromDouble(91.18));
    EXPECT_EQ(sale::session().vContadorItens, 4);
    EXPECT_EQ(caixa->campos.LabelItens, QStringLiteral("4"));

    const auto linhas = sale::session().linhas.recordable();
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[3].quantidade, 1.25);
    EXPECT_EQ(linhas[3].valorTotal, text::Money::fromUnits(50));

    // Deleting a line numbers the rest 1..n again.
    caixa->DeletaLinhaPDV(1);
    EXPECT_EQ(cell(pdv::Item, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(pdv::Codigo, 1), QStringLiteral("1002"));
    EXPECT_EQ(sale::session().vContadorItens, 3);
    EXPECT_TRUE(caixa->entregarFechamento());
    EXPECT_EQ(fechamentos, 1);
}

// The switches are read once per sale: a change in the back office during a sale applies from the next one.
TEST_F(CheckoutFixture, SwitchesAreReadOncePerSale)
{
    conftela("VEND_UND_FRAC", "SIM");
    EXPECT_EQ(entrar("1,5*7891000000090", "1"), EntradaCaixa::Recusada); // a unit product is not split
    db().execCommitted(QStringLiteral("delete from CONFTELA"));
    EXPECT_EQ(entrar("1,5*7891000000090", "1"), EntradaCaixa::Recusada);
    sale::session().Limpar_Variaveis();
    EXPECT_EQ(entrar("1,5*7891000000090", "1"), EntradaCaixa::Linha);
    EXPECT_EQ(cell(pdv::Qtde, 0), QStringLiteral("1,500"));
}

TEST_F(CheckoutFixture, RefusalsWriteNothing)
{
    conftela("VEND_UND_FRAC", "SIM");
    EXPECT_EQ(entrar("99999"), EntradaCaixa::Recusada);
    ASSERT_EQ(paineis.size(), 1u);
    EXPECT_EQ(paineis[0].titulo, QStringLiteral("Produto não encontrado!"));
    EXPECT_TRUE(caixa->campos.EDCodBarra.isEmpty());

    EXPECT_EQ(entrar("1,5*7891000000090"), EntradaCaixa::Recusada);
    ASSERT_EQ(paineis.size(), 2u);
    EXPECT_EQ(paineis[1].titulo, QStringLiteral("Não pode fracionar produto UN"));
    EXPECT_EQ(entrar("1,5*7891000000091"), EntradaCaixa::Linha); // KG may be fractioned

    // A label of a product without a price, and a negative quantity: a message, no line.
    exec(QStringLiteral("update PRODUTO set PVENDA = 0 where CODIGO = 1002"));
    script.answer(ui::mrOk).answer(ui::mrOk).answer(ui::mrOk);
    EXPECT_EQ(entrar("2001002002182"), EntradaCaixa::Recusada);
    EXPECT_EQ(entrar("-2*15"), EntradaCaixa::Recusada);
    EXPECT_EQ(entrar("15", "-1"), EntradaCaixa::Recusada);
    EXPECT_EQ(script.records().size(), 3u);

    // A description goes to the search; "3*" alone fills the quantity field.
    EXPECT_EQ(entrar("ARROZ", "1"), EntradaCaixa::Busca);
    ASSERT_EQ(buscas.size(), 1u);
    EXPECT_EQ(buscas[0], QStringLiteral("ARROZ"));

    EXPECT_EQ(cells.rowCount(), 2);
    EXPECT_EQ(sale::session().vContadorItens, 1);
    EXPECT_TRUE(cell(pdv::Descricao, 1).isEmpty());
}

TEST_F(CheckoutFixture, QuantityAloneAndErrorsLeaveACleanRow)
{
    EXPECT_EQ(entrar("3*"), EntradaCaixa::Quantidade);
    EXPECT_EQ(caixa->campos.EDQtde, QStringLiteral("3"));
    EXPECT_EQ(entrar("15"), EntradaCaixa::Linha);
    EXPECT_EQ(cell(pdv::Qtde, 0), QStringLiteral("3,000"));

    // A half-written row (as a failure would leave it) is cleared by the error, never kept.
    cells.setCells(pdv::Codigo, 1, QStringLiteral("99"));
    EXPECT_EQ(entrar("15", "abc"), EntradaCaixa::Erro);
    EXPECT_TRUE(cell(pdv::Codigo, 1).isEmpty());
    EXPECT_EQ(cells.rowCount(), 2);

    // A database failure in the look-up: the row clean, the field emptied, the counter unchanged.
    exec(QStringLiteral("update PRODUTO set PVENDA = 3 where CODIGO = 16"));
    cells.setCells(pdv::Descricao, 1, QStringLiteral("MEIA LINHA"));
    falhar = true;
    data::ctx().vTentativasConexao = 2;
    script.answer(ui::mrOk);
    EXPECT_EQ(entrar("15", "1"), EntradaCaixa::Erro);
    EXPECT_EQ(estados, std::vector<QString>{QStringLiteral("Erro conexão... AGUARDE 2")});
    EXPECT_EQ(data::ctx().vTela, QStringLiteral("VENDAS"));
    EXPECT_TRUE(cell(pdv::Descricao, 1).isEmpty());
    EXPECT_TRUE(caixa->campos.EDCodBarra.isEmpty());
    EXPECT_EQ(sale::session().vContadorItens, 1);
}

TEST_F(CheckoutFixture, WeighingTriggersAndEmptyWeights)
{
    struct Case {
        const char *texto;
        const char *kg; // HAB_BAL_KG
        bool pesa;
    };
    const Case cases[] = {
        {"50", nullptr, true},          // PRODUTO_PESADO_BAL
        {"2*50", nullptr, false},       // a prefix gives the quantity
        {"7891000000091", "SIM", true}, // REF "KG" with HAB_BAL_KG
        {"7891000000091", nullptr, false},
        {"2001002002182", nullptr, false}, // a label carries its quantity
    };
    pesoResposta = QStringLiteral("0,800");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        exec(QStringLiteral("delete from CONFTELA"));
        if (c.kg)
            conftela("HAB_BAL_KG", c.kg);
        pesagens.clear();
        EXPECT_EQ(entrar(c.texto, "1"), EntradaCaixa::Linha);
        EXPECT_EQ(pesagens.size(), c.pesa ? 1u : 0u);
    }
    exec(QStringLiteral("delete from CONFTELA"));
    const int linhas = caixa->itens();
    // Nothing weighed: no line, the code stays, the previous weight never comes back.
    for (const char *vazio : {"", "0,0", "00,000", "-1"}) {
        SCOPED_TRACE(vazio);
        sale::session().vPesoLido = QStringLiteral("9,999");
        pesoResposta = QString::fromLatin1(vazio);
        EXPECT_EQ(entrar("50", "1"), EntradaCaixa::SemPeso);
        EXPECT_EQ(caixa->campos.EDCodBarra, QStringLiteral("50"));
        EXPECT_EQ(caixa->campos.EDQtde, QStringLiteral("1,000"));
    }
    EXPECT_EQ(caixa->itens(), linhas);
    // The quantity field presets the dialog when above 1.
    pesoResposta = QStringLiteral("2,5");
    pesagens.clear();
    EXPECT_EQ(entrar("50", "3"), EntradaCaixa::Linha);
    EXPECT_EQ(pesagens, std::vector<double>{3});
    EXPECT_EQ(cell(pdv::Qtde, cells.lastRow() - 1), QStringLiteral("2,500"));

    // Alt+B: weigh, then the code in the field with that weight, without weighing again.
    pesagens.clear();
    pesoResposta = QStringLiteral("0,750");
    caixa->campos.EDCodBarra = QStringLiteral("50");
    EXPECT_EQ(caixa->Buscar_Peso(), EntradaCaixa::Linha);
    EXPECT_EQ(pesagens.size(), 1u);
    EXPECT_EQ(cell(pdv::Qtde, cells.lastRow() - 1), QStringLiteral("0,750"));
    EXPECT_EQ(cell(pdv::Total, cells.lastRow() - 1), QStringLiteral("30,00"));
    // Without a code the weight waits in the quantity field.
    EXPECT_EQ(caixa->Buscar_Peso(), EntradaCaixa::Quantidade);
    EXPECT_EQ(caixa->campos.EDQtde, QStringLiteral("0,750"));
}

TEST_F(CheckoutFixture, QuantityAndPriceAskedByPQ)
{
    conftela("PQ_DESAB_ZUK", "SIM");
    // Cancelled: the quantity field and the rule's price.
    EXPECT_EQ(entrar("PQ7891000000090", "2"), EntradaCaixa::Linha);
    EXPECT_EQ(cell(pdv::Qtde, 0), QStringLiteral("2,000"));
    EXPECT_EQ(cell(pdv::Unit, 0), QStringLiteral("12,00"));
    EXPECT_TRUE(cell(pdv::Marca, 0).isEmpty());
    // A lower price released: marked "LB".
    qp = [](const sale::PedidoQuantidadePreco &p) {
        EXPECT_EQ(p.valor, text::Money::fromUnits(12));
        return sale::RespostaQuantidadePreco{true, 4, text::Money::fromUnits(10), true};
    };
    EXPECT_EQ(entrar("PQ7891000000090", "1"), EntradaCaixa::Linha);
    EXPECT_EQ(cell(pdv::Unit, 1), QStringLiteral("10,00"));
    EXPECT_EQ(cell(pdv::Total, 1), QStringLiteral("40,00"));
    EXPECT_EQ(cell(pdv::Marca, 1), QStringLiteral("LB"));
    // A lower price without the release is not taken.
    qp = [](const sale::PedidoQuantidadePreco &) {
        return sale::RespostaQuantidadePreco{true, 1, text::Money::fromUnits(5), false};
    };
    EXPECT_EQ(entrar("PQ7891000000090", "1"), EntradaCaixa::Linha);
    EXPECT_EQ(cell(pdv::Unit, 2), QStringLiteral("12,00"));
    EXPECT_TRUE(cell(pdv::Marca, 2).isEmpty());
    // Without the switch the same text is a description.
    exec(QStringLiteral("delete from CONFTELA"));
    EXPECT_EQ(entrar("PQ7891000000090", "1"), EntradaCaixa::Busca);
}

TEST_F(CheckoutFixture, AnEmptySaleNeverReachesTheClosing)
{
    script.answer(ui::mrOk);
    EXPECT_FALSE(caixa->entregarFechamento());
    EXPECT_EQ(fechamentos, 0);
    EXPECT_EQ(script.records().size(), 1u);
}

class QuantidadePrecoFixture : public SaleFixture
{
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        exec(QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, DESCMAXPERMITIDO, EST1, DESATIVA, "
                            "PRODUTO_PESADO_BAL) values (300, 'VINTE REAIS', 'UN', 20.00, 10, 10, 'NAO', 'NAO')"));
    }
    std::unique_ptr<sale::QuantidadePreco> abrir()
    {
        auto q = std::make_unique<sale::QuantidadePreco>(db(), rule, sale::session(), settings);
        q->abrir(QStringLiteral("300"), 1, text::Money::fromUnits(20));
        return q;
    }
};

TEST_F(QuantidadePrecoFixture, PriceCheckTable)
{
    struct Case {
        const char *digitado;
        const char *aceitar; // ACEITAR_PV_MENOR
        const char *coloc;   // COLOC_PERC_DESC
        bool senha;          // the release panel opens
        bool alerta;         // "Desconto maior que permitido"
        const char *campo;   // the price field afterwards
        bool liberado;       // confirmed as a released lower price
        const char *valor;   // the confirmed price
    };
    const Case cases[] = {
        {"20,00", "SIM", nullptr, false, false, "20,00", false, "20,00"},
        {"25,00", nullptr, nullptr, false, false, "25,00", false, "25,00"},
        {"18,00", "SIM", nullptr, false, false, "20,000", false, "20,00"},
        {"18,00", "SIM", "NAO", false, false, "18,000", true, "18,00"},
        {"18.00", "SIM", "NAO", false, false, "18,000", true, "18,00"},
        {"17,50", "SIM", "NAO", true, true, "17,50", false, nullptr},
        {"18,00", nullptr, nullptr, true, false, "18,00", false, nullptr},
        {"18,00", "NAO", nullptr, true, false, "18,00", false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.digitado) + " " + (c.aceitar ? c.aceitar : "-") + " " + (c.coloc ? c.coloc : "-"));
        settings.switches = {};
        if (c.aceitar)
            sw("ACEITAR_PV_MENOR", c.aceitar);
        if (c.coloc)
            sw("COLOC_PERC_DESC", c.coloc);
        auto q = abrir();
        q->EdtValorUnitario = QString::fromLatin1(c.digitado);
        const auto p = q->sairPreco();
        EXPECT_EQ(p.abrirLiberacao, c.senha);
        EXPECT_EQ(p.mensagem.has_value(), c.alerta);
        EXPECT_EQ(q->EdtValorUnitario, QString::fromLatin1(c.campo));
        std::optional<sale::SaleMessage> m;
        EXPECT_EQ(q->confirmar(&m), c.valor != nullptr);
        if (c.valor) {
            EXPECT_EQ(q->valor(), text::toAmount(QString::fromLatin1(c.valor)));
            EXPECT_EQ(q->liberado(), c.liberado);
        } else {
            // OK while the release is pending keeps the dialog open.
            ASSERT_TRUE(m);
            EXPECT_TRUE(q->liberacaoPendente());
        }
    }
}

TEST_F(QuantidadePrecoFixture, Passwords)
{
    exec(QStringLiteral("update PWSUPER set SAltPrecoTelaVendar = '4321'"));
    // Right password: the lower price stands, released.
    auto q = abrir();
    q->EdtValorUnitario = QStringLiteral("15,00");
    ASSERT_TRUE(q->sairPreco().abrirLiberacao);
    EXPECT_FALSE(q->senha(QStringLiteral("4321")).mensagem);
    ASSERT_TRUE(q->confirmar());
    EXPECT_EQ(q->valor(), text::Money::fromUnits(15));
    EXPECT_TRUE(q->liberado());

    // Wrong password: the list price back, nothing released.
    q = abrir();
    q->EdtValorUnitario = QStringLiteral("15,00");
    q->sairPreco();
    const auto errada = q->senha(QStringLiteral("1111"));
    ASSERT_TRUE(errada.mensagem);
    EXPECT_EQ(errada.mensagem->text, QStringLiteral("Senha não Confere. Verifique!"));
    EXPECT_EQ(q->EdtValorUnitario, QStringLiteral("20,00"));
    ASSERT_TRUE(q->confirmar());
    EXPECT_EQ(q->valor(), text::Money::fromUnits(20));
    EXPECT_FALSE(q->liberado());

    // Empty entry: the rule's price back.
    q = abrir();
    q->EdtValorUnitario = QStringLiteral("15,00");
    q->sairPreco();
    EXPECT_TRUE(q->senha(QString()).fecharLiberacao);
    EXPECT_EQ(q->EdtValorUnitario, QStringLiteral("20,00"));

    // An empty entry gives the price rule's price back (here the wholesale price of a wholesale sale) and
    // closes the panel; a wrong password gives the list price back and keeps the panel for another try.
    exec(QStringLiteral("update PRODUTO set P_NF = 19 where CODIGO = 300"));
    settings.tipoVenda = QStringLiteral("Atacado");
    struct Tentativa {
        const char *senha;
        bool fecha;
        const char *campo;
    } tentativas[] = {{"", true, "19,00"}, {"1111", false, "20,00"}};
    for (const Tentativa &t : tentativas) {
        SCOPED_TRACE(t.senha);
        q = abrir();
        q->EdtValorUnitario = QStringLiteral("15,00");
        ASSERT_TRUE(q->sairPreco().abrirLiberacao);
        const auto p = q->senha(QString::fromLatin1(t.senha));
        EXPECT_EQ(p.fecharLiberacao, t.fecha);
        EXPECT_EQ(p.senhaRecusada, !t.fecha);
        EXPECT_EQ(q->EdtValorUnitario, QString::fromLatin1(t.campo));
        EXPECT_FALSE(q->liberacaoPendente());
        ASSERT_TRUE(q->confirmar());
        EXPECT_EQ(q->valor(), text::toAmount(QString::fromLatin1(t.campo)));
        EXPECT_FALSE(q->liberado());
    }
    settings.tipoVenda.clear();

    // A wrong password with the product's promotion in force from today gives the promotion price back,
    // whatever promotion window the line was read with.
    exec(QStringLiteral("update PRODUTO set PRECOPROMOCAO_ZUK = 17, DATAPROMO_INI_ZUK = '2026-03-10', "
                        "DATAPROMOCAO_ZUK = null where CODIGO = 300"));
    sale::session().vDataPromoIni = QStringLiteral("20/03/2026");
    sale::session().vDataPromoFim = QStringLiteral("25/03/2026");
    q = abrir();
    q->EdtValorUnitario = QStringLiteral("15,00");
    ASSERT_TRUE(q->sairPreco().abrirLiberacao);
    EXPECT_TRUE(q->senha(QStringLiteral("1111")).senhaRecusada);
    EXPECT_EQ(q->EdtValorUnitario, QStringLiteral("17,00"));
    EXPECT_EQ(sale::session().vPrecoReferencia, QStringLiteral("17,000"));
    EXPECT_EQ(sale::session().vDataPromoIni, QStringLiteral("10/03/2026"));
    EXPECT_EQ(sale::session().vDataPromoFim, QStringLiteral("11/03/2026")); // no end date: tomorrow
    // The next try with the right password releases the price in the field.
    EXPECT_FALSE(q->senha(QStringLiteral("4321")).mensagem);
    ASSERT_TRUE(q->confirmar());
    EXPECT_EQ(q->valor(), text::Money::fromUnits(17));
    exec(QStringLiteral("update PRODUTO set PRECOPROMOCAO_ZUK = null, DATAPROMO_INI_ZUK = null where CODIGO = 300"));

    // No stored password: nothing can be released, and the message says so.
    exec(QStringLiteral("update PWSUPER set SAltPrecoTelaVendar = ''"));
    q = abrir();
    q->EdtValorUnitario = QStringLiteral("15,00");
    q->sairPreco();
    const auto semSenha = q->senha(QStringLiteral("qualquer"));
    ASSERT_TRUE(semSenha.mensagem);
    EXPECT_TRUE(semSenha.mensagem->text.contains(QStringLiteral("não cadastrada")));
    ASSERT_TRUE(q->confirmar());
    EXPECT_FALSE(q->liberado());
    EXPECT_EQ(q->valor(), text::Money::fromUnits(20));
}
