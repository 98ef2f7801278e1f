// The credit checks of "Avançar" (Verificar_Cliente), the 90-day rule and the situation window's report,
// as tables of customers against the fixture database.
#include "CustomerFixture.h"

#include "platform/db/Database.h"

namespace
{

QString S(int n)
{
    return QString(n, QLatin1Char(' '));
}
const QString SEP = QString(97, QLatin1Char('_'));

struct Titulo {
    const char *valor;
    int diasAtras; // due date = today - diasAtras
    bool quitado = false;
};

struct CasoVerifica {
    const char *nome;
    QString bloquear{};
    QString cpf = QStringLiteral("12345678909");
    const char *limite = "0";
    int compraDiasAtras = -1; // DATACOMPRA = today - n; -1: empty
    std::vector<Titulo> titulos{};
    std::vector<std::pair<const char *, int>> cheques{}; // value, due in days from today
    std::vector<int> movDiasAtras{};
    std::vector<std::pair<const char *, const char *>> chaves{}; // CONFTELA switches
    const char *aPrazo = "100";
    int diasBloqueio = 30;
    const char *modelo = "PEDIDO";
    int pendente;
    int comRestricao;
    QStringList linhas{};
    bool aviso90 = false;
};

} // namespace

class VerificarClienteTable : public CustomerFixture
{
};

