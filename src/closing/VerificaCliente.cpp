#include "closing/VerificaCliente.h"

#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "sale/SaleSession.h"

#include <climits>
#include <optional>

namespace closing
{

namespace
{

const QString kSimVerifica = QStringLiteral("SIM");

QString espacos(int n)
{
    return QString(n, QLatin1Char(' '));
}

std::optional<int> codigoInteiro(const QString &codigo)
{
    const auto v = text::parseInteger(codigo);
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
        return std::nullopt;
    return int(*v);
}

QString dataTexto(QDate d)
{
    return d.isValid() ? text::formatDate(d) : QString();
}

bool bloqueado(const QString &bloquear)
{
    return bloquear == QStringLiteral("BLOQUEADO") || bloquear == QStringLiteral("SPC");
}

bool cadastroIncompleto(const FichaCliente &f)
{
    const QString cpf = f.cpf.trimmed();
    return f.endereco.trimmed().isEmpty() || cpf.isEmpty() || cpf == QStringLiteral("00000000000");
}

// The open cheques of a customer (marcar empty): the heading lines and one line per cheque.
struct Cheques {
    int quantidade = 0;
    text::Money total;
    bool algumVencido = false;
    QStringList linhas;
};

Cheques lerCheques(db::Database &db, int codcli, QDate hoje)
{
    Cheques c;
    auto tx = db.begin(db::TxKind::ReadCommittedReadOnly);
    QStringList detalhe;
    auto cur = tx.query(QStringLiteral("select DATAVENC, VALOR, SITUACAO_CHEQUE from CHEQUE_PRE where CODCLI = :C "
                                       "and (MARCAR is null or trim(MARCAR) = '') order by DATAVENC"),
                        {{"C", codcli}});
    while (cur.next()) {
        ++c.quantidade;
        const text::Money valor = cur.money(QStringLiteral("VALOR"));
        c.total += valor;
        const QDate venc = cur.date(QStringLiteral("DATAVENC"));
        if (venc.isValid() && venc < hoje)
            c.algumVencido = true;
        detalhe << dataTexto(venc) + espacos(10) + valorLista(valor) + espacos(10) +
                       cur.text(QStringLiteral("SITUACAO_CHEQUE"));
    }
    tx.commit();
    if (c.quantidade > 0) {
        c.linhas << QStringLiteral("- Qtde de cheque-Pré: ") + QString::number(c.quantidade) + espacos(40) +
                        QStringLiteral("Valor Total Cheques: ") + valorLista(c.total);
        c.linhas << QStringLiteral("DATAVENC              VALOR          SITUAÇÃO");
        c.linhas << detalhe;
    }
    return c;
}

// Sum of VALOR over every CONTREC title of the customer, settled ones too.
text::Money totalTitulos(db::Database &db, int codcli)
{
    const auto row = db.unitOfWork(
        [&](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select sum(VALOR) as TOTAL from CONTREC where CODCLI = :C"),
                               {{"C", codcli}});
        },
        db::TxKind::ReadCommittedReadOnly);
    return row ? row->money(QStringLiteral("TOTAL")) : text::Money();
}

struct TituloAberto {
    QDate vencimento;
    text::Money valor;
};

// Open titles (PREVBAIXA empty, VALOR above 0) with a due date, oldest first.
std::vector<TituloAberto> titulosAbertos(db::Database &db, int codcli)
{
    std::vector<TituloAberto> out;
    auto tx = db.begin(db::TxKind::ReadCommittedReadOnly);
    auto cur = tx.query(QStringLiteral("select DATAVENC, VALOR from CONTREC where CODCLI = :C and PREVBAIXA is null "
                                       "and VALOR > 0 and DATAVENC is not null order by DATAVENC"),
                        {{"C", codcli}});
    while (cur.next())
        out.push_back({cur.date(QStringLiteral("DATAVENC")), cur.money(QStringLiteral("VALOR"))});
    tx.commit();
    return out;
}

} // namespace

QString linhaSeparadora()
{
    return QString(97, QLatin1Char('_'));
}

QString valorLista(text::Money valor)
{
    return text::formatFloat(u"#####0.00", valor).rightJustified(10, QLatin1Char(' '));
}

QString valorMoeda(text::Money valor)
{
    return text::formatFloat(u"0.####", valor);
}

