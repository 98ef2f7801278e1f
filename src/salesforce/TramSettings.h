#pragma once
#include <QString>
#include <functional>

// Tramelo's settings. They live in Tramelo's own INI file in the program folder ("tramelo.ini"), except
// the database path, which stays in CONF.INI section "DADOS" key "Caminho_Dados" (or the first
// command-line argument). Nothing below is built into the program: an address or token left empty means
// the calls that need it are not made (and say so in the logs).
//
//   [FVENDAS]
//   UrlApiRest          base address of the REST API ("https://host[:port]"; paths "/api/..." are added).
//                       Default: empty.
//   UrlApiPhp           base address of the PHP order API ("https://host[:port]"; paths "/fvendas/api/..."
//                       are added). Default: empty.
//   Token               bearer token sent with every REST request (Authorization: Bearer <token>). Never
//                       logged or shown. Default: empty (REST requests are refused).
//   UrlTesteConexao     connectivity probe: an always-reachable address; before each plain GET the program
//                       opens a connection to its host and port and, when that fails, makes no request.
//                       Default: empty (no probe; the request is made).
//   DominioEmailEmpresa company e-mail domain, with the at sign, appended to a customer code for
//                       "email_empresarial". Default: "@empresa.invalid".
//   DominioEmailPadrao  placeholder e-mail domain, with the at sign, for customers without e-mail.
//                       Default: "@sememail.invalid".
//   TimeoutApi          time-out of one REST request, in milliseconds. Default: 30000.
//   TimeoutGet          connect time-out, and again read time-out, of the plain GET and of the probe, in
//                       milliseconds. Default: 1600.
//   CaFile              an extra trusted CA certificate (PEM file) for a service with a private CA; the
//                       system's trusted certificates are always used as well. Default: empty.
//
//   [SUPORTE]
//   SenhaHash           support password (F12), stored as "salt$sha256" in hex: the SHA-256 of the salt
//                       followed by the password in lower case (the prompt accepts the all-lower-case and
//                       the all-upper-case form). Empty: support mode cannot be entered. Default: empty.
//
//   [BANCO]
//   Usuario             database user. Default: empty (ISC_USER of the environment).
//   Senha               database password; never logged. Default: empty (ISC_PASSWORD of the environment).
//                       Keep the file readable only by the user the program runs as.
//   EsperaBloqueio      seconds a write waits for a row another station holds before it gives up (the
//                       order is tried again next cycle); 0 waits as long as it takes. Default: 10.

namespace salesforce
{

struct TramSettings {
    QString urlApiRest;
    QString urlApiPhp;
    QString token;
    QString urlTesteConexao;
    QString dominioEmailEmpresa = QStringLiteral("@empresa.invalid");
    QString dominioEmailPadrao = QStringLiteral("@sememail.invalid");
    int timeoutApiMs = 30000;
    int timeoutGetMs = 1600;
    QString caFile;
    QString senhaSuporteHash;
    QString dbUsuario;
    QString dbSenha;
    int esperaBloqueioSeg = 10;
    // Set by load(): the file holds the token or the database password and others can read it (the
    // warning for the log and the screen); empty otherwise.
    QString avisoPermissao;

    // Reads the settings from an INI file (missing keys keep their defaults).
    static TramSettings load(const QString &iniPath);
    // The same, from any reader of (section, key) -> value or empty.
    static TramSettings read(const std::function<QString(const QString &section, const QString &key)> &value);
};

// "salt$hash" for a new support password (random salt).
QString hashSenhaSuporte(const QString &senha);
// True when the typed text equals the all-lower-case or the all-upper-case form of the support password.
// An empty or malformed stored hash accepts nothing.
bool verificarSenhaSuporte(const QString &storedHash, const QString &digitada);

} // namespace salesforce
