// Amounts, percents and counts typed key by key into the money fields of the closing tab and of the
// payment dialog, from a table of nasty texts and a generated corpus with a fixed seed: each is taken
// with the amount to pay kept equal to the items less the discount plus the surcharge, or refused with a
// message and the sale left as it was; nothing is recorded unless the sale is whole.
#include "DayFixture.h"
#include "app/FechamentoBinding.h"
#include "closing/TFormFormasPagto.h"
#include "data/LoginControle.h"
#include "platform/os/Paths.h"
#include "platform/text/Format.h"
#include "platform/ui/StringGrid.h"
#include "printing/TFrSupri_Sang.h"
#include "printing/USupri_Sang.h"
#include "sale/ItemGridCells.h"
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <random>

namespace
{

// The nasty texts, then `quantos` generated ones.
QStringList textosDeValor(unsigned semente, int quantos)
{
    QStringList l{QString(),
                  QStringLiteral("-"),
                  QStringLiteral("1,2,3"),
                  QStringLiteral("99999999999,99"),
                  QStringLiteral("abc"),
                  QStringLiteral(",,,,"),
                  QStringLiteral(" 5 "),
                  QStringLiteral("-5"),
                  QStringLiteral("0"),
                  QStringLiteral("0,001"),
                  QStringLiteral("5,555555"),
                  QStringLiteral(",5"),
                  QStringLiteral("5,"),
                  QStringLiteral("10,5"),
                  QStringLiteral("100"),
                  QStringLiteral("150"),
                  QStringLiteral("999999999999999999999"),
                  QStringLiteral("1.234,56"),
                  QStringLiteral("1e9")};
    static const QString alfabeto = QStringLiteral("0123456789,,,-. xa");
    std::mt19937 g(semente);
    for (int i = 0; i < quantos; ++i) {
        QString t;
        for (int k = std::uniform_int_distribution<int>(1, 14)(g); k > 0; --k)
            t += alfabeto[std::uniform_int_distribution<int>(0, int(alfabeto.size()) - 1)(g)];
        l << t;
    }
    return l;
}

class MoneyKeys : public DayFixture
{
protected:
    app::TFormPrincipal *F = nullptr;

    void SetUp() override
    {
        DayFixture::SetUp();
        exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA = 'COND_PGTO_ZUK'"));
        F = &entrarNoCaixa();
        ASSERT_FALSE(HasFailure());
    }

    // Two ARROZ (55,80) on the closing tab for customer 2.
    void duasArroz()
    {
        focar(F->StringGridItem);
        digitar(QStringLiteral("1\r2\r\r\r0\r"));
        ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
        focar(F->EditCliNome);
        digitar(QStringLiteral("2\r"));
        ASSERT_EQ(F->LabelGeralVlrTotal->text(), QStringLiteral("55,80"));
    }