FichaCliente lerFichaCliente(db::Database &db, const QString &codigo)
{
    FichaCliente f;
    const auto cod = codigoInteiro(codigo);
    if (!cod)
        return f;
    const auto row = db.unitOfWork(
        [&](db::Transaction &tx) {
            return tx.queryRow(
                QStringLiteral(
                    "select CODIGO, NOME, OBS, OBS1, OBS2, OBS3, OBSBLOQ, BLOQUEAR, DATACADASTRO, DATACOMPRA, "
                    "DESATIVAR, LIMITECOMPRA, ENDERECO, CPF, RAZSOCIAL, BAIRRO, CIDADE, ESTADO, CEP, TELEFONE "
                    "from CLIENTES where CODIGO = :C and (DESATIVAR is null or DESATIVAR <> 'SIM')"),
                {{"C", *cod}});
        },
        db::TxKind::ReadCommittedReadOnly);
    if (!row)
        return f;
    auto t = [&](const char *c) { return row->text(QString::fromLatin1(c)); };
    f.encontrado = true;
    f.codigo = t("CODIGO");
    f.nome = t("NOME");
    f.razSocial = t("RAZSOCIAL");
    f.obs = t("OBS");
    f.obs1 = t("OBS1");
    f.obs2 = t("OBS2");
    f.obs3 = t("OBS3");
    f.obsBloq = t("OBSBLOQ");
    f.bloquear = t("BLOQUEAR");
    f.dataCadastro = row->date(QStringLiteral("DATACADASTRO"));
    f.dataCompra = row->date(QStringLiteral("DATACOMPRA"));
    f.desativar = t("DESATIVAR");
    f.limiteCompra = row->money(QStringLiteral("LIMITECOMPRA"));
    f.endereco = t("ENDERECO");
    f.cpf = t("CPF");
    f.bairro = t("BAIRRO");
    f.cidade = t("CIDADE");
    f.estado = t("ESTADO");
    f.cep = t("CEP");
    f.telefone = t("TELEFONE");
    return f;
}

bool BuscarCompra90DIAS(db::Database &db, const QString &codcli, QDate hoje)
{
    const auto cod = codigoInteiro(codcli);
    if (!cod)
        return true;
    const auto row = db.unitOfWork(
        [&](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select max(DATAMOV) as ULTIMA from MOV where CODC = :C and DATAMOV "
                                              "between :INI and :FIM"),
                               {{"C", *cod}, {"INI", hoje.addDays(-90)}, {"FIM", hoje}});
        },
        db::TxKind::ReadCommittedReadOnly);
    return !row || row->isNull(QStringLiteral("ULTIMA"));
}

QString textoCompra90Dias(const FichaCliente &f, QDate hoje)
{
    QStringList l;
    l << QString();
    l << espacos(5) + QStringLiteral("Cliente não compra a mais de 90 dias,  VERIFICAR CADASTRO!") + espacos(7);
    l << espacos(18) + QStringLiteral("Pesquisado de: ") + text::formatDate(hoje.addDays(-90)) +
             QStringLiteral(" até  ") + text::formatDate(hoje) + espacos(2);
    l << espacos(5) + QString(38, QLatin1Char('=')) + espacos(12);
    l << espacos(37) + QStringLiteral("Dados do Cliente") + espacos(22);
    const std::pair<const char *, QString> campos[] = {
        {"     Codigo.........: ", f.codigo},
        {"     Raz Social/Nome: ", f.nome.trimmed()},
        {"     Nome Fantasia..: ", f.razSocial.trimmed()},
        {"     Cpf............: ", f.cpf.trimmed()},
        {"     End............: ", f.endereco},
        {"     Bairro.........: ", f.bairro},
        {"     Cidade.........: ", f.cidade},
        {"     Estado.........: ", f.estado},
        {"     Cep............: ", f.cep},
        {"     Tel............: ", f.telefone},
    };
    const int brancos[] = {13, 16, 16, 16, 12, 14, 14, 14, 17, 12};
    for (int i = 0; i < 10; ++i)
        l << QString::fromUtf8(campos[i].first) + campos[i].second + espacos(brancos[i]);
    return l.join(QLatin1Char('\r'));
}

