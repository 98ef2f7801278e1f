#pragma once
// Customer selection: the look-ups behind the header customer field (EDCLIENTE) and the closing tab's name
// and code fields (EditCliNome, EDCodCliente), and what a choice leaves in the sale (locality, sector,
// keep-promotion mark). No widgets: the bindings copy the results into the fields.
#include "platform/db/Value.h"
#include "sale/SaleMessage.h"
#include "sale/SaleSettings.h"
#include <QString>
#include <exception>
#include <optional>
#include <vector>

namespace db
{
class Database;
}

namespace sale
{

struct SaleSession;

// One CLIENTES row as the customer list shows it.
struct ClienteRow {
    QString codigo;
    QString nome;
    QString razsocial;
    QString perfil;
    QString telefone;
    QString codlocal;
    QString endereco;
    QString cpf;
    QString bloquear;
    QString obs;
    QString obs1;
    QString obs2;
    QString obs3;
    QString obsbloq;

    bool bloqueado() const { return bloquear.trimmed() == QLatin1String("BLOQUEADO"); }
    // The notes area under the list: BLOQUEAR and OBSBLOQ on one line, then OBS to OBS3.
    QStringList notas() const;
};

// What the closing tab's Enter (or a look-up of the header) decided.
enum class AcaoCliente {
    Nada,        // nothing to do (an empty text)
    VendaRapida, // "0": the sale goes on without a customer ("Avançar" runs)
    Escolhido,   // `cliente` found by its code: the fields take it
    Lista,       // `lista` to choose from; the first row is the customer until a choice
    SemCliente,  // nothing found and ZUK_VD_SEMCLI lets the sale go on: customer "0"
    Ficar,       // nothing found: the operator stays on the field (`mensagens` say why)
    Erro,        // a look-up failed: `erro` goes to the central handler, the fields keep what they had
};

struct ResultadoCliente {
    AcaoCliente acao = AcaoCliente::Nada;
    std::optional<ClienteRow> cliente;
    QString setor; // codsetor of the customer's locality
    std::vector<ClienteRow> lista;
    std::vector<SaleMessage> mensagens;
    QString erro;
    std::exception_ptr falha; // the failure behind `erro`, as raised (a lost connection stays one)
};

class CustomerSearch
{
public:
    explicit CustomerSearch(db::Database &db) : db_(db) {}

    // A text that reads as a 32-bit signed whole number.
    static std::optional<qint32> numeroInteiro(const QString &texto);
    // Deactivation: `soNao` keeps DESATIVAR 'NAO' or empty; otherwise anything but 'SIM'.
    std::optional<ClienteRow> porCodigo(qint32 codigo, bool soNao = false);
    // Whatever the deactivation mark (leaving the name field).
    std::optional<ClienteRow> porCodigoTodos(qint32 codigo);
    // NOME or RAZSOCIAL containing the text, active ones, by NOME (the header field's list).
    std::vector<ClienteRow> porNomeContendo(const QString &texto, int max = 500);
    // NOME starting with the text (closing tab), active ones, by NOME.
    std::vector<ClienteRow> porNomeInicio(const QString &texto, int max = 500);
    // CPF or CNPJ equal to the text, written with or without punctuation.
    std::vector<ClienteRow> porCpf(const QString &texto);
    // codsetor of the locality; empty for an empty or unknown locality.
    QString setor(const QString &codlocal);

    // Header field EDCLIENTE, each key release: a code takes that customer; a name lists the customers.
    ResultadoCliente teclaCabecalho(const QString &texto);
    // Closing tab, Enter in EditCliNome or EDCodCliente. `codCabecalho` is EDCodcli (searched first when
    // not empty). ZUK_VD_SEMCLI "NAO" or missing keeps the operator on the field when nothing is found.
    ResultadoCliente enterFechamento(const QString &texto, const QString &codCabecalho, const SaleSwitches &switches);

    // A choice made: the customer's locality and sector into the sale; the keep-promotion mark ("S" for a
    // VIP customer) is returned for CBResPromo.
    static QString aplicar(SaleSession &s, const ClienteRow &c, const QString &setor);

private:
    std::vector<ClienteRow> listar(const QString &where, const db::Params &params, int max);
    db::Database &db_;
};

} // namespace sale
