// A day of sales in a row drawn at random from a seed: sales by code, barcode with the "3*" prefix and scale
// label, paid in cash, by card, in instalments and with cheques, quotations, a coupon, reopened documents
// cancelled or recorded, sales cancelled while being typed and ZUK closed and started again; all typed on the
// window as a cashier types them. After every step the database and the screen are checked against what the
// day did so far. A failing seed prints its steps; TROB_DAY_SEED and TROB_DAY_STEPS replay one seed, or run
// a longer day.
#include "CounterFixture.h"
#include "app/ParcelasBinding.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QLabel>
#include <iostream>
#include <map>
#include <random>
#include <set>

namespace
{

// A product the day sells and what one entry of it types on the item grid.
struct Entrada {
    const char *nome;
    const char *digitado; // into the item grid, Enter after each field
    int codigo;
    double qtde;
};
const Entrada kEntradas[] = {
    {"2 ARROZ por codigo", "1\r2\r\r\r", 1, 2},
    {"3 FEIJAO por 3*barras", "3*7899999000022\r", 2, 3},
    {"PRESUNTO por etiqueta", "2001002043604\r", 1002, 1},
    {"1 FEIJAO por codigo", "2\r1\r\r\r", 2, 1},
};
constexpr int kProdutos[] = {1, 2, 1002};

enum class Acao {
    Dinheiro,
    Cartao,
    Parcelas,
    Cheques,
    Cupom,
    Orcamento,
    ReabrirCancelar,
    ReabrirGravar,
    CancelarMeio,
    Reiniciar
};
const char *nomeAcao(Acao a)
{
    switch (a) {
    case Acao::Dinheiro:
        return "dinheiro";
    case Acao::Cartao:
        return "cartao";
    case Acao::Parcelas:
        return "parcelas";
    case Acao::Cheques:
        return "cheques";
    case Acao::Cupom:
        return "cupom";
    case Acao::Orcamento:
        return "orcamento";
    case Acao::ReabrirCancelar:
        return "reabrir e cancelar";
    case Acao::ReabrirGravar:
        return "reabrir e gravar";
    case Acao::CancelarMeio:
        return "cancelar no meio";
    case Acao::Reiniciar:
        return "reiniciar";
    }
    return "?";
}
// How often each action is drawn (out of the sum).
const std::pair<Acao, int> kPesos[] = {
    {Acao::Dinheiro, 5},     {Acao::Cartao, 3},    {Acao::Parcelas, 2},        {Acao::Cheques, 1},
    {Acao::Cupom, 2},        {Acao::Orcamento, 3}, {Acao::ReabrirCancelar, 2}, {Acao::ReabrirGravar, 2},
    {Acao::CancelarMeio, 2}, {Acao::Reiniciar, 1},
};

// What the day recorded, as the cashier typed it.
struct Documento {
    std::map<int, double> qtdes; // product -> quantity
    bool fechado = false;        // a closed sale (the stock moved)
    QString linhas;              // its stored rows, as last recorded
};

class DiaAleatorio : public CounterFixture
{
protected:
    using CounterFixture::CounterFixture;

    std::mt19937 sorteio;
    std::map<int64_t, Documento> docs;
    std::map<int, text::Money> estoque0, historico0;
    int64_t maiorInicial = 0;
    int cupons = 0;
    QStringList passos;

    void entrar()
    {
        F = &entrarNoCaixa();
        app::ParcelasBinding &P = *F->parcelas;
        P.hoje = [this] { return agora.date(); };
        P.envRecPerg = [] { return false; };
    }

    text::Money estoque(int codigo)
    {
        return money(QStringLiteral("select EST1 from PRODUTO where CODIGO = :C"), {{"C", codigo}});
    }
    text::Money historico(int codigo)
    {
        return money(QStringLiteral("select coalesce(sum(QTDEVENDA_3), 0) from HISTORIC where CODPRO = :C"),
                     {{"C", codigo}});
    }

