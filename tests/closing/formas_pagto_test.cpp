#include "closing/ClosingFixture.h"
#include "closing/TFormFormasPagto.h"
#include "closing/TfrPagamentoPix.h"
#include "platform/text/Format.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

using closing::FormasPagto;
using closing::FormasPagtoEntrada;
using closing::TFormFormasPagto;
using closing::TfrPagamentoPix;
using text::Money;

namespace
{
Money valorFormas(const char *t)
{
    return text::parseAmount(QString::fromLatin1(t)).value();
}

FormasPagtoEntrada entrada(const char *valor, const char *operacao = "V")
{
    FormasPagtoEntrada e;
    e.valorAPagar = valorFormas(valor);
    e.operacao = QString::fromLatin1(operacao);
    e.cliNome = QStringLiteral("MARIA DAS GRAÇAS");
    e.operador = QStringLiteral("7");
    e.numeroDocumento = QStringLiteral("55");
    return e;
}
} // namespace

class FormasPagtoTest : public ClosingFixture
{
protected:
    FormasPagto regras(const FormasPagtoEntrada &e)
    {
        FormasPagto r(db(), sw, e);
        r.carregarFormas();
        return r;
    }
};

TEST_F(FormasPagtoTest, SlotsForOneLineAndForSixLinesAndTheSeventhIsRefused)
{
    auto one = regras(entrada("25,90"));
    ASSERT_TRUE(one.adicionarLinha(QStringLiteral("Dinheiro"), {}, {}, {}).adicionada);
    EXPECT_TRUE(one.podeConfirmar());
    EXPECT_FALSE(one.confirmar({}, {}));
    const QStringList s1 = one.resultado().slotTexts();
    ASSERT_EQ(s1.size(), 30);
    EXPECT_EQ(s1.mid(0, 5), (QStringList{"1", "Dinheiro", "25,90", "0", ""}));
    for (int i = 5; i < 30; ++i)
        EXPECT_TRUE(s1[i].isEmpty()) << i;

    sw.set(QStringLiteral("COND_PGTO_ZUK"), QStringLiteral("SIM"));
    auto six = regras(entrada("1.200,00"));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(six.adicionarLinha(QStringLiteral("Prazo"), QStringLiteral("4"), QStringLiteral("BOLETO"),
                                       QStringLiteral("200"))
                        .adicionada)
            << i;
    EXPECT_TRUE(six.podeConfirmar());
    const auto seventh =
        six.adicionarLinha(QStringLiteral("Dinheiro"), QStringLiteral("1"), QStringLiteral("DINHEIRO"), {});
    EXPECT_FALSE(seventh.adicionada);
    EXPECT_TRUE(shown(QStringLiteral("Máximo de 6 linhas de pagamento")));
    six.confirmar({}, {});
    const QStringList s6 = six.resultado().slotTexts();
    ASSERT_EQ(s6.size(), 30);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s6.mid(5 * i, 5), (QStringList{"3", "Prazo", "200,00", "4", "BOLETO"})) << i;
}

TEST_F(FormasPagtoTest, SuggestedAmountsAndWhenConfirmarIsAllowed)
{
    auto r = regras(entrada("100,00"));
    EXPECT_EQ(r.valorSugerido(), QStringLiteral("100,00"));
    r.adicionarLinha(QStringLiteral("Dinheiro"), {}, {}, QStringLiteral("60"));
    EXPECT_FALSE(r.podeConfirmar());
    EXPECT_EQ(r.valorSugerido(), QStringLiteral("40,00"));
    auto t = r.adicionarLinha(QStringLiteral("Cartao"), {}, {}, {});
    EXPECT_TRUE(t.adicionada);
    EXPECT_EQ(t.foco, FormasPagto::Foco::Confirmar);
    EXPECT_EQ(r.linhas().back()[2], QStringLiteral("40,00"));
    EXPECT_TRUE(r.podeConfirmar());

    r.Limpar();
    EXPECT_FALSE(r.podeConfirmar());
    EXPECT_EQ(r.valorSugerido(), QStringLiteral("100,00"));
    // Over-paying leaves Confirmar off until "Limpar".
    t = r.adicionarLinha(QStringLiteral("Dinheiro"), {}, {}, QStringLiteral("120"));
    EXPECT_TRUE(t.adicionada);
    EXPECT_EQ(t.foco, FormasPagto::Foco::Lista);
    EXPECT_FALSE(r.podeConfirmar());
    r.adicionarLinha(QStringLiteral("Dinheiro"), {}, {}, QStringLiteral("-20"));
    EXPECT_FALSE(r.podeConfirmar()); // a negative sale line is refused
    EXPECT_TRUE(shown(QStringLiteral("O valor de venda não pode ser igual ou menor que 0,00!")));

    // An even exchange: a line of 0,00 confirms, also for a sale.
    auto zero = regras(entrada("0,00"));
    EXPECT_TRUE(zero.adicionarLinha(QStringLiteral("Dinheiro"), {}, {}, {}).adicionada);
    EXPECT_TRUE(zero.podeConfirmar());
}

