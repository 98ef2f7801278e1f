// A day of sales in a row drawn at random from a seed: sales by code, barcode with the "3*" prefix and scale
// label, paid in cash, by card, in instalments and with cheques, quotations, a coupon, reopened documents
// cancelled or recorded, returns, exchanges of goods sold earlier, sales cancelled while being typed, ZUK
// closed and started again and, on the server, the server stopped and started again; all typed on the
// window as a cashier types them. After every step the database and the screen are checked against what the
// day did so far. A failing seed prints its steps; TROB_DAY_SEED and TROB_DAY_STEPS replay one seed, or run
// a longer day.
#include "CounterFixture.h"
#include "app/ParcelasBinding.h"
#include "closing/TFrTroca.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include "support/PrivateServer.h"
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
    Reiniciar,
    Devolucao,
    Troca,
    ReiniciarServidor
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
    case Acao::Devolucao:
        return "devolucao";
    case Acao::Troca:
        return "troca";
    case Acao::ReiniciarServidor:
        return "reiniciar o servidor";
    }
    return "?";
}
// How often each action is drawn (out of the sum).
const std::pair<Acao, int> kPesos[] = {
    {Acao::Dinheiro, 5},          {Acao::Cartao, 3},        {Acao::Parcelas, 2},
    {Acao::Cheques, 1},           {Acao::Cupom, 2},         {Acao::Orcamento, 3},
    {Acao::ReabrirCancelar, 2},   {Acao::ReabrirGravar, 2}, {Acao::CancelarMeio, 2},
    {Acao::Reiniciar, 1},         {Acao::Devolucao, 2},     {Acao::Troca, 2},
    {Acao::ReiniciarServidor, 1},
};

// What the day recorded, as the cashier typed it.
struct Documento {
    std::map<int, double> qtdes; // product -> quantity
    bool fechado = false;        // a closed sale (the stock moved)
    bool devolucao = false;      // a return: the goods came back into stock
    QString linhas;              // its stored rows, as last recorded
};

class DiaAleatorio : public CounterFixture
{
protected:
    using CounterFixture::CounterFixture;

    std::mt19937 sorteio;
    std::map<int64_t, Documento> docs;
    std::map<int, text::Money> estoque0, historico0;
    std::map<int, double> trocado;  // product -> quantity back into stock by the exchanges
    text::Money diferencasTrocas;   // the exchanges' differences, as their windows showed them
    text::Money lancamentosTrocas0; // the shop's exchange cash entries before the day
    bool servidor = false;          // the day runs on its own server, which it may restart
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

