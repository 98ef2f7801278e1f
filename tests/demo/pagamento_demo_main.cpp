// The payment-forms dialog on its own, against a database, for taking payments by hand (the PIX charge
// included) until the closing tab opens it from the main window.
//
//     pagamento_demo DATABASE AMOUNT [OPERATION]
//
// AMOUNT is typed as the cashier would ("32,40"); OPERATION defaults to "V". The switches come from the
// database's CONFTELA, the PIX settings from CONFIG_PIX and from ZUK.ini in $TROB_PROGRAM_DIR. Prints the
// payment lines and the flags the dialog hands back.
#include "closing/TFormFormasPagto.h"
#include "platform/db/Database.h"
#include "platform/os/Paths.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: pagamento_demo DATABASE AMOUNT [OPERATION]\n");
        return 2;
    }
    const auto amount = text::parseAmount(args.at(2));
    if (!amount) {
        std::fprintf(stderr, "not an amount: %s\n", qPrintable(args.at(2)));
        return 2;
    }
    db::ConnectParams params;
    params.path = args.at(1);
    auto database = db::Database::attach(params);

    closing::FormasPagtoEntrada in;
    in.valorAPagar = *amount;
    in.operacao = args.size() > 3 ? args.at(3) : QStringLiteral("V");
    in.cliNome = QStringLiteral("CONSUMIDOR FINAL");
    in.operador = QStringLiteral("demo");
    closing::PagamentoPixEntrada pix;
    pix.programIni = QDir(os::programDir()).filePath(QStringLiteral("ZUK.ini"));

    closing::TFormFormasPagto dlg(*database, sale::SaleSwitches::load(*database), in, pix);
    ui::execDialog(dlg);
    const auto &r = dlg.resultado();
    std::printf("vCancelouPagto=%s vPagamentoInformado=%d vValorRecebido=%s vValorTroco=%s vPixPago=%s\n",
                qPrintable(r.vCancelouPagto), r.vPagamentoInformado,
                qPrintable(closing::FormasPagto::textoValor(r.vValorRecebido)),
                qPrintable(closing::FormasPagto::textoValor(r.vValorTroco)), qPrintable(r.vPixPago));
    for (const auto &l : r.vPagamentos)
        if (!l[1].isEmpty())
            std::printf("%s | %s | %s | %s | %s\n", qPrintable(l[0]), qPrintable(l[1]), qPrintable(l[2]),
                        qPrintable(l[3]), qPrintable(l[4]));
    return 0;
}
