#include "platform/os/Workstation.h"
#include "trob_version.h"
#include <QSysInfo>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace os
{

QString computerName()
{
    return QSysInfo::machineHostName().section(u'.', 0, 0).left(15);
}

QString ipAddress()
{
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return QStringLiteral("127.0.0.1");
    QString found;
    for (ifaddrs *i = list; i && found.isEmpty(); i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        char buf[INET_ADDRSTRLEN] = {};
        const auto *sin = reinterpret_cast<const sockaddr_in *>(i->ifa_addr);
        if (::inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf))
            found = QString::fromLatin1(buf);
    }
    ::freeifaddrs(list);
    return found.isEmpty() ? QStringLiteral("127.0.0.1") : found;
}

Version programVersion()
{
    return {TROB_VERSION_MAJOR, TROB_VERSION_MINOR, TROB_VERSION_PATCH, TROB_VERSION_TWEAK + 0};
}

QString versionText(const Version &v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.patch).arg(v.tweak);
}

QString versionDigits(const Version &v)
{
    return QStringLiteral("%1%2%3%4").arg(v.major).arg(v.minor).arg(v.patch).arg(v.tweak);
}

} // namespace os