TEST_F(FormasPagtoTest, ReturnNegatesTheTypedAmount)
{
    struct Case {
        const char *typed;
        const char *stored;
    } cases[] = {{"50", "-50,00"}, {"-50", "-50,00"}, {"12,5", "-12,50"}};
    for (const auto &c : cases) {
        auto r = regras(entrada(c.typed[0] == '1' ? "-12,50" : "-50,00", "3"));
        ASSERT_TRUE(r.adicionarLinha(QStringLiteral("Dinheiro"), {}, {}, QString::fromLatin1(c.typed)).adicionada);
        EXPECT_EQ(r.linhas().back()[2], QString::fromLatin1(c.stored)) << c.typed;
        EXPECT_TRUE(r.podeConfirmar()) << c.typed;
    }
}

TEST_F(FormasPagtoTest, CreditRefusalsAndMissingCondition)
{
    struct Case {
        const char *name;
        const char *sigla;
        const char *status;
        const char *cliente;
        const char *desconto;
        const char *message;
    } cases[] = {
        {"discount", "T_ZUK_DESC_PRAZO", "NAO", "JOSE", "1,00",
         "Não é permitido desconto na ZUK para venda a PRAZO, VERIFIQUE!"},
        {"walk-in customer", "ZUK_APRAZ_SEMCLI", "SIM", " VENDA CONSUMIDOR ", "0",
         "Cliente não informado para venda a prazo!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sw = {};
        sw.set(QString::fromLatin1(c.sigla), QString::fromLatin1(c.status));
        auto e = entrada("10,00");
        e.cliNome = QString::fromLatin1(c.cliente);
        e.vValorDesconto = valorFormas(c.desconto);
        auto r = regras(e);
        script = std::make_unique<ui::DialogScript>();
        const auto t = r.adicionarLinha(QStringLiteral("Prazo"), {}, {}, {});
        EXPECT_FALSE(t.adicionada);
        EXPECT_EQ(t.foco, FormasPagto::Foco::Lista);
        EXPECT_EQ(boxes(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(r.adicionarLinha(QStringLiteral("Dinheiro"), {}, {}, {}).adicionada);
    }

    sw = {};
    sw.set(QStringLiteral("COND_PGTO_ZUK"), QStringLiteral("X"));
    auto r = regras(entrada("10,00"));
    script = std::make_unique<ui::DialogScript>();
    EXPECT_FALSE(r.adicionarLinha(QStringLiteral("Dinheiro"), {}, QStringLiteral("  "), {}).adicionada);
    ASSERT_EQ(script->records().size(), 1u);
    EXPECT_EQ(script->records()[0].spec.text, QStringLiteral("Condição de pagamento não informado"));
    EXPECT_EQ(script->records()[0].spec.caption, QStringLiteral("::: Aviso :::"));
}

TEST_F(FormasPagtoTest, OnePixLineWithAPositiveAmount)
{
    sw.set(QStringLiteral("PIX_INTEGRA_BANCO"), QStringLiteral("SIM"));
    auto r = regras(entrada("30,00"));
    ASSERT_TRUE(
        r.adicionarLinha(QStringLiteral("PIX"), QStringLiteral("10"), QStringLiteral("PIX"), QStringLiteral("10"))
            .adicionada);
    EXPECT_FALSE(
        r.adicionarLinha(QStringLiteral("PIX"), QStringLiteral("10"), QStringLiteral("PIX"), QStringLiteral("10"))
            .adicionada);
    EXPECT_TRUE(shown(QStringLiteral("Já existe uma linha PIX neste pagamento")));
    ASSERT_TRUE(r.adicionarLinha(QStringLiteral("Dinheiro"), {}, {}, {}).adicionada);
    EXPECT_TRUE(r.confirmar({}, {}));
    EXPECT_EQ(r.resultado().vValorPix, QStringLiteral("10,00"));

    auto ret = regras(entrada("-10,00", "3"));
    EXPECT_FALSE(
        ret.adicionarLinha(QStringLiteral("PIX"), QStringLiteral("10"), QStringLiteral("PIX"), QStringLiteral("10"))
            .adicionada);
    EXPECT_TRUE(shown(QStringLiteral("O valor do PIX deve ser maior que 0,00!")));

    // Without the integration a PIX line is a plain line and nothing is charged.
    sw.set(QStringLiteral("PIX_INTEGRA_BANCO"), QStringLiteral("NAO"));
    auto plain = regras(entrada("10,00"));
    ASSERT_TRUE(
        plain.adicionarLinha(QStringLiteral("PIX"), QStringLiteral("10"), QStringLiteral("PIX"), {}).adicionada);
    EXPECT_FALSE(plain.confirmar({}, {}));
}

TEST_F(FormasPagtoTest, ReceivedAndChangeInPtBrWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto r = regras(entrada("32,40"));
    struct Case {
        const char *received;
        const char *shown;
        const char *change;
    } cases[] = {{"0,00", "32,40", "0,00"},
                 {"0", "32,40", "0,00"},
                 {"50", "50,00", "17,60"},
                 {"20", "20,00", "-12,40"},
                 {"1.500,5", "1500,50", "1468,10"}};
    for (const auto &c : cases) {
        QString troco = QStringLiteral("0,00");
        EXPECT_EQ(r.receberValor(QString::fromLatin1(c.received), &troco), QString::fromLatin1(c.shown));
        EXPECT_EQ(troco, QString::fromLatin1(c.change)) << c.received;
    }
    // No thousands points: "###0.00".
    EXPECT_EQ(FormasPagto::textoValor(valorFormas("1234,56")), QStringLiteral("1234,56"));
    EXPECT_EQ(FormasPagto::textoValor(valorFormas("-1234567,5")), QStringLiteral("-1234567,50"));
    r.adicionarLinha(QStringLiteral("Dinheiro"), {}, {}, {});
    r.confirmar(QStringLiteral("50,00"), QStringLiteral("17,60"));
    EXPECT_EQ(r.resultado().vValorRecebido, valorFormas("50"));
    EXPECT_EQ(r.resultado().vValorTroco, valorFormas("17,60"));
    QLocale::setDefault(before);
}

TEST_F(FormasPagtoTest, EscapeAndCancelarLeaveDifferently)
{
    FormasPagtoEntrada e = entrada("10,00");
    {
        TFormFormasPagto dlg(db(), sw, e);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.ListBoxFormasPagto->hasFocus(); }, 3000));
        key(Qt::Key_Return);
        key(Qt::Key_Return); // a cash line of the whole amount
        ASSERT_EQ(dlg.regras().linhas().size(), 1u);
        EXPECT_EQ(dlg.resultado().vPagamentoInformado, 1);
        QTest::mouseClick(dlg.BitBtnCancelar, Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.resultado().vCancelouPagto, QStringLiteral("S"));
        EXPECT_EQ(dlg.resultado().vPagamentoInformado, 1); // the button leaves it
        EXPECT_TRUE(dlg.resultado().vTelaRetorno.isEmpty());
        EXPECT_FALSE(dlg.resultado().reabilitarConcluir);
    }
    TFormFormasPagto dlg(db(), sw, e);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.ListBoxFormasPagto->hasFocus(); }, 3000));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.resultado().vCancelouPagto, QStringLiteral("S"));
    EXPECT_EQ(dlg.resultado().vPagamentoInformado, 0);
    EXPECT_EQ(dlg.resultado().vTelaRetorno, QStringLiteral("FormasPgto"));
    EXPECT_TRUE(dlg.resultado().reabilitarConcluir);
}

