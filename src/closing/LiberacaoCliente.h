#pragma once
// Releasing a customer the credit checks held: by a password typed at the terminal (a supervisor's or a
// user's) or by a request to a supervisor station through table LIBERACAO_ZUK, which this terminal polls.
// The results go into the sale session: vClienteBloqueado ("N" = released), vCodUsuLibe, vNomeUsuLibe and
// the pending request vIdLiberacao (with the customer it was made for).
#include "platform/text/Money.h"
#include "sale/SaleSettings.h"

#include <QDateTime>
#include <QString>

namespace db
{
class Database;
}
namespace sale
{
struct SaleSession;
}

namespace closing
{

// Enter in the release password field.
struct ConferenciaSenha {
    bool fechar = false;   // the dialog closes (released, or an empty password)
    bool liberado = false; // vClienteBloqueado became "N"
    QString mensagem;      // warning to show; the field is then emptied and keeps the focus
};

// `bloquear`: the block status shown in the dialog. Switches: T_LIBER_CLI_SUPERVI, USAR_SENHA_AUX.
// The password is only compared; it is never logged or kept. Database errors reach the caller.
ConferenciaSenha conferirSenhaLiberacao(db::Database &db, sale::SaleSession &sessao, const QString &digitada,
                                        const QString &bloquear, const sale::SaleSwitches &sw);

// What the release request row said at the last poll.
enum class EstadoSolicitacao {
    Nenhuma,       // no request pending, or its row is gone
    Enviado,       // waiting for the supervisor
    Autorizado,    // released
    NaoAutorizado, // refused: `mensagem` holds the supervisor's text
};

struct RespostaSolicitacao {
    EstadoSolicitacao estado = EstadoSolicitacao::Nenhuma;
    QString mensagem;
};

class LiberacaoRemota
{
public:
    // `codCli`: the customer of the dialog; `codFuncZuk`: the seller of the main window.
    LiberacaoRemota(db::Database &db, sale::SaleSession &sessao, QString codCli, QString codFuncZuk);

    // F5: the request of this sale and customer, answered or not, or a new one when there is none. Returns its
    // id; `nova` tells whether a row was written. The id is the highest + 1, drawn again when another
    // station took it at the same moment. Database errors reach the caller.
    int solicitar(text::Money valor, const QDateTime &agora, bool *nova = nullptr);

    // One poll: reads the request row anew and hands the answer to the session (who answered; released or
    // still blocked). Database errors reach the caller.
    RespostaSolicitacao consultar();

    static constexpr int MaxTentativas = 5;

private:
    db::Database &db_;
    sale::SaleSession &sessao_;
    QString codCli_;
    QString codFuncZuk_;
};

} // namespace closing
