// Product resolution as tables: labels, quantity prefixes, code or description, auxiliary codes, the
// checkout's own rules, and what a found product brings along (serial numbers, weighing, stock).
#include "SaleFixture.h"

using sale::EntryScreen;
using sale::ResolveKind;
using sale::ResolvePath;

namespace
{

const char *kMod1 = "mod 1[2001002002182 |cod=1002 pos.4,4|vr 2,18 pos.8,5]";
const char *kMod2 = "mod2 2100200000218 [cod=1002 pos=2,4] [Vr=2,18 pos=6,7]";
const char *kMod3 = "mod3 2010001148685 [cod=114868 pos=7,6]";
const char *kMod4 = "mod4[2023869004956 [cod=023869 pos=2,6][vr 4,95 pos.8,5]";
const char *kMod5 = "mod5[2123869004956 [cod=123869 pos=2,5][vr 4,95 pos.8,5]";

struct LabelCase {
    const char *modelo;
    EntryScreen screen;
    const char *texto;
    ResolveKind kind;
    qint64 codigo; // 0: no product
    double quantidade;
    const char *mensagem; // start of the first message; nullptr: none
};

const LabelCase kLabels[] = {
    {"", EntryScreen::ItemGrid, "2100200002182", ResolveKind::Product, 1002, 2, nullptr},
    {kMod2, EntryScreen::ItemPanel, "2100200002182", ResolveKind::Product, 1002, 2, nullptr},
    // Layout 2 reads positions 6 to 12; the last digit is the check digit: 10,90 is 10 kg, not 109,04.
    {"", EntryScreen::ItemGrid, "2100200010904", ResolveKind::Product, 1002, 10, nullptr},
    {kMod2, EntryScreen::Checkout, "2100200010904", ResolveKind::Product, 1002, 10, nullptr},
    {kMod1, EntryScreen::ItemGrid, "2001002002182", ResolveKind::Product, 1002, 2, nullptr},
    {kMod1, EntryScreen::Checkout, "2001002002182", ResolveKind::Product, 1002, 2, nullptr},
    {"etiqueta da loja pos.8,5]", EntryScreen::ItemPanel, "2001002002182", ResolveKind::Product, 1002, 2, nullptr},
    {kMod3, EntryScreen::ItemGrid, "2010001148685", ResolveKind::Product, 114868, 1, nullptr},
    // Layout 3 belongs to the grid: the panel and the checkout find no layout and stop silently.
    {kMod3, EntryScreen::ItemPanel, "2010001148685", ResolveKind::NotFound, 0, 0, nullptr},
    {kMod3, EntryScreen::Checkout, "2010001148685", ResolveKind::NotFound, 0, 0, nullptr},
    {kMod4, EntryScreen::Checkout, "2023869004956", ResolveKind::Product, 23869, 1, nullptr},
    {kMod5, EntryScreen::Checkout, "2123869004956", ResolveKind::Product, 12386, 3, nullptr},
    // Outside the checkout the mod4 text selects layout 1 by its "pos.8,5]".
    {kMod4, EntryScreen::ItemGrid, "2001002002182", ResolveKind::Product, 1002, 2, nullptr},
    {"", EntryScreen::ItemGrid, "2999900002180", ResolveKind::NotFound, 0, 0,
     "Código d barra não encontrado: 0000000009999"},
    // A value label of a product without a price is refused, not divided by zero.
    {"", EntryScreen::ItemGrid, "2200000002183", ResolveKind::Refused, 2000, 0, "Produto sem preço de venda"},
    {"", EntryScreen::Checkout, "2200000002183", ResolveKind::Refused, 2000, 0, "Produto sem preço de venda"},
    // A deactivated product passes the existence check and is then not found.
    {"", EntryScreen::ItemGrid, "2300100002180", ResolveKind::NotFound, 0, 0, "Produto não encontrado!"},
    // Seven characters: a label in the panel (more than 5), a barcode in the grid (not more than 7).
    {"", EntryScreen::ItemPanel, "2000015", ResolveKind::NotFound, 0, 0,
     "Código d barra não encontrado: 0000000000000"},
    {"", EntryScreen::ItemGrid, "2000015", ResolveKind::NotFound, 0, 0, "Produto não encontrado!"},
};

} // namespace

