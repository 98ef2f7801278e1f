#include "salesforce/Exportacao.h"

#include "common/cps.h"
#include "platform/db/Database.h"
#include "platform/os/QuitSignals.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "salesforce/GravaPedido.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"
#include "salesforce/WebTransport.h"

#include <QCoreApplication>
#include <vector>

namespace salesforce
{

namespace
{

constexpr int kLarguraIdServidor = 20; // EMPRESA.FV_IDEMPRESA, FUNCION.ID_SERVER_FV

const QString kDescCliente = QStringLiteral("ATUALIZAÇÃO CLIENTE FV");
const QString kDescTrobCliente = QStringLiteral("ULTIMA ATUALIZAÇÃO DO CLIENTE NO TROB");
const QString kDescProduto = QStringLiteral("ATUALIZAÇÃO PRODUTO FV");
const QString kDescTrobProduto = QStringLiteral("ULTIMA ATUALIZAÇÃO DO PRODUTO NO TROB");

std::string u8(const QString &s)
{
    return s.toStdString();
}

QString semAspas(QString s)
{
    return s.remove(QLatin1Char('"'));
}

QString ouPadrao(const QString &valor, const char *padrao)
{
    return valor.isEmpty() ? QString::fromUtf8(padrao) : valor;
}

bool soDigitos(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// The window stays responsive during a long export.
void deixarJanela()
{
    QCoreApplication::processEvents();
}

} // namespace

QString limparId(const QString &id)
{
    return semAspas(id).trimmed();
}

bool idValido(const QString &id)
{
    const QString s = limparId(id);
    return !s.isEmpty() && s != QLatin1String("0") && s.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0;
}

std::optional<QDateTime> lerMarca(const QString &marca)
{
    static const char *const formatos[] = {"yyyy-MM-dd HH:mm:ss", "yyyy.MM.dd HH:mm:ss", "dd.MM.yyyy HH:mm:ss",
                                           "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd",          "dd.MM.yyyy",
                                           "dd/MM/yyyy"};
    const QString s = marca.trimmed();
    for (const char *f : formatos) {
        const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
        if (d.isValid())
            return d;
        const QDate dia = QDate::fromString(s, QString::fromLatin1(f));
        if (dia.isValid())
            return QDateTime(dia, QTime(0, 0));
    }
    return std::nullopt;
}

Json objetoCliente(const db::Row &row, const TramSettings &settings)
{
    const QString codigo = row.text(QStringLiteral("CODIGO"));
    const QString nome = RemoveAcentos(row.text(QStringLiteral("NOME")));
    const QString apelido = row.text(QStringLiteral("APELIDO"));
    const QString email = row.text(QStringLiteral("EMAIL"));
    const bool desativado = row.text(QStringLiteral("DESATIVAR")) == QLatin1String("SIM");

    QString endereco = row.text(QStringLiteral("ENDERECO")).trimmed();
    for (const char *c : {"\"", ":", "*", "\\", "-"})
        endereco = common::TrocarCaractere(endereco, QString::fromLatin1(c), QString());
    endereco = endereco.trimmed();
    const QString bairro = row.text(QStringLiteral("BAIRRO"));

    Json o;
    o["codigo_cliente"] = u8(codigo);
    o["nome_fantasia"] = u8(nome);
    o["razao_social"] = u8(apelido.isEmpty() ? nome : RemoveAcentos(apelido));
    o["cnpj"] = u8(ouPadrao(row.text(QStringLiteral("CPF")), "00000000000"));
    o["IE"] = u8(ouPadrao(row.text(QStringLiteral("RG")), "00000000"));
    o["segmento"] = "OUTROS";
    if (!email.isEmpty())
        o["email_empresarial"] = u8(codigo + settings.dominioEmailEmpresa);
    o["endereco"] = u8(ouPadrao(endereco, "---"));
    o["bairro"] = u8(bairro.trimmed().isEmpty() ? QStringLiteral("---") : bairro);
    o["cidade"] = u8(ouPadrao(row.text(QStringLiteral("CIDADE")), "---"));
    o["cep"] = u8(ouPadrao(row.text(QStringLiteral("CEP")), "00000000"));
    o["uf"] = u8(ouPadrao(row.text(QStringLiteral("ESTADO")), "---"));
    o["numero"] = u8(ouPadrao(row.text(QStringLiteral("NUM_END")), "0"));
    o["telefone"] = u8(ouPadrao(row.text(QStringLiteral("TELEFONE")), "---"));
    o["whatsapp"] = u8(ouPadrao(row.text(QStringLiteral("CELULAR")), "000000000"));
    o["contador"] = desativado ? "0" : "1";
    o["resp_empresa"] = u8(ouPadrao(row.text(QStringLiteral("NOMECONTATO")), "---"));
    o["email"] = u8(email.isEmpty() ? codigo + settings.dominioEmailPadrao : email);
    o["observacao"] = u8(ouPadrao(row.text(QStringLiteral("OBS")), "---"));
    o["ativo"] = !desativado;
    return o;
}

Json objetoProduto(const db::Row &row)
{
    QString descricao = semAspas(row.text(QStringLiteral("DESCRICAO"))).trimmed();
    descricao.remove(QLatin1Char('*'));
    descricao.remove(QLatin1Char('"'));
    descricao.replace(QLatin1Char('\\'), QLatin1Char('-'));
    descricao = descricao.trimmed();

    Json o;
    o["codigo_produto"] = u8(row.text(QStringLiteral("CODIGO")));
    o["descricao"] = u8(descricao);
    o["referencia"] = u8(semAspas(row.text(QStringLiteral("REF"))).trimmed());
    o["marca"] = u8(semAspas(row.text(QStringLiteral("FABRICANTE"))).trimmed());
    o["estoque"] = "10000.00";
    o["codigobarra"] = u8(row.text(QStringLiteral("CODIGOBARRA")));
    o["local"] = u8(row.text(QStringLiteral("LOCAL")).trimmed());
    o["ativo"] = row.text(QStringLiteral("DESATIVA")) == QLatin1String("SIM") ? "0" : "1";
    return o;
}

QString valorPonto(const db::Row &row, const QString &field)
{
    return text::formatFloat(u"###0.00", row.money(field)).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString objetoPreco(const db::Row &row, const QString &idTipoPv)
{
    // Every value is a number we format ourselves, so the text needs no escaping.
    return QStringLiteral("{\"codigo_produto\":\"%1\",\"id_tipo_pv\":%2,\"valor_nominal\":%3,\"desc_valor\":%4}")
        .arg(QString::number(row.int64(QStringLiteral("CODIGO"))), idTipoPv, valorPonto(row, QStringLiteral("PVENDA")),
             valorPonto(row, QStringLiteral("DESC_FORCA_VENDA")));
}

Exportacao::Exportacao(TDM &dm, WebTransport &web, Log &log, const TramSettings &settings)
    : dm_(dm), web_(web), log_(log), settings_(settings)
{
}

bool Exportacao::automatico() const
{
    return web_.automatico();
}

void Exportacao::status(const QString &texto)
{
    if (view_.status)
        view_.status(texto);
    else
        dm_.Status(texto);
}

void Exportacao::progresso(ExportacaoView::Barra barra, int posicao, int maximo)
{
    if (view_.progresso)
        view_.progresso(barra, posicao, maximo);
}

QString Exportacao::marca(const char *titulo, const QString &descricao)
{
    QString valor = QStringLiteral("0");
    dm_.Verif_TabAuxiliar(QString::fromLatin1(titulo), descricao, valor, QStringLiteral("BUSCAR"), QString());
    return valor.isEmpty() ? QStringLiteral("0") : valor;
}

void Exportacao::gravarMarca(const char *titulo, const QString &descricao, const QString &valor)
{
    QString resultado;
    dm_.Verif_TabAuxiliar(QString::fromLatin1(titulo), descricao, resultado, QStringLiteral("ADICIONAR"), valor);
}

void Exportacao::avisar(const QString &texto)
{
    // A box only for an operator who pressed a button; the cycle runs with nobody at the screen.
    if (automatico()) {
        log_.tela(log_.dataHora() + QStringLiteral(" ") + texto);
        log_.doSaveLog(texto);
        return;
    }
    ui::showMessage(texto);
}

bool Exportacao::idGravavel(const QString &deQuem, const QString &id)
{
    const QString motivo = motivoTextoColuna(id, kLarguraIdServidor);
    if (motivo.isEmpty())
        return true;
    // Never cut: a cut id would name another record. Used for this cycle only, and asked again the next.
    const QString linha = QStringLiteral("O id %1 no serviço da força de vendas (\"%2\") %3: não foi gravado e será "
                                         "pedido de novo no próximo ciclo.")
                              .arg(deQuem, id, motivo);
    log_.tela(log_.dataHora() + QStringLiteral(" ") + linha);
    log_.doSaveLog(linha);
    return false;
}

bool Exportacao::confirmarAtualizacao()
{
    return ui::messageDlg(QStringLiteral("Marcar TODOS os clientes e produtos como alterados agora?\n"
                                         "Todos serão enviados novamente ao servidor. Confirma?"),
                          ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No},
                          ui::MsgDlgBtn::No) == ui::mrYes;
}

void Exportacao::Button9Click()
{
    log_.tela(log_.dataHora() + QStringLiteral(" ** Envia - Posição codigo 2743 **"));
    log_.progresso(QStringLiteral(" ** Envia - Posição codigo 2743 **"));

    // The mass update needs somebody to confirm it: the automatic cycle leaves it for the button.
    if (RBPrimeiraSinc && !automatico()) {
        // The mass update of change dates resends everything: only on confirmation.
        if (confirmarAtualizacao()) {
            gravarMarca(kMarcaProduto, kDescProduto, QString::fromLatin1(kMarcaPrimeiraSinc));
            BTAtualizarDataClick();
        }
        RBPrimeiraSinc = false;
    }

    if (view_.limparMemo)
        for (auto m :
             {ExportacaoView::Clientes, ExportacaoView::Retorno, ExportacaoView::Produtos, ExportacaoView::Precos})
            view_.limparMemo(m);
    if (!automatico())
        status(QStringLiteral("Analisando alterações..."));

    BuscaIdEmpresa();
    if (!idValido(idEmpresa)) {
        status(QString());
        return;
    }

    log_.tela(QStringLiteral("Posição codigo 2037 **"));
    log_.progresso(QStringLiteral(" ** Posição codigo 2037 **"));
    try {
        BuscaTipoPV(idEmpresa);
    } catch (const std::exception &e) {
        log_.except(QString::fromUtf8(e.what()));
        status(QString());
        return;
    }

    if (CBClientes)
        At_CLIENTES();
    if (CBProduto)
        At_PRODUTOS();

    if (!modoSuporte && view_.esconderExportar)
        view_.esconderExportar();
    status(QStringLiteral("...."));
    status(QString());
    log_.tela(QStringLiteral("Finalizou envio - Posição codigo 2097 **"));
    log_.progresso(QStringLiteral(" ** Finalizou envio - Posição codigo 2097 **"));
    if (view_.mostrarSinc)
        view_.mostrarSinc();
}

void Exportacao::BuscaIdEmpresa()
{
    db::Database &db = dm_.database();
    const auto row = db.lookupRow(QStringLiteral("SELECT FV_IDEMPRESA, CPF_CGC FROM EMPRESA"));
    if (!row)
        return;
    const QString gravado = limparId(row->text(QStringLiteral("FV_IDEMPRESA")));
    if (idValido(gravado)) {
        if (!idValido(idEmpresa))
            idEmpresa = gravado;
        return;
    }
    try {
        const QString cnpj = row->text(QStringLiteral("CPF_CGC")).trimmed();
        const QString resposta = web_.GetInfor(web_.restUrl({QStringLiteral("empresacnpj"), cnpj}));
        if (web_.ultimoGetFalhou()) {
            // The service could not be asked: that says nothing about the company.
            avisar(
                QStringLiteral("Serviço da força de vendas indisponível; a empresa será procurada no próximo ciclo."));
            status(QString());
            return;
        }
        const QString id = limparId(BuscaValorJSON(resposta, QStringLiteral("id")));
        // An empty, "0" or null id names no company and is never stored.
        if (!idValido(id)) {
            avisar(id.isEmpty() ? QStringLiteral("Empresa não cadastrada no servidor, VERIFIQUE!")
                                : QStringLiteral("Empresa não encontrada no servidor."));
            status(QString());
            return;
        }
        if (idGravavel(QStringLiteral("da empresa"), id))
            db.execCommitted(QStringLiteral("UPDATE EMPRESA SET FV_IDEMPRESA = :ID"), {{"ID", id}});
        if (!idValido(idEmpresa))
            idEmpresa = id;
        status(QString());
    } catch (const std::exception &e) {
        log_.except(QString::fromUtf8(e.what()));
        avisar(QStringLiteral("Empresa não cadastrada no servidor, VERIFIQUE!"));
        status(QString());
    }
}

QString Exportacao::BuscaTipoPV(const QString &empresa)
{
    if (!tipoPv_.isEmpty())
        return tipoPv_;
    QString texto = web_.GetInfor(web_.phpUrl(
        QStringLiteral("api_busca_forpgto.php"),
        {{QStringLiteral("funcao"), QStringLiteral("get_buscaforpgto")}, {QStringLiteral("empresa"), empresa}}));
    if (web_.ultimoGetFalhou()) {
        // Down or refusing: asked again next cycle; not a company the service does not know.
        log_.tela(QStringLiteral(
            "Tabela de preço: serviço da força de vendas indisponível; nova tentativa no próximo ciclo."));
        return {};
    }
    texto.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const QString id = limparId(BuscaValorJSON(texto.trimmed(), QStringLiteral("id")));
    // Only a usable id is kept, so a later cycle asks again; the message is shown once per run.
    if (idValido(id) && soDigitos(id)) {
        tipoPv_ = id;
        return id;
    }
    if (!avisoTipoPv_) {
        avisoTipoPv_ = true;
        avisar(QStringLiteral("Empresa não encontrada no servidor."));
    }
    return {};
}

QString Exportacao::BuscaIdFuncionario(const QString &codigo, const QString &empresa)
{
    db::Database &db = dm_.database();
    const auto row = db.lookupRow(QStringLiteral("SELECT ID_SERVER_FV FROM FUNCION WHERE CODIGO = :CODIGO"),
                                  {{"CODIGO", db::Value(codigo.toInt())}});
    if (row && idValido(row->text(QStringLiteral("ID_SERVER_FV"))))
        return limparId(row->text(QStringLiteral("ID_SERVER_FV")));

    QString texto = web_.GetInfor(web_.phpUrl(QStringLiteral("api_busca_idfunc.php"),
                                              {{QStringLiteral("funcao"), QStringLiteral("get_buscaidfunc")},
                                               {QStringLiteral("empresa"), empresa},
                                               {QStringLiteral("codusuario"), codigo}}));
    texto.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    texto = texto.trimmed();
    if (texto.isEmpty())
        return {};
    const QString id = limparId(BuscaValorJSON(texto, QStringLiteral("id")));
    // "0" (an unreadable reply) and null are no salesperson: never stored.
    if (!idValido(id))
        return {};
    if (idGravavel(QStringLiteral("do vendedor %1").arg(codigo), id))
        db.execCommitted(QStringLiteral("UPDATE FUNCION SET ID_SERVER_FV = :ID WHERE CODIGO = :CODIGO"),
                         {{"ID", id}, {"CODIGO", db::Value(codigo.toInt())}});
    return id;
}

bool Exportacao::enviarLote(const QString &url, const QString &corpo)
{
    web_.enviaAPI(url, corpo, QStringLiteral("POST"));
    const RestResponse &r = web_.RESTResponse1_POST();
    const bool aceito = r.ErrorMessage.isEmpty() && r.StatusCode > 0 && r.StatusCode < 400;
    if (!aceito)
        log_.except(QStringLiteral("lote não aceito (%1) em %2; será enviado de novo no próximo ciclo")
                        .arg(r.StatusCode)
                        .arg(url.section(QLatin1Char('?'), 0, 0)));
    return aceito;
}

bool Exportacao::enviarEmLotes(const QStringList &objetos, int tamanho, const QString &url,
                               const std::function<QString(int)> &mensagem, ExportacaoView::Barra barra,
                               const std::function<void(int)> &aoGerar)
{
    int proximo = 0;
    return enviarEmLotes(
        int(objetos.size()),
        [&](QString &objeto) {
            if (proximo >= objetos.size())
                return false;
            objeto = objetos.at(proximo++);
            return true;
        },
        tamanho, url, mensagem, barra, aoGerar);
}

bool Exportacao::enviarEmLotes(int total, const std::function<bool(QString &)> &proximo, int tamanho,
                               const QString &url, const std::function<QString(int)> &mensagem,
                               ExportacaoView::Barra barra, const std::function<void(int)> &aoGerar)
{
    // Only the batch being filled is held: the objects are made as the rows are read and sent a batch at
    // a time, however large the catalogue.
    bool tudoAceito = true;
    QString buffer = QStringLiteral("[");
    int lote = 0;
    QString objeto, seguinte;
    bool ha = proximo(objeto);
    for (int i = 0; ha; ++i) {
        if (aoGerar)
            aoGerar(i);
        if (lote > 0)
            buffer += QLatin1Char(',');
        buffer += objeto;
        ++lote;
        seguinte.clear();
        ha = proximo(seguinte);
        if (lote == tamanho || !ha) {
            buffer += QLatin1Char(']');
            log_.tela(mensagem(i + 1));
            tudoAceito = enviarLote(url, buffer) && tudoAceito;
            buffer = QStringLiteral("[");
            lote = 0;
            // The program is ending: the rest is sent by the next run (the export mark stays).
            if (os::quitRequested())
                return false;
        }
        progresso(barra, i + 1, std::max(total, i + 1));
        if ((i & 63) == 0)
            deixarJanela();
        std::swap(objeto, seguinte);
    }
    return tudoAceito;
}

bool Exportacao::At_CLIENTES()
{
    if (view_.mostrarExportar)
        view_.mostrarExportar();
    log_.tela(QStringLiteral("At Cliente - Posição codigo 2096 **"));
    log_.progresso(QStringLiteral(" ** At Cliente - Posição codigo 2096 **"));

    QString marcaAtual = marca(kMarcaCliente, kDescCliente);
    const QString marcaTrob = marca(kMarcaTrobCliente, kDescTrobCliente);
    const bool todos = RBTodos && modoSuporte;
    if (marcaAtual == marcaTrob && marcaAtual != QLatin1String(kMarcaTodosClientes) && !RBTodos)
        return true;

    QString novaMarca;
    if (marcaAtual == QLatin1String("0") || marcaAtual.isEmpty()) {
        novaMarca = log_.agora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        marcaAtual = QString::fromLatin1(kMarcaInicial);
        gravarMarca(kMarcaTrobCliente, kDescTrobCliente, QString::fromLatin1(kMarcaTodosClientes));
    } else {
        novaMarca = marcaTrob;
    }
    const bool semFiltro = todos || marcaAtual == QLatin1String(kMarcaTodosClientes);
    std::optional<QDateTime> desde;
    if (!semFiltro) {
        desde = lerMarca(marcaAtual);
        if (!desde)
            throw std::runtime_error(("marca de clientes ilegível: " + marcaAtual).toStdString());
    }

    db::Database &db = dm_.database();
    std::vector<QString> vendedores;
    {
        auto c =
            db.lookup(QStringLiteral("SELECT CODIGO FROM FUNCION WHERE CARGO = 'FORÇA VEND' OR CARGO = 'VENDEDOR'"));
        while (c.next())
            vendedores.push_back(c.text(QStringLiteral("CODIGO")));
    }

    bool tudoAceito = true;
    for (const QString &codfunc : vendedores) {
        const QString idServer = BuscaIdFuncionario(codfunc, idEmpresa);
        if (idServer.isEmpty())
            continue;
        if (!automatico())
            status(QStringLiteral("Buscando clientes..."));
        QString sql = QStringLiteral(
            "SELECT c.CODIGO, c.NOME, c.APELIDO, c.CPF, c.RG, c.EMAIL, c.ENDERECO, c.BAIRRO, c.CIDADE, c.CEP, "
            "c.ESTADO, c.NUM_END, c.TELEFONE, c.CELULAR, c.DESATIVAR, c.NOMECONTATO, c.OBS, c.DATAALT "
            "FROM SERTOR s JOIN LOCAL l ON l.codsetor = s.codigo JOIN CLIENTES c ON c.codlocal = l.codigo "
            "WHERE s.codfunc = :CODFUNC");
        db::Params params{{"CODFUNC", db::Value(codfunc.toInt())}};
        if (desde) {
            sql += QStringLiteral(" AND c.DATAALT >= :DESDE");
            params.push_back({"DESDE", db::Value(*desde)});
        }
        sql += QStringLiteral(" ORDER BY s.codfunc, c.CODIGO");

        QStringList objetos, rotulos;
        auto c = db.lookup(sql, params);
        while (c.next()) {
            objetos << QString::fromStdString(objetoCliente(c.row(), settings_).dump());
            rotulos << c.text(QStringLiteral("CODIGO")) + QLatin1Char('-') + c.text(QStringLiteral("NOME"));
        }
        const QString url = web_.restUrl({QStringLiteral("clientes"), idServer});
        tudoAceito = enviarEmLotes(
                         objetos, kLoteClientes, url,
                         [](int n) { return QStringLiteral("Aguarde enviando até... %1 clientes").arg(n); },
                         ExportacaoView::Cliente,
                         [&](int i) {
                             if (!automatico())
                                 status(QStringLiteral("Gerando dados do Clientes...") + rotulos.at(i));
                         }) &&
                     tudoAceito;
        status(QString());
    }
    if (tudoAceito)
        gravarMarca(kMarcaCliente, kDescCliente, novaMarca);
    else
        log_.except(QStringLiteral("clientes: marca mantida, lotes recusados serão reenviados"));
    return tudoAceito;
}

bool Exportacao::At_PRODUTOS()
{
    if (view_.mostrarExportar)
        view_.mostrarExportar();
    log_.tela(QStringLiteral("At Produto - Posição codigo 2332 **"));
    log_.progresso(QStringLiteral("At Produto Posição codigo 2332 **"));

    QString marcaAtual = marca(kMarcaProduto, kDescProduto);
    const QString marcaTrob = marca(kMarcaTrobProduto, kDescTrobProduto);
    const QString comparada =
        marcaAtual == QLatin1String("0") && marcaTrob == QLatin1String("0") ? QStringLiteral("1") : marcaAtual;
    if (comparada == marcaTrob && RBTodos)
        return true;

    const QString inicio = log_.agora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString novaMarca;
    if (marcaAtual == QLatin1String("0") || marcaAtual.isEmpty()) {
        novaMarca = inicio;
        marcaAtual = QString::fromLatin1(kMarcaInicial);
    } else if (marcaTrob == QLatin1String("0") || marcaTrob.trimmed().isEmpty()) {
        // The ERP keeps no product mark: copying it would put the mark back to "none", and the next cycle
        // would send the whole catalogue again. The mark moves on to this run's start instead.
        novaMarca = inicio;
    } else {
        novaMarca = marcaTrob;
    }
    const auto desde = lerMarca(marcaAtual);
    if (!desde)
        throw std::runtime_error(("marca de produtos ilegível: " + marcaAtual).toStdString());
    const bool todos = RBTodos && modoSuporte;

    if (!automatico())
        status(QStringLiteral("Analisando dados de Produto"));
    db::Database &db = dm_.database();
    // "Todos" sends every active product; a NULL DESATIVA is active.
    const QString filtro = todos ? QStringLiteral("WHERE DESATIVA IS NULL OR DESATIVA <> 'SIM'")
                                 : QStringLiteral("WHERE DATAATUALIZACAO > :DESDE");
    const db::Params params = todos ? db::Params{} : db::Params{{"DESDE", db::Value(*desde)}};
    const auto contagem = db.lookupRow(QStringLiteral("SELECT COUNT(*) AS N FROM PRODUTO ") + filtro, params);
    const int total = contagem ? contagem->integer(QStringLiteral("N")) : 0;
    auto c = db.lookup(QStringLiteral("SELECT codigo, descricao, ref, est1, codigobarra, FABRICANTE, local, DESATIVA "
                                      "FROM PRODUTO ") +
                           filtro + QStringLiteral(" ORDER BY codigo"),
                       params);
    QString descricao;
    bool tudoAceito = enviarEmLotes(
        total,
        [&](QString &objeto) {
            if (!c.next())
                return false;
            objeto = QString::fromStdString(objetoProduto(c.row()).dump());
            descricao = c.text(QStringLiteral("descricao"));
            return true;
        },
        kLoteProdutos, web_.restUrl({QStringLiteral("produtos"), idEmpresa}),
        [total](int) { return QStringLiteral("Aguarde enviando até... %1 produtos").arg(total); },
        ExportacaoView::Produto,
        [&](int) {
            if (!automatico())
                status(QStringLiteral("Gerando Produtos... ") + descricao);
        });
    status(QString());

    tudoAceito = At_PRECO(*desde) && tudoAceito;
    At_DESATIVADOS(*desde);

    if (tudoAceito)
        gravarMarca(kMarcaProduto, kDescProduto, novaMarca);
    else
        log_.except(QStringLiteral("produtos: marca mantida, lotes recusados serão reenviados"));
    return tudoAceito;
}

bool Exportacao::At_PRECO(const QDateTime &marca)
{
    log_.tela(QStringLiteral(" At Preco Posição codigo 2410 **"));
    log_.progresso(QStringLiteral("At Preco Posição codigo 2410 **"));
    try {
        const QString id = limparId(tipoPv_);
        // Without a price table there is nothing valid to send; the product mark stays so the prices go
        // out once the id is known.
        if (!idValido(id) || !soDigitos(id)) {
            log_.tela(
                QStringLiteral("Enviando Preço... tabela de preço do servidor desconhecida, preços não enviados"));
            log_.doSaveLog(
                QStringLiteral("Enviando Preço... tabela de preço do servidor desconhecida, preços não enviados"));
            return false;
        }
        if (!automatico())
            status(QStringLiteral("Analisando dados de Produto"));
        QString sql = QStringLiteral("SELECT codigo, pvenda, DESC_FORCA_VENDA FROM PRODUTO "
                                     "WHERE (DESATIVA = '' OR DESATIVA IS NULL OR DESATIVA = 'NAO')");
        db::Params params;
        if (!(RBTodos && modoSuporte)) {
            sql += QStringLiteral(" AND DATAATUALIZACAO > :DESDE");
            params.push_back({"DESDE", db::Value(marca)});
        }
        const auto contagem =
            dm_.database().lookupRow(QStringLiteral("SELECT COUNT(*) AS N FROM (") + sql + QStringLiteral(")"), params);
        const int total = contagem ? contagem->integer(QStringLiteral("N")) : 0;
        sql += QStringLiteral(" ORDER BY codigo");
        auto c = dm_.database().lookup(sql, params);
        const bool aceito = enviarEmLotes(
            total,
            [&](QString &objeto) {
                if (!c.next())
                    return false;
                objeto = objetoPreco(c.row(), id);
                return true;
            },
            kLotePrecos, web_.restUrl({QStringLiteral("tabelas_pv"), idEmpresa}),
            [total](int) { return QStringLiteral("Aguarde enviando até... %1 preços").arg(total); },
            ExportacaoView::Preco);
        status(QString());
        return aceito;
    } catch (const std::exception &e) {
        const QString m = QStringLiteral("Enviando Preço... ") + QString::fromUtf8(e.what());
        log_.tela(m);
        log_.doSaveLog(m);
        status(QString());
        return false;
    }
}

void Exportacao::At_DESATIVADOS(const QDateTime &marca)
{
    try {
        std::vector<QString> codigos;
        {
            auto c = dm_.database().lookup(
                QStringLiteral("SELECT codigo FROM PRODUTO WHERE DESATIVA = 'SIM' AND DATAATUALIZACAO > :DESDE "
                               "ORDER BY codigo"),
                {{"DESDE", db::Value(marca)}});
            while (c.next())
                codigos.push_back(c.text(QStringLiteral("codigo")));
        }
        const int total = int(codigos.size());
        for (int i = 0; i < total && !os::quitRequested(); ++i) {
            try {
                web_.GetInfor(web_.phpUrl(QStringLiteral("api_desatprod.php"),
                                          {{QStringLiteral("funcao"), QStringLiteral("get_desatprod")},
                                           {QStringLiteral("empresa"), idEmpresa},
                                           {QStringLiteral("codproduto"), codigos[size_t(i)]}}));
            } catch (const std::exception &) {
                // one product's report failing does not stop the others
            }
            progresso(ExportacaoView::Produto, i + 1, total);
        }
    } catch (const std::exception &) {
    }
    progresso(ExportacaoView::Produto, 0, 100);
}

void Exportacao::BTAtualizarDataClick()
{
    db::Database &db = dm_.database();
    const QDateTime agora = log_.agora();
    try {
        db.execCommitted(QStringLiteral("UPDATE TAB_AUXILIAR SET VAL_RETORNO = :VALOR WHERE TITULO = :TITULO"),
                         {{"VALOR", agora.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))},
                          {"TITULO", QString::fromLatin1(kMarcaCliente)}});
    } catch (const std::exception &e) {
        log_.except(QString::fromUtf8(e.what()));
    }
    try {
        db.execCommitted(QStringLiteral("UPDATE CLIENTES SET DATAALT = :AGORA"), {{"AGORA", db::Value(agora)}});
    } catch (const std::exception &) {
    }
    try {
        db.execCommitted(QStringLiteral("UPDATE PRODUTO SET DATAATUALIZACAO = :AGORA"), {{"AGORA", db::Value(agora)}});
    } catch (const std::exception &) {
    }
}

} // namespace salesforce