    // The stored rows of every document the day recorded, each as one text; four queries whatever the number
    // of documents, so that a long day stays quick.
    std::map<int64_t, QString> linhasGravadas()
    {
        std::map<int64_t, QString> t;
        const db::Params p{{"N", maiorInicial}};
        auto juntar = [&](const QString &sql, const QString &sep) {
            db().unitOfWork([&](db::Transaction &tx) {
                auto c = tx.query(sql, p);
                std::map<int64_t, QStringList> l;
                while (c.next())
                    l[c.int64(QStringLiteral("NUMERO"))] << c.text(QStringLiteral("L"));
                for (const auto &[n, partes] : l)
                    t[n] += sep + partes.join(QLatin1Char(','));
            });
        };
        juntar(QStringLiteral("select NUMERO, NUMERO || '/' || STATUS || '/' || CONDPGTP || '/' || CODC || '/' || "
                              "VALORVENDA || '/' || VR_ZUK_LIQ || '/' || coalesce(CUPOMDESCONTO, '') as L from MOV "
                              "where NUMERO > :N"),
               {});
        juntar(QStringLiteral("select NUMERO, CODP || 'x' || QTDEMOV || '=' || VALORTOTAL as L from MOVPROD where "
                              "NUMERO > :N order by NUMERO, CODLANC"),
               QStringLiteral(" | "));
        juntar(QStringLiteral("select ZUK as NUMERO, ID_CONTROLE || '=' || VALOR as L from FORPGTO where ZUK > :N "
                              "order by ZUK, ID_CONTROLE, VALOR"),
               QStringLiteral(" | pgto "));
        juntar(QStringLiteral("select NZUK as NUMERO, VALOR as L from PARCELAS where NZUK > :N order by NZUK, VALOR"),
               QStringLiteral(" | parcelas "));
        return t;
    }
    QString linhasDe(int64_t n) { return linhasGravadas()[n]; }

    // A document the step recorded: a number never used before, its rows as typed.
    void gravado(int64_t n, const Entrada &e, bool fechado)
    {
        ASSERT_GT(n, maiorInicial) << "no document was recorded";
        ASSERT_EQ(docs.count(n), 0u) << "number " << n << " used twice";
        Documento d;
        d.qtdes[e.codigo] = e.qtde;
        d.fechado = fechado;
        d.linhas = linhasDe(n);
        docs[n] = d;
    }

