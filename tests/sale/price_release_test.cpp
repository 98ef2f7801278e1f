// A typed price below the reference, and the supervisor release of the line.
#include "SaleFixture.h"
#include "platform/text/Format.h"
#include "sale/PanelLiberacao.h"
#include "sale/PriceRelease.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>

using sale::AvaliacaoPreco;
using sale::LinhaPreco;
using sale::ResultadoLiberacao;
using text::Money;

namespace
{

Money emReais(const char *s)
{
    return text::toAmount(QString::fromLatin1(s));
}

struct ReleaseCase {
    const char *name;
    const char *aceitar; // ACEITAR_PV_MENOR; nullptr = no row
    const char *coloc;   // COLOC_PERC_DESC; nullptr = no row
    const char *digitado;
    AvaliacaoPreco::Decisao decisao;
    const char *preco;
    bool mensagem;
};

// Reference 20,00, permitted discount 10 %, no promotion unless stated.
const ReleaseCase kRelease[] = {
    {"at the limit", "SIM", nullptr, "18,00", AvaliacaoPreco::Decisao::DescontoAceito, "20,00", false},
    {"one cent beyond", "SIM", nullptr, "17,99", AvaliacaoPreco::Decisao::PedirSenha, "17,99", true},
    {"typed price kept", "SIM", "NAO", "18,00", AvaliacaoPreco::Decisao::DescontoAceito, "18,00", false},
    {"without the switch one cent asks", nullptr, nullptr, "19,99", AvaliacaoPreco::Decisao::PedirSenha, "19,99",
     false},
    {"switch NAO asks", "NAO", nullptr, "19,99", AvaliacaoPreco::Decisao::PedirSenha, "19,99", false},
    {"equal is accepted", nullptr, nullptr, "20,00", AvaliacaoPreco::Decisao::Aceito, "20,00", false},
    {"above is accepted", nullptr, nullptr, "25,00", AvaliacaoPreco::Decisao::Aceito, "25,00", false},
};

} // namespace

TEST(PriceReleaseRule, LimitTable)
{
    for (const auto &c : kRelease) {
        SCOPED_TRACE(c.name);
        sale::SaleSwitches sw;
        if (c.aceitar)
            sw.set(QStringLiteral("ACEITAR_PV_MENOR"), QString::fromLatin1(c.aceitar));
        if (c.coloc)
            sw.set(QStringLiteral("COLOC_PERC_DESC"), QString::fromLatin1(c.coloc));
        const auto a = sale::avaliarPrecoDigitado(emReais(c.digitado), emReais("20,00"), Money(), {}, {},
                                                  QDate(2026, 3, 10), Money::fromUnits(10), sw);
        EXPECT_EQ(a.decisao, c.decisao);
        EXPECT_EQ(a.preco, emReais(c.preco));
        EXPECT_EQ(a.descontoMaiorQuePermitido, c.mensagem);
        if (c.decisao == AvaliacaoPreco::Decisao::DescontoAceito) {
            EXPECT_EQ(a.percDesc, Money::fromUnits(10));
            EXPECT_EQ(a.valorDesc, emReais("2,00"));
            EXPECT_EQ(a.levarPercentual, c.coloc == nullptr);
        }
    }
}

TEST(PriceReleaseRule, PromotionInForceReplacesALowerPrice)
{
    sale::SaleSwitches sw;
    const QDate hoje(2026, 3, 10);
    auto a = sale::avaliarPrecoDigitado(emReais("10,00"), emReais("20,00"), emReais("15,00"), QDate(2026, 3, 1), {},
                                        hoje, Money(), sw);
    EXPECT_EQ(a.decisao, AvaliacaoPreco::Decisao::Promocao);
    EXPECT_EQ(a.preco, emReais("15,00"));
    // Out of its window the promotion does not help: the supervisor must release it.
    a = sale::avaliarPrecoDigitado(emReais("10,00"), emReais("20,00"), emReais("15,00"), QDate(2026, 3, 11), {}, hoje,
                                   Money(), sw);
    EXPECT_EQ(a.decisao, AvaliacaoPreco::Decisao::PedirSenha);
}

