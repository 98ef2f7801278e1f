#pragma once
// The payment providers a shop can configure (CONFIG_PIX.PIX_PSP) as profiles of one client.
//
// Every profile speaks the standard PIX API (token by OAuth2 client credentials, "cob" endpoints). Their
// addresses are settings of the workstation, not built in: a provider's addresses change with its contract
// and environment, and a wrong built-in address would send the shop's credentials to the wrong place.

#include "platform/pix/PixClient.h"

#include <QString>
#include <optional>

namespace pix
{

enum class CertForm {
    None, // no client certificate
    Pem,  // private key file and certificate file
    Pfx,  // PKCS#12 file with its password
};

struct ProviderProfile {
    int psp = -1;
    TokenAuth tokenAuth = TokenAuth::BasicHeader;
    bool clientSecret = true; // the profile sends a client secret
    bool devAppKey = false;   // the profile sends the developer application key
    CertForm cert = CertForm::Pem;
};

// The profile of PIX_PSP 1 to 8; nullopt for any other value (0 included: its provider has an API of its
// own instead of "cob", which this client does not speak).
std::optional<ProviderProfile> providerProfile(int psp);

// Refuses a private key or PKCS#12 file that is missing, unreadable, or readable by users other than its
// owner. Empty when the file may be used; otherwise the reason, in Portuguese, for the cashier.
QString checkSecretFile(const QString &path, const QString &what);

} // namespace pix