    // Everything the day recorded, against the database; the screen and the sale object of a new sale.
    void invariantes()
    {
        std::map<int, double> vendido, movido;
        std::map<int64_t, QString> gravadas = linhasGravadas();
        for (const auto &[n, d] : docs) {
            SCOPED_TRACE(n);
            EXPECT_EQ(gravadas[n], d.linhas) << "the rows of a recorded document changed";
            for (const auto &[p, q] : d.qtdes) {
                vendido[p] += q;
                if (d.fechado)
                    movido[p] += q;
            }
        }
        EXPECT_EQ(gravadas.size(), docs.size()) << "rows of a document the day did not record";
        const db::Params p{{"N", maiorInicial}};
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV M where NUMERO > :N and STATUS = 'FECHADO' and "
                                        "VR_ZUK_LIQ <> (select coalesce(sum(VALOR), 0) from FORPGTO where ZUK = "
                                        "M.NUMERO)"),
                         p),
                  0)
            << "payments differ from the total";
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV M where NUMERO > :N and (select coalesce(sum(VALOR), "
                                        "0) from CONTREC where NZUK = M.NUMERO) <> (select coalesce(sum(VALOR), 0) "
                                        "from PARCELAS where NZUK = M.NUMERO)"),
                         p),
                  0)
            << "receivables differ from the instalments";
        for (int p : kProdutos) {
            SCOPED_TRACE(p);
            EXPECT_EQ(estoque(p), estoque0[p] - text::Money::fromDouble(movido[p]));
            EXPECT_EQ(historico(p), historico0[p] + text::Money::fromDouble(vendido[p]));
        }
        // A new sale: nothing of the last one on the screen or in the sale object.
        const sale::SaleSession &s = sale::session();
        EXPECT_EQ(s.numeroReaberto, 0);
        EXPECT_EQ(s.cupom, QString());
        EXPECT_TRUE(s.linhas.empty());
        EXPECT_TRUE(s.gradeItens.linhas().empty());
        EXPECT_TRUE(s.pagamentos().empty());
        EXPECT_TRUE(s.parcelas.empty());
        EXPECT_TRUE(s.cheques.empty());
        EXPECT_EQ(s.vIdLiberacao, 0);
        EXPECT_EQ(s.vCodUsuLibe, QString());
        EXPECT_EQ(s.vComandaAtual, QString());
        EXPECT_EQ(s.vStatusZuk, QString());
        EXPECT_TRUE(s.descontosReabertos.empty());
        EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
        EXPECT_EQ(F->StringGridItem->cells(1, 0), QString());
        EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("0,00"));
        EXPECT_EQ(F->EDCupomDesc->text(), QString());
        EXPECT_EQ(F->EditCliNome->text(), QString());
        EXPECT_EQ(F->EDCodCliente->text(), QString());
        EXPECT_EQ(F->CODIGO_CLIENTE, QString());
        EXPECT_EQ(F->EditAcrescDescValor->text(), QString());
        EXPECT_TRUE(F->EditAcrescDescValor->isEnabled());
        EXPECT_TRUE(focoEm(F->StringGridItem));
    }

    int64_t aberto()
    {
        std::vector<int64_t> l;
        for (const auto &[n, d] : docs)
            if (!d.fechado)
                l.push_back(n);
        return l.empty() ? 0 : l[std::uniform_int_distribution<std::size_t>(0, l.size() - 1)(sorteio)];
    }

    // One step; its name goes into the record of the day.
    void passo(Acao a)
    {
        const Entrada &e = kEntradas[std::uniform_int_distribution<int>(0, std::size(kEntradas) - 1)(sorteio)];
        const QString nome = QString::fromLatin1(nomeAcao(a));
        const QString rotulo = nome + QStringLiteral(" (") + QString::fromLatin1(e.nome) + QLatin1Char(')');
        switch (a) {
        case Acao::Dinheiro:
        case Acao::Cartao: {
            passos << rotulo;
            itens(QString::fromLatin1(e.digitado));
            gravado(avancar({{a == Acao::Cartao ? 3 : 0, {}}}), e, true);
            return;
        }
        case Acao::Cupom: {
            const QString chave = QStringLiteral("DIA%1").arg(++cupons, 4, 10, QLatin1Char('0'));
            exec(QStringLiteral("insert into CUPOMDESCONTO (CUPOM_CHAVE, VALOR, DISPONIVEL) values (:K, 1, 'SIM')"),
                 {{"K", chave}});
            passos << rotulo;
            itens(QString::fromLatin1(e.digitado), QStringLiteral("2"), {{F->EDCupomDesc, chave}});
            gravado(avancar({{0, {}}}), e, true);
            return;
        }
        case Acao::Parcelas: {
            passos << rotulo;
            itens(QString::fromLatin1(e.digitado));
            app::ParcelasBinding &P = *F->parcelas;
            gravado(avancar({{2, {}}},
                            [&] {
                                ASSERT_TRUE(focoEm(P.EditContRecQuantPag));
                                digitar(QStringLiteral("2\r"));
                                focar(P.ButtonRecConcluir);
                                tecla(Qt::Key_Return);
                            }),
                    e, true);
            return;
        }
        case Acao::Cheques: {
            passos << rotulo;
            itens(QString::fromLatin1(e.digitado));
            app::ParcelasBinding &P = *F->parcelas;
            gravado(avancar({{1, {}}},
                            [&] {
                                ASSERT_TRUE(focoEm(P.EDQtdeCheque));
                                digitar(QStringLiteral("1\r"));
                                ASSERT_TRUE(focoEm(P.EDNCheque));
                                digitar(QStringLiteral("%1\r").arg(docs.size() + 100));
                                focar(P.BRRecCheque);
                                tecla(Qt::Key_Return);
                            }),
                    e, true);
            return;
        }
        case Acao::Orcamento: {
            passos << rotulo;
            // F12 and "Orçamento", the sixth sale type, by keys.
            script->onDialog([](QDialog &d) {
                QApplication::setActiveWindow(&d);
                pump();
                for (int i = 0; i < 5; ++i)
                    tecla(Qt::Key_Down);
                tecla(Qt::Key_Return);
            });
            ASSERT_TRUE(focoEm(F->StringGridItem));
            tecla(Qt::Key_F12);
            QApplication::setActiveWindow(F);
            ASSERT_EQ(sale::session().vTipoVenda, QStringLiteral("Orçamento"));
            itens(QString::fromLatin1(e.digitado));
            gravado(avancar({{0, {}}}), e, false);
            return;
        }
        case Acao::ReabrirCancelar:
        case Acao::ReabrirGravar: {
            const int64_t n = aberto();
            if (n == 0)
                return passo(Acao::Dinheiro);
            passos << nome + QStringLiteral(" %1").arg(n);
            assumir(n);
            if (a == Acao::ReabrirCancelar) {
                cancelarVenda();
                return;
            }
            ASSERT_TRUE(focoEm(F->StringGridItem));
            digitar(QStringLiteral("0\r"));
            ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
            ateAvancar({{F->EditCliNome, QStringLiteral("2")}, {F->EditOperacao, QStringLiteral("V")}});
            ASSERT_EQ(avancar({{0, {}}}), 0) << "a reopened document was recorded under a new number";
            Documento &d = docs[n];
            d.fechado = true;
            d.linhas = linhasDe(n);
            return;
        }
        case Acao::CancelarMeio:
            passos << rotulo;
            ASSERT_TRUE(focoEm(F->StringGridItem));
            digitar(QString::fromLatin1(e.digitado));
            cancelarVenda();
            return;
        case Acao::Reiniciar:
            passos << nome;
            freshProcess();
            entrar();
            return;
        }
    }

    // A day of `n` steps drawn from `semente`.
    void dia(unsigned semente, int n)
    {
        sorteio.seed(semente);
        int soma = 0;
        for (const auto &[a, peso] : kPesos)
            soma += peso;
        for (int i = 0; i < n && !HasFailure(); ++i) {
            int r = std::uniform_int_distribution<int>(0, soma - 1)(sorteio);
            Acao a = Acao::Dinheiro;
            for (const auto &[acao, peso] : kPesos) {
                if (r < peso) {
                    a = acao;
                    break;
                }
                r -= peso;
            }
            passo(a);
            // The printers take every receipt and slip the step printed.
            for (TcpSink *impressora : {&recibos, &relatorios})
                while (impressora->connection(0)) {
                }
            if (!HasFailure())
                invariantes();
            semCaixasInesperadas();
            if ((i + 1) % 500 == 0)
                std::cerr << "seed " << semente << ": " << i + 1 << " steps" << std::endl;
        }
        if (HasFailure()) {
            QStringList gravados;
            for (const auto &[numero, linhas] : linhasGravadas())
                gravados << linhas;
            ADD_FAILURE() << "documents recorded:\n  " << gravados.join(QStringLiteral("\n  ")).toStdString();
        }
        if (HasFailure())
            ADD_FAILURE() << "seed " << semente << " (TROB_DAY_SEED=" << semente << " TROB_DAY_STEPS=" << passos.size()
                          << "), steps:\n  " << passos.join(QStringLiteral("\n  ")).toStdString();
    }

    // The day: the seed of TROB_DAY_SEED for TROB_DAY_STEPS steps, or `sementes` of `passosPadrao` steps each.
    void diaCompleto(std::initializer_list<unsigned> sementes, int passosPadrao)
    {
        // Stock for a long day.
        exec(QStringLiteral("update PRODUTO set EST1 = 1000000 where CODIGO in (1, 2, 1002)"));
        for (int p : kProdutos) {
            estoque0[p] = estoque(p);
            historico0[p] = historico(p);
        }
        maiorInicial = scalar(QStringLiteral("select coalesce(max(NUMERO), 0) from MOV"));
        // The customer check of credit sales has tests of its own; the day sells on credit without it.
        exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA = 'VERIF_SIT_CLI'"));
        entrar();
        ASSERT_FALSE(HasFailure());

        const QByteArray semente = qgetenv("TROB_DAY_SEED");
        const int passosPedidos = qEnvironmentVariableIntValue("TROB_DAY_STEPS");
        if (!semente.isEmpty()) {
            dia(semente.toUInt(), passosPedidos > 0 ? passosPedidos : 100);
            return;
        }
        // The CI's days: a few seeds, the database going on from one to the next.
        for (unsigned s : sementes) {
            SCOPED_TRACE(s);
            passos.clear();
            dia(s, passosPedidos > 0 ? passosPedidos : passosPadrao);
            if (HasFailure())
                return;
        }
    }
};

TEST_F(DiaAleatorio, SalesInARowKeepTheShopConsistent)
{
    diaCompleto({1u, 2u, 3u, 4u}, 40);
}

// The same day with the shop's database on the Firebird server.
class DiaAleatorioNoServidor : public DiaAleatorio
{
protected:
    DiaAleatorioNoServidor() : DiaAleatorio(testsupport::Where::Server) {}
    void SetUp() override
    {
        DiaAleatorio::SetUp();
        // The server's user and password, where the program reads them (readable by its user only).
        writeFile(ownIniPath(),
                  QStringLiteral("[BANCO]\nUSUARIO=%1\nSENHA=%2\n")
                      .arg(qEnvironmentVariable("TROB_FBSERVER_USER"), qEnvironmentVariable("TROB_FBSERVER_PASSWORD")));
        QFile::setPermissions(ownIniPath(), QFile::ReadOwner | QFile::WriteOwner);
    }
};

TEST_F(DiaAleatorioNoServidor, SalesInARowKeepTheShopConsistent)
{
    diaCompleto({5u}, 50);
}

} // namespace
