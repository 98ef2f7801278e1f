#include "salesforce/Pedidos.h"

#include "platform/db/Error.h"
#include "platform/os/QuitSignals.h"
#include "platform/text/Format.h"
#include "salesforce/SincRegras.h"
#include "salesforce/TDM.h"
#include "salesforce/WebTransport.h"

#include <limits>

namespace salesforce
{

namespace
{

const QString kScript = QStringLiteral("api_pedido.php");
const QString kTituloMarca = QStringLiteral("FV_DTSIC_PEDIDO");
const QString kDescricaoMarca = QStringLiteral("ATUALIZAÇÃO PEDIDO FV");

} // namespace

Pedidos::Pedidos(TDM &dm, WebTransport &web, Log &log) : dm_(dm), web_(web), log_(log), grava_(dm) {}

bool Pedidos::automatico() const
{
    return web_.automatico();
}

void Pedidos::status(const QString &texto)
{
    // The unattended cycle shows no status texts.
    if (automatico() && !texto.isEmpty())
        return;
    if (view_.status)
        view_.status(texto);
    else
        dm_.Status(texto);
}

void Pedidos::memoPedido(const QString &texto)
{
    if (!automatico() && view_.memoPedido)
        view_.memoPedido(texto);
}

int Pedidos::ContaPedidos(const QString &empresa)
{
    contagemFalhou_ = false;
    log_.tela(QStringLiteral("Verifica se tem pedido ID da Empresa =") + empresa);
    if (empresa.trimmed().isEmpty())
        return 0;
    QString resposta =
        web_.GetInfor(web_.phpUrl(kScript, {{QStringLiteral("funcao"), QStringLiteral("get_VerifPedido")},
                                            {QStringLiteral("empresa"), empresa.trimmed()}}));
    contagemFalhou_ = web_.ultimoGetFalhou();
    resposta.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    QString valor = BuscaValorJSON(resposta.trimmed(), QStringLiteral("contped"));
    valor = valor.remove(QLatin1Char('"')).trimmed();
    if (valor.isEmpty() || valor == QLatin1String("null"))
        return 0;
    const auto n = text::parseInteger(valor);
    if (!n || *n < 0 || *n > std::numeric_limits<int>::max()) {
        // A count that is not a whole number counts as none; the check ends quietly.
        log_.except(QStringLiteral("Conta Pedidos: '") + valor + QStringLiteral("' não é um número inteiro"));
        return 0;
    }
    const int count = int(*n);
    if (count > 0)
        log_.tela(QStringLiteral("Conta Pedidos não importados = ") + QString::number(count));
    return count;
}

void Pedidos::VerificarPedidos()
{
    log_.tela(log_.dataHora() + QStringLiteral(" ** Verificando Pedidos **"));
    log_.progresso(QStringLiteral("Verificando Pedidos"));
    if (ContaPedidos(idEmpresa) == 0) {
        // A count the service did not give is not "no orders": the reason is in the log already.
        const QString texto = contagemFalhou_ ? QStringLiteral(" ** Falha ao consultar os pedidos: o serviço não "
                                                               "respondeu; nova tentativa no próximo ciclo **")
                                              : QStringLiteral(" ** Sem Pedido **");
        log_.tela(log_.dataHora() + texto);
        if (contagemFalhou_)
            log_.doSaveLog(texto);
        else
            log_.progresso(texto);
        return; // the grids keep what they show
    }
    status(QStringLiteral("Buscando Pedidos, aguarde"));
    pedidos_.clear();
    linhaAtual_ = 0;
    if (view_.gradePedidos)
        view_.gradePedidos();
    log_.progresso(QStringLiteral(" ** Buscando Pedidos - Posição codigo 221 **"));
    memoPedido(QString());

    QString armazenada = QStringLiteral("0");
    dm_.Verif_TabAuxiliar(kTituloMarca, kDescricaoMarca, armazenada, QStringLiteral("BUSCAR"), marcaEnviada_);
    novaMarca_ = formatarMarca(log_.agora());
    QString enviar = marcaParaEnviar(armazenada);
    if (retroativo) {
        if (const auto antes = marcaRetroativa(enviar, diasRetroativo))
            enviar = *antes;
        else
            log_.except(QStringLiteral("Marca de sincronização sem data: '") + enviar +
                        QStringLiteral("' (enviada como está)"));
    }
    marcaEnviada_ = enviar;

    log_.progresso(QStringLiteral("Enviou get na url"));
    const bool ok = web_.enviaAPI(web_.phpUrl(kScript, {{QStringLiteral("funcao"), QStringLiteral("get_pedido")},
                                                        {QStringLiteral("codemp"), idEmpresa.trimmed()},
                                                        {QStringLiteral("datasinc"), enviar}}),
                                  QString(), QStringLiteral("GET"));
    memoPedido(ok ? web_.RESTResponse1_POST().JSONText : QString());
    if (ok && web_.RESTResponse1_POST().Content.trimmed().isEmpty())
        log_.except(QStringLiteral("Lista de pedidos: o serviço respondeu sem conteúdo, mas contou pedidos não "
                                   "importados; nova tentativa no próximo ciclo"));
    Alimentar_DBGrid(ok ? web_.RESTResponse1_POST().Content : QString());
    CarregaItensPedido(pedidos_.empty() ? QString() : pedidos_.front().id);

    status(QString());
    log_.tela(QStringLiteral("Finalizou Buscando Pedidos - Posição codigo 2098 **"));
    log_.progresso(QStringLiteral(" ** Finalizou Buscando Pedidos - Posição codigo 2098 **"));
}

void Pedidos::Alimentar_DBGrid(const QString &resposta)
{
    auto leitura = lerPedidos(resposta);
    if (!leitura.ok && !resposta.trimmed().isEmpty())
        log_.except(QStringLiteral("Lista de pedidos: ") + leitura.erro);
    for (PedidoLinha &p : leitura.linhas) {
        if (p.importado == QLatin1String("1") || grava_.pedidoNoMov(p.id))
            p.imp = QStringLiteral("1");
    }
    pedidos_ = std::move(leitura.linhas);
    linhaAtual_ = 0;
    if (view_.gradePedidos)
        view_.gradePedidos();
}

std::optional<std::vector<ItemLinha>> Pedidos::CarregaItensPedido(const QString &idPedido)
{
    itens_.clear();
    if (view_.gradeItens)
        view_.gradeItens();
    if (idPedido.trimmed().isEmpty())
        return std::nullopt;
    const bool ok = web_.enviaAPI(web_.phpUrl(kScript, {{QStringLiteral("funcao"), QStringLiteral("get_ped_item")},
                                                        {QStringLiteral("pedido"), idPedido.trimmed()}}),
                                  QString(), QStringLiteral("GET"));
    memoPedido(ok ? web_.RESTResponse1_POST().JSONText : QString());
    auto leitura = lerItens(ok ? web_.RESTResponse1_POST().Content : QString());
    if (!leitura.ok) {
        log_.except(QStringLiteral("Itens do pedido ") + idPedido + QStringLiteral(": ") + leitura.erro);
        return std::nullopt;
    }
    itens_ = std::move(leitura.linhas);
    if (view_.gradeItens)
        view_.gradeItens();
    return itens_;
}

bool Pedidos::enviarMarcaImportado(const QString &idPedido)
{
    return web_.enviaAPI(web_.phpUrl(kScript, {{QStringLiteral("funcao"), QStringLiteral("get_pedido")},
                                               {QStringLiteral("pedido"), idPedido.trimmed()}}),
                         QString(), QStringLiteral("GET"));
}

void Pedidos::reenviarMarcaImportado(const QString &idPedido)
{
    if (!marcaAceita_.contains(idPedido) && enviarMarcaImportado(idPedido))
        marcaAceita_.insert(idPedido);
}

void Pedidos::marcarImportado(const QString &idPedido)
{
    // The rows stay until the next list arrives: the stored order shows as imported at once.
    bool mudou = false;
    for (PedidoLinha &p : pedidos_) {
        if (p.id == idPedido && p.imp != QLatin1String("1")) {
            p.imp = QStringLiteral("1");
            mudou = true;
        }
    }
    if (mudou && view_.gradePedidos)
        view_.gradePedidos();
}

bool Pedidos::importarUm(const PedidoLinha &pedido)
{
    try {
        const auto itens = CarregaItensPedido(pedido.id);
        if (!itens)
            throw std::runtime_error(
                (QStringLiteral("Pedido ") + pedido.id + QStringLiteral(" não importado: itens não recebidos"))
                    .toStdString());
        const int numero = grava_.gravar(pedido, *itens, log_.agora(), [&](int numero, const QString *codigo) {
            if (!codigo) {
                status(QStringLiteral("Aguarde gravando dados MOV"));
                const QString linha =
                    QStringLiteral("ZUK: ") + QString::number(numero) + QStringLiteral(" Pedido: ") + pedido.id;
                log_.tela(linha);
                log_.doSaveLog(QStringLiteral("- ") + linha);
            } else {
                log_.tela(QStringLiteral("Item codigo: ") + *codigo);
                log_.doSaveLog(QStringLiteral("Item codigo:  ") + *codigo);
                status(QStringLiteral("Aguarde - gravando dados MOVPROD: ") + *codigo);
            }
        });
        status(QString());
        recusas_.remove(pedido.id);
        if (numero == 0) {
            // Stored by another instance while this one was getting the items.
            log_.tela(QStringLiteral("Pedido ") + pedido.id + QStringLiteral(" já importado"));
            marcarImportado(pedido.id);
            reenviarMarcaImportado(pedido.id);
            return false;
        }
        marcarImportado(pedido.id);
        // Only a stored order is reported to the service, and only then does the mark move.
        if (enviarMarcaImportado(pedido.id)) {
            marcaAceita_.insert(pedido.id);
            QString resultado;
            dm_.Verif_TabAuxiliar(kTituloMarca, kDescricaoMarca, resultado, QStringLiteral("ADICIONAR"), novaMarca_);
        }
        return true;
    } catch (const db::Error &e) {
        log_.except(e.message());
        status(QString());
        if (e.isConnectionLost())
            throw; // no point in trying the next orders
        return false;
    } catch (const PedidoInvalido &e) {
        status(QString());
        recusar(pedido.id, QString::fromUtf8(e.what()));
        return false;
    } catch (const std::exception &e) {
        log_.except(QString::fromUtf8(e.what()));
        status(QString());
        return false;
    }
}

void Pedidos::recusar(const QString &idPedido, const QString &motivo)
{
    // The same order is refused again every cycle until somebody mends it: the window says it once, the
    // log file once a day, so the reason stays visible without burying everything else.
    const QString linha = QStringLiteral("Pedido ") + idPedido + QStringLiteral(" recusado: ") + motivo;
    const QDate hoje = log_.agora().date();
    Recusa &r = recusas_[idPedido];
    if (r.motivo != motivo) {
        r.motivo = motivo;
        r.registrado = QDate();
        log_.tela(linha);
    }
    if (r.registrado != hoje) {
        r.registrado = hoje;
        log_.doSaveLog(QStringLiteral(" Except: ") + linha);
    }
}

void Pedidos::Importar_Pedido(const QString &tipo)
{
    if (tipo != QLatin1String("TODOS"))
        return;
    status(QStringLiteral("Importando Pedido..."));
    const std::vector<PedidoLinha> lista = pedidos_; // the check at the end rebuilds the rows
    for (const PedidoLinha &pedido : lista) {
        // The program is ending: the order being written was written whole; the next one waits for the next
        // run.
        if (os::quitRequested()) {
            status(QString());
            return;
        }
        if (pedido.id.isEmpty())
            continue; // an object without an order id is nothing to import
        status(QStringLiteral("Montando ZUK ") + pedido.id);
        if (pedido.importado == QLatin1String("1"))
            continue;
        // Whatever column 9 says: an order already stored is never written twice. The service still lists
        // it as new (it lost the mark), so it is told again, once.
        if (pedido.imp == QLatin1String("1") || grava_.pedidoNoMov(pedido.id)) {
            reenviarMarcaImportado(pedido.id);
            continue;
        }
        importarUm(pedido);
    }
    status(QString());
    VerificarPedidos();
    status(QString());
}

} // namespace salesforce