TEST_F(FormasPagtoTest, CreditWarningsWhenTheAmountFieldGainsAndLosesTheKeyboard)
{
    const QString semCliente = QStringLiteral("Cliente não informado para venda a prazo!");
    const QString comDesconto = QStringLiteral("Não é permitido desconto na ZUK para venda a PRAZO, VERIFIQUE!");
    auto abrirNoPrazo = [&](TFormFormasPagto &dlg) {
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.ListBoxFormasPagto->hasFocus(); }, 3000));
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        ASSERT_EQ(dlg.ListBoxFormasPagto->currentItem()->text(), QStringLiteral("Prazo"));
        key(Qt::Key_Return);
        QTest::qWait(20); // the checks run once the focus has settled
    };

    // A walk-in customer: warned on the way in and on the way out; the line itself is refused once.
    sw.set(QStringLiteral("ZUK_APRAZ_SEMCLI"), QStringLiteral("SIM"));
    auto e = entrada("10,00");
    e.cliNome = QStringLiteral("VENDA CONSUMIDOR");
    {
        TFormFormasPagto dlg(db(), sw, e);
        abrirNoPrazo(dlg);
        EXPECT_TRUE(dlg.EditValor->hasFocus());
        EXPECT_EQ(boxes(), QStringList{semCliente});
        key(Qt::Key_Up); // leaving the field
        QTest::qWait(20);
        EXPECT_TRUE(dlg.ListBoxFormasPagto->hasFocus());
        EXPECT_EQ(boxes(), (QStringList{semCliente, semCliente}));
        key(Qt::Key_Return); // in again: warned
        QTest::qWait(20);
        key(Qt::Key_Return); // the line refused: its own message, no further warning on the way out
        QTest::qWait(20);
        EXPECT_EQ(boxes(), (QStringList{semCliente, semCliente, semCliente, semCliente}));
        EXPECT_TRUE(dlg.regras().linhas().empty());
    }

    // A discount: warned once on the way in, and the keyboard is sent back to the list.
    script = std::make_unique<ui::DialogScript>();
    sw = {};
    sw.set(QStringLiteral("T_ZUK_DESC_PRAZO"), QStringLiteral("NAO"));
    e = entrada("10,00");
    e.vValorDesconto = valorFormas("1,00");
    TFormFormasPagto dlg(db(), sw, e);
    abrirNoPrazo(dlg);
    EXPECT_TRUE(dlg.ListBoxFormasPagto->hasFocus());
    EXPECT_EQ(boxes(), QStringList{comDesconto});
}