TEST_F(SaleFixture, ScaleLabelsByLayoutAndScreen)
{
    for (const auto &c : kLabels) {
        SCOPED_TRACE(std::string(c.modelo) + " / " + c.texto + " / " + std::to_string(int(c.screen)));
        settings.modeloEtiqueta = QString::fromUtf8(c.modelo);
        const auto r = resolver.resolve(QString::fromUtf8(c.texto), c.screen, settings);
        EXPECT_EQ(r.kind, c.kind);
        if (c.codigo && c.kind == ResolveKind::Product) {
            ASSERT_TRUE(r.produto);
            EXPECT_EQ(r.produto->codigo, c.codigo);
            EXPECT_EQ(r.path, ResolvePath::Label);
            EXPECT_DOUBLE_EQ(r.quantidade, c.quantidade);
            EXPECT_TRUE(r.linhaCompleta);
        }
        if (c.mensagem) {
            ASSERT_FALSE(r.mensagens.empty());
            EXPECT_TRUE(r.mensagens.front().text.startsWith(QString::fromUtf8(c.mensagem)))
                << r.mensagens.front().text.toStdString();
        } else {
            EXPECT_TRUE(r.mensagens.empty());
        }
    }
}

TEST_F(SaleFixture, LabelNotFoundShowsTheSetting)
{
    settings.modeloEtiqueta = QString::fromUtf8(kMod1);
    // Layout 1 takes the code from positions 4 to 7: 9902.
    const auto r = resolver.resolve(QStringLiteral("2999902002182"), EntryScreen::ItemGrid, settings);
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(r.mensagens[0].kind, sale::SaleMessage::Kind::Information);
    EXPECT_EQ(r.mensagens[0].text,
              QStringLiteral("Código d barra não encontrado: 0000000009902\nou etiqueta configurado "
                             "errado no parametro, VERIFIQUE!\nExemplo:\n") +
                  QString::fromUtf8(kMod1))
        << r.mensagens[0].text.toStdString();
}

TEST_F(SaleFixture, QuantityPrefixes)
{
    struct Case {
        const char *texto;
        ResolveKind kind;
        qint64 codigo;
        double quantidade;
        const char *texto13;
    };
    const Case cases[] = {
        {"2,5*15", ResolveKind::Product, 16, 2.5, "0000000000015"},
        {"2.5*15", ResolveKind::Product, 16, 2.5, "0000000000015"},
        {",5*15", ResolveKind::Product, 16, 0.5, "0000000000015"},
        {"3*15", ResolveKind::Product, 16, 3, "0000000000015"}, // the barcode 15, not the code 15
        {"15", ResolveKind::Product, 15, 0, "15"},
        {"3*", ResolveKind::Error, 0, 0, nullptr},
        {"3*ABC", ResolveKind::NotFound, 0, 0, nullptr}, // an "A": no prefix, a description
        {"5-123", ResolveKind::Error, 0, 0, nullptr},    // "-" leaves a code that is not a number
        {"-123", ResolveKind::NotFound, 0, 0, nullptr},  // not starting with a digit: a description
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        const auto r = resolver.resolve(QString::fromLatin1(c.texto), EntryScreen::ItemGrid, settings);
        EXPECT_EQ(r.kind, c.kind);
        if (c.kind == ResolveKind::Product) {
            EXPECT_EQ(r.produto->codigo, c.codigo);
            EXPECT_DOUBLE_EQ(r.quantidade, c.quantidade);
            EXPECT_EQ(r.quantidadeInformada, c.quantidade > 0);
            EXPECT_EQ(r.texto, QString::fromLatin1(c.texto13));
        }
        if (c.kind == ResolveKind::Error) {
            EXPECT_TRUE(r.limparTexto);
            EXPECT_FALSE(r.erro.isEmpty());
        }
        if (QByteArray(c.texto) == "-123") {
            EXPECT_EQ(r.path, ResolvePath::Description);
        }
    }
    // The item panel reads a code part that is not a number as 0.
    const auto p = resolver.resolve(QStringLiteral("3*"), EntryScreen::ItemPanel, settings);
    EXPECT_EQ(p.kind, ResolveKind::NotFound);
    EXPECT_EQ(p.texto, QStringLiteral("0000000000000"));
}

