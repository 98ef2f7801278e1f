#pragma once
// ConfigurarPIX: the PIX settings of the shop (table CONFIG_PIX, first row) and of the workstation
// (section "PIX" of the program's settings file), checked and turned into what the PIX client needs.
//
// Workstation settings (ZUK.ini, section "PIX"):
//   UrlToken / UrlApi       the provider's token address and API base; "UrlToken_<AMBIENTE>" and
//                           "UrlApi_<AMBIENTE>" take precedence for that environment (0 test,
//                           1 production, 2 pre-production)
//   Escopo                  scopes asked with the token (empty: none asked)
//   CaFile                  extra trusted CA (a provider with a private CA, the demo's fake provider)
//   DocumentoPagador        payer document (CPF or CNPJ) sent with each charge
//   ArquivoChaveToken       file of the key that seals the cached token (default "pix-token.key" beside
//                           the settings file)

#include "platform/pix/PixClient.h"
#include "platform/pix/Providers.h"

#include <QString>

namespace db
{
class Database;
}

namespace closing
{

// The scopes asked with the token when the program's settings name none.
inline constexpr const char *kEscopoPadrao = "cob.write cob.read pix.write pix.read";

struct ConfigPix {
    QString erro; // empty: the configuration can make charges
    int psp = -1;
    pix::ClientSettings client;
    pix::CobRequest cobranca; // key, expiry, payer; the amount is set per charge
    QString recebedorNome;
    QString recebedorCidade;
    bool autenticacaoManual = false;
    QString programIni; // the token cache lives here (section "Autenticar")
    QString tokenKeyFile;

    bool ok() const { return erro.isEmpty(); }
};

// Never raises: a database or settings problem comes back in `erro`, in Portuguese, without secrets.
ConfigPix ConfigurarPIX(db::Database &db, const QString &programIni);

// The PIX log file for the setting CONFIG_PIX.LOG_ARQUIVO: its file name inside the program's log folder,
// whatever folder the setting names; empty (no log) when it names no file.
QString arquivoLogPix(const QString &configurado);

} // namespace closing