TEST_F(FormasPagtoTest, CashSaleWithReceivedAmountByKeys)
{
    sw.set(QStringLiteral("ZUK_HAB_VRRECEB"), QStringLiteral("SIM"));
    TFormFormasPagto dlg(db(), sw, entrada("32,40"));
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.EDVrRecebido->hasFocus(); }, 3000));
    EXPECT_FALSE(dlg.Edit1->isVisible()); // conditions off
    EXPECT_EQ(dlg.StringGridHistorico->columnCount(), 3);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    type(QStringLiteral("50"));
    key(Qt::Key_Return);
    EXPECT_EQ(dlg.EDVrRecebido->text(), QStringLiteral("50,00"));
    EXPECT_EQ(dlg.EDTroco->text(), QStringLiteral("17,60"));
    EXPECT_TRUE(dlg.ListBoxFormasPagto->hasFocus());
    EXPECT_EQ(dlg.ListBoxFormasPagto->currentItem()->text(), QStringLiteral("Dinheiro"));
    key(Qt::Key_Return);
    EXPECT_TRUE(dlg.EditValor->hasFocus());
    EXPECT_EQ(dlg.LabelValorEM->text(), QStringLiteral("Dinheiro:"));
    key(Qt::Key_Return);
    EXPECT_EQ(dlg.LabelTotalParcial->text(), QStringLiteral("32,40"));
    EXPECT_TRUE(dlg.BitBtnConfirmar->isEnabled());
    EXPECT_TRUE(dlg.BitBtnConfirmar->hasFocus());
    key(Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const auto &res = dlg.resultado();
    EXPECT_EQ(res.slotTexts().mid(0, 6), (QStringList{"1", "Dinheiro", "32,40", "0", "", ""}));
    EXPECT_EQ(res.vValorRecebido, valorFormas("50"));
    EXPECT_EQ(res.vValorTroco, valorFormas("17,60"));
    EXPECT_TRUE(res.vCancelouPagto.isEmpty());
}