TEST_F(SaleFixture, CodeOrDescription)
{
    struct Case {
        EntryScreen screen;
        const char *cbmod;  // HAB_CBMOD_PEDIDO
        const char *padrao; // QTDE_PADRAO1
        const char *busca;  // ZUK_BUSCA_POS
        const char *texto;
        ResolveKind kind;
        ResolvePath path;
        std::vector<qint64> codigos;
        const char *mensagem;
    };
    const Case cases[] = {
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         nullptr,
         "123",
         ResolveKind::Product,
         ResolvePath::InternalCode,
         {123},
         nullptr},
        {EntryScreen::ItemGrid,
         "SIM",
         nullptr,
         nullptr,
         "123",
         ResolveKind::Product,
         ResolvePath::Barcode,
         {124},
         nullptr},
        {EntryScreen::ItemPanel,
         "SIM",
         nullptr,
         nullptr,
         "123",
         ResolveKind::Product,
         ResolvePath::InternalCode,
         {123},
         nullptr},
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         nullptr,
         "1234567",
         ResolveKind::Product,
         ResolvePath::Barcode,
         {130},
         nullptr},
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         nullptr,
         "7654321",
         ResolveKind::NotFound,
         ResolvePath::Barcode,
         {},
         "Produto não encontrado!"},
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         nullptr,
         "99999",
         ResolveKind::NotFound,
         ResolvePath::InternalCode,
         {},
         "Nenhum produto encontrado!"},
        {EntryScreen::ItemGrid,
         nullptr,
         "SIM",
         nullptr,
         "99999",
         ResolveKind::NotFound,
         ResolvePath::InternalCode,
         {},
         "Produto não encontrado!"},
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         nullptr,
         "abc",
         ResolveKind::NotFound,
         ResolvePath::Description,
         {},
         "Nenhum produto encontrado!"},
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         nullptr,
         "12A",
         ResolveKind::NotFound,
         ResolvePath::Description,
         {},
         "Nenhum produto encontrado!"},
        // Deactivated products never come back; "contains" looks into DESCRICAO, REFERENCIA and NFABRICA.
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         nullptr,
         "arroz",
         ResolveKind::Choices,
         ResolvePath::Description,
         {80},
         nullptr},
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         nullptr,
         "BRANCO",
         ResolveKind::Choices,
         ResolvePath::Description,
         {80, 81},
         nullptr},
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         "NAO",
         "BRANCO",
         ResolveKind::Choices,
         ResolvePath::Description,
         {81},
         nullptr},
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         "NAO",
         "GRAO",
         ResolveKind::Choices,
         ResolvePath::Description,
         {80},
         nullptr},
        {EntryScreen::ItemPanel,
         nullptr,
         nullptr,
         nullptr,
         "BRANCO",
         ResolveKind::Choices,
         ResolvePath::Description,
         {81},
         nullptr},
        // The description whatever the case and accents typed, by "contains" and by the prefix.
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         nullptr,
         "feijão",
         ResolveKind::Choices,
         ResolvePath::Description,
         {81},
         nullptr},
        {EntryScreen::ItemGrid,
         nullptr,
         nullptr,
         "NAO",
         "Feijão p",
         ResolveKind::Choices,
         ResolvePath::Description,
         {81},
         nullptr},
        {EntryScreen::ItemPanel,
         nullptr,
         nullptr,
         nullptr,
         "FEIJÃO",
         ResolveKind::Choices,
         ResolvePath::Description,
         {81},
         nullptr},
        {EntryScreen::ItemPanel,
         nullptr,
         nullptr,
         nullptr,
         "AB5",
         ResolveKind::NotFound,
         ResolvePath::Description,
         {},
         "Nenhum produto encontrado!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.texto) + " / " + std::to_string(int(c.screen)));
        settings.switches = {};
        if (c.cbmod)
            sw("HAB_CBMOD_PEDIDO", c.cbmod);
        if (c.padrao)
            sw("QTDE_PADRAO1", c.padrao);
        if (c.busca)
            sw("ZUK_BUSCA_POS", c.busca);
        const auto r = resolver.resolve(QString::fromUtf8(c.texto), c.screen, settings);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.path, c.path);
        std::vector<qint64> got;
        if (r.produto)
            got.push_back(r.produto->codigo);
        for (const auto &p : r.produtos)
            got.push_back(p.codigo);
        EXPECT_EQ(got, c.codigos);
        if (c.mensagem) {
            ASSERT_EQ(r.mensagens.size(), 1u);
            EXPECT_EQ(r.mensagens[0].text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(r.mensagens[0].caption, QStringLiteral("::: Aviso :::"));
        }
    }
}

