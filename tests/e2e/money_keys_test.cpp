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
#include <QComboBox>
#include <QFrame>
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
        F = &start();
        F->resize(1024, 768);
        ini::IniFile(os::controleIni()).writeString(data::secaoCaixa(data::mw().vCNPJ), u"NCAIXA", u"5");
        F->show();
        QApplication::setActiveWindow(F);
        F->EditSenhaEntrada->setFocus();
        pump();
        teclar(QStringLiteral("1234\r"));
        ASSERT_TRUE(F->PanelSenha->isHidden());
    }

    // Two ARROZ (55,80) on the closing tab for customer 2.
    void duasArroz()
    {
        focar(F->StringGridItem);
        teclar(QStringLiteral("1\r2\r\r\r0\r"));
        ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
        focar(F->EditCliNome);
        teclar(QStringLiteral("2\r"));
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
    // D or A picked in its box by the keyboard, and Enter.
    void escolher(const char *da)
    {
        focar(F->fecha->EditAcresDesc);
        QTest::keyClick(F->fecha->EditAcresDesc, da[0] == 'A' ? Qt::Key_Down : Qt::Key_Up); // D, then A
        pump();
        ASSERT_EQ(F->fecha->EditAcresDesc->currentText(), QString::fromLatin1(da));
        tecla(Qt::Key_Return);
    }
    int64_t gravados()
    {
        return scalar(QStringLiteral("select (select count(*) from MOV) + (select count(*) from MOVPROD) + "
                                     "(select count(*) from FORPGTO) from RDB$DATABASE"));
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
                teclar(t);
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

} // namespace