TEST_F(FormasPagtoTest, SaleSplitOverCashCardCreditAndPixThroughTheProvider)
{
    usePix();
    psp->changeFate([](auto &f) { f.paidAfterQueries = 1; });
    sw.set(QStringLiteral("COND_PGTO_ZUK"), QStringLiteral("SIM"));
    closing::PagamentoPixEntrada pixIn = pixEntrada();
    TFormFormasPagto dlg(db(), sw, entrada("100,00"), pixIn);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.ListBoxFormasPagto->hasFocus(); }, 3000));

    const auto line = [&](int downs, int condDowns, const char *amount) {
        for (int i = 0; i < downs; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Return); // the form: its conditions pop up
        ASSERT_TRUE(dlg.DBForm_Condicao->isVisible());
        ASSERT_TRUE(dlg.DBForm_Condicao->hasFocus());
        for (int i = 0; i < condDowns; ++i)
            key(Qt::Key_Down);
        key(Qt::Key_Return); // the condition
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.EditValor->hasFocus(); }, 2000));
        QTest::qWait(5); // the amount field's own checks run once the focus has settled
        type(QString::fromLatin1(amount));
        key(Qt::Key_Return);
    };
    line(0, 0, "30"); // Dinheiro / DINHEIRO
    line(3, 1, "20"); // Cartao / CARTAO CREDIT
    ASSERT_TRUE(dlg.ListBoxFormasPagto->hasFocus());
    key(Qt::Key_Up);
    line(0, 1, "25"); // Prazo / BOLETO
    line(2, 0, "");   // PIX / PIX, the remainder
    ASSERT_EQ(dlg.regras().linhas().size(), 4u);
    EXPECT_EQ(dlg.LabelRestante->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(dlg.BitBtnConfirmar->hasFocus());

    TfrPagamentoPix *pixWindow = nullptr;
    script->onDialog([&](QDialog &d) { pixWindow = qobject_cast<TfrPagamentoPix *>(&d); }, 15000);
    key(Qt::Key_Return);
    ASSERT_NE(pixWindow, nullptr);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const auto &res = dlg.resultado();
    EXPECT_EQ(res.vPixPago, QStringLiteral("S"));
    EXPECT_EQ(res.vValorPix, QStringLiteral("25,00"));
    EXPECT_EQ(res.slotTexts().mid(0, 20), (QStringList{"1", "Dinheiro", "30,00", "1",  "DINHEIRO",      //
                                                       "4", "Cartao",   "20,00", "9",  "CARTAO CREDIT", //
                                                       "3", "Prazo",    "25,00", "4",  "BOLETO",        //
                                                       "5", "PIX",      "25,00", "10", "PIX"}));
    const auto charges = psp->charges();
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges.begin()->second.valor, QStringLiteral("25.00"));
    EXPECT_EQ(charges.begin()->second.status, QStringLiteral("CONCLUIDA"));
}