TEST_F(SaleFixture, AuxiliaryPriceCodeOnItsOwnMerits)
{
    sw("HABIL_TABELA_PRECO", "SIM");
    // Twice in a row: nothing left over from a previous look-up keeps it from being recognised.
    for (int i = 0; i < 2; ++i) {
        const auto r = resolver.resolve(QStringLiteral("cx12"), EntryScreen::ItemGrid, settings);
        ASSERT_EQ(r.kind, ResolveKind::Product);
        EXPECT_EQ(r.path, ResolvePath::Auxiliary);
        EXPECT_EQ(r.produto->codigo, 101);
        EXPECT_EQ(r.preco.preco, text::Money::fromRaw(33300));
        EXPECT_TRUE(r.precoFixo);
        EXPECT_EQ(r.marca, QStringLiteral("LB"));
        const auto b = resolver.resolve(QStringLiteral("1234567"), EntryScreen::ItemGrid, settings);
        EXPECT_EQ(b.path, ResolvePath::Barcode);
    }
    // An auxiliary code of a deactivated product is not one.
    EXPECT_EQ(resolver.resolve(QStringLiteral("VELHO"), EntryScreen::ItemPanel, settings).path,
              ResolvePath::Description);
    // Switched off: a text like any other.
    settings.switches = {};
    EXPECT_EQ(resolver.resolve(QStringLiteral("CX12"), EntryScreen::ItemGrid, settings).path, ResolvePath::Description);
}

TEST_F(SaleFixture, SerialNumbersAndWeighing)
{
    auto r = resolver.resolve(QStringLiteral("42"), EntryScreen::ItemGrid, settings);
    EXPECT_EQ(r.numerosSerie, QStringList{QStringLiteral("LQ-0001")});
    EXPECT_EQ(data::ctx().vPosicao, QStringLiteral("POS12504"));
    EXPECT_FALSE(r.pesar);
    r = resolver.resolve(QStringLiteral("42"), EntryScreen::ItemPanel, settings);
    EXPECT_EQ(r.numerosSerie.size(), 1);
    EXPECT_EQ(data::ctx().vPosicao, QStringLiteral("POS19409"));

    r = resolver.resolve(QStringLiteral("50"), EntryScreen::ItemGrid, settings);
    EXPECT_TRUE(r.pesar);
    EXPECT_FALSE(r.linhaCompleta);
    // With QTDE_PADRAO1 the line is complete at once: no weighing.
    sw("QTDE_PADRAO1", "SIM");
    r = resolver.resolve(QStringLiteral("50"), EntryScreen::ItemGrid, settings);
    EXPECT_FALSE(r.pesar);
    EXPECT_TRUE(r.linhaCompleta);
}

TEST_F(SaleFixture, StockRulesOnAGridBarcodeLine)
{
    struct Case {
        const char *texto;
        const char *tipo;
        const char *bloq;
        const char *avis;
        ResolveKind kind;
        size_t mensagens;
    };
    const Case cases[] = {
        {"6*70", "", "SIM", nullptr, ResolveKind::Refused, 1},   // above the stock of 5
        {"5*71", "", "SIM", nullptr, ResolveKind::Product, 0},   // at the stock
        {"6*71", "", nullptr, nullptr, ResolveKind::Product, 0}, // no switch: no rule
        {"6*71", "", "NAO", "SIM", ResolveKind::Refused, 1},     // the warning stops a listed barcode line
        {"6*71", "", nullptr, "SIM", ResolveKind::Product, 0},   // warning only with ZUK_EST_BLOQ exactly "NAO"
        {"6*60", "", "SIM", nullptr, ResolveKind::Product, 0},   // a kit
        {"6*70", "Orçamento", "SIM", nullptr, ResolveKind::Product, 0},
        {"6*70", "Devolução", "SIM", nullptr, ResolveKind::Product, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.texto) + " " + c.tipo);
        settings.switches = {};
        if (c.bloq)
            sw("ZUK_EST_BLOQ", c.bloq);
        if (c.avis)
            sw("ZUK_EST_AVIS", c.avis);
        settings.tipoVenda = QString::fromUtf8(c.tipo);
        const auto r = resolver.resolve(QString::fromLatin1(c.texto), EntryScreen::ItemGrid, settings);
        EXPECT_EQ(r.kind, c.kind);
        ASSERT_TRUE(r.estoque);
        EXPECT_EQ(r.mensagens.size(), c.mensagens);
    }
    // The item panel sends barcode lines to the grid without stock rules.
    sw("ZUK_EST_BLOQ", "SIM");
    settings.tipoVenda.clear();
    const auto p = resolver.resolve(QStringLiteral("6*70"), EntryScreen::ItemPanel, settings);
    EXPECT_EQ(p.kind, ResolveKind::Product);
    EXPECT_FALSE(p.estoque);
}