    static text::Money valor(const QString &t)
    {
        return text::parseAmount(t.trimmed(), text::EmptyText::IsZero).value_or(text::Money::fromUnits(-999999));
    }
    text::Money aPagar() const { return valor(F->LabelGeralVlrPagar_NetBook->text()); }
    // The amount to pay against the items, the D/A choice and the value field, at the cent it is shown.
    ::testing::AssertionResult consistente() const
    {
        const text::Money itens = valor(F->LabelGeralVlrTotal->text());
        const text::Money v = valor(F->EditAcrescDescValor->text());
        const bool acrescimo = F->fecha->EditAcresDesc->currentText() == QLatin1String("A");
        const text::Money esperado = (acrescimo ? itens + v : itens - v).rounded(2);
        if (aPagar() == esperado)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "to pay " << F->LabelGeralVlrPagar_NetBook->text().toStdString() << ", items "
               << F->LabelGeralVlrTotal->text().toStdString() << (acrescimo ? " + " : " - ")
               << F->EditAcrescDescValor->text().toStdString() << " (percent "
               << F->EditAcresDescPorcent->text().toStdString() << ")";
    }
    // D or A picked in its box by the keyboard (Up in the box goes back to the operation), and Enter.
    void escolher(const char *da)
    {
        focar(F->fecha->EditAcresDesc);
        QTest::keyClick(F->fecha->EditAcresDesc, da[0] == 'A' ? Qt::Key_End : Qt::Key_Home); // D, then A
        pump();
        ASSERT_EQ(F->fecha->EditAcresDesc->currentText(), QString::fromLatin1(da));
        tecla(Qt::Key_Return);
    }
    int64_t gravados()
    {
        return scalar(QStringLiteral("select (select count(*) from MOV) + (select count(*) from MOVPROD) + "
                                     "(select count(*) from FORPGTO) from RDB$DATABASE"));
    }
    // The payment dialog answered by keys: the first form, the suggested amount, confirmed; `abriu` tells
    // that it opened.
    std::function<void(QDialog &)> pagarComOValorSugerido(bool &abriu)
    {
        return [this, &abriu](QDialog &d) {
            auto *dlg = qobject_cast<closing::TFormFormasPagto *>(&d);
            ASSERT_NE(dlg, nullptr);
            abriu = true;
            QApplication::setActiveWindow(&d);
            focar(dlg->ListBoxFormasPagto);
            dlg->ListBoxFormasPagto->setCurrentRow(0);
            tecla(Qt::Key_Return);
            tecla(Qt::Key_Return); // the suggested amount
            if (dlg->EDVrRecebido->hasFocus())
                tecla(Qt::Key_Return);
            focar(dlg->BitBtnConfirmar);
            tecla(Qt::Key_Return);
        };
    }
    // A text typed into an amount field with keys the field drops that is not an amount as typed.
    static bool naoEValor(const QString &t)
    {
        bool descarta = false;
        for (const QChar ch : t)
            descarta = descarta || !(ch.isDigit() || ch == QLatin1Char(',') || ch == QLatin1Char('-'));
        return descarta && !t.trimmed().isEmpty() && !text::parseAmount(t.trimmed());
    }
    bool mostrou(size_t desde, const QString &inicio) const
    {
        const auto b = script->records();
        for (size_t i = desde; i < b.size(); ++i)
            if (b[i].spec.text.startsWith(inicio))
                return true;
        return false;
    }
};

// Percent and value of the discount and of the surcharge, each typed and confirmed with Enter.
TEST_F(MoneyKeys, DiscountAndSurchargeTypedIntoTheClosingTab)
{
    duasArroz();
    const int64_t antes = gravados();
    const QStringList textos = textosDeValor(3501, 25);
    for (const char *da : {"D", "A"}) {
        for (QLineEdit *campo : {F->EditAcresDescPorcent, F->EditAcrescDescValor}) {
            for (const QString &t : textos) {
                SCOPED_TRACE(std::string(da) + " " + campo->objectName().toStdString() + " [" + t.toStdString() + "]");
                escolher(da);
                const size_t caixas = boxes().size();
                focar(campo);
                const QString pagarAntes = F->LabelGeralVlrPagar_NetBook->text(); // leaving a field recalculates
                digitar(t);
                // The field keeps digits and commas only.
                for (const QChar ch : campo->text())
                    EXPECT_TRUE(ch.isDigit() || ch == QLatin1Char(',')) << campo->text().toStdString();
                tecla(Qt::Key_Return);
                if (F->fecha->Panel4->isVisible()) {
                    // A discount above the limit: said, and the supervisor's password asked for; no
                    // password takes the discount away.
                    EXPECT_TRUE(mostrou(caixas, QStringLiteral("O desconto não pode ser maior que")));
                    EXPECT_TRUE(consistente());
                    ASSERT_TRUE(focoEm(F->fecha->EDSenhaDescAcrec));
                    tecla(Qt::Key_Return);
                    EXPECT_FALSE(F->fecha->Panel4->isVisible());
                    EXPECT_TRUE(consistente());
                    EXPECT_EQ(aPagar(), text::Money::fromRaw(558000));
                } else if (boxes().size() > caixas) {
                    EXPECT_EQ(F->LabelGeralVlrPagar_NetBook->text().toStdString(), pagarAntes.toStdString())
                        << boxes().back().spec.text.toStdString();
                } else {
                    EXPECT_TRUE(consistente());
                }
                EXPECT_EQ(gravados(), antes);
                ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
            }
        }
    }
}

// The payment dialog's amount of a line and amount received, typed for each text, then a whole payment
// by keys: only that one is recorded, with its change.
TEST_F(MoneyKeys, PaymentDialogAmountsTyped)
{
    duasArroz();
    focar(F->EditSenhaVendedor);
    digitar(QStringLiteral("1234"));
    const int64_t antes = gravados();
    const QStringList textos = textosDeValor(3502, 25);
    script->onDialog(
        [&](QDialog &d) {
            auto *dlg = qobject_cast<closing::TFormFormasPagto *>(&d);
            ASSERT_NE(dlg, nullptr);
            QApplication::setActiveWindow(&d);
            const text::Money total = text::Money::fromRaw(558000);
            for (const QString &t : textos) {
                SCOPED_TRACE("[" + t.toStdString() + "]");
                // Ctrl+L empties the lines; "Dinheiro" and Enter go to the amount.
                focar(dlg->ListBoxFormasPagto);
                QTest::keyClick(dlg->ListBoxFormasPagto, Qt::Key_L, Qt::ControlModifier);
                ASSERT_TRUE(dlg->regras().linhas().empty());
                focar(dlg->ListBoxFormasPagto);
                dlg->ListBoxFormasPagto->setCurrentRow(0);
                tecla(Qt::Key_Return);
                ASSERT_EQ(QApplication::focusWidget(), dlg->EditValor);
                const size_t caixas = boxes().size();
                digitar(t);
                for (const QChar ch : dlg->EditValor->text())
                    EXPECT_TRUE(ch.isDigit() || ch == QLatin1Char(',') || ch == QLatin1Char('-'));
                // Keys the field drops still count: a text that is not an amount is refused, not read as
                // what was left of it (a thousands point dropped leaves the same amount).
                const QString digitado = naoEValor(t) ? t.trimmed() : dlg->EditValor->text().trimmed();
                tecla(Qt::Key_Return);
                const auto esperado =
                    digitado.isEmpty() ? std::optional<text::Money>(total) : text::parseAmount(digitado);
                if (!esperado || *esperado < text::Money()) {
                    EXPECT_GT(boxes().size(), caixas) << "refused without a word";
                    EXPECT_TRUE(dlg->regras().linhas().empty());
                    EXPECT_FALSE(dlg->BitBtnConfirmar->isEnabled());
                } else {
                    ASSERT_EQ(dlg->regras().linhas().size(), 1u);
                    EXPECT_EQ(dlg->regras().SomaPagamentos(), esperado->rounded(2)); // kept at the cent
                    EXPECT_EQ(dlg->BitBtnConfirmar->isEnabled(), esperado->rounded(2) == total);
                }
                // The amount received: taken with its change, or refused and left as typed.
                focar(dlg->EDVrRecebido);
                const size_t caixas2 = boxes().size();
                digitar(t);
                const QString recebido = dlg->EDVrRecebido->text().trimmed();
                tecla(Qt::Key_Return);
                const auto r = naoEValor(t) ? std::nullopt : text::parseAmount(recebido);
                if (!naoEValor(t) && (recebido.isEmpty() || recebido == QLatin1String("0"))) {
                    EXPECT_EQ(boxes().size(), caixas2);
                } else if (!r) {
                    EXPECT_GT(boxes().size(), caixas2) << "refused without a word";
                    EXPECT_EQ(dlg->EDVrRecebido->text().trimmed(), recebido);
                } else {
                    EXPECT_EQ(text::parseAmount(dlg->EDVrRecebido->text()), r->rounded(2));
                    EXPECT_EQ(text::parseAmount(dlg->EDTroco->text()), (*r - total).rounded(2));
                }
            }
            // Now a whole payment: the suggested amount, 100,00 received, confirmed.
            focar(dlg->ListBoxFormasPagto);
            QTest::keyClick(dlg->ListBoxFormasPagto, Qt::Key_L, Qt::ControlModifier);
            focar(dlg->ListBoxFormasPagto);
            dlg->ListBoxFormasPagto->setCurrentRow(0);
            tecla(Qt::Key_Return);
            tecla(Qt::Key_Return);
            focar(dlg->EDVrRecebido);
            digitar(QStringLiteral("100\r"));
            EXPECT_EQ(dlg->EDTroco->text(), QStringLiteral("44,20"));
            focar(dlg->BitBtnConfirmar);
            tecla(Qt::Key_Return);
        },
        60000);
    script->answerDialog(0); // the print dialog
    EXPECT_EQ(gravados(), antes);
    focar(F->fecha->ButtonConcluir);
    tecla(Qt::Key_Return);
    pump();
    QApplication::setActiveWindow(F);
    const int64_t n = scalar(QStringLiteral("select max(NUMERO) from MOV"));
    EXPECT_EQ(gravados(), antes + 3); // MOV, one MOVPROD, one FORPGTO
    EXPECT_EQ(money(QStringLiteral("select VALORVENDA from MOV where NUMERO = :N"), {{"N", n}}), centavos(5580));
    EXPECT_EQ(money(QStringLiteral("select VR_TROCO from MOV where NUMERO = :N"), {{"N", n}}), centavos(4420));
    EXPECT_EQ(money(QStringLiteral("select sum(VALOR) from FORPGTO where ZUK = :N"), {{"N", n}}), centavos(5580));
}

// A discount or surcharge typed, then the sale paid by keys: recorded with the amount shown when the
// sale is within its rules, refused with nothing written otherwise.
TEST_F(MoneyKeys, RecordedOnlyWhenValid)
{
    struct Caso {
        const char *da;
        bool percentual;
        const char *texto;
        int64_t centavos; // recorded total, or -1: nothing recorded
    } casos[] = {
        {"D", true, "5", 5301},     {"D", false, "5,58", 5022}, {"A", false, "10,50", 6630},
        {"A", true, "12,5", 6278},  {"D", true, "50", -1},      {"D", false, "60", -1},
        {"D", true, "1,2,3", 5580}, {"A", false, "abc", 5580},  {"D", false, "0,001", 5580},
    };
    int64_t gravadas = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.da) + (c.percentual ? " % " : " valor ") + c.texto);
        script = std::make_unique<ui::DialogScript>();
        F->limpar_Telas_Posicionar();
        pump();
        duasArroz();
        escolher(c.da);
        QLineEdit *campo = c.percentual ? F->EditAcresDescPorcent : F->EditAcrescDescValor;
        focar(campo);
        digitar(QString::fromLatin1(c.texto) + QLatin1Char('\r'));
        if (F->fecha->Panel4->isVisible()) {
            // The supervisor is not called: the cashier goes on to "Avançar" anyway.
            focar(F->EditSenhaVendedor);
        }
        focar(F->EditSenhaVendedor);
        digitar(QStringLiteral("1234"));
        const int64_t antes = gravados();
        const QString pagar = F->LabelGeralVlrPagar_NetBook->text();
        bool abriu = false;
        script->onDialog(pagarComOValorSugerido(abriu));
        if (c.centavos >= 0)
            script->answerDialog(0); // the print dialog
        focar(F->fecha->ButtonConcluir);
        tecla(Qt::Key_Return);
        pump();
        QApplication::setActiveWindow(F);
        if (c.centavos < 0) {
            EXPECT_EQ(gravados(), antes);
            EXPECT_FALSE(abriu);
            EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
            bool disse = false;
            for (const auto &b : boxes())
                disse = disse || b.spec.text.startsWith(QStringLiteral("O desconto não pode ser maior que"));
            EXPECT_TRUE(disse);
            continue;
        }
        ++gravadas;
        EXPECT_EQ(gravados(), antes + 3);
        const int64_t n = scalar(QStringLiteral("select max(NUMERO) from MOV"));
        // The document keeps the items' total; its payment lines, the amount paid.
        EXPECT_EQ(money(QStringLiteral("select VALORVENDA from MOV where NUMERO = :N"), {{"N", n}}), centavos(5580));
        EXPECT_EQ(money(QStringLiteral("select sum(VALOR) from FORPGTO where ZUK = :N"), {{"N", n}}),
                  centavos(c.centavos));
        EXPECT_EQ(text::parseAmount(pagar), centavos(c.centavos)) << pagar.toStdString();
    }
    EXPECT_EQ(gravadas, 7);
}