TEST_F(VerificarClienteTable, ChecksFindTheRestrictionsTheirSwitchesAskFor)
{
    const QString limiteLinha = QStringLiteral("- Limite de Compras R$ 1000") + S(10) + QStringLiteral(" ") +
                                QStringLiteral("Total Notas + compra: ");
    const std::vector<CasoVerifica> casos = {
        {.nome = "SPC is blocked",
         .bloquear = QStringLiteral("SPC"),
         .chaves = {{"TRAVARCLIBLOQ", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 1,
         .comRestricao = 0,
         .linhas = {QStringLiteral("- Cliente Bloqueado ou no SPC !"), SEP}},
        {.nome = "BLOQUEADO is blocked",
         .bloquear = QStringLiteral("BLOQUEADO"),
         .chaves = {{"TRAVARCLIBLOQ", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 1,
         .comRestricao = 0,
         .linhas = {QStringLiteral("- Cliente Bloqueado ou no SPC !"), SEP}},
        {.nome = "blocked but the switch is off",
         .bloquear = QStringLiteral("BLOQUEADO"),
         .chaves = {{"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 0,
         .comRestricao = 0,
         .linhas = {}},
        {.nome = "VIP with overdue titles passes every check",
         .bloquear = QStringLiteral("VIP"),
         .cpf = QStringLiteral("00000000000"),
         .titulos = {{"500", 200}},
         .chaves = {{"TRAVARCLIBLOQ", "SIM"},
                    {"BLOQ_CAD_INCOP", "SIM"},
                    {"VERIF_CLI_NOTAS", "SIM"},
                    {"VERIF_CLI_CHEQUE", "SIM"},
                    {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 0,
         .comRestricao = 0,
         .linhas = {}},
        {.nome = "CPF of zeros is an incomplete record",
         .cpf = QStringLiteral("00000000000"),
         .chaves = {{"BLOQ_CAD_INCOP", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 1,
         .comRestricao = 0,
         .linhas = {QStringLiteral("- Cadastro do cliente incompleto !"), SEP}},
        {.nome = "limit 0 is no limit",
         .titulos = {{"5000", -10}},
         .chaves = {{"VERIF_CLI_LIMITE", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 0,
         .comRestricao = 0,
         .linhas = {}},
        {.nome = "limit 1000: 900 of titles + 100 is not above it",
         .limite = "1000",
         .titulos = {{"900", -10}},
         .chaves = {{"VERIF_CLI_LIMITE", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .aPrazo = "100",
         .pendente = 0,
         .comRestricao = 0,
         .linhas = {}},
        {.nome = "limit 1000: settled titles count too, 900 + 100,01 exceeds by 0,01",
         .limite = "1000",
         .titulos = {{"400", -10}, {"500", 40, true}},
         .chaves = {{"VERIF_CLI_LIMITE", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .aPrazo = "100,01",
         .pendente = 1,
         .comRestricao = 0,
         .linhas = {limiteLinha + QStringLiteral("   1000,01") + S(10) + QStringLiteral("Total excedido: ") +
                        QStringLiteral("      0,01"),
                    SEP}},
        {.nome = "30 days late with 30 days of tolerance",
         .titulos = {{"50", 30}, {"50", -5}},
         .chaves = {{"VERIF_CLI_NOTAS", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 0,
         .comRestricao = 0,
         .linhas = {}},
        {.nome = "31 days late with 30 days of tolerance",
         .titulos = {{"50", 31}},
         .chaves = {{"VERIF_CLI_NOTAS", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 1,
         .comRestricao = 1,
         .linhas = {QStringLiteral("- Cliente com Notas vencidas !"), SEP}},
        {.nome = "a settled title long overdue is not open",
         .titulos = {{"50", 200, true}},
         .chaves = {{"VERIF_CLI_NOTAS", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 0,
         .comRestricao = 0,
         .linhas = {}},
        {.nome = "open cheques not yet due are listed, no restriction",
         .cheques = {{"150", 5}},
         .chaves = {{"VERIF_CLI_CHEQUE", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 0,
         .comRestricao = 0,
         .linhas = {QStringLiteral("- Qtde de cheque-Pré: 1") + S(40) + QStringLiteral("Valor Total Cheques: ") +
                        QStringLiteral("    150,00"),
                    QStringLiteral("DATAVENC              VALOR          SITUAÇÃO"),
                    QStringLiteral("20/06/2026") + S(10) + QStringLiteral("    150,00") + S(10) +
                        QStringLiteral("DEPOSITAR"),
                    SEP}},
        {.nome = "an open cheque due yesterday is a restriction",
         .cheques = {{"80", -1}},
         .chaves = {{"VERIF_CLI_CHEQUE", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 1,
         .comRestricao = 0,
         .linhas = {QStringLiteral("- Qtde de cheque-Pré: 1") + S(40) + QStringLiteral("Valor Total Cheques: ") +
                        QStringLiteral("     80,00"),
                    QStringLiteral("DATAVENC              VALOR          SITUAÇÃO"),
                    QStringLiteral("14/06/2026") + S(10) + QStringLiteral("     80,00") + S(10) +
                        QStringLiteral("DEPOSITAR"),
                    SEP}},
        {.nome = "no purchase in 90 days",
         .compraDiasAtras = 120,
         .movDiasAtras = {91},
         .chaves = {{"BLOQ_90D", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 1,
         .comRestricao = 0,
         .linhas = {QStringLiteral("- Não compra a mais de 90 dias, verificar Cadastro !")},
         .aviso90 = true},
        {.nome = "a document exactly 90 days ago is a purchase within 90 days",
         .compraDiasAtras = 90,
         .movDiasAtras = {90},
         .chaves = {{"BLOQ_90D", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 0,
         .comRestricao = 0,
         .linhas = {}},
        {.nome = "never bought: exempt from the 90-day rule",
         .chaves = {{"BLOQ_90D", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .pendente = 0,
         .comRestricao = 0,
         .linhas = {}},
        {.nome = "90 days in the PDV model: restriction without the line",
         .compraDiasAtras = 120,
         .chaves = {{"BLOQ_90D", "SIM"}, {"DETAL_ZUK_SIT", "SIM"}},
         .modelo = "PDV",
         .pendente = 1,
         .comRestricao = 0,
         .linhas = {},
         .aviso90 = true},
        {.nome = "DETAL_ZUK_SIT NAO: only the request to call the management",
         .bloquear = QStringLiteral("BLOQUEADO"),
         .chaves = {{"TRAVARCLIBLOQ", "SIM"}, {"DETAL_ZUK_SIT", "NAO"}},
         .pendente = 1,
         .comRestricao = 0,
         .linhas = {QStringLiteral("- INFORME A GERENCIA!")}},
        {.nome = "DETAL_ZUK_SIT without a row reads as NAO",
         .bloquear = QStringLiteral("SPC"),
         .chaves = {{"TRAVARCLIBLOQ", "SIM"}},
         .pendente = 1,
         .comRestricao = 0,
         .linhas = {QStringLiteral("- INFORME A GERENCIA!")}},
        {.nome = "DETAL_ZUK_SIT of another value: restrictions found, only the cheque rule and 90-day lines",
         .bloquear = QStringLiteral("SPC"),
         .compraDiasAtras = 200,
         .cheques = {{"10", 3}},
         .chaves = {{"TRAVARCLIBLOQ", "SIM"}, {"VERIF_CLI_CHEQUE", "SIM"}, {"BLOQ_90D", "SIM"}, {"DETAL_ZUK_SIT", "X"}},
         .pendente = 1,
         .comRestricao = 0,
         .linhas = {SEP, QStringLiteral("- Não compra a mais de 90 dias, verificar Cadastro !")},
         .aviso90 = true},
    };

    int codigo = 9100;
    for (const CasoVerifica &c : casos) {
        SCOPED_TRACE(c.nome);
        ++codigo;
        Cli cli;
        cli.codigo = codigo;
        cli.bloquear = c.bloquear;
        cli.cpf = c.cpf;
        cli.limite = m(c.limite);
        if (c.compraDiasAtras >= 0)
            cli.dataCompra = hoje.addDays(-c.compraDiasAtras);
        addCliente(cli);
        for (const auto &t : c.titulos)
            addTitulo(codigo, m(t.valor), hoje.addDays(-t.diasAtras), t.quitado);
        for (const auto &[v, dias] : c.cheques)
            addCheque(codigo, m(v), hoje.addDays(dias));
        addCheque(codigo, m("999"), hoje.addDays(-30), QStringLiteral("X")); // a cleared cheque never counts
        for (int d : c.movDiasAtras)
            addMov(codigo, hoje.addDays(-d));
        diasBloqueio(c.diasBloqueio);
        sale::SaleSwitches chaves;
        for (const auto &[k, v] : c.chaves)
            chaves.set(QString::fromLatin1(k), QString::fromLatin1(v));

        sessao.vClientePendente = 7;
        sessao.vClienteComRestricao = 7;
        QStringList avisos;
        QStringList erros;
        closing::VerificarClienteView view;
        view.informar = [&](const QString &t) { avisos << t; };
        view.erro = [&](const std::exception &e) { erros << QString::fromUtf8(e.what()); };
        const auto r = closing::Verificar_Cliente(
            db(), sessao, {QString::number(codigo), m(c.aPrazo), QString::fromLatin1(c.modelo), hoje}, chaves, view);

        EXPECT_EQ(r.linhas, c.linhas);
        EXPECT_EQ(sessao.vClientePendente, c.pendente);
        EXPECT_EQ(sessao.vClienteComRestricao, c.comRestricao);
        EXPECT_EQ(r.ficha.codigo, QString::number(codigo));
        EXPECT_EQ(r.ficha.nome, QStringLiteral("CLIENTE TESTE"));
        EXPECT_EQ(avisos.size(), c.aviso90 ? 1 : 0);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(VerificarClienteTable, NinetyDayMessageNamesTheSearchedPeriodAndTheCustomer)
{
    Cli c;
    c.dataCompra = hoje.addDays(-100);
    addCliente(c);
    const QString t = closing::textoCompra90Dias(closing::lerFichaCliente(db(), QStringLiteral("9001")), hoje);
    const QStringList l = t.split(QLatin1Char('\r'));
    ASSERT_EQ(l.size(), 15);
    EXPECT_EQ(l[0], QString());
    EXPECT_EQ(l[1], S(5) + QStringLiteral("Cliente não compra a mais de 90 dias,  VERIFICAR CADASTRO!") + S(7));
    EXPECT_EQ(l[2], S(18) + QStringLiteral("Pesquisado de: 17/03/2026 até  15/06/2026") + S(2));
    EXPECT_EQ(l[5], QStringLiteral("     Codigo.........: 9001") + S(13));
    EXPECT_EQ(l[6], QStringLiteral("     Raz Social/Nome: CLIENTE TESTE") + S(16));
    EXPECT_EQ(l[14], QStringLiteral("     Tel............: ") + S(12));
}

TEST_F(VerificarClienteTable, BuscarCompra90DiasCountsBothEndsOfThePeriod)
{
    addCliente({});
    EXPECT_TRUE(closing::BuscarCompra90DIAS(db(), QStringLiteral("9001"), hoje));
    addMov(9001, hoje.addDays(-91));
    addMov(9001, hoje.addDays(1));
    EXPECT_TRUE(closing::BuscarCompra90DIAS(db(), QStringLiteral("9001"), hoje));
    addMov(9001, hoje.addDays(-90));
    EXPECT_FALSE(closing::BuscarCompra90DIAS(db(), QStringLiteral("9001"), hoje));
    EXPECT_FALSE(closing::BuscarCompra90DIAS(db(), QStringLiteral("9001"), hoje.addDays(90)));
    // A code that is no number finds no document.
    EXPECT_TRUE(closing::BuscarCompra90DIAS(db(), QStringLiteral("9001' or 1=1 --"), hoje));
}

TEST_F(VerificarClienteTable, AFailingChequeCheckIsReportedAndTheOtherChecksGoOn)
{
    Cli c;
    c.bloquear = QStringLiteral("SPC");
    addCliente(c);
    addCheque(9001, m("10"), hoje);
    db().clearStatementCache();
    db().execCommitted(QStringLiteral("alter table CHEQUE_PRE drop SITUACAO_CHEQUE"));
    sale::SaleSwitches chaves;
    for (const char *k : {"TRAVARCLIBLOQ", "VERIF_CLI_CHEQUE", "DETAL_ZUK_SIT"})
        chaves.set(QString::fromLatin1(k), QStringLiteral("SIM"));
    QStringList erros;
    closing::VerificarClienteView view;
    view.erro = [&](const std::exception &e) { erros << QString::fromUtf8(e.what()); };
    closing::VerificacaoCliente r;
    EXPECT_NO_THROW(
        r = closing::Verificar_Cliente(db(), sessao, {QStringLiteral("9001"), m("10"), {}, hoje}, chaves, view));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("SITUACAO_CHEQUE"), Qt::CaseInsensitive)) << erros[0].toStdString();
    EXPECT_EQ(r.linhas, (QStringList{QStringLiteral("- Cliente Bloqueado ou no SPC !"), SEP}));
    EXPECT_EQ(sessao.vClientePendente, 1);
}

// ---------------------------------------------------------------- the situation window's report

TEST_F(VerificarClienteTable, SituationReportLines)
{
    const QString receber = QStringLiteral("CONTAS A RECEBER");
    const QString cab = QStringLiteral("DATAVENC              VALOR     Dias_Atraso");
    struct R {
        const char *nome;
        Cli cli;
        std::vector<Titulo> titulos;
        std::vector<std::pair<const char *, const char *>> chaves;
        QStringList lb1;
        QStringList lb2;
    };
    auto cli = [](QString bloquear = {}, QString cpf = QStringLiteral("12345678909"), text::Money limite = {},
                  QDate compra = {}) {
        Cli c;
        c.bloquear = bloquear;
        c.cpf = cpf;
        c.limite = limite;
        c.dataCompra = compra;
        return c;
    };
    const QString limite = QStringLiteral("- Limite de Compras R$ 1000") + S(10) + QStringLiteral("Total Notas: ");
    const std::vector<R> casos = {
        {"SPC",
         cli(QStringLiteral("SPC")),
         {},
         {},
         {QStringLiteral("- Cliente Bloqueado ou no SPC !"), SEP},
         {receber, cab}},
        {"CPF of zeros with BLOQ_CAD_INCOP",
         cli({}, QStringLiteral("00000000000")),
         {},
         {{"BLOQ_CAD_INCOP", "SIM"}},
         {QStringLiteral("- Cadastro do cliente incompleto [ Endereço ou CPF] !"), SEP},
         {receber, cab}},
        {"CPF of zeros without the switch", cli({}, QStringLiteral("00000000000")), {}, {}, {}, {receber, cab}},
        {"limit 0",
         cli(),
         {{"5000", -3}},
         {},
         {},
         {receber, cab,
          QStringLiteral("18/06/2026") + S(10) + QStringLiteral("   5000,00") + S(10) + QStringLiteral("-3")}},
        {"limit 1000 with 900",
         cli({}, QStringLiteral("1"), m("1000")),
         {{"900", 0}},
         {},
         {},
         {receber, cab,
          QStringLiteral("15/06/2026") + S(10) + QStringLiteral("    900,00") + S(10) + QStringLiteral("0")}},
        {"limit 1000 with 1000",
         cli({}, QStringLiteral("1"), m("1000")),
         {{"1000", -1}},
         {},
         {},
         {receber, cab,
          QStringLiteral("16/06/2026") + S(10) + QStringLiteral("   1000,00") + S(10) + QStringLiteral("-1")}},
        {"limit 1000 with 1000,01 (a settled title counts)",
         cli({}, QStringLiteral("1"), m("1000")),
         {{"1000", -1}, {"0,01", 5, true}},
         {},
         {},
         {limite + QStringLiteral("   1000,01") + S(10) + QStringLiteral("Total excedido: ") +
              QStringLiteral("      0,01"),
          SEP, receber, cab,
          QStringLiteral("16/06/2026") + S(10) + QStringLiteral("   1000,00") + S(10) + QStringLiteral("-1")}},
        {"30 days late with 30 days of tolerance",
         cli(),
         {{"10", 30}},
         {},
         {},
         {receber, cab,
          QStringLiteral("16/05/2026") + S(10) + QStringLiteral("     10,00") + S(10) + QStringLiteral("30")}},
        {"31 days late with 30 days of tolerance",
         cli(),
         {{"10", 31}},
         {},
         {},
         {receber, cab,
          QStringLiteral("15/05/2026") + S(10) + QStringLiteral("     10,00") + S(10) + QStringLiteral("31"),
          QStringLiteral("- Cliente com Notas vencidas !"), SEP}},
        {"last purchase exactly 90 days ago",
         cli({}, QStringLiteral("1"), {}, QDate(2026, 3, 17)),
         {},
         {{"BLOQ_90D", "SIM"}},
         {QStringLiteral("- Não compra a mais de 90 dias, verificar Cadastro !")},
         {receber, cab}},
        {"last purchase 89 days ago",
         cli({}, QStringLiteral("1"), {}, QDate(2026, 3, 18)),
         {},
         {{"BLOQ_90D", "SIM"}},
         {},
         {receber, cab}},
    };
    diasBloqueio(30);
    int codigo = 9200;
    for (const R &c : casos) {
        SCOPED_TRACE(c.nome);
        Cli x = c.cli;
        x.codigo = ++codigo;
        addCliente(x);
        for (const auto &t : c.titulos)
            addTitulo(codigo, m(t.valor), hoje.addDays(-t.diasAtras), t.quitado);
        sale::SaleSwitches chaves;
        for (const auto &[k, v] : c.chaves)
            chaves.set(QString::fromLatin1(k), QString::fromLatin1(v));
        const auto r = closing::relatorioSituacao(db(), QString::number(codigo), chaves, 30, hoje);
        EXPECT_EQ(r.listBox1, c.lb1);
        EXPECT_EQ(r.listBox2, c.lb2);
    }
}

TEST_F(VerificarClienteTable, CustomerOneNeverGetsTheNinetyDayLine)
{
    // The walk-in consumer (1) and a customer of the demo (2) both last bought 200 days ago: only the
    // customer gets the line.
    db().execCommitted(QStringLiteral("update CLIENTES set DATACOMPRA = :D, DESATIVAR = null where CODIGO in (1, 2)"),
                       {{"D", hoje.addDays(-200)}});
    sale::SaleSwitches chaves;
    chaves.set(QStringLiteral("BLOQ_90D"), QStringLiteral("SIM"));
    for (const char *codigo : {"1", "2"}) {
        SCOPED_TRACE(codigo);
        const auto r = closing::relatorioSituacao(db(), QString::fromLatin1(codigo), chaves, 30, hoje);
        EXPECT_EQ(r.listBox1.contains(QStringLiteral("- Não compra a mais de 90 dias, verificar Cadastro !")),
                  QLatin1String(codigo) != QLatin1String("1"));
    }
}