TEST_F(FormasPagtoTest, UnpaidPixKeepsTheDialogOpenWithItsLines)
{
    usePix();
    sw.set(QStringLiteral("COND_PGTO_ZUK"), QStringLiteral("SIM"));
    TFormFormasPagto dlg(db(), sw, entrada("10,00"), pixEntrada());
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.ListBoxFormasPagto->hasFocus(); }, 3000));
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Down);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.EditValor->hasFocus(); }, 2000));
    key(Qt::Key_Return);
    ASSERT_TRUE(dlg.BitBtnConfirmar->isEnabled());

    // The cashier cancels the charge in the PIX window.
    script->onDialog(
        [&](QDialog &d) {
            auto &w = static_cast<TfrPagamentoPix &>(d);
            (void)QTest::qWaitFor([&] { return w.fluxo().status() == pix::CobStatus::Ativa && !w.fluxo().ocupado(); },
                                  5000);
            script->answer(ui::mrOk);
            QTest::mouseClick(w.btFluxoCancelarCobranca, Qt::LeftButton);
        },
        15000);
    QTest::mouseClick(dlg.BitBtnConfirmar, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.resultado().vPixPago, QStringLiteral("N"));
    EXPECT_EQ(dlg.regras().linhas().size(), 1u);
    EXPECT_EQ(psp->charges().begin()->second.status, QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR"));
    QTest::mouseClick(dlg.BitBtnCancelar, Qt::LeftButton);
    EXPECT_EQ(dlg.resultado().vCancelouPagto, QStringLiteral("S"));
}

// Texts typed by keys into the amount and the received fields that are not amounts: the keys the fields
// drop still count, so the text is refused with the same message as one with two commas, and no line is
// added (an empty field would otherwise take the whole amount to pay).
TEST_F(FormasPagtoTest, TextsThatAreNotAmountsAreRefusedByKeys)
{
    sw.set(QStringLiteral("ZUK_HAB_VRRECEB"), QStringLiteral("SIM"));
    struct Case {
        const char *digitado;
        bool aceito;
    } cases[] = {{"abc", false}, {"1,2,3", false}, {"12x", false}, {"x12", false},
                 {"1e3", false}, {"12,50", true},  {"", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.digitado);
        script = std::make_unique<ui::DialogScript>();
        TFormFormasPagto dlg(db(), sw, entrada("32,40"));
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.EDVrRecebido->hasFocus(); }, 3000));

        // The received field first: a refused text leaves the field and the change as they were.
        dlg.EDVrRecebido->clear();
        type(QString::fromLatin1(c.digitado));
        key(Qt::Key_Return);
        if (c.aceito) {
            EXPECT_FALSE(shown(QStringLiteral("não é um valor válido")));
        } else {
            EXPECT_TRUE(shown(QStringLiteral("O valor recebido \"") + QString::fromLatin1(c.digitado) +
                              QStringLiteral("\" não é um valor válido")))
                << boxes().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(dlg.EDTroco->text(), QStringLiteral("0,00"));
        }

        // Then a cash line.
        ASSERT_TRUE(dlg.ListBoxFormasPagto->hasFocus());
        key(Qt::Key_Return);
        ASSERT_TRUE(dlg.EditValor->hasFocus());
        const int antes = int(script->records().size());
        type(QString::fromLatin1(c.digitado));
        key(Qt::Key_Return);
        if (c.aceito) {
            ASSERT_EQ(dlg.regras().linhas().size(), 1u);
            EXPECT_EQ(dlg.regras().linhas()[0][2], QString::fromLatin1(*c.digitado ? c.digitado : "32,40"));
        } else {
            EXPECT_TRUE(dlg.regras().linhas().empty());
            ASSERT_GT(int(script->records().size()), antes);
            EXPECT_EQ(script->records().back().spec.text,
                      QStringLiteral("O valor \"%1\" não é um valor válido. Digite o valor com vírgula, ex.: 1.234,56")
                          .arg(QString::fromLatin1(c.digitado)));
            EXPECT_FALSE(dlg.BitBtnConfirmar->isEnabled());
            // The next Enter reads the field as it is again: an empty field takes the amount to pay.
            dlg.EditValor->setFocus();
            dlg.EditValor->clear();
            key(Qt::Key_Return);
            EXPECT_EQ(dlg.regras().linhas().size(), 1u);
        }
    }
}