VerificacaoCliente Verificar_Cliente(db::Database &db, sale::SaleSession &sessao,
                                     const VerificarClienteEntrada &entrada, const sale::SaleSwitches &sw,
                                     const VerificarClienteView &view)
{
    VerificacaoCliente r;
    sessao.vClienteComRestricao = 0;
    sessao.vClientePendente = 0;
    const QDate hoje = entrada.hoje;
    const bool detalhe = sw.isSim(QStringLiteral("DETAL_ZUK_SIT"));
    auto falha = [&](const std::exception &e) {
        if (view.erro)
            view.erro(e);
    };
    auto detalhar = [&](const QStringList &linhas) {
        if (!detalhe)
            return;
        r.linhas << linhas;
        r.linhas << linhaSeparadora();
    };

    int qtdeDiasBloqueio = 0;
    try {
        const auto emp = db.unitOfWork(
            [](db::Transaction &tx) {
                return tx.queryRow(QStringLiteral("select first 1 QTDEDIASBLOQUEIO from EMPRESA"));
            },
            db::TxKind::ReadCommittedReadOnly);
        if (emp)
            qtdeDiasBloqueio = emp->integer(QStringLiteral("QTDEDIASBLOQUEIO"));
        r.ficha = lerFichaCliente(db, entrada.codigoCliente);
    } catch (const std::exception &e) {
        falha(e);
        return r;
    }
    const FichaCliente &f = r.ficha;
    if (f.bloquear == QStringLiteral("VIP"))
        return r;
    const int codcli = codigoInteiro(entrada.codigoCliente).value_or(0);
    bool restricao = false;

    if (sw.isSim(QStringLiteral("TRAVARCLIBLOQ")) && bloqueado(f.bloquear)) {
        restricao = true;
        detalhar({QStringLiteral("- Cliente Bloqueado ou no SPC !")});
    }

    if (sw.isSim(QStringLiteral("BLOQ_CAD_INCOP")) && cadastroIncompleto(f)) {
        restricao = true;
        detalhar({QStringLiteral("- Cadastro do cliente incompleto !")});
    }

    if (sw.isSim(QStringLiteral("VERIF_CLI_CHEQUE"))) {
        try {
            const Cheques c = lerCheques(db, codcli, hoje);
            if (detalhe)
                r.linhas << c.linhas;
            if (c.algumVencido)
                restricao = true;
            r.linhas << linhaSeparadora();
        } catch (const std::exception &e) {
            falha(e);
        }
    }

    if (sw.isSim(QStringLiteral("VERIF_CLI_LIMITE"))) {
        try {
            const text::Money n = totalTitulos(db, codcli);
            const text::Money l = f.limiteCompra;
            const text::Money comCompra = entrada.vTotalAPrazo + n;
            const text::Money excesso = comCompra - l;
            if (l > text::Money() && excesso > text::Money()) {
                restricao = true;
                detalhar({QStringLiteral("- Limite de Compras R$ ") + valorMoeda(l) + espacos(10) +
                          QStringLiteral(" ") + QStringLiteral("Total Notas + compra: ") + valorLista(comCompra) +
                          espacos(10) + QStringLiteral("Total excedido: ") + valorLista(excesso)});
            }
        } catch (const std::exception &e) {
            falha(e);
        }
    }

    if (sw.isSim(QStringLiteral("VERIF_CLI_NOTAS")) && !entrada.codigoCliente.trimmed().isEmpty()) {
        try {
            for (const auto &t : titulosAbertos(db, codcli))
                if (t.vencimento.daysTo(hoje) > qtdeDiasBloqueio)
                    sessao.vClienteComRestricao = 1;
            if (sessao.vClienteComRestricao == 1) {
                restricao = true;
                detalhar({QStringLiteral("- Cliente com Notas vencidas !")});
            }
        } catch (const std::exception &e) {
            sessao.vClienteComRestricao = 0;
            falha(e);
        }
    }

    if (sw.isSim(QStringLiteral("BLOQ_90D"))) {
        try {
            if (f.dataCompra.isValid() && BuscarCompra90DIAS(db, entrada.codigoCliente, hoje)) {
                r.aviso90Dias = textoCompra90Dias(f, hoje);
                if (view.informar)
                    view.informar(r.aviso90Dias);
                if (!sw.isSim(QStringLiteral("ZUK_SUPERMEC")) && entrada.modeloZuk != QStringLiteral("PDV"))
                    r.linhas << QStringLiteral("- Não compra a mais de 90 dias, verificar Cadastro !");
                restricao = true;
            }
        } catch (const std::exception &) {
            // As specified: a failure here counts as no restriction.
        }
    }

    if (restricao) {
        sessao.vClientePendente = 1;
        if (!sw.value(QStringLiteral("DETAL_ZUK_SIT")) || sw.isNao(QStringLiteral("DETAL_ZUK_SIT")))
            r.linhas << QStringLiteral("- INFORME A GERENCIA!");
    }
    r.vClientePendente = sessao.vClientePendente;
    r.vClienteComRestricao = sessao.vClienteComRestricao;
    return r;
}