TEST_F(SaleFixture, CheckoutEntries)
{
    exec(QStringLiteral("insert into BARRA (codBarra, codpro) values ('0000000000050', 50)"));
    struct Case {
        const char *name;
        const char *texto;
        const char *qtdeCampo;
        const char *frac; // VEND_UND_FRAC
        const char *kg;   // HAB_BAL_KG
        ResolveKind kind;
        qint64 codigo;
        double quantidade;
        bool pesar;
        const char *painel;
    };
    const Case cases[] = {
        {"numeric code is a barcode", "15", "", nullptr, nullptr, ResolveKind::Product, 16, 1, false, nullptr},
        {"quantity field", "15", "2,000", nullptr, nullptr, ResolveKind::Product, 16, 2, false, nullptr},
        {"prefix", "3*15", "1", nullptr, nullptr, ResolveKind::Product, 16, 3, false, nullptr},
        {"prefix without code", "3*", "", nullptr, nullptr, ResolveKind::Empty, 0, 3, false, nullptr},
        {"prefix without code, fractions on", "3*", "", "SIM", nullptr, ResolveKind::Error, 0, 0, false, nullptr},
        {"fraction of UN found by BARRA", "1,5*7891000000090", "", "SIM", nullptr, ResolveKind::Refused, 90, 1.5, false,
         "Não pode fracionar produto UN"},
        {"whole UN", "2*7891000000090", "", "SIM", nullptr, ResolveKind::Product, 90, 2, false, nullptr},
        {"fraction of KG", "1,5*7891000000091", "", "SIM", nullptr, ResolveKind::Product, 91, 1.5, false, nullptr},
        {"fractions off", "1,5*7891000000090", "", nullptr, nullptr, ResolveKind::Product, 90, 1.5, false, nullptr},
        {"second letter searches", "ARROZ", "", nullptr, nullptr, ResolveKind::Search, 0, 0, false, nullptr},
        {"A1 is a code", "A1", "", nullptr, nullptr, ResolveKind::NotFound, 0, 1, false, "Produto não encontrado!"},
        {"UN barcode starting with 2", "2000000000934", "", nullptr, nullptr, ResolveKind::Product, 93, 1, false,
         nullptr},
        {"deactivated", "7654321", "", nullptr, nullptr, ResolveKind::NotFound, 0, 1, false, "Produto não encontrado!"},
        {"weighed product", "50", "", nullptr, nullptr, ResolveKind::Product, 50, 1, true, nullptr},
        {"weighed with a prefix", "2*50", "", nullptr, nullptr, ResolveKind::Product, 50, 2, false, nullptr},
        {"KG weighed by switch", "7891000000091", "", nullptr, "SIM", ResolveKind::Product, 91, 1, true, nullptr},
        {"KG not weighed", "7891000000091", "", nullptr, nullptr, ResolveKind::Product, 91, 1, false, nullptr},
        {"negative quantity", "-2*15", "", nullptr, nullptr, ResolveKind::Refused, 0, -2, false, nullptr},
        {"starts with !", "!LIVRE", "", nullptr, nullptr, ResolveKind::Empty, 0, 0, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        settings.switches = {};
        if (c.frac)
            sw("VEND_UND_FRAC", c.frac);
        if (c.kg)
            sw("HAB_BAL_KG", c.kg);
        const auto r = resolver.resolve(QString::fromLatin1(c.texto), EntryScreen::Checkout, settings,
                                        QString::fromLatin1(c.qtdeCampo));
        EXPECT_EQ(r.kind, c.kind);
        if (c.codigo) {
            ASSERT_TRUE(r.produto);
            EXPECT_EQ(r.produto->codigo, c.codigo);
        }
        EXPECT_DOUBLE_EQ(r.quantidade, c.quantidade);
        EXPECT_EQ(r.pesar, c.pesar);
        if (c.painel) {
            ASSERT_TRUE(r.painel);
            EXPECT_EQ(r.painel->titulo, QString::fromUtf8(c.painel));
        } else {
            EXPECT_FALSE(r.painel);
        }
    }
    sw("VEND_UND_FRAC", "SIM");
    const auto f = resolver.resolve(QStringLiteral("1,5*7891000000090"), EntryScreen::Checkout, settings);
    EXPECT_EQ(f.painel->quantidade, QStringLiteral("Qtde 1,5"));
    EXPECT_EQ(f.painel->descricao, QStringLiteral("CADERNO UNIDADE COM NOME "));
    EXPECT_TRUE(f.painel->limparQuantidade);
    // The line's price is the rule's for the line's quantity.
    const auto l = resolver.resolve(QStringLiteral("2*7891000000090"), EntryScreen::Checkout, settings);
    EXPECT_EQ(l.preco.preco, text::Money::fromUnits(12));
}

TEST_F(SaleFixture, MessagesGoThroughTheDialogLayer)
{
    ui::DialogScript script;
    script.answer(ui::mrOk);
    const auto r = resolver.resolve(QStringLiteral("99999"), EntryScreen::ItemGrid, settings);
    for (const auto &m : r.mensagens)
        sale::show(m);
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].spec.caption, QStringLiteral("::: Aviso :::"));
    EXPECT_EQ(script.records()[0].spec.text, QStringLiteral("Nenhum produto encontrado!"));
}

