#pragma once
// A till day on a private demo database: sales and returns in four payment forms and others, a cancelled,
// an open and a delivery document, a seller without a FUNCION row, payment lines without a condition,
// settlements on both sides of every filter, supplies and withdrawals of two operators, and a day before.
#include "data/CompanyRecord.h"
#include "data/DataFixture.h"
#include "platform/text/Format.h"
#include "printing/USupri_Sang.h"

class CaixaDiaFixture : public DataFixture
{
protected:
    const QDate dia{2026, 3, 10};
    const QDateTime agora{QDate(2026, 3, 10), QTime(18, 5, 30)};

    void SetUp() override
    {
        DataFixture::SetUp();
        printing::caixa() = {};
        os::Clock::setFixed(agora);
        connect();
        ASSERT_TRUE(dm->isConnected());
        auto &c = data::ctx();
        c.vCodFunc = QStringLiteral("1");
        c.vNomeFunc = QStringLiteral("ANA");
        c.vModeloZuk = QStringLiteral("PEDIDO");
        data::reopenTBEmpresa();
        inserirDia();
    }

    void exec(const QString &sql, const db::Params &p = {}) { db().execCommitted(sql, p); }

    void setSwitch(const char *sigla, const char *status)
    {
        exec(QStringLiteral("delete from CONFTELA where SIGLA = :S"), {{"S", sigla}});
        if (status)
            exec(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values (:S, :V)"), {{"S", sigla}, {"V", status}});
    }

    // numero, seller, cashier, type, status (nullptr: null), cancel, deliver, day offset
    void mov(int numero, int codfunc, int caixa, const QString &tipo, const char *status, const char *cancela,
             const char *entregar, int dias = 0)
    {
        exec(QStringLiteral("insert into MOV (NUMERO, NOMECLI, CODFUNC, COD_CAIXA, CONDPGTP, STATUS, CANCELA, "
                            "ENTREGAR, DATAMOV) values (:N, :NOME, :F, :C, :T, :S, :X, :E, :D)"),
             {{"N", numero},
              {"NOME", QStringLiteral("CLIENTE %1").arg(numero)},
              {"F", codfunc},
              {"C", caixa},
              {"T", tipo},
              {"S", status ? db::Value(QString::fromUtf8(status)) : db::Null},
              {"X", cancela ? db::Value(QString::fromUtf8(cancela)) : db::Null},
              {"E", entregar ? db::Value(QString::fromUtf8(entregar)) : db::Null},
              {"D", db::Value(dia.addDays(dias))}});
    }

    int nreg = 1000;
    void pgto(const std::optional<int> &zuk, const char *forma, const char *valor, int cond, const char *origem,
              std::optional<int> nlanc = std::nullopt, int dias = 0)
    {
        exec(QStringLiteral("insert into FORPGTO (NREG, ZUK, DESCRICAO_CONTROLE, VALOR, DATA, ID_CONDPGTO, ORIGEM, "
                            "NLANC_CONTREC) values (:R, :Z, :F, :V, :D, :C, :O, :L)"),
             {{"R", ++nreg},
              {"Z", zuk ? db::Value(int32_t(*zuk)) : db::Null},
              {"F", forma},
              {"V", db::Value(text::toAmount(QString::fromLatin1(valor)))},
              {"D", db::Value(dia.addDays(dias))},
              {"C", cond},
              {"O", origem ? db::Value(QString::fromLatin1(origem)) : db::Null},
              {"L", nlanc ? db::Value(int32_t(*nlanc)) : db::Null}});
    }

    void quit(int n, const char *din, const char *car, const char *che, const char *irCaixa, int codfunc,
              const char *op, int dias = 0)
    {
        exec(QStringLiteral("insert into CONTREC_QUIT (NREG, DINHEIRO, CARTAO, CHEQUE, DATABAIXA, IR_CAIXA, CODFUNC, "
                            "OPERACAO) values (:N, :A, :K, :C, :D, :I, :F, :O)"),
             {{"N", n},
              {"A", db::Value(text::toAmount(QString::fromLatin1(din)))},
              {"K", db::Value(text::toAmount(QString::fromLatin1(car)))},
              {"C", db::Value(text::toAmount(QString::fromLatin1(che)))},
              {"D", db::Value(dia.addDays(dias))},
              {"I", irCaixa ? db::Value(QString::fromLatin1(irCaixa)) : db::Null},
              {"F", codfunc},
              {"O", op}});
    }

    void supri(int id, int codfunc, const char *tipo, const char *valor, const char *hist, int dias = 0)
    {
        exec(QStringLiteral("insert into SUPRI_SANG (ID, DATA, HORA, CODFUNC, CODCAIXA, TIPO_SUPRI_SANG, VALOR, "
                            "HISTORICO) values (:I, :D, :H, :F, 1, :T, :V, :X)"),
             {{"I", id},
              {"D", db::Value(dia.addDays(dias))},
              {"H", db::Value(QTime(8, 0))},
              {"F", codfunc},
              {"T", tipo},
              {"V", db::Value(text::toAmount(QString::fromLatin1(valor)))},
              {"X", hist}});
    }

    void inserirDia()
    {
        const QString V = QStringLiteral("VENDA"), D = QStringLiteral("DEVOLUÇÃO");
        mov(1001, 1, 1, V, "FECHADO", "", "N");
        pgto(1001, "Dinheiro", "100,00", 1, "ZUK");
        pgto(1001, "Cartao", "50,00", 8, "ZUK");
        pgto(1001, "Dinheiro", "5,00", 99, "ZUK"); // a condition without a FORM_CODICAO row
        mov(1002, 1, 1, V, "", nullptr, "S");      // empty status counts as closed; for delivery
        pgto(1002, "Cheque", "200,00", 2, nullptr);
        pgto(1002, "Prazo", "300,00", 5, "ZUK");
        mov(1003, 1, 1, D, "FECHADO", "", "N");
        pgto(1003, "Dinheiro", "-40,00", 1, "ZUK");
        pgto(1003, "Cartao", "-10,00", 8, "ZUK"); // a return by card is in no figure
        pgto(1003, "Prazo", "-30,00", 5, "ZUK");
        mov(1004, 1, 1, V, "FECHADO", "S", "N"); // cancelled
        pgto(1004, "Dinheiro", "999,00", 1, "ZUK");
        mov(1005, 1, 1, V, "ABERTO", "", "N"); // open
        pgto(1005, "Dinheiro", "777,00", 1, "ZUK");
        mov(1006, 1, 1, V, "FECHADO", "", "N");
        pgto(1006, "Pix", "25,00", 10, "ZUK"); // a payment form the figures do not know
        mov(1007, 3, 1, V, "FECHADO", "", ""); // sold by JOAO, closed by ANA
        pgto(1007, "Dinheiro", "60,00", 1, "ZUK");
        mov(1008, 1, 2, V, "FECHADO", "", nullptr); // sold by ANA, closed at another cashier
        pgto(1008, "Cheque", "70,00", 2, "ZUK");
        mov(1009, 1, 1, V, "FECHADO", "", "N", -1); // the day before
        pgto(1009, "Dinheiro", "500,00", 1, "ZUK", std::nullopt, -1);
        mov(1010, 99, 1, V, "FECHADO", "", "N"); // seller without a FUNCION row
        pgto(1010, "Dinheiro", "33,00", 1, "ZUK");
        mov(1011, 1, 1, D, "FECHADO", "", "N");
        pgto(1011, "Cheque", "-15,00", 2, "ZUK");

        quit(1, "80,00", "20,00", "30,00", "S", 1, "Q");
        quit(2, "10,00", "0", "0", nullptr, 1, "D");
        quit(3, "1000,00", "0", "0", "N", 1, "Q");    // not for the till
        quit(4, "500,00", "0", "0", "S", 1, "X");     // another operation
        quit(5, "300,00", "0", "0", "S", 2, "Q");     // another operator
        quit(6, "400,00", "0", "0", "S", 1, "Q", -1); // the day before
        pgto(std::nullopt, "Dinheiro", "80,00", 1, "ACERTO", 1);
        pgto(std::nullopt, "Dinheiro", "300,00", 1, "ACERTO", 5);
        pgto(std::nullopt, "Cheque", "10,00", 2, nullptr, 2); // settlement line without an origin

        supri(1, 1, "SUPRIMENTO", "100,00", "ABERTURA DE CAIXA");
        supri(2, 1, "SUPRIMENTO", "50,00", "TROCO EXTRA");
        supri(3, 1, "SANGRIA", "150,00", "DEPOSITO NO BANCO DO BRASIL AGENCIA CENTRO");
        supri(4, 1, "SANGRIA", "20,00", "PAGAMENTO FRETE");
        supri(5, 2, "SANGRIA", "70,00", "SANGRIA CARLOS");
        supri(6, 1, "SUPRIMENTO", "999,00", "ONTEM", -1);
    }

    static text::Money m(const char *v) { return text::toAmount(QString::fromLatin1(v)); }
};
