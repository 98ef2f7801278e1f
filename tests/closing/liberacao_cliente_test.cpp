// Releasing a held customer: the password matrix, and the request to a supervisor station through
// LIBERACAO_ZUK answered from a second attachment, as another station would.
#include "CustomerFixture.h"

#include "closing/LiberacaoCliente.h"
#include "platform/db/Database.h"

#include <thread>

class LiberacaoCliente : public CustomerFixture
{
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        db().execCommitted(QStringLiteral("update PWSUPER set SEN_SO_BLOQCLI = 'BLOQ1', LIBERACLIENTEBLOQ = 'GERAL2'"));
        // Right to release customers but not a releasing type.
        db().execCommitted(QStringLiteral("insert into CONSPW (SENHA, USUARIO, CODFUNC, NOMEFUNC, TIPO, PERM_CLI_BLOQ) "
                                          "values ('7777', 'PEDRO', 6, 'PEDRO', 'C', 'True')"));
    }

    int linhas(db::Database &d, const QString &where = QStringLiteral("1 = 1"))
    {
        return d.unitOfWork([&](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select count(*) as N from LIBERACAO_ZUK where ") + where)
                ->integer(QStringLiteral("N"));
        });
    }
    static void responder(db::Database &d, int id, const QString &status, const QString &msn = {})
    {
        d.execCommitted(QStringLiteral("update LIBERACAO_ZUK set STATUS_LIB = :S, CODUSU_LIBE = '2', "
                                       "NOMEOUSU_LIBE = 'CARLOS', MSN = :M where ID = :ID"),
                        {{"S", status}, {"M", msn}, {"ID", id}});
    }
};