// The number of payments of the financing index and the discount coupon, typed: the items re-priced by
// the index of a known count (none for any other text), the total the sum of the lines; a coupon taken
// whole or refused with a message.
TEST_F(MoneyKeys, PaymentCountAndCouponTyped)
{
    duasArroz();
    const int64_t antes = gravados();
    ASSERT_TRUE(F->EDQtdePgto->isVisible());
    // "2" in the operation field turns the index on.
    focar(F->EDOP);
    digitar(QStringLiteral("2\r"));
    ASSERT_EQ(F->ComboBoxUsarIndice->currentText(), QStringLiteral("SIM"));
    const auto linhas = [this] {
        text::Money soma;
        for (int r = 0; r < F->StringGridItem->rowCount(); ++r)
            if (!F->StringGridItem->cells(sale::col::Codigo, r).trimmed().isEmpty())
                soma += valor(F->StringGridItem->cells(sale::col::Total, r));
        return soma;
    };
    QStringList contagens = textosDeValor(3503, 15);
    contagens << QStringLiteral("2") << QStringLiteral("3") << QStringLiteral("1") << QStringLiteral("4")
              << QStringLiteral("99999999999") << QStringLiteral("2147483648");
    for (const QString &t : contagens) {
        SCOPED_TRACE("[" + t.toStdString() + "]");
        focar(F->EDQtdePgto);
        digitar(t);
        const QString n = F->EDQtdePgto->text().trimmed();
        tecla(Qt::Key_Tab);
        const text::Money total = valor(F->LabelGeralVlrTotal->text());
        EXPECT_EQ(total, linhas().rounded(2));
        // A count of the index table re-prices the items up; any other text, none.
        const auto contagem = text::parseInteger(n);
        const bool indexada = contagem && *contagem > 0 && *contagem < 1000 &&
                              scalar(QStringLiteral("select count(*) from INDICE where NPARCELA = :N and INDICE > 0"),
                                     {{"N", *contagem}}) > 0;
        if (indexada) {
            EXPECT_GT(total, centavos(5580)) << n.toStdString();
        } else
            EXPECT_EQ(total, centavos(5580)) << n.toStdString();
    }
    // Coupons: one to use, one used, unknown ones and noise.
    QStringList cupons{QStringLiteral("INAUGURA5"),   QStringLiteral("natal25"),      QStringLiteral("X"),
                       QStringLiteral("' OR 1=1 --"), QString(300, QLatin1Char('9')), QStringLiteral("BEMVINDO10")};
    focar(F->EDOP);
    digitar(QStringLiteral("1\r")); // the index off again: 55,80
    for (const QString &c : cupons) {
        SCOPED_TRACE(c.left(20).toStdString());
        const size_t caixas = boxes().size();
        focar(F->EDCupomDesc);
        digitar(c);
        tecla(Qt::Key_Return);
        if (c == QLatin1String("BEMVINDO10")) {
            EXPECT_EQ(aPagar(), centavos(4580));
            EXPECT_TRUE(consistente());
        } else {
            EXPECT_GT(boxes().size(), caixas);
            EXPECT_TRUE(F->EDCupomDesc->text().isEmpty());
            EXPECT_EQ(aPagar(), centavos(5580));
        }
    }
    EXPECT_EQ(gravados(), antes);
}