TEST_F(SaleFixture, AnyTypedTextIsLookedUpWhereItFitsAndNeverBreaksAStatement)
{
    sw("HABIL_TABELA_PRECO", "SIM"); // the auxiliary codes (20 characters) are looked up first
    struct Case {
        QString texto;
        ResolveKind kind;
        qint64 codigo;        // the product offered, 0: none
        const char *mensagem; // start of the first message, nullptr: none
    };
    const Case cases[] = {
        // Longer than the auxiliary code, the barcode and the maker's code columns: found by its description.
        {QStringLiteral("CADERNO UNIDADE COM NOME LONGO"), ResolveKind::Choices, 90, nullptr},
        // Longer than every column: nothing can hold it, nothing is found, and it is said.
        {QString(70, QLatin1Char('X')), ResolveKind::NotFound, 0, "Nenhum produto encontrado!"},
        // A character the database's character set lacks.
        {QStringLiteral("ARROZ \U0001F35A"), ResolveKind::NotFound, 0, "O texto digitado tem caracteres"},
        {QStringLiteral("CAF\u00c9 \u20ac"), ResolveKind::NotFound, 0, "Nenhum produto encontrado!"},
        // A scan longer than any barcode.
        {QStringLiteral("1234567890123456789012345"), ResolveKind::NotFound, 0, "Produto não encontrado!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto.toStdString());
        sale::ResolveResult r;
        ASSERT_NO_THROW(r = resolver.resolve(c.texto, EntryScreen::ItemGrid, settings));
        EXPECT_EQ(r.kind, c.kind);
        if (c.codigo) {
            ASSERT_FALSE(r.produtos.empty());
            EXPECT_EQ(r.produtos.front().codigo, c.codigo);
        }
        if (c.mensagem) {
            ASSERT_FALSE(r.mensagens.empty());
            EXPECT_TRUE(r.mensagens.front().text.startsWith(QString::fromUtf8(c.mensagem)))
                << r.mensagens.front().text.toStdString();
        }
    }
}

// A barcode on several products: each screen's order of the two sources (BARRA, the product's own
// CODIGOBARRA), then the description, with or without the deactivated ones, from one look-up.
TEST_F(SaleFixture, OneBarcodeOnSeveralProducts)
{
    for (const char *p :
         {"901, 'ZETA', 'UN', 1, 10, 'NAO', null", "902, 'ALFA', 'UN', 2, 10, 'SIM', null",
          "903, 'BETA', 'UN', 3, 10, 'NAO', '0000000077777'", "904, 'AAA', 'UN', 4, 10, 'SIM', '0000000077777'"})
        exec(QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA, CODIGOBARRA) values "
                            "(%1)")
                 .arg(QLatin1String(p)));
    for (const char *p : {"901", "902"})
        exec(QStringLiteral("insert into BARRA (codBarra, codpro) values ('0000000077777', %1)").arg(QLatin1String(p)));
    const QString codigo = QStringLiteral("0000000077777");
    const struct {
        bool barraPrimeiro, todos;
        qint64 codigo;
    } casos[] = {{true, false, 901}, {true, true, 902}, {false, false, 903}, {false, true, 904}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.barraPrimeiro) + std::to_string(c.todos));
        const auto p = resolver.porCodigoDeBarras(codigo, c.barraPrimeiro, c.todos);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->codigo, c.codigo);
    }
    // A scan takes the active product of BARRA, in the grid and in the checkout.
    for (const EntryScreen screen : {EntryScreen::ItemGrid, EntryScreen::Checkout}) {
        const auto r = resolver.resolve(QStringLiteral("00077777"), screen, settings);
        ASSERT_EQ(r.kind, ResolveKind::Product);
        EXPECT_EQ(r.produto->codigo, 901);
        EXPECT_EQ(r.preco.preco, text::Money::fromUnits(1));
    }
    // Without BARRA rows the product's own barcode answers; with none active, nothing does.
    exec(QStringLiteral("delete from BARRA where codBarra = '0000000077777'"));
    EXPECT_EQ(resolver.resolve(codigo, EntryScreen::ItemGrid, settings).produto->codigo, 903);
    exec(QStringLiteral("update PRODUTO set DESATIVA = 'SIM' where CODIGO = 903"));
    EXPECT_EQ(resolver.resolve(codigo, EntryScreen::Checkout, settings).kind, ResolveKind::NotFound);
}

