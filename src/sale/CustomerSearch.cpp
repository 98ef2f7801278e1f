#include "sale/CustomerSearch.h"
#include "common/cps.h"
#include "platform/db/Database.h"
#include "sale/SaleSession.h"

namespace sale
{

namespace
{

const QString kColunas = QStringLiteral("CODIGO, NOME, PERFIL, TELEFONE, CODLOCAL, ENDERECO, CPF, BLOQUEAR, OBS, OBS1, "
                                        "OBS2, OBS3, OBSBLOQ, RAZSOCIAL");
const QString kClienteAtivo = QStringLiteral("(desativar is null or desativar <> 'SIM')");
const QString kSoNao = QStringLiteral("(desativar is null or desativar = 'NAO')");
constexpr int kTamNome = 60;
constexpr int kTamCpf = 18;

ClienteRow ler(const db::Row &r)
{
    ClienteRow c;
    c.codigo = r.isNull(QStringLiteral("CODIGO")) ? QString() : QString::number(r.int64(QStringLiteral("CODIGO")));
    c.nome = r.text(QStringLiteral("NOME"));
    c.razsocial = r.text(QStringLiteral("RAZSOCIAL"));
    c.perfil = r.text(QStringLiteral("PERFIL"));
    c.telefone = r.text(QStringLiteral("TELEFONE"));
    c.codlocal =
        r.isNull(QStringLiteral("CODLOCAL")) ? QString() : QString::number(r.int64(QStringLiteral("CODLOCAL")));
    c.endereco = r.text(QStringLiteral("ENDERECO"));
    c.cpf = r.text(QStringLiteral("CPF"));
    c.bloquear = r.text(QStringLiteral("BLOQUEAR"));
    c.obs = r.text(QStringLiteral("OBS"));
    c.obs1 = r.text(QStringLiteral("OBS1"));
    c.obs2 = r.text(QStringLiteral("OBS2"));
    c.obs3 = r.text(QStringLiteral("OBS3"));
    c.obsbloq = r.text(QStringLiteral("OBSBLOQ"));
    return c;
}

QString pontuado(const QString &d)
{
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    return d;
}

} // namespace

QStringList ClienteRow::notas() const
{
    return {bloquear.trimmed() + QLatin1Char(' ') + obsbloq.trimmed(), obs, obs1, obs2, obs3};
}

std::optional<qint32> CustomerSearch::numeroInteiro(const QString &texto)
{
    bool ok = false;
    const qint32 n = texto.trimmed().toInt(&ok);
    if (!ok || texto.trimmed().isEmpty())
        return std::nullopt;
    return n;
}

std::vector<ClienteRow> CustomerSearch::listar(const QString &where, const db::Params &params, int max)
{
    std::vector<ClienteRow> out;
    auto cur = db_.lookup(
        QStringLiteral("select first %1 %2 from CLIENTES where %3 order by NOME").arg(max).arg(kColunas, where),
        params);
    while (cur.next())
        out.push_back(ler(cur.row()));
    return out;
}

std::optional<ClienteRow> CustomerSearch::porCodigo(qint32 codigo, bool soNao)
{
    auto l = listar(QStringLiteral("CODIGO = :C and ") + (soNao ? kSoNao : kClienteAtivo),
                    {db::Param("C", db::Value(int32_t(codigo)))}, 1);
    if (l.empty())
        return std::nullopt;
    return l.front();
}

std::optional<ClienteRow> CustomerSearch::porCodigoTodos(qint32 codigo)
{
    auto l = listar(QStringLiteral("CODIGO = :C"), {db::Param("C", db::Value(int32_t(codigo)))}, 1);
    if (l.empty())
        return std::nullopt;
    return l.front();
}

std::vector<ClienteRow> CustomerSearch::porNomeContendo(const QString &texto, int max)
{
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty() || t.size() > kTamNome)
        return {};
    return listar(QStringLiteral("(NOME containing :N1 or RAZSOCIAL containing :N2) and ") + kSoNao,
                  {db::Param("N1", db::Value(t)), db::Param("N2", db::Value(t))}, max);
}

std::vector<ClienteRow> CustomerSearch::porNomeInicio(const QString &texto, int max)
{
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty() || t.size() > kTamNome)
        return {};
    return listar(QStringLiteral("NOME starting with :N and ") + kClienteAtivo, {db::Param("N", db::Value(t))}, max);
}

