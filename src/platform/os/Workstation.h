#pragma once
#include <QString>

// Facts about the workstation that the programs record with a sale and show in captions.
namespace os
{

// The computer name: the host name up to its first ".", at most 15 characters (as Windows
// reports a computer name); empty when the system gives none.
QString computerName();

// The first IPv4 address of an interface that is up and not a loopback; "127.0.0.1" when none.
QString ipAddress();

// The program version, the four numbers of the build.
struct Version {
    int major = 0;
    int minor = 0;
    int patch = 0;
    int tweak = 0;
};
Version programVersion();
QString versionText(const Version &v = programVersion());   // "1.0.0.1"
QString versionDigits(const Version &v = programVersion()); // "1001": the numbers run together

} // namespace os