// Supply and withdrawal amounts typed into the cash dialog: one row with exactly the amount, or a message
// and no row.
TEST_F(MoneyKeys, CashDialogAmountsTyped)
{
    printing::SupriSang::Saidas saidas;
    saidas.fecharRelatorio = [](print::MatrixReport &) {};
    saidas.imprimirMemo = [](const QString &) {};
    saidas.cortarPapel = [] {};
    int gravadas = 0;
    for (const char *modo : {"SU", "SA"}) {
        for (const QString &t : textosDeValor(3504, 12)) {
            SCOPED_TRACE(std::string(modo) + " [" + t.toStdString() + "]");
            data::ctx().vModoSupri_Sang = QString::fromLatin1(modo);
            printing::TFrSupri_Sang d(saidas, F);
            d.show();
            QApplication::setActiveWindow(&d);
            pump();
            QLineEdit *campo = QLatin1String(modo) == QLatin1String("SU") ? d.EdValorSup : d.EdValorSan;
            if (QLatin1String(modo) == QLatin1String("SA")) {
                ASSERT_TRUE(focoEm(d.EdHistSan));
                digitar(QStringLiteral("FUZZ\r"));
            }
            ASSERT_TRUE(focoEm(campo));
            const int64_t antes = scalar(QStringLiteral("select count(*) from SUPRI_SANG"));
            const size_t caixas = boxes().size();
            digitar(t);
            const QString digitado = campo->text();
            tecla(Qt::Key_Return);
            if (QApplication::focusWidget() == d.BTOK)
                tecla(Qt::Key_Return);
            const int64_t depois = scalar(QStringLiteral("select count(*) from SUPRI_SANG"));
            if (depois > antes) {
                ++gravadas;
                EXPECT_EQ(depois, antes + 1);
                const auto esperado = text::parseAmount(digitado.trimmed(), text::EmptyText::IsZero);
                ASSERT_TRUE(esperado.has_value()) << digitado.toStdString();
                EXPECT_FALSE(*esperado < text::Money()); // an empty supply is the till opened with nothing
                EXPECT_EQ(money(QStringLiteral("select first 1 VALOR from SUPRI_SANG order by ID desc")), *esperado);
            } else {
                EXPECT_GT(boxes().size(), caixas) << "refused without a word: " << digitado.toStdString();
            }
        }
    }
    EXPECT_GT(gravadas, 4);
}