class Liberacao : public SaleFixture
{
protected:
    sale::LiberacaoPreco lib{db(), rule};
    sale::LiberacaoPreco::Contexto ctxItens()
    {
        sale::LiberacaoPreco::Contexto c;
        c.layout = QStringLiteral("ITENS");
        c.settings = settings;
        return c;
    }
    void senha(const QVariant &v)
    {
        exec(QStringLiteral("delete from PWSUPER"));
        if (v.isValid())
            exec(QStringLiteral("insert into PWSUPER (SAltPrecoTelaVendar) values (:S)"),
                 {{"S", v.isNull() ? db::Value() : db::Value(v.toString())}});
    }
    // Product 101 at 1 unit: the rule gives the promotion price 15,00 (list price 20,00). The line had a 5 %
    // discount before the operator typed 12,000 and cleared the discount.
    const LinhaPreco antes{QStringLiteral("101"), QStringLiteral("1"),     QStringLiteral("15,00"),
                           QStringLiteral("5"),   QStringLiteral("14,25"), QString()};
    const LinhaPreco digitada{QStringLiteral("101"),    QStringLiteral("1"),
                              QStringLiteral("12,000"), QString(),
                              QStringLiteral("12,00"),  QString()};
};

TEST_F(Liberacao, PasswordRightWrongAndNoneStored)
{
    struct Case {
        const char *name;
        QVariant stored; // invalid: no PWSUPER row
        const char *typed;
        ResultadoLiberacao::Tipo tipo;
    };
    const Case cases[] = {
        {"right", QStringLiteral("9999"), "9999", ResultadoLiberacao::Tipo::Liberada},
        {"a blank typed counts", QStringLiteral("9999"), "9999 ", ResultadoLiberacao::Tipo::SenhaErrada},
        {"blanks around count", QStringLiteral("9999"), " 9999 ", ResultadoLiberacao::Tipo::SenhaErrada},
        {"wrong", QStringLiteral("9999"), "9998", ResultadoLiberacao::Tipo::SenhaErrada},
        {"case counts", QStringLiteral("Abc1"), "ABC1", ResultadoLiberacao::Tipo::SenhaErrada},
        {"empty stored releases nothing", QStringLiteral(""), "qualquer",
         ResultadoLiberacao::Tipo::SemSenhaConfigurada},
        {"blank stored releases nothing", QStringLiteral("   "), "x", ResultadoLiberacao::Tipo::SemSenhaConfigurada},
        {"null stored", QVariant(QMetaType(QMetaType::QString)), "x", ResultadoLiberacao::Tipo::SemSenhaConfigurada},
        {"no row", QVariant(), "9999", ResultadoLiberacao::Tipo::SemSenhaConfigurada},
        {"empty entry gives up", QStringLiteral("9999"), "", ResultadoLiberacao::Tipo::Desistiu},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        senha(c.stored);
        lib.entrar(3, antes);
        EXPECT_EQ(lib.descLiberado(), QStringLiteral("N"));
        const auto r = lib.confirmar(QString::fromLatin1(c.typed), digitada, ctxItens());
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_EQ(r.linhaGrade, 3);
        const bool liberada = c.tipo == ResultadoLiberacao::Tipo::Liberada;
        EXPECT_EQ(r.descLiberado, liberada ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(r.linha.marca, liberada ? QStringLiteral("LB") : QString());
        EXPECT_EQ(r.mensagem.has_value(), c.tipo == ResultadoLiberacao::Tipo::SenhaErrada ||
                                              c.tipo == ResultadoLiberacao::Tipo::SemSenhaConfigurada);
        // What was typed is never repeated back.
        if (r.mensagem) {
            EXPECT_FALSE(r.mensagem->text.contains(QString::fromLatin1(c.typed).trimmed()));
        }
    }
}

TEST_F(Liberacao, WrongPasswordRestoresTheLineAsItWas)
{
    senha(QStringLiteral("9999"));
    lib.entrar(0, antes);
    const auto r = lib.confirmar(QStringLiteral("1111"), digitada, ctxItens());
    ASSERT_EQ(r.tipo, ResultadoLiberacao::Tipo::SenhaErrada);
    EXPECT_EQ(r.mensagem->text, QStringLiteral("Senha não Confere. Verifique!"));
    // The rule's price (the promotion, not the list price 20,00), the earlier discount, the total again.
    EXPECT_EQ(r.linha.preco, QStringLiteral("15,00"));
    EXPECT_EQ(r.linha.desconto, QStringLiteral("5"));
    EXPECT_EQ(r.linha.total, QStringLiteral("14,25"));
    EXPECT_EQ(r.precoReferencia, QStringLiteral("15,00"));

    // A refused typed discount is not kept either.
    LinhaPreco comDesconto = antes;
    comDesconto.desconto = QStringLiteral("30");
    const auto r2 = lib.confirmar(QStringLiteral("1111"), comDesconto, ctxItens());
    EXPECT_EQ(r2.linha.desconto, QStringLiteral("5"));
    EXPECT_EQ(r2.linha.total, QStringLiteral("14,25"));

    // No password stored: refused the same way, with its own message.
    senha(QStringLiteral(""));
    const auto r3 = lib.confirmar(QStringLiteral("anything"), digitada, ctxItens());
    EXPECT_EQ(r3.tipo, ResultadoLiberacao::Tipo::SemSenhaConfigurada);
    EXPECT_EQ(r3.linha.preco, QStringLiteral("15,00"));
    EXPECT_FALSE(r3.mensagem->text.isEmpty());
}

TEST_F(Liberacao, GivingUpPutsTheRulesPriceBack)
{
    senha(QStringLiteral("9999"));
    lib.entrar(1, antes);
    auto c = ctxItens();
    auto r = lib.confirmar(QString(), digitada, c);
    EXPECT_EQ(r.linha.preco, QStringLiteral("15,00"));
    EXPECT_EQ(r.precoPromocao, QStringLiteral("15,00"));
    EXPECT_EQ(r.linha.desconto, QString());
    EXPECT_EQ(r.colunaGrade, 3);

    c.modoDescCliente = QStringLiteral("S");
    c.descGrupoCliente = Money::fromUnits(5);
    r = lib.confirmar(QString(), digitada, c);
    EXPECT_EQ(r.linha.desconto, QStringLiteral("5"));
    EXPECT_EQ(r.linha.total, QStringLiteral("14,25"));
    EXPECT_EQ(r.colunaGrade, 4);
}

TEST_F(Liberacao, ItemPanelLayout)
{
    senha(QStringLiteral("9999"));
    auto c = ctxItens();
    c.layout = QStringLiteral("CAB");
    LinhaPreco semQtde = digitada;
    semQtde.quantidade.clear();
    auto r = lib.confirmar(QStringLiteral("9999"), semQtde, c);
    EXPECT_EQ(r.tipo, ResultadoLiberacao::Tipo::QuantidadeVazia);
    EXPECT_EQ(r.mensagem->text, QStringLiteral("Qtde no item não foi informado!"));

    // Released in the panel: the total already has the discount off.
    const LinhaPreco painel{
        QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("8,00"), QStringLiteral("10"), {}, {}};
    lib.entrar(0, painel);
    r = lib.confirmar(QStringLiteral("9999"), painel, c);
    EXPECT_EQ(r.tipo, ResultadoLiberacao::Tipo::Liberada);
    EXPECT_EQ(r.linha.total, QStringLiteral("14,40"));
    EXPECT_EQ(r.linha.marca, QStringLiteral("LB"));
    EXPECT_EQ(lib.descLiberado(), QStringLiteral("S"));
}

TEST(PanelLiberacaoWidget, EnterHandsThePasswordOverAndClearsTheField)
{
    sale::PanelLiberacao panel;
    QStringList informada;
    QObject::connect(&panel, &sale::PanelLiberacao::senhaInformada, [&](const QString &s) { informada << s; });
    panel.abrir();
    EXPECT_TRUE(panel.isVisible());
    QLineEdit *ed = panel.EDSenha();
    EXPECT_EQ(ed->objectName(), QStringLiteral("EDSenha"));
    EXPECT_EQ(ed->echoMode(), QLineEdit::Password);
    ed->setText(QStringLiteral("9999"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(ed, &enter);
    EXPECT_EQ(informada, QStringList{QStringLiteral("9999")});
    EXPECT_TRUE(ed->text().isEmpty());
    EXPECT_FALSE(panel.isVisible());
}
