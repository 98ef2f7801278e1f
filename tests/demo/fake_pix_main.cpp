// The fake PIX provider as a program, for taking PIX payments in the demo without a bank.
//
//     fake_pix INFO_FILE [PAID_AFTER_QUERIES]
//
// Listens on 127.0.0.1 on a port the system chooses, requires the test client certificate, and writes to
// INFO_FILE the lines "token=", "api=", "ca=", "cert=", "key=", "client_id=" and "client_secret=" that the
// workstation's PIX settings need. A charge is paid at its PAID_AFTER_QUERIES-th query (default 3, about
// fifteen seconds at the window's pace). Runs until SIGINT or SIGTERM.
#include "support/FakePixProvider.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: fake_pix INFO_FILE [PAID_AFTER_QUERIES]\n");
        return 2;
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    FakePixProvider psp;
    psp.changeFate([&](FakePixProvider::Fate &f) { f.paidAfterQueries = args.size() > 2 ? args.at(2).toInt() : 3; });

    QSaveFile info(args.at(1));
    if (!info.open(QIODevice::WriteOnly))
        return 1;
    info.write(("token=" + psp.tokenUrl() + "\napi=" + psp.apiBase() + "\nca=" + HttpsTestServer::caFile() +
                "\ncert=" + FakePixProvider::ownerOnlyCertFile() + "\nkey=" + FakePixProvider::ownerOnlyKeyFile() +
                "\nclient_id=loja-cliente\nclient_secret=segredo-da-loja\n")
                   .toUtf8());
    if (!info.commit())
        return 1;
    std::printf("fake PIX provider on %s\n", qPrintable(psp.apiBase()));
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stop, &sig);
    for (const auto &[txid, c] : psp.charges())
        std::printf("charge %s: %s %s\n", qPrintable(txid), qPrintable(c.valor), qPrintable(c.status));
    return 0;
}