TEST_F(LiberacaoCliente, PasswordMatrix)
{
    struct Caso {
        const char *nome;
        bool supervisor; // T_LIBER_CLI_SUPERVI "SIM"
        bool aux;        // USAR_SENHA_AUX "SIM"
        QString bloquear;
        int comRestricao;
        QString digitada;
        bool fechar;
        bool liberado;
        QString mensagem;
        QString codUsu;
        QString nomeUsu;
    };
    const QString supErrada = QStringLiteral("Senha não Confere, verifique com o Supervisor!");
    const QString usuErrada = QStringLiteral("Senha não confere, [ liberação por usuário ]!");
    const QString sup = QStringLiteral("Supervisor");
    const std::vector<Caso> casos = {
        {"blocked: the blocked-customer password",
         true,
         false,
         QStringLiteral("BLOQUEADO"),
         0,
         QStringLiteral("BLOQ1"),
         true,
         true,
         {},
         QStringLiteral("0"),
         sup},
        {"blocked: the general password is refused",
         true,
         false,
         QStringLiteral("BLOQUEADO"),
         0,
         QStringLiteral("GERAL2"),
         false,
         false,
         supErrada,
         {},
         {}},
        {"not blocked: the general password",
         true,
         false,
         {},
         0,
         QStringLiteral("GERAL2"),
         true,
         true,
         {},
         QStringLiteral("0"),
         sup},
        {"SPC takes the general password",
         true,
         false,
         QStringLiteral("SPC"),
         0,
         QStringLiteral("GERAL2"),
         true,
         true,
         {},
         QStringLiteral("0"),
         sup},
        {"overdue, USAR_SENHA_AUX: general refused",
         true,
         true,
         {},
         1,
         QStringLiteral("GERAL2"),
         false,
         false,
         supErrada,
         {},
         {}},
        {"overdue, USAR_SENHA_AUX: blocked-customer password",
         true,
         true,
         {},
         1,
         QStringLiteral("BLOQ1"),
         true,
         true,
         {},
         QStringLiteral("0"),
         sup},
        {"overdue without USAR_SENHA_AUX: general",
         true,
         false,
         {},
         1,
         QStringLiteral("GERAL2"),
         true,
         true,
         {},
         QStringLiteral("0"),
         sup},
        {"supervisor password with blanks around is compared as typed",
         true,
         false,
         {},
         0,
         QStringLiteral(" GERAL2 "),
         false,
         false,
         supErrada,
         {},
         {}},
        {"supervisor password with a trailing blank",
         true,
         false,
         {},
         0,
         QStringLiteral("GERAL2 "),
         false,
         false,
         supErrada,
         {},
         {}},
        {"a user's password is no supervisor password",
         true,
         false,
         {},
         0,
         QStringLiteral("4321"),
         false,
         false,
         supErrada,
         {},
         {}},
        {"user with the right and type M",
         false,
         false,
         QStringLiteral("BLOQUEADO"),
         1,
         QStringLiteral("4321"),
         true,
         true,
         {},
         QStringLiteral("2"),
         QStringLiteral("CARLOS")},
        {"user password with a trailing blank",
         false,
         false,
         {},
         0,
         QStringLiteral("4321 "),
         false,
         false,
         usuErrada,
         {},
         {}},
        {"unknown user password", false, false, {}, 0, QStringLiteral("0000"), false, false, usuErrada, {}, {}},
        {"user without the release right",
         false,
         false,
         {},
         0,
         QStringLiteral("1234"),
         false,
         false,
         QStringLiteral("Usuário sem permissão, VERIFIQUE!"),
         {},
         {}},
        {"user with the right but not type M",
         false,
         false,
         {},
         0,
         QStringLiteral("7777"),
         false,
         false,
         QStringLiteral("Senha sem permissão, VERIFIQUE!"),
         {},
         {}},
        {"the supervisor password is no user password",
         false,
         false,
         {},
         0,
         QStringLiteral("GERAL2"),
         false,
         false,
         usuErrada,
         {},
         {}},
        {"empty closes, still blocked", false, false, {}, 0, QStringLiteral("   "), true, false, {}, {}, {}},
        {"empty closes (supervisor)", true, false, {}, 0, QString(), true, false, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sale::SaleSwitches chaves;
        if (c.supervisor)
            chaves.set(QStringLiteral("T_LIBER_CLI_SUPERVI"), QStringLiteral("SIM"));
        if (c.aux)
            chaves.set(QStringLiteral("USAR_SENHA_AUX"), QStringLiteral("SIM"));
        sessao.reset();
        sessao.vClienteBloqueado = QStringLiteral("S");
        sessao.vClienteComRestricao = c.comRestricao;
        const auto r = closing::conferirSenhaLiberacao(db(), sessao, c.digitada, c.bloquear, chaves);
        EXPECT_EQ(r.fechar, c.fechar);
        EXPECT_EQ(r.liberado, c.liberado);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(sessao.vClienteBloqueado, c.liberado ? QStringLiteral("N") : QStringLiteral("S"));
        EXPECT_EQ(sessao.vCodUsuLibe, c.codUsu);
        EXPECT_EQ(sessao.vNomeUsuLibe, c.nomeUsu);
    }
}

TEST_F(LiberacaoCliente, RequestAnsweredByAnotherStation)
{
    auto supervisor = tdb.attachAnother();
    const QDateTime agora(hoje, QTime(10, 30, 0));
    closing::LiberacaoRemota lib(db(), sessao, QStringLiteral("3"), QStringLiteral("4"));
    const int antes = linhas(db());

    // F5 twice: one request.
    bool nova = false;
    const int id = lib.solicitar(m("250,50"), agora, &nova);
    EXPECT_TRUE(nova);
    EXPECT_EQ(lib.solicitar(m("250,50"), agora, &nova), id);
    EXPECT_FALSE(nova);
    EXPECT_EQ(linhas(db()), antes + 1);
    EXPECT_EQ(sessao.vIdLiberacao, id);

    // The row as the supervisor station sees it.
    const auto row = supervisor->unitOfWork([&](db::Transaction &tx) {
        return *tx.queryRow(QStringLiteral("select * from LIBERACAO_ZUK where ID = :ID"), {{"ID", id}});
    });
    EXPECT_EQ(row.integer(QStringLiteral("NZUK")), 0);
    EXPECT_EQ(row.date(QStringLiteral("DATA")), hoje);
    EXPECT_EQ(row.time(QStringLiteral("HORA")), QTime(10, 30, 0));
    EXPECT_EQ(row.text(QStringLiteral("CODCLI")), QStringLiteral("3"));
    EXPECT_EQ(row.text(QStringLiteral("CODFUNC_ZUK")), QStringLiteral("4"));
    EXPECT_EQ(row.integer(QStringLiteral("CODFUNC_LIB")), 0);
    EXPECT_EQ(row.text(QStringLiteral("STATUS_LIB")), QStringLiteral("Enviado"));
    EXPECT_EQ(row.money(QStringLiteral("VALOR")), m("250,50"));

    // Waiting.
    EXPECT_EQ(lib.consultar().estado, closing::EstadoSolicitacao::Enviado);
    EXPECT_EQ(sessao.vNomeUsuLibe, QString());

    // Refused: the message, still blocked; F5 again is the same request, never a second one.
    sessao.vClienteBloqueado = QStringLiteral("S");
    responder(*supervisor, id, QStringLiteral("Não Autorizado"), QStringLiteral("Cliente deve 3 parcelas"));
    auto r = lib.consultar();
    EXPECT_EQ(r.estado, closing::EstadoSolicitacao::NaoAutorizado);
    EXPECT_EQ(r.mensagem, QStringLiteral("Cliente deve 3 parcelas"));
    EXPECT_EQ(sessao.vClienteBloqueado, QStringLiteral("S"));
    EXPECT_EQ(lib.solicitar(m("250,50"), agora, &nova), id);
    EXPECT_FALSE(nova);
    EXPECT_EQ(linhas(db()), antes + 1);
    EXPECT_EQ(lib.consultar().estado, closing::EstadoSolicitacao::NaoAutorizado);

    // The supervisor changes the answer: released, with who released.
    responder(*supervisor, id, QStringLiteral("Autorizado"));
    r = lib.consultar();
    EXPECT_EQ(r.estado, closing::EstadoSolicitacao::Autorizado);
    EXPECT_EQ(sessao.vClienteBloqueado, QStringLiteral("N"));
    EXPECT_EQ(sessao.vCodUsuLibe, QStringLiteral("2"));
    EXPECT_EQ(sessao.vNomeUsuLibe, QStringLiteral("CARLOS"));

    // The request belongs to this sale: the reset forgets it.
    sessao.Limpar_Variaveis();
    EXPECT_EQ(sessao.vIdLiberacao, 0);
    EXPECT_EQ(lib.consultar().estado, closing::EstadoSolicitacao::Nenhuma);
}

TEST_F(LiberacaoCliente, ARequestOfAnotherCustomerIsNotReused)
{
    const QDateTime agora(hoje, QTime(9, 0));
    closing::LiberacaoRemota a(db(), sessao, QStringLiteral("3"), QStringLiteral("4"));
    const int id = a.solicitar(m("10"), agora);
    closing::LiberacaoRemota b(db(), sessao, QStringLiteral("5"), QStringLiteral("4"));
    bool nova = false;
    const int id2 = b.solicitar(m("10"), agora, &nova);
    EXPECT_TRUE(nova);
    EXPECT_NE(id2, id);
    EXPECT_EQ(sessao.vCodCliLiberacao, QStringLiteral("5"));
    // The poll only takes the row of its own customer and seller.
    responder(db(), id2, QStringLiteral("Autorizado"));
    closing::LiberacaoRemota outroVendedor(db(), sessao, QStringLiteral("5"), QStringLiteral("9"));
    EXPECT_EQ(outroVendedor.consultar().estado, closing::EstadoSolicitacao::Nenhuma);
}

TEST_F(LiberacaoCliente, TwoStationsAskingAtOnceGetDifferentIds)
{
    auto outra = tdb.attachAnother();
    const int proximo = outra->unitOfWork([](db::Transaction &tx) {
        return tx.queryRow(QStringLiteral("select coalesce(max(ID), 0) + 1 as N from LIBERACAO_ZUK"))
            ->integer(QStringLiteral("N"));
    });
    // The other station has written the next id and not committed yet.
    auto tx = outra->begin();
    tx.exec(QStringLiteral("insert into LIBERACAO_ZUK (ID, NZUK, CODCLI, CODFUNC_ZUK, STATUS_LIB) values "
                           "(:ID, 0, '8', '1', 'Enviado')"),
            {{"ID", proximo}});
    int id = 0;
    std::string falha;
    std::thread estacao([&] {
        try {
            closing::LiberacaoRemota lib(db(), sessao, QStringLiteral("3"), QStringLiteral("4"));
            id = lib.solicitar(m("10"), QDateTime(hoje, QTime(9, 0)));
        } catch (const std::exception &e) {
            falha = e.what();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tx.commit();
    estacao.join();
    EXPECT_EQ(falha, "");
    EXPECT_EQ(id, proximo + 1);
    EXPECT_EQ(linhas(db(), QStringLiteral("CODCLI = '3'")), 1);
}