// The resolver prices the row it read; the price is the one the rule gives for the product's code (an
// auxiliary code equal to a product's code included).
TEST_F(SaleFixture, TheRowReadIsPricedAsItsCode)
{
    for (const char *tabela : {"SIM", "NAO"})
        for (const char *tipo : {"A Vista", "Atacado", "Prazo"})
            for (const qint64 codigo : {100, 90, 1002, 3001}) {
                SCOPED_TRACE(std::string(tabela) + " " + tipo + " " + std::to_string(codigo));
                sw("HABIL_TABELA_PRECO", tabela);
                settings.tipoVenda = QString::fromUtf8(tipo);
                const auto row = rule.produto(codigo);
                ASSERT_TRUE(row);
                const auto porCodigo = rule.BuscarPV(QString::number(codigo), QStringLiteral("1"), settings);
                const auto porLinha = rule.BuscarPV(*row, QStringLiteral("1"), settings);
                EXPECT_EQ(porLinha.preco, porCodigo.preco);
                EXPECT_EQ(porLinha.origem, porCodigo.origem);
                EXPECT_EQ(porLinha.precoUnit, porCodigo.precoUnit);
            }
    // The auxiliary price of the code "100" wins over product 100's own price when the table is on.
    sw("HABIL_TABELA_PRECO", "SIM");
    EXPECT_EQ(rule.BuscarPV(*rule.produto(100), QString(), settings).preco, text::Money::fromRaw(44400));
}