std::vector<ClienteRow> CustomerSearch::porCpf(const QString &texto)
{
    const QString t = texto.trimmed();
    const QString d = common::SoNumeros(t);
    if (t.size() > kTamCpf)
        return {};
    return listar(QStringLiteral("CPF in (:A, :B, :C) and ") + kClienteAtivo,
                  {db::Param("A", db::Value(t)), db::Param("B", db::Value(d)), db::Param("C", db::Value(pontuado(d)))},
                  500);
}

QString CustomerSearch::setor(const QString &codlocal)
{
    const auto n = numeroInteiro(codlocal);
    if (!n)
        return {};
    const auto r = db_.lookupRow(QStringLiteral("select codsetor from LOCAL where codigo = :C"),
                                 {db::Param("C", db::Value(int32_t(*n)))});
    if (!r || r->isNull(QStringLiteral("codsetor")))
        return {};
    return QString::number(r->int64(QStringLiteral("codsetor")));
}

ResultadoCliente CustomerSearch::teclaCabecalho(const QString &texto)
{
    ResultadoCliente r;
    try {
        if (const auto n = numeroInteiro(texto)) {
            r.cliente = porCodigo(*n);
            if (r.cliente)
                r.acao = AcaoCliente::Escolhido;
            return r;
        }
        if (texto.trimmed().isEmpty())
            return r;
        r.lista = porNomeContendo(texto);
        if (r.lista.empty()) {
            r.acao = AcaoCliente::Ficar;
            r.mensagens.push_back(SaleMessage::aviso(QStringLiteral("Nenhum cliente encontrado!")));
        } else {
            r.acao = AcaoCliente::Lista;
        }
    } catch (const std::exception &e) {
        r = {};
        r.acao = AcaoCliente::Erro;
        r.erro = QString::fromUtf8(e.what());
        r.falha = std::current_exception();
    }
    return r;
}

ResultadoCliente CustomerSearch::enterFechamento(const QString &texto, const QString &codCabecalho,
                                                 const SaleSwitches &switches)
{
    ResultadoCliente r;
    if (texto.trimmed() == QLatin1String("0")) {
        r.acao = AcaoCliente::VendaRapida;
        return r;
    }
    const QString chave = codCabecalho.trimmed().isEmpty() ? texto.trimmed() : codCabecalho.trimmed();
    if (chave.isEmpty())
        return r;
    try {
        // A CPF or CNPJ with valid check digits is a document first, even when its digits would also read
        // as a customer code (a CPF starting with 0).
        const bool documento = common::ValidarCPFCNPJ(chave) &&
                               (common::SoNumeros(chave).size() == 11 || common::SoNumeros(chave).size() == 14);
        if (documento)
            r.lista = porCpf(chave);
        if (r.lista.empty()) {
            if (const auto n = numeroInteiro(chave)) {
                r.cliente = porCodigo(*n);
                if (r.cliente) {
                    r.acao = AcaoCliente::Escolhido;
                    r.setor = setor(r.cliente->codlocal);
                } else {
                    r.acao = AcaoCliente::Ficar;
                    r.mensagens.push_back(
                        SaleMessage::aviso(QStringLiteral("Cliente não encontrado ou desativado, VERIFIQUE!")));
                }
                return r;
            }
            if (!documento)
                r.lista = porNomeInicio(chave);
        }
    } catch (const std::exception &e) {
        r = {};
        r.acao = AcaoCliente::Erro;
        r.erro = QString::fromUtf8(e.what());
        r.falha = std::current_exception();
        return r;
    }
    if (!r.lista.empty() && !r.lista.front().codigo.isEmpty()) {
        r.acao = AcaoCliente::Lista;
        return r;
    }
    r.lista.clear();
    r.mensagens.push_back(SaleMessage::aviso(QStringLiteral("cliente não encontrado!")));
    const auto semCli = switches.value(QStringLiteral("ZUK_VD_SEMCLI"));
    if (!semCli || semCli->isEmpty() || *semCli == QLatin1String("NAO"))
        r.acao = AcaoCliente::Ficar;
    else
        r.acao = AcaoCliente::SemCliente;
    return r;
}

QString CustomerSearch::aplicar(SaleSession &s, const ClienteRow &c, const QString &setor)
{
    s.vCodLocalCliente = c.codlocal;
    if (!c.codlocal.isEmpty())
        s.vCodSetorCliente = setor;
    return c.bloquear.trimmed() == QLatin1String("VIP") ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace sale
