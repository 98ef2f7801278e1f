// The fake sales-force service as a program, for trying Tramelo by hand on loopback.
//
//     fake_salesforce INFO_FILE [COMPANY_ID]
//
// Listens on 127.0.0.1 on a port the system chooses, holds one demo order of company COMPANY_ID
// (default 7) and writes to INFO_FILE the lines "url=<base address>" and "ca=<CA certificate file>",
// which Tramelo's settings need (UrlApiPhp, UrlApiRest, CaFile). Runs until SIGINT or SIGTERM; the
// certificate files are removed when it ends.
#include "support/FakeSalesForce.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <csignal>
#include <cstdio>

namespace
{

FakeSalesForce::Order pedidoDemo(const QString &empresa)
{
    FakeSalesForce::Order o;
    o.id = QStringLiteral("1001");
    o.empresa = empresa;
    o.codigo_usuario = QStringLiteral("4");
    o.codigo_cliente = QStringLiteral("2");
    o.razao_social = QString::fromUtf8("MARIA DAS GRAÇAS OLIVEIRA");
    o.total_desconto = QStringLiteral("1.40");
    o.DescForpgto = QStringLiteral("BOLETO");
    o.DescParcela = QStringLiteral("30/60 DIAS");
    o.total_pedido = QStringLiteral("73.69");
    o.datahora = QStringLiteral("2026-01-05 09:30:00");
    o.itens = {
        {QStringLiteral("1"), QStringLiteral("ARROZ AGULHINHA TIPO 1 5KG"), QStringLiteral("2.000"),
         QStringLiteral("27.90"), QStringLiteral("1.40"), QStringLiteral("54.40")},
        {QStringLiteral("5"), QString::fromUtf8("CAFÉ TORRADO E MOÍDO 500G"), QStringLiteral("1.000"),
         QStringLiteral("18.90"), QStringLiteral("0.00"), QStringLiteral("18.90")},
    };
    return o;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: fake_salesforce INFO_FILE [COMPANY_ID]\n");
        return 2;
    }
    const QString empresa = args.size() > 2 ? args.at(2) : QStringLiteral("7");

    // Block the stop signals before the server's threads start, so only sigwait below receives them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    FakeSalesForce fake;
    fake.addOrder(pedidoDemo(empresa));
    // The company's price table, which the export asks for before it sends prices.
    fake.setTipoPv(empresa, QStringLiteral("3"));

    QSaveFile info(args.at(1));
    if (!info.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    info.write(("url=" + fake.baseUrl() + "\nca=" + FakeSalesForce::caFile() + "\n").toUtf8());
    if (!info.commit())
        return 1;
    std::printf("fake sales-force service on %s (company %s)\n", qPrintable(fake.baseUrl()), qPrintable(empresa));
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stop, &sig);
    for (const auto &o : fake.orders())
        std::printf("order %s: %s\n", qPrintable(o.id),
                    o.importado == QLatin1String("1") ? "imported" : "not imported");
    return 0;
}
