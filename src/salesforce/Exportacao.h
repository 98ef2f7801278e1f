#pragma once
// The master-data export of the synchronisation cycle: customers per salesperson, products, prices and
// deactivations go to the sales-force services in JSON batches; TAB_AUXILIAR keeps how far each went.
// A mark moves on only when every batch of its run was accepted, so a failed batch is sent again next cycle.
#include "salesforce/JsonText.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db
{
class Row;
}

namespace salesforce
{

class TDM;
class WebTransport;
class Log;
struct TramSettings;

// Mark titles and the special values of the export.
inline constexpr char kMarcaCliente[] = "FV_DTSIC_CLIENTE";
inline constexpr char kMarcaTrobCliente[] = "DT_ULTTROB_CLI";
inline constexpr char kMarcaProduto[] = "FV_DTSIC_PRODUTO";
inline constexpr char kMarcaTrobProduto[] = "DT_ULTTROB_PROD";
inline constexpr char kMarcaTodosClientes[] = "01.01.1001 01:00:00";
inline constexpr char kMarcaInicial[] = "01.12.2023 18:09:54";
inline constexpr char kMarcaPrimeiraSinc[] = "01.01.2025 00:00:00";

inline constexpr int kLoteClientes = 200;
inline constexpr int kLoteProdutos = 200;
inline constexpr int kLotePrecos = 100;

// A server id that names nothing: empty, "0" or "null" (quotes and blanks around it ignored).
bool idValido(const QString &id);
// The id as the service wrote it, without quotes and blanks.
QString limparId(const QString &id);
// A mark text read as a moment: yyyy-mm-dd, yyyy.mm.dd, dd.mm.yyyy or dd/mm/yyyy, with hh:mm:ss.
std::optional<QDateTime> lerMarca(const QString &marca);

// The JSON objects of a batch, from a row of the export's selections (compact, keys in wire order).
Json objetoCliente(const db::Row &row, const TramSettings &settings);
Json objetoProduto(const db::Row &row);
// Price object text: the numbers stay bare and keep two decimals with a point ("1234.50").
// `idTipoPv` must be a whole number.
QString objetoPreco(const db::Row &row, const QString &idTipoPv);
// "###0.00" with a decimal point.
QString valorPonto(const db::Row &row, const QString &field);

// What the export tab shows. Each hook is optional.
struct ExportacaoView {
    enum Barra { Cliente, Produto, Preco };
    enum Memo { Clientes, Produtos, Precos, Retorno };
    std::function<void(const QString &)> status;                   // status window; empty closes it
    std::function<void(Barra, int posicao, int maximo)> progresso; // label shows maximo - posicao
    std::function<void(Memo)> limparMemo;
    std::function<void()> mostrarExportar;  // show the tab "Enviar Servidor"
    std::function<void()> esconderExportar; // hide it (outside support mode)
    std::function<void()> mostrarSinc;      // show the tab "Sincronizar"
};

class Exportacao
{
public:
    Exportacao(TDM &dm, WebTransport &web, Log &log, const TramSettings &settings);

    void setView(ExportacaoView view) { view_ = std::move(view); }

    // The choices of the export tab.
    bool CBClientes = true;
    bool CBProduto = true;
    bool modoSuporte = false;    // support mode (the group "Modo Suporte ATIVADO" is visible)
    bool RBTodos = false;        // "Todos"; otherwise "Por Data de alteração"
    bool RBPrimeiraSinc = false; // "Primeira Sincronização"; choosing it also chooses "Todos"
    void RBPrimeiraSincClick()
    {
        RBPrimeiraSinc = true;
        RBTodos = true;
    }

    // The company server id (EMPRESA.FV_IDEMPRESA), shared with the order work.
    QString idEmpresa;

    // The export step (button "Enviar Servidor" and the cycle).
    void Button9Click();
    // Marks every customer and product as changed now (no confirmation here: the window asks).
    void BTAtualizarDataClick();
    // Asks before the mass update of change dates; true when confirmed.
    static bool confirmarAtualizacao();

    void BuscaIdEmpresa();
    QString BuscaTipoPV(const QString &empresa);
    QString BuscaIdFuncionario(const QString &codigo, const QString &empresa);
    // Each returns false when a batch was not accepted (its mark then stays).
    bool At_CLIENTES();
    bool At_PRODUTOS();
    bool At_PRECO(const QDateTime &marca);
    void At_DESATIVADOS(const QDateTime &marca);

    // Price-table type id kept for the run (only a usable id is kept).
    const QString &tipoPv() const { return tipoPv_; }

private:
    bool automatico() const;
    // A message for the operator: a box when a button started the work, the screen log and the log file
    // during the automatic cycle.
    void avisar(const QString &texto);
    void status(const QString &texto);
    // Whether an id the service sent fits its column (EMPRESA.FV_IDEMPRESA, FUNCION.ID_SERVER_FV); when it
    // does not, the reason goes to the screen log and the log file and the id is not stored.
    bool idGravavel(const QString &deQuem, const QString &id);
    void progresso(ExportacaoView::Barra barra, int posicao, int maximo);
    QString marca(const char *titulo, const QString &descricao);
    void gravarMarca(const char *titulo, const QString &descricao, const QString &valor);
    // Sends one batch; true when the service accepted it.
    bool enviarLote(const QString &url, const QString &corpo);
    // Runs the batching rule over the objects; false when a batch was not accepted.
    // `mensagem` gets the number of records read so far.
    bool enviarEmLotes(const QStringList &objetos, int tamanho, const QString &url,
                       const std::function<QString(int lidos)> &mensagem, ExportacaoView::Barra barra,
                       const std::function<void(int)> &aoGerar = {});
    // The same, with the objects made one at a time by `proximo` (false when there are no more); `total`
    // is only for the progress bar.
    bool enviarEmLotes(int total, const std::function<bool(QString &)> &proximo, int tamanho, const QString &url,
                       const std::function<QString(int)> &mensagem, ExportacaoView::Barra barra,
                       const std::function<void(int)> &aoGerar = {});

    TDM &dm_;
    WebTransport &web_;
    Log &log_;
    const TramSettings &settings_;
    ExportacaoView view_;
    QString tipoPv_;
    bool avisoTipoPv_ = false;
};

} // namespace salesforce