    text::Money lancamentosTrocas()
    {
        return money(QStringLiteral("select coalesce(sum(VALOR), 0) from LANCFUNC where HISTORICO starting with "
                                    "'TROCA '"));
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
    void gravado(int64_t n, const Entrada &e, bool fechado, bool devolucao = false)
    {
        ASSERT_GT(n, maiorInicial) << "no document was recorded";
        ASSERT_EQ(docs.count(n), 0u) << "number " << n << " used twice";
        Documento d;
        d.qtdes[e.codigo] = e.qtde;
        d.fechado = fechado;
        d.devolucao = devolucao;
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
                    movido[p] += d.devolucao ? -q : q;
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
        EXPECT_EQ(lancamentosTrocas(), lancamentosTrocas0 + diferencasTrocas)
            << "the exchanges' cash entries differ from their differences";
        for (int p : kProdutos) {
            SCOPED_TRACE(p);
            EXPECT_EQ(estoque(p), estoque0[p] - text::Money::fromDouble(movido[p] - trocado[p]));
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

    // A closed sale of the day, drawn; 0 when there is none.
    int64_t vendido()
    {
        std::vector<int64_t> l;
        for (const auto &[n, d] : docs)
            if (d.fechado && !d.devolucao)
                l.push_back(n);
        return l.empty() ? 0 : l[std::uniform_int_distribution<std::size_t>(0, l.size() - 1)(sorteio)];
    }

    // Enter from field to field until `alvo` has the keyboard, then Enter on it.
    static void enterAte(QWidget *alvo)
    {
        for (int i = 0; i < 20 && QApplication::focusWidget() != alvo; ++i)
            tecla(Qt::Key_Return);
        ASSERT_TRUE(focoEm(alvo, 0));
        tecla(Qt::Key_Return);
    }

    // F12 and a sale type of the list, `abaixo` rows down from the first, by keys.
    void tipoDeVenda(int abaixo, const QString &tipo)
    {
        script->onDialog([abaixo](QDialog &d) {
            QApplication::setActiveWindow(&d);
            pump();
            for (int i = 0; i < abaixo; ++i)
                tecla(Qt::Key_Down);
            tecla(Qt::Key_Return);
        });
        ASSERT_TRUE(focoEm(F->StringGridItem));
        tecla(Qt::Key_F12);
        QApplication::setActiveWindow(F);
        ASSERT_EQ(sale::session().vTipoVenda, tipo);
    }

    // The exchange window, opened from the menu, by keys: the document's number, its first line back whole,
    // the product `saida` out instead, "Processar" paid in cash, "Sair". The difference it showed.
    void trocaPorTeclas(QDialog &d, int64_t numero, int saida, QString *diferenca)
    {
        auto *t = qobject_cast<closing::TFrTroca *>(&d);
        ASSERT_NE(t, nullptr) << d.metaObject()->className();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(focoEm(t->EdZUK));
        digitar(QString::number(numero) + QLatin1Char('\r')); // to "Buscar"
        tecla(Qt::Key_Return);                                // the search; the list takes the keyboard
        ASSERT_TRUE(focoEm(t->DBGrid1));
        ASSERT_EQ(t->DBGrid1->rowCount(), 1);
        tecla(Qt::Key_Return); // "Trocar"
        ASSERT_TRUE(focoEm(t->DBGrid2));
        tecla(Qt::Key_Return); // the line comes back
        ASSERT_TRUE(focoEm(t->EdQtde_E));
        tecla(Qt::Key_Return); // whole
        ASSERT_TRUE(focoEm(t->EDCodigo_S));
        digitar(QString::number(saida) + QLatin1Char('\r'));
        ASSERT_TRUE(focoEm(t->BTInserir));
        tecla(Qt::Key_Space);
        ASSERT_EQ(t->SGTroca->rowCount(), 3);
        *diferenca = t->LbDifTroca->text();
        // Tab on to "Processar".
        for (int i = 0; i < 20 && QApplication::focusWidget() != t->Button1; ++i)
            tecla(Qt::Key_Tab);
        ASSERT_TRUE(focoEm(t->Button1, 0));
        script->onDialog([](QDialog &p) {
            auto *dlg = qobject_cast<closing::TFormFormasPagto *>(&p);
            ASSERT_NE(dlg, nullptr) << p.metaObject()->className();
            QApplication::setActiveWindow(&p);
            ASSERT_TRUE(focoEm(dlg->ListBoxFormasPagto));
            tecla(Qt::Key_Return); // Dinheiro
            if (QApplication::focusWidget() == dlg->DBForm_Condicao)
                tecla(Qt::Key_Return);
            tecla(Qt::Key_Return); // the difference
            if (dlg->EDVrRecebido->hasFocus())
                tecla(Qt::Key_Return);
            ASSERT_TRUE(dlg->BitBtnConfirmar->hasFocus());
            tecla(Qt::Key_Return);
        });
        script->answer(ui::mrYes); // "Confirma a troca?"
        script->answer(ui::mrOk);  // "Troca gravada."
        tecla(Qt::Key_Space);
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(focoEm(t->Button4)); // "Sair"
        tecla(Qt::Key_Space);
    }

    // The first sale after the server restarted, in cash: the item's first Enter meets the lost connection
    // and leaves the code typed; a second Enter enters it.
    int64_t vendaAposReinicio(const Entrada &e)
    {
        QString digitado = QString::fromLatin1(e.digitado);
        const qsizetype enter = digitado.indexOf(QLatin1Char('\r'));
        EXPECT_TRUE(focoEm(F->StringGridItem));
        script->answer(ui::mrOk);
        digitar(digitado.left(enter + 1));
        EXPECT_EQ(boxes().back().spec.text, QStringLiteral("O item não foi lançado: a conexão com o banco de dados "
                                                           "caiu. Tecle Enter de novo para lançá-lo."));
        QApplication::setActiveWindow(F);
        EXPECT_TRUE(focoEm(F->StringGridItem));
        EXPECT_EQ(F->StringGridItem->cells(1, F->StringGridItem->row()), digitado.left(enter));
        itens(digitado.mid(enter));
        return avancar({{0, {}}});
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
                                // Each instalment's day, due date and amount as suggested, then "Fechar".
                                enterAte(P.ButtonRecConcluir);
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
                                // Its date and amount as suggested, then "Fechar".
                                enterAte(P.BRRecCheque);
                            }),
                    e, true);
            return;
        }
        case Acao::Orcamento: {
            passos << rotulo;
            tipoDeVenda(5, QStringLiteral("Orçamento"));
            itens(QString::fromLatin1(e.digitado));
            gravado(avancar({{0, {}}}), e, false);
            return;
        }
        case Acao::Devolucao: {
            passos << rotulo;
            tipoDeVenda(4, QStringLiteral("Devolução"));
            itens(QString::fromLatin1(e.digitado));
            gravado(avancar({{0, {}}}), e, true, true);
            return;
        }
        case Acao::Troca: {
            const int64_t n = vendido();
            if (n == 0)
                return passo(Acao::Dinheiro);
            const auto [codigo, qtde] = *docs[n].qtdes.begin();
            const int saida = codigo == 1 ? 2 : 1;
            passos << nome + QStringLiteral(" %1 por %2").arg(n).arg(saida);
            QString diferenca;
            // F1, Tab on to "Troca de Mercadoria", Enter.
            script->onDialog([&](QDialog &d) {
                auto *m = qobject_cast<printing::TFrMenu *>(&d);
                ASSERT_NE(m, nullptr) << d.metaObject()->className();
                QApplication::setActiveWindow(m);
                pump();
                for (int i = 0; i < 30 && QApplication::focusWidget() != m->BTTroca; ++i)
                    tecla(Qt::Key_Tab);
                ASSERT_TRUE(focoEm(m->BTTroca, 0));
                script->answer(ui::mrOk); // "Em desenvolvimento"
                script->onDialog([&](QDialog &t) { trocaPorTeclas(t, n, saida, &diferenca); });
                tecla(Qt::Key_Return);
            });
            ASSERT_TRUE(focoEm(F->StringGridItem));
            tecla(Qt::Key_F1);
            QApplication::setActiveWindow(F);
            pump();
            ASSERT_FALSE(HasFailure());
            const auto v = text::parseAmount(diferenca);
            ASSERT_TRUE(v) << diferenca.toStdString();
            diferencasTrocas += *v;
            trocado[codigo] += qtde;
            trocado[saida] -= qtde;
            return;
        }
        case Acao::ReiniciarServidor:
            if (!servidor)
                return passo(Acao::Dinheiro);
            passos << nome;
            // The server stops and starts again between two sales: the attachments are gone; the next sale
            // goes on through the same window.
            testsupport::PrivateServer::run(QStringLiteral("restart"));
            tdb.reattach();
            passos << rotulo;
            gravado(vendaAposReinicio(e), e, true);
            return;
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
        lancamentosTrocas0 = lancamentosTrocas();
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

// The same day with the shop's database on a Firebird server of its own, which the day stops and starts
// again now and then.
class DiaAleatorioNoServidor : public DiaAleatorio
{
protected:
    DiaAleatorioNoServidor() : DiaAleatorio(testsupport::Where::Server) { servidor = true; }
    static void SetUpTestSuite() { testsupport::PrivateServer::start(); }
    static void TearDownTestSuite() { testsupport::PrivateServer::stop(); }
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

// The server stopped and started again between two sales: the first item typed after it meets the lost
// connection; the program connects again, says the item was not entered and keeps its code; Enter enters it
// and the sale is recorded through the same window.
TEST_F(DiaAleatorioNoServidor, TheSaleAfterAServerRestartGoesOnThroughTheSameWindow)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA = 'VERIF_SIT_CLI'"));
    entrar();
    ASSERT_FALSE(HasFailure());
    itens(QStringLiteral("1\r2\r\r\r"));
    ASSERT_NE(avancar({{0, {}}}), 0);

    testsupport::PrivateServer::run(QStringLiteral("restart"));
    tdb.reattach();
    const Entrada &e = kEntradas[1]; // by the barcode with the "3*" prefix
    const int64_t n = vendaAposReinicio(e);
    ASSERT_NE(n, 0);
    EXPECT_EQ(text(QStringLiteral("select CODP || 'x' || QTDEMOV from MOVPROD where NUMERO = :N"), {{"N", n}}),
              QStringLiteral("2x3.000"));
    semCaixasInesperadas();
}

} // namespace