RelatorioSituacao relatorioSituacao(db::Database &db, const QString &codigo, const sale::SaleSwitches &sw,
                                    int qtdeDiasBloqueio, QDate hoje)
{
    RelatorioSituacao r;
    const auto cod = codigoInteiro(codigo);
    if (!cod)
        return r;
    // The record of the customer (any state: the window shows deactivated customers as such).
    std::optional<db::Row> cli;
    try {
        cli = db.unitOfWork(
            [&](db::Transaction &tx) {
                return tx.queryRow(QStringLiteral("select BLOQUEAR, ENDERECO, CPF, DESATIVAR, LIMITECOMPRA, DATACOMPRA "
                                                  "from CLIENTES where CODIGO = :C"),
                                   {{"C", *cod}});
            },
            db::TxKind::ReadCommittedReadOnly);
    } catch (const std::exception &) {
    }
    auto passo = [](auto &&fn) {
        try {
            fn();
        } catch (const std::exception &) {
            // A step that cannot be read is left out of the report.
        }
    };
    const QString sep = linhaSeparadora();
    if (cli) {
        if (bloqueado(cli->text(QStringLiteral("BLOQUEAR"))))
            r.listBox1 << QStringLiteral("- Cliente Bloqueado ou no SPC !") << sep;
        if (sw.isSim(QStringLiteral("BLOQ_CAD_INCOP"))) {
            FichaCliente f;
            f.endereco = cli->text(QStringLiteral("ENDERECO"));
            f.cpf = cli->text(QStringLiteral("CPF"));
            if (cadastroIncompleto(f))
                r.listBox1 << QStringLiteral("- Cadastro do cliente incompleto [ Endereço ou CPF] !") << sep;
        }
        if (cli->text(QStringLiteral("DESATIVAR")) == kSimVerifica)
            r.listBox1 << QStringLiteral("- Cliente Desativado !") << sep;
    }
    passo([&] {
        const Cheques c = lerCheques(db, *cod, hoje);
        if (c.quantidade > 0)
            r.listBox1 << c.linhas << sep;
    });
    if (cli) {
        passo([&] {
            const text::Money l = cli->money(QStringLiteral("LIMITECOMPRA"));
            const text::Money n = totalTitulos(db, *cod);
            if (l > text::Money() && n > l)
                r.listBox2 << QStringLiteral("- Limite de Compras R$ ") + valorMoeda(l) + espacos(10) +
                                  QStringLiteral("Total Notas: ") + valorLista(n) + espacos(10) +
                                  QStringLiteral("Total excedido: ") + valorLista(n - l)
                           << sep;
        });
    }
    passo([&] {
        QStringList linhas{QStringLiteral("CONTAS A RECEBER"),
                           QStringLiteral("DATAVENC              VALOR     Dias_Atraso")};
        bool vencidas = false;
        for (const auto &t : titulosAbertos(db, *cod)) {
            const qint64 dias = t.vencimento.daysTo(hoje);
            linhas << dataTexto(t.vencimento) + espacos(10) + valorLista(t.valor) + espacos(10) + QString::number(dias);
            if (dias > qtdeDiasBloqueio)
                vencidas = true;
        }
        r.listBox2 << linhas;
        if (vencidas)
            r.listBox2 << QStringLiteral("- Cliente com Notas vencidas !") << sep;
    });
    if (cli && sw.isSim(QStringLiteral("BLOQ_90D")) && QString::number(*cod) != QStringLiteral("1") &&
        cli->text(QStringLiteral("DESATIVAR")) != kSimVerifica) {
        const QDate ultima = cli->date(QStringLiteral("DATACOMPRA"));
        if (ultima.isValid() && ultima <= hoje.addDays(-90))
            r.listBox1 << QStringLiteral("- Não compra a mais de 90 dias, verificar Cadastro !");
    }
    return r;
}

} // namespace closing