// With the auxiliary price table on, a typed code or a scanned barcode is one statement: the auxiliary code
// and the product are read together, and the auxiliary code still comes first.
TEST_F(SaleFixture, AuxiliaryCodeAndProductInOneStatement)
{
    for (const char *aux : {"'0000001234567', 101, 5.55", // also a barcode in BARRA (product 130)
                            "'7654321', 100, 6.66",       // a barcode only once filled with zeros
                            "'12-3', 42, 7.77",           // not a number: no product code can be it
                            "'1002', 3001, 1.00"})        // of a deactivated product: not an auxiliary code
        exec(QStringLiteral("insert into TABELA_PVAUX (CODIGO_AUXILIAR, cod_prod, PREC_VENDA) values (%1)")
                 .arg(QLatin1String(aux)));
    const struct {
        const char *tabela;
        const char *texto;
        ResolveKind kind;
        ResolvePath path;
        qint64 codigo; // 0: no product
        qint64 preco;  // the auxiliary price (raw, four decimals); -1: the product's own, not checked here
        double quantidade;
        uint64_t comandos; // statements run
    } casos[] = {
        {"SIM", "100", ResolveKind::Product, ResolvePath::Auxiliary, 100, 44400, 0, 1},
        {"SIM", "15", ResolveKind::Product, ResolvePath::InternalCode, 15, -1, 0, 1},
        {"SIM", "1002", ResolveKind::Product, ResolvePath::InternalCode, 1002, -1, 0, 1},
        {"SIM", "99999", ResolveKind::NotFound, ResolvePath::InternalCode, 0, -1, 0, 1},
        {"SIM", "0000001234567", ResolveKind::Product, ResolvePath::Auxiliary, 101, 55500, 0, 1},
        {"SIM", "1234567", ResolveKind::Product, ResolvePath::Barcode, 130, -1, 0, 1},
        // After a quantity prefix the code reads as a barcode of 13 digits, and that text is what may be an
        // auxiliary code.
        {"SIM", "3*1234567", ResolveKind::Product, ResolvePath::Auxiliary, 101, 55500, 3, 1},
        {"SIM", "3*15", ResolveKind::Product, ResolvePath::Barcode, 16, -1, 3, 1},
        {"SIM", "7654321", ResolveKind::Product, ResolvePath::Auxiliary, 100, 66600, 0, 1},
        {"SIM", "0000000000015", ResolveKind::Product, ResolvePath::Barcode, 16, -1, 0, 1},
        {"SIM", "0000000099999", ResolveKind::NotFound, ResolvePath::Barcode, 0, -1, 0, 1},
        {"SIM", "12-3", ResolveKind::Product, ResolvePath::Auxiliary, 42, 77700, 0, 1},
        {"SIM", "12-4", ResolveKind::Error, ResolvePath::InternalCode, 0, -1, 0, 1},
        {"NAO", "100", ResolveKind::Product, ResolvePath::InternalCode, 100, -1, 0, 1},
        {"NAO", "0000001234567", ResolveKind::Product, ResolvePath::Barcode, 130, -1, 0, 1},
        {"NAO", "7654321", ResolveKind::NotFound, ResolvePath::Barcode, 0, -1, 0, 1},
        {"NAO", "12-3", ResolveKind::Error, ResolvePath::InternalCode, 0, -1, 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.texto);
        sw("HABIL_TABELA_PRECO", c.tabela);
        const uint64_t antes = db().statementsRun();
        const auto r = resolver.resolve(QString::fromLatin1(c.texto), EntryScreen::ItemGrid, settings);
        EXPECT_EQ(db().statementsRun() - antes, c.comandos);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.path, c.path);
        EXPECT_EQ(r.produto ? r.produto->codigo : 0, c.codigo);
        if (c.preco >= 0) {
            EXPECT_EQ(r.preco.preco, text::Money::fromRaw(c.preco));
            EXPECT_TRUE(r.precoFixo);
        }
        EXPECT_EQ(r.quantidade, c.quantidade);
    }
}

// A checkout scan that may be a scale label reads the product whose own barcode is the text and the label's
// products in one statement; a text that turns out to be a unit product's barcode reads its barcode after.
TEST_F(SaleFixture, CheckoutLabelCheckAndLabelInOneStatement)
{
    // A weighed product whose own barcode is a label's text: still read as the label.
    exec(QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA, CODIGOBARRA) values "
                        "(95, 'GRANEL', 'KG', 3, 10, 'NAO', '2100200004362')"));
    const struct {
        const char *modelo;
        const char *texto;
        ResolveKind kind;
        qint64 codigo;
        double quantidade;
        uint64_t comandos;
    } casos[] = {
        {"", "2100200002182", ResolveKind::Product, 1002, 2, 1},
        {"", "2100200004362", ResolveKind::Product, 1002, 4, 1},
        {"", "2999900002180", ResolveKind::NotFound, 0, 0, 1},
        {"", "2000000000934", ResolveKind::Product, 93, 1, 2},    // a unit product's own barcode
        {kMod3, "2010001148685", ResolveKind::NotFound, 0, 0, 1}, // no layout for the checkout
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        settings.modeloEtiqueta = QString::fromUtf8(c.modelo);
        const uint64_t antes = db().statementsRun();
        const auto r = resolver.resolve(QString::fromLatin1(c.texto), EntryScreen::Checkout, settings);
        EXPECT_EQ(db().statementsRun() - antes, c.comandos);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.produto ? r.produto->codigo : 0, c.codigo);
        EXPECT_DOUBLE_EQ(r.quantidade, c.quantidade);
    }
}