// Texts the database cannot hold, typed into the closing tab's remark and into the cash dialog's remark
// (an emoji arrives as one key event carrying it, as an input method sends it): refused before anything
// is written, with the field named, the cursor back in it; without the emoji the same texts are stored.
TEST_F(MoneyKeys, TextsTheDatabaseCannotHoldAreRefusedInTheirFields)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    auto teclarTexto = [&](const QString &t) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, t);
        QApplication::sendEvent(w, &release);
        pump();
    };

    // The closing tab: "Avançar" stops at the remark before the payment dialog.
    duasArroz();
    focar(F->EditObs1);
    digitar(QStringLiteral("PAGO "));
    teclarTexto(emoji);
    focar(F->EditSenhaVendedor);
    digitar(QStringLiteral("1234"));
    const int64_t antes = gravados();
    bool abriu = false;
    script->onDialog(pagarComOValorSugerido(abriu));
    size_t caixas = boxes().size();
    focar(F->fecha->ButtonConcluir);
    tecla(Qt::Key_Return);
    QApplication::setActiveWindow(F);
    pump();
    EXPECT_FALSE(abriu);
    EXPECT_EQ(gravados(), antes);
    EXPECT_TRUE(mostrou(caixas, QStringLiteral("O campo \"Observação\" tem um caractere que o banco de dados não "
                                               "aceita")));
    EXPECT_EQ(QApplication::focusWidget(), F->EditObs1);
    EXPECT_TRUE(F->fecha->ButtonConcluir->isEnabled());
    tecla(Qt::Key_Backspace); // the emoji goes with one key
    EXPECT_EQ(F->EditObs1->text(), QStringLiteral("PAGO "));
    script->answerDialog(0); // the print dialog
    focar(F->fecha->ButtonConcluir);
    tecla(Qt::Key_Return);
    QApplication::setActiveWindow(F);
    pump();
    EXPECT_TRUE(abriu);
    ASSERT_EQ(gravados(), antes + 3);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV where OBS = 'PAGO'")), 1);

    // The cash dialog's remark: no row until the remark can be stored.
    printing::SupriSang::Saidas saidas;
    saidas.fecharRelatorio = [](print::MatrixReport &) {};
    saidas.imprimirMemo = [](const QString &) {};
    saidas.cortarPapel = [] {};
    data::ctx().vModoSupri_Sang = QStringLiteral("SA");
    printing::TFrSupri_Sang d(saidas, F);
    d.show();
    QApplication::setActiveWindow(&d);
    pump();
    ASSERT_TRUE(focoEm(d.EdHistSan));
    digitar(QStringLiteral("TROCO "));
    teclarTexto(emoji);
    tecla(Qt::Key_Return);
    ASSERT_TRUE(focoEm(d.EdValorSan));
    digitar(QStringLiteral("10"));
    const int64_t linhas = scalar(QStringLiteral("select count(*) from SUPRI_SANG"));
    caixas = boxes().size();
    tecla(Qt::Key_Return);
    if (QApplication::focusWidget() == d.BTOK)
        tecla(Qt::Key_Return);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUPRI_SANG")), linhas);
    EXPECT_TRUE(mostrou(caixas, QStringLiteral("O campo \"Histórico\" tem um caractere que o banco de dados não "
                                               "aceita")));
    EXPECT_TRUE(focoEm(d.EdHistSan));
    tecla(Qt::Key_Backspace);
    tecla(Qt::Key_Return);
    ASSERT_TRUE(focoEm(d.EdValorSan));
    tecla(Qt::Key_Return);
    if (QApplication::focusWidget() == d.BTOK)
        tecla(Qt::Key_Return);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUPRI_SANG")), linhas + 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SUPRI_SANG where HISTORICO = 'TROCO '")), 1);
}

} // namespace
